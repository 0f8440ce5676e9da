// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/suggestion_guess.h: the stressed syllable of a word that no stress list and no
// paradigm knows, guessed from its best one-word suggestion or, failing that, from its ending.
#pragma once
#include "speller/word_verdict.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The per-word check whose suggestion text the guess reads: get_lensug unless a test puts a fixed
// text in its place.
using suggestion_check = std::int32_t (*)(std::string_view word, std::span<char> text,
                                          lensug_result& result);
extern suggestion_check gl_suggestion_check;

// The number (from 1) of the syllable to stress in the word (Windows-1251, unmarked). The word is
// checked with gl_ALLWAYS_SUGGEST on (restored afterwards); glSug then holds its suggestion text.
// The first alternative without a blank is the only candidate: a known form with the same
// syllable count gives its own stressed syllable, one that differs by one letter gives it moved
// over the difference. Otherwise the word's ending decides, else the middle of the word. Never 0:
// a word without a vowel gets 1. Shows "DDD" when the candidate's stressed form has a mark before
// no vowel.
unsigned int guess_stress_from_suggestion(std::string_view word);

// out = the word (cut at 127 bytes) with a stress mark placed by the guess for the longest tail of
// the word that has one, and 1; 0 when no tail (an empty word) gives a guess.
int guess_stress_from_suggestion_outer(std::string_view word, std::string& out);
