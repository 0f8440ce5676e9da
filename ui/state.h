// SPDX-License-Identifier: GPL-2.0-or-later
// ui/state.h: the globals of start-up and the windows, and the one reset of the whole program.
#pragma once
#include <string>

// For tests: every global of the program, of this folder and of every folder below it, returns to
// the value it has before start-up.
void reset_ui_state();

// ---- state (defined in ui/state.cpp) ----

// The text window's work buffer for a check (Windows-1251); none until a check sizes it.
extern std::string bf_GL;
