// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/sets/collocations.h: marking in a checked pane the runs of consecutive words the corpus
// knows as a whole: English phrases of the corpus sets, sentences of the sentence tables, keys of
// the English-Bulgarian dictionary list, and the Bulgarian pairs and triples of the two- and
// three-word stress table. Only formats change; the text stays as it is.
#pragma once
#include <cstdint>

#include "foundation/text/tokens.h"
#include "platform/pane.h"

// Each word of a stress-table key is cut to this many characters.
inline constexpr std::size_t STRESS_KEY_WORD_MAX = 39;
// The status line shows the progress every so many windows.
inline constexpr std::ptrdiff_t COLLOCATION_PROGRESS_EVERY = 1'000;

// Marks in the pane every English window of n consecutive tokens of first..end (end excluded)
// whose words all begin with a Latin letter or hold a digit and whose inner separators hold only
// blanks, commas and CRs: a key of some corpus set (n = 2 underlined with the blank between, longer
// ones in the colour on all but each word's last letter, the first word italic); a sentence of the
// sentence tables that the separator after the window chooses (n = 2 bold and underlined, longer
// ones bold in the colour); a key of b_english_bulgarian (bold on n - 1 characters from the first
// word's second). Nothing is marked with marks off (the main window's lookup copy), nor with fewer
// than n tokens. Progress "coloring: n i / count" on the text window's status line.
void color_consecutive_words(platform::Pane* pane, const sen_rec* first, const sen_rec* end, int n,
                             std::uint32_t colour, bool marks);
// Marks the windows of n tokens that b_str_concat_NO knows for one of their positions, from the
// last window back to the first; the colour given is not used. A value flagged "#" (single) or
// "@@" leaves the window unmarked; a position whose word already carries a stress mark is passed
// over. Tightly joined windows with a value that does not begin with a condition digit are marked
// word by word with the stressed letter of the target; others are underlined, the first word
// italic. Reads STRESS_COLORING_CONCAT and the lists b_S3_problem, b_S3_prefer, b_S3_manual.
void color_consecutive_words_stress(platform::Pane* pane, const sen_rec* first, const sen_rec* end,
                                    int n, std::uint32_t colour);
