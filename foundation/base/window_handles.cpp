// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/base/window_handles.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"

// Moves the keyboard focus, leaving hReFocus either a live window or nullptr, and shows
// Windows-1251 text on hBigLabel, doing nothing when that label fails the handle test.
platform::Window* SetFocusKIV(platform::Window* window) {
    if (!platform::is_window(window) && maintainer_mode())
        oops_box(nullptr, u"NULL hReFocus - wrong!");
    platform::set_focus(window);
    hReFocus = platform::is_window(window) ? window : nullptr;
    return window;
}

void show_status_line(std::string_view text) {
    if (platform::is_window(hBigLabel)) hBigLabel->set_caption(cp1251_to_utf16(text));
}
