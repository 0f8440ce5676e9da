// SPDX-License-Identifier: GPL-2.0-or-later
// speech/state.cpp: the speech output's globals, each defined with its start value, and their
// reset.
#include "speech/state.h"

#include "foundation/base/state.h"
#include "speech/wav.h"

// -- wav --
std::vector<unsigned char> gl_trim_buffer;
// -- wav end --

void reset_speech_state() {
    // -- wav --
    restart(gl_trim_buffer);
    // -- wav end --
}
