// SPDX-License-Identifier: GPL-2.0-or-later
// speller/word_edges.h: where a word's leading and trailing apostrophes and hyphens go, as the
// tokeniser and the token count both decide it.
#pragma once
#include <cstddef>
#include <string_view>

// The length of the word's leading run of apostrophe-like characters and hyphens (ascii_aposhyp).
std::size_t aposhyp_prefix(std::string_view word);

// How many characters of the word's trailing run of apostrophes and hyphens leave the word and
// start the next separator: the whole run, except that its first character stays when it is
// apostrophe-like after a word of four or more characters ending in "in" in any case ("goin'") or
// when the word ends in "s" or "S" ("boys'"). 0 when there is no such run or the word is made of
// those characters alone.
std::size_t trailing_marks_to_cut(std::string_view word);

// Whether b_en_bg (b list 2) or wl_english2 (English list 2) holds the key, without regard to
// case.
bool in_english_lists(std::string_view key);
