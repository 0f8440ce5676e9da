// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/citation_close.cpp: the closing block of the English citation search.
#include "corpus/citation_close.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>

#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"

namespace {

// Turns the counts a walk left in the collector slots into a closing report of totals, statistics
// lines, context words and orphan lemmas. Builder functions read the slots and return text with
// byte offsets or records, and writer functions put that text into a pane and colour it. The slots
// are shared state that the builders finish or sort in place, so order matters: close_citations_EN
// finishes the orphan and context slots before it writes anything. A slot with no storage or no
// records gives an empty span, so loops over it simply do nothing.
std::span<g_rec> close_slot(int slot) {
    g_rec* floor = g_floor4[static_cast<std::size_t>(slot)];
    g_rec* nd = g_nd4[static_cast<std::size_t>(slot)];
    if (floor == nullptr || nd == nullptr || nd <= floor) return {};
    return {floor, static_cast<std::size_t>(nd - floor)};
}

// The record of the string in the slot, without regard to case, whatever order the slot is in.
const g_rec* close_find(int slot, std::string_view s) {
    // A linear scan, because candidate_lines and gloss_lines leave the candidate slot sorted by
    // different keys.
    for (const g_rec& r : close_slot(slot))
        if (r.str != nullptr && equal_nocase(s, r.str)) return &r;
    return nullptr;
}

// An absent string gives 0, which close_line takes as a sign to leave out the bracketed shared
// count.
int close_count(int slot, std::string_view s) {
    const g_rec* r = close_find(slot, s);
    return r == nullptr ? 0 : static_cast<int>(r->count);
}

template <auto Cmp>
void close_sort(int slot) {
    const std::span<g_rec> records = close_slot(slot);
    // Sorting moves the records themselves, so a pointer kept into the slot may name another
    // record afterwards. Records that compare equal keep their earlier order.
    std::stable_sort(records.begin(), records.end(), sort_less<Cmp>{});
}

void close_colour(platform::Pane* pane, std::int32_t start, std::int32_t end, std::uint32_t c) {
    if (end > start) ColorRangeOn(pane, start, end, platform::FORMAT_COLOUR, c, 0);
}

// Byte counts serve as pane positions here, which holds for text of one byte per character.
std::int32_t close_length(std::string_view s) { return static_cast<std::int32_t>(s.size()); }

// A line whose count and, after it, shared count have been set: its text and colour places.
statistics_line close_line(std::string marked, std::string str, int count, int shared,
                           std::optional<double> share) {
    statistics_line l;
    l.marked = std::move(marked);
    l.str = std::move(str);
    l.count = count;
    l.shared = shared;
    l.share = share.value_or(0);
    // For marked "x~", count 12, shared 3 and share 4.5 the text becomes "x~ 12 4.50% (3)", with
    // count_at 3, count_end 5 and tail_at 6, just past the blank.
    l.text = l.marked + " ";
    l.count_at = l.text.size();
    l.text += std::to_string(count);
    l.count_end = l.text.size();
    l.tail_at = l.count_end + 1;
    if (share) l.text += citation_printf(LIST_LINE_BYTES, " %.2f%%", *share);
    if (shared != 0) l.text += citation_printf(LIST_LINE_BYTES, " (%d)", shared);
    // With neither share nor shared count the text ends at the count, so tail_at would lie one
    // past the end; the clamp makes the tail empty.
    l.tail_at = std::min(l.tail_at, l.text.size());
    return l;
}

void put_orphan_entry(orphan_list& list, const orphan_record& r, bool grey, std::string_view word,
                      const citation_totals& totals) {
    const char* mark = r.notnot ? "-" : "";
    // The heading is written once, before the first entry, so it carries that first record's
    // count. With 200 citations in the first table, 50 of them grey, and a first count of 5, it
    // reads "005_word  200(75)(10)".
    if (list.measure.empty()) {
        const double known = totals.first_table == 0
                                 ? 0
                                 : (totals.first_table - totals.grey) * 100.0 / totals.first_table;
        const double of_grey = totals.grey == 0 ? 0 : r.count * 100.0 / totals.grey;
        // The precision limits how much of the word is read, since a string_view need not end in a
        // zero byte.
        list.measure =
            citation_printf(LIST_LINE_BYTES, "%s%03i_%.*s  %d(%.0f)(%.0f)", grey ? "!" : "",
                            r.count, static_cast<int>(std::min<std::size_t>(word.size(), 200)),
                            word.data(), totals.first_table, known, of_grey);
    }
    list.measure += citation_printf(LIST_LINE_BYTES, " %s%s%d", mark, r.lemma.c_str(), r.count);
    if (list.measure.size() > ORPHAN_LINE_BYTES) list.measure.resize(ORPHAN_LINE_BYTES);
    // The shown entry ends in a blank that callers later turn into a line break, while the
    // measuring line puts its blank in front.
    std::string entry = citation_printf(LIST_LINE_BYTES, "%s%s%d ", mark, r.lemma.c_str(), r.count);
    if (entry.size() > ORPHAN_ENTRY_BYTES) entry.resize(ORPHAN_ENTRY_BYTES);
    list.line += entry;
    if (list.line.size() > ORPHAN_LINE_BYTES) list.line.resize(ORPHAN_LINE_BYTES);
}

}  // namespace

