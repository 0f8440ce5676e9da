// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/state.h"

// The top room's reset reaches every room below it.
void reset_foundation_state() { reset_panes_state(); }
