// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/paradigm_rows.h: the paradigm rows the program names, by their type names.
#pragma once

// Rows first to last of the paradigm table, both included.
struct paradigm_row_run {
    int first;
    int last;
};
// Every ROW_<NAME> row number and ROWS_<NAME> list of runs the program names, generated from
// data/paradigms/row_names.txt: each row is found there by its type name, so the word-class tables
// here and the morphology above agree on them.
#include "paradigm_rows.inc"