citation_totals totals_of(const citation_walk_result& result) {
    citation_totals t;
    for (int c : result.table_citations) t.total += c;
    // Function words and records without a string count here too, although candidate_lines leaves
    // them out, so the listed counts can add up to less than this sum.
    for (const g_rec& r : close_slot(CITATION_SLOT_CANDIDATES)) t.sum += static_cast<int>(r.count);
    t.two_candidate = result.two_candidate;
    t.grey = result.grey;
    t.first_table = result.table_citations[0];
    return t;
}

double share_of(int count, int total) { return total == 0 ? 0.0 : count * 100.0 / total; }

// A sum of 90 with 10 two-candidate citations, 100 in total and 20 grey gives "80 (90-10)/100
// 80.00%, missing:20".
std::string totals_text(const citation_totals& t) {
    return citation_printf(LIST_LINE_BYTES, "%d (%d-%d)/%d %.2f%%, missing:%d", t.recognised(),
                           t.sum, t.two_candidate, t.total, share_of(t.recognised(), t.total),
                           t.grey);
}

std::vector<statistics_line> candidate_lines(const citation_totals& totals) {
    close_sort<cmp_g_strcasecmp_ct_nm>(CITATION_SLOT_CANDIDATES);
    std::vector<statistics_line> out;
    for (const g_rec& r : close_slot(CITATION_SLOT_CANDIDATES)) {
        if (r.str == nullptr || in_fixed(gl_sum_buda_fixed06, r.str)) continue;
        const std::string s = r.str;
        const bool in_not = close_find(CITATION_SLOT_NOT, s) != nullptr;
        const bool in_plain = close_find(CITATION_SLOT_PLAIN, s) != nullptr;
        // A string found only in the plain slot stays unmarked, like one found in neither.
        const std::string marked = in_not && !in_plain ? "+" + s : in_not ? s + "~" : s;
        const int count = static_cast<int>(r.count);
        out.push_back(close_line(marked, s, count, close_count(CITATION_SLOT_SHARED, s),
                                 share_of(count, totals.total)));
    }
    return out;
}

statistics_line other_line(const citation_totals& totals) {
    statistics_line l;
    l.str = "other";
    l.count = totals.grey;
    l.share = share_of(totals.grey, totals.total);
    l.text = citation_printf(LIST_LINE_BYTES, "other: %d %.2f%%", totals.grey, l.share);
    // 7 is the length of "other: ", so a grey count of 12 occupies offsets 7 to 9.
    l.count_at = 7;
    l.count_end = 7 + std::to_string(totals.grey).size();
    l.tail_at = l.text.size();
    return l;
}

