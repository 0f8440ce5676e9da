// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/end/translation_memory.h"

#include <array>
#include <cstdio>

#include "engine/check_hooks.h"
#include "engine/end/phrase_cover.h"
#include "engine/report.h"
#include "foundation/base/program_windows.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "tools/subtitles.h"

namespace {

// The phrase tables a whole sentence is looked up in, in their order (word list 77 after the
// first three).
constexpr std::array<int, 3> MEMORY_PHRASE_SETS = {484, 581, 583};
// Searched only after the phrase sets and word list 77, so a name entry gives way to a phrase with
// the same key.
constexpr std::array<int, 7> MEMORY_NAME_SETS = {434, 442, 448, 456, 462, 467, 471};

// A sentence table's first table and its custom twin, the custom one first.
struct table_family {
    const cs_array* custom;
    const cs_array* plain;
};

// The custom table is asked first and its entry wins. A record without a translation counts as a
// miss, so the plain table still gets its turn.
const arl3_rec* family_hit(const table_family& f, std::string_view key) {
    for (const cs_array* a : {f.custom, f.plain}) {
        const arl3_rec* r = find_in_list((*a)[0], key);
        if (r != nullptr && r->bg != nullptr) return r;
    }
    return nullptr;
}

// An empty value is a miss like an absent key, which lets a later table answer. The returned view
// points at the record's own text and is not a copy.
std::string_view phrase_hit(std::string_view key) {
    const auto value_of = [](const arl_rec* r) {
        return r != nullptr && r->value != nullptr ? std::string_view(r->value)
                                                   : std::string_view();
    };
    for (const int set : MEMORY_PHRASE_SETS)
        if (auto v = value_of(find_in_list(c_glob[set], key)); !v.empty()) return v;
    if (b_glob[LIST_B_ENGLISH_BULGARIAN].count > 0)
        if (auto v = value_of(find_in_list(b_glob[LIST_B_ENGLISH_BULGARIAN], key)); !v.empty())
            return v;
    for (const int set : MEMORY_NAME_SETS)
        if (auto v = value_of(find_in_list(c_glob[set], key)); !v.empty()) return v;
    return {};
}

std::string memory_cut(std::string s, std::size_t most) {
    if (s.size() > most) s.resize(most);
    return s;
}

// The end of the colour of a sentence hit: when the output holds a blank line, the first
// punctuation character after it that does not stand between digits.
std::size_t sentence_colour_end(std::string_view out, std::size_t from) {
    // For "A\r\r1.5 x." the search starts at index 3, passes the stop at 4 because digits stand on
    // both sides and returns 8, so the final stop itself is not coloured.
    const std::size_t blank = out.find("\r\r", from);
    if (blank == std::string_view::npos) return out.size();
    for (std::size_t i = blank + 2; i < out.size(); ++i) {
        if (!is_member(ascii_punct, out[i])) continue;
        const bool between_digits =
            i > 0 && is_member(ascii_digit, out[i - 1]) && is_member_at(ascii_digit, out, i + 1);
        if (!between_digits) return i;
    }
    return out.size();
}

void write_known(machine_run& m, const machine_sentence& s, std::string_view bg, bool coloured) {
    std::string out;
    const std::size_t at = mix_many_time_codes(bg, s.source(), out);
    const std::int32_t start = machine_write(m, out, s.end_mark);
    if (!coloured) return;
    const std::string done = out + s.end_mark;
    const std::size_t from = std::min(at, out.size());
    const std::size_t to = sentence_colour_end(done, from);
    machine_colour(m, start + pane_units(std::string_view(done).substr(0, from)),
                   start + pane_units(std::string_view(done).substr(0, to)),
                   COLOUR_MACHINE_SENTENCE, false);
}

// The records from first (the sentence's start) to end as one text: the first word, then
// separator and word of the others.
std::string records_text(const sen_rec* first, const sen_rec* end) {
    std::string t;
    // Stops adding records once the cut is reached, so a long stretch without sentence marks does
    // not build a huge string; the last word added may overshoot, hence the cut on return.
    for (const sen_rec* r = first; r != end && t.size() < MACHINE_SENTENCE_CUT; ++r) {
        if (r != first) t.append(sen_sep(*r));
        t.append(sen_word(*r));
    }
    return memory_cut(std::move(t), MACHINE_SENTENCE_CUT);
}

// The sentence from first up to end (excluded); `after` is the separator of end.
machine_sentence make_sentence(const sen_rec* first, const sen_rec* end, std::string_view after,
                               bool no_end, std::string_view no_word) {
    machine_sentence s;
    s.no_end = no_end;
    s.after.assign(after);
    if (gl_fg_subtitle != 0) {
        // tok_floor, not first, is passed as the array start, so that a sentence in the middle of
        // a block is not taken for a new block.
        s.records = compact_subtitle_records(tok_floor, first, end);
        s.timed = records_text(first, end);
    } else {
        s.records.assign(first, end);
    }
    if (no_end && !s.records.empty()) {
        // Replaces the word "No." by the caller's "no" without copying the text: the string behind
        // no_word must outlive the sentence. This has to precede s.text, which is built from the
        // records.
        s.records.back().word = no_word.data();
        s.records.back().word_size = static_cast<std::uint16_t>(no_word.size());
    }
    if (!s.records.empty())
        s.text = records_text(s.records.data(), s.records.data() + s.records.size());
    // Outside subtitles the line ends are cut off: ".\r\r" becomes ".". Subtitles keep the whole
    // separator.
    s.end_mark.assign(gl_fg_subtitle != 0 ? after : after.substr(0, after.find('\r')));
    s.end_mark = memory_cut(std::move(s.end_mark), MACHINE_END_MARK_CUT);
    s.key = s.text;
    normailize_sentence(s.key, s.display);
    return s;
}

bool holds_sentence_mark(std::string_view sep) {
    for (const char c : sep)
        if (is_member(ascii_punctnocomma, c)) return true;
    return false;
}

// A sentence of 3 words adds to known_of_length[2]. One of 9 or more adds only to the totals, and
// write_subtitle_statistics finds it by subtraction.
void count_known(machine_run& m, std::size_t n) {
    ++m.counters.known_sentences;
    m.counters.words_in_known += static_cast<std::int32_t>(n);
    if (n >= 1 && n <= SUBTITLE_COUNTED_LENGTHS) ++m.counters.known_of_length[n - 1];
}

// Asks the sentence tables first, then the phrase tables, and hands what neither knows to
// phrase_cover. A known sentence is counted before the filter is tested, so the filter hides its
// output without changing the statistics.
void look_up_sentence(machine_run& m, const machine_sentence& s) {
    const std::size_t n = s.records.size();
    if (n == 0) return;  // a stretch of time lines holds no spoken word
    ++m.counters.sentences;
    m.counters.words += static_cast<std::int32_t>(n);
    const arl3_rec* hit = machine_sentence_hit(s.end_mark, s.key);
    // A lone "No." falls back on the entry "no" of the plain declarative table.
    if (hit == nullptr && n == 1 && s.no_end) {
        const arl3_rec* r = find_in_list(cs_glob[0], "no");
        if (r != nullptr && r->bg != nullptr) hit = r;
    }
    std::string_view phrase;
    if (hit == nullptr) phrase = phrase_hit(s.key);
    if (hit == nullptr && phrase.empty()) return phrase_cover(s, m);
    count_known(m, n);
    if (!m.filter.empty() && my_strcasestr(s.display, m.filter) == std::string_view::npos) return;
    if (gl_SHOW_PARALLEL_TRANSLATION != 0) {
        const std::int32_t start = machine_write(m, s.display, s.end_mark);
        machine_colour(m, start, start + pane_units(s.display) + pane_units(s.end_mark),
                       COLOUR_MACHINE_ENGLISH, false);
    }
    if (hit != nullptr) return write_known(m, s, hit->bg, true);
    write_known(m, s, phrase, false);
}

std::string filter_text(const platform::Pane* filter) {
    if (!platform::is_window(filter)) return {};
    return utf16_to_cp1251(filter->text());
}

// The most words of a key in any table the cover searches.
template <class Desc>
int longest_key(const Desc& d) {
    int most = 0;
    for (const auto& r : list_records(d)) most = std::max(most, GetWordCountA(first_string(r)));
    return most;
}

int longest_cover_key() {
    // Starts at 1 so that the result is at least one word even with empty tables. A table added to
    // the cover's search belongs here too, or the limit may fall short of its longest key.
    int most = 1;
    for (const cs_array* a :
         {&csc_cust_glob, &csc_glob, &cs_globC, &cse_globC, &csq_globC, &csc_globC})
        most = std::max(most, longest_key((*a)[0]));
    for (const c_glob_rec& d : c_glob) most = std::max(most, longest_key(d));
    most = std::max(most, longest_key(b_glob[LIST_B_ENGLISH_BULGARIAN]));
    return most;
}

}  // namespace

