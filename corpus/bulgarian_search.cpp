// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/bulgarian_search.h"

#include "corpus/sets/catalogue.h"
#include "corpus/coloured_lines.h"
#include "corpus/searches.h"
#include "corpus/sets/summaries.h"
#include "foundation/base/program_windows.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/ranks.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "morphology/type_classes.h"
#include "platform/backend.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// Finds the corpus entries whose translation contains a given Bulgarian word and prints them as
// coloured lines. The main search first gathers what the morphology says of the word, uses those
// facts to choose which set families to read, then walks the sets, the bulk list and the three
// groups of sentence tables. Global flags steer it: one bars a second search while one runs, one
// asks for a single unfiltered run, and one ends the walk of the sets. Two smaller lookups at the
// end use fixed groups of families instead of morphology.
constexpr std::uint32_t COLOUR_BG_HIT_KEY = 0x010101;
constexpr std::uint32_t COLOUR_BG_HIT_TRANSLATION = 0xFF3800;
constexpr std::uint32_t COLOUR_BG_SENTENCE_HEADING = 0x878787;
constexpr std::string_view NO_RANK_ENDING = " (-en)";

// Both set tests are numeric ranges, so they depend on the order of the SET_ constants, and a set
// numbered between two ends is skipped as well. The rule holds for the unfiltered search too,
// which bypasses family_admitted but not this test.
bool never_searched_for_bg(int set) {
    return (set >= SET_ALL_FEM && set <= SET_ALL_PL) || (set >= SET_HARD && set <= SET_HARD3) ||
           family_of(set) == FAMILY_ERROR_EN;
}

// Families 18 to 21 stand in no row of the admission table, so a word judged by that table never
// reaches them; get_EN_from_BG_in_c_word adds them to the name families by this test.
bool abbreviation_family_of_bg(int family) { return family >= 18 && family <= 21; }

struct bg_admission_row {
    bool bg_word_facts::*fact;  // nullptr: always
    // An initializer_list does not own its numbers. The braces in the static table keep the
    // backing arrays alive as long as the table; a row filled by later assignment from a braced
    // list would be left pointing at a dead array.
    std::initializer_list<int> families;
};

bool listed_in(std::initializer_list<int> families, int family) {
    return std::find(families.begin(), families.end(), family) != families.end();
}

// One matching row is enough, and a family may stand in several rows: 9 is admitted by noun, adj,
// verb_da or verb_az. With noun as the only fact set, family 44 passes through the noun row, 8
// passes through a row without a fact, and 7 is refused because only the adj row lists it. A
// family in no row, such as 37, is refused whatever the facts.
bool bg_admitted_by_table(const bg_word_facts& f, int family) {
    static const bg_admission_row rows[] = {
        {nullptr, {62, 29, 57, 60, 61, 63, 65}},
        {&bg_word_facts::noun, {0, 1, 2, 3, 4, 17, 43, 5, 44, 6, 9}},
        {&bg_word_facts::adj, {7, 24, 45, 46, 8, 5, 44, 9}},
        {&bg_word_facts::p188, {10}},
        {nullptr, {11, 12, 8}},
        {&bg_word_facts::verb_da, {14, 48, 15, 16, 9, 24, 46}},
        {&bg_word_facts::verb_az, {13, 48, 15, 16, 9, 24, 46}},
        {&bg_word_facts::p189, {26}},
        {&bg_word_facts::p190, {27}},
        {&bg_word_facts::p192, {25, 26, 10, 11, 12, 47, 8}},
        {&bg_word_facts::propr, {34, 55}},
        {&bg_word_facts::name, {30, 31, 32, 52, 53}},
        {&bg_word_facts::place, {33, 54}},
        {&bg_word_facts::cult, {35, 56}},
        {&bg_word_facts::trans, {36, 49, 50, 51}},
        {&bg_word_facts::numeral, {22, 23}},
    };
    for (const bg_admission_row& r : rows)
        if ((r.fact == nullptr || f.*(r.fact)) && listed_in(r.families, family)) return true;
    return false;
}

// A name that find_bgtype does not know gives a negative row; the test stops that row from
// reaching TypeHas and answers false.
bool bg_has_paradigm(std::string_view word, std::string_view name) {
    const int row = find_bgtype(name);
    return row >= 0 && TypeHas(word, row) != 0;
}

// Runs while it lives; a search that finds the guard set leaves it to the one that set it.
class bg_search_guard {
public:
    // Only the object that found the flag at 0 sets it and later clears it. A nested object
    // therefore cannot release the flag while the outer search is still running. Copying is
    // deleted because two owners would both clear it.
    bg_search_guard() : owner_(fg_BG_in_c_running == 0) {
        if (owner_) fg_BG_in_c_running = 1;
    }
    ~bg_search_guard() {
        if (owner_) fg_BG_in_c_running = 0;
    }
    bg_search_guard(const bg_search_guard&) = delete;
    bg_search_guard& operator=(const bg_search_guard&) = delete;
    bool owner() const { return owner_; }

private:
    bool owner_;
};