std::vector<statistics_line> gloss_lines(int slot) {
    // This undoes the count order set by candidate_lines. Lines already returned hold their own
    // copies of the strings and are not affected.
    close_sort<cmp_g_strcasecmp_nm>(CITATION_SLOT_CANDIDATES);
    close_sort<cmp_g_strcasecmp_ct_nm>(slot);
    const bool not_real = slot == CITATION_SLOT_NOT_REAL;
    const int shared_slot = not_real ? CITATION_SLOT_NOT_REAL_SHARED : CITATION_SLOT_NOTNOT_SHARED;
    std::vector<statistics_line> out;
    for (const g_rec& r : close_slot(slot)) {
        if (r.str == nullptr || in_fixed(gl_sum_buda_fixed06, r.str)) continue;
        const std::string s = r.str;
        // A gloss that is also a candidate belongs to the candidate lines and is not repeated
        // here.
        if (close_find(CITATION_SLOT_CANDIDATES, s) != nullptr) continue;
        out.push_back(close_line((not_real ? "`" : "-") + s, s, static_cast<int>(r.count),
                                 close_count(shared_slot, s), std::nullopt));
    }
    return out;
}

void write_statistics_line(platform::Pane* pane, const statistics_line& line, int n) {
    if (!platform::is_window(pane)) return;
    // The end must be read before appending, because it is where the new line starts and all
    // colour offsets are added to it.
    const std::int32_t p = GetReEndOffset(pane);
    KivShowMessage(pane, line.text, n);
    const std::int32_t end = p + close_length(line.text);
    // The whole line is coloured first, so that the count and tail colours can then replace it on
    // their parts.
    close_colour(pane, p, end, COLOUR_CLOSE_LINE);
    close_colour(pane, p + static_cast<std::int32_t>(line.count_at),
                 p + static_cast<std::int32_t>(line.count_end), COLOUR_CLOSE_COUNT);
    if (line.count != 0)
        close_colour(pane, p + static_cast<std::int32_t>(line.tail_at), end, COLOUR_CLOSE_TOTALS);
}

void write_other_line(platform::Pane* pane, const statistics_line& line, int n) {
    if (!platform::is_window(pane)) return;
    const std::int32_t p = GetReEndOffset(pane);
    KivShowMessage(pane, line.text, n);
    close_colour(pane, p, p + close_length(line.text), COLOUR_CLOSE_LINE);
    close_colour(pane, p + static_cast<std::int32_t>(line.count_at),
                 p + static_cast<std::int32_t>(line.count_end), COLOUR_CLOSE_GREY_COUNT);
}

void write_totals_line(platform::Pane* pane, const std::string& text) {
    if (!platform::is_window(pane)) return;
    const std::int32_t p = GetReEndOffset(pane);
    KivShowMessage(pane, text, 2);
    close_colour(pane, p, p + close_length(text), COLOUR_CLOSE_TOTALS);
}

bool orphan_listed(std::string_view lemma, int count) {
    // These two lists exclude a lemma whatever its count. For gl_fixed06a the division is
    // integral: a limit of 100 gives 9, so a lemma needs a count of at least 10.
    if (in_fixed(gl_fixed08, lemma) || in_fixed(gl_fixed06b, lemma)) return false;
    return !in_fixed(gl_fixed06a, lemma) || count > gl_RTF_TOTAL_LIMIT / 11;
}

