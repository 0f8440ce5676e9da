// SPDX-License-Identifier: GPL-2.0-or-later
// speller/suggest_en.h: ranked spelling suggestions for an English word.
#pragma once
#include "foundation/base/records.h"

#include <cstdint>
#include <span>
#include <string_view>

// Penalties added to the rank of a candidate: most two-word splits, and the prefix and suffix
// analyses (which show that the word is a regular form rather than a slip).
inline constexpr std::int32_t EN_PENALTY_SPLIT = 5000;
inline constexpr std::int32_t EN_PENALTY_ANALYSIS = 20000;

// Fills spelling_sh, spelling_long and gl_suggest_ct with the suggestions for word
// (Windows-1251, 2 to MAX_SUGGEST_WORD bytes; any other length only empties the outputs) from
// list, a sorted slice of the store searched without regard to case. Candidates come from the
// edits and analyses in their fixed order: doubled consonants moved, letters dropped, added,
// changed, swapped and rotated, a repeated group or letter run cut, splits into two words or a
// prefix and a word, the word's own suffix; with DEEP_SPELL on and nothing else found, the list
// words that extra_match takes. Each has a note and a rank: its wl_english rank when list is
// wl_english (RANK_NO_RANK without a value), else its GetRankInt, or GetCorpusRankInt for a
// word wl_english does not hold; sorted by rising rank, equal ranks in the order found, never
// merged. spelling_long numbers every candidate "n. text (rank)"; spelling_sh holds the short
// forms joined by " | ", a "FALSE POS" note kept, and leaves out the word itself under
// gl_ALLWAYS_SUGGEST. false_positive is set when a candidate shows the word is a regular form.
// Writing stops before an entry that would take either output past SPELLING_SIZE - 1 bytes; at
// most LAR_MAX candidates are kept. The word is not changed.
void spellcheck(std::string_view word, std::span<const arl_rec> list);

// 1 when the first two characters of text are, without regard to case, one of the common
// two-letter words of gl_en_common_two; else 0.
int iscommontwo(std::string_view text);

// The key against the first string of the entry, as cmp_g compares them.
int cmp_linked(std::string_view key, const arl_rec& entry);
