// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/findings.h"

#include <functional>

#include "foundation/base/options.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"

// Shared helpers for the punctuation categories: they build findings, locate records for the token
// patterns and write a finished category to the report. Categories are collected first and written
// later, so write_category is the step here that changes the panes.
std::string small_letters(std::string_view w) {
    std::string out(w);
    for (char& c : out)
        if (is_member(ascii_cyrillic, c) || is_member(ascii_latin, c)) c = lower_char(c);
    return out;
}

punctuation_finding plain_finding(std::string found, std::string suggestion,
                                  std::uint32_t found_colour) {
    punctuation_finding f;
    f.parts.push_back({std::move(found), found_colour, Effect::bold});
    f.parts.push_back({std::move(suggestion), COLOUR_SUGGESTION, Effect::plain});
    return f;
}

// std::less orders pointers into unrelated arrays, which the built-in < does not guarantee. An
// array holds ctx.first when it lies in block up to, not including, block + records.
const sen_array* token_array_of(const reporter_context& ctx) {
    const std::less<const sen_rec*> before;
    for (const sen_array* a : {&sen_small, &sen_right, &sen_subtitle})
        if (a->block != nullptr && ctx.first != nullptr && !before(ctx.first, a->block) &&
            before(ctx.first, a->block + a->records))
            return a;
    return nullptr;
}

sen_pos token_place(const sen_array* array, const sen_rec* r) {
    if (array == nullptr) return {};
    // The index counts from the array's floor, not from its block.
    return {array, r - array->floor};
}

void write_category(reporter_context& ctx, const punctuation_category& category) {
    // Returns before CategoryReport exists, so an empty category leaves no heading and is not
    // added to ctx.kept.
    if (category.findings.empty()) return;
    CategoryReport report(ctx.out, category.name, category.shown_count, category.count_colour,
                          category.name_line_ends);
    const bool mark = gl_TEXT_COLORING != 0 && colours_source(ctx.source);
    std::vector<ReportPart> parts;
    for (const punctuation_finding& f : category.findings) {
        parts.clear();
        for (const finding_part& p : f.parts) parts.push_back({p.text, p.colour, p.effect});
        // Moves the insertion point on after each finding.
        ctx.insert_at = report.finding(parts);
        if (!mark) continue;
        for (const source_mark& m : f.marks)
            colour_report_range(ctx.src, m.from, m.to, m.colour, m.effect);
    }
    report.close();
    if (ctx.kept != nullptr) ctx.kept->push_back(category);
}
