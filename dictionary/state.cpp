// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/state.h"

#include "engine/state.h"
#include "foundation/base/state.h"
#include "speller/english_sets.h"

// Defines the globals the displays share and resets them along with the engine below; each start
// value stands both here and in the reset, so change them together.
std::string gl_transcription;
std::u16string glob_word_printed_bgW;
std::u16string glob_word_printed_enW;
int gl_aposcase = APOS_NONE;
bool transcription_printed_fg = false;

void reset_dictionary_state() {
    restart(gl_transcription, glob_word_printed_bgW, glob_word_printed_enW);
    gl_aposcase = APOS_NONE;
    transcription_printed_fg = false;
    reset_engine_state();
}
