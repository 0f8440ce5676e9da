// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/input_files.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "ui/window_handles.h"
#include "foundation/files/run_counter.h"
#include "foundation/files/safe_save.h"
#include "foundation/panes/display_map.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "morphology/paradigms.h"
#include "platform/message_box.h"
#include "speller/user_lists.h"

namespace {

namespace fs = std::filesystem;

// The ending table: the first row that fits proposes its type.
struct ending_row {
    std::size_t min_length;
    const char* ending;  // UTF-8
    const char* type;
};
// Lengths count Windows-1251 bytes, one per letter, and each minimum exceeds its ending's length,
// so cutting the ending off a long enough word cannot run past its start. No ending here is the
// tail of another, so the order decides nothing yet; a longer ending that closes with a listed one
// would have to stand before it.
constexpr std::array<ending_row, 13> ENDINGS = {{{6, "ски", "78"},
                                                 {6, "зъм", "11a"},
                                                 {6, "тел", "31"},
                                                 {6, "ик", "14"},
                                                 {6, "ак", "14"},
                                                 {6, "як", "14c"},
                                                 {6, "ец", "8"},
                                                 {6, "ин", "18"},
                                                 {6, "ия", "47"},
                                                 {6, "ие", "72"},
                                                 {6, "не", "71"},
                                                 {7, "ство", "54"},
                                                 {7, "ица", "41"}}};

std::u16string u16(std::string_view cp1251) { return cp1251_to_utf16(cp1251); }

void oops(std::u16string_view text) { oops_box(hInput, text); }

// The argument yes is the button that counts as consent; every other result of the box is a
// refusal.
bool ask(std::u16string_view text, std::u16string_view caption, std::uint32_t buttons, int yes) {
    return platform::message_box(hInput, text, caption, buttons | platform::MB_ICONQUESTION) == yes;
}

// The verb carries its own trailing space, as in "Cannot open ". Callers pass the error number in,
// so it can come from errno or from a filesystem error_code.
std::u16string reason(std::u16string_view verb, std::u16string_view path, int error) {
    return std::u16string(verb) + std::u16string(path) + u", reason: " +
           utf8_to_utf16(std::strerror(error)) + u", (errno = " +
           utf8_to_utf16(std::to_string(error)) + u")";
}

bool has_backquote(std::u16string_view text) {
    return text.find(u'`') != std::u16string_view::npos;
}

std::u16string file_name(bool file3) {
    return std::u16string(file3 ? INPUT_FILE3 : INPUT_FILE2) + u".txt";
}

}  // namespace

// "ученик" has 6 letters and ends in "ик", which gives "14"; "столица" has 7 and gives "41", while
// "царица" has only 6, misses that row and gets an empty result. The view returned points at a
// literal of the table, so it stays valid.
std::string_view ending_type_guess(std::string_view word) {
    for (const ending_row& row : ENDINGS) {
        if (word.size() < row.min_length) continue;
        const std::string ending = utf8_to_cp1251(row.ending);
        if (equal_nocase(word.substr(word.size() - ending.size()), ending)) return row.type;
    }
    return {};
}

// The Bulgarian literals are UTF-8 in the source and are converted piece by piece, because the
// word and the type arrive as Windows-1251. A count of 1 takes "тип"; 0, 2 and the rest take
// "типа".
std::string analysis_count_line(std::string_view word, int count, std::string_view first_type) {
    std::string line = "\"" + std::string(word) + "\" " + utf8_to_cp1251("се среща в") + " " +
                       std::to_string(count) + " " + utf8_to_cp1251(count == 1 ? "тип" : "типа");
    if (!first_type.empty()) line += " - " + std::string(first_type);
    return line;
}

// The first failing check wins, and the type is judged before the word. On a refusal the row stays
// -1, so a caller can tell the outcomes apart by either field; row 0 is a valid paradigm.
ok_check check_ok(std::string_view type_name, std::u16string_view first_box) {
    ok_check out;
    if (type_name.empty()) {
        out.refusal = utf8_to_cp1251("Полето е празно, въведете тип (напр. 173da_ )");
        return out;
    }
    const int row = find_bgtype(type_name);
    if (row < 0) {
        out.refusal = utf8_to_cp1251("Не съществува тип") + " \"" + std::string(type_name) + "\"";
        return out;
    }
    if (first_box.empty()) {
        out.refusal = utf8_to_cp1251("Полето на първата дума е празно! Въведете дума!");
        return out;
    }
    out.row = row;
    return out;
}

