// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/bookmarks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/run_state.h"
#include "foundation/base/ui_texts.h"
#include "ui/window_handles.h"
#include "foundation/files/output_names.h"
#include "foundation/files/run_counter.h"
#include "foundation/files/safe_save.h"
#include "platform/message_box.h"
#include "platform/pane.h"
#include "ui/text_files.h"
#include "ui/window_state.h"

namespace {

namespace fs = std::filesystem;

// Keeps the path of the last loaded text and one bookmark as small files in the data folder
// dir_alt. A bookmark is the selected text itself, not a position: save_bookmark writes it in
// three encodings, and load_bookmark reads back the UTF-16 one and searches for it in the right
// pane. After a text is loaded, loaded_file_checked looks for the bookmark and then records
// gl_droppedW as the recent file, which open_recent_file can load again.
constexpr const char* RECENT_RECORD = "recent_fileW.txt";
constexpr const char* BOOKMARK_W = "bookmarkW.txt";
constexpr const char* BOOKMARK_A = "bookmarkA.txt";
constexpr const char* BOOKMARK_8 = "bookmark8.txt";
// The match stands this many display lines below the top of the pane.
constexpr std::int32_t BOOKMARK_LINES_ABOVE = 10;

fs::path in_data_folder(const char* name) { return fs_pathw(dir_alt) / name; }

std::u16string errno_text(int error) { return utf8_to_utf16(std::strerror(error)); }

// The whole file of the data folder, opened for appending and reading so that a missing one is
// made empty; nothing after the box "Cannot open ..." when it cannot be opened.
std::optional<std::string> read_or_make(const char* name) {
    const fs::path path = in_data_folder(name);
    errno = 0;
    // Mode "ab+" creates a missing file and keeps the contents of an existing one. Where reading
    // starts in this mode is left to the C library, hence the seek to the start below.
    FilePtr f(std::fopen(path.c_str(), "ab+"));
    if (!f) {
        const int e = errno;
        oops_box(nullptr, cannot_open_line(utf8_to_utf16(name), e));
        return std::nullopt;
    }
    std::fseek(f.get(), 0, SEEK_SET);
    std::string bytes;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.append(buffer, n);
    return bytes;
}

// UTF-16 little-endian code units up to the first zero unit.
std::u16string from_utf16le_bytes(std::string_view bytes) {
    std::u16string out;
    // Bytes 41 00 42 00 00 00 give "AB". An odd last byte is dropped, since a unit needs two. The
    // casts to unsigned char stop bytes from 0x80 up from spreading their sign into the high half.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (unit == 0) break;
        out += unit;
    }
    return out;
}

bool save_in_data_folder(const char* name, std::string_view bytes) {
    SavedFile f(in_data_folder(name), name);
    if (!f) return false;
    std::fwrite(bytes.data(), 1, bytes.size(), f.get());
    return f.commit();
}

// The small letter of a Latin or Cyrillic capital, for a search that ignores case.
char16_t folded(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    // U+0410 to U+042F lie 0x20 below their small letters, U+0400 to U+040F lie 0x50 below: U+0401
    // becomes U+0451. One unit maps to one unit, so a match has the length of the text sought and
    // its position holds in the unfolded text.
    if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 0x20);
    if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 0x50);
    return c;
}

std::size_t find_ignoring_case(std::u16string_view text, std::u16string_view what) {
    // An empty text is reported as not found; std::search would match it at position 0.
    if (what.empty() || what.size() > text.size()) return std::u16string_view::npos;
    const auto it = std::search(text.begin(), text.end(), what.begin(), what.end(),
                                [](char16_t a, char16_t b) { return folded(a) == folded(b); });
    return it == text.end() ? std::u16string_view::npos
                            : static_cast<std::size_t>(it - text.begin());
}

}  // namespace

std::optional<std::u16string> read_recent_record() {
    const std::optional<std::string> bytes = read_or_make(RECENT_RECORD);
    if (!bytes) return std::nullopt;
    return from_utf16le_bytes(*bytes);
}

void save_recent_file() { save_in_data_folder(RECENT_RECORD, utf16le_bytes(gl_droppedW)); }

