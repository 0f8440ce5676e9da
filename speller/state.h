// SPDX-License-Identifier: GPL-2.0-or-later
// speller/state.h: the reset of the spell checker's globals. The suggestion buffers, which the
// callers outside the folder reach through this header, come with it.
#pragma once
#include "speller/suggestion_buffers.h"

// For tests: the buffers empty, the count 0, no candidates.
void reset_speller_state();
