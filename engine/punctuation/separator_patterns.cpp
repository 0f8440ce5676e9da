// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/separator_patterns.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/report.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/tokens.h"

namespace {

// Turns the characters between words into report categories, one for each pattern in a fixed table
// of steps. The driver reads the subtitle layout and gathers the distinct separators once, then
// walks the table; a call step whose condition holds is searched and written before the next step
// starts, so the table's order is the report's order. The gathered separators are views rather
// than copies, so the token text must stay unchanged until the last step is done.
constexpr char SEP_ELLIPSIS = '\x85';
// Counted and reported, but never marked in the checked text.
constexpr std::string_view UNMARKED_PATTERNS[] = {" - ", "...", "@", "|",    "#",   ">",
                                                  "<",   "$",   "&", "\x96", "\x97"};

// The empty string is refused explicitly: find_first_not_of finds nothing in it, which would
// otherwise count as a match.
bool all_of_char(std::string_view s, char c) {
    return !s.empty() && s.find_first_not_of(c) == std::string_view::npos;
}

// The occurrence at `at` belongs to a longer category of its own.
bool excluded_occurrence(std::string_view sep, std::size_t at, std::string_view pattern) {
    // A pattern that ends its separator gets '\0' as its next character, which equals neither a
    // dot nor an ellipsis, so it is not excluded.
    const std::size_t after = at + pattern.size();
    const char next = after < sep.size() ? sep[after] : '\0';
    if (pattern == "--") return at + 2 < sep.size() && sep[at + 2] == '>';
    if (all_of_char(pattern, SEP_ELLIPSIS) && pattern.size() >= 2 && pattern.size() <= 4)
        return next == SEP_ELLIPSIS;
    // For "..." in "....", the match is at 0 and the next character is a dot, so the separator is
    // left to the four-dot pattern. A run of 15 dots has no such exclusion, so it also takes in
    // longer runs.
    if (all_of_char(pattern, '.') && pattern.size() >= 3 && pattern.size() <= 14)
        return next == '.';
    return false;
}

bool unmarked(std::string_view pattern) {
    for (std::string_view p : UNMARKED_PATTERNS)
        if (p == pattern) return true;
    return false;
}

}  // namespace

subtitle_layout subtitle_layout_of(const reporter_context& ctx) {
    subtitle_layout layout;
    const std::ptrdiff_t n = ctx.end - ctx.first;
    // The length tests come first because a short text may not have the records indexed here.
    if (n >= 2 && std::strcmp(ctx.first[0].sep, "{") == 0 &&
        std::strcmp(ctx.first[1].sep, "}{") == 0)
        layout.frame_numbered = true;
    if (n >= 3 && std::string_view(ctx.first[2].sep).find("-->") != std::string_view::npos)
        layout.time_coded = true;
    return layout;
}

separator_search separators_worth_searching(const reporter_context& ctx) {
    const auto worth = [](std::string_view s) { return !s.empty() && s != " "; };
    separator_search out;
    out.records.reserve(static_cast<std::size_t>(
        std::count_if(ctx.first, ctx.end, [&](const sen_rec& r) { return worth(sen_sep(r)); })));
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    for (const sen_rec* r = ctx.first; r < ctx.end; ++r) {
        const std::string_view s = sen_sep(*r);
        if (!worth(s)) continue;
        // The size is read before the insertion, so a new text gets the index it is about to take
        // in texts. Separators ", ", ". ", ", " are numbered 0, 1, 0.
        const auto [at, added] = numbers.try_emplace(s, static_cast<std::uint32_t>(numbers.size()));
        if (added) out.texts.push_back(s);
        out.records.push_back({r->offset, at->second});
    }
    return out;
}

punctuation_category separator_pattern_category(const reporter_context& ctx,
                                                std::u16string_view name,
                                                std::string_view pattern) {
    return separator_pattern_category(separators_worth_searching(ctx), name, pattern);
}

punctuation_category separator_pattern_category(const separator_search& separators,
                                                std::u16string_view name,
                                                std::string_view pattern) {
    punctuation_category category;
    category.name = name;
    // An empty pattern would be found at position 0 of every separator.
    if (pattern.empty()) return category;
    // Where the pattern counts in each distinct separator: npos for nowhere.
    std::vector<std::size_t> found_at;
    found_at.reserve(separators.texts.size());
    bool anywhere = false;
    for (const std::string_view sep : separators.texts) {
        std::size_t at = sep.find(pattern);
        if (at != std::string_view::npos && excluded_occurrence(sep, at, pattern))
            at = std::string_view::npos;
        anywhere |= at != std::string_view::npos;
        found_at.push_back(at);
    }
    if (!anywhere) return category;
    punctuation_finding line;
    const bool mark = !unmarked(pattern);
    const Effect effect =
        pattern == std::string_view(&PILCROW, 1) ? Effect::colour_only : Effect::underline;
    int count = 0;
    for (const separator_record& s : separators.records) {
        const std::size_t at = found_at[s.text_no];
        if (at == std::string_view::npos) continue;
        // Counting comes before the test for marking, so unmarked patterns still reach the shown
        // count.
        ++count;
        if (!mark) continue;
        const std::string_view sep = separators.texts[s.text_no];
        // A record's offset is that of its word, and the separator stands before it. With offset
        // 100 and a three-unit separator whose match starts after one unit, the mark begins at 100
        // - 3 + 1 = 98.
        const std::int32_t from = s.offset - pane_units(sep) + pane_units(sep.substr(0, at));
        line.marks.push_back(
            {from, from + static_cast<std::int32_t>(pattern.size()), COLOUR_FOUND, effect});
    }
    line.parts.push_back({std::string(pattern), COLOUR_FOUND, Effect::bold});
    line.parts.push_back(
        {std::string(separator_suggestion_of(pattern)), COLOUR_SUGGESTION, Effect::plain});
    // There is a single finding however many separators matched, so the count is carried
    // separately.
    category.shown_count = count;
    category.findings.push_back(std::move(line));
    return category;
}

bool separator_step_runs(const separator_step& step, subtitle_layout layout) {
    switch (step.condition) {
        case separator_condition::none:
            return true;
        case separator_condition::no_fg_subtitle:
            return gl_fg_subtitle == 0;
        case separator_condition::not_frame_numbered:
            return !layout.frame_numbered;
        case separator_condition::not_subtitle_layout:
            return !layout.frame_numbered && !layout.time_coded;
        case separator_condition::no_novel_mode:
            return gl_NOVEL_MODE == 0;
    }
    // Reached only by a value outside the enumeration; such a step runs.
    return true;
}

void write_separator_patterns(reporter_context& ctx) {
    const subtitle_layout layout = subtitle_layout_of(ctx);
    const separator_search separators = separators_worth_searching(ctx);
    for (const separator_step& step : gl_separator_steps) {
        switch (step.kind) {
            case separator_step_kind::call:
                if (separator_step_runs(step, layout))
                    write_category(ctx,
                                   separator_pattern_category(separators, step.name, step.pattern));
                break;
            case separator_step_kind::small_letter_reporters:
                print_small_letters(ctx);
                break;
            case separator_step_kind::glued_dash_reporters:
                print_glued_dashes(ctx);
                break;
        }
    }
}
