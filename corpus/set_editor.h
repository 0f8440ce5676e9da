// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/set_editor.h: the maintainer's filing of the English phrase selected in the text window's
// right pane, with the Bulgarian translation selected in an output pane, into a corpus set: the
// set in memory, its file "c/<set>.txt" rewritten after its backup "c/<set>_old.txt", a line in
// "c/cdate.txt", the new counts reported.
#pragma once
#include "corpus/filing_steps.h"

#include <cstdint>
#include <span>
#include <string_view>

// A translation this many characters longer than the phrase asks first (in the set "hard" the
// second number).
inline constexpr std::size_t LENGTH_QUESTION_AT = 15;
inline constexpr std::size_t LENGTH_QUESTION_AT_HARD = 40;
// The key word of a translation is cut to this many characters.
inline constexpr std::size_t KEY_WORD_MAX = 127;
// The rank report covers the English ranks 1 to this; it tells the covered ranks below three
// marks as well.
inline constexpr int RANK_REPORT_TOP = 160'000;
inline constexpr int RANK_MARKS[3] = {18'004, 28'007, 40'419};

// Files the pair into set `set` of c_glob. mode 0 files into exactly that set; without a
// translation selected, a phrase the set holds is offered for deletion (and deleted without a
// question in the two candidate sets). mode 1 files into the first slot of the set's synset that
// lacks the phrase, when the set opens its synset and is none of the abbreviation, gender and
// hard-word sets; otherwise it files as mode 0 without the deletion offer. lower 1 stores key and
// translation in lower case. Refused while the corpus folder is missing or a search runs, and once
// the set's room is used (filing_room_used; for the last set, hard3, the run counter too). Every
// question, error and report goes through the message boxes; with SHOW_MESSAGES off the report
// goes to the text window's status line, its carriage returns as "_". With gl_SHOW_ONCE set, the
// rank report "c/C_TEMP_RANK.txt" is written once. Says what it did.
filing_result write_to_c(int set, int mode, int lower, const filing_windows& w);

// The two counts of the change log: entries of every set but the candidate, gender, not, error,
// suspicious and hard-word families (total), and of every set (all).
struct corpus_totals {
    int total;
    int all;
};
corpus_totals corpus_set_totals();

// The rank report's lines for the bit table of covered ranks (bit r - 1 for rank r): "r\r\n" for
// an uncovered rank, "r  n\r\n" with the running count n for a covered one; counts_at gets the
// running counts before each of RANK_MARKS and at the end.
std::string rank_report_text(std::span<const std::uint8_t> covered, int (&counts_at)[4]);
