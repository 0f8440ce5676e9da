// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/end/phrase_cover.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <span>

#include "engine/report.h"
#include "foundation/base/encoding.h"
#include "foundation/base/run_state.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "morphology/agreement.h"
#include "morphology/analysis.h"
#include "morphology/inflection.h"
#include "tools/subtitles.h"

namespace {

// The corpus sets by their number, which is also the source tag of a translation taken from them.
constexpr std::int32_t C_C11 = 0;
// These numbers index c_glob and are repeated as plain literals in set_groups() and in the tag
// tests further down, so a renumbered set has to be changed in all of those places.
constexpr std::int32_t C_TWO11 = 46;
constexpr std::int32_t C_THREE11 = 58;
constexpr std::int32_t C_ADV11 = 133;
constexpr std::int32_t C_ADV_WHEN11 = 166;
constexpr std::int32_t C_ADV_WHERE11 = 181;
constexpr std::int32_t C_ABBF11 = 333;
constexpr std::int32_t C_ABBN11 = 335;
constexpr std::int32_t C_ABBPL11 = 337;
constexpr std::int32_t C_NUM11 = 339;
constexpr std::int32_t C_PREP11 = 360;
constexpr std::int32_t C_CONJ11 = 372;
constexpr std::int32_t C_INTERJ11 = 380;
constexpr std::int32_t C_PRON11 = 394;
// The three ALL_ sets belong to no search group; pronouns_and_relatives asks them for the gender
// or number of a name or abbreviation.
constexpr std::int32_t ALL_FEM = 481;
constexpr std::int32_t ALL_NEU = 482;
constexpr std::int32_t ALL_PL = 483;
constexpr std::int32_t C_ONE11 = 484;
constexpr std::int32_t CS_1START11 = 581;
constexpr std::int32_t CS_1END11 = 583;
constexpr std::int32_t C_ERROR_EN11 = 617;
constexpr std::int32_t C_SUSP_EN11 = 626;

// The groups of corpus sets, each searched in its order with the first hit kept. `tag` is the
// source tag of a hit: the set that hit, or the group's own number, or none.
enum class tag_rule : std::uint8_t { set, group, none };
// `tag` counts only under tag_rule::group; the rows with the other two rules carry 0 there.
struct set_group {
    std::initializer_list<std::int32_t> sets;
    tag_rule rule;
    std::int32_t tag;
};

// The values index both set_groups() and the hits of a span, so the enumerators must stay in the
// same order as the rows of that table.
enum group_id : std::uint8_t {
    G_NOUN,
    G_AZ,
    G_DA,
    G_TWO,
    G_THREE,
    G_ADJ,
    G_ADV,
    G_WHEN,
    G_WHERE,
    G_NUM_PHRASE,
    G_PREP,
    G_CONJ,
    G_INTERJ,
    G_PRON,
    G_OTHER,
    G_ABBR,
    G_NAME,
    G_ONE,
    G_START,
    G_END,
    G_ERROR,
    G_SUSP,
    G_ATTR,
    G_NUM,
    GROUP_COUNT
};

const std::array<set_group, GROUP_COUNT>& set_groups() {
    // An initializer_list only refers to its array, and the static storage here keeps those arrays
    // alive for the whole run of the program.
    static const std::array<set_group, GROUP_COUNT> groups = {{
        {{0, 1, 42, 43, 44, 45}, tag_rule::set, 0},
        {{193, 194}, tag_rule::group, C_AZ11},
        {{235, 236, 277, 278, 307}, tag_rule::group, C_DA11},
        {{46, 47}, tag_rule::group, C_TWO11},
        {{58, 59}, tag_rule::group, C_THREE11},
        {{70, 71, 72, 85, 86, 87, 94, 95, 96}, tag_rule::group, C_ADJ11},
        {{133, 134}, tag_rule::group, C_ADV11},
        {{166}, tag_rule::group, C_ADV_WHEN11},
        {{181}, tag_rule::group, C_ADV_WHERE11},
        {{343}, tag_rule::group, C_NUM21},
        {{360}, tag_rule::group, C_PREP11},
        {{372}, tag_rule::group, C_CONJ11},
        {{380}, tag_rule::group, C_INTERJ11},
        {{394}, tag_rule::group, C_PRON11},
        {{407, 109, 121, 339}, tag_rule::none, 0},
        {{331, 333, 335, 337}, tag_rule::set, 0},
        {{434, 442, 448, 456, 462, 467, 471}, tag_rule::set, 0},
        {{C_ONE11}, tag_rule::none, 0},
        {{CS_1START11}, tag_rule::none, 0},
        {{CS_1END11}, tag_rule::none, 0},
        {{C_ERROR_EN11}, tag_rule::group, C_ERROR_EN11},
        {{C_SUSP_EN11}, tag_rule::group, C_SUSP_EN11},
        {{347, 348}, tag_rule::group, C_ATTR11},
        {{C_NUM11}, tag_rule::none, 0},
    }};
    return groups;
}

// The first hit of a group: found, its value (none for a key alone) and its tag.
struct group_hit {
    // A key can be listed without a value. Some rules only ask whether a reading exists and test
    // `found`; the rules that take text need has_value().
    bool found = false;
    const char* value = nullptr;
    std::int32_t tag = MT_CATEGORY_NONE;
    bool has_value() const { return found && value != nullptr && *value != '\0'; }
};

using group_hits = std::array<group_hit, GROUP_COUNT>;

// The first set that lists the key decides, even if its entry has no value: a key without a value
// in set 46 hides a value for it in set 47.
group_hit look_up_group(const set_group& g, std::string_view key) {
    for (const std::int32_t set : g.sets) {
        const arl_rec* r = find_in_list(c_glob[static_cast<std::size_t>(set)], key);
        if (r == nullptr) continue;
        // A noun hit in set 43 is tagged 43, a G_TWO hit in set 47 is tagged 46, and a G_OTHER hit
        // in set 407 gets MT_CATEGORY_NONE.
        const std::int32_t tag = g.rule == tag_rule::set     ? set
                                 : g.rule == tag_rule::group ? g.tag
                                                             : MT_CATEGORY_NONE;
        return {true, r->value, tag};
    }
    return {};
}

// An entry without Bulgarian text counts as no hit, so callers may use bg without a further test.
const arl3_rec* table_hit(const cs_glob_rec& t, std::string_view key) {
    const arl3_rec* r = find_in_list(t, key);
    return r != nullptr && r->bg != nullptr && *r->bg != '\0' ? r : nullptr;
}

template <class Words>
bool is_word_in(std::string_view w, const Words& words) {
    return std::any_of(std::begin(words), std::end(words),
                       [w](std::string_view x) { return compare_nocase(w, x) == 0; });
}
bool is_word(std::string_view w, std::initializer_list<std::string_view> words) {
    return is_word_in(w, words);
}

bool starts_with_comma(std::string_view sep) {
    return sep.starts_with(",") || sep.starts_with(" ,");
}

// One blank before the mark is skipped, so " ?" gives '?'. An empty end mark gives '\0', for which
// c_family_hit searches no table.
char mark_of(std::string_view end_mark) {
    char mark = end_mark.empty() ? '\0' : end_mark[0];
    if (mark == ' ' && end_mark.size() > 1) mark = end_mark[1];
    return mark;
}

// The clause table of the C family the sentence's final mark chooses: its hit for the key.
const arl3_rec* c_family_hit(std::string_view end_mark, std::string_view key) {
    const cs_glob_rec& full = cs_globC[0];
    const cs_glob_rec& excl = cse_globC[0];
    const cs_glob_rec& quest = csq_globC[0];
    const cs_glob_rec& comma = csc_globC[0];
    std::vector<const cs_glob_rec*> order;
    // The table of the mark itself comes first and the comma table last. After "!" the order is
    // exclamation, full stop, comma; a question falls back on the comma table alone.
    switch (mark_of(end_mark)) {
        case '.':
        case ';':
        case ':':
            order = {&full, &excl, &comma};
            break;
        case '!':
            order = {&excl, &full, &comma};
            break;
        case '?':
            order = {&quest, &comma};
            break;
        case ',':
            order = {&comma};
            break;
        default:
            break;
    }
    for (const cs_glob_rec* t : order)
        if (const arl3_rec* r = table_hit(*t, key)) return r;
    return nullptr;
}

std::string cover_cut(std::string_view s, std::size_t most) {
    return std::string(s.substr(0, most));
}

// The words of a translation, split at blanks.
std::vector<std::string_view> words_of(std::string_view t) {
    // Runs of blanks give no empty words. The results are views into t, so the translation they
    // come from must not change while they are in use.
    std::vector<std::string_view> out;
    std::size_t p = 0;
    while (p < t.size()) {
        const std::size_t b = t.find(' ', p);
        const std::size_t e = b == std::string_view::npos ? t.size() : b;
        if (e > p) out.push_back(t.substr(p, e - p));
        p = e + 1;
    }
    return out;
}

bool has_noun(std::string_view w) { return TypeHasAscii(w, ascii_noun) >= 0; }
bool has_adj(std::string_view w) { return TypeHasAscii(w, ascii_adj) >= 0; }

// The tag word list 77's Bulgarian value gives, and the translation it becomes.
std::int32_t dictionary_tag(std::string& value) {
    // These views point into `value`. The assignment further down invalidates them, which is
    // harmless only because the function returns right after it.
    const std::vector<std::string_view> w = words_of(value);
    if (w.empty()) return MT_CATEGORY_NONE;
    const auto by_word = [](std::string_view x) -> std::int32_t {
        if (has_noun(x)) return C_C11;
        if (TypeHasAscii(x, ascii_verb_da) >= 0) return C_DA11;
        if (TypeHasAscii(x, ascii_verb_az) >= 0) return C_AZ11;
        return MT_CATEGORY_NONE;
    };
    // The adjective reading is tried before the noun reading, so a single word that has both is
    // tagged C_ADJ11.
    if (w.size() == 1) {
        if (has_adj(w[0])) return C_ADJ11;
        if (has_noun(w[0])) {
            // The noun is stored in the form GetNechlenuvanNoun gives; article() later asks for
            // another form if "the" stands before it.
            std::string indefinite;
            GetNechlenuvanNoun(w[0], indefinite);
            if (!indefinite.empty()) value = indefinite;
            return C_C11;
        }
        return by_word(w[0]);
    }
    // A phrase that starts with an adjective is sorted by where its noun stands: second of three
    // or more words gives C_THREE11, last gives C_TWO11, neither gives C_ADJ11. head_word() relies
    // on this, taking the second word for C_THREE11 and the last for C_TWO11.
    if (!has_adj(w[0])) return by_word(w[0]);
    const bool last_noun = has_noun(w.back());
    if (w.size() == 2) return last_noun ? C_TWO11 : C_ADJ11;
    if (has_noun(w[1])) return C_THREE11;
    return last_noun ? C_TWO11 : C_ADJ11;
}

// The first entry of word list 75 whose value is the word: its Bulgarian key.
std::string_view bulgarian_for(std::string_view w) {
    // Goes through the list record by record, which is slow; cover_span therefore calls it last,
    // for single words, and not at all when gl_MACH_FAST is set.
    for (const arl_rec& r : list_records(b_glob[LIST_B_BULGARIAN_ENGLISH_UNSORTED]))
        if (r.value != nullptr && compare_nocase(w, r.value) == 0) return r.key;
    return {};
}

// "The" at the start of a sentence is as much an article as "the".
bool is_article(const cover_slot& s) { return is_word(s.word.translation, {"the", "a", "an"}); }

// "of" is in the list because a noun reading is preferred after it too.
const std::array<const char*, 9> DETERMINERS = {"the", "a",   "my",    "your", "his",
                                                "her", "our", "their", "of"};

bool after_determiner(std::string_view p) {
    return std::any_of(DETERMINERS.begin(), DETERMINERS.end(),
                       [p](const char* d) { return compare_nocase(p, d) == 0; });
}

bool after_subject_or_modal(std::string_view p) {
    return is_word(
        p,
        {"can",    "could",    "could've", "couldn't", "will",  "should", "should've", "shouldn't",
         "would",  "would've", "wouldn't", "may",      "might", "to",     "I",         "I'll",
         "I'd",    "you",      "you'll",   "you'd",    "he",    "he'll",  "he'd",      "she",
         "she'll", "she'd",    "we",       "we'll",    "we'd",  "won't",  "they",      "they'll",
         "they'd", "it",       "it'll",    "it'd",     "who",   "who'd"});
}

// The covering of one sentence.
class cover {
public:
    cover(const machine_sentence& s, machine_run& m)
        : s_(s), m_(m), n_(s.records.size()), slots_(n_), covered_(n_, 0) {}

