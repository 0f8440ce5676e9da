// SPDX-License-Identifier: GPL-2.0-or-later
// tools/phrase_filing.h: the filing of an occurrence's context by the phrase study's one-word
// mode: into a folder per neighbour window, under names made of the neighbours and of what the
// context stress tables hold for them, with summaries and the black files of punctuated contexts.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "tools/phrase_filing_data.h"
#include "tools/phrase_state.h"

// One thing the filing of an occurrence does: a message box (box not empty), or the text
// appended to the file (Windows-1251 name) in the window folder (empty: the study folder).
struct phrase_filing_entry {
    std::string folder;
    std::string file;
    std::string box;
    std::string text;
    // The name's last so many characters survive a cut of the name to fit on disk.
    std::size_t keep_tail = 0;
};

// What the stage worked out for each window ("_1", "3", "_2", "1", "2"), for the tests.
struct phrase_filing_trace {
    std::array<phrase_filing::outcome, 5> outcome{};
    std::array<bool, 5> unresolved{};
};

// The filing of one occurrence, in the order of its writes, from the context stress tables of
// b_glob (b_str_concat, b_str_concat_ERR, b_S_log_conc, b_str_concat_NO, b_bulgarian_risk,
// b_S_misspelling). The next word's class must be set (classify_next_word). An occurrence no
// window places is looked up once more by get_stress_from_conc, which refills the shared
// context buffer.
std::vector<phrase_filing_entry> phrase_filing_plan(const phrase_occurrence& o,
                                                    phrase_filing_trace* trace = nullptr);

// Appends each entry's text as "%s\r\n\r\n" (open, write, close) below study_folder; a window
// folder is made when missing, and a folder that cannot be made shows "DDD 7" and its files are
// skipped. A name is cut at a character so that its UTF-8 form fits 255 bytes.
void phrase_filing_write(const std::filesystem::path& study_folder,
                         const std::vector<phrase_filing_entry>& plan);

// The phrase_filing_hook of a run: the next word's class, then the plan, then its writes.
void phrase_file_occurrence(const phrase_run& run, phrase_occurrence& o);
