// SPDX-License-Identifier: GPL-2.0-or-later
// ui/test_window.h: the vocabulary test window (template 132): its opening, the routing of its
// buttons, check boxes and clickable labels to the test run below the windows, the listings and
// emptying of the tested-word lists, its layout and its closing.
#pragma once
#include "platform/window.h"

inline constexpr int TEMPLATE_TEST = 132;
// The window's bottom edge stands this far above the desktop's bottom when it opens (the
// maintainer's higher).
inline constexpr int TEST_BOTTOM_GAP = 40;
inline constexpr int TEST_BOTTOM_GAP_MAINTAINER = 165;
// The gap between the left and bottom panes, and the margins right of the panes.
inline constexpr int TEST_PANE_GAP = 4;
inline constexpr int TEST_RIGHT_MARGIN = 3;
inline constexpr int TEST_STATUS_GAP = 2;
// Pane colours (0xBBGGRR).
inline constexpr std::uint32_t TEST_WORD_PANE_COLOUR = 0xE8FDFE;
inline constexpr std::uint32_t TEST_BOTTOM_OFF_COLOUR = 0xC0C0C0;
inline constexpr std::uint32_t TEST_SCORE_COLOUR = 0xC8D0D4;

// The window's place as it opens: its size kept, at x = desktop width - its right edge and
// y = desktop height - its bottom edge - the gap.
platform::Rect test_window_place(const platform::Rect& desktop, const platform::Rect& window,
                                 bool maintainer);

// Makes the window (hTest) when it does not exist, as the Modules item does: settings copied, check
// boxes ticked by their flags, panes coloured, the range read from "test_range.txt", the Auto
// interval "100", laid out; then titled KIVtitleT, centred on the desktop, shown, and the focus on
// "New test". True when it exists.
bool open_test_window();

// The one closer of the window (its close box, the Modules item going off, the main window's
// end): both timers stopped, the article file flag cleared, the range saved, the window destroyed
// and hTest cleared, item 8202 unticked; then, when no machine-translation window exists and the
// text, main and info windows are all hidden, the text window is closed too.
void close_test_window();
// The same without closing the text window: the main window's end, which closes every window.
void end_test_window();

// Lays the panes out for the client size: the status line on the bottom edge, the history pane
// and the bottom pane 3 pixels short of the right edge, the left and bottom panes down to 2 pixels
// above the status line, the bottom pane 4 pixels right of the left pane.
void size_test(platform::Window* window);
// Narrows the left pane by delta pixels and widens the bottom pane as much (negative: the other
// way round).
void size_test_less(platform::Window* window, int delta);

// Forgets the window without closing anything else (the reset of tests).
void reset_test_window();

// ---- state (defined in ui/test_window.cpp) ----

// The gap between the left and bottom panes as last laid out.
extern int gl_test_splitter_width;
