// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/separator_patterns.h: the separator-pattern categories of the punctuation
// phase: suspicious runs of characters between words (blanks before marks, doubled or mixed
// marks, runs of dots, mixed dashes, stray symbols), each counted over the token array, marked in
// the checked text and reported with the suggestions of its pattern.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/punctuation/findings.h"
#include "foundation/base/memory.h"
#include "engine/punctuation/separator_calls.h"

// The layouts of a subtitle text, read from its first records: frame-numbered ("{", then "}{"
// before the first two words) and time-coded ("-->" before the third word).
struct subtitle_layout {
    bool frame_numbered = false;
    bool time_coded = false;
};
subtitle_layout subtitle_layout_of(const reporter_context& ctx);

// The separators of the walked records that any pattern could be found in: neither empty nor a
// single blank, the separator of most words. The sequence finds them once for all its calls.
// Records whose separators are the same text share its number, so that a pattern is searched
// for once in each distinct separator, and a pattern found in none of them costs no walk over the
// records.
struct separator_record {
    std::int32_t offset;        // the record's
    std::uint32_t text_no = 0;  // its separator in separator_search::texts
};
struct separator_search {
    // Some hundred thousand of them in a long text: sized once, on large pages.
    std::vector<separator_record, large_block_allocator<separator_record>> records;
    std::vector<std::string_view> texts;  // the distinct separators, by number
};
separator_search separators_worth_searching(const reporter_context& ctx);

// The separators that hold the pattern (the first occurrence of each, byte for byte), less the
// exclusions of the arrow "-->" for "--" and of the longer runs of dots and ellipses: the count
// shown after the name, one line with the pattern and its suggestions, and the occurrences to
// mark. Nothing found: a category without findings.
punctuation_category separator_pattern_category(const reporter_context& ctx,
                                                std::u16string_view name, std::string_view pattern);
// The same over separators found before.
punctuation_category separator_pattern_category(const separator_search& separators,
                                                std::u16string_view name, std::string_view pattern);

// True when the step runs for this text.
bool separator_step_runs(const separator_step& step, subtitle_layout layout);

// The whole sequence in its order: every call whose condition holds, written as it is counted,
// with the small-letter and glued-dash reporters at their places.
void write_separator_patterns(reporter_context& ctx);
