// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/check_windows.h"

#include "foundation/base/encoding.h"

// Puts Windows-1251 text into a window's caption as UTF-16, and does nothing when is_window
// rejects the pointer.
void show_status(platform::Window* status_line, std::string_view text) {
    if (platform::is_window(status_line)) status_line->set_caption(cp1251_to_utf16(text));
}