    cover_result run();

private:
    std::string_view word(std::size_t i) const { return sen_word(s_.records[i]); }
    // Index n_ is allowed and gives the separator after the sentence, so sep(j + len) works for a
    // span that reaches the end.
    std::string_view sep(std::size_t i) const {
        return i < n_ ? sen_sep(s_.records[i]) : std::string_view(s_.after);
    }
    void cover_spans();
    void cover_span(std::size_t j, std::size_t len);
    void take(std::size_t j, std::size_t len, std::string_view text, std::int32_t tag);
    // Takes the value of the first of the groups that hit with one; false when none did.
    bool take_first(std::size_t j, std::size_t len, const group_hits& hit,
                    std::initializer_list<group_id> groups);
    void list_slots();
    void attributes();
    void noun_info();
    void pronouns_and_relatives();
    void agreement();
    void article();
    void predicative();
    cover_result output();

    // The pointers lead into list_, so they hold only while no slot is added to it or removed.
    std::vector<mt_word_rec*> words();
    int next_listed(int k, bool articles_too) const;
    int previous_listed(int k) const;

    // Held by reference, so the sentence must outlive the covering.
    const machine_sentence& s_;
    machine_run& m_;
    // Must stay declared before slots_ and covered_, because members are initialised in
    // declaration order and both take their size from it.
    std::size_t n_;
    // One slot per record, but a span uses only the slot of its first word; the others keep an
    // empty translation.
    std::vector<cover_slot> slots_;
    std::vector<std::uint8_t> covered_;
    // The slots that have a translation, in sentence order; the steps after list_slots work on
    // these and no longer on the records.
    std::vector<cover_slot> list_;
    bool initial_clause_ = false;
};

// Fills the slot of the span's first word and marks all len words as covered, which keeps later,
// shorter spans off them.
void cover::take(std::size_t j, std::size_t len, std::string_view text, std::int32_t tag) {
    cover_slot& slot = slots_[j];
    slot.word.translation = cover_cut(text, MT_WORD_FIELD_CUT);
    slot.word.category = tag;
    std::fill(covered_.begin() + static_cast<std::ptrdiff_t>(j),
              covered_.begin() + static_cast<std::ptrdiff_t>(j + len), 1);
}

bool cover::take_first(std::size_t j, std::size_t len, const group_hits& hit,
                       std::initializer_list<group_id> groups) {
    for (const group_id g : groups) {
        // A group that hit without a value is passed over, and the next group in the caller's
        // order gets its chance.
        if (!hit[g].has_value()) continue;
        take(j, len, hit[g].value, hit[g].tag);
        return true;
    }
    return false;
}

// Longer spans are tried first, from left to right, so a phrase wins over its parts. d is the
// number of words left out: with five words and longest keys of three, d starts at 2 and gives
// spans 0..2, 1..3 and 2..4, then the pairs, then the single words.
void cover::cover_spans() {
    const std::size_t longest = static_cast<std::size_t>(std::max(1, m_.longest_key_words));
    // The comparison guards the unsigned subtraction, which would wrap for a sentence shorter than
    // the longest key.
    for (std::size_t d = n_ > longest ? n_ - longest : 0; d < n_; ++d)
        for (std::size_t j = 0; j <= d; ++j) {
            const std::size_t len = n_ - d;
            // One covered word is enough to rule a span out, so the chosen spans cannot overlap.
            if (std::any_of(covered_.begin() + static_cast<std::ptrdiff_t>(j),
                            covered_.begin() + static_cast<std::ptrdiff_t>(j + len),
                            [](std::uint8_t c) { return c != 0; }))
                continue;
            cover_span(j, len);
        }
}

// Puts one span through the numbered rules in order; the first that yields a translation sets
// `done`, and the later ones are then skipped. When none does, the words stay uncovered for
// shorter spans. The separator is stored even then, which does no harm: list_slots overwrites it
// for an uncovered word, and a slot inside an earlier span is dropped.
void cover::cover_span(std::size_t j, std::size_t len) {
    std::string text(word(j));
    for (std::size_t i = j + 1; i < j + len && text.size() < COVER_TEXT_CUT; ++i)
        text.append(sep(i)).append(word(i));
    text = cover_cut(text, COVER_TEXT_CUT);
    std::string key = text, display;
    normailize_sentence(key, display);
    ++gl_cover_spans_looked_up;

    group_hits hit{};
    // All groups are searched before any rule runs, because the rules ask for the presence of
    // readings they do not take. The hits are local to the span, so the rules below can blank a
    // reading without affecting other spans.
    for (std::size_t g = 0; g < GROUP_COUNT; ++g) hit[g] = look_up_group(set_groups()[g], key);
    cover_slot& slot = slots_[j];
    const bool starts = j == 0;
    const bool ends = j + len == n_;
    bool done = false;

    // 1. The separator before a span inside the sentence.
    if (!starts && !sep(j).empty()) slot.separator = cover_cut(sep(j), COVER_SLOT_CUT);

    // 2. Clauses.
    if (starts) {
        // csc_cust_glob is asked first, so its entry wins over one for the same key in csc_glob.
        const arl3_rec* clause = table_hit(csc_cust_glob[0], key);
        if (clause == nullptr) clause = table_hit(csc_glob[0], key);
        // A clause counts only with a comma right after it; without one the span may still match
        // the sentence-start group. For a span that fills the sentence, the separator tested is
        // the one after the sentence.
        if (clause != nullptr && starts_with_comma(sep(j + len))) {
            take(j, len, clause->bg, MT_CATEGORY_NONE);
            initial_clause_ = true;
            // Counts words, not clauses: an opening clause of four words adds 4.
            m_.counters.known_initial_clause += static_cast<std::int32_t>(len);
            done = true;
        } else if (hit[G_START].has_value()) {
            take(j, len, hit[G_START].value, MT_CATEGORY_NONE);
            done = true;
        }
    }
    if (!done) {
        // The table depends on the mark that ends the sentence, but the hit is used only for a
        // span with a comma before it. Such a span need not reach the end of the sentence.
        const arl3_rec* clause = c_family_hit(s_.end_mark, key);
        if (clause != nullptr && !starts && starts_with_comma(sep(j))) {
            take(j, len, clause->bg, MT_CATEGORY_NONE);
            m_.counters.known_after_comma += static_cast<std::int32_t>(len);
            done = true;
        } else if (ends && hit[G_END].has_value()) {
            take(j, len, hit[G_END].value, MT_CATEGORY_NONE);
            done = true;
        }
    }
    if (!done) {
        // 3. One-word spans that ignore a reading.
        if (len == 1) {
            // Nouns come first in the plain order of rule 7, so without this a noun entry for
            // these two words would win over their other readings. For "in" the next line likewise
            // lets the preposition come through.
            if (is_word(key, {"second", "well"})) hit[G_NOUN] = {};
            if (is_word(key, {"in"})) hit[G_WHERE] = {};
            // Compared with case, unlike the two tests above.
            if (key == "us") hit[G_ADJ] = {};
        }
        // 4. The word after the span's first word.
        if (j + 1 < n_ && sep(j + 1).find(',') == std::string_view::npos) {
            // The noun reading is given up when an adjective follows, but only if a verb or
            // adjective reading exists to replace it. The test applies to hits from set 0 alone;
            // the tags of the other noun sets differ from C_C11. The slot after the first word may
            // already have been filled by a longer span, hence the look at its category.
            if (hit[G_NOUN].found && hit[G_NOUN].tag == C_C11 &&
                slots_[j + 1].word.category != C_ADV_WHEN11) {
                const arl_rec* next = find_in_list(c_glob[70], word(j + 1));
                const bool adjective_next =
                    next != nullptr && next->value != nullptr && has_adj(next->value);
                if (adjective_next && (hit[G_AZ].found || hit[G_DA].found || hit[G_ADJ].found))
                    hit[G_NOUN] = {};
            }
            // A determiner or "him" next suggests that the span is a verb with its object, as in
            // "paint the". Without a verb value `done` stays false and the following rules go on.
            if (!ends && is_word(word(j + 1),
                                 {"the", "a", "my", "your", "his", "him", "her", "our", "their"}))
                done = take_first(j, len, hit, {G_AZ, G_DA});
        }
    }
    // Stays empty for a span at the start of the sentence, where rules 5 and 6 do not apply.
    std::string_view before;
    if (!starts) before = word(j - 1);
    // 5. The word before the span.
    if (!done && !starts) {
        // A capital inside the sentence asks for a name first. When no name is found, the other
        // two branches are skipped and the span goes on to rules 6 and 7.
        if (!word(j).empty() && is_member(ascii_latin_upper, word(j)[0])) {
            done = take_first(j, len, hit, {G_NAME});
        } else if (after_determiner(before) || hit[G_NUM].found || hit[G_NUM_PHRASE].found) {
            // After "the", two- and three-word phrases are held back here so that rule 6 can
            // change the form of their adjective; after "my" or "of" they are taken as they stand.
            // A span that is itself a number goes the same way.
            done = take_first(j, len, hit, {G_NOUN}) || (compare_nocase(before, "the") != 0 &&
                                                         take_first(j, len, hit, {G_TWO, G_THREE}));
        } else if (after_subject_or_modal(before)) {
            done = take_first(j, len, hit, {G_AZ, G_DA});
        }
    }
    // 6. An adjective phrase after "the" takes the article on its adjective.
    if (!done && !starts && compare_nocase(before, "the") == 0 &&
        (hit[G_TWO].has_value() || hit[G_THREE].has_value())) {
        const bool two = hit[G_TWO].has_value();
        const std::string_view value = two ? hit[G_TWO].value : hit[G_THREE].value;
        const std::vector<std::string_view> w = words_of(value);
        const std::size_t blank = value.find(' ');
        grammar_facts adj{};
        // Needs a first word that GetAdjInfo recognises and at least one word after it; otherwise
        // the phrase falls through to rule 7 and keeps its listed form.
        if (blank != std::string_view::npos && w.size() >= 2 && GetAdjInfo(adj, -1, w[0]) == 1) {
            int slot_no = adj.slot;
            // GetBgForm is asked for the slot after the one found, so slot 0 asks for 1 and slot
            // 38 for 39. An adjective in a slot outside this list is left unchanged.
            static constexpr std::array<int, 8> INDEFINITE = {0, 3, 5, 7, 38, 41, 43, 45};
            if (std::find(INDEFINITE.begin(), INDEFINITE.end(), slot_no) != INDEFINITE.end()) {
                // The noun is the last word of a G_TWO value and the second word of a G_THREE
                // value, as in head_word.
                const std::string_view noun = two ? w.back() : w[1];
                grammar_facts nf{};
                const bool plural_noun = GetNounInfo(nf, -1, noun) == 1 && nf.plural != 0;
                // For these three adjective types, slot 0 before a plural noun is taken as 7, so
                // the form asked for below is 8 instead of 1.
                if (slot_no == 0 && plural_noun &&
                    (adj.type == 163 || adj.type == 167 || adj.type == 168))
                    slot_no = 7;
                std::string lemma, form;
                GetBgLemma(w[0], adj.type, lemma);
                GetBgForm(lemma, adj.type, slot_no + 1, form);
                if (!form.empty()) {
                    // Only the adjective is replaced; the text after the first blank is kept as
                    // listed.
                    take(j, len, form + " " + std::string(value.substr(blank + 1)), C_TWO11);
                    done = true;
                }
            }
        }
    }
    // 7. Plain precedence.
    if (!done) {
        // The order settles words with several readings: nouns come before verbs, phrases before
        // plain adjectives, and the error and suspect sets last. G_NUM and G_ATTR are left out on
        // purpose: the first only steers rule 5, and attributes() looks the second up itself.
        done = take_first(j, len, hit,
                          {G_NOUN,  G_AZ,    G_DA,         G_TWO,  G_THREE, G_ADJ,    G_ADV,
                           G_WHEN,  G_WHERE, G_NUM_PHRASE, G_PREP, G_CONJ,  G_INTERJ, G_PRON,
                           G_OTHER, G_ABBR,  G_NAME,       G_ONE,  G_ERROR, G_SUSP});
        if (!done && b_glob[LIST_B_ENGLISH_BULGARIAN].count > 0) {
            const arl_rec* r = find_in_list(b_glob[LIST_B_ENGLISH_BULGARIAN], key);
            if (r != nullptr && r->value != nullptr && *r->value != '\0') {
                // Copied because dictionary_tag may replace the text as well as classify it, while
                // the list record has to stay as it is.
                std::string value(r->value);
                const std::int32_t tag = dictionary_tag(value);
                take(j, len, value, tag);
                done = true;
            }
        }
    }
    // 8. The last resort for one word: the Bulgarian word whose English it is.
    if (!done && gl_MACH_FAST == 0 && len == 1 && IsDigitsOnlyStrict(key) == 0 &&
        key.find('\'') == std::string::npos && key.find(RIGHT_SINGLE_QUOTE) == std::string::npos &&
        !key.empty() && !is_member(ascii_cyrillic, key[0]) &&
        b_glob[LIST_B_BULGARIAN_ENGLISH].count > 0) {
        const std::string_view bg = bulgarian_for(key);
        if (!bg.empty()) {
            take(j, len, bg, MT_CATEGORY_NONE);
            done = true;
        }
    }
    // 9. The slot keeps the span's key.
    if (done) {
        // This is the normalised key; uncovered words get their plain word as key in list_slots.
        // noun_info, the filter and the tests for "that" or "her" all work on this field.
        slot.key = cover_cut(key, COVER_SLOT_CUT);
        slot.word.english = slot.key;
    }
}

// A word no rule covered stands as its own translation without a category, so it appears unchanged
// in the output. Later words of a covered span have an empty translation and are dropped here with
// their separators.
void cover::list_slots() {
    for (std::size_t i = 0; i < n_; ++i) {
        cover_slot& slot = slots_[i];
        if (covered_[i] == 0) {
            slot.word.translation = cover_cut(word(i), MT_WORD_FIELD_CUT);
            slot.separator = i == 0 ? std::string() : cover_cut(sep(i), COVER_SLOT_CUT);
            slot.key = cover_cut(word(i), COVER_SLOT_CUT);
            slot.word.english = slot.key;
            slot.word.category = MT_CATEGORY_NONE;
        }
        if (!slot.word.translation.empty()) list_.push_back(slot);
    }
}

// Noun adjuncts ("stone wall"): a noun or phrase reading before the last slot whose key is an
// attribute or an adjective becomes that.
void cover::attributes() {
    // The last slot is left out because it has nothing after it to modify. Writing k + 1 < size
    // also keeps an empty list from wrapping around.
    for (std::size_t k = 0; k + 1 < list_.size(); ++k) {
        cover_slot& slot = list_[k];
        const std::int32_t tag = slot.word.category;
        // The tags let through are single nouns, two- and three-word phrases, and the noun sets 42
        // to 45.
        if (tag != C_TWO11 && tag != C_THREE11 && tag != C_C11 && (tag < 42 || tag > 45)) continue;
        const group_hit attr = look_up_group(set_groups()[G_ATTR], slot.key);
        const group_hit adj = look_up_group(set_groups()[G_ADJ], slot.key);
        // The adjective wins when both groups have a value. The change of category matters later:
        // head_word finds no head for either new tag, so the slot gets no noun facts and can
        // instead be made to agree with the noun after it.
        if (adj.has_value()) {
            slot.word.category = C_ADJ11;
            slot.word.translation = cover_cut(adj.value, MT_WORD_FIELD_CUT);
        } else if (attr.has_value()) {
            slot.word.category = C_ATTR11;
            slot.word.translation = cover_cut(attr.value, MT_WORD_FIELD_CUT);
        }
    }
}

// The head words whose readings give the wrong gender for the translation's sense.
bool feminine_head(std::string_view w) {
    // Built at the first call and converted once, because the translations compared with it are
    // Windows-1251. The comparison is exact, so a capitalised head does not match.
    static const std::vector<std::string> words = [] {
        std::vector<std::string> out;
        for (const char* u :
             {"авиотехника", "автоматика",  "агротехника",    "антисептика", "баджа",
              "бара",        "бота",        "бука",           "бюлетина",    "вана",
              "гад",         "газ",         "готована",       "графа",       "дроб",
              "еврокритика", "електрика",   "електротехника", "емотикона",   "емфизема",
              "забравана",   "зора",        "изобара",        "катаракта",   "кинокласика",
              "кока",        "контрола",    "контура",        "корвета",     "крина",
              "критика",     "купола",      "леса",           "лъка",        "майорана",
              "метода",      "мимика",      "низа",           "обкова",      "парцалана",
              "пендара",     "пирога",      "повлекана",      "порфира",     "прах",
              "преструвана", "прогностика", "проблема",       "провала",     "просвета",
              "пръст",       "рая",         "роба",           "рода",        "синтеза",
              "сладурана",   "сополана",    "стръка"})
            out.push_back(utf8_to_cp1251(u));
        return out;
    }();
    return std::find(words.begin(), words.end(), w) != words.end();
}
bool neuter_head(std::string_view w) {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> out;
        for (const char* u : {"аса", "даскала", "мира", "полета", "сака", "темпа"})
            out.push_back(utf8_to_cp1251(u));
        return out;
    }();
    return std::find(words.begin(), words.end(), w) != words.end();
}

