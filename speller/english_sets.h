// SPDX-License-Identifier: GPL-2.0-or-later
// speller/english_sets.h: the English word sets of a token, whether it must be capitalised, and
// the form a contraction, a possessive or a dropped "g" stands for.
#pragma once
#include <string>
#include <string_view>

// Writes into labels the labels of every set of gl_en_sets that holds the word (binary search
// without regard to case), joined by ", " in the table's order, "!" before the label of a set of
// names when the word begins with a small letter; labels is emptied first. Returns 1 when the
// word must be capitalised: it begins with a small letter and is in b_capit, or it is in a set of
// names and not in wl_english; else 0.
int isinset(std::string_view word, std::string& labels);
// The note shown after the word: " (CAP labels)" when it must be capitalised, " (labels)" when it
// is in some set, else empty. Returns what isinset returns.
int isinset_out(std::string_view word, std::string& note);

// What isapostrophe found.
inline constexpr int APOS_DROPPED_G = 0;  // "goin'": out holds "going", a word of wl_english
inline constexpr int APOS_CUT = 1;        // an ending with an apostrophe was cut off
inline constexpr int APOS_NONE = 2;       // nothing to cut, or an in'-form of no listed word

// out becomes the word, its "in'" made "ing" (more than 4 bytes), or with its "'s", "'d" (any
// apostrophe, either case), its final apostrophe after s, z or x, or its "'ll", "'ve", "'re" cut
// off (more than 2 or 3 bytes). Endings compare without regard to case.
int isapostrophe(std::string_view word, std::string& out);
