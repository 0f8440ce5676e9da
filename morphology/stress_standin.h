// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/stress_standin.h: the unstressed stand-in that the hook of stressed forms
// (gl_stressed_form_source, analysis.h) holds until the word-stress layer, which stands above this
// one, fills it at start-up.
#pragma once
#include "morphology/analysis.h"

#include <cstddef>
#include <string>
#include <string_view>

// A stressed form holds at most this many characters.
inline constexpr std::size_t MAX_STRESSED_FORM_CHARS = 127;

// The stand-in: out is emptied first. A lemma (UTF-16) that the full-form table does not hold
// gives itself and 1. Otherwise a slot with no form (outside the row, ending "-" or flag 2) gives
// -1 and out stays empty; any other slot gives the slot's form of the lemma, without a stress
// mark, and 1.
signed char unstressed_form_of_slot(std::u16string_view lemma, std::string& out, int row, int slot);
