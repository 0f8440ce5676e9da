// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/findings.h: what a category of the punctuation phase finds, and the one
// writer that puts it in the report and marks it in the checked text. A category is a walk over
// the token array that returns its findings; nothing it finds touches a pane until it is written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/finding_colour.h"
#include "engine/report.h"
#include "engine/reporters.h"
#include "foundation/text/tokens.h"
#include "morphology/token_forms.h"

// One coloured part of a finding's line: Windows-1251 text.
struct finding_part {
    std::string text;
    std::uint32_t colour = COLOUR_FOUND;
    Effect effect = Effect::bold;
};

// A range of the checked text to colour, in its pane's positions (from included, to excluded).
struct source_mark {
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::uint32_t colour = COLOUR_FOUND;
    Effect effect = Effect::underline;
};

// One line of a category and the ranges of the checked text it marks.
struct punctuation_finding {
    std::vector<finding_part> parts;
    std::vector<source_mark> marks;
};

// The usual line: the found text bold in its colour, the suggestion plain in the suggestion
// colour.
punctuation_finding plain_finding(std::string found, std::string suggestion,
                                  std::uint32_t found_colour = COLOUR_FOUND);

// A category: its heading (with the number of hits after two blanks, in count_colour, when
// shown_count > 0) and its findings in the order found.
struct punctuation_category {
    std::u16string name;
    int shown_count = 0;
    std::vector<punctuation_finding> findings;
    std::uint32_t count_colour = COLOUR_FINDING_COUNT;
    int name_line_ends = 1;  // after the heading
};

// The category `name` with what `test` (a sen_rec pointer in, an optional punctuation_finding
// out) finds for each record of ctx.first..ctx.end, from the first record (from_first) or the
// second.
template <class Test>
punctuation_category walk_array(const reporter_context& ctx, std::u16string_view name,
                                bool from_first, Test test) {
    punctuation_category category{std::u16string(name), 0, {}};
    const sen_rec* r = ctx.first;
    if (r == nullptr) return category;
    if (!from_first) ++r;
    for (; r < ctx.end; ++r)
        if (std::optional<punctuation_finding> f = test(r)) category.findings.push_back(*f);
    return category;
}

// A walk over the records of ctx.first..ctx.end: W(k) and S(k) are the word and the separator of
// the record k places from the one under test, empty outside the records.
struct record_walk {
    const sen_rec* first;
    const sen_rec* end;
    const sen_array* array;  // for the token patterns
    const sen_rec* r = nullptr;

    std::ptrdiff_t index() const { return r - first; }
    bool exists(std::ptrdiff_t k) const { return r + k >= first && r + k < end; }
    [[gnu::always_inline]] std::string_view W(std::ptrdiff_t k) const {
        return exists(k) ? sen_word(r[k]) : "";
    }
    std::string_view S(std::ptrdiff_t k) const { return exists(k) ? sen_sep(r[k]) : ""; }
    // test(W(k)), answered once per distinct word of the check.
    bool fact(std::ptrdiff_t k, word_fact f, bool (*test)(std::string_view)) const {
        return exists(k) ? token_fact(r[k], f, test) : test("");
    }
};

// A separator of blanks and CRs only (the empty one too).
inline bool white_separator(std::string_view s) {
    // Walked by hand: a search for the first other character tries each against the set.
    for (const char c : s)
        if (c != ' ' && c != '\r') return false;
    return true;
}

// The token array that holds ctx.first (for the token patterns), or nullptr for an array they do
// not know.
const sen_array* token_array_of(const reporter_context& ctx);
// The place of a record of that array for the token patterns; an empty place without an array.
sen_pos token_place(const sen_array* array, const sen_rec* r);

// The word with its Cyrillic and Latin letters small; other characters stay as they are.
std::string small_letters(std::string_view w);

// Writes the category: the heading before the first finding, a line per finding, an empty line
// after the last; nothing at all for a category without findings. With TEXT_COLORING on and a
// text from elsewhere than the lookup box's copy the findings' ranges are coloured in the checked
// pane.
void write_category(reporter_context& ctx, const punctuation_category& category);
