// SPDX-License-Identifier: GPL-2.0-or-later
// session/work_buffer.h: the text window's work buffer for a check.
#pragma once
#include <string>

// ---- state (defined in session/state.cpp) ----

// The text of the check under way (Windows-1251); none until a check sizes it. The option copies
// empty it at start-up.
extern std::string bf_GL;
