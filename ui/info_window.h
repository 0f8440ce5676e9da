// SPDX-License-Identifier: GPL-2.0-or-later
// ui/info_window.h: the info window beside the text window.
#pragma once
#include <optional>

#include "platform/window.h"

// The info window's place on a desktop of this width and height: to the right of a text window
// of this width standing at the desktop's left edge (62 % of the desktop without one), from 8 %
// to 93 % of the desktop's height; 8 pixels wider on a desktop under 1,536 pixels.
platform::Rect info_window_place(int desktop_width, int desktop_height,
                                 std::optional<int> text_window_width);
