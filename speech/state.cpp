// SPDX-License-Identifier: GPL-2.0-or-later
// speech/state.cpp: the speech output's globals, each defined with its start value, and their
// reset.
#include "speech/state.h"

void reset_speech_state() {}
