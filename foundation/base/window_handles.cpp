// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/base/window_handles.h"

#include "foundation/base/options.h"
#include "platform/message_box.h"

platform::Window* SetFocusKIV(platform::Window* window) {
    if (!platform::is_window(window) && maintainer_mode())
        platform::message_box(nullptr, u"NULL hReFocus - wrong!", u"Oops!", platform::MB_OK | platform::MB_ICONERROR);
    platform::set_focus(window);
    hReFocus = platform::is_window(window) ? window : nullptr;
    return window;
}
