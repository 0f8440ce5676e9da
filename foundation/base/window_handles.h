// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/window_handles.h: the windows and panes that routines below the windows name.
#pragma once
#include "platform/pane.h"
#include "platform/window.h"
#include <memory>

// Set by start-up and the windows as they are made; nullptr (and any destroyed window) fails the
// handle test, and routines that name such a window skip it.
extern platform::Window* hMain;           // the main window, owner of some error boxes
extern platform::Pane* hAddReDictionary;  // the main window's dictionary pane
extern platform::Pane* hAddReLong;        // the main window's long text pane
// The main window's lookup box and its second short pane: a check run on either holds its tokens
// in the small token array.
extern platform::Pane* hAddReShort;
extern platform::Pane* hAddReShortCopy;
extern platform::Pane* hInfoReBot;  // the information window's bottom pane
extern platform::Window* hBig;      // the text window; its control 1179 is the status line
extern platform::Window* hReFocus;  // the pane the context-menu, speech and copy commands act on
extern std::unique_ptr<platform::Window>
    hStart;  // the splash window of start-up; reset() closes it

// Gives the keyboard focus to the window (a missing one clears the focus) and remembers it as
// hReFocus; returns the window.
platform::Window* SetFocusKIV(platform::Window* window);
