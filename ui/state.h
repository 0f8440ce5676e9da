// SPDX-License-Identifier: GPL-2.0-or-later
// ui/state.h: the one reset of the whole program.
#pragma once

// For tests: every global of the program, of the windows and of every folder below them, returns
// to the value it has before start-up.
void reset_ui_state();
