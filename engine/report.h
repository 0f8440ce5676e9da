// SPDX-License-Identifier: GPL-2.0-or-later
// engine/report.h: the pieces every report of the check engine is made of: one coloured line, the
// skeleton of a word-list report and of a finding-category report.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/finding_colour.h"
#include "platform/pane.h"

// Reports are only appended: a line is appended at the end of its pane and its parts are then
// coloured by ranges measured from the position where it was appended. Positions are the pane's
// own, every line end one character.

// How a part is coloured: plain clears bold, bold sets it, underline sets the underline, colour
// only leaves both as they are.
enum class Effect : std::uint8_t { plain, bold, underline, colour_only };

// One part of a line: Windows-1251 text, its colour and effect.
struct ReportPart {
    std::string_view text;
    std::uint32_t colour;
    Effect effect;
};

// Colours start..end of the pane (with its notifications silenced), setting the colour and the
// effect; nothing for a pane that does not exist.
void colour_report_range(platform::Pane* pane, std::int32_t start, std::int32_t end,
                         std::uint32_t colour, Effect effect);

// A long report holds the pane's redraw off while it writes its lines: hold_redraw switches it off
// and returns whether it was on, give_back_redraw switches it on again only then, so that a report
// written while the caller holds the pane's redraw leaves it held.
bool hold_redraw(platform::Pane* pane);
void give_back_redraw(platform::Pane* pane, bool was_on);

// The number of pane characters a Windows-1251 text takes (CR LF is one).
std::int32_t pane_units(std::string_view text);

// Appends the parts as one line and `line_ends` line ends, colours each part in its range, and
// puts the caret just after the line's start, so that the pane does not scroll sideways. With
// `black_first` the empty range at the start is coloured black first, so that the line inherits
// no colour. Returns the line's start. A pane that does not exist is left alone (returns 0).
std::int32_t write_report_line(platform::Pane* pane, std::span<const ReportPart> parts,
                               int line_ends = 1, bool black_first = false);
// The same for one UTF-16 text in one colour (headings and category names).
std::int32_t write_report_line_w(platform::Pane* pane, std::u16string_view text,
                                 std::uint32_t colour, Effect effect, int line_ends = 1);
// A heading: the text as one part in COLOUR_HEADING with the effect, and `line_ends` line ends.
void write_heading(platform::Pane* pane, std::string_view text, Effect effect = Effect::plain,
                   int line_ends = 2);

// One entry of a word list: the entry, how often it occurs, its kind colour, and the suggestion
// part (" -> " and the suggestions, or an explanation) with its colour.
struct WordListEntry {
    std::string_view entry;
    std::uint32_t count;
    std::uint32_t entry_colour;
    std::string_view suggestion;
    std::uint32_t suggestion_colour;
};

// What the list shows above and beside its entries.
struct WordListHeading {
    std::u16string_view name;      // for two or more entries
    std::u16string_view name_one;  // for one entry
    // When every entry occurs once: false, no heading for one entry and the counted heading for
    // more; true, the name alone in bold with one line end.
    bool name_alone = false;
    // Written before the number of the counted heading ("ОБОБЩЕНИЕ НА "); with it the list is
    // numbered and counted whatever its size, and the counted heading is always written.
    std::u16string_view summary = {};
    // The word after the total of the counted heading; empty: the word of slot 92.
    std::u16string_view occurrences = {};
    bool empty_line_before = true;
};
// Progress on the status line `status`: every `every` entries "<label>: entry / entries", cleared
// to "" when the list ends; `every` 0 shows none.
struct WordListProgress {
    std::string_view label;
    int every = 0;
    platform::Window* status = nullptr;
};

// Writes a word list: an empty line (unless the heading says otherwise); the heading "%i %s (%i
// %s):" (the summary before it, entries shown, name, total occurrences, the occurrences word) in
// the heading colour, plain, and an empty line, when the list has two or more entries or one that
// occurs at least twice (with name_alone: only when some entry occurs twice, else the name alone,
// bold, one line end; with a summary: always); then one line per entry: the running number "%u. "
// when there are four or more entries and MISSING_LIST_IS_NOT_NUMBERED is off, the entry in bold,
// its count after two blanks when some entry occurs twice or more, then the suggestion part (a
// summary list numbers and counts every entry); and one closing empty line. Redrawing is off while
// the lines are written; pending events are pumped every 500 entries unless the check runs in
// real time. An empty list writes nothing.
void write_word_list(platform::Pane* pane, WordListHeading heading,
                     std::span<const WordListEntry> entries, WordListProgress progress = {});

// A finding category: its name (bold, heading colour) before its first finding, optionally with
// two blanks and the number of findings; each finding one line; an empty line after the last.
class CategoryReport {
public:
    // shown_count > 0 writes that number after the name in count_colour (the separator-pattern
    // categories know their count before they write); the heading ends in name_line_ends line
    // ends.
    CategoryReport(platform::Pane* pane, std::u16string_view name, int shown_count = 0,
                   std::uint32_t count_colour = COLOUR_FINDING_COUNT, int name_line_ends = 1);

    // Writes the heading before the first finding, then the finding's line; returns the line's
    // start.
    std::int32_t finding(std::span<const ReportPart> parts);
    // The usual finding: the found text bold in `found_colour`, the suggestion plain.
    std::int32_t finding(std::string_view found, std::string_view suggestion,
                         std::uint32_t found_colour, std::uint32_t suggestion_colour);
    // The empty line after the last finding, once; nothing when there was none.
    void close();

    int count() const { return count_; }

private:
    platform::Pane* pane_;
    std::u16string_view name_;
    int shown_count_;
    std::uint32_t count_colour_;
    int name_line_ends_;
    int count_ = 0;
    bool closed_ = false;
};
