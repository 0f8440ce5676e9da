// SPDX-License-Identifier: GPL-2.0-or-later
// speech/read_rules.h: the word of a text read aloud turned into recorded pieces: numbers, dates,
// clock times, Roman numerals, Latin words, abbreviations and initials said as words, recorded
// phrases used whole, the short unstressed words given their proper piece, and words without a
// recording split or read by syllables. The rules are tried in a fixed order; the first that
// applies reads the word.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/text/tokens.h"
#include "speech/token_walk.h"
#include "speech/read_words.h"

// Reads the word of the record at `at` of the walk into the WAV being written, by the first rule
// that applies, in this order: the annotation markers "A" with ">" or "$"; a word that begins
// with a digit (digit groups joined across single blanks, years, centuries, decimal fractions,
// clock times, ordinals, digit words with "-"); one that begins with a Latin letter ("I",
// replacement lists, Roman numerals, transcription); any other word that begins with neither a
// Bulgarian letter nor a stress mark, run by run; the note abbreviations ("Б. пр."), "и пр.",
// recorded phrases of up to five words, Roman numerals in Cyrillic letters, "г.", "ч.", "др.",
// the abbreviations with dots, initials; then the preposition pairs (collected only), particles
// and clitics, ordinary words and the words without a recording. An abbreviation is recognised
// whichever way the tokeniser cut its full stop. The words looked at lie within the walk's
// records; the missing-words log is the walk's. `phrases` (or none) gets a line for every
// recorded phrase read. An empty word reads nothing.
word_reading read_word_by_rules(sen_pos at, const token_walk& walk, std::FILE* phrases = nullptr);
