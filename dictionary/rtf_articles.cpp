// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/rtf_articles.h"

#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "corpus/sets/membership.h"
#include "corpus/english_names.h"
#include "corpus/sets/summaries.h"
#include "corpus/stems.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/article_index.h"
#include "foundation/files/run_counter.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "platform/program_windows.h"

namespace fs = std::filesystem;

namespace {

fs::path rtf_data_path(std::string_view folder) { return fs_pathw(dir_alt) / fs_path(folder); }

// The error_code overload does not throw; a path that cannot be examined counts as a missing
// folder.
bool rtf_folder_exists(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error);
}

void rtf_missing_folder_box(std::string_view folder) {
    oops_box(platform::main_window(), u"Папката \"" + cp1251_to_utf16(folder) + u"\" липсва!");
}

bool rtf_list_loaded(int list) { return descriptor(list).count != 0; }

// None means the file could not be opened. An empty file gives an empty string, which the callers
// still take as an article and stream.
std::optional<std::string> rtf_read_whole(const fs::path& file) {
    FilePtr f(std::fopen(file.c_str(), "rb"));
    if (f == nullptr) return std::nullopt;
    std::string bytes;
    char chunk[STREAM_CHUNK];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) bytes.append(chunk, n);
    return bytes;
}

// Mode "ab" creates a missing log but not a missing folder, so the callers create the folder
// first. The result says whether the file could be opened.
bool rtf_append_line(const fs::path& file, std::string_view line) {
    FilePtr f(std::fopen(file.c_str(), "ab"));
    if (f == nullptr) return false;
    std::fwrite(line.data(), 1, line.size(), f.get());
    std::fwrite("\r\n", 1, 2, f.get());
    return true;
}

// Windows reserves these names whatever their case. The whole name is compared, so "CON" matches
// while "cone" and "con.txt" do not; test a name before its extension is added.
bool rtf_device_name(std::string_view name) {
    for (const std::string_view d : {"con", "prn", "aux", "nul"})
        if (equal_nocase(name, d)) return true;
    return false;
}

// A ready-made article is read by the word's own name, so a word that could lead out of its
// folder is never made into one.
bool rtf_safe_article_name(std::string_view word) {
    if (word.find("..") != std::string_view::npos) return false;
    for (const char c : word) {
        // Windows-1251 Cyrillic letters lie above 0x7F. Where char is signed they would be
        // negative, pass the test for less than 0x20 and be refused as control characters.
        const auto b = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || b < 0x20 || b == 0x7F) return false;
    }
    return true;
}

// Replaces byte for byte, so the length stays the same. Two names that differ just in replaced
// characters become one, and the later copy then overwrites the earlier.
void rtf_blanks_for_unsafe(std::string& name) {
    for (char& c : name)
        if (!is_member(ascii_filename, c)) c = ' ';
}

// The cut comes before the extension is added, so a long word keeps its ".rtf": at most 196 + 4 =
// 200 characters.
std::string rtf_file_name(std::string_view base) { return cut_copy(base, RTF_NAME_MAX) + ".rtf"; }

// A pane without a parent passes; a pane whose parent is no longer a window does not.
bool rtf_parent_alive(const platform::Pane* pane) {
    return platform::is_window(pane) &&
           (pane->parent() == nullptr || platform::is_window(pane->parent()));
}

void rtf_stream_into(platform::Pane* pane, std::string_view rtf) {
    if (rtf_parent_alive(pane)) StreamRtfStringIntoRichEdit(rtf, pane);
}

// An article for a pane of the machine-translation window brings that window to the front,
// without taking the focus, and goes into its own pane with the caret at the start.
void rtf_stream_bg(platform::Pane* pane, std::string_view rtf, bool with_empty_line,
                   article_target place) {
    platform::Window* const window = pane != nullptr ? pane->parent() : nullptr;
    const bool machine = place == article_target::machine_window && platform::is_window(window);
    if (machine) {
        window->set_visible(true);
        window->raise();
    }
    if (!rtf_parent_alive(pane)) return;
    StreamRtfStringIntoRichEdit(rtf, pane);
    // Articles cut out of the big file come with the empty line, ready-made ones without it. The
    // caret is moved after the line has been added.
    if (with_empty_line) KivShowMessage(pane, "", 1);
    if (with_empty_line || machine) move_carret_to_the_start(pane);
}

