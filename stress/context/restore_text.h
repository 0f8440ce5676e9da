// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/restore_text.h: a stressed and phrased text written back as the plain text.
#pragma once

// Writes the tokens of the right-pane array (sen_right) into the output "ORIGINAL" (named after
// the dropped file, or "ORIGINAL.txt" in the start folder) without what the stressed-text output
// added: clause-break markers in the separators become the punctuation they stand for, spoken
// finals go back to their written endings ("чет`Ъ" чета, "к`анЙЪТ" канят), "п'от" becomes под,
// and stress marks go, except those of "кр`ай" that opens "кр`ай на бележката". A word whose mark
// stands before a consonant is asked about ("Warning!", Yes removes its marks, No keeps them).
// Ends with the box "Done!" naming the file. When the file cannot be created, the opening
// routine's box is all: nothing is asked and no "Done!" box follows. Works with the data folder
// current and makes the folder that was current current again. Sets phase_start.
void restore_text();
