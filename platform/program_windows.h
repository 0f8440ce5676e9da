// SPDX-License-Identifier: GPL-2.0-or-later
// platform/program_windows.h: the few windows of the program that any routine may reach without
// knowing which window they are: the status line, the pane of record for the commands that act on
// "the pane clicked last", and the splash window of start-up. The windows register them as they
// make them; until then (and once such a window is gone) the calls do nothing.
#pragma once
#include <memory>
#include <string_view>

namespace platform {

class Window;

// The main window, owner of the boxes that belong to no window in particular, and the text
// window, owner of the boxes of a check or a book run; nullptr for none. References, so the
// windows set them as they make them.
Window*& main_window();
Window*& text_window();

// The window whose caption is the program's status line; nullptr for none. A reference, so the
// windows set it as they make that window.
Window*& status_window();
// Shows the text on the status line; nothing when there is none.
void show_status(std::u16string_view text);

// The window the context-menu, speech and copy commands act on (the pane clicked or focused
// last); nullptr for none. A reference, so the windows may set it and clear it themselves.
Window*& focus_of_record();

// The splash window of start-up, held until close_splash (or its own closing) lets it go.
std::unique_ptr<Window>& splash_window();
// Closes the splash window, if one is held.
void close_splash();

// Forgets them all (a restart of the program's state).
void forget_program_windows();

}  // namespace platform
