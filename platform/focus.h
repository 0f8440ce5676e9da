// SPDX-License-Identifier: GPL-2.0-or-later
// platform/focus.h: who hears that a window gains the keyboard focus.
#pragma once
#include <functional>

namespace platform {

class Window;

// The window gains the keyboard focus, from the program's set_focus or from the user (note_focus):
// the handler hears it once, not again while the window keeps the focus. An empty handler takes
// the window's away; a window that goes takes its handler with it.
void set_focus_handler(Window* window, std::function<void()> handler);

}  // namespace platform
