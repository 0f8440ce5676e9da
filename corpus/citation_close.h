// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/citation_close.h: what the English citation search writes after its walk: how the corpus
// translates the word (the totals, a line per candidate and gloss, the grey share), the context
// words around it and the Bulgarian lemmas no English word of the citations explains.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "corpus/citation_marks.h"
#include "corpus/citations.h"
#include "platform/pane.h"

// The colours of the closing block.
inline constexpr std::uint32_t COLOUR_CLOSE_TOTALS = 0xFF3800;
inline constexpr std::uint32_t COLOUR_CLOSE_LINE = 0x010101;
inline constexpr std::uint32_t COLOUR_CLOSE_COUNT = 0x277ABD;
inline constexpr std::uint32_t COLOUR_CLOSE_GREY_COUNT = 0x2A00FF;
inline constexpr std::uint32_t COLOUR_CLOSE_TITLE = 0x878787;
inline constexpr std::uint32_t COLOUR_CONTEXT_LEFT1 = 0xB34517;
inline constexpr std::uint32_t COLOUR_CONTEXT_RIGHT1 = 0xFFAA00;
inline constexpr std::uint32_t COLOUR_CONTEXT_LEFT23 = 0x006800;
inline constexpr std::uint32_t COLOUR_CONTEXT_RIGHT23 = 0x00C000;
inline constexpr std::uint32_t COLOUR_CONTEXT_LEFT2 = 0xFF2A7F;
inline constexpr std::uint32_t COLOUR_CONTEXT_RIGHT2 = 0xFF2AD4;

// A list line of a slot holds at most this many bytes; an orphan-lemma line and its measuring
// line ORPHAN_LINE_BYTES; one orphan entry ORPHAN_ENTRY_BYTES.
inline constexpr std::size_t LIST_LINE_BYTES = 1023;
inline constexpr std::size_t ORPHAN_LINE_BYTES = 259;
inline constexpr std::size_t ORPHAN_ENTRY_BYTES = 39;
// An orphan list takes no further entry once its measuring line is longer than this.
inline constexpr std::size_t ORPHAN_MEASURE_LIMIT = 179;
// The record positions of the context lines at the top and at the end of the output pane.
inline constexpr int CONTEXT_TOP_POSITIONS = 16;
inline constexpr int CONTEXT_ONE_THREE_POSITIONS = 20;
inline constexpr int CONTEXT_TWO_POSITIONS = 16;

inline constexpr std::string_view CONTEXT_TITLE =
    "Context words - one left/right, 2nd+3rd count left/right, two left/right:\r";
inline constexpr std::string_view ORPHAN_TITLE =
    "\r---Orphan bg words (in all and in the gray citations only):\r";

// The counts a walk ends with: N the citations of all tables, S the sum of the slot-5 counts,
// D the two-candidate citations; recognised (S - D) the citations with a known translation.
struct citation_totals {
    int total = 0;
    int sum = 0;
    int two_candidate = 0;
    int grey = 0;
    int first_table = 0;  // the first table's citations
    int recognised() const { return sum - two_candidate; }
};
// The totals of a walk from its result and the counts of slot 5.
citation_totals totals_of(const citation_walk_result& result);
// count * 100 / total, 0 when the total is 0.
double share_of(int count, int total);
// "%d (%d-%d)/%d %.2f%%, missing:%d".
std::string totals_text(const citation_totals& totals);

