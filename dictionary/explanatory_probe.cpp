// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/explanatory_probe.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "foundation/text/collectors.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "morphology/candidate_forms.h"
#include "morphology/lemma_sets.h"

namespace {

// Looks for a word's entries in LIST_B_BULGARIAN_M by trying many spellings of it. The candidates
// are the word's lemmas or possible forms and the word itself; each is tried bare and with a
// backtick at every position, and each of those with 33 endings. print_explanatory_entries picks
// the panes and the candidates, probe_one_candidate does the lookups, and a probe_writer prints
// each hit at once into one or two panes. The writer remembers what it has printed, so one
// instance serves the whole call and finish comes after the last candidate.
constexpr char PROBE_STRESS_MARK = '`';
constexpr auto PROBE_HEADING_FIRST = cp1251("тълковен:");
constexpr auto PROBE_HEADING_OTHER = cp1251("тълковен (друга лема):");
constexpr auto PROBE_NO_COMMENT = cp1251(" (липсва коментар)");
constexpr auto PROBE_SE = cp1251("_СЕ");
constexpr auto PROBE_SI = cp1251("_СИ");

const std::array<std::string, 33>& probe_ending_texts() {
    // Built once and kept for the life of the program. The 33 places are filled exactly: 3 bare,
    // 15 for the digits 1 to 5, 3 and 9 for the first suffix, 3 for the second; one more call of
    // three would write past the array.
    static const std::array<std::string, 33> endings = [] {
        std::array<std::string, 33> e;
        std::size_t n = 0;
        auto three = [&](const std::string& base) {
            e[n++] = base;
            e[n++] = base + ",";
            e[n++] = base + ".";
        };
        three("");
        for (char d = '1'; d <= '5'; ++d) three(std::string(1, d));
        three(std::string(PROBE_SE.view()));
        for (char d = '1'; d <= '3'; ++d) three(std::string(PROBE_SE.view()) + d);
        three(std::string(PROBE_SI.view()));
        return e;
    }();
    return endings;
}

// The probes of a candidate: itself, the mark before each of its characters, the mark at its end.
std::vector<std::string> probes_of_candidate(std::string_view c) {
    std::vector<std::string> probes{cut_copy(c, PROBE_MAX)};
    // The bound is inclusive so that the last round puts the mark after the final character: "ab"
    // gives "ab", "`ab", "a`b" and "ab`".
    for (std::size_t i = 0; i <= c.size(); ++i) {
        std::string p(c);
        p.insert(i, 1, PROBE_STRESS_MARK);
        probes.push_back(cut_copy(p, PROBE_MAX));
    }
    return probes;
}

// An entry laid out over several lines: a sense or group mark starts a line, and so does a
// first sense "1." after a blank.
std::string probe_laid_out(std::string line) {
    // Each break overwrites the character before the mark, so the length of the line does not
    // change. Starting at 1 keeps i - 1 inside the line.
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '#' || line[i] == '@') line[i - 1] = '\r';
        // " 1." becomes "\r#.", while "11." is left alone because neither digit has both the blank
        // before it and the dot after it.
        if (line[i] == '1' && i + 1 < line.size() && line[i + 1] == '.' &&
            (line[i - 1] == ' ' || line[i - 1] == '\xA0')) {
            line[i - 1] = '\r';
            line[i] = '#';
        }
    }
    return line;
}

// p is the pane position where the line starts: with p = 100, "ab" in "ab ab" is coloured at 100
// to 102 and 103 to 105.
void probe_highlight(platform::Pane* pane, std::int32_t p, std::string_view line,
                     std::string_view what) {
    // An empty text could match without moving from forward, and the loop would not end.
    if (what.empty()) return;
    for (std::size_t from = 0; from < line.size();) {
        const std::size_t at = my_strcasestr(line.substr(from), what);
        if (at == std::string_view::npos) return;
        const auto start = p + static_cast<std::int32_t>(from + at);
        ColorRangeOn(pane, start, start + static_cast<std::int32_t>(what.size()), COLOUR_AND_BOLD,
                     COLOUR_PROBE_WORD, 0);
        from += at + what.size();
    }
}

// The second pane may be null, so each use of a pane is guarded by is_window.
class probe_writer {
public:
    probe_writer(platform::Pane* target, platform::Pane* second)
        : target_(target), second_(second) {}

    bool found() const { return any_; }

