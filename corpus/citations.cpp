// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/citations.cpp: the citation walks over the aligned-sentence tables. The English and the
// Bulgarian search share one loop over the tables and their corpus files (the caps, the progress,
// the message pump and the cancellation); they differ in how a pair matches and is shown.
#include "corpus/citations.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

#include "corpus/candidates.h"
#include "corpus/citation_marks.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/program_windows.h"
#include "foundation/base/run_state.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"

namespace {

// A file id is held in 20 bytes, so it is at most 19 long; a first table whose first '.' lies
// further on does not follow the aligner's layout and is read as one file per table.
constexpr std::size_t FILE_ID_MOST = 19;
// A citation text is cut to this many characters.
constexpr std::size_t CITATION_MOST = 1023;
// Every fifth corpus file lets the user interface breathe.
constexpr int PUMP_EVERY_FILES = 5;

constexpr std::uint32_t COLOUR_TOTAL_CAP = 0x00AAFF;   // orange
constexpr std::uint32_t COLOUR_FILE_CAP = 0x0000FF;    // red
constexpr std::uint32_t COLOUR_HEADING = 0x878787;     // grey
constexpr std::uint32_t COLOUR_ENGLISH = 0xFF3800;     // blue
constexpr std::uint32_t COLOUR_FOUND = 0xB34517;       // dark blue
constexpr std::uint32_t COLOUR_TRANSLATED = 0x010101;  // near-black
constexpr std::uint32_t COLOUR_GREY = 0x878787;
constexpr std::uint32_t COLOUR_WORD_LINE = 0x0000FF;  // red
constexpr std::uint32_t COLOUR_ODD = 0xFFAA00;        // sky blue
constexpr std::uint32_t COLOUR_SUMMARY = 0x010101;

std::int32_t pos(std::size_t n) { return static_cast<std::int32_t>(n); }

// Colours start..end of the pane, bold cleared unless bold.
void colour(platform::Pane* pane, std::int32_t start, std::int32_t end, std::uint32_t c,
            bool bold = false) {
    ColorRangeOn(pane, start, end, COLOUR_AND_BOLD, c, bold ? EFFECT_BOLD : 0);
}

// Appends the text with line breaks and colours the text, not bold; returns where it starts.
std::int32_t append(platform::Pane* pane, std::string_view text, int breaks, std::uint32_t c) {
    // The end is read before the text is added, since adding it moves the end.
    const std::int32_t p = SelectReEnd(pane).end;
    KivShowMessage(pane, text, breaks);
    colour(pane, p, p + pos(text.size()), c);
    return p;
}

// F: where the first '.' of the first pair of the first table stands.
std::size_t file_id_length() {
    const cs_glob_rec& first = cs_glob_bulk[0];
    if (first.count == 0 || first.items[0].en == nullptr) return 0;
    const std::string_view en = first.items[0].en;
    const std::size_t dot = en.find('.');
    // 0 stands for "no file ids": walk_table then reads the whole table as one file. A '.' at the
    // very start gives 0 too.
    return dot == std::string_view::npos || dot > FILE_ID_MOST ? 0 : dot;
}

// The file id read as a hexadecimal number, up to its first byte that is no hexadecimal digit; an
// id of more digits than an int holds stops growing at the largest int.
int file_number(std::string_view id) {
    constexpr int MOST = std::numeric_limits<int>::max();
    int n = 0;
    for (const char c : id) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        // The test comes before the multiplication, so the int never overflows. "1f" gives 1 * 16
        // + 15 = 31; "7fffffff" still fits exactly, while "80000000" is held at the largest int.
        n = n > (MOST - d) / 16 ? MOST : n * 16 + d;
    }
    return n;
}

// A lone table gives false, and the count test also keeps entry 1 from being read then. When true,
// the English listing leaves out the table label.
bool single_table_layout() { return gl_cs_bulk_ct > 1 && cs_glob_bulk[1].count == 0; }
bool caps_apply() { return gl_SEARCH_IN_C_LIMITED != 0; }

// The counters of one table.
struct table_counts {
    // Includes the English citations that are counted but hidden by gl_SEARCH_IN_C_NO_BG.
    int citations = 0;
    int files_with_citations = 0;
    int files_at_cap = 0;
    int largest = 0;  // citations of the file with the most
    std::string largest_id;
};

