// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/inflected_stress.h: the stressed spelling of a known word form, from its lemma's
// stored stress, the paradigm's ending for its slot and the stress-shift rules.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// A stressed form, a stress-list key and the Windows-1251 lemma hold at most this many bytes.
inline constexpr std::size_t MAX_STRESS_FORM = 127;

// out (emptied first) = the form of `lemma` (UTF-16) in `slot` of paradigm row `row` with its
// stress mark, and 1. The lemma's stress is the value of "lemma_typename" in b_stress_file3, else
// in b_stress_file32; a lemma of one stressable vowel that neither holds is stressed on it. Without
// a stored stress the form is unmarked; a lemma that is not itself a known form gives the bare
// lemma for any slot. A row outside the table, a slot outside the row, an ending "-" and a slot of
// flag 2 give -1 with out empty. Has the shape of the morphology's hook stressed_form_source.
signed char get_stress_from_lemma_type_and_suff(std::u16string_view lemma, std::string& out,
                                                int row, int slot);

// out = the stressed form of `form` by the first analysis the full-form table gives it, and 1;
// -1 with out untouched when the table does not hold the form. When that analysis's slot has no
// form, the box "DDD" shows and the answer is -1 with out empty.
int get_stress_from_nonlemma(std::string_view form, std::string& out);