void open_recent_file() {
    const std::optional<std::string> bytes = read_or_make(RECENT_RECORD);
    if (!bytes || bytes->empty()) return;
    const std::u16string path = from_utf16le_bytes(*bytes);  // nothing before a zero unit
    std::error_code ec;
    if (!fs::exists(fs_pathw(path), ec)) {
        // exists with an error_code does not throw and reports an unreadable path as absent, so
        // the box names ENOENT as a fixed value instead of reading errno.
        const int e = ENOENT;
        oops_box(nullptr, u"Файлът не може да се отвори! (" + errno_text(e) + u", (errno = " +
                              decimal_utf16(e) + u"))");
        return;
    }
    boxes_for_a_loaded_text();
    dropped_file(hBigReRight, path);
}

void save_bookmark() {
    // Null when the focus holder is not a pane, and then nothing is saved and no box appears.
    auto* pane = dynamic_cast<platform::Pane*>(hReFocus);
    if (!platform::is_window(pane)) return;
    const platform::Range sel = pane->selection();
    const auto length = static_cast<std::size_t>(sel.end - sel.start);
    // Long selections are saved after a Yes; 0 or 1 unit is refused with a box.
    if (length >= BOOKMARK_ASK_FROM) {
        const std::u16string question =
            u"Текстът е твърде дълъг (" + decimal_utf16(length) + u"), да го запиша ли?";
        if (platform::message_box(nullptr, question, u"?",
                                  platform::MB_YESNO | platform::MB_ICONQUESTION) !=
            platform::IDYES)
            return;
    } else if (length < 2) {
        oops_box(nullptr, gl_lang[32]);
        return;
    }
    const std::u16string wide = pane->text_range(sel.start, sel.end);
    // The UTF-16 file goes first because load_bookmark reads that one; if it fails, the other two
    // are left alone. It keeps the pane's own '\r' breaks so that the search can match, while the
    // copy for the other encodings may get '\n'.
    if (!save_in_data_folder(BOOKMARK_W, utf16le_bytes(wide))) return;
    std::u16string lines = wide;
    if (gl_0A != 0) std::replace(lines.begin(), lines.end(), u'\r', u'\n');
    if (save_in_data_folder(BOOKMARK_A, utf16_to_cp1251(lines)))
        save_in_data_folder(BOOKMARK_8, utf16_to_utf8(lines));
}

void load_bookmark(bool after_load) {
    if (!platform::is_window(hBigReBot) || !platform::is_window(hBigReRight)) return;
    // Cleared before reading, so a failed read leaves the bottom pane empty and not showing an
    // older bookmark.
    hBigReBot->set_text(u"");
    const std::optional<std::string> bytes = read_or_make(BOOKMARK_W);
    if (!bytes) return;
    const std::u16string bookmark = from_utf16le_bytes(*bytes);
    hBigReBot->set_text(bookmark);
    // Selection events are off while the match is selected, so that marking it is not taken for a
    // selection by the user. The mask is restored on both outcomes of the search.
    const std::uint32_t mask =
        hBigReRight->set_event_mask(hBigReRight->event_mask() & ~platform::EVENT_SELECTION);
    const std::u16string text = hBigReRight->text();
    const std::size_t at = find_ignoring_case(text, bookmark);
    if (at != std::u16string::npos) {
        const auto start = static_cast<std::int32_t>(at);
        hBigReRight->set_selection(start, start + static_cast<std::int32_t>(bookmark.size()));
        hBigReRight->hide_selection(false);
        // Counts the '\r' units before the match. With 25 of them the pane scrolls 15 lines from
        // the top; with 10 or fewer it stays at the top.
        const auto line = static_cast<std::int32_t>(
            std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), u'\r'));
        hBigReRight->scroll_to_top();
        if (line > BOOKMARK_LINES_ABOVE) hBigReRight->scroll_lines(line - BOOKMARK_LINES_ABOVE);
    } else if (!after_load && fg_from_dropped == 0) {
        oops_box(nullptr,
                 u"Маркерът не е открит в десния панел (вероятно е от друг текст или текстът е "
                 u"променен)!");
    }
    hBigReRight->set_event_mask(mask);
}

void loaded_file_checked() {
    if (!platform::is_window(hBig)) return;
    // Passing true keeps the "not found" box away. The path is written and shown in the menu from
    // the same gl_droppedW, so the file and the label agree when the write succeeds.
    load_bookmark(true);
    SetFocusKIV(hReFocus);
    save_recent_file();
    hBig->set_menu_label(ID_RECENT_FILE, gl_droppedW);
}
