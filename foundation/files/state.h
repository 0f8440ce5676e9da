// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/files/state.h: puts the globals of the files room, and of every room below it, back to
// their start values.
#pragma once
#include "foundation/text/state.h"

// For tests: every global of this room and of the rooms below returns to the value it has before
// start-up.
void reset_files_state();
