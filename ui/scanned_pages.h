// SPDX-License-Identifier: GPL-2.0-or-later
// ui/scanned_pages.h: the scanned pages of printed dictionaries: up to eight folders of page
// images under the data folder, one image per page named after the page's first headword, listed
// once at start-up; the page a word stands on is opened in the desktop's image viewer.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/web_search.h"

inline constexpr int SCANNED_DICTIONARIES = 8;
// A page name begins with this many characters of page prefix (the code order of the names is
// the page order); the page's first headword follows, up to the first ".".
inline constexpr std::size_t PAGE_PREFIX_LENGTH = 5;
inline constexpr std::u16string_view NO_DICTIONARY_FOLDER = u"Папката на речника липсва!";
inline constexpr std::u16string_view NO_DICTIONARY_PAGES = u"Речникът липсва!";

// The folder of dictionary `list` (0 to 7) under the data folder dir_alt: "DIC/1/" to "DIC/4/",
// then "DIC/1a/" to "DIC/4a/", ending with a separator.
std::u16string scanned_page_folder(int list);
// Whether a folder entry is a page: its name holds a blank.
bool is_page_name(std::u16string_view name);
// The first headword a page name carries: from after its prefix up to its first "."; a name
// without "." gives the whole rest.
std::u16string page_headword(std::u16string_view name);
// The page of `word` among pages in page order: the page whose headword equals the word (case
// ignored), else the page before the first headword above the word (the first page when there
// is none before), else the last page. -1 for no pages or an empty word.
int page_of_word(const std::vector<std::u16string>& pages, std::u16string_view word);

// Lists the pages of every dictionary whose folder can be opened (a missing folder leaves its
// list absent), sorted by plain UTF-16 order of the whole names.
void load_rechnik_BAN_to_arrays_now();
// Opens the page of `word` from the page list and its folder: nothing for an empty word; a box
// when the list is absent (the folder was missing) or empty.
void show_nov(std::u16string_view word, const std::optional<std::vector<std::u16string>>& pages,
              std::u16string_view folder);
// The hooks of the page buttons over the lists loaded here.
scanned_page_hooks scanned_page_lists();

// ---- state ----

// The folders the lists were read from, and the lists (absent: the folder could not be opened).
extern std::array<std::u16string, SCANNED_DICTIONARIES> gl_ban_path;
extern std::array<std::optional<std::vector<std::u16string>>, SCANNED_DICTIONARIES> nov_floor;
void reset_scanned_pages();