const arl3_rec* machine_sentence_hit(std::string_view end_mark, std::string_view key) {
    const table_family declarative{&cs_cust_glob, &cs_glob};
    const table_family exclamatory{&cse_cust_glob, &cse_glob};
    const table_family question{&csq_cust_glob, &csq_glob};
    const table_family comma{&csc_cust_glob, &csc_glob};
    // A leading blank is stepped over: " !" gives '!', while an empty mark selects no table at
    // all.
    char mark = end_mark.empty() ? '\0' : end_mark[0];
    if (mark == ' ' && end_mark.size() > 1) mark = end_mark[1];
    // Tables are tried in the listed order. After '?' the declarative tables are not asked, and a
    // mark not named here leaves the order empty, so the result is null.
    std::vector<const table_family*> order;
    if (mark == '.' || mark == ';' || mark == ':') order = {&declarative, &exclamatory, &comma};
    if (mark == '!') order = {&exclamatory, &declarative, &comma};
    if (mark == '?') order = {&question, &comma};
    for (const table_family* f : order)
        if (const arl3_rec* r = family_hit(*f, key)) return r;
    return nullptr;
}

// Has to hold before translation_memory is called, which uses the machine pane without a test of
// its own.
bool translation_memory_runs(const engine_run& run) {
    return gl_MACHINE_TRANSLATION != 0 && platform::is_window(run.windows.machine) &&
           colours_source(run.windows.source);
}