// What both walks share.
struct walk {
    // The word, the panes and the heading are borrowed from the caller and must outlive the walk.
    std::string_view word;
    const citation_panes& panes;
    std::string_view heading;
    std::uint32_t label_colour;
    int file_cap;
    // Turns on the message pump, the cancellation check and the copies to the missing pane.
    bool interactive;
    bool english;
    citation_listener* listener = nullptr;
    // Taken once from the first table and applied to every table of the search.
    std::size_t f = file_id_length();
    // Kept across the tables, so the heading appears once per search and not once per table.
    bool heading_written = false;
    bool cancelled = false;
};

// How a table ended: cut by a cap or a cancellation, and the m of its summary (the file number
// of the last pair read, less one when cut).
struct table_end {
    bool cut = false;
    int files_read = 0;
};

// The finished file's share of the counts only the English search keeps.
void finish_file(const walk& w, table_counts& c, int file_citations, std::string_view id,
                 int number_less_one) {
    if (!w.english) return;
    // With the caps on, the count stops at the cap; with them off it can pass it, and such files
    // are counted here as well.
    if (file_citations >= w.file_cap) ++c.files_at_cap;
    // On a tie the earlier file keeps its place.
    if (file_citations > c.largest) {
        c.largest = file_citations;
        c.largest_id = id;
    }
    if (w.listener != nullptr && file_citations > 0)
        w.listener->file_finished(number_less_one, file_citations, c.citations);
}

// Walks the pairs of table t. show(pair, table, counts) lists a pair that matches and returns
// whether it was a citation; it counts the citation itself, once it is sure.
template <class Show>
table_end walk_table(walk& w, int t, table_counts& c, Show&& show) {
    const cs_glob_rec& d = cs_glob_bulk[static_cast<std::size_t>(t)];
    std::string current;
    int file_citations = 0;
    int number = 0;
    bool cap_marked = false;
    for (std::int32_t i = 0; i < d.count; ++i) {
        const arl3_rec& r = d.items[i];
        const std::string_view en = r.en != nullptr ? r.en : "";
        const std::string_view id = en.substr(0, std::min(w.f, en.size()));
        // A change of id is the only sign of a new file, so the pairs of a file must stand
        // together. When f is 0 this block never runs: such a table has no progress line, no pump,
        // no cancellation and no total cap.
        if (w.f > 0 && id != current) {
            // The file just left is counted before the early returns below, so the summary of a
            // cut table still includes it.
            if (file_citations > 0) ++c.files_with_citations;
            const int next = file_number(id);
            if (file_citations == 0 && c.files_with_citations == 0)
                show_status_line(w.panes.status_label, citation_printf("file:%d", next - 1));
            else
                show_status_line(w.panes.status_label,
                                 citation_printf("%d file:%d, %d, tot:%d", c.files_with_citations,
                                                 next - 1, file_citations, c.citations));
            // This goes by the number in the id, not by how many files were read: id "0a" is 10
            // and pumps.
            if (w.interactive && next % PUMP_EVERY_FILES == 0) unfreeze2();
            // Tested right after the pump, during which the user can ask for the cancellation. The
            // request is cleared once it is taken up, so that it does not stop the next search
            // too.
            if (w.interactive && gl_cancel_rtf == 1) {
                fg_rtf_running = 0;
                gl_cancel_rtf = 0;
                w.cancelled = true;
                return {true, next - 1};
            }
            // Needs the old id and the old count, so it must come before they are reset below.
            finish_file(w, c, file_citations, current, next - 1);
            current = id;
            number = next;
            file_citations = 0;
            cap_marked = false;
            // Tested only where a new file begins, so a file is never broken off by this cap and
            // the total may pass it. With a limit of 100, a file that starts at 98 and adds 5 is
            // listed whole, and the table stops at 103. The counts are per table, so the next
            // table starts from 0 again.
            if (caps_apply() && c.citations >= gl_RTF_TOTAL_LIMIT) {
                append(w.panes.output, citation_printf("%d+++", gl_RTF_TOTAL_LIMIT), 1,
                       COLOUR_TOTAL_CAP);
                return {true, next - 1};
            }
        }
        // Equality is enough because the count rises by one at a time. The remaining pairs are
        // passed over without being matched, but the loop must go on to see where the next file
        // begins.
        if (caps_apply() && file_citations == w.file_cap) {
            // Written once per file, and only when a further pair of the file follows, whether or
            // not that pair would match.
            if (!cap_marked)
                append(w.panes.output, citation_printf("%d+", w.file_cap), 1, COLOUR_FILE_CAP);
            cap_marked = true;
            continue;
        }
        if (show(r, d, c, file_citations)) ++file_citations;
    }
    // No change of id follows the last file, so it is counted and finished here.
    if (file_citations > 0) ++c.files_with_citations;
    finish_file(w, c, file_citations, current, number - 1);
    return {false, number};
}

