// SPDX-License-Identifier: GPL-2.0-or-later
// engine/end/machine_pane.h: a sentence of the translation memory as it is looked up, what a run
// of the memory carries from sentence to sentence, and its writing into the machine-translation
// pane.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/end/subtitles.h"
#include "foundation/text/tokens.h"
#include "platform/pane.h"

// The longest sentence text, text with time codes and end mark kept.
inline constexpr std::size_t MACHINE_SENTENCE_CUT = 2047;
inline constexpr std::size_t MACHINE_END_MARK_CUT = 1023;
// The status line shows the progress every this many records.
inline constexpr std::ptrdiff_t MACHINE_PROGRESS_EVERY = 1000;

// The colours of the machine-translation pane: the parallel English, a sentence-table hit.
inline constexpr std::uint32_t COLOUR_MACHINE_ENGLISH = 0xFF5500;
inline constexpr std::uint32_t COLOUR_MACHINE_SENTENCE = 0xFF2AAA;

// One sentence of the text as the memory looks it up.
struct machine_sentence {
    // The sentence's records (for a subtitle text only its spoken words) and the separator of
    // the record that ends it (with the stop of a "no." end put back in front).
    std::vector<sen_rec> records;
    std::string after;
    std::string text;      // the first word, then separator and word of every further record
    std::string timed;     // a subtitle text's records as they stand, numbers and time lines too
    std::string end_mark;  // the ending separator up to its first CR (all of it for subtitles)
    std::string key;       // the text in the form of the corpus keys
    std::string display;   // the text with its line ends as blanks
    bool no_end = false;   // ended by "no." before a word that is no number
    // The source the translation is laid over: the text with time codes for subtitles.
    std::string_view source() const { return timed.empty() ? std::string_view(text) : timed; }
};

// What one run of the memory carries from sentence to sentence.
struct machine_run {
    platform::Pane* pane = nullptr;  // hMachineRe
    std::string filter;              // the filter pane's word, or empty
    int line_ends = 1;               // after every output sentence: 0 for subtitles
    subtitle_counters counters;
    // The most words of any key of the tables the phrase cover searches (at least 1): a longer
    // span cannot be found and is not looked up.
    int longest_key_words = 1;
};

// Appends text, the end mark and the run's line ends to the pane; returns where the text starts.
std::int32_t machine_write(machine_run& m, std::string_view text, std::string_view end_mark);
// Colours start..end of the machine pane and the empty range after it black.
void machine_colour(machine_run& m, std::int32_t start, std::int32_t end, std::uint32_t colour,
                    bool bold);
