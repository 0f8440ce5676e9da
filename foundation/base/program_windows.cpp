// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/base/program_windows.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "platform/program_windows.h"

// Moves the keyboard focus, keeping the platform's focus record in step, and shows Windows-1251
// status texts as UTF-16. An argument that is no window is recorded as nullptr yet returned
// unchanged; maintainer mode shows a box first.
platform::Window* SetFocusKIV(platform::Window* window) {
    if (!platform::is_window(window) && maintainer_mode())
        oops_box(nullptr, u"NULL hReFocus - wrong!");
    platform::set_focus(window);
    platform::focus_of_record() = platform::is_window(window) ? window : nullptr;
    return window;
}

void show_status_line(std::string_view text) { platform::show_status(cp1251_to_utf16(text)); }

void show_status_line(platform::Window* line, std::string_view text) {
    if (platform::is_window(line)) line->set_caption(cp1251_to_utf16(text));
}