orphan_list orphan_list_of(int slot, bool grey, std::string_view word,
                           const citation_totals& totals) {
    // Finishing comes first because the list takes entries in slot order until it is full.
    FinishGmakeCase4(slot);
    orphan_list list;
    bool full = false;
    for (const g_rec& r : close_slot(slot)) {
        if (r.str == nullptr) continue;
        orphan_record o;
        o.lemma = r.str;
        o.count = static_cast<int>(r.count);
        o.notnot = close_find(CITATION_SLOT_NOTNOT, o.lemma) != nullptr;
        o.listed = orphan_listed(o.lemma, o.count);
        // The length is tested before adding, so the entry that crosses the limit is still kept.
        // Once full, the list stays closed even to shorter entries, but only a listed lemma can
        // close it.
        if (o.listed && !full && list.measure.size() > ORPHAN_MEASURE_LIMIT) full = true;
        if (o.listed && !full) {
            put_orphan_entry(list, o, grey, word, totals);
            o.fitted = true;
        }
        // Filtered and unfitted records are kept as well, with their flags telling them apart.
        list.records.push_back(std::move(o));
    }
    return list;
}

std::string slot_list_line(int slot, int positions, std::size_t limit) {
    std::string line;
    int used = 0;
    for (const g_rec& r : close_slot(slot)) {
        if (used++ >= positions) break;
        if (r.str == nullptr) continue;
        const std::string entry = r.count <= 1
                                      ? citation_printf(LIST_LINE_BYTES, "%s ", r.str)
                                      : citation_printf(LIST_LINE_BYTES, "%s%u ", r.str, r.count);
        // An entry that does not fit ends the line whole instead of being cut. Counts 1 and 3 for
        // "a" and "b" give "a b3" and a CR.
        if (line.size() + entry.size() > limit) break;
        line += entry;
    }
    // Replacing the blank keeps the length unchanged, so the line stays within the limit and still
    // ends itself.
    if (!line.empty() && line.back() == ' ') line.back() = '\r';
    return line;
}

std::int32_t put_list_line(platform::Pane* pane, std::int32_t start, std::int32_t end,
                           std::string_view text, std::uint32_t c) {
    // Empty text with a non-empty range goes on and replaces that range with nothing. Returning
    // start otherwise lets callers chain positions through empty lines.
    if (!platform::is_window(pane) || (text.empty() && start == end)) return start;
    pane->set_selection(start, end);
    ACPtoRE(pane, text);
    const std::int32_t after = start + close_length(text);
    close_colour(pane, start, after, c);
    return after;
}

platform::Range put_context_lines(platform::Pane* pane, std::int32_t at, int positions_13,
                                  int positions_2, std::size_t limit) {
    if (!platform::is_window(pane)) return {};
    struct row {
        int slot;
        int positions;
        std::uint32_t colour;
    };
    const row rows[] = {
        {CITATION_SLOT_LEFT1, positions_13, COLOUR_CONTEXT_LEFT1},
        {CITATION_SLOT_RIGHT1, positions_13, COLOUR_CONTEXT_RIGHT1},
        {CITATION_SLOT_LEFT23, positions_13, COLOUR_CONTEXT_LEFT23},
        {CITATION_SLOT_RIGHT23, positions_13, COLOUR_CONTEXT_RIGHT23},
        {CITATION_SLOT_LEFT2, positions_2, COLOUR_CONTEXT_LEFT2},
        {CITATION_SLOT_RIGHT2, positions_2, COLOUR_CONTEXT_RIGHT2},
    };
    // The end is read once, before the first insertion, so the returned range covers all six
    // lines.
    const std::int32_t start = at < 0 ? GetReEndOffset(pane) : at;
    at = start;
    for (const row& r : rows)
        at = put_list_line(pane, at, at, slot_list_line(r.slot, r.positions, limit), r.colour);
    return {start, at};
}

void append_context_title(platform::Pane* pane) {
    if (!platform::is_window(pane)) return;
    const std::int32_t p = GetReEndOffset(pane);
    // The title brings its own CR, hence no added line breaks.
    KivShowMessage(pane, CONTEXT_TITLE, 0);
    close_colour(pane, p, GetReEndOffset(pane), COLOUR_CLOSE_TITLE);
}

