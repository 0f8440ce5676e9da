// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/compound_commas.h: a comma written inside a compound conjunction that ends in
// "че" («благодарение на това, че» needs no comma before "че").
#pragma once
#include "engine/punctuation/findings.h"
#include "engine/reporters.h"

// "излишни запетаи в сложен съюз" (nothing unless FIND_COMMA is on): "че" after a comma with no
// line break, with a Cyrillic word before it that closes a compound conjunction. Three walks in
// turn, each in text order, so the findings of a walk all stand before those of the next:
// - two words: a conjunction or particle of gl_fixed_comma01 before "че" («и, че»); needs three
//   records;
// - three words: a fixed pair before "че" («в случай, че», «поради това, че»); needs three
//   records;
// - four words: «благодарение на това, че», or "по"/"поради", any word and "причина" («по тази
//   причина, че»); needs four records.
// The words of the conjunction before "че" stand on one line. The found text is the words and
// separators as they stand, the suggestion the words apart by one blank (" -> no suggestions"
// when a separator holds "|"); the character before "че" is underlined in the checked text and
// "че" coloured, both in COLOUR_TEXT_MARK.
punctuation_category compound_conjunction_commas(const reporter_context& ctx);