void translation_memory(const engine_run& run) {
    machine_run m;
    m.pane = run.windows.machine;
    const platform::Range saved = m.pane->selection();
    const std::int32_t first_line = m.pane->first_visible_line();
    m.pane->set_text(u"");
    m.filter = filter_text(run.windows.machine_filter);
    m.line_ends = gl_fg_subtitle != 0 ? 0 : 1;
    m.longest_key_words = longest_cover_key();
    gl_cover_spans_looked_up = 0;

    const sen_rec* start = tok_floor;
    const std::ptrdiff_t count = tok_end - tok_floor;
    const std::string no_word = "no";
    for (const sen_rec* t0 = tok_floor + 1; t0 < tok_end; ++t0) {
        const std::ptrdiff_t i = t0 - tok_floor;
        if (i % MACHINE_PROGRESS_EVERY == 0) {
            char progress[64];
            std::snprintf(progress, sizeof progress, "machine: %d / %d", static_cast<int>(i),
                          static_cast<int>(count));
            show_status_line(run.windows.status, progress);
        }
        const std::string_view s0 = sen_sep(*t0);
        const std::string_view w0 = sen_word(*t0);
        std::string after(s0);
        bool no_end = false;
        const sen_rec* end = t0;
        if (holds_sentence_mark(s0)) {
            // the separator ends the sentence
        } else if (t0 - 1 >= start && compare_nocase(sen_word(*(t0 - 1)), "no.") == 0 &&
                   (w0.empty() || !is_member(ascii_digit, w0[0]) ||
                    s0.find('\r') != std::string_view::npos)) {
            // "No." holds its own stop, so the separator has none: " " becomes ". " for the choice
            // of tables, and no_end has the word changed to "no". "No. 5" on one line does not get
            // here.
            after = "." + after;
            no_end = true;
        } else if (t0 == tok_end - 1) {
            if (!w0.empty()) {
                end = tok_end;
                after.clear();
            }
        } else {
            continue;
        }
        look_up_sentence(m, make_sentence(start, end, after, no_end, no_word));
        start = end;
    }
    // A text of one record is one sentence, ended by its last record.
    if (tok_end - start == 1 && start == tok_floor && !sen_word(*start).empty()) {
        const bool no_end = compare_nocase(sen_word(*start), "no.") == 0;
        look_up_sentence(m, make_sentence(start, tok_end, no_end ? "." : "", no_end, no_word));
    }
    // Comes after the last sentence, when the counters are complete, and before the selection is
    // restored, because it moves the caret.
    if (gl_fg_subtitle != 0) write_subtitle_statistics(m.pane, m.counters);
    m.pane->set_selection(saved.start, saved.end);
    // scroll_lines is given the first visible line saved before the pane was emptied, a count from
    // the top, so the pane has to be at the top first.
    m.pane->scroll_to_top();
    m.pane->scroll_lines(first_line);
}
