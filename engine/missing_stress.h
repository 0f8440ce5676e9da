// SPDX-License-Identifier: GPL-2.0-or-later
// engine/missing_stress.h: the lists that end the word-list phase in stress mode and tell the
// keeper of the stress data what is missing: the Latin-script words without a stress, the words
// without recorded speech in audio set 8, and the known and unknown words without a stress mark.
#pragma once
#include <string_view>

#include "engine/translate_text.h"

// The collector slots of the lists: the audio list, then the known words without a stress mark;
// the unknown words without one.
inline constexpr int G4_MISSING_KNOWN = 96;
inline constexpr int G4_MISSING_UNKNOWN = 97;
// Above this many entries the audio list is offered to be left out.
inline constexpr int AUDIO_LIST_QUESTION_ABOVE = 2'000;

// A token the lists look at: not empty, shorter than 64 characters and not a number.
bool missing_stress_qualifies(std::string_view word);
// Whether audio set 8 lacks the word.
bool missing_in_audio8(std::string_view word);

// Stress mode: the Latin-script words that got no stress, with their Cyrillic spellings.
void write_latin_without_stress(const engine_run& run);
// Stress mode: the audio list, then the known and unknown words without a stress mark.
void write_missing_stress_lists(const engine_run& run);
