// SPDX-License-Identifier: GPL-2.0-or-later
// tools/book_results.h: what a batch run keeps of one book: its share of unrecognised words as
// collector records, a report line and empty marker files in bucket folders of the result folder.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/book_files.h"
#include "tools/book_window.h"

// The collector slot of the per-book counts with the words as count (BOOK_SLOT_WORDS, book_files.h
// has it) and its reverse.
inline constexpr int BOOK_SLOT_UNRECOGNISED = 13;
// Unrecognised words per this many words, capped at BOOK_FIXED_MAX.
inline constexpr std::int64_t BOOK_FIXED_PER = 100'000;
inline constexpr std::int64_t BOOK_FIXED_MAX = 9'999;
// A book is allowed one unrecognised word per this many words, and one more.
inline constexpr std::int32_t BOOK_ALLOWANCE_WORDS = 2'500;
// The longest collector text and the longest marker name, in bytes.
inline constexpr std::size_t BOOK_RECORD_MAX = 259;
inline constexpr std::size_t BOOK_MARKER_MAX = 179;
// A word gets at most this many snippets from one book.
inline constexpr int BOOK_SNIPPETS_PER_BOOK = 200;
// The snippet's separators and words are cut to these many bytes; the peek at the separator after
// it to BOOK_SNIPPET_PEEK_MAX.
inline constexpr std::size_t BOOK_SNIPPET_SEP_MAX = 15;
inline constexpr std::size_t BOOK_SNIPPET_WORD_MAX = 39;
inline constexpr std::size_t BOOK_SNIPPET_PEEK_MAX = 23;

// The bucket-folder name of a count: "2"; "4" (0, 1, 3, 4); "6"; "10"; "20"; "30"; "50"; the
// number itself for 424, 504, 600, 674, 848, 1008, 1200 and 1348; one past the fifty below to
// 1999, one past the hundred below to 4999; the thousand below to 9999; the even thousand below to
// 21999; "22000" from there on.
std::string made_folder_from_part_size(std::uint32_t count);

// For the book in hand (gl_fn_bulk3, gl_flsz_bulk3, the words of sen_right): the records of
// BOOK_SLOT_WORDS and BOOK_SLOT_UNRECOGNISED, the line of the run report, and in the result folder
// gl_dir_res the empty markers "fixed..." and "...fixed..." in "all" (with sum, not -1, and max
// in their names), with all not -1 a marker and a copy of the book in "log_all", and, when the
// unrecognised count is within the allowance, the first marker in "few1" to "few4" by how far
// within it is. Folders are made when missing; a file that cannot be made is reported ("Can't
// open %s!") and left out. The working folder is as before afterwards.
void save_from_bulk_LEFT_missing(std::int32_t unrecognised, std::int32_t words, std::int32_t sum,
                                 std::int32_t max, std::int32_t all);

// In the result folder, which stays current: "<book>.txt" with the text of the result pane of
// view in Windows-1251 (MISSING_CHAR for what the code page lacks), its line ends CR LF
// when gl_0D0A is set, CR when gl_0D is, else LF, and "<book>.rtf" with its RTF; in stress mode
// "<book>_RIGHT.txt" and "<book>_RIGHT.rtf" the same of the text pane. An empty
// pane leaves its files empty; a file that cannot be made, or that is the book, is left out.
void save_from_bulk_LEFT(const book_window& view);

// For each token of the right-pane array whose word (or its spelling with "'" for every other
// apostrophe) is in list "a": unless the word has BOOK_SNIPPETS_PER_BOOK snippets from this book
// already, or list "b" gives it no budget left, its snippet goes to one of the ten bucket files
// (chosen by the CRC-32 of the lowered word) as "<word>|<book alias>/<snippet>\r\n", the count
// in "a" rising and the budget in "b" falling by one. A word of "a" missing from "b" gives the box
// "a.txt and b.txt not identical". The counts of "a" start at 0 for each call.
void save_from_bulk_a();

// ---- hooks and state (defined in tools/state.cpp) ----

// The short form of a file number that names the book in the snippets; writes nothing until the
// speech output's number code comes.
extern std::string (*make_alias9)(std::int32_t number);
// The ten snippet bucket files, opened by whoever starts a collection.
inline constexpr int gl_fl_bulk3_XXX_ct = 10;
extern std::FILE* gl_fl_bulk3_XXX[gl_fl_bulk3_XXX_ct];
