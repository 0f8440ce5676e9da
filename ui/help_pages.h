// SPDX-License-Identifier: GPL-2.0-or-later
// ui/help_pages.h: the Help commands that open the help pages of the start folder: the text
// window's two pages of the inflection types, which the build writes there
// (data/tools/make_help_pages.cpp), and the dictionary window's four. A page is only ever handed
// to platform::open_document, never to a shell.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

class CommandRouter;

inline constexpr int ID_VERB_TYPES = 9802;  // "Таблица на глаголните типове и спрежения"
inline constexpr int ID_NOUN_TYPES = 9803;  // "Таблица на съществителните и прилагателни типове"

// The dictionary window's Help items: its help, the two pages of the types, the colour filter.
inline constexpr int ID_DICTIONARY_HELP = 9775;
inline constexpr int ID_DICTIONARY_VERB_TYPES = 9778;
inline constexpr int ID_DICTIONARY_NOUN_TYPES = 9779;
inline constexpr int ID_DICTIONARY_COLOR_FILTER = 9780;

// The pages' file names in the start folder.
inline constexpr std::u16string_view VERB_TYPES_PAGE = u"help_bulgarian_verb_types.html";
inline constexpr std::u16string_view NOUN_TYPES_PAGE = u"help_bulgarian_nouns_adjectives.html";
inline constexpr std::u16string_view HELP_PAGE = u"help.html";
inline constexpr std::u16string_view COLOR_FILTER_PAGE = u"help_color_filter.html";

// A page's path holds at most this many characters.
inline constexpr std::size_t HELP_PAGE_PATH_MAX = 260;

// The path of the page of command 9802, 9803, 9775, 9778, 9779 or 9780: the start folder
// (start_dir) followed by the file name; empty for another id.
std::u16string help_page_path(int id);

// 9802 and 9803: the page opens in the program the desktop chooses. A page that is missing or
// cannot be read (or whose path is longer than HELP_PAGE_PATH_MAX) gives the error box with the
// line "Cannot open ..." instead, and nothing is opened.
void add_help_page_commands(CommandRouter& router);
// The same for the dictionary window's 9775, 9778, 9779 and 9780.
void add_dictionary_help_commands(CommandRouter& router);
