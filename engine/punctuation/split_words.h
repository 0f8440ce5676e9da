// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/split_words.h: words written apart that belong together ("дом ашен" for
// "домашен"), and sequences of words recorded as wrong or risky.
#pragma once
#include <cstddef>

#include "engine/punctuation/findings.h"
#include "engine/reporters.h"

// A pair or sequence key, or a joined word, longer than this is not looked up: a key cut to fit
// could find another entry.
inline constexpr std::size_t SPLIT_KEY_MAX = 127;
// The status line and the event pump of the split-word walk go every this many records.
inline constexpr int SPLIT_PROGRESS_EVERY = 2'000;

// The pair and sequence tables are b_bulgarian_risk, b_bulgarian_misspelling and
// b_bulgarian_miss_fast, searched in that order; a key is the words joined by "_".

// Walks ctx.first..ctx.end for two words apart by one blank or one line break that are a recorded
// pair, or that joined (directly or with a hyphen) make a word of b_bulgarian; collects them in
// slot 25 of G4 and, when it found any, writes them as a list with their corrections into ctx.out.
// Shows "Split: %d / %d" on the status line every SPLIT_PROGRESS_EVERY records and clears it
// after; pumps events as often unless REAL_TIME. Reads LOOSE_SPLIT. Returns the number of
// findings.
int write_split_words(const reporter_context& ctx);

// "грешна/рискова комбинация от думи": three, four and five words over white separators whose
// key is recorded, each with its correction in the case of the words ("no suggestions" when the
// record has none). A line break inside the sequence marks the last letter of the word before it;
// the sequence is underlined in the checked text.
punctuation_category risky_word_combinations(const reporter_context& ctx);

// The split words, then the risky combinations.
void write_split_checks(reporter_context& ctx);