// Binary mode keeps file positions equal to the byte offsets of the index. Handle and flag are set
// together, and after a failure the flag is 0, so the next lookup tries to open the file again.
bool rtf_open_big(FilePtr& file, std::int8_t& opened, std::string_view folder) {
    file.reset(std::fopen((rtf_data_path(folder) / fs_path(RTF_BIG_FILE)).c_str(), "rb"));
    opened = file != nullptr ? 1 : 0;
    return file != nullptr;
}

void rtf_open_set(int setting, int list, FilePtr& file, std::int8_t& opened,
                  std::string_view folder) {
    // The tests come before the folder check, so nobody sees the missing-folder box for a set that
    // is switched off, has an empty index or is open already.
    if (option_value(setting) == 0 || !rtf_list_loaded(list) || opened != 0) return;
    if (!rtf_folder_exists(rtf_data_path(folder))) {
        rtf_missing_folder_box(folder);
        return;
    }
    // A missing file inside an existing folder gives no box; the flag stays 0.
    rtf_open_big(file, opened, folder);
}

// Cuts the article of the index value out of the big file into the copy; false when the value
// names no place.
bool rtf_copy_article(std::FILE* big, std::FILE* copy, std::string_view headword,
                      std::string_view value) {
    // The place is worked out from the headword and the value together, so the value must come
    // with the key of its own index entry, not with the word the user looked up.
    const std::optional<article_place> place = unmask_article_place(headword, value);
    if (!place) return false;
    if (fseeko(big, 0, SEEK_END) != 0) return true;
    const off_t size = ftello(big);
    // An offset at or beyond the end copies nothing but still returns true: the entry did name a
    // place, and the article comes out empty.
    if (size < 0 || place->offset >= static_cast<std::uint64_t>(size)) return true;
    if (fseeko(big, static_cast<off_t>(place->offset), SEEK_SET) != 0) return true;
    // Keeps the copy inside the file: with a size of 1000, an offset of 900 and a length of 300,
    // 100 bytes are left to copy. The subtraction cannot wrap, because the offset was just shown
    // to be below the size.
    std::uint64_t left =
        std::min<std::uint64_t>(place->length, static_cast<std::uint64_t>(size) - place->offset);
    char chunk[STREAM_CHUNK];
    while (left > 0) {
        const std::size_t n = std::fread(
            chunk, 1, static_cast<std::size_t>(std::min<std::uint64_t>(left, sizeof chunk)), big);
        // A read error or an early end of the file would otherwise keep the loop running with the
        // same count left.
        if (n == 0) break;
        std::fwrite(chunk, 1, n, copy);
        left -= n;
    }
    return true;
}

// Cuts the entry's article out of the big file into a new copy and reads it back; none when the
// copy cannot be created or the entry names no place (the copy then stays empty).
std::optional<std::string> rtf_cut_out(std::FILE* big, const fs::path& copy_path,
                                       const arl_rec* entry) {
    {
        // The inner block ends the life of the handle, which flushes and closes the copy before it
        // is read back; otherwise the last buffered bytes could be missing. Mode "wb" also empties
        // an earlier copy of the same name.
        FilePtr copy(std::fopen(copy_path.c_str(), "wb"));
        if (copy == nullptr) return std::nullopt;
        // The entry is null when rtf_bg_word finds no index record for its word.
        if (entry == nullptr || entry->value == nullptr ||
            !rtf_copy_article(big, copy.get(), entry->key, entry->value))
            return std::nullopt;
    }
    return rtf_read_whole(copy_path);
}

// Where the English article of a word lies: the headword of the index entry, and whether the
// word reached it through a variant.
struct rtf_english_hit {
    const arl_rec* entry = nullptr;
    bool through_variant = false;
};

rtf_english_hit rtf_find_english(std::string_view word) {
    // An exact index entry wins over a variant, even with the lemma search on.
    if (const arl_rec* r = find_listed(LIST_B_ENGLISH_RTF, word)) return {r, false};
    if (gl_TEST_SEARCH_IN_BULK_LEMMA == 0) return {};
    // The flag is set even when no variant was found, which is why rtf_article_label tests the
    // entry as well.
    return {find_english_variant(LIST_B_ENGLISH_RTF, word, OtherApostrophe::no_variant), true};
}