std::int32_t insert_top_context_lines(platform::Pane* pane, std::int32_t at) {
    at = put_list_line(pane, at, at, slot_list_line(CITATION_SLOT_LEFT1, CONTEXT_TOP_POSITIONS),
                       COLOUR_CONTEXT_LEFT1);
    // The second line goes in at the position returned by the first, which keeps left above right;
    // text already at that place moves down.
    return put_list_line(pane, at, at, slot_list_line(CITATION_SLOT_RIGHT1, CONTEXT_TOP_POSITIONS),
                         COLOUR_CONTEXT_RIGHT1);
}

std::int32_t append_orphan_block(platform::Pane* pane, const orphan_list& all,
                                 const orphan_list& grey) {
    if (!platform::is_window(pane) || (all.line.empty() && grey.line.empty())) return -1;
    std::int32_t p = GetReEndOffset(pane);
    KivShowMessage(pane, ORPHAN_TITLE, 0);
    close_colour(pane, p, GetReEndOffset(pane), COLOUR_CLOSE_TITLE);
    std::string all_line = all.line;
    // The CR puts the grey list on a line of its own. The copy is needed because the caller passes
    // the same list again for another pane.
    if (!all_line.empty() && all_line.back() == ' ') all_line.back() = '\r';
    p = GetReEndOffset(pane);
    KivShowMessage(pane, all_line, 0);
    close_colour(pane, p, GetReEndOffset(pane), COLOUR_CONTEXT_LEFT1);
    const std::int32_t grey_at = GetReEndOffset(pane);
    KivShowMessage(pane, grey.line, 0);
    close_colour(pane, grey_at, GetReEndOffset(pane), COLOUR_CONTEXT_RIGHT1);
    return grey_at;
}

void close_citations_EN(std::string_view word, const citation_panes& panes,
                        const citation_walk_result& result) {
    const citation_totals totals = totals_of(result);
    const orphan_list all = orphan_list_of(CITATION_SLOT_ORPHANS_ALL, false, word, totals);
    const orphan_list grey = orphan_list_of(CITATION_SLOT_ORPHANS_GREY, true, word, totals);
    // The loop relies on the context slots having consecutive numbers from LEFT1 to RIGHT2.
    for (int slot = CITATION_SLOT_LEFT1; slot <= CITATION_SLOT_RIGHT2; ++slot)
        FinishGmakeCase4(slot);

    platform::Pane* stats = panes.statistics != nullptr ? panes.statistics : panes.output;
    write_totals_line(stats, totals_text(totals));
    // Candidates go before glosses, since gloss_lines sorts the candidate slot again.
    for (const statistics_line& l : candidate_lines(totals)) write_statistics_line(stats, l, 1);
    write_other_line(stats, other_line(totals), 2);
    for (int slot : {CITATION_SLOT_NOT_REAL, CITATION_SLOT_NOTNOT})
        for (const statistics_line& l : gloss_lines(slot)) write_statistics_line(stats, l, 1);

    platform::Pane* out = panes.output;
    if (platform::is_window(out)) {
        // Inserting at 0 shifts everything already in the pane, including statistics written there
        // when no separate pane exists. Later writers read the end afresh, so they are not
        // misplaced.
        insert_top_context_lines(out, 0);
        if (stats != out) KivShowMessage(out, "", 1);
        if (totals.first_table > 0) append_context_title(out);
        put_context_lines(out, -1, CONTEXT_ONE_THREE_POSITIONS, CONTEXT_TWO_POSITIONS);
        append_orphan_block(out, all, grey);
    }
    if (platform::is_window(panes.missing)) {
        const std::int32_t grey_at = append_orphan_block(panes.missing, all, grey);
        // An empty selection at the start of the grey list puts the caret there; -1 means that no
        // block was written.
        if (grey_at >= 0) panes.missing->set_selection(grey_at, grey_at);
    }
}
