// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/scanned_pages.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "ui/window_handles.h"
#include "foundation/files/run_counter.h"
#include "foundation/text/sort_keys.h"
#include "platform/backend.h"
#include "platform/message_box.h"

// Finds and opens the page image on which a word stands. load_rechnik_BAN_to_arrays_now fills
// gl_ban_path and nov_floor, two arrays that share one dictionary index, and must run before a
// lookup can find a page. show_nov then asks page_of_word for an index into the sorted list and
// opens folder plus name. The hooks from scanned_page_lists give the buttons the same path by
// dictionary number.
std::array<std::u16string, SCANNED_DICTIONARIES> gl_ban_path;
std::array<std::optional<std::vector<std::u16string>>, SCANNED_DICTIONARIES> nov_floor;

namespace {

constexpr std::u16string_view FOLDER_NAMES[SCANNED_DICTIONARIES] = {u"1",  u"2",  u"3",  u"4",
                                                                    u"1a", u"2a", u"3a", u"4a"};

// Latin and Cyrillic letters lowered, as the page names and the words use them.
char16_t page_lower(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 0x20);
    // This block lies 0x50 below its small letters, not 0x20 as the other two: 0x040D becomes
    // 0x045D, while 0x0410 becomes 0x0430.
    if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 0x50);
    return c;
}

int page_compare(std::u16string_view a, std::u16string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t x = page_lower(a[i]);
        const char16_t y = page_lower(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // With equal beginnings the shorter text comes first, so "ab" is below "abc".
    return a.size() < b.size() ? -1 : 1;
}

void page_box(std::u16string_view text) {
    platform::message_box(hMain, text, u"Oops!", platform::MB_OK | platform::MB_ICONERROR);
}

}  // namespace

// `list` indexes FOLDER_NAMES unchecked, so callers keep it within 0 to 7. With dir_alt "data",
// list 4 gives "data/DIC/1a/".
std::u16string scanned_page_folder(int list) {
    std::u16string folder = dir_alt;
    if (!folder.empty() && folder.back() != u'/' && folder.back() != u'\\') folder += u'/';
    return folder + u"DIC/" + std::u16string(FOLDER_NAMES[list]) + u"/";
}

bool is_page_name(std::u16string_view name) { return name.find(u' ') != std::u16string_view::npos; }

std::u16string page_headword(std::u16string_view name) {
    if (name.size() <= PAGE_PREFIX_LENGTH) return {};
    const std::u16string_view rest = name.substr(PAGE_PREFIX_LENGTH);
    return std::u16string(rest.substr(0, rest.find(u'.')));
}

// A linear scan that relies on the headwords rising with the page order. With headwords "аба",
// "вода", "град", the word "баба" passes page 0, stops at "вода" and gives page 0, whose range it
// falls in. Among pages with the same headword the first wins.
int page_of_word(const std::vector<std::u16string>& pages, std::u16string_view word) {
    if (pages.empty() || word.empty()) return -1;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const int order = page_compare(page_headword(pages[i]), word);
        if (order < 0) continue;
        if (order == 0 || i == 0) return static_cast<int>(i);
        return static_cast<int>(i) - 1;
    }
    return static_cast<int>(pages.size()) - 1;
}

void load_rechnik_BAN_to_arrays_now() {
    namespace fs = std::filesystem;
    for (int i = 0; i < SCANNED_DICTIONARIES; ++i) {
        gl_ban_path[static_cast<std::size_t>(i)] = scanned_page_folder(i);
        std::optional<std::vector<std::u16string>>& list = nov_floor[static_cast<std::size_t>(i)];
        // Cleared before the folder is opened, so a reload whose folder is gone does not keep the
        // earlier pages.
        list.reset();
        std::error_code ec;
        fs::directory_iterator it(fs_pathw(gl_ban_path[static_cast<std::size_t>(i)]), ec);
        if (ec) continue;
        std::vector<std::u16string> pages;
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec) break;
            std::u16string name = utf8_to_utf16(it->path().filename().string());
            if (is_page_name(name)) pages.push_back(std::move(name));
        }
        std::sort(pages.begin(), pages.end(), [](const std::u16string& a, const std::u16string& b) {
            return cmp_alphaW(a, b) < 0;
        });
        // A folder that opens but holds no page still gets a list, an empty one; show_nov has a
        // different message for that than for an absent list.
        list = std::move(pages);
    }
}

void show_nov(std::u16string_view word, const std::optional<std::vector<std::u16string>>& pages,
              std::u16string_view folder) {
    if (word.empty()) return;
    if (!pages) {
        page_box(NO_DICTIONARY_FOLDER);
        return;
    }
    if (pages->empty()) {
        page_box(NO_DICTIONARY_PAGES);
        return;
    }
    const int page = page_of_word(*pages, word);
    // The index cannot be -1 here, since the word and the list are both known to be non-empty.
    open_or_tell(std::u16string(folder) + (*pages)[static_cast<std::size_t>(page)]);
}

// The hooks capture nothing and read the arrays when called, so they follow a later load or reset.
// An absent list counts as 0 pages, like an empty one.
scanned_page_hooks scanned_page_lists() {
    return {
        [](int list) {
            if (list < 0 || list >= SCANNED_DICTIONARIES) return 0;
            const auto& pages = nov_floor[static_cast<std::size_t>(list)];
            return pages ? static_cast<int>(pages->size()) : 0;
        },
        [](std::u16string_view text, int list) {
            if (list < 0 || list >= SCANNED_DICTIONARIES) return;
            show_nov(text, nov_floor[static_cast<std::size_t>(list)],
                     gl_ban_path[static_cast<std::size_t>(list)]);
        },
    };
}

void reset_scanned_pages() {
    for (auto& p : gl_ban_path) p.clear();
    for (auto& l : nov_floor) l.reset();
}