// The summary shown after a translation: none when it says no more than the translation.
std::string bg_summary_of(std::string_view key, std::string_view translation) {
    std::string s;
    concatenate_c_words_stress(key, s, false, true, true);
    // The comparison is strict, so a summary consisting of nothing but the ending is kept whole.
    // The ending has to go before the comparison with the translation, or a summary differing only
    // by it would be shown as a repeat.
    if (s.size() > NO_RANK_ENDING.size() && s.ends_with(NO_RANK_ENDING))
        s.resize(s.size() - NO_RANK_ENDING.size());
    if (s == translation) s.clear();
    return s;
}

// The text is label, ": ", key, blank, translation and, if present, blank and summary. The ranges
// are computed from the sizes of the parts, so any change to the separators must be matched in the
// offsets. With a label of 1 byte, a key of 3 and a translation of 4, the label takes 0 to 2, the
// key 2 to 6 and the translation 6 to 11, its first letter at 7. `o` is the byte offset of the
// match inside the translation and `w` its length.
ColouredLine bg_hit_line(const c_glob_rec& set, std::string_view key, std::string_view t,
                         std::string_view s, std::size_t o, std::size_t w) {
    ColouredLine line;
    append_cut(line.text, set.label);
    append_cut(line.text, ": ");
    append_cut(line.text, key);
    append_cut(line.text, " ");
    append_cut(line.text, t);
    if (!s.empty()) {
        append_cut(line.text, " ");
        append_cut(line.text, s);
    }
    blanks_for_underscores(line.text);
    const std::size_t l = set.label.size();
    const std::size_t k = key.size();
    const std::size_t t_end = l + k + 3 + t.size();
    line.ranges = {
        {0, line_pos(l + 1), family_label_colour(set.family, set.synset, label_use::search)},
        {line_pos(l + 1), line_pos(l + k + 2), COLOUR_BG_HIT_KEY},
        {line_pos(l + k + 2), line_pos(t_end), COLOUR_BG_HIT_TRANSLATION},
        {line_pos(t_end), line_pos(line.text.size()), COLOUR_BG_SUMMARY},
        {line_pos(l + k + 3 + o), line_pos(l + k + 3 + o + w), 0, Paint::bold_only}};
    return line;
}

ColouredLine bg_sentence_line(std::string_view label, std::uint32_t label_colour,
                              const arl3_rec& pair, std::size_t o, std::size_t w) {
    // Only the text of sentence_line is kept; its ranges are replaced below, which is why the two
    // positions passed are 0.
    ColouredLine line = sentence_line(label, label_colour, pair, 0, 0);
    // A closing mark stored apart in en_end takes one more byte of the line. With a label of 1
    // byte, an English sentence of 4 and such a mark, e is 5 and the Bulgarian sentence starts at
    // l + e + 3 = 9.
    const std::size_t e = std::string_view(pair.en).size() + (pair.en_end != 0 ? 1 : 0);
    const std::size_t l = label.size();
    line.ranges = {{0, line_pos(l + 1), label_colour},
                   {line_pos(l + 1), line_pos(l + e + 2), COLOUR_BG_HIT_KEY},
                   {line_pos(l + e + 2), line_pos(line.text.size()), COLOUR_BG_HIT_TRANSLATION},
                   {line_pos(l + e + 3 + o), line_pos(l + e + 3 + o + w), 0, Paint::bold_only}};
    return line;
}

void bg_word_heading(platform::Pane* pane, std::string_view word) {
    append_empty_line(pane);
    append_line_in(pane, std::string(word) + ":", COLOUR_BG_WORD_HEADING);
}

// Here the whole value must equal the word, ignoring case; a value that merely contains the word
// is passed over, unlike in the sets. No heading is printed and nothing is reported back to the
// caller.
void bg_bulk_lines(std::string_view word, platform::Pane* pane) {
    for (const arl_rec& r : list_records(descriptor(LIST_B_ENGLISH_BULGARIAN))) {
        if (r.value == nullptr || !equal_nocase(r.value, word)) continue;
        const std::string line =
            cut_copy("bulk: " + std::string(r.key) + " " + std::string(r.value), BG_BULK_LINE_MAX);
        append_line_in(pane, line, COLOUR_BG_HIT_TRANSLATION);
    }
}

}  // namespace

