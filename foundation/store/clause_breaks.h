// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/clause_breaks.h: how strong the break before a token of the right-pane array is.
#pragma once
#include "foundation/text/tokens.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// A writer forces the class of a break by typing a marker into the separator; the first marker of
// this list that the separator holds anywhere decides (the dash is the hyphen-minus):
//   ",,"  ",-,"  ",;"  ",:"  1        ",."  ".-."  3        ".+"  0
//   ",-"  ",/"   ",+"        2        ".-"         31
// Without a marker the class is
//   3   a sentence end, an empty word (the end pointer too), ", — " opening the separator, an
//       ellipsis ("…" or "...") before a capital, or "но", "а", "'а", "ала", "ама", "и", "или",
//       "ил`и", "ил'и" after a separator that is not white (the first token of a text that
//       begins with a word has an empty separator, which is not white);
//   1   any other separator that is not white;
//   31  "после" after such a separator; "и", "или", "ил`и", "ил'и" after a white one when the
//       next word is in gl_fixed_koito or the next words read "което|ако|че",
//       "за|преди|без|б`ез да|д'а|д-да" or "след като" (iz2), unless the word before is one that
//       already joins clauses ("не", "но", "че", "ако", "когато" ... as iz3), the break before the
//       token before was 3 (previous_class), or the two words before read
//       "а|но|и|като донякъде|понякога";
//   0   otherwise.
// previous_class is the class this gave the token before (0 when the caller has none). Every
// class above 0 is a break. -1: the token is not one of the right-pane array (its end pointer is
// accepted). gl_fixed_koito must be sorted (sort_fixed_lists).
int is_clause_end(sen_pos token, int previous_class);

// The punctuation a marker stands for, when a text goes out without its markers: the first of
// these patterns that the separator holds is replaced wherever it occurs ("" drops it), in this
// order: ",-," ",,-" ",-" ",/" ",;" -> ","; ".-." ",+" ".+" ".-" ",,:::" ",,::" ",,:" ",," -> "";
// ",:::" ",::" ",:" ",." -> ",". Writes the result into out, which needs room for sep.size()
// bytes (no pattern lengthens it), and returns its length; -1, out untouched, when the separator
// holds none of the patterns.
std::ptrdiff_t replace_clause_markers(std::string_view sep, std::span<char> out);
// Every pattern of that list applied to the text in turn, each replacing every occurrence (not only
// the first pattern found): what a text the user selects is written as in a key.
void replace_all_clause_markers(std::string& text);
// Every occurrence of `pattern` in sep replaced by `by` (no longer than the pattern), written into
// out as replace_clause_markers does; -1 when the pattern does not occur.
std::ptrdiff_t replace_every(std::string_view sep, std::string_view pattern, std::string_view by,
                             std::span<char> out);
