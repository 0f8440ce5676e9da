// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/state.h: puts the globals of the base room back to their start values.
#pragma once

// Puts each global named back to its value-initialised start: 0, false, nullptr, empty. A global
// whose start is something else is set from the one function or constant that also defines it.
template <class... T>
void restart(T&... globals) {
    ((globals = T{}), ...);
}

// For tests: every global of the room returns to the value it has before start-up.
void reset_base_state();
