// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/finding_colour.h"
#include "engine/list_lookup.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/ui_texts.h"
#include "engine/check_windows.h"
#include "foundation/base/program_windows.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"

namespace {

// Taken before any text is appended, so this end of the pane becomes the start of the new line,
// from which the ranges of its parts are counted.
std::int32_t end_of(platform::Pane* pane) { return SelectReEnd(pane).end; }

// Both line writers call this last, after colouring. The limit to the pane's length matters when
// nothing was appended: start is then the end of the pane, and start + 1 would lie outside it.
void caret_after_start(platform::Pane* pane, std::int32_t start) {
    const std::int32_t at = std::min(start + 1, pane->length());
    // With the mask at 0 the caret move sends no notification to the pane's owner. The call
    // returns the former mask, which has to be put back or the pane stays silent afterwards.
    const std::uint32_t saved = pane->set_event_mask(0);
    pane->set_selection(at, at);
    pane->set_event_mask(saved);
}

}  // namespace

void colour_report_range(platform::Pane* pane, std::int32_t start, std::int32_t end,
                         std::uint32_t colour, Effect effect) {
    if (!platform::is_window(pane)) return;
    // The mask says which attributes are changed and the effects give their new values. An
    // attribute in the mask but not in the effects is switched off; one outside the mask keeps the
    // state it has.
    std::uint32_t mask = platform::FORMAT_COLOUR;
    std::uint32_t effects = 0;
    switch (effect) {
        case Effect::plain:
            // Bold is in the mask while the effects stay 0, so bold is cleared. An underline
            // already on the range remains.
            mask |= platform::FORMAT_BOLD;
            break;
        case Effect::bold:
            mask |= platform::FORMAT_BOLD;
            effects = EFFECT_BOLD;
            break;
        case Effect::underline:
            mask |= platform::FORMAT_UNDERLINE;
            effects = EFFECT_UNDERLINE;
            break;
        case Effect::colour_only:
            break;
    }
    ColorRangeOn(pane, start, end, mask, colour, effects);
}

bool hold_redraw(platform::Pane* pane) {
    const bool was_on = pane->redraw();
    pane->set_redraw(false);
    return was_on;
}

void give_back_redraw(platform::Pane* pane, bool was_on) {
    // When was_on is false an outer holder switched redraw off and will switch it on itself; doing
    // it here would repaint the pane in the middle of that holder's work.
    if (was_on) pane->set_redraw(true);
}

// Starts from the byte count, as each Windows-1251 byte is one character, and takes one off per CR
// LF pair: "a\r\nb" has 4 bytes and gives 3. A lone CR or LF still counts as one. Writing the test
// as i + 1 < size keeps an empty text from wrapping the unsigned size below zero.
std::int32_t pane_units(std::string_view text) {
    std::int32_t n = static_cast<std::int32_t>(text.size());
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\r' && text[i + 1] == '\n') --n;
    return n;
}

std::int32_t write_report_line(platform::Pane* pane, std::span<const ReportPart> parts,
                               int line_ends, bool black_first) {
    if (!platform::is_window(pane)) return 0;
    std::string line;
    // The parts are joined and appended in one call and coloured afterwards, so the text must be
    // exactly their sum for the ranges below to fit.
    for (const ReportPart& p : parts) line += p.text;
    const std::int32_t start = end_of(pane);
    if (black_first) colour_report_range(pane, start, start, COLOUR_BLACK, Effect::plain);
    KivShowMessage(pane, line, line_ends);
    // Each part begins where the one before it ended, counted in pane characters. With parts "1. "
    // and "дума" the ranges are start..start+3 and start+3..start+7; the line ends after them
    // belong to no range.
    std::int32_t at = start;
    for (const ReportPart& p : parts) {
        const std::int32_t n = pane_units(p.text);
        // Empty parts are normal, such as the number in an unnumbered list. They get no colouring
        // and do not move the position.
        if (n > 0) colour_report_range(pane, at, at + n, p.colour, p.effect);
        at += n;
    }
    caret_after_start(pane, start);
    return start;
}

std::int32_t write_report_line_w(platform::Pane* pane, std::u16string_view text,
                                 std::uint32_t colour, Effect effect, int line_ends) {
    if (!platform::is_window(pane)) return 0;
    const std::int32_t start = end_of(pane);
    KivShowMessageW(pane, text, line_ends);
    // The length is taken after the conversion to the pane's line ends, since the range is in pane
    // positions and the given text may have a different length.
    const auto n = static_cast<std::int32_t>(platform::to_pane_line_ends(text).size());
    if (n > 0) colour_report_range(pane, start, start + n, colour, effect);
    caret_after_start(pane, start);
    return start;
}

void write_heading(platform::Pane* pane, std::string_view text, Effect effect, int line_ends) {
    const std::array<ReportPart, 1> parts = {{{text, COLOUR_HEADING, effect}}};
    write_report_line(pane, parts, line_ends);
}

