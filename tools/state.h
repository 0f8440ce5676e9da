// SPDX-License-Identifier: GPL-2.0-or-later
// tools/state.h: the reset of the exports' and batch tools' state and of everything below them.
#pragma once

// Puts the hooks and counters of tools/ back to their start values, then resets the foundation.
void reset_tools_state();
