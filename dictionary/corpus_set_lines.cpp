// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/corpus_set_lines.h"

#include "corpus/sets/catalogue.h"
#include "corpus/searches.h"
#include "corpus/sets/summaries.h"
#include "foundation/base/options.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "morphology/lemma_sets.h"
#include "morphology/paradigms.h"
#include "stress/word/inflected_stress.h"

#include <algorithm>
#include <charconv>
#include <span>

namespace {

constexpr std::array<std::uint32_t, 6> RANK_COLOURS{0x010101, 0x6565FF, 0x00AAFF,
                                                    0x7D7DD4, 0x00E000, 0x00A800};
constexpr std::uint32_t RANK_COLOUR_REST = 0x008000;
constexpr std::uint32_t COLOUR_ZERO_MARKED = 0x878787;
constexpr std::uint32_t COLOUR_ZERO_PLAIN = 0xB4B4B4;
constexpr std::uint32_t COLOUR_SMALL_SHARE = 0x787878;
constexpr std::uint32_t COLOUR_CLEAR_FIRST = 0x0000FF;
constexpr std::uint32_t COLOUR_CLEAR_SECOND = 0x00BCFF;
constexpr std::uint32_t COLOUR_CLEAR_SECOND_NOT_REAL = 0x00BFFF;
constexpr std::uint32_t COLOUR_CLEAR_THIRD = 0x9F9FF4;
constexpr std::uint32_t COLOUR_MARKED = 0x008CC0;
constexpr std::uint32_t COLOUR_HARD_EQUAL = 0x0000FF;
constexpr std::uint32_t COLOUR_HARD_INSIDE = 0x007FFF;

constexpr auto NOTE_BG = cp1251(" бг");
constexpr auto NOTE_IRREGULAR = cp1251(" (непров. ударение)");

// The stress lists after b_bulgarian, in the order the line's notes read them.
constexpr std::array<int, 11> NOTE_LISTS{LIST_B_S_SINGLE,    LIST_B_S_RISK,   LIST_B_S_UNSORTED,
                                         LIST_B_S_ALT,       LIST_B_S_BROKEN, LIST_B_S_DIAL,
                                         LIST_B_S_NOT_FOUND, LIST_B_S_SF,     LIST_B_S_LOG,
                                         LIST_B_S_LOG2,      LIST_B_S_LOG3};

bool is_letter(char c) { return ascii_latin_cyrillic[static_cast<unsigned char>(c)] != 0; }
bool is_figure_char(char c) { return (c >= '0' && c <= '9') || c == '/'; }

// The numbers of a figure: r before the "/", d after it (-1 without "/").
struct FigureNumbers {
    int r = 0;
    int d = -1;
};

int leading_number(std::string_view s) {
    int n = 0;
    std::from_chars(s.data(), s.data() + s.size(), n);
    return n;
}

FigureNumbers numbers_of(std::string_view figure) {
    FigureNumbers f;
    f.r = leading_number(figure);
    if (const std::size_t slash = figure.find('/'); slash != std::string_view::npos)
        f.d = leading_number(figure.substr(slash + 1));
    return f;
}

void fill_slot(TranslationSlot& slot, std::string_view word, std::string_view figure) {
    slot.figure.assign(figure.substr(0, SLOT_FIGURE_MAX));
    slot.lemma_count = GetLemmasAll(word.substr(0, SLOT_WORD_MAX), slot.lemmas);
}

// Up to six lemmas of one word of a translation.
struct WordLemmas {
    std::array<std::string, SLOT_LEMMAS> lemma;
    int count = 0;
    std::span<const std::string> list() const {
        return {lemma.data(), static_cast<std::size_t>(count)};
    }
};

bool shares_lemma(const TranslationSlot& slot, std::span<const std::string> lemmas) {
    for (int i = 0; i < slot.lemma_count; ++i)
        for (const std::string& l : lemmas)
            if (equal_nocase(slot.lemmas[static_cast<std::size_t>(i)], l)) return true;
    return false;
}

bool slot_in_use(const TranslationSlots& slots, int s) {
    return s >= 1 || slots.slot[0].lemma_count > 0;
}

// A word of the translation, its offset and length there.
struct TranslationWord {
    std::string text;
    std::int32_t offset = -1;
    WordMatch where() const { return {offset, static_cast<std::int32_t>(text.size())}; }
};

// The first- or second-word match: slots 0 and 1 always, a later slot only while no slot from 1
// on has been matched.
void match_in_order(const TranslationSlots& slots, std::span<const std::string> lemmas,
                    WordMatch where, LineMatches& m, WordMatch SlotMatches::*kind) {
    bool earlier = false;
    for (int s = 0; s < slots.n; ++s) {
        if (!slot_in_use(slots, s)) continue;
        if (s >= 2 && earlier) break;
        if (shares_lemma(slots.slot[static_cast<std::size_t>(s)], lemmas)) {
            m[static_cast<std::size_t>(s)].*kind = where;
            if (s >= 1) earlier = true;
        }
    }
}

// The word itself (an adverb) against every slot.
void match_itself(const TranslationSlots& slots, const TranslationWord& word, LineMatches& m) {
    for (int s = 0; s < slots.n; ++s) {
        const TranslationSlot& slot = slots.slot[static_cast<std::size_t>(s)];
        for (int i = 0; i < slot.lemma_count; ++i)
            if (equal_nocase(slot.lemmas[static_cast<std::size_t>(i)], word.text))
                m[static_cast<std::size_t>(s)].first = word.where();
    }
}

// The lemmas of the word's analyses of the class (after dropping "по-"/"най-" when asked) matched
// in order; returns how many lemmas the word has in that class.
int match_class(const TranslationSlots& slots, const TranslationWord& word,
                const ascii_pos_array& cls, bool drop_comparative, LineMatches& m,
                WordMatch SlotMatches::*kind) {
    WordLemmas lemmas;
    const std::string_view form =
        drop_comparative ? po_nai(word.text) : std::string_view(word.text);
    lemmas.count = GetLemmasSamePos(form, cls, lemmas.lemma);
    if (lemmas.count > 0) match_in_order(slots, lemmas.list(), word.where(), m, kind);
    return lemmas.count;
}

// The scan: every word of letters and hyphens from word number `from` on (counting from 1) against
// every slot; a later word replaces an earlier scan match.
void scan_words(const TranslationSlots& slots, std::string_view t, int from, LineMatches& m) {
    int number = 0;
    WordLemmas lemmas;
    for (std::size_t i = 0; i < t.size();) {
        if (!is_letter(t[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < t.size() && (is_letter(t[i]) || t[i] == '-')) ++i;
        if (++number < from) continue;
        const std::string_view word = t.substr(start, std::min(i - start, MATCH_WORD_MAX));
        lemmas.count = GetLemmasAll(word, lemmas.lemma);
        for (int s = 0; s < slots.n; ++s)
            if (slot_in_use(slots, s) &&
                shares_lemma(slots.slot[static_cast<std::size_t>(s)], lemmas.list()))
                m[static_cast<std::size_t>(s)].scan = {static_cast<std::int32_t>(start),
                                                       static_cast<std::int32_t>(i - start)};
    }
}

constexpr int NO_SCAN = 0;

bool noun_family(int family) { return (family >= 0 && family <= 4) || family == 43; }
bool adjective_family(int family) {
    return family == 7 || family == 24 || family == 45 || family == 46;
}

}  // namespace

TranslationSlots read_slots(std::string_view value) {
    TranslationSlots slots;
    if (value.empty() || value.front() == ':') return slots;
    std::size_t i = 0;
    while (i < value.size() && slots.n < SLOT_COUNT) {
        if (!is_letter(value[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < value.size() && (is_letter(value[i]) || value[i] == '-')) ++i;
        const std::string_view word = value.substr(start, i - start);
        const bool marked = start > 0 && (value[start - 1] == '-' || value[start - 1] == '+');
        if (!marked && i < value.size() && value[i] == '~') ++i;
        const std::size_t figure_start = i;
        while (i < value.size() && is_figure_char(value[i])) ++i;
        const std::string_view figure = value.substr(figure_start, i - figure_start);
        if (!marked) {
            fill_slot(slots.slot[static_cast<std::size_t>(slots.n)], word, figure);
            ++slots.n;
        } else if (slots.slot[0].lemma_count == 0) {
            fill_slot(slots.slot[0], word, figure);
            slots.marked_position = slots.n;
        }
    }
    return slots;
}

TranslationSlots slots_of_word(std::string_view word) {
    const arl_rec* r = word.empty() ? nullptr : find_listed(LIST_B_STATSBG, word);
    if (r == nullptr || r->value == nullptr) return {};
    return read_slots(r->value);
}

std::uint32_t rank_colour(int index) {
    if (index >= 0 && index < static_cast<int>(RANK_COLOURS.size()))
        return RANK_COLOURS[static_cast<std::size_t>(index)];
    return RANK_COLOUR_REST;
}

std::uint32_t marked_slot_colour(const TranslationSlots& slots, int family) {
    const std::string& figure = slots.slot[0].figure;
    if (!figure.empty() && figure.front() == '0') return COLOUR_ZERO_MARKED;
    if (family != FAMILY_NOT_REAL) return COLOUR_MARKED;
    const int position = slots.marked_position;
    const FigureNumbers f = numbers_of(figure);
    if (f.d == -1) return rank_colour(position);
    if (f.d <= 1) return COLOUR_SMALL_SHARE;
    if (position == 1 && f.d >= 50) return COLOUR_CLEAR_FIRST;
    if (position == 2 && f.d <= 9) return COLOUR_CLEAR_SECOND_NOT_REAL;
    if (position == 3 && f.d <= 9) return COLOUR_CLEAR_THIRD;
    return rank_colour(position);
}

std::uint32_t slot_colour(const TranslationSlots& slots, int s) {
    const auto figure_of = [&](int j) -> const std::string& {
        return slots.slot[static_cast<std::size_t>(j)].figure;
    };
    const auto at = [&](int j) { return numbers_of(figure_of(j)); };
    if (!figure_of(s).empty() && figure_of(s).front() == '0') return COLOUR_ZERO_PLAIN;
    const FigureNumbers f = at(s);
    if (f.d == -1) {
        if (f.r == 0) return COLOUR_ZERO_PLAIN;
        int larger = 0;
        for (int j = 1; j < s; ++j)
            if (at(j).r > f.r) ++larger;
        return rank_colour(1 + larger);
    }
    if (f.d <= 1) return COLOUR_SMALL_SHARE;
    if (s == 1) return f.d >= 50 ? COLOUR_CLEAR_FIRST : rank_colour(1);
    const FigureNumbers first = at(1);
    const FigureNumbers before = at(s - 1);
    if (s == 2) {
        if (f.r == first.r) return first.d >= 50 ? COLOUR_CLEAR_FIRST : rank_colour(1);
        if (f.d <= 9 || (f.d <= 19 && first.d >= 51)) return COLOUR_CLEAR_SECOND;
        return rank_colour(2);
    }
    if (s == 3) {
        if (f.r == before.r)
            return before.d <= 9 || (before.d <= 19 && first.d >= 51) ? COLOUR_CLEAR_SECOND
                                                                      : rank_colour(2);
        return f.d <= 9 ? COLOUR_CLEAR_THIRD : rank_colour(3);
    }
    if (s == 4 && f.r == before.r) return before.d <= 9 ? COLOUR_CLEAR_THIRD : rank_colour(3);
    if (s >= 5 && f.r == before.r) return rank_colour(s - 1);
    return rank_colour(s);
}

LineMatches match_translation(const TranslationSlots& slots, int family,
                              std::string_view translation) {
    LineMatches m{};
    const int c = GetWordCountA(translation);
    TranslationWord t1;
    TranslationWord t2;
    t1.offset = Get_Nth_TokenA2(1, translation, t1.text, MATCH_WORD_MAX + 1);
    if (c >= 2) t2.offset = Get_Nth_TokenA2(2, translation, t2.text, MATCH_WORD_MAX + 1);
    int scan_from = 1;
    if (noun_family(family) || adjective_family(family) || family == FAMILY_VERB_AZ ||
        family == FAMILY_VERB_DA || family == 48) {
        const ascii_pos_array& cls = noun_family(family)        ? ascii_noun
                                     : adjective_family(family) ? ascii_adj
                                     : family == FAMILY_VERB_AZ ? ascii_verb_az
                                     : family == FAMILY_VERB_DA ? ascii_verb_da
                                                                : ascii_verb;
        const int found =
            match_class(slots, t1, cls, adjective_family(family), m, &SlotMatches::first);
        scan_from = found == 0 ? 1 : (c >= 2 ? 2 : NO_SCAN);
    } else if (family == 8 || family == FAMILY_ADV || family == 47) {
        const bool adverb = TypeHas(t1.text, ROW_ADVERB) != 0;
        if (adverb) match_itself(slots, t1, m);
        if (family == 8 && c >= 2) match_class(slots, t2, ascii_adj, true, m, &SlotMatches::second);
        scan_from = !adverb && c >= 2 ? 1 : NO_SCAN;
    } else if (family == 15) {
        scan_from = NO_SCAN;
        if (c == 1) {
            match_class(slots, t1, ascii_verb, false, m, &SlotMatches::first);
        } else if (TypeHasAscii(t2.text, ascii_verb) >= 0) {
            match_class(slots, t2, ascii_verb, false, m, &SlotMatches::second);
            scan_from = 3;
        } else {
            scan_from = 1;
        }
    } else if (family == 5 || family == 6 || family == 44) {
        const bool adjective = TypeHasAscii(t1.text, ascii_adj) >= 0;
        if (adjective) match_class(slots, t1, ascii_adj, false, m, &SlotMatches::first);
        const bool noun = c >= 2 && TypeHasAscii(t2.text, ascii_noun) >= 0;
        if (noun) match_class(slots, t2, ascii_noun, false, m, &SlotMatches::second);
        scan_from = !adjective || (c >= 2 && !noun) ? 1 : NO_SCAN;
    }
    if (scan_from != NO_SCAN) scan_words(slots, translation, scan_from, m);
    return m;
}

std::uint32_t lookup_label_colour(int family, int synset, std::string_view key,
                                  const char* translation) {
    if (family != FAMILY_HARD) return family_label_colour(family, synset, label_use::lookup);
    if (translation == nullptr) return COLOUR_LABEL_PLAIN;
    std::string summary;
    concatenate_c_words(key, summary, true, false, false);
    std::erase(summary, '`');
    const std::string_view t = translation;
    if (summary == t) return COLOUR_HARD_EQUAL;
    if (summary.find(t) != std::string::npos) return COLOUR_HARD_INSIDE;
    return COLOUR_LABEL_PLAIN;
}

std::string stress_notes(std::string_view translation) {
    std::string notes;
    if (list_holds(LIST_B_BULGARIAN, translation)) {
        std::string stressed;
        if (get_stress_from_nonlemma(translation, stressed) == 1) {
            if (contains(stressed, '`'))
                notes.append("  ").append(stressed);
            else
                notes.append(NOTE_BG.view());
        }
    } else {
        for (const int list : NOTE_LISTS) {
            const arl_rec* r = find_listed(list, translation);
            if (r == nullptr) continue;
            if (r->value != nullptr)
                notes.append(" ").append(r->value).append(stress_source_note(list));
            break;
        }
    }
    if (std::string rank; rank5000(translation, rank) == 1)
        notes.append(" (").append(rank).append(")");
    if (descriptor(LIST_B_STRESS_FILE32).count != 0) {
        const int row = IsLemma(translation);
        if (row >= 0) {
            std::string key(translation);
            key.append("_").append(bgtype_ar[static_cast<std::size_t>(row)].name);
            if (list_holds(LIST_B_STRESS_FILE32, key)) notes.append(NOTE_IRREGULAR.view());
        }
    }
    return notes;
}

ColouredLine corpus_set_line(std::string_view label, int family, int synset, std::string_view key,
                             const char* translation, const TranslationSlots& slots) {
    ColouredLine line;
    append_cut(line.text, label);
    append_cut(line.text, ": ");
    append_cut(line.text, key);
    append_cut(line.text, translation != nullptr ? " " : " (no definition)");
    if (translation != nullptr) append_cut(line.text, translation);
    blanks_for_underscores(line.text);
    const auto l = static_cast<std::int32_t>(label.size());
    const auto k = static_cast<std::int32_t>(key.size());
    const std::uint32_t label_colour = lookup_label_colour(family, synset, key, translation);
    line.ranges = {{0, l + 1, label_colour}, {l + 1, l + k + 2, COLOUR_LINE_TEXT}};
    if (translation == nullptr) return line;

    std::string shown(translation);
    blanks_for_underscores(shown);
    const bool painted = family != FAMILY_HARD;
    LineMatches m{};
    if (painted) {
        m = match_translation(slots, family, shown);
        for (int s = 1; s <= slots.n; ++s) {
            const int slot = s == slots.n ? 0 : s;
            const std::string& figure = slots.slot[static_cast<std::size_t>(slot)].figure;
            if (m[static_cast<std::size_t>(slot)].any() && !figure.empty()) {
                append_cut(line.text, " ");
                append_cut(line.text, figure);
            }
        }
    }
    const auto q = static_cast<std::int32_t>(line.text.size());
    append_cut(line.text, stress_notes(translation));
    const std::int32_t t0 = l + k + 3;
    line.ranges.push_back({t0, q, COLOUR_LINE_TEXT, Paint::bold});
    if (static_cast<std::int32_t>(line.text.size()) > q)
        line.ranges.push_back({q, static_cast<std::int32_t>(line.text.size()), COLOUR_LINE_NOTES});
    if (!painted) return line;
    const auto paint = [&](const SlotMatches& sm, std::uint32_t colour) {
        for (const WordMatch* w : {&sm.first, &sm.second, &sm.scan})
            if (w->found())
                line.ranges.push_back(
                    {t0 + w->offset, t0 + w->offset + w->length, colour, Paint::bold});
    };
    if (!slots.slot[0].figure.empty()) paint(m[0], marked_slot_colour(slots, family));
    for (int s = 1; s < slots.n; ++s) paint(m[static_cast<std::size_t>(s)], slot_colour(slots, s));
    return line;
}

void print_c_colored_lines(platform::Pane* pane, std::string_view word) {
    if (gl_PRINT_C_SYNSETS == 0 || word.empty()) return;
    const TranslationSlots slots = slots_of_word(word);
    for (int set = 0; set < C_GLOB_CT; ++set) {
        const arl_rec* r = find_in_set(set, word);
        if (r == nullptr) continue;
        const c_glob_rec& d = c_glob[static_cast<std::size_t>(set)];
        append_coloured_line(pane,
                             corpus_set_line(d.label, d.family, d.synset, r->key, r->value, slots));
    }
}
