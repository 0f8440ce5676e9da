// SPDX-License-Identifier: GPL-2.0-or-later
// ui/input_dialog.h: the dictionary maintainer's Input dialog (template 118): a word typed into
// its first box is analysed at once and given a proposed inflection type; OK prints its forms in
// the chosen paradigm; "add", "load" and "save" keep the editing files. At most one exists.
#pragma once
#include <string_view>

#include "platform/pane.h"
#include "platform/window.h"

inline constexpr int ID_INPUT_DIALOG = 9824;

// The controls of template 118.
inline constexpr int IDC_INPUT_OK = 1186;
inline constexpr int IDC_INPUT_OK_NO_SPLIT = 1188;
inline constexpr int IDC_INPUT_OK2 = 1361;
inline constexpr int IDC_INPUT_NO_SPLIT2 = 1364;
inline constexpr int IDC_INPUT_CANCEL = 1187;
inline constexpr int IDC_INPUT_ADD = 1358;
inline constexpr int IDC_INPUT_LOAD = 1359;
inline constexpr int IDC_INPUT_LOAD3 = 1365;
inline constexpr int IDC_INPUT_SAVE = 1360;
inline constexpr int IDC_INPUT_COPY = 1362;
inline constexpr int IDC_INPUT_CLR2 = 1363;

// Opens the dialog owned by the owner, unless one is open: the owner's selected text of 2 to 127
// characters (hReFocus) becomes the first box's text, the second box gets the focus.
void open_input_dialog(platform::Window* owner);
// Runs a command of the dialog, as its controls and menus send them.
void input_dialog_command(int id);
// The analysis of the box's word into the lower pane, and the type proposal.
void input_word_changed(platform::Pane* box);
// Places the OK row along the bottom and the lower pane between the "add" row and it.
void size_input(platform::Window* window);
// Closes the dialog: hInput and its handles cleared, hReFocus too when it was one of them.
void close_input_dialog();
void reset_input_dialog();