    // One entry of candidate number `candidate`, found as probe + ending.
    void entry(const arl_rec& r, std::string_view c, std::string_view probe_with_ending,
               int candidate) {
        // Emptied only at the first hit, so a lookup that finds nothing leaves the second pane's
        // text standing.
        if (!any_ && platform::is_window(second_)) ACPtoREdefKill(second_, "");
        std::string line(r.key);
        if (r.value != nullptr && *r.value != '\0')
            line.append(" ").append(r.value);
        else
            line.append(PROBE_NO_COMMENT.view());
        line = probe_laid_out(cut_copy(line, PROBE_LINE_MAX));
        // any_ and last_candidate_ change only after this loop; otherwise the second pane would
        // miss the heading the first one got.
        for (platform::Pane* pane : {target_, second_}) {
            if (!platform::is_window(pane)) continue;
            if (!any_) {
                heading(pane, PROBE_HEADING_FIRST.view());
            } else if (candidate == last_candidate_) {
                KivShowMessage(pane, "", 1);
            } else {
                KivShowMessage(pane, "", 1);
                heading(pane, PROBE_HEADING_OTHER.view());
            }
            // Taken before printing, because the pane's present end is where the line will begin.
            const std::int32_t p = SelectReEnd(pane).end;
            KivShowMessage(pane, line, 1);
            // The whole line is coloured first so that the highlights below are laid over it.
            ColorRangeOn(pane, p, p + static_cast<std::int32_t>(line.size()), COLOUR_AND_BOLD,
                         0x000000, 0);
            probe_highlight(pane, p, line, c);
            probe_highlight(pane, p, line, probe_with_ending);
            // Shortened candidates also mark words with a different last letter or two. At least 4
            // characters remain: 5 are cut to 4, 6 to 5 and 4.
            if (c.size() >= 5) probe_highlight(pane, p, line, c.substr(0, c.size() - 1));
            if (c.size() >= 6) probe_highlight(pane, p, line, c.substr(0, c.size() - 2));
        }
        any_ = true;
        last_candidate_ = candidate;
    }

    void finish() {
        if (!any_) return;
        for (platform::Pane* pane : {target_, second_})
            if (platform::is_window(pane)) {
                KivShowMessage(pane, "", 1);
                move_carret_to_the_start(pane);
            }
    }

private:
    static void heading(platform::Pane* pane, std::string_view text) {
        const std::int32_t p = SelectReEnd(pane).end;
        KivShowMessage(pane, text, 1);
        ColorRangeOn(pane, p, p + static_cast<std::int32_t>(text.size()), COLOUR_AND_BOLD,
                     COLOUR_PROBE_HEADING, 0);
    }

    platform::Pane* target_;
    platform::Pane* second_;
    bool any_ = false;
    int last_candidate_ = -1;
};

// Does not stop at a hit, so every listed spelling is printed under the same candidate number.
bool probe_one_candidate(std::string_view c, int number, probe_writer& out) {
    bool found = false;
    for (const std::string& probe : probes_of_candidate(c))
        for (const std::string& ending : probe_ending_texts()) {
            const std::string headword = probe + ending;
            const arl_rec* r = find_listed(LIST_B_BULGARIAN_M, headword);
            if (r == nullptr) continue;
            out.entry(*r, c, headword, number);
            found = true;
        }
    return found;
}

}  // namespace

// The views point into the static strings and stay valid after the return.
std::array<std::string_view, 33> probe_endings() {
    std::array<std::string_view, 33> e;
    for (std::size_t i = 0; i < e.size(); ++i) e[i] = probe_ending_texts()[i];
    return e;
}

void print_explanatory_entries(std::string_view key, LookupSource from, const lookup_windows& w,
                               const lookup_panes& panes, bool stressed_in_info_bottom) {
    if (!maintainer_mode() || gl_cancel != 0 || stressed_in_info_bottom ||
        descriptor(LIST_B_BULGARIAN_M).count == 0)
        return;
    platform::Pane* target = panes.primary;
    // The entries move to the info window's top pane when the key is not in LIST_B_BULGARIAN_RTF.
    if (from != LookupSource::info_top && panes.primary_is == LookupPane::info_bottom &&
        !list_holds(LIST_B_BULGARIAN_RTF, key))
        target = w.info_top;
    if (!platform::is_window(target)) return;
    // A null second pane keeps entries from being printed twice when the target already is
    // text_bottom.
    probe_writer out(target, target != w.text_bottom ? w.text_bottom : nullptr);

    std::vector<std::vector<std::string>> passes;
    const bool forms_mode =
        !list_holds(LIST_B_BULGARIAN, key) && get_all_possible_forms_SAMETYPE(key, 0) > 0;
    if (forms_mode) {
        std::vector<std::string> forms;
        for (const g_rec& r : slot_records(SAMETYPE_SLOT)) forms.emplace_back(r.str);
        // The empty first pass makes the key itself be tried first; the forms follow only if it
        // found nothing.
        passes = {{}, std::move(forms)};
    } else {
        std::array<std::string, PROBE_LEMMAS_MAX> lemmas;
        const int n = GetLemmasAll(key, lemmas);
        // A negative count is taken as no lemmas, which leaves only the key to try.
        passes = {{lemmas.begin(), lemmas.begin() + std::max(0, n)}};
    }
    bool key_was_candidate = false;
    int number = 0;
    for (std::size_t pass = 0; pass < passes.size(); ++pass) {
        if (pass > 0 && out.found()) break;
        for (const std::string& c : passes[pass]) {
            if (equal_nocase(c, key)) key_was_candidate = true;
            // Each candidate gets its own number, which is how the writer knows when to print the
            // heading for another lemma.
            probe_one_candidate(c, number++, out);
        }
        if (!key_was_candidate) probe_one_candidate(key, number++, out);
    }
    out.finish();
}