// The bounds are inclusive: 38 and 49 belong, 39 and 48 do not. Family 62 is left out although the
// admission table always admits it, so a capitalised unknown word does not read it while a known
// word does.
bool name_family(int family) {
    return family == 29 || (family >= 30 && family <= 38) || (family >= 49 && family <= 57) ||
           family == 60 || family == 61 || family == 63 || family == 65;
}

bg_word_facts facts_of_bg_word(std::string_view word) {
    bg_word_facts f;
    f.known = list_holds(LIST_B_BULGARIAN, word);
    f.proper_only = IsTypeProperOnly(word) != 0;
    // The empty test comes first because front() on an empty view is undefined.
    f.upper_first = !word.empty() && is_member(ascii_upper, word.front());
    f.noun = TypeHasAscii(word, ascii_noun) != 0;
    f.adj = TypeHasAscii(word, ascii_adj) != 0;
    f.verb_az = TypeHasAscii(word, ascii_verb_az) != 0;
    f.verb_da = TypeHasAscii(word, ascii_verb_da) != 0;
    f.numeral = TypeHasAscii(word, ascii_numeral) != 0;
    f.p188 = bg_has_paradigm(word, "188");
    f.p189 = bg_has_paradigm(word, "189");
    f.p190 = bg_has_paradigm(word, "190");
    f.p192 = bg_has_paradigm(word, "192");
    f.propr = bg_has_paradigm(word, "propr");
    f.cult = bg_has_paradigm(word, "cult");
    f.trans = bg_has_paradigm(word, "trans");
    // A word of paradigm name_place sets both name and place, and so opens the families of both
    // rows.
    f.name = bg_has_paradigm(word, "name") || bg_has_paradigm(word, "name_place");
    f.place = bg_has_paradigm(word, "name_place") || bg_has_paradigm(word, "place");
    return f;
}

// A word that is unknown or only a proper name is judged by its first letter: in lower case it
// opens every family but FAMILY_ERROR_EN, with a capital only the name families. For any other
// word the table decides and the capital plays no part.
bool family_admitted(const bg_word_facts& facts, int family) {
    if (family == FAMILY_ERROR_EN) return false;
    const bool open = !facts.known || facts.proper_only;
    if (open) return !facts.upper_first || name_family(family);
    return bg_admitted_by_table(facts, family);
}

int search_BG_in_c_sentence(std::string_view word, platform::Pane* pane, const cs_array& statements,
                            const cs_array& exclamations, const cs_array& questions,
                            const cs_array& commas, std::string_view heading,
                            std::uint32_t label_colour) {
    if (word.empty()) return 0;
    const std::array<const cs_array*, 4> arrays{&statements, &exclamations, &questions, &commas};
    int printed = 0;
    // Each of the four arrays must hold at least gl_csct tables. Hits come out as table 0 of
    // statements, exclamations, questions and commas, then table 1 of each, and so on.
    for (int table = 0; table < gl_csct; ++table)
        for (const cs_array* tables : arrays) {
            const cs_glob_rec& t = (*tables)[static_cast<std::size_t>(table)];
            for (const arl3_rec& pair : list_records(t)) {
                if (pair.bg == nullptr) continue;
                const std::size_t o = my_strcasestr_word(pair.bg, word);
                if (o == std::string_view::npos) continue;
                // The headings wait for the first hit, so a group without hits leaves no trace in
                // the pane.
                if (printed == 0) {
                    bg_word_heading(pane, word);
                    append_line_in(pane, heading, COLOUR_BG_SENTENCE_HEADING, 0);
                }
                append_coloured_line(pane,
                                     bg_sentence_line(t.label, label_colour, pair, o, word.size()));
                printed = 1;
            }
        }
    return printed;
}

