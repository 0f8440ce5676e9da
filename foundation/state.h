// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/state.h: puts every global the foundation owns back to its start value.
#pragma once
#include "foundation/panes/state.h"

// For tests: every global of the folder returns to the value it has before start-up.
void reset_foundation_state();