// The heading before the first citation of a search.
void write_heading(walk& w) {
    if (w.heading_written) return;
    w.heading_written = true;
    append(w.panes.output, w.heading, 0, COLOUR_HEADING);
}

// ---- English ----

struct english_walk : walk {
    explicit english_walk(const walk& w) : walk(w) {}
    // Read once when the walk is built, so all citations of a search have the same layout.
    bool single = single_table_layout();
    citation_walk_result result;

    // The grey citation, coloured as in the output pane, at the end of the missing pane.
    void copy_grey(std::string_view text, std::int32_t q, std::int32_t r, std::size_t found_at) {
        platform::Pane* missing = panes.missing;
        if (!interactive || !platform::is_window(missing)) return;
        if (platform::is_window(panes.missing_window)) panes.missing_window->set_visible(true);
        // This pane has its own end position; q, r and found_at are offsets into the text and hold
        // for both panes.
        const std::int32_t p = SelectReEnd(missing).end;
        KivShowMessage(missing, text, 1);
        show_lines(missing, p, text, q, r, found_at, COLOUR_GREY);
    }

    void show_lines(platform::Pane* pane, std::int32_t p, std::string_view text, std::int32_t q,
                    std::int32_t r, std::size_t found_at, std::uint32_t bulgarian) const {
        // q covers the label with its ": " and is 0 when the label is left out.
        if (q > 0) colour(pane, p, p + q, label_colour);
        colour(pane, p + q, p + q + r, COLOUR_ENGLISH);
        const std::int32_t at = p + q + pos(found_at);
        // Must follow the blue of the whole English line, which would otherwise cover the found
        // word and clear its bold.
        colour(pane, at, at + pos(word.size()), COLOUR_FOUND, true);
        colour(pane, p + q + r, p + pos(text.size()), bulgarian);
    }

    bool show(const arl3_rec& pair, const cs_glob_rec& d, table_counts& c) {
        if (pair.bg == nullptr || pair.en == nullptr) return false;
        const std::string_view en = pair.en;
        const std::size_t blank = en.find('_');
        const std::size_t sentence_at = blank == std::string_view::npos ? 0 : blank + 1;
        const std::string_view sentence = en.substr(sentence_at);
        const std::size_t found = my_strcasestr_word_no_hyphen(sentence, word);
        // The search ran on the sentence alone, so a match inside the file id does not count. A
        // pair that consists of nothing but the word is not a citation either.
        if (found == std::string_view::npos || equal_nocase(en, word)) return false;
        // Turned back into an offset into the whole string, id included, as the colouring and the
        // neighbour walk expect.
        const std::size_t found_at = sentence_at + found;

        fill_sentence_slots(sentence, word);
        // Counted before the text is built, so that a citation hidden further down still counts
        // towards the total cap and the summary.
        ++c.citations;
        result.found = true;
        std::string text;
        if (!single) text.append(d.label).append(": ");
        text.append(en);
        if (pair.en_end != 0) text.push_back(pair.en_end);
        text.push_back('\n');
        text.append(pair.bg);
        if (pair.bg_end != 0) text.push_back(pair.bg_end);
        // The cut can fall before the Bulgarian line; bg_at then lies beyond the end, which
        // analyse_citation accepts.
        if (text.size() > CITATION_MOST) text.resize(CITATION_MOST);
        if (!heading_written) KivShowMessage(panes.output, "", 1);
        write_heading(*this);
        // One character replaces one, so all offsets stay valid. Only the copy changes:
        // mark_neighbours still needs the '_' in en to find the gaps.
        std::replace(text.begin(), text.end(), '_', ' ');
        // These lengths must mirror how the text was put together. With a label of 2 characters,
        // 20 English ones and an end mark, q is 4, r is 21 and the line break stands at 25, so the
        // Bulgarian line starts at 26.
        const std::int32_t q = single ? 0 : pos(d.label.size() + 2);
        const std::int32_t r = pos(en.size() + (pair.en_end != 0 ? 1 : 0));
        const std::size_t bg_at = static_cast<std::size_t>(q + r + 1);

        const citation_analysis a = analyse_citation(text, bg_at);
        if (a.two_candidate) ++result.two_candidate;
        if (!a.known) ++result.grey;
        // Only the citations without a known translation are shown under this option. Returning
        // true makes the hidden one count towards the file cap too.
        if (gl_SEARCH_IN_C_NO_BG != 0 && a.known) return true;
        platform::Pane* out = panes.output;
        const std::int32_t p = SelectReEnd(out).end;
        KivShowMessage(out, text, 1);
        // The base colours go first; the marks and the neighbour colours then replace them on
        // single words.
        show_lines(out, p, text, q, r, found_at, a.known ? COLOUR_TRANSLATED : COLOUR_GREY);
        if (!a.known) copy_grey(text, q, r, found_at);
        colour_citation_marks(out, p, a);
        mark_neighbours(out, p, q, en, found_at, word.size(), text, bg_at);
        return true;
    }