std::u16string input_file_path(bool file3) { return dir_alt + u"/" + file_name(file3); }

// The folder stands beside the file under the same base name: "file2" next to "file2.txt".
std::u16string input_backup_folder(bool file3) {
    return dir_alt + u"/" + std::u16string(file3 ? INPUT_FILE3 : INPUT_FILE2);
}

std::optional<unsigned> backup_input_file(bool file3) {
    const std::u16string folder = input_backup_folder(file3);
    std::error_code error;
    // A folder that already exists is no error here, so only the error code is tested, not the
    // return value.
    fs::create_directories(fs_pathw(folder), error);
    if (error) {
        oops(reason(u"Cannot open ", folder, error.value()) + u"\n");
        return std::nullopt;
    }
    const std::u16string name(file3 ? INPUT_FILE3 : INPUT_FILE2);
    // The search starts at 1 on each call, so its cost grows with the number of backups. It takes
    // the first gap: with 1, 2 and 4 present the copy becomes number 3, so the highest number need
    // not be the newest copy.
    for (unsigned n = 1;; ++n) {
        // Sixteen characters hold the underscore, the ten digits of the largest 32-bit number,
        // ".txt" and the closing zero. Numbers below a million are padded, as in "_000001.txt".
        std::array<char, 16> number{};
        std::snprintf(number.data(), number.size(), "_%06u.txt", n);
        const std::u16string copy = folder + u"/" + name + utf8_to_utf16(number.data());
        if (fs::exists(fs_pathw(copy), error)) continue;
        // Reached only with a free number, so the box comes when the copy about to be made is
        // number 250, 500 and so on, not while taken numbers are passed over.
        if (n % INPUT_BACKUP_WARN_EVERY == 0)
            oops(u"|" + utf8_to_utf16(std::to_string(n)) +
                 u" files! Getting slow, consider cleaning...|");
        // Without an overwrite option copy_file fails on an existing target, so an older backup is
        // not replaced even if the name was taken after the test.
        fs::copy_file(fs_pathw(input_file_path(file3)), fs_pathw(copy), error);
        if (error) {
            oops(reason(u"Cannot write to ", copy, error.value()) + u"\n");
            return std::nullopt;
        }
        return n;
    }
}

