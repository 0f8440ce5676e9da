// SPDX-License-Identifier: GPL-2.0-or-later
// engine/end/word_lookup.h: the lookup of a single English word or known phrase at the end of a
// check: its neighbourhood in the dictionary, its definitions, its pronunciation, the search log
// of exact hits and the tray balloon with its translation. The lookup itself, english_lookup, is
// declared with the other phases in engine/full_check.h.
#pragma once
#include <cstddef>
#include <string_view>

// A text this long or longer is not looked up (unless a bracket cuts it shorter).
inline constexpr std::size_t LOOKUP_TEXT_CUT = 65;
// The balloon holds at most this many characters.
inline constexpr std::size_t BALLOON_SIZE = 255;
// The search log's first line, written into an empty log.
inline constexpr std::string_view SEARCH_LOG_HEADER = "//RECENT SEARCHES:\r\n\r\n";
// previous_exact goes into the log only from this length on.
inline constexpr std::size_t SEARCH_LOG_MIN = 3;

// An exact hit of the lookup in the search log (while fl_searchlog is open and nologfile_fg is 0):
// the header into an empty log; then the previous exact hit, unless the new text begins with it
// (case ignored), so that the stages of a word typed letter by letter do not all go in; every
// write flushed. previous_exact becomes the text.
void write_search_log(std::string_view text);

// Appends Windows-1251 text to the tray balloon, cut to the room left of its BALLOON_SIZE
// characters: every writer that adds to the balloon goes through here.
void append_to_balloon(std::string_view text);
