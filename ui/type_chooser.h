// SPDX-License-Identifier: GPL-2.0-or-later
// ui/type_chooser.h: the inflection-type chooser, the popup menu from which the dictionary
// maintainer picks the paradigm of the word being edited. Built once at start-up from the menu
// tree of the resources, with the edit menu as its last sub-menu; every paradigm item sends
// IncID of its row of the paradigm table.
#pragma once
#include <optional>

#include "platform/window.h"
#include "stress/word/paradigm_print.h"

// The commands a window showing the chooser accepts as paradigm commands, and "ДРУГ ТИП".
inline constexpr int ID_BGTYPE_FIRST = 8252;
inline constexpr int ID_BGTYPE_LAST = 8799;
inline constexpr int ID_OTHER_TYPE = 8801;

// The command of a paradigm row.
constexpr int IncID(int row) { return ID_BGTYPE_FIRST + row; }

// The paradigm row a command names: nothing outside 8252 to 8799 and for the ids past the last
// row of the table, which name no paradigm.
std::optional<int> type_chooser_row(int id);

// Builds hMenuPopupBgType and its five sub-menus; the edit menu (built before) becomes the last
// sub-menu. The start-up step of the chooser.
void build_type_chooser();

// A paradigm command chosen in the Input dialog: the word's forms in that paradigm with the type
// name into the first pane, then each form with its suggestions into the lower pane and onto the
// clipboard. Any other id does nothing.
void type_chooser_command(int id);

// The windows the paradigm listings read and write, as they are now: the main window's short
// pane and the Input dialog's panes and type boxes.
paradigm_windows paradigm_listing_windows();

// ---- state (defined in ui/state.cpp) ----

extern platform::Menu hMenuPopupBgType, hMenuPopupBgMale, hMenuPopupBgFemale, hMenuPopupBgNeutral,
    hMenuPopupBgVerb, hMenuPopupBgAdj;