bg_search_hits search_BG_in_c_word(std::string_view word, platform::Pane* target,
                                   const bg_search_status& status) {
    // The guard is built before any early return, and its destructor clears the flag on every way
    // out. It matters because pump_events below can run a handler that calls this function again;
    // that inner call gets ran == false. `word` is a view, so the caller's text must stay
    // unchanged while those events run.
    const bg_search_guard guard;
    bg_search_hits found;
    if (!guard.owner() || word.size() <= 1) return found;
    found.ran = true;
    const bg_word_facts facts = facts_of_bg_word(word);
    bool unfiltered = false;
    // A set gl_cancel makes this one run skip family_admitted. It is put back to 0 at once, so the
    // next search filters again.
    if (gl_cancel != 0) {
        unfiltered = true;
        gl_cancel = 0;
        if (platform::is_window(status.text) && fg_rtf_running == 0 && fg_audio_running == 0)
            if (platform::Window* label = status.text->child(BIG_CONTROL_1276))
                label->set_caption(u"");
    }
    bool cancelled = false;
    int searched = 0;
    int hits = 0;
    for (int set = 0; set < C_GLOB_CT; ++set) {
        if (never_searched_for_bg(set)) continue;
        // What is waiting (Esc among it) runs before each set; the limit only bounds a busy queue,
        // so a slow moment can never pass the waiting events over.
        platform::pump_events(PUMP_LIMIT_US);
        // The request is used up here, so it does not stop the next search. Only the walk of the
        // sets ends: the bulk lines and the sentence tables still follow. The test stands before
        // the admission check, so a long run of refused sets can be interrupted too.
        if (gl_cancel_BG_in_c != 0) {
            gl_cancel_BG_in_c = 0;
            cancelled = true;
            break;
        }
        const c_glob_rec& d = c_glob[static_cast<std::size_t>(set)];
        if (!unfiltered && !family_admitted(facts, d.family)) continue;
        // Counts the sets actually read, not the set's number, so the progress shown moves in
        // steps of one.
        ++searched;
        for (const arl_rec& r : list_records(d)) {
            if (r.value == nullptr) continue;
            const std::string_view t = r.value;
            const std::size_t o = my_strcasestr_word(t, word);
            if (o == std::string_view::npos) continue;
            if (hits == 0) bg_word_heading(target, word);
            append_coloured_line(target,
                                 bg_hit_line(d, r.key, t, bg_summary_of(r.key, t), o, word.size()));
            // Keys are not made unique: a key that matches in two sets is listed twice, in step
            // with the printed lines.
            found.keys.emplace_back(r.key);
            ++hits;
        }
        show_status_line(status.label, "(ESC to cancel) " + std::string(word) + " " +
                                           std::to_string(searched) + " " + std::string(d.label));
    }
    bg_bulk_lines(word, target);
    // The window is tested again because events handled during the walk may have closed it.
    if (platform::is_window(status.text))
        show_status_line(status.label,
                         (cancelled ? "BG CANCELED! (" : "DONE! (") + std::to_string(hits) + ")");
    // Bulk lines do not count here; only a hit in a set or, below, in a sentence table makes this
    // 1.
    found.printed = hits > 0 ? 1 : 0;
    constexpr std::array<std::string_view, 3> headings{"----- sentence (custom)-----\n",
                                                       "-------- sentence --------\n",
                                                       "----- sentence (comma)-----\n"};
    const std::array<sentence_group, 3> groups = sentence_groups();
    // headings[i] belongs to groups[i], so the two arrays must keep the same order. Each group
    // that has hits prints the word heading again above its own.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const sentence_group& g = groups[i];
        if (search_BG_in_c_sentence(word, target, *g.statements, *g.exclamations, *g.questions,
                                    *g.commas, headings[i], g.label_colour) != 0)
            found.printed = 1;
    }
    return found;
}

// A set that holds the key without a translation does not end the search; the next name-family set
// is tried.
const arl_rec* first_bg_word_from_c(std::string_view key) {
    if (key.empty()) return nullptr;
    for (int set = 0; set < C_GLOB_CT; ++set) {
        if (!name_family(family_of(set))) continue;
        const arl_rec* r = find_in_set(set, key);
        if (r != nullptr && r->value != nullptr) return r;
    }
    return nullptr;
}

void get_EN_from_BG_in_c_word(std::string_view word, std::string& out) {
    out.clear();
    // The result is held to 4095 bytes.
    const std::size_t room = EN_FROM_BG_ROOM - 1;
    for (int set = 0; set < C_GLOB_CT; ++set) {
        const int family = family_of(set);
        if (never_searched_for_bg(set) ||
            !(name_family(family) || abbreviation_family_of_bg(family)))
            continue;
        const c_glob_rec& d = c_glob[static_cast<std::size_t>(set)];
        for (const arl_rec& r : list_records(d)) {
            if (r.value == nullptr || my_strcasestr_word(r.value, word) == std::string_view::npos)
                continue;
            const std::string s = bg_summary_of(r.key, r.value);
            // The rank is divided as an integer, so 12345 shows as 12K and anything from 0 to 999
            // as 0K.
            std::string line = "/" + std::string(r.key) + " " +
                               std::to_string(GetCorpusRankInt(r.key) / 1000) + "K " +
                               std::string(d.label) + ":";
            if (!s.empty()) line += " " + s;
            // The line break goes in front of every line but the first, so the result never ends
            // with a separator of its own unless the cut falls right after one.
            if (!out.empty()) line.insert(0, "\r\n");
            // Returning here keeps the subtraction in the next line from wrapping below zero. The
            // last line may be cut in the middle: with 4090 bytes filled, 5 remain, enough for CR
            // LF and three more bytes.
            if (out.size() >= room) return;
            out += line.substr(0, room - out.size());
        }
    }
}
