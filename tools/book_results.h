// SPDX-License-Identifier: GPL-2.0-or-later
// tools/book_results.h: what a batch run keeps of one book: its share of unrecognised words as
// collector records, a report line and empty marker files in bucket folders of the result folder.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// The collector slots of the per-book counts: words with the unrecognised count, and the reverse.
inline constexpr int BOOK_SLOT_WORDS = 12;
inline constexpr int BOOK_SLOT_UNRECOGNISED = 13;
// Unrecognised words per this many words, capped at BOOK_FIXED_MAX.
inline constexpr std::int64_t BOOK_FIXED_PER = 100'000;
inline constexpr std::int64_t BOOK_FIXED_MAX = 9'999;
// A book is allowed one unrecognised word per this many words, and one more.
inline constexpr std::int32_t BOOK_ALLOWANCE_WORDS = 2'500;
// The longest collector text and the longest marker name, in bytes.
inline constexpr std::size_t BOOK_RECORD_MAX = 259;
inline constexpr std::size_t BOOK_MARKER_MAX = 179;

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

// ---- state (defined in tools/state.cpp) ----

// The size of the book in hand, in bytes.
extern std::uint64_t gl_flsz_bulk3;
// The run report of the batch runs is gl_fl_stat (foundation/files/folders.h).
