// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/dictionary_merge.h: merges the dictionary editor's additions into a word list.
#pragma once
#include "foundation/store/word_lists.h"
#include "platform/pane.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The progress count in the main window's long pane moves on every this many lines written.
inline constexpr int MERGE_PROGRESS_EVERY = 10'000;
// The base list and the additions the merge command reads, with their tags (a larger tag wins),
// and the list it writes ("b_en_bg0" and ".txt"); the base is first copied to MERGE_BASE_BACKUP.
inline constexpr std::string_view MERGE_BASE = "b_en_bg.txt";
inline constexpr std::string_view MERGE_BASE_BACKUP = "b_en_bg_OLD.txt";
inline constexpr std::string_view MERGE_ADDITIONS = "file1.txt";
inline constexpr std::string_view MERGE_OUTPUT = "b_en_bg0";
inline constexpr std::int32_t MERGE_BASE_TAG = 5;
inline constexpr std::int32_t MERGE_ADDITIONS_TAG = 6;

// One record of the merge pool: a key-value line and the input it came from.
struct arl_plus_rec {
    const char* key;
    const char* value;  // nullptr when the line holds a key alone
    std::int32_t tag;
};

// Reads the plain list file `path` (current folder) into items, the free stretch of arl_plus
// from arl2_nd on, and returns the number of records; every record gets `tag`. Lines are split as
// the word-list reader splits them (`digits` allows digits in keys; `packed` and the pool limit
// are not used). A file that cannot be opened
// is noted on standard error and created empty, and gives 0 records. arl2_nd plus the records
// reaching MAX_TOKENS_IN_ADD_DICTIONARIES, or more records than items holds, ends the program
// after a box naming the option. `sorted` sorts a list out of order with cmp_alpha_plus, timing
// the sort on standard error. The text buffer stays in mal_gl.
int fl_to_list_plus(std::span<arl_plus_rec> items, std::string_view path, ListFlags flags,
                    std::int32_t tag);

// Key without regard to case, then tag, smaller first.
int cmp_alpha_plus(const arl_plus_rec& a, const arl_plus_rec& b);

// Sorts the records with cmp_alpha_plus when their keys are out of order, then writes name +
// ".txt" (make_fl: a failure ends the program) with one line per key (keys equal without regard
// to case count as one): the record of the highest tag, the last of them when several share it;
// the last line has no line end. Progress goes to the pane (the main window's long pane):
// "Creating the new file ...", a
// count that moves every MERGE_PROGRESS_EVERY lines while waiting messages are let through, and
// the total. Returns the number of records given; no records writes nothing.
int a_plus_b_replace(std::span<arl_plus_rec> items, std::string_view name,
                     platform::Pane* progress_pane);

// The merge pool of MAX_TOKENS_IN_ADD_DICTIONARIES records while it lives, arl2_nd from 0 (a
// failed allocation ends the program through mallocexit); freed whatever way the merge ends.
struct MergePool {
    MergePool();
    ~MergePool();
    MergePool(const MergePool&) = delete;
    MergePool& operator=(const MergePool&) = delete;
};
// Reads the plain list file into the free stretch of the pool (fl_to_list_plus, digits allowed)
// and moves arl2_nd past it; returns the number of records read.
int read_into_merge_pool(std::string_view path, std::int32_t tag, bool sorted = false);

// The dictionary window's merge command, with the data folder current: when MERGE_ADDITIONS
// exists and is not empty, copies MERGE_BASE to MERGE_BASE_BACKUP, fills a fresh arl_plus of
// MAX_TOKENS_IN_ADD_DICTIONARIES records with the base (tag 5) and the additions (tag 6), writes
// the merged list MERGE_OUTPUT with its progress in the pane, shows the box "Done!" and frees
// the pool.
void merge_dictionary_additions(platform::Pane* progress);

// The merge pool and its records in use; empty outside a merge.
extern std::vector<arl_plus_rec> arl_plus;
extern std::int32_t arl2_nd;
// The program's start time (kiv_mdate), from which the merge's timing lines count.
extern std::int64_t i_start;
// When the long job under way began, in microseconds after i_start.
extern std::int64_t phase_start;
