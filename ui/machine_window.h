// SPDX-License-Identifier: GPL-2.0-or-later
// ui/machine_window.h: the machine-translation window, the output window of the text window's
// machine-translation and context views: its main pane, filter box, switches, Refresh and
// options menu, its place at the desktop's lower right and its layout.
#pragma once
#include "platform/window.h"

inline constexpr int TEMPLATE_MACHINE = 123;
// The word lookup's caller code of the main pane.
inline constexpr int MACHINE_LOOKUP_CALLER = 9;
// Its bottom edge stands this far above the desktop's bottom.
inline constexpr int MACHINE_BOTTOM_GAP = 40;

inline constexpr int ID_MACHINE_CLEAR = 1288;
inline constexpr int ID_MACHINE_MIXED = 1289;
inline constexpr int ID_MACHINE_REFRESH = 1290;
inline constexpr int ID_MACHINE_ON = 1292;
inline constexpr int ID_MACHINE_LABEL = 1298;
inline constexpr int ID_MACHINE_FAST = 9768;
inline constexpr int ID_MACHINE_STRIP_TIMECODE = 9769;

// The window's place for its size: its right edge on the desktop's right edge, its bottom
// MACHINE_BOTTOM_GAP pixels above the desktop's bottom.
platform::Rect machine_window_place(const platform::Rect& desktop, const platform::Rect& window);

// Makes the window (hMachine) without an owner when it does not exist, its close box doing
// nothing yet (its opener sets what it does): titled "Машинен превод"
// when the CORPUS_TRANSLATION setting is 0 and gl_MACHINE_TRANSLATION is on, else "Контекст";
// its boxes and menu marks from gl_SHOW_PARALLEL_TRANSLATION, gl_MACHINE_ON, gl_MACH_FAST and
// gl_STRIP_TIMECODE; placed and laid out; shown when `show`. True when it exists.
bool create_machine_window(bool show);
// Destroys it and forgets its handles; a hReFocus inside it is cleared. Nothing else changes.
void destroy_machine_window();

// Lays the window out: the clear button 2 pixels under the filter box, the status line along the
// bottom right of it, the main pane between them over the rest of the client area.
void size_machine(platform::Window* window);

// Forgets the window and its handles without closing anything else (the reset of tests).
void reset_machine_window();