    void summarise(int t, const table_counts& c, const table_end& end) {
        const int id_length = static_cast<int>(f);
        const std::string line =
            single
                ? citation_printf("%s%d/%d files, %d:%d max:%d id:%.*s tot:%d", end.cut ? "+" : "",
                                  c.files_with_citations, end.files_read, file_cap, c.files_at_cap,
                                  c.largest, id_length, c.largest_id.c_str(), c.citations)
                : citation_printf("%d%s %d files, %d:%d max:%d id:%.*s tot:%d", t + 1,
                                  end.cut ? "+" : " ", c.files_with_citations, file_cap,
                                  c.files_at_cap, c.largest, id_length, c.largest_id.c_str(),
                                  c.citations);
        // After a cancellation the status line is left as it is, while the statistics pane still
        // gets the summary.
        if (!cancelled) show_status_line(panes.status_label, line);
        KivShowMessage(panes.statistics, "", 1);
        const std::int32_t p = SelectReEnd(panes.statistics).end;
        KivShowMessage(panes.statistics, line, 2);
        ColorRangeOn(panes.statistics, p, p + pos(line.size()), platform::FORMAT_COLOUR,
                     COLOUR_SUMMARY, 0);
        citation_table_summary s;
        s.table = t;
        s.line = line;
        s.cut = end.cut;
        s.citations = c.citations;
        s.files_with_citations = c.files_with_citations;
        s.files_read = end.files_read;
        s.files_at_cap = c.files_at_cap;
        result.tables.push_back(s);
        // Overwritten by each table in turn, so in the end it describes the last table walked.
        result.last_table_complete = !end.cut;
        // The summary covers this table alone, the two counts all tables so far.
        if (listener != nullptr) listener->table_finished(s, result.grey, result.two_candidate);
    }
};

// ---- Bulgarian ----

struct bulgarian_walk : walk {
    explicit bulgarian_walk(const walk& w) : walk(w) {}
    // Set only in the two-language listing. search_BG_in_bulk returns it, so the Bulgarian-only
    // listing gives 0.
    bool word_line = false;