std::string rtf_article_label(std::string_view word, const rtf_english_hit& hit) {
    const std::string_view headword = hit.entry != nullptr ? hit.entry->key : std::string_view();
    const std::string text =
        cut_copy(english_name_of(word, headword, hit.through_variant && hit.entry != nullptr),
                 RTF_LABEL_TEXT_MAX);
    std::string label = indexed_english_name(text, word, gl_rtf_index);
    // Done last, so that the characters added by indexed_english_name are covered too; the label
    // becomes the name of the copy.
    rtf_blanks_for_unsafe(label);
    return label;
}

// Returns 0 on every path, since nothing is streamed. A word that is too long or is a device name
// leaves no log line; the others are logged with "_ " before the label, which sets them apart from
// found words.
int rtf_missing_english(std::string_view word, const std::string& label) {
    if (word.size() > RTF_MISSING_LINE_MAX || rtf_device_name(word)) return 0;
    const fs::path folder = rtf_data_path(RTF_COPY_FOLDER);
    std::error_code error;
    fs::create_directories(folder, error);
    const std::string line = cut_copy("_ " + label, RTF_MISSING_LINE_MAX);
    // The marker is an empty file named after the log line. Its handle closes at once, and it is
    // made just when the log could be opened and gl_AUDIO_TEXT_ONLY is 0.
    if (rtf_append_line(folder / fs_path(RTF_LOG_FILE), line) && gl_AUDIO_TEXT_ONLY == 0)
        FilePtr marker(std::fopen((folder / fs_path(line)).c_str(), "wb"));
    return 0;
}

int rtf_found_english(platform::Pane* pane, const arl_rec& entry, const std::string& label) {
    const fs::path folder = rtf_data_path(RTF_COPY_FOLDER);
    std::error_code error;
    fs::create_directories(folder, error);
    // Logged before the big file is looked for, so the log can name a headword whose article could
    // not be shown.
    rtf_append_line(folder / fs_path(RTF_LOG_FILE), label);
    if (!rtf_folder_exists(rtf_data_path(RTF_BIG_FOLDER))) {
        rtf_missing_folder_box(RTF_BIG_FOLDER);
        return 0;
    }
    // Opens the file on demand when the start-up routine did not, for instance because the option
    // was off then.
    if ((gl_rtf_opened == 0 || gl_rtf_fl == nullptr) &&
        !rtf_open_big(gl_rtf_fl, gl_rtf_opened, RTF_BIG_FOLDER))
        return 0;
    const std::optional<std::string> article =
        rtf_cut_out(gl_rtf_fl.get(), folder / fs_path(rtf_file_name(label)), &entry);
    if (!article) return 0;
    rtf_stream_into(pane, *article);
    return 1;
}

void rtf_save_named(const fs::path& folder, std::string_view name, std::string_view extension,
                    std::string_view bytes) {
    std::string file(name);
    for (char& c : file)
        if (!is_member(ascii_filename, c)) c = '_';
    // Tested while the name has no extension, since the comparison takes the whole name: "con"
    // becomes "con_.txt".
    if (rtf_device_name(file)) file += "_";
    file.append(extension);
    FilePtr f(std::fopen((folder / fs_path(file)).c_str(), "wb"));
    if (f != nullptr) std::fwrite(bytes.data(), 1, bytes.size(), f.get());
}

}  // namespace

void open_rtf_now() {
    rtf_open_set(OPT_LOAD_ENGLISH_RTF, LIST_B_ENGLISH_RTF, gl_rtf_fl, gl_rtf_opened,
                 RTF_BIG_FOLDER);
}

void open_bg_rtf_now() {
    rtf_open_set(OPT_LOAD_BULGARIAN_RTF, LIST_B_BULGARIAN_RTF, gl_bg_rtf_fl, gl_bg_rtf_opened,
                 RTF_BG_BIG_FOLDER);
}

void empty_rtf_folder_now() {
    // With both indexes empty the copies of an earlier run stay where they are.
    if (!rtf_list_loaded(LIST_B_ENGLISH_RTF) && !rtf_list_loaded(LIST_B_BULGARIAN_RTF)) return;
    std::error_code error;
    // When the folder does not exist, the error_code overload yields an end iterator and the loop
    // does not run. Subfolders are left alone.
    for (const fs::directory_entry& e :
         fs::directory_iterator(rtf_data_path(RTF_COPY_FOLDER), error)) {
        std::error_code ignored;
        if (e.is_regular_file(ignored)) fs::remove(e.path(), ignored);
    }
}

