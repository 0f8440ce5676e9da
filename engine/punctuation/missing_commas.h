// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/missing_commas.h: conjunctions of one to four words written without the comma
// before them, with the word before them.
#pragma once
#include "engine/punctuation/findings.h"

// "потенциално пропуснати запетаи (невинаги е вярно!)": four walks over the token array, one per
// length of the conjunction, whose findings follow one another under one heading: "W-1 W0 ->
// W-1, W0" and the like. A walk needs one record more than its conjunction has words. The
// character before the conjunction is underlined and the conjunction coloured in the checked text.
// Empty when gl_FIND_COMMA is off.
punctuation_category missing_commas(const reporter_context& ctx);
