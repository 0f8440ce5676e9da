// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/batch_definitions.h: "Go" of the dictionary workbench: every English word of the
// lookup box or of an input file defined in one run (rank, word sets, Bulgarian and English
// definitions, base words, contraction bases, suggestions) into the window's panes and two output
// files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pane.h"

// A phrase of this many words, counted without the discarded ones, is also looked up whole.
inline constexpr std::uint64_t PHRASE_WORDS_MIN = 2;
inline constexpr std::uint64_t PHRASE_WORDS_MAX = 8;
// Messages are let through every so many words while counting, and while defining.
inline constexpr std::uint64_t BATCH_COUNT_PUMP = 10'000;
inline constexpr std::uint64_t BATCH_WORD_PUMP = 1'000;
// The transcriptions a box run collects fill at most this many bytes, less one.
inline constexpr std::size_t TRANSCRIPTION_COLLECTOR_SIZE = 1'024;
// The input file's path is cut to this many characters.
inline constexpr std::size_t BATCH_PATH_MAX = 259;

// One word of a batch text: a run of word characters (ascii_valid); discarded when it is made of
// apostrophes and hyphens only.
struct batch_word {
    std::string text;
    bool discarded = false;
};
struct batch_counts {
    std::uint64_t total = 0;
    std::uint64_t discarded = 0;
    std::uint64_t kept() const { return total - discarded; }
};
// The words of the text (Windows-1251) in order, with their counts; messages are let through
// every BATCH_COUNT_PUMP words.
std::vector<batch_word> batch_words(std::string_view text, batch_counts& counts);

// The word without the apostrophes and hyphens at its ends, except that an apostrophe right after
// a final "in" (either case) stays when more than three characters are left ("goin'").
std::string trim_batch_word(std::string_view word);

// The word's rank line from wl_english: "X RANK:v", "X (rare, no rank)" or "X -en"; for a
// contraction's base each begins with CR LF.
std::string rank_line(std::string_view word, bool contraction_base);

// The lookup box's text without a transcription typed after the word: cut before the first "["
// when the text holds a "]" too and the "[" is not followed by "]", "B" or an "A" other than "AD"
// and "ABB"; the blanks before it dropped.
std::string drop_typed_transcription(std::string_view text);

// The panes of the dictionary window a run writes and reads, and the window its boxes belong to.
// A pane that is missing is not written.
struct batch_panes {
    platform::Pane* box = nullptr;         // the lookup box: the words, then the run's summary
    platform::Pane* long_pane = nullptr;   // every line of the run
    platform::Pane* bg = nullptr;          // the Bulgarian entries
    platform::Pane* notes = nullptr;       // the status lines of a lone unknown word
    platform::Pane* input_file = nullptr;  // the path of the input file
    platform::Window* owner = nullptr;
};

// The definition pass over the text (Windows-1251; the text of the box or the file) into the
// panes and the outputs fl_output and fl_output_bg, which are open. In box mode the panes were
// emptied and the lookup box gets the run's summary. Sets transcription_printed_fg, gl_aposcase
// and bf_deriv.
void define_batch_text(std::string_view text, bool file_mode, const batch_panes& panes);

// Command 1049 "Go": the outputs made anew, the lookup box's text defined, or (asked, when the box
// is empty) the file named in the input-file box, whose results go beside it as
// "<input>.result.txt" and "<input>.result_bg.txt". clear_panes empties the window's panes before
// a box run. The current folder is the same afterwards.
void batch_definitions(const batch_panes& panes, void (*clear_panes)());