    bool show(const arl3_rec& pair, const cs_glob_rec& d, table_counts& c) {
        if (pair.bg == nullptr) return false;
        const std::string_view bg = pair.bg;
        const std::size_t found = my_strcasestr_word(bg, word);
        if (found == std::string_view::npos) return false;
        ++c.citations;
        const bool single = gl_SEARCH_IN_BULK_BG_SINGLE != 0;
        std::string text;
        std::size_t shown_found = found;
        if (single) {
            std::string_view shown = bg;
            // The pieces before the first and after the last blank are left out: "a b_c d" becomes
            // "b_c". Without a blank the whole string stays.
            if (const std::size_t last = shown.rfind(' '); last != std::string_view::npos)
                shown = shown.substr(0, last);
            if (const std::size_t first = shown.find(' '); first != std::string_view::npos)
                shown = shown.substr(first + 1);
            text.append(shown);
            if (pair.bg_end != 0) text.push_back(pair.bg_end);
            // Searched again because the trimming moved the word. It can be npos when the match
            // lay in a piece that was left out; the citation is then shown without a highlighted
            // word.
            shown_found = my_strcasestr_word(shown, word);
        } else {
            text.append(d.label).append(": ").append(bg);
            if (pair.bg_end != 0) text.push_back(pair.bg_end);
            text.push_back('\n');
            // Only the Bulgarian side is required; a pair without the other one is still listed.
            if (pair.en != nullptr) text.append(pair.en);
            if (pair.en_end != 0) text.push_back(pair.en_end);
        }
        if (text.size() > CITATION_MOST) text.resize(CITATION_MOST);
        if (!heading_written && !single) {
            KivShowMessage(panes.output, "", 1);
            append(panes.output,
                   citation_printf("%.*s:", static_cast<int>(word.size()), word.data()), 1,
                   COLOUR_WORD_LINE);
            word_line = true;
        }
        write_heading(*this);
        std::replace(text.begin(), text.end(), '_', ' ');
        platform::Pane* out = panes.output;
        const std::int32_t p = SelectReEnd(out).end;
        KivShowMessage(out, text, 1);
        const std::int32_t end = p + pos(text.size());
        const std::int32_t w = pos(word.size());
        if (single) {
            // The colours alternate so that neighbouring lines can be told apart. The count is per
            // table, so each table begins with sky blue.
            colour(out, p, end, c.citations % 2 != 0 ? COLOUR_ODD : COLOUR_ENGLISH);
            if (shown_found != std::string_view::npos)
                colour(out, p + pos(shown_found), p + pos(shown_found) + w, COLOUR_FOUND, true);
            return true;
        }
        const std::int32_t l = pos(d.label.size());
        const std::int32_t b = pos(bg.size() + (pair.bg_end != 0 ? 1 : 0));
        colour(out, p, p + l + 1, label_colour);
        colour(out, p + l + 2, p + l + 2 + b, COLOUR_ENGLISH);
        colour(out, p + l + 3 + b, end, COLOUR_TRANSLATED);
        // found is an offset into bg, so the label and its ": " are added.
        const std::int32_t at = p + l + 2 + pos(found);
        colour(out, at, at + w, COLOUR_FOUND, true);
        return true;
    }
};

}  // namespace

bool citation_search_starts(const citation_panes& panes) {
    // On true the flag stays at 1 and the caller must clear it when the search ends; on false it
    // is already back at 0.
    fg_rtf_running = 1;
    if (cs_glob_bulk[0].count != 0 && platform::is_window(panes.output)) return true;
    fg_rtf_running = 0;
    return false;
}

silenced_pane::silenced_pane(platform::Pane* pane)
    : pane_(platform::is_window(pane) ? pane : nullptr) {
    if (pane_ == nullptr) return;
    // The mask is cleared before the text, so that emptying the pane raises no events.
    mask_ = pane_->set_event_mask(0);
    pane_->set_text(u"");
}

silenced_pane::~silenced_pane() {
    // The pane is tested again because it may have been closed while the search let messages
    // through. Only the mask is restored, not the text.
    if (pane_ != nullptr && platform::is_window(pane_)) pane_->set_event_mask(mask_);
}

