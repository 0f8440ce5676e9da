// SPDX-License-Identifier: GPL-2.0-or-later
// speech/state.h: the reset of the speech output's globals.
#pragma once

// For tests: the speech output's globals return to their start values. Resets nothing below it.
void reset_speech_state();
