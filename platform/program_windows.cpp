// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/program_windows.h"

#include "platform/window.h"

namespace platform {

namespace {

// Keeps the program's shared window pointers and hands them out by reference, so an assignment
// through one call is what the next call returns; only the splash window is owned here.
Window* main = nullptr;
Window* text = nullptr;
Window* status_line = nullptr;
Window* pane_of_record = nullptr;
std::unique_ptr<Window> splash;

}  // namespace

Window*& main_window() { return main; }

Window*& text_window() { return text; }

Window*& status_window() { return status_line; }

// The pointer can be null or outlast its window, so is_window is asked before it is followed.
void show_status(std::u16string_view text) {
    if (is_window(status_line)) status_line->set_caption(text);
}

Window*& focus_of_record() { return pane_of_record; }

std::unique_ptr<Window>& splash_window() { return splash; }

void close_splash() { splash.reset(); }

// Only the splash window is destroyed; the other four pointers are dropped without deleting their
// windows.
void forget_program_windows() {
    main = nullptr;
    text = nullptr;
    status_line = nullptr;
    pane_of_record = nullptr;
    splash.reset();
}

}  // namespace platform
