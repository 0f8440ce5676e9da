// SPDX-License-Identifier: GPL-2.0-or-later
// speller/english_suffixes.h: the stem and suffix of a regular English derivative.
#pragma once
#include "foundation/base/records.h"

#include <cstddef>
#include <string>
#include <string_view>

// Takes the shortest suffix of gl_en_suffixes off the word (at least four letters must remain)
// whose group finds a stem in wl_english, trying the group's attempts in order: the stem as it
// stands, with e or y put back, with a derivational ending put back (ion, ity, ian, ial, ia, or,
// er, et), with its last letter made e. Returns 1 with stem (the word's own letters and those put
// in), rule ("ing", "e->ing", "y->iness", "ion->ious", "or->ory", ...) and entry (the stem's
// record of wl_english) filled; else 0 with stem and rule empty. Letters and endings compare
// without regard to case; the word is not changed.
int issuffix(std::string_view word, std::string& stem, std::string& rule, const arl_rec** entry);

// Whether the letter, lowered by our case table, is one of the letters.
bool lower_one_of(char c, std::string_view letters);
// s, z or x, or ch or sh (in either case), right before position `at` of the word.
bool sibilant_before(std::string_view word, std::size_t at);
