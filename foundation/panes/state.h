// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/panes/state.h: puts the globals of the panes room, and of every room below it, back to
// their start values.
#pragma once
#include "foundation/store/state.h"

// For tests: every global of this room and of the rooms below returns to the value it has before
// start-up.
void reset_panes_state();
