// SPDX-License-Identifier: GPL-2.0-or-later
// The globals of the foundation, each defined here with its start value, and their reset.
#include "foundation/state.h"

// ---- globals (each module's section, in the order of its header) ----

void reset_foundation_state() {
    // ---- resets (each module's section) ----
}
