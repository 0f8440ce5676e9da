// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/stress_standin.h: where the morphology takes stressed forms from: a hook that the
// word-stress layer, which stands above this one, fills at start-up, and the unstressed stand-in
// it holds until then.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// A stressed form holds at most this many characters.
inline constexpr std::size_t MAX_STRESSED_FORM_CHARS = 127;

// The routine that gives the stressed form of an analysis: out = the form of `lemma` (UTF-16) in
// `slot` of paradigm `row` with its stress mark, and 1; -1 and out empty for a slot without a form.
using stressed_form_source = signed char (*)(std::u16string_view lemma, std::string& out, int row,
                                             int slot);

// The stand-in: out is emptied first. A lemma (UTF-16) that the full-form table does not hold
// gives itself and 1. Otherwise a slot with no form (outside the row, ending "-" or flag 2) gives
// -1 and out stays empty; any other slot gives the slot's form of the lemma, without a stress
// mark, and 1.
signed char unstressed_form_of_slot(std::u16string_view lemma, std::string& out, int row, int slot);

// ---- state (defined in morphology/state.cpp) ----

// Where the type strings and the verb stress queries take stressed forms from: the stand-in until
// the word-stress layer installs its routine (install_word_stress_hooks); tests put stressed forms
// of their own here.
extern stressed_form_source gl_stressed_form_source;
