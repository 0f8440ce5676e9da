// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/state.h: puts the globals of the text room, and of every room below it, back to
// their start values.
#pragma once
#include "foundation/base/state.h"

// For tests: every global of this room and of the rooms below returns to the value it has before
// start-up.
void reset_text_state();
