// SPDX-License-Identifier: GPL-2.0-or-later
// tools/book_window.h: the parts of the text window that the maintainer's book runs and folder
// walks show their work in. The window passes them in; a part that is missing (null, or no longer
// a window) is passed over.
#pragma once
#include "platform/pane.h"
#include "platform/window.h"

struct book_window {
    // The text window: its caption names the book under way; without it nothing below is shown
    // but the bottom pane.
    platform::Window* window = nullptr;
    platform::Pane* text = nullptr;        // the text pane: a loaded book, saved with the results
    platform::Pane* report = nullptr;      // the result pane, saved with the results
    platform::Pane* bottom = nullptr;      // the characters outside Windows-1251 of a book
    platform::Window* status = nullptr;    // the status line: a folder walk's progress
    platform::Window* label_up = nullptr;  // the upper label: a book's foreign characters
    // The owner of the folder walks' boxes (the main window).
    platform::Window* owner = nullptr;
};
