// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/stress_standin.h: the stressed form of a lemma in a slot, without stress marks until
// the stress lists exist; the word-stress layer replaces this file.
#pragma once
#include <string>
#include <string_view>

// A stressed form holds at most this many characters.
inline constexpr std::size_t MAX_STRESSED_FORM_CHARS = 127;

// out is emptied first. A lemma (UTF-16) that the full-form table does not hold gives itself and
// 1. Otherwise a slot with no form (outside the row, ending "-" or flag 2) gives -1 and out stays
// empty; any other slot gives the slot's form of the lemma and 1. The form carries no stress mark
// yet: the stress lists that place it are not loaded by anything so far.
signed char get_stress_from_lemma_type_and_suff(std::u16string_view lemma, std::string& out,
                                                int row, int slot);