void write_word_list(platform::Pane* pane, WordListHeading heading,
                     std::span<const WordListEntry> entries, WordListProgress progress) {
    if (!platform::is_window(pane) || entries.empty()) return;
    // The sum is 64 bits wide, so many 32-bit counts can be added without overflow.
    std::uint64_t total = 0;
    bool repeated = false;
    for (const WordListEntry& e : entries) {
        total += e.count;
        repeated = repeated || e.count >= 2;
    }
    const bool summary = !heading.summary.empty();
    if (heading.empty_line_before) KivShowMessage(pane, "", 1);
    const std::u16string_view name = entries.size() == 1 ? heading.name_one : heading.name;
    // Counts 1 and 3 give "2 <name> (4 <occurrences>):". A single entry that occurs once has no
    // counted heading unless there is a summary; with name_alone it gets the bold name below,
    // otherwise nothing.
    if (summary || repeated || (entries.size() >= 2 && !heading.name_alone)) {
        std::u16string line(heading.summary);
        line += cp1251_to_utf16(std::to_string(entries.size()) + " ");
        line += name;
        line += cp1251_to_utf16(" (" + std::to_string(total) + " ");
        line += heading.occurrences.empty() ? std::u16string_view(gl_lang[LANG_OCCURRENCES])
                                            : heading.occurrences;
        line += u"):";
        write_report_line_w(pane, line, COLOUR_HEADING, Effect::plain, 2);
    } else if (heading.name_alone) {
        write_report_line_w(pane, name, COLOUR_HEADING, Effect::bold, 1);
    }
    const bool numbered =
        summary || (entries.size() >= LIST_NUMBERED_FROM && gl_MISSING_LIST_IS_NOT_NUMBERED == 0);
    // The count column is all or nothing: one entry with a count of 2 makes every line show its
    // count, including those with 1.
    const bool counted = summary || repeated;
    // Held only around the lines of the entries. There must be no way out of the loop that skips
    // give_back_redraw below, or the pane would stop repainting.
    const bool redraw = hold_redraw(pane);
    std::size_t written = 0;
    for (const WordListEntry& e : entries) {
        const std::string number = numbered ? std::to_string(written + 1) + ". " : std::string();
        const std::string count = counted ? "  " + std::to_string(e.count) : std::string();
        // The parts are views into number and count, which live until the end of this pass; the
        // line is written and coloured before they go.
        const ReportPart parts[] = {{number, gl_col_nosug, Effect::plain},
                                    {e.entry, e.entry_colour, Effect::bold},
                                    {count, COLOUR_COUNT_COLUMN, Effect::plain},
                                    {e.suggestion, e.suggestion_colour, Effect::plain}};
        write_report_line(pane, parts);
        ++written;
        // The count was raised just above, so the first pump comes after a full LIST_PUMP_EVERY
        // entries and not at the first one.
        if (gl_REAL_TIME == 0 && written % LIST_PUMP_EVERY == 0) unfreeze2();
        // The test for a positive step comes first because it also protects the remainder from a
        // division by zero. With a step of 100 and 250 entries the status shows 100 and 200, and
        // is then cleared after the loop.
        if (progress.every > 0 && written % static_cast<std::size_t>(progress.every) == 0)
            show_status_line(progress.status, std::string(progress.label) + ": " +
                                                  std::to_string(written) + " / " +
                                                  std::to_string(entries.size()));
    }
    give_back_redraw(pane, redraw);
    if (progress.every > 0) show_status_line(progress.status, "");
    KivShowMessage(pane, "", 1);
}

// Writes nothing yet, so a category without findings leaves no trace in the pane. The name is kept
// as a view, so its text must outlive the object.
CategoryReport::CategoryReport(platform::Pane* pane, std::u16string_view name, int shown_count,
                               std::uint32_t count_colour, int name_line_ends)
    : pane_(pane),
      name_(name),
      shown_count_(shown_count),
      count_colour_(count_colour),
      name_line_ends_(name_line_ends) {}

std::int32_t CategoryReport::finding(std::span<const ReportPart> parts) {
    // The counter doubles as the mark that the heading has been written, so it is raised here and
    // nowhere else; the overload for two texts comes through here too.
    if (count_++ == 0) {
        // With a number to show, the name gets no line end, so that the number, written as a line
        // of its own in another colour, lands right behind it and brings the line ends for both.
        write_report_line_w(pane_, name_, COLOUR_HEADING, Effect::bold,
                            shown_count_ > 0 ? 0 : name_line_ends_);
        if (shown_count_ > 0) {
            const std::string n = "  " + std::to_string(shown_count_);
            const ReportPart count[] = {{n, count_colour_, Effect::plain}};
            write_report_line(pane_, count, name_line_ends_);
        }
    }
    return write_report_line(pane_, parts);
}

std::int32_t CategoryReport::finding(std::string_view found, std::string_view suggestion,
                                     std::uint32_t found_colour, std::uint32_t suggestion_colour) {
    const ReportPart parts[] = {{found, found_colour, Effect::bold},
                                {suggestion, suggestion_colour, Effect::plain}};
    return finding(parts);
}

void CategoryReport::close() {
    // Without a finding no heading was written, so there is nothing to set apart. The flag makes a
    // second call harmless.
    if (count_ == 0 || closed_) return;
    closed_ = true;
    if (platform::is_window(pane_)) KivShowMessage(pane_, "", 1);
}
