// SPDX-License-Identifier: GPL-2.0-or-later
// tools/exports.h: a checked text's words put into collector slots in alphabetical order, and its
// repeated word sequences written to the "_REPEATED" file.
#pragma once
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/tokens.h"
#include "platform/pane.h"

// The collector slots of the word lists: the Bulgarian-text window's words, the text window's,
// and the Bulgarian-text window's words with their frequency weight times 100 as the count.
inline constexpr int EXPORT_SLOT_BULGARIAN = 1;
inline constexpr int EXPORT_SLOT_TEXT = 2;
inline constexpr int EXPORT_SLOT_WEIGHTS = 4;
// The step between examined positions when the setting gives none that works (below 1).
inline constexpr int REPEATED_CHECK_EACH_DEFAULT = 50;
// A repetition entry, and each of its two contexts, is cut to this many characters.
inline constexpr std::size_t REPEATED_ENTRY_MAX = 255;
// The words of each context of an entry.
inline constexpr int REPEATED_CONTEXT_WORDS = 5;
// Entries of more words than this are echoed to the text window's bottom pane.
inline constexpr int REPEATED_ECHO_LONGER_THAN = 5;
// The prefix of the repetition file's name (dropped-file naming rule).
inline constexpr std::string_view REPEATED_FILE_PREFIX = "_REPEATED";

// Fills collector slot EXPORT_SLOT_TEXT (EXPORT_SLOT_BULGARIAN for the records of sen_bulgarian)
// with the words of the records first to end: words equal without regard to case are one record
// with the count of all, the records in alphabetical order without regard to case. For
// sen_bulgarian also slot EXPORT_SLOT_WEIGHTS, its counts the words' corpus match weights times
// 100, rounded half away from zero. The collector's own limits decide which words are taken. The
// tag is not read.
void export_sorted_tokens_and_spaces(const sen_rec* first, const sen_rec* end,
                                     std::string_view tag);

// One repeat to be written: its length in words, the token numbers where its two occurrences
// begin, and whether the first begins exactly two tokens after the end of the one before.
struct repeat_entry {
    int length = 0;
    int first = 0;
    int second = 0;
    bool plus = false;
};

// Examines every check_each-th token (REPEATED_CHECK_EACH_DEFAULT when check_each is below 1) for
// the longest later run of equal words (case ignored, separators ignored; the two occurrences
// share at most one token; among equal runs the later one), extends a found run backwards to its
// true start, and calls found for each run longer than longer_than whose first occurrence ends
// elsewhere than the one examined before it.
void find_repeats(std::span<const sen_rec> tokens, int check_each, int longer_than,
                  const std::function<void(const repeat_entry&)>& found);
std::vector<repeat_entry> find_repeats(std::span<const sen_rec> tokens, int check_each,
                                       int longer_than);

// The two lines of an entry: "ct:" with the word and character positions of both occurrences,
// then "... " the first five words " ... " the five words that end the first occurrence, each
// line ended by CR LF; the whole cut to REPEATED_ENTRY_MAX characters.
std::string format_repeat_entry(std::span<const sen_rec> tokens, const repeat_entry& e);

// Writes the repeats of the records first to end (REPEATED_CHECK_EACH, REPEATED_LONGER_THAN) to
// the "_REPEATED" file of the dropped-file naming rule, created anew; each entry longer than
// REPEATED_ECHO_LONGER_THAN words is also appended to echo (none: nowhere), the text window's
// bottom pane while the window exists. Ends with the box "DONE! Check the file ..." (caption
// "Info"), in maintainer mode "phase time: ..." (caption "Done!"), also when fewer than two records
// make no file. A file that cannot be created is reported by the naming routine alone: nothing
// written, no closing box.
void export_duplicate_strings(const sen_rec* first, const sen_rec* end, platform::Pane* echo);
