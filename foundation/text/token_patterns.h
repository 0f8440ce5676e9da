// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/token_patterns.h: do the words at a place of a token array read like this?
#pragma once
#include "foundation/text/tokens.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// A pattern is a Windows-1251 string of positions separated by runs of blanks and commas (", ",
// "  " and "," are one delimiter); a position is a list of alternatives separated by "|". Position
// k is tried on the word of the k-th record after the token (position 0 on the token's own word).
// An alternative matches a word equal to it without regard to case (our Windows-1251 tables);
// only the capitals "XXX" match any word, the empty word included. Stress marks and apostrophes
// are ordinary characters. Examples: "ли", "не|н'е ви|те|т`е", "по|поради XXX логика|причина".
//
// A separator is white when white_only_plus accepts it: the empty separator and a tabulator are
// not. The three tests differ only in which separators must be white:
//   iz1: the one before the first word and those between the words;
//   iz2: those between the words;
//   iz3: those between the words and the one after the last word.
//
// The token must be a record of the small, the subtitle or the right-pane array, from the floor
// up to, not including, the end pointer, and its word must not be empty; otherwise, and for a
// missing pattern, the answer is 0 without any box. Records from the end pointer on read as empty
// (sen_read), so a pattern running past the last word meets an empty separator there and fails.
//
// A pattern is a fault of the calling code, not of the text: each fault shows a modal box (no
// owner, error icon) and matching goes on, N being 1, 2 or 3 for iz1, iz2, iz3:
//   "Oops!"       longer than TOKEN_PATTERN_CUT characters: shows the pattern cut there, which
//                 is what is matched;
//   "NOops!"      empty, or beginning with a blank or "|": shows the pattern;
//   "N1 Oops!"    an alternative that matches is followed by "||": shows the pattern up to the
//                 end of the position;
//   "N2 Oops!"    an alternative that does not match is followed by "||": the same text;
//   "N || Oops!"  a later position begins with "|" (which then belongs to it): the whole pattern.
// A call allocates nothing unless it shows a box.

inline constexpr std::size_t TOKEN_PATTERN_CUT = 511;

// 1 when the words from the token on read like the pattern, 0 otherwise.
int iz1(sen_pos token, const char* pattern);
int iz2(sen_pos token, const char* pattern);
int iz3(sen_pos token, const char* pattern);

// The faults above, found without a text, so that a generator of rule tables holding patterns
// can refuse a malformed one.
enum class PatternFault : std::uint8_t {
    none,
    too_long,            // "Oops!"
    bad_start,           // "NOops!"
    doubled_bar,         // "N1 Oops!" or "N2 Oops!", whichever alternative the text matches
    bar_opens_position,  // "N || Oops!"
};
struct pattern_fault {
    PatternFault kind = PatternFault::none;
    std::size_t at = 0;  // where in the pattern
};
// The first fault of the pattern, or PatternFault::none.
pattern_fault check_token_pattern(std::string_view pattern);