// The word of the translation that carries a phrase's gender, by its source tag: empty when the
// tag has none or the translation is shorter.
std::string_view head_word(const cover_slot& s) {
    // The words are views into the slot's translation, so the result is valid only until that
    // translation changes.
    const std::vector<std::string_view> w = words_of(s.word.translation);
    std::size_t at = 0;
    switch (s.word.category) {
        case C_TWO11:
            return w.empty() ? std::string_view() : w.back();
        case C_C11:
            at = 1;
            break;
        case C_THREE11:
        case 42:
            at = 2;
            break;
        case 43:
            at = 3;
            break;
        case 44:
            at = 4;
            break;
        case 45:
            at = 5;
            break;
        default:
            return {};
    }
    // Positions count from 1. Tag 43 takes the third word, and a two-word translation with that
    // tag gives an empty head.
    return at <= w.size() ? w[at - 1] : std::string_view();
}

void cover::noun_info() {
    for (cover_slot& s : list_) {
        // Articles still stand in the list as English words and must not receive noun facts.
        if (is_article(s)) continue;
        const std::string_view head = head_word(s);
        // A head word missing from its translation leaves the slot without agreement info.
        if (head.empty()) continue;
        int wanted = -1;
        const std::string_view key = s.key;
        // The words of a key are joined by "_", so "stone_wall" looks up the type of "wall"; a key
        // without "_" is looked up whole.
        const std::size_t last = key.rfind('_');
        const std::string_view last_word =
            last == std::string_view::npos ? key : key.substr(last + 1);
        // The listed number tells GetNounInfo which type to look for; without one it receives -1.
        if (const auto v = list_entry_value(LIST_B_ENGLISH_TYPES, last_word); v && !v->empty())
            wanted = std::atoi(std::string(*v).c_str());
        grammar_facts f{};
        if (GetNounInfo(f, wanted, head) != 1) continue;
        // Only gender and slot are overridden; type and number stay as GetNounInfo gave them. The
        // slots 0 and 2 are ones that article() can turn into a form for "the".
        if (feminine_head(head)) {
            f.gender = GENDER_FEMININE;
            f.slot = 0;
        } else if (neuter_head(head)) {
            f.gender = GENDER_NEUTER;
            f.slot = 2;
        }
        s.word.facts = f;
        // Marks the slot as a source of agreement. The later steps read the facts only where this
        // is set.
        s.info_valid = true;
    }
}