// A line of the statistics with the places its colours start at (byte offsets in `text`).
struct statistics_line {
    std::string text;    // without line break
    std::string marked;  // the string with its mark, as it stands in the line ("+x", "x~", "`x")
    std::string str;     // the string alone
    int count = 0;
    int shared = 0;  // the count of the same string in the shared slot, 0 when absent
    double share = 0;
    std::size_t count_at = 0;
    std::size_t count_end = 0;
    std::size_t tail_at = 0;  // from here to the end blue when the count is not 0
};
// The candidate lines: slot 5 sorted by count, then alphabetically without regard to case (the
// slot stays so sorted); records without a string or in gl_sum_buda_fixed06 are left out. The
// mark is "+" before a string of slot 20 that is not in slot 21, "~" after one in both.
std::vector<statistics_line> candidate_lines(const citation_totals& totals);
// "other: %d %.2f%%" (the grey count and its share).
statistics_line other_line(const citation_totals& totals);
// The gloss lines of slot 16 (prefix "`", shared counts in 23) or 17 (prefix "-", shared in 22):
// the slot sorted by count, then alphabetically; strings that are slot-5 candidates or in
// gl_sum_buda_fixed06 left out. Re-sorts slot 5 alphabetically first.
std::vector<statistics_line> gloss_lines(int slot);
// Appends the line to the pane with n line breaks, coloured: the whole line near-black, the
// count brown, from tail_at on blue when the count is not 0.
void write_statistics_line(platform::Pane* pane, const statistics_line& line, int n);
// Appends "other: ..." with n line breaks: near-black, the number red.
void write_other_line(platform::Pane* pane, const statistics_line& line, int n);
// Appends the totals text with two line breaks, blue.
void write_totals_line(platform::Pane* pane, const std::string& text);

// One record of an orphan-lemma slot as the lists see it.
struct orphan_record {
    std::string lemma;
    int count = 0;
    bool notnot = false;  // the lemma is also a slot-17 gloss ("-" before it)
    bool listed = false;  // the filter lets it into the list (whether or not it still fits)
    bool fitted = false;  // it got an entry in the line
};
// The list of an orphan-lemma slot: the line shown (entries "%s%s%d "), the measuring line that
// bounds it (never shown; the export names a file after it) and every record with a string.
struct orphan_list {
    std::string line;
    std::string measure;
    std::vector<orphan_record> records;
};
// Whether the filter lists an orphan lemma of this count: not in gl_fixed08 or gl_fixed06b, and
// in gl_fixed06a only above gl_RTF_TOTAL_LIMIT / 11.
bool orphan_listed(std::string_view lemma, int count);
// The list of slot 14 (grey false) or 15 (grey true, the measuring line starts with "!"), the
// slot finished first.
orphan_list orphan_list_of(int slot, bool grey, std::string_view word,
                           const citation_totals& totals);

// The list line of a slot over its first `positions` record positions (a record without a string
// uses one up): "%s " for a count up to 1, "%s%d " above; the last blank a CR; at most
// LIST_LINE_BYTES; empty for an empty slot.
std::string slot_list_line(int slot, int positions, std::size_t limit = LIST_LINE_BYTES);
// Replaces start..end of the pane with the text and colours it (colour only); returns the
// position after it.
std::int32_t put_list_line(platform::Pane* pane, std::int32_t start, std::int32_t end,
                           std::string_view text, std::uint32_t colour);
// The lines of the context slots 7 to 12 with their colours, each over `positions_13` positions
// for 7-10 and `positions_2` for 11-12, inserted at `at` (-1: the end of the pane): the range
// they took.
platform::Range put_context_lines(platform::Pane* pane, std::int32_t at, int positions_13,
                                  int positions_2, std::size_t limit = LIST_LINE_BYTES);
// Appends CONTEXT_TITLE, grey.
void append_context_title(platform::Pane* pane);
// Inserts the slot 7 and 8 lines at `at` (16 positions each): the position after them.
std::int32_t insert_top_context_lines(platform::Pane* pane, std::int32_t at);
// Appends the orphan block (title, then the two lines, last blank a CR) to the pane: the
// position where the grey line starts, -1 when both lines are empty (nothing written).
std::int32_t append_orphan_block(platform::Pane* pane, const orphan_list& all,
                                 const orphan_list& grey);

// Writes the closing block of an interactive search from the slots the walk filled.
void close_citations_EN(std::string_view word, const citation_panes& panes,
                        const citation_walk_result& result);
