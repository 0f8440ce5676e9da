// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/corpus_export_batch.h: the corpus dictionary built from a list of English words: one
// entry per word, the batch's statistics files in a result folder beside the list.
#pragma once
#include <string>
#include <string_view>

#include "dictionary/corpus_export.h"

// The result folder is the list's path with this after it.
inline constexpr std::string_view EXPORT_BATCH_SUFFIX = "_res";

// How a batch ended.
struct corpus_export_batch_result {
    bool started = false;  // the list was read and the files were opened
    bool cancelled = false;
    int words = 0;  // words exported
    int found = 0;  // of them, words with a citation
    corpus_export_totals totals;
    std::string folder;  // the result folder (Windows-1251)
};

// The file names of the batch: the 19 single files, and the bucket file of an index (empty for
// an index no rule writes to).
std::string_view export_batch_file_name(int file);
std::string export_bucket_file_name(int index);
inline constexpr int EXPORT_BATCH_FILES = 19;

// Reads the word list (Windows-1251 path; one word a line, blanks and empty lines skipped), makes
// the result folder "<list>_res", opens the 19 files and the 55 bucket files there, and exports
// each word with search_EN_in_bulk2, the running totals starting from 0. gl_cancel is cleared at
// the start; between words pending events are handled and gl_cancel is read: when it is 1 the
// batch stops and clears it. Every file
// is closed at the end. Not started (nothing opened) when the list cannot be read or the folder
// cannot be made; the first table without pairs exports nothing either.
corpus_export_batch_result export_word_list(std::string_view list_path,
                                            const corpus_export_setup& setup);
