// SPDX-License-Identifier: GPL-2.0-or-later
// ui/format_menu.h: the text window's case commands of the Format menu, and its buttons that
// undo, redo and paste into the text pane.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

class CommandRouter;

// The Format menu's case commands and the buttons.
inline constexpr int ID_FONT = 9794;
inline constexpr int ID_PANE_FONT = 9795;
inline constexpr int ID_BOTTOM_SIZE_8 = 9796;
inline constexpr int ID_LOWER_CASE = 9797;
inline constexpr int ID_UPPER_CASE = 9798;
inline constexpr int ID_UNDO_BUTTON = 1212;
inline constexpr int ID_REDO_BUTTON = 1213;
inline constexpr int ID_PASTE_BUTTON = 1319;
inline constexpr int ID_MINIMISE_LABEL = 1350;

// A selection of this many characters or more is too long to change case.
inline constexpr std::size_t CASE_SELECTION_MAX = 4'096;

// The text in small letters or in capitals: the Bulgarian alphabet by its fixed ranges (А-Я and
// а-я), every other letter by the program's own case tables (Ё and ё, Latin letters); other
// characters unchanged.
std::u16string lower_case_text(std::u16string_view text);
std::u16string upper_case_text(std::u16string_view text);

// Changes the case of the selection of the focused pane (hReFocus) as one undoable change, the
// selection kept; the pane tells nobody of the change. Nothing selected, or CASE_SELECTION_MAX
// characters or more, show their box instead.
void change_selection_case(bool upper);

// "Шрифт": the font dialog from hFont; the chosen font becomes hFont and the font of the text
// window's three panes and the information window's two. "Шрифт на текущия панел": from the font
// of the focused pane (hFontLeft, hFontRight, hFontBot for the text window's panes, hFont for any
// other), which takes the chosen font, on that pane only. A cancelled dialog changes nothing.
void choose_window_font();
void choose_pane_font();

// "min": puts every shown window of the program away, the text window, the main window and the
// information window in this order.
void minimise_windows();

// Registers the fonts, the case commands, Undo, Redo, Paste and "min".
void add_format_commands(CommandRouter& router);
