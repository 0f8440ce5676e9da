// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/list_editor.h: the maintainer's filing of a selected English word or phrase into one of
// the English word lists (names, places, abbreviations, misspellings ...), or out of it: the list
// in memory, its file "<list>.txt" in the data folder rewritten after its backup "<list>_old.txt",
// the new counts reported.
#pragma once
#include "corpus/filing_steps.h"

// Files the selection into list `list` of m_glob, keys only: the info window's bottom pane when it
// had the focus, else the machine-translation pane, the text window's bottom, right and left
// panes (the left one only with PRINT_DOWN off), the first whose selection is longer than one
// character. A word the list holds is offered for update (its value dropped), then deletion. An
// addition is refused with FILING_ROOM_USED once the list's room is full. Refused while a search
// runs. The report goes to a box with SHOW_MESSAGES on, else to the text window's status line.
filing_result write_to_en(int list, const filing_windows& w);

// The number of entries of the English lists the report counts: all but the main list, the
// second main list and the work lists.
int english_list_total();