int cover::next_listed(int k, bool articles_too) const {
    for (int i = k + 1; i < static_cast<int>(list_.size()); ++i)
        if (articles_too || !is_article(list_[static_cast<std::size_t>(i)])) return i;
    return -1;
}
int cover::previous_listed(int k) const {
    for (int i = k - 1; i >= 0; --i)
        if (!is_article(list_[static_cast<std::size_t>(i)])) return i;
    return -1;
}

std::vector<mt_word_rec*> cover::words() {
    std::vector<mt_word_rec*> out;
    for (cover_slot& s : list_) out.push_back(&s.word);
    return out;
}

// Which of "който", "която", "което", "които" the facts take.
std::string relative_for(const grammar_facts& f, const char* m, const char* fem, const char* neu,
                         const char* pl) {
    // Number is tested first because the plural form is the same for all genders.
    if (f.plural != 0) return utf8_to_cp1251(pl);
    if (f.gender == GENDER_FEMININE) return utf8_to_cp1251(fem);
    if (f.gender == GENDER_NEUTER) return utf8_to_cp1251(neu);
    return utf8_to_cp1251(m);
}

void cover::pronouns_and_relatives() {
    struct subject {
        const char* english;
        std::uint8_t gender;
        std::uint8_t plural;
        const char* bulgarian;
    };
    // The plural rows carry GENDER_UNCOVERED, since gender plays no part in their agreement.
    static constexpr std::array<subject, 6> SUBJECTS = {{{"you", GENDER_MASCULINE, 0, "ти"},
                                                         {"he", GENDER_MASCULINE, 0, "той"},
                                                         {"she", GENDER_FEMININE, 0, "тя"},
                                                         {"it", GENDER_NEUTER, 0, "това"},
                                                         {"we", GENDER_UNCOVERED, 1, "ние"},
                                                         {"they", GENDER_UNCOVERED, 1, "те"}}};
    const int count = static_cast<int>(list_.size());
    // 11. Subject pronouns.
    for (cover_slot& s : list_) {
        for (const subject& p : SUBJECTS) {
            if (compare_nocase(s.key, p.english) != 0) continue;
            // The Bulgarian pronoun serves only to find the type for the facts; the slot's
            // translation is not touched.
            const int type = GetType(utf8_to_cp1251(p.bulgarian));
            s.word.facts = {p.gender, p.plural, 0, 0, static_cast<std::int16_t>(type)};
            s.info_valid = true;
        }
    }
    // 12. "her" before a noun.
    for (int k = 0; k < count; ++k) {
        cover_slot& s = list_[static_cast<std::size_t>(k)];
        // Articles are skipped, and the slot found must carry facts. Otherwise "her" keeps the
        // translation it has, as when it is an object.
        const int next = next_listed(k, false);
        if (compare_nocase(s.key, "her") == 0 && next >= 0 &&
            list_[static_cast<std::size_t>(next)].info_valid)
            s.word.translation = utf8_to_cp1251("неин");
    }
    // 13. Names and abbreviations.
    for (cover_slot& s : list_) {
        const std::int32_t tag = s.word.category;
        // These numbers repeat the sets of the G_ABBR and G_NAME rows, so a set added there must
        // be added here as well.
        const bool name = (tag >= 331 && tag <= 337) || tag == 434 || tag == 442 || tag == 448 ||
                          tag == 456 || tag == 462 || tag == 467 || tag == 471;
        // Facts found by noun_info take precedence over the guess made here.
        if (s.info_valid || !name) continue;
        // Masculine singular is the default for a name found in none of the three sets. The sets
        // are asked in the order feminine, neuter, plural, so the first match decides.
        grammar_facts f{GENDER_MASCULINE, 0, 0, 0, -1};
        const auto in = [&s](std::int32_t set) {
            return find_in_list(c_glob[static_cast<std::size_t>(set)], s.key) != nullptr;
        };
        if (in(ALL_FEM) || tag == C_ABBF11) {
            f.gender = GENDER_FEMININE;
        } else if (in(ALL_NEU) || tag == C_ABBN11) {
            f.gender = GENDER_NEUTER;
        } else if (in(ALL_PL) || tag == C_ABBPL11) {
            f.plural = 1;
            f.slot = 3;
        }
        s.word.facts = f;
        s.info_valid = true;
    }
    // 14, 15. "that", "who" and "whose".
    static constexpr std::array<std::string_view, 8> EIGHT = {
        "this", "every", "everything", "most", "nothing", "no", "some", "such"};
    static constexpr std::array<std::string_view, 8> OWNERS = {"the", "a",   "my",  "your",
                                                               "his", "her", "our", "their"};
    static constexpr std::array<std::string_view, 6> HAVING = {"did",  "does", "do",
                                                               "have", "had",  "got"};
    // An index of -1, meaning no such neighbour, gives false, so the rules below can pass a
    // missing neighbour without a test.
    const auto key_in = [this](int k, std::span<const std::string_view> words) {
        return k >= 0 && is_word_in(list_[static_cast<std::size_t>(k)].key, words);
    };
    const auto comma_before = [this](int k) {
        return k >= 0 &&
               list_[static_cast<std::size_t>(k)].separator.find(',') != std::string::npos;
    };
    for (int k = 0; k < count; ++k) {
        cover_slot& s = list_[static_cast<std::size_t>(k)];
        // The next slot may be an article, because "the" and "a" are among the words looked for
        // after "that"; the previous one may not. `last` ignores articles as well.
        const int next = next_listed(k, true);
        const int prev = previous_listed(k);
        const bool first = prev < 0;
        const bool last = next_listed(k, false) < 0;
        const cover_slot* before = prev >= 0 ? &list_[static_cast<std::size_t>(prev)] : nullptr;
        std::string word;
        if (compare_nocase(s.key, "that") == 0) {
            // The order of these branches matters. "that" before a word such as "his" becomes "че"
            // even if a noun precedes it, and only after those tests does a preceding slot with
            // facts turn it into a relative pronoun.
            if (first && key_in(next, EIGHT)) {
                word = "че";
            } else if (!first && !last && comma_before(next)) {
                word = "това";
            } else if (!first && !last && (key_in(next, OWNERS) || key_in(next, EIGHT))) {
                word = "че";
            } else if (before != nullptr && before->info_valid) {
                // relative_for already returns Windows-1251, so `word` stays empty and the
                // conversion at the end of the loop is skipped. For a feminine noun before "that"
                // the result is "която".
                s.word.translation =
                    relative_for(before->word.facts, "който", "която", "което", "които");
            } else if (key_in(prev, HAVING)) {
                word = "това";
            } else if (!last && before != nullptr &&
                       (before->word.category == C_DA11 || before->word.category == C_AZ11)) {
                word = "че";
            } else if (last) {
                word = "това";
            }
        } else if (compare_nocase(s.key, "who") == 0) {
            if (first || comma_before(next)) {
                word = "кой";
            } else if (before != nullptr && before->info_valid) {
                s.word.translation =
                    relative_for(before->word.facts, "който", "която", "което", "които");
            }
        } else if (compare_nocase(s.key, "whose") == 0) {
            // At the start, or with a comma before the next slot, it is a question word; otherwise
            // a relative, which agreement() then passes to fix_adj with the facts of the nouns
            // after it.
            word = first || (!last && comma_before(next)) ? "чие" : "чийто";
        }
        if (!word.empty()) s.word.translation = utf8_to_cp1251(word);
    }
}

