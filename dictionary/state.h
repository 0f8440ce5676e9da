// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/state.h: what the dictionary displays keep between two lookups, and its reset.
#pragma once
#include <string>

// Puts the displays' globals back to their start values, then resets the engine and all below.
void reset_dictionary_state();

// ---- state (defined in dictionary/state.cpp) ----

// The transcriptions of the two parts of the compound the last status lines split, "?" for a part
// without one, separated by a blank; empty when no split was printed.
extern std::string gl_transcription;
// The last key shown in the main window's Bulgarian pane and in its long pane, so that the same
// word looked up twice in a row is shown there once.
extern std::u16string glob_word_printed_bgW;
extern std::u16string glob_word_printed_enW;
// What the contraction test of the last display found (APOS_DROPPED_G, APOS_CUT, APOS_NONE).
extern int gl_aposcase;
// Set when the last batch definition run wrote a single word's definition into the lookup box.
extern bool transcription_printed_fg;