// Tries the ready-made file of the word first, then the index, directly or through a variant, and
// cuts the article out of the big file. A ready-made article is streamed without a label, a log
// line or a copy.
int rtf_word(platform::Pane* pane, std::string_view word) {
    if (word.empty() || option_value(OPT_LOAD_ENGLISH_RTF) == 0 ||
        !rtf_list_loaded(LIST_B_ENGLISH_RTF) || !is_member(ascii_latin, word.front()))
        return 0;
    const fs::path ready = rtf_data_path(RTF_NEW_FOLDER);
    // Here a missing folder ends the lookup, even if the big file holds the word; rtf_bg_word goes
    // on in the same case.
    if (!rtf_folder_exists(ready)) {
        rtf_missing_folder_box(RTF_NEW_FOLDER);
        return 0;
    }
    // A refused word skips just the ready-made file. The index is still searched, because the copy
    // is named after the cleaned label.
    if (rtf_safe_article_name(word)) {
        if (const std::optional<std::string> article =
                rtf_read_whole(ready / fs_path(rtf_file_name(word)))) {
            rtf_stream_into(pane, *article);
            return 1;
        }
    }
    const rtf_english_hit hit = rtf_find_english(word);
    // With the lemma search off, a word missing from the index ends here and is not logged.
    if (hit.entry == nullptr && gl_TEST_SEARCH_IN_BULK_LEMMA == 0) return 0;
    const std::string label = rtf_article_label(word, hit);
    if (hit.entry == nullptr) return rtf_missing_english(word, label);
    return rtf_found_english(pane, *hit.entry, label);
}

// Same order as rtf_word, but the word must be in the index itself: no variants, no label and no
// log.
int rtf_bg_word(platform::Pane* pane, std::string_view word, article_target place) {
    if (word.empty() || option_value(OPT_LOAD_BULGARIAN_RTF) == 0 ||
        !rtf_list_loaded(LIST_B_BULGARIAN_RTF) || is_member(ascii_latin, word.front()))
        return 0;
    std::string name = rtf_file_name(word);
    const fs::path ready = rtf_data_path(RTF_BG_NEW_FOLDER);
    if (!rtf_folder_exists(ready)) {
        if (maintainer_mode()) rtf_missing_folder_box(RTF_BG_NEW_FOLDER);
    } else if (rtf_safe_article_name(word)) {
        if (const std::optional<std::string> article = rtf_read_whole(ready / fs_path(name))) {
            rtf_stream_bg(pane, *article, false, place);
            return 1;
        }
    }
    // Blanked after the ready-made file was tried under the unchanged name; from here on the name
    // serves for the copy.
    rtf_blanks_for_unsafe(name);
    if (!rtf_folder_exists(rtf_data_path(RTF_BG_BIG_FOLDER))) {
        rtf_missing_folder_box(RTF_BG_BIG_FOLDER);
        return 0;
    }
    if ((gl_bg_rtf_opened == 0 || gl_bg_rtf_fl == nullptr) &&
        !rtf_open_big(gl_bg_rtf_fl, gl_bg_rtf_opened, RTF_BG_BIG_FOLDER))
        return 0;
    const fs::path folder = rtf_data_path(RTF_COPY_FOLDER);
    std::error_code error;
    fs::create_directories(folder, error);
    const std::optional<std::string> article = rtf_cut_out(
        gl_bg_rtf_fl.get(), folder / fs_path(name), find_listed(LIST_B_BULGARIAN_RTF, word));
    if (!article) return 0;
    rtf_stream_bg(pane, *article, true, place);
    return 1;
}

void save_rtf(std::string_view name, platform::Pane* pane) {
    if (!platform::is_window(pane)) return;
    rtf_save_named(fs::path(), name, ".rtf", StreamRichEditInfoString(pane));
}

void save_txt(std::string_view name, std::string_view text) {
    // Relative to the current folder, unlike the article folders, which lie under dir_alt.
    const fs::path folder = fs::path(fs_path(RTF_TXT_FOLDER));
    std::error_code error;
    fs::create_directories(folder, error);
    rtf_save_named(folder, name, ".txt", text);
}

void close_rtf_files() {
    gl_rtf_fl.reset();
    gl_bg_rtf_fl.reset();
    // The flags go down with the handles, otherwise open_rtf_now and open_bg_rtf_now would take
    // the sets for open and not reopen them.
    gl_rtf_opened = 0;
    gl_bg_rtf_opened = 0;
}