void cover::agreement() {
    std::vector<mt_word_rec*> w = words();
    const int count = static_cast<int>(list_.size());
    for (int k = 0; k < count; ++k) {
        // Each slot with facts acts as the noun, and the words before it are adapted to it.
        const cover_slot& s = list_[static_cast<std::size_t>(k)];
        if (!s.info_valid || is_article(s)) continue;
        // The nearest "whose" to the left is adapted separately, because the walk below may stop
        // before it reaches that far.
        for (int i = k - 1; i >= 0; --i)
            if (compare_nocase(list_[static_cast<std::size_t>(i)].key, "whose") == 0) {
                fix_adj(i, w, s.word.facts);
                break;
            }
        for (int i = k - 1; i >= 0; --i) {
            if (is_article(list_[static_cast<std::size_t>(i)])) continue;
            // A 0 from fix_adj ends the walk, so words further left are not bent to this noun.
            // Articles are stepped over and do not stop it.
            if (fix_adj(i, w, s.word.facts) == 0) break;
        }
    }
}

void cover::article() {
    // Starts at 1 because it looks at the slot before. That slot must still read "the", so this
    // has to run before output() clears the articles.
    for (std::size_t k = 1; k < list_.size(); ++k) {
        cover_slot& s = list_[k];
        if (s.word.category != C_C11 || !s.info_valid ||
            compare_nocase(list_[k - 1].word.translation, "the") != 0)
            continue;
        const grammar_facts& f = s.word.facts;
        int slot = -1;
        // Chooses the slot to ask for: masculine 0 gives 1 and 3 gives 4, feminine or neuter 0
        // gives 1 and 2 gives 3. For any other slot the noun keeps its form.
        if (f.gender == GENDER_MASCULINE) slot = f.slot == 0 ? 1 : f.slot == 3 ? 4 : -1;
        if (f.gender == GENDER_FEMININE || f.gender == GENDER_NEUTER)
            slot = f.slot == 0 ? 1 : f.slot == 2 ? 3 : -1;
        if (slot < 0) continue;
        // A copy, because the translation is reassigned below. Only the first word changes form;
        // whatever follows the first blank is put back as it was.
        const std::string t = s.word.translation;
        const std::size_t blank = t.find(' ');
        const std::string first = t.substr(0, blank);
        std::string lemma, form;
        GetBgLemma(first, f.type, lemma);
        GetBgForm(lemma, f.type, slot, form);
        // When no such form exists, the noun stays as it is and simply loses its article in the
        // output.
        if (form.empty()) continue;
        s.word.translation = cover_cut(blank == std::string::npos ? form : form + t.substr(blank),
                                       MT_WORD_FIELD_CUT);
    }
}

