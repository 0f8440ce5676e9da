// SPDX-License-Identifier: GPL-2.0-or-later
// speller/split_fuzzy.h: the Bulgarian generator's last stages: splits into two words and the deep
// fuzzy pass over a whole list.
#pragma once
#include "foundation/text/char_tables.h"
#include "speller/suggest_candidates.h"

#include <cstdint>
#include <string_view>

// The split ranks: all after every frequency-ranked word of the main list.
inline constexpr std::int32_t RANK_SPLIT_COMMON_FIXED = 500001;  // right part in gl_fixed_splitting
inline constexpr std::int32_t RANK_SPLIT_BOTH_RAISED = 500001;
inline constexpr std::int32_t RANK_SPLIT_LEFT_RAISED = 500002;
inline constexpr std::int32_t RANK_SPLIT_RIGHT_RAISED = 500003;
inline constexpr std::int32_t RANK_SPLIT_PROPER = 500004;
inline constexpr std::int32_t RANK_SPLIT_PROPER_FIXED = 500005;
// The em-dash reading of a hyphenated word.
inline constexpr std::int32_t RANK_SPLIT_MDASH = 500000;
// The em dash of Windows-1251.

// Splits of the word into two found words at every place, with a blank, and at a hyphen also with
// an em dash; names are offered capitalised. Never for list 0. The candidates go to lar_ar with
// the ranks above, or the worse part rank, pulled towards 5000 when both parts are frequent.
void suggest_splits(const bg_suggest_word& w);

// The fuzzy pass: with DEEP_SPELL on, no candidate kept so far, no apostrophe or hyphen in the
// word and more than 5 bytes, every key of the list that extra_match accepts becomes
// "key (EXTRA)" with the rank of its entry. Never for list 0.
void suggest_extra(const bg_suggest_word& w);

// Whether the fuzzy pass takes the list key for the word: both longer than 5 bytes, lengths at
// most 2 apart (1 when the shorter has at most 8), three of the four letters at the ends equal, and
// enough letters of the shorter met in a window that moves along the longer. Letters, Latin and
// Cyrillic, compare without regard to case. The English generator's fuzzy pass uses it too.
bool extra_match(std::string_view word, std::string_view key);
