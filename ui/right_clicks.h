// SPDX-License-Identifier: GPL-2.0-or-later
// ui/right_clicks.h: the text window's right clicks: the general menu on its three panes (none on
// the text pane while a citation search runs, which the click cancels), and the second action of
// its buttons: filing into a button's second corpus target, the filing menus of the menu buttons
// (only where those are shown), the word lookups, the stress entries, other search sites, quick
// window sizes, half-and-half panes, the cancel and the translation line of the selection.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/window.h"

// A selection the translation line takes has at most this many characters; the line itself is
// cut to at most this many bytes.
inline constexpr std::size_t TRANSLATION_LINE_MAX = 1023;

// The text window's size a right click on "Gtr" gives on a desktop of this width.
platform::Rect quick_window_size(int desktop_width);

// The corpus key of a selection (Windows-1251): line ends and tabs become blanks, the typographic
// apostrophe (0x92) an apostrophe, blanks are squeezed and then become underscores. Empty when
// the key does not begin with a Latin letter; `double_tab` when the selection holds two tabs in
// a row, which makes no key.
struct translation_key {
    std::string key;
    bool double_tab = false;
};
translation_key translation_key_of(std::string_view selection);

// A translation line of at most TRANSLATION_LINE_MAX bytes: a longer one ends after its last
// whole translation (before the ", " or "; " that follows it).
std::string cut_translation_line(std::string line);

// The text window's context-menu request at a point of the screen: true when a pane or a control
// took it.
bool text_window_right_click(int x, int y);
