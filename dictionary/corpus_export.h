// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/corpus_export.h: one entry of the corpus-based English-Bulgarian dictionary: the
// citations of an English word with their marks and statistics laid out in a pane and saved as
// RTF, the orphan lemmas written to list files, and lines of statistics for the batch's files.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "corpus/citations.h"
#include "foundation/base/records.h"
#include "platform/pane.h"

// The bucket files a batch may open, by index (indices without a rule stay unused).
inline constexpr std::size_t EXPORT_BUCKETS = 93;
// The words of the top-share buckets: a total below this is "few citations" (8 and 23).
inline constexpr int EXPORT_MANY_CITATIONS = 21;
// The recognised-share buckets 61-65 take words of at least this many citations.
inline constexpr int EXPORT_RECOGNISED_MIN = 20;
// An entry name holds at most this many characters; a short summary cut to fit ends with the
// Windows-1251 ellipsis.
inline constexpr std::size_t EXPORT_NAME_MAX = 122;
inline constexpr char EXPORT_ELLIPSIS = '\x85';
// The folders of the data folder the entries go to.
inline constexpr std::string_view EXPORT_RTF_FOLDER = "rtf";
inline constexpr std::string_view EXPORT_NAMED_FOLDER = "rtf_";
inline constexpr std::string_view EXPORT_HARD_FOLDER = "rtf_!";
inline constexpr std::string_view EXPORT_MISSING_FOLDER = "rtf_BG_MISSING";
// The grey of the generated line.
inline constexpr std::uint32_t EXPORT_GENERATED_COLOUR = 0x878787;

// The files of a batch, open for writing; a null file is skipped. Every line is flushed at once.
struct corpus_export_files {
    std::FILE* log_summary = nullptr;        // BAD lines, summaries, totals, translation lists
    std::FILE* log_complete = nullptr;       // totals line: the last table read to its end
    std::FILE* log_capped = nullptr;         // totals line: the per-table cap ended it
    std::FILE* pairs_left1 = nullptr;        // "left_word count"
    std::FILE* pairs_left2 = nullptr;        // "left2_left1_word count"
    std::FILE* pairs_right1 = nullptr;       // "word_right count"
    std::FILE* pairs_right2 = nullptr;       // "word_right1_right2 count"
    std::FILE* log_files = nullptr;          // per-file citation lines and summaries
    std::FILE* line_extra = nullptr;         // translations, extra glosses, table figures
    std::FILE* line_translations = nullptr;  // translations and table figures
    std::array<std::FILE*, EXPORT_BUCKETS> buckets{};
    std::FILE* context_long = nullptr;
    std::FILE* context_short = nullptr;  // only words with context
    std::FILE* ctx_left1 = nullptr;      // slot 7
    std::FILE* ctx_left23 = nullptr;     // slot 9
    std::FILE* ctx_right1 = nullptr;     // slot 8
    std::FILE* ctx_right23 = nullptr;    // slot 10
    std::FILE* ctx_left2 = nullptr;      // slot 11
    std::FILE* ctx_right2 = nullptr;     // slot 12
    std::FILE* header_dump = nullptr;    // the entry header of each word
};

// The running totals a batch keeps over its words: read and increased, never reset.
struct corpus_export_totals {
    int hits = 0;        // citations
    int grey = 0;        // grey counts
    int table_runs = 0;  // tables walked
};

// What one export call is given besides the word: the output pane (citations and the entry,
// saved as RTF), the statistics pane and status label the caller chose (the statistics pane is
// the output pane unless its window has a pane of its own for them), the heading written grey
// before the first citation and the label colour.
struct corpus_export_setup {
    platform::Pane* output = nullptr;
    platform::Pane* statistics = nullptr;
    platform::Window* status_label = nullptr;
    std::string_view heading = EN_CITATIONS_TITLE;
    std::uint32_t label_colour = CITATION_LABEL_COLOUR;
};

// The bucket files the top-share line of a word goes to: by the total, the top share and the
// counts of slot 5 sorted by count (the k-th candidate is the k-th record).
std::vector<int> top_share_buckets(int total, double top_share, std::span<const g_rec> ranked);
// The bucket files the totals line goes to: a total of at least EXPORT_RECOGNISED_MIN and a
// recognised share below 10, 20, 30, 40, 50 give 61 to 65.
std::vector<int> recognised_buckets(int total, double recognised_share);

// The name of an entry's RTF file, not yet made safe: with a short corpus-set summary
// "%s  %s %s %d-%d" (the word and its transcription, the summary, the dictionary mark, the
// recognised count, the total), a summary that makes it longer than EXPORT_NAME_MAX cut to end
// with EXPORT_ELLIPSIS at exactly that length; without one "__%s %d%s %s %d-%d" (the word and
// transcription, the English rank / 1000, "!" for a hard word, mark, recognised, total) cut there.
// A word and transcription too long for any summary give the first form cut at EXPORT_NAME_MAX.
std::string corpus_entry_name(std::string_view word_and_transcription,
                              std::string_view short_summary, char mark, int recognised, int total,
                              int rank, bool hard);

// Builds the entry of the English word (Windows-1251): walks the tables without pumping events
// or reading a cancel flag (per-file cap gl_RTF_FILE_LIMIT_MANY), lays the entry out in the
// output pane, saves it as "rtf/<word>.rtf", "rtf_/<entry name>.rtf" and, for a hard word,
// "rtf_!/<entry name>.rtf" under the data folder, writes the orphan lemmas to "rtf_BG_MISSING",
// and the statistics lines to the files. Words and entry names are made safe file names first.
// Returns 1 when a citation was found, else 0; 0 at once, touching nothing, when the first table
// holds no pairs. The current folder and the panes' event masks are as they were afterwards.
int search_EN_in_bulk2(std::string_view word, const corpus_export_setup& setup,
                       const corpus_export_files& files, corpus_export_totals& totals);
