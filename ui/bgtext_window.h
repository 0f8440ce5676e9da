// SPDX-License-Identifier: GPL-2.0-or-later
// ui/bgtext_window.h: the Bulgarian-text window (template 124), which holds the Bulgarian
// translation of the text window's English text: its opening and closing, its menu bar, its
// buttons and commands (loading a file or a folder's pair, the aligner's runs, the folder-tree
// runs), the values typed into its entry field, its toggles and its layout.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window.h"

inline constexpr int TEMPLATE_BGTEXT = 124;
inline constexpr std::u16string_view BGTEXT_TITLE = u"Български текст";
// The window's bottom edge stands this far above the desktop's bottom when it opens; its left
// edge at this fraction of the desktop's width.
inline constexpr int BGTEXT_BOTTOM_GAP = 40;
inline constexpr int BGTEXT_LEFT_DIVISOR = 12;

// The controls.
inline constexpr int ID_BGTEXT_FAST = 1299;
inline constexpr int ID_BGTEXT_REFRESH = 1300;
inline constexpr int ID_BGTEXT_FILTER = 1301;
inline constexpr int ID_BGTEXT_START = 1302;
inline constexpr int ID_BGTEXT_PANE = 1303;
inline constexpr int ID_BGTEXT_LABEL = 1304;
inline constexpr int ID_BGTEXT_STOP = 1305;
inline constexpr int ID_BGTEXT_ALL = 1306;
// The menu bar's commands.
inline constexpr int ID_BGTEXT_OPEN_FILE = 8210;
inline constexpr int ID_BGTEXT_OPEN_FOLDER = 8211;
inline constexpr int ID_BGTEXT_TEST_LOADED = 8212;
inline constexpr int ID_BGTEXT_RUN_LOADED = 8213;
inline constexpr int ID_BGTEXT_TEST_TREE = 8214;
inline constexpr int ID_BGTEXT_RUN_TREE = 8215;
inline constexpr int ID_BGTEXT_SET_RANGE = 8216;
inline constexpr int ID_BGTEXT_SET_STEP = 8217;
inline constexpr int ID_BGTEXT_SET_FILE_INDEX = 8218;
inline constexpr int ID_BGTEXT_LIMITED = 8219;
inline constexpr int ID_BGTEXT_UNDERLINE = 8220;
inline constexpr int ID_BGTEXT_COLOR = 8221;
inline constexpr int ID_BGTEXT_MAXTWO = 8222;
inline constexpr int ID_BGTEXT_STRICT_NOUN = 8223;
inline constexpr int ID_BGTEXT_DEBUG_FILES = 8224;
// Maintainer mode: the corpus dictionary of a list of English words.
inline constexpr int ID_BGTEXT_CORPUS_DICTIONARY = 8226;

// The window's place as it opens: its size kept, x = desktop width / BGTEXT_LEFT_DIVISOR,
// y = desktop bottom - its bottom edge - BGTEXT_BOTTOM_GAP.
platform::Rect bgtext_window_place(const platform::Rect& desktop, const platform::Rect& window);

// The label of a value item of the Options menu: its text, a blank and the value.
std::u16string bgtext_value_label(int id, std::int32_t value);

// Makes the window (hBgText, its pane hBgTextRe and status line hBgTextLabel) when it does not
// exist: titled "Български текст", the "fast" box from gl_CORPUS_ACTIVE, the pane without change
// notices (typing tokenises nothing until Refresh), the menu bar with the values and the marks of
// the flags (8224 only in maintainer mode), placed and laid out; shown when `show`. True when it
// exists.
bool create_bgtext_window(bool show);

// The window's close box and the Modules item going off: the window destroyed and its handles
// cleared; the text window's machine-translation controls hidden while no machine-translation
// window exists; gl_CORPUS_TRANSLATION 0 and item 8225 of the text window unticked. The token
// array and the settings stay.
void close_bgtext();

// Lays the window out: the status line 2 pixels above the client's bottom, the pane from 2
// pixels under "Start" to 2 pixels above the status line and 2 pixels short of the right edge,
// left-aligned with the status line.
void size_bgtext(platform::Window* window);

// Forgets the window without closing anything else (the reset of tests).
void reset_bgtext_window();
