// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/verb_after_da.h: does a token of the right-pane array stand where a word that can
// be read as a verb takes the stress of its verb reading?
#pragma once
#include "foundation/text/tokens.h"

// The three read the right-pane array (sen_right) and the context lists; a token that is not one
// of its records, from the floor up to, not including, the end pointer, gives 0. The separators
// between the words of a context must be white (white_only_plus, not empty).

// 1 when the word is in b_str_verb_unique and follows a conjunction, relative word, personal
// pronoun, "насмалко не", or an adverb (ROW_ADVERB, not "подире") with a clitic
// between; else 0.
int stress_verb_after_phrase(sen_pos token);

// 1 when the word follows "да" or "ще", with "не" and clitics between (up to four words back, see
// the rule table in the source), unless a "макар" before cancels the context, and the word is one
// that reads as a verb there ("било", the listed verbs, a word whose pronunciation only its context
// decides, a word of b_str_auto_da); else 0.
int stress_after_da(sen_pos token);

// As stress_after_da without the "макар" tests; gives the distance (1 to 4) back to the "да" or
// "ще" of the context found, or 1 for a listed verb; 0 for none.
int stress_after_da_NO_CHECK(sen_pos token);
