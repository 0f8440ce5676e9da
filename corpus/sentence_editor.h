// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/sentence_editor.h: the maintainer's filing of the English sentence selected in the text
// window's right pane, with its Bulgarian translation, into a sentence table chosen by the
// English final mark: the table in memory, a line in "c/csdate.txt", its file "c/<table>.txt"
// rewritten after its backup "c/<table>_old.txt", the new counts reported.
#pragma once
#include "corpus/filing_steps.h"
#include "foundation/base/records.h"

#include <cstddef>
#include <string>

// A translation this many characters longer than the English sentence asks first.
inline constexpr std::size_t SENTENCE_LENGTH_QUESTION_AT = 15;

// Which descriptor arrays a sentence filing chooses from.
enum sentence_mode : int {
    SENTENCES_STANDARD = 0,
    SENTENCES_CUSTOM = 1,
    SENTENCES_C = 2,
    SENTENCES_BULK = 3
};

// Files the pair into table `table` (0-21; 0-8 of the bulk tables) of the array that the mode and
// the English final mark choose: "?" csq, "!" cse, "," csc, any other cs, of the standard (0),
// custom (1) or C (2) tables; the bulk tables (3) whatever the mark. A sentence without a final
// mark asks to end it with "." (mode 3 stores it whole with the ellipsis as its mark). The
// translation comes from the bottom pane, else the Bulgarian-text pane, else the clipboard
// (asked first, emptied when used). A sentence the table holds is offered for update, then
// deletion. A bulk table in the aligner's layout (its first pair has an id) is searched by the
// sentence after each id and shows a stored translation without its score and tag; a replaced pair
// keeps its id, score and tag, a new one takes the next id of corpus file 000 (the hand-filed
// pairs), the score "10.0/n/n" and the tag "0'0-0'0". Refused while the corpus folder is missing
// or a search runs, and once the table's room is used (the last table of an array also by the run
// counter). The report is always a box.
filing_result write_to_cs(int table, int mode, const filing_windows& w);

// The file line of a pair: "en<mark> bg<mark>", "en<mark> bg" without a Bulgarian mark, "en<mark>"
// without a translation.
std::string sentence_line(const arl3_rec& pair);