void cover::predicative() {
    std::vector<mt_word_rec*> w = words();
    // Facts of the latest noun, waiting for a word after it that can agree with them, such as
    // "big" in "the house is big".
    const grammar_facts* noun = nullptr;
    for (std::size_t k = 0; k < list_.size(); ++k) {
        const cover_slot& s = list_[k];
        if (is_article(s)) continue;
        if (s.info_valid) {
            noun = &s.word.facts;
            continue;
        }
        if (noun == nullptr || s.word.category == C_ADV11 || is_word(s.key, {"too", "this"}))
            continue;
        // One adapted word uses the noun up; words after it are left alone until another slot with
        // facts comes. With any result other than 1 the search goes on with the next slot.
        if (fix_adj(static_cast<int>(k), w, *noun) == 1) noun = nullptr;
    }
}

cover_result cover::output() {
    cover_result r;
    r.initial_clause = initial_clause_;
    bool after_empty = false;
    for (cover_slot& s : list_) {
        if (is_article(s)) s.word.translation.clear();
        // Avoids a stray blank where an article was removed: in "the house" the blank before
        // "house" is dropped because nothing stands before it. Any separator other than a single
        // blank is kept.
        if (!(after_empty && s.separator == " ")) r.output.append(s.separator);
        // Recorded after the separator, so each start points at the translation itself. There is
        // one entry per slot, in the same order as `slots`.
        r.starts.push_back(r.output.size());
        r.output.append(s.word.translation);
        after_empty = s.word.translation.empty();
    }
    if (r.output.size() > COVER_TEXT_CUT) r.output.resize(COVER_TEXT_CUT);
    // The filter is sought in the English keys, not in the translation, and the first slot that
    // contains it is the one reported.
    if (!m_.filter.empty())
        for (std::size_t k = 0; k < list_.size(); ++k)
            if (my_strcasestr_word(list_[k].key, m_.filter) != std::string_view::npos) {
                r.filter_match = static_cast<int>(k);
                break;
            }
    // The output's first letter in the case of the sentence's.
    const auto first_letter = [](std::string_view t) -> std::size_t {
        for (std::size_t i = 0; i < t.size(); ++i)
            if (is_member(ascii_upper, t[i]) || is_member(ascii_lower, t[i])) return i;
        return std::string_view::npos;
    };
    const std::size_t src = first_letter(s_.text);
    const std::size_t out = first_letter(r.output);
    // The case is copied both ways: a lower-case source also lowers a translation listed with a
    // capital. If either text has no letter, nothing changes.
    if (src != std::string_view::npos && out != std::string_view::npos) {
        const bool capital = is_member(ascii_upper, s_.text[src]);
        r.output[out] = capital ? upper_char(r.output[out]) : lower_char(r.output[out]);
    }
    // Moved out last, since the steps above still read it; after this the object has no slots left
    // and cannot be run again.
    r.slots = std::move(list_);
    return r;
}

