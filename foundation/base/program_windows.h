// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/program_windows.h: the status line and the pane of record, for routines that
// report progress or give the focus without knowing which window is which.
#pragma once
#include "platform/window.h"
#include <string_view>

// Gives the keyboard focus to the window (a missing one clears the focus) and remembers it as the
// pane of record (platform::focus_of_record); returns the window.
platform::Window* SetFocusKIV(platform::Window* window);
// Shows the Windows-1251 text on the program's status line (platform::status_window); nothing
// when there is none.
void show_status_line(std::string_view text);
// Shows the Windows-1251 text on the given status line or label; nothing when it is missing.
void show_status_line(platform::Window* line, std::string_view text);
