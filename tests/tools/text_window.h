// SPDX-License-Identifier: GPL-2.0-or-later
// tests/tools/text_window.h: the text window's parts as the tests' fixtures set them, handed to
// the book runs as the window would hand its own.
#pragma once
#include "ui/window_handles.h"
#include "tools/book_window.h"

inline book_window test_text_window() {
    return {hBig, hBigReRight, hBigReLeft, hBigReBot, hBigLabel, hBigLabelUp, hMain};
}
