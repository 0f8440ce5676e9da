// SPDX-License-Identifier: GPL-2.0-or-later
// ui/translation_viewer.h: the translation viewer, a big window that shows one long text twice,
// in a narrow left and a wide right pane, to read and edit it: clearing, a narrower left pane,
// web searches of the selection, the scanned-dictionary page (maintainer mode), word wrap, undo,
// redo and the find-and-replace window.
#pragma once
#include <string>
#include <string_view>

#include "platform/pane.h"
#include "platform/window.h"

inline constexpr int TEMPLATE_VIEWER = 121;
inline constexpr int ID_TRAN_CLEAR = 1253;
inline constexpr int ID_TRAN_NARROW = 1254;
inline constexpr int ID_TRAN_SEARCH = 1255;
inline constexpr int ID_TRAN_SEARCH_BG = 1256;
inline constexpr int ID_TRAN_NOV = 1257;
inline constexpr int ID_TRAN_WRAP = 1258;
inline constexpr int ID_TRAN_UNDO = 1259;
inline constexpr int ID_TRAN_REDO = 1260;
inline constexpr int ID_TRAN_LABEL = 1261;
inline constexpr int ID_TRAN_FIND = 1262;

// The viewer's top margin, set at its creation.
inline constexpr int VIEWER_TOP = 40;
// A selection of this many characters is searched as it stands (at most
// VIEWER_SEARCH_READ_CHARS of it); a shorter or longer one searches a first word.
inline constexpr int VIEWER_SEARCH_MIN = 3;
inline constexpr int VIEWER_SEARCH_MAX = 1023;
inline constexpr std::size_t VIEWER_SEARCH_READ_CHARS = 511;
inline constexpr std::u16string_view VIEWER_SELECT_TEXT = u"Select some text...";

// The first word of a text: its line ends as CR LF, blanks squeezed, up to the first blank or
// line end; empty for a text of blanks.
std::u16string viewer_first_word(std::u16string_view text);

// The text "G" and "Gb" search for, before their own cleaning: a selection of the focused pane
// of VIEWER_SEARCH_MIN to VIEWER_SEARCH_MAX characters; else the first word of the left pane
// when one or two characters are selected, of the focused pane otherwise.
std::u16string viewer_search_source(const platform::Pane& focused, const platform::Pane* left);

// Makes the viewer (hTran) when it does not exist, shown at (40, 20); brings it to the front
// otherwise, where the user put it. Lays it out, resets the text window's check state and the
// form flags, lets the right pane report its changes, and, for a text that is not empty, writes
// its RTF size into the status line and the text into the right and then the left pane, whose
// caret goes to the start. The caption names where the text comes from.
void show_in_viewer(std::string_view rtf, std::u16string_view caption);
// Closes it: hTran and a hReFocus inside it are cleared.
void viewer_close();

// Lays the viewer out: the status line 19 pixels above the bottom, the left pane 370 pixels wide
// at x 24, the right pane from x 397 to 3 pixels from the right edge, both from gl_bigtop to
// gl_bigbottom above the bottom.
void size_tran();

// ---- state ----

extern platform::Window* hTran;
extern platform::Pane *hTranReLeft, *hTranReRight;
// Closes the viewer and forgets its handles.
void reset_translation_viewer();
