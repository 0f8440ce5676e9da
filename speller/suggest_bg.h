// SPDX-License-Identifier: GPL-2.0-or-later
// speller/suggest_bg.h: ranked spelling suggestions for a Bulgarian word.
#pragma once
#include "speller/suggestion_buffers.h"

#include <string_view>

// Fills spelling_sh, spelling_long and gl_suggest_ct with the suggestions for word (Windows-1251)
// against list `list`: 11 the main list, 12 the corpus list, any other list of b_glob, or 0 for
// the words of the current text (collector G, searched exactly, so G's records must be in exact
// byte order). Candidates come from the stages in their fixed order, are sorted by rank (rising
// for list 11, falling for every other list), and de-duplicated: one-word candidates without
// regard to case, splits exactly, and the word itself under gl_ALLWAYS_SUGGEST. Equal ranks in
// list 11 go by suggestion_tie_key (speller/suggestion_order.h): the likelier slip, then the word
// the corpus list counts more often; what is still equal, and equal ranks of every other list,
// keep the order the stages found them in. The word ends at a NUL, if it holds one; a word of
// more than MAX_SUGGEST_WORD bytes only empties the outputs. A candidate text that begins with "("
// shows the box "|word| |text|" captioned "Oops!" and adds "(FALSE POS)" to spelling_sh only.
// Writing stops before an entry that would take either output past SPELLING_SIZE - 1 bytes.
// Clears false_positive; the word is not changed.
void spellcheck_bg(int list, std::string_view word);

// Sort comparisons of two candidates: 1 when a goes after b, -1 when before, 0 for equal ones,
// which a stable sort leaves in their order. cmp_lar: rising rank, then rising tie key (the main
// list and the English generator, whose tie keys are all 0); cmp_lar_corpus: falling rank (every
// other list).
int cmp_lar(const lar_rec& a, const lar_rec& b);
int cmp_lar_corpus(const lar_rec& a, const lar_rec& b);
