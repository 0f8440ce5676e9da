// SPDX-License-Identifier: GPL-2.0-or-later
// session/state.h: the reset of everything below the windows.
#pragma once

// For tests: every global of this folder and of every folder below it (the engine and all it
// uses) returns to the value it has before start-up, and every start-up hook answers again that
// nothing is loaded.
void reset_session_state();