void input_add(platform::Pane* first_box, platform::Pane* lower_pane) {
    if (first_box == nullptr) return;
    // The length is tested before the text is read, so an overlong entry is refused whole and not
    // cut at the limit.
    if (first_box->length() >= static_cast<std::int32_t>(INPUT_ENTRY_MAX)) {
        oops(u"Text too long!");
        return;
    }
    std::string entry = utf16_to_cp1251(REtoWideCRLF(first_box, INPUT_ENTRY_MAX));
    remove_extra_spaces(entry);
    if (entry.empty()) {
        oops(u"Enter a new word in the Add box, then click Add");
        return;
    }
    // A backquote anywhere in the entry sends it to file3; the second box, which decides for
    // "save", plays no part here.
    const bool file3 = entry.find('`') != std::string::npos;
    // The space is taken as the sign that a type follows the word, so an entry of a single word is
    // turned back.
    if (entry.find(' ') == std::string::npos) {
        oops(u"Type missing, press \"OK\" first to add the type.\n");
        return;
    }
    if (entry.size() <= 4 && !ask(u16(entry) + u" is too short. Are you sure you want to add it?",
                                  u"Oops!", platform::MB_YESNO, platform::IDYES))
        return;
    const std::u16string path = input_file_path(file3);
    // Append mode creates a missing file, and binary mode keeps the CR LF written below as it is.
    // Opening first means that a file that cannot be written stops the entry before it reaches the
    // new-words list.
    FilePtr file(std::fopen(fs_pathw(path).c_str(), "ab"));
    if (!file) {
        oops(u"Can't open " + path + u"!");
        return;
    }
    // The starting position of an append stream depends on the C library, so the size is read only
    // after an explicit seek to the end.
    std::fseek(file.get(), 0, SEEK_END);
    const long size = std::ftell(file.get());
    // The list call runs for both files, but its result matters only for file3, where 0 raises the
    // question. A refusal then leaves the file's text as it was, though the list call has already
    // been made.
    if (add_multi_new(entry) == 0 && file3 &&
        !ask(u16(utf8_to_cp1251("Искате ли все пак го добавите във file3.txt?\r\n\r\n") + entry),
             u"", platform::MB_YESNO, platform::IDYES))
        return;
    // The separator goes before the entry, not after it, so the file does not end in a line break
    // and an empty file does not begin with one.
    const std::string written = (size > 0 ? "\r\n" : "") + entry;
    // The entry reaches the disk before the file is copied to its backup.
    if (std::fwrite(written.data(), 1, written.size(), file.get()) != written.size() ||
        std::fflush(file.get()) != 0)
        oops(reason(u"Cannot write to ", path, errno) + u"\n");
    // file2 is copied at each entry. For file3 the count is read after the list call above: at 40
    // a copy is made, at 41 none.
    if (!file3 || b_glob[LIST_B_BULGARIAN_NEW].count % INPUT_FILE3_BACKUP_EVERY == 0)
        backup_input_file(file3);
    // The stream is closed before the pane reads the same file by its path.
    file.reset();
    if (lower_pane != nullptr && LoadFileToRe(path, lower_pane) != 0) {
        SelectReEnd(lower_pane);
        scroll_to_caret(lower_pane);
    }
}

void input_load(bool file3, platform::Pane* lower_pane) {
    if (lower_pane == nullptr) return;
    const std::u16string path = input_file_path(file3);
    // This mode creates a missing file without emptying an existing one and also allows reading.
    // Where reading starts is up to the C library, hence the rewind below.
    FilePtr file(std::fopen(fs_pathw(path).c_str(), "a+b"));
    if (!file) {
        oops(u"\r\n" + reason(u"Cannot open ", path, errno) + u"\r\n");
        return;
    }
    std::rewind(file.get());
    StreamFileIntoRichEdit(file.get(), lower_pane);
    SelectReEnd(lower_pane);
    scroll_to_caret(lower_pane);
}

void input_save(platform::Pane* second_box, platform::Pane* lower_pane) {
    if (lower_pane == nullptr) return;
    // Without a second box the choice falls to file2.
    const bool file3 = second_box != nullptr && has_backquote(second_box->text());
    if (!ask(file3 ? u"Saving in file3.txt, are you sure?" : u"Saving in FILE2.txt, are you sure?",
             u"Oops!", platform::MB_YESNO, platform::IDYES))
        return;
    const std::u16string path = input_file_path(file3);
    std::error_code error;
    const auto size = fs::file_size(fs_pathw(path), error);
    // A file whose size cannot be read, such as a missing one, counts as empty: there is nothing
    // to lose, so the second question is skipped.
    const bool was_empty = error || size == 0;
    if (!was_empty && lower_pane->length() == 0 &&
        !ask(u"No text to add, so saving will empty the ADD file (not empty!) " + path +
                 u" without backup!",
             u"Oops!", platform::MB_OKCANCEL, platform::IDOK))
        return;
    // Each line break may grow into CR LF, so room is made for twice the pane's length and one
    // more: 100 characters ask for 201.
    std::u16string text =
        REtoWideCRLF(lower_pane, static_cast<std::size_t>(lower_pane->length()) * 2 + 1);
    ReplaceWChars(text);
    // The test sees the text after ReplaceWChars, just as it will be saved. A text left empty
    // holds no backquote either, so it is stopped here for file3.
    if (file3 && !has_backquote(text)) {
        oops(u"SAVING IN A WRONG FILE! CANCELING...");
        return;
    }
    save_file(utf16_to_cp1251(path), utf16_to_cp1251(text));
}
