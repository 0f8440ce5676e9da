// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/ranks.h: how common a word is, from the corpus counts, the main word list and
// the English frequency list.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The longest texts the rank routines give: 31 and 127 characters (their buffers hold 32 and 128).
inline constexpr std::size_t RANK_TEXT_MAX = 31;
inline constexpr std::size_t RANK_LINE_MAX = 127;
// A word of the main list with the value v has the rank RANK_BASE - v.
inline constexpr int RANK_BASE = 5000;
// GetRankInt of a listed English word without a rank, and of a word the list does not hold.
inline constexpr int RANK_NO_VALUE = 500000;
inline constexpr int RANK_NOT_LISTED = 600000;

// The Bulgarian rank of a word as text in out (emptied first): its count in b_bulgarian_corpus
// ("1" for an entry without a value); else 5000 - v for a word of b_bulgarian with the value v.
// Returns 1 when out holds a rank; 0 with out empty when the word has none, and always when
// b_bulgarian_corpus is empty. Larger is more common.
int rank5000(std::string_view word, std::string& out);
// Only the corpus half of rank5000: 1 with the count (or "1"), else 0 with out empty.
int rank5000corpus(std::string_view word, std::string& out);
// "word count (корпус)" from b_bulgarian_corpus (count 1 for an entry without a value), cut to
// 127 bytes; 1, or 0 with out empty when the list is empty or does not hold the word.
int word_plus_rank_from_corpus(std::string_view word, std::string& out);
// The number behind rank5000: the corpus count (1 without a value), else 5000 - v for a word of
// b_bulgarian (0 when its entry has no value); -1 when neither list holds the word.
int rank5000Int(std::string_view word);
// The word's value in wl_english as it stands, cut to 31 characters; "(rare, no rank)" for an entry
// without a value; "(-en)" for a word the list does not hold. Smaller is more common.
void GetRank(std::string_view word, std::string& out);
// The wl_english rank as a number; RANK_NO_VALUE for an entry without a value, RANK_NOT_LISTED for
// a word the list does not hold.
int GetRankInt(std::string_view word);
// The English corpus rank from b_corpus, whose values are "count rank": the number after the
// value's last blank; RANK_NO_VALUE for an entry without a value or without a blank in it,
// RANK_NOT_LISTED for a word the list does not hold (and always when it is empty).
int GetCorpusRankInt(std::string_view word);

// The longest copy normailize_sentence gives.
inline constexpr std::size_t SENTENCE_COPY_MAX = 2047;
// Turns a sentence into the form of the corpus keys, in place: its line ends become blanks
// (replace_EOLs_with_spaces) and that text, cut to SENTENCE_COPY_MAX characters, is the copy; then
// every tab becomes a blank, the typographic apostrophe (0x92) an apostrophe and every blank "_".
// A text with two tabs in a row keeps its blanks and tabs, and the text window says so once a run
// (gl_fg_Poveche_ot_edna_tabulacia).
void normailize_sentence(std::string& text, std::string& copy);
// The "Повече от една табулация!" box of a text with two tabs in a row, shown once a run.
void double_tab_box_once();
