// SPDX-License-Identifier: GPL-2.0-or-later
// engine/end/subtitles.h: a checked subtitle file at the end of a full check: the array of its
// spoken text, the file of that text without numbers and time codes, and the statistics block on
// how much of the subtitles the translation memory knew.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/translate_text.h"
#include "platform/pane.h"

// The time line of a subtitle block ends in the separator of this text before its end time.
inline constexpr std::string_view SUBTITLE_TIME_ARROW = " --> ";
// The translation memory counts its known sentences of one to this many words one by one.
inline constexpr std::size_t SUBTITLE_COUNTED_LENGTHS = 8;

// The spoken-text records of the records first to end, in order: a block begins at the array's
// first record (array_first) and at every record whose separator holds two or more CRs, and its
// spoken text after the first record whose separator is SUBTITLE_TIME_ARROW; the copies keep word
// and pane offset, and as separator the blank line that ended the block before for a block's
// first word, the empty separator for the fourth record of the array (the file's first spoken
// word), else their own. A block without a time line before `end` gives nothing, and no record
// from `end` on is read. The copies point into the records' own texts.
std::vector<sen_rec> compact_subtitle_records(const sen_rec* array_first, const sen_rec* first,
                                              const sen_rec* end);

// The counters of the translation memory over a subtitle text.
struct subtitle_counters {
    std::int32_t sentences = 0;
    std::int32_t known_sentences = 0;
    // Known sentences of exactly 1, 2, ..., 8 words.
    std::array<std::int32_t, SUBTITLE_COUNTED_LENGTHS> known_of_length{};
    std::int32_t words = 0;                 // in all sentences
    std::int32_t words_in_known = 0;        // in known sentences
    std::int32_t known_initial_clause = 0;  // known words from a sentence's start to a comma
    std::int32_t known_after_comma = 0;     // known words of clauses after a comma
};

// Appends the statistics block of a subtitle text to the end of the pane: its title in bold and
// the counters with the two percentages (0.00 without words) in plain, both in the statistics
// colour; the caret goes to the start of the block. Nothing for a pane that does not exist.
void write_subtitle_statistics(platform::Pane* out, const subtitle_counters& c);

// With gl_fg_subtitle set: the run's outcome says it was a subtitle text (the text window lays
// itself out for one), the subtitle array sen_subtitle filled from the checked
// records, and with gl_STRIP_TIMECODE on the file "NO_TIME_CODE" of the spoken text (and, in
// maintainer mode, "TIME_CODE" of the whole text) by the dropped-file naming rule; a file that
// cannot be made is reported once and left out.
void prepare_subtitles(const engine_run& run);
