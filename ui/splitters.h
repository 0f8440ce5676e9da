// SPDX-License-Identifier: GPL-2.0-or-later
// ui/splitters.h: the layout of the text window, the draggable splitters between panes and the
// text window's mouse shortcuts. A
// drag shows only a focus rectangle while the mouse moves; the window is laid out once, when the
// button is released, and keeps the new place as a ratio of the room, so that later resizes
// keep the proportions.
#pragma once
#include <array>
#include <cstdint>

#include "platform/window.h"

// The three concatenation buttons along the text window's bottom edge.
inline constexpr std::array<int, 3> STRESS_BUTTONS = {1324, 1325, 1326};

// Lays the text window out on its client area: the clear button under Refresh, the status line
// and the three buttons along the bottom, the result pane on the left, the text and bottom panes
// on the right, shared out by the two ratios (or by the drag under way, which sets them).
void size_big(platform::Window* window);

// Lays the info window out: the top pane over the share gl_info_right_ratio of the height (or
// the drag under way, which sets it; 0.4 in stress mode, else 0.6, when it is 0), kept between
// 4 % and 97 %, the bottom pane below the splitter.
void size_info(platform::Window* window);

// The child's rectangle in the parent's client coordinates, however deep the child lies.
platform::Rect My_GetRect(const platform::Window* parent, const platform::Window* child);

// Narrows the text window's result pane by `pixels` and widens the text and bottom panes by as
// much, moving their left edges (a negative count does the opposite). The ratio stays, so the
// next layout undoes it.
void size_big_less(platform::Window* window, int pixels);

// The column splitter to the right of `pane`: start, follow and finish a drag. The point is the
// mouse event's, in the client coordinates of the pane's window; `pane_rect` is the pane's
// rectangle there, read just before the call; `keys` the event's key-state word.
void splitter_down(platform::Window* pane, int thickness, int x, int y);
void splitter_move(platform::Window* pane, const platform::Rect& pane_rect, int thickness,
                   std::uint32_t keys, int x, int y);
void splitter_up(platform::Window* pane, int thickness);
// The row splitter below `pane`, the same way.
void splitter_down_vert(platform::Window* pane, int thickness, int x, int y);
void splitter_move_vert(platform::Window* pane, const platform::Rect& pane_rect, int thickness,
                        std::uint32_t keys, int x, int y);
void splitter_up_vert(platform::Window* pane, int thickness);

// The text window's mouse on its background (or anywhere while it holds the capture): the two
// splitters, Shift with a left or right click nudging the column boundary, Ctrl with a left
// click or a middle click cancelling, and the mouse over the status line cancelling a citation
// search.
void text_window_mouse(platform::Window* window, const platform::MouseEvent& event);
