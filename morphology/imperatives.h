// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/imperatives.h: whether the readings of a verb form that matter agree on one stressed
// form, so that the form can be stressed without looking at its context.
#pragma once
#include "morphology/stress_standin.h"

#include <cstddef>
#include <string>
#include <string_view>

// Stressed forms handed out by these queries hold at most this many characters.
inline constexpr std::size_t MAX_QUERY_STRESSED_FORM = 127;

// Every query empties the output buffers it is given (any may be nullptr) before anything else,
// and answers 0 for an empty word and for one the full-form table does not hold. Two stressed
// forms agree when they are equal without regard to case.

// 1 when every analysis of w that has a stressed form is an imperative (verb slot 18 or 19) and
// at least one has; analyses without a stressed form are passed over. out1 = the first
// imperative's stressed form, written only when the answer is 1; out2 = the first imperative
// stressed form that differs from it, written as soon as it is met.
int is_imperative_only(std::string_view w, std::string* out1 = nullptr,
                       std::string* out2 = nullptr);
// 1 when the imperative analyses of w (slots 18 and 19) all have stressed forms and every other
// analysis is a verb form or is stressed like the first imperative; out1 = the first imperative's
// stressed form (written at once, so it may be filled when the answer is 0). A second, different
// imperative form goes to out2 and makes the answer 0 when out2 is given; without out2 it is
// passed over.
int get_imperative_stress(std::string_view w, std::string* out1 = nullptr,
                          std::string* out2 = nullptr);
// 1 when w has a verb analysis and every verb analysis has a stressed form, all of them alike;
// out = the first of them (written at once). A word with one analysis is refused when it is
// "разгласят" or "разглася".
int is_verb_stress_unique(std::string_view w, std::string* out = nullptr);
// The same over the present-tense verb analyses of w (slots 0-5), the forms that follow "да";
// other analyses are passed over.
int is_verb_da(std::string_view w, std::string* out = nullptr);
// As is_verb_da, and every analysis of w that is not a verb form must have the same stressed
// form. A word with one analysis is refused only when it is "разгласят".
int is_verb_da_strict(std::string_view w, std::string* out = nullptr);

// The queries take their stressed forms from gl_stressed_form_source (morphology/analysis.h).
