// SPDX-License-Identifier: GPL-2.0-or-later
// ui/info_window.h: the info window beside the text window: two panes one above the other, with
// a row splitter between them, word lookups on a mouse selection and the edit menu.
#pragma once
#include <optional>

#include "platform/window.h"

inline constexpr int TEMPLATE_INFO = 122;
// The word lookup's caller code of the info window's panes.
inline constexpr int INFO_LOOKUP_CALLER = 7;

// The info window's place on a desktop of this width and height: to the right of a text window
// of this width standing at the desktop's left edge (62 % of the desktop without one), from 8 %
// to 93 % of the desktop's height; 8 pixels wider on a desktop under 1,536 pixels.
platform::Rect info_window_place(int desktop_width, int desktop_height,
                                 std::optional<int> text_window_width);

// The text window's "инфо": opens the info window (hInfo) when it is not open, placed and
// topmost, and gives the keyboard focus back to the window that had it. True when it is open.
bool open_info_window_now();
// Closes it: a hReFocus inside it is cleared; when no machine-translation window is open and
// the text window is not visible, the text window is closed too.
void info_window_close();
// Forgets the window without closing anything else (the reset of tests).
void reset_info_window();