void prepare_citation_slots(std::string_view word) {
    static constexpr std::array<int, 19> SLOTS{
        CITATION_SLOT_CANDIDATES,      CITATION_SLOT_NEIGHBOUR,
        CITATION_SLOT_LEFT1,           CITATION_SLOT_RIGHT1,
        CITATION_SLOT_LEFT23,          CITATION_SLOT_RIGHT23,
        CITATION_SLOT_LEFT2,           CITATION_SLOT_RIGHT2,
        CITATION_SLOT_ORPHANS_ALL,     CITATION_SLOT_ORPHANS_GREY,
        CITATION_SLOT_NOT_REAL,        CITATION_SLOT_NOTNOT,
        CITATION_SLOT_SHARED,          CITATION_SLOT_NOT,
        CITATION_SLOT_PLAIN,           CITATION_SLOT_NOTNOT_SHARED,
        CITATION_SLOT_NOT_REAL_SHARED, CITATION_SLOT_SENTENCE,
        CITATION_SLOT_SENTENCE_OTHERS};
    for (const int slot : SLOTS) {
        const auto n = static_cast<std::size_t>(slot);
        // A capacity counts only before a slot is first made, so slots that exist keep theirs.
        if (gl_fg_gmake4_created[n] == 0)
            MAX4[n] = slot == CITATION_SLOT_CANDIDATES || slot == CITATION_SLOT_NEIGHBOUR
                          ? CITATION_SLOT_CAPACITY_LARGE
                          : CITATION_SLOT_CAPACITY;
        gmake4(slot);
    }
    make_G4_X(word, CITATION_SLOT_CANDIDATES, false, false, true);
    make_G4_X(word, CITATION_SLOT_PLAIN, false, false, false);
    // Filled with the same arguments as slot 5, so that a shared candidate can be found here by
    // its string. The not-real and notnot slots below are filled in pairs for the same reason.
    make_G4_X(word, CITATION_SLOT_SHARED, false, false, true);
    make_G4_X_Real_NotNot(word, CITATION_SLOT_NOT_REAL, false, WHICH_NOT_REAL);
    make_G4_X_Real_NotNot(word, CITATION_SLOT_NOT_REAL_SHARED, false, WHICH_NOT_REAL);
    make_G4_X_Real_NotNot(word, CITATION_SLOT_NOTNOT, false, WHICH_NOTNOT);
    make_G4_X_Real_NotNot(word, CITATION_SLOT_NOTNOT_SHARED, false, WHICH_NOTNOT);
    make_G4_X_Real_NotNot(word, CITATION_SLOT_NOT, false, WHICH_NOT);
    // These are the six slots in which analyse_citation counts. It must follow the filling, so
    // that the counts of this search start at 0; the not and plain slots are only looked up.
    for (const int slot :
         {CITATION_SLOT_CANDIDATES, CITATION_SLOT_NOT_REAL, CITATION_SLOT_NOTNOT,
          CITATION_SLOT_SHARED, CITATION_SLOT_NOTNOT_SHARED, CITATION_SLOT_NOT_REAL_SHARED})
        zero_slot_counts(slot);
}

citation_walk_result walk_citations_EN(std::string_view word, const citation_panes& panes,
                                       const citation_walk_setup& setup) {
    english_walk w(walk{word, panes, setup.heading, setup.label_colour, setup.file_cap,
                        setup.interactive, true, setup.listener});
    for (int t = 0; t < gl_cs_bulk_ct && !w.cancelled; ++t) {
        // An empty table is passed over and gets no summary.
        if (cs_glob_bulk[static_cast<std::size_t>(t)].count == 0) continue;
        table_counts c;
        const table_end end = walk_table(
            w, t, c, [&w](const arl3_rec& r, const cs_glob_rec& d, table_counts& tc, int) {
                return w.show(r, d, tc);
            });
        w.result.table_citations[static_cast<std::size_t>(t)] = c.citations;
        // Runs for a cancelled table too, so what was found until then is still reported.
        w.summarise(t, c, end);
    }
    w.result.cancelled = w.cancelled;
    return w.result;
}

int search_BG_in_bulk(std::string_view word, const citation_panes& panes, std::string_view heading,
                      std::uint32_t label_colour) {
    if (!citation_search_starts(panes)) return 0;
    // english is false, so finish_file does nothing here and no listener is called.
    bulgarian_walk w(
        walk{word, panes, heading, label_colour, gl_RTF_FILE_LIMIT_ONE, true, false, nullptr});
    {
        // Only the output pane is emptied; the Bulgarian search writes no statistics.
        const silenced_pane output(panes.output);
        for (int t = 0; t < gl_cs_bulk_ct && !w.cancelled; ++t) {
            if (cs_glob_bulk[static_cast<std::size_t>(t)].count == 0) continue;
            table_counts c;
            // How the table ended is not used, as there is no summary; a cancellation reaches the
            // loop through w.cancelled.
            walk_table(w, t, c,
                       [&w](const arl3_rec& r, const cs_glob_rec& d, table_counts& tc, int) {
                           return w.show(r, d, tc);
                       });
        }
    }
    fg_rtf_running = 0;
    return w.word_line ? 1 : 0;
}