// The order is binding. attributes() settles the categories that head_word reads, noun_info
// supplies the facts, and pronouns_and_relatives adds facts and places the words that agreement()
// then adapts. article() and predicative() need those facts, and output() removes the articles the
// other steps still look for.
cover_result cover::run() {
    cover_spans();
    list_slots();
    attributes();
    noun_info();
    pronouns_and_relatives();
    agreement();
    article();
    predicative();
    return output();
}

// The first comma of the text that does not stand between digits; its size without one.
std::size_t clause_end(std::string_view t) {
    // In "3,5 кг, после" the comma at index 1 stands between digits and is passed over, so the
    // result is 6. A comma at the very start or end counts as a clause end.
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == ',' &&
            !(i > 0 && is_member(ascii_digit, t[i - 1]) && is_member_at(ascii_digit, t, i + 1)))
            return i;
    return t.size();
}

}  // namespace

cover_result cover_sentence(const machine_sentence& s, machine_run& m) {
    // Leaves the result at its defaults; past this point a covering has at least one record.
    if (s.records.empty()) return {};
    return cover(s, m).run();
}

void phrase_cover(const machine_sentence& s, machine_run& m) {
    const cover_result r = cover_sentence(s, m);
    // With a filter set, a sentence without a match writes nothing, but cover_sentence has already
    // added its words to the run's counters.
    if (!m.filter.empty() && r.filter_match < 0) return;
    // Byte offsets of the matching slot within r.output; they become pane positions only through
    // pane_units further down.
    std::size_t slot_start = 0, slot_end = 0;
    if (r.filter_match >= 0) {
        slot_start = r.starts[static_cast<std::size_t>(r.filter_match)];
        slot_end =
            slot_start + r.slots[static_cast<std::size_t>(r.filter_match)].word.translation.size();
    }
    std::int32_t translation_at = 0;  // where the output's first character stands in the pane
    // In parallel mode the source is written and coloured first and the translation follows as a
    // text of its own. Otherwise the translation alone is written, laid over the source by
    // mix_many_time_codes.
    if (gl_SHOW_PARALLEL_TRANSLATION != 0) {
        const std::string_view source = s.source();
        const std::int32_t start = machine_write(m, source, s.end_mark);
        machine_colour(m, start, start + pane_units(source) + pane_units(s.end_mark),
                       COLOUR_MACHINE_ENGLISH, false);
        if (!m.filter.empty()) {
            const std::size_t f = my_strcasestr_word(source, m.filter);
            // The match was made on a normalised key, so the filter word may not occur in the
            // source in the same form; then only the translation is highlighted.
            if (f != std::string_view::npos)
                machine_colour(m, start + pane_units(source.substr(0, f)),
                               start + pane_units(source.substr(0, f + m.filter.size())),
                               COLOUR_MACHINE_FILTER_ENGLISH, true);
        }
        translation_at = machine_write(m, r.output, s.end_mark);
    } else {
        std::string laid;
        // Clamped to the size of the laid text, because substr throws when it is given a start
        // beyond the end.
        const std::size_t laid_at =
            std::min(mix_many_time_codes(r.output, s.source(), laid), laid.size());
        const std::int32_t at = machine_write(m, laid, s.end_mark);
        translation_at = at + pane_units(std::string_view(laid).substr(0, laid_at));
        // Colours the opening clause from the first character of the translation up to its first
        // comma outside a number, or the whole text when there is none.
        if (r.initial_clause) {
            const std::string_view text = std::string_view(laid).substr(laid_at);
            machine_colour(m, translation_at,
                           translation_at + pane_units(text.substr(0, clause_end(text))),
                           COLOUR_MACHINE_CLAUSE, false);
        }
    }
    // A matching slot whose translation was cleared, such as an article, has an empty range and
    // gets no colour.
    if (r.filter_match >= 0 && slot_end > slot_start) {
        const std::string_view out = r.output;
        const std::int32_t from = translation_at + pane_units(out.substr(0, slot_start));
        machine_colour(m, from, from + pane_units(out.substr(slot_start, slot_end - slot_start)),
                       COLOUR_MACHINE_FILTER, true);
    }
}
