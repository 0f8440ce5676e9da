// SPDX-License-Identifier: GPL-2.0-or-later
#include "grammar/predicates.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "grammar/rule_tables.h"
#include "morphology/analysis.h"
#include "morphology/lemma_sets.h"
#include "morphology/noun_facts.h"
#include "morphology/type_classes.h"
#include "speller/word_verdict.h"

namespace {

constexpr int MASCULINE_VOCATIVE_SLOT = 6;
constexpr int FEMININE_VOCATIVE_SLOT = 4;
constexpr std::string_view WORD_PISANO = "\xEF\xE8\xF1\xE0\xED\xEE";  // писано
constexpr std::string_view WORD_MADAM = "\xEC\xE0\xE4\xE0\xEC";       // мадам

// Whether some analysis of the word is in one of the runs of rows.
bool has_row_of(std::string_view word, std::span<const paradigm_row_run> runs) {
    // A word without a record has no analyses and so is in no run. Both ends of a run belong to
    // it.
    const bgmul_rec* rec = find_bgmul(word);
    return rec != nullptr && walk_analyses(*rec, [&](const bg_analysis& a) {
               return std::any_of(runs.begin(), runs.end(), [&](const paradigm_row_run& r) {
                   return a.type >= r.first && a.type <= r.last;
               });
           });
}

// The facts of the word's distinct noun readings; count 0 when there are none or more than the
// rules look at.
struct noun_readings {
    std::array<grammar_facts, MAX_NOUN_READINGS> facts{};
    // One longer than facts, because it is filled by the lookup that may find one reading too
    // many. Entries from count on carry no meaning.
    std::array<std::int32_t, MAX_NOUN_READINGS + 1> rows{};
    std::size_t count = 0;

    bool any(bool (*f)(const grammar_facts&)) const {
        // Only the first count entries are tested, so the unused ones cannot match and a count of
        // 0 gives false.
        return std::any_of(facts.begin(), facts.begin() + static_cast<std::ptrdiff_t>(count), f);
    }
};

noun_readings read_nouns(std::string_view word) {
    noun_readings r;
    if (word.empty()) return r;
    // Room for one more than the rules look at: a full list means "too many".
    std::array<std::string, MAX_NOUN_READINGS + 1> lemmas;
    const int n = GetLemmasSamePosExclusive(word, ascii_noun, lemmas, r.rows);
    // With a limit of 4 the lists hold 5: a result of 5 is refused, and the reading set goes back
    // empty, just as for a word without nouns.
    if (n <= 0 || static_cast<std::size_t>(n) > MAX_NOUN_READINGS) return r;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        grammar_facts f{};
        // The result of GetNounInfo is not tested here, so the gender is preset: a reading whose
        // gender the call leaves alone is not taken for the one that zero would mean.
        f.gender = GENDER_UNCOVERED;
        GetNounInfo(f, r.rows[i], word);
        r.facts[i] = f;
    }
    r.count = static_cast<std::size_t>(n);
    return r;
}

bool plural(const grammar_facts& f) { return f.plural != 0; }
bool masculine(const grammar_facts& f) { return f.gender == GENDER_MASCULINE; }
bool feminine(const grammar_facts& f) { return f.gender == GENDER_FEMININE; }
bool male_singular(const grammar_facts& f) { return masculine(f) && !plural(f); }
bool female_singular(const grammar_facts& f) { return feminine(f) && !plural(f); }
bool neut_singular(const grammar_facts& f) { return f.gender == GENDER_NEUTER && !plural(f); }

}  // namespace

int is_obrasht(std::string_view word) {
    if (word.empty()) return 0;
    if (in_list(LIST_B_BULGARIAN_OBRASHT, word)) return 1;
    // The row may come from any analysis, but the slot is that of the first. A word with a
    // masculine vocative row is decided here and never reaches the feminine test.
    if (has_row_of(word, ROWS_MASCULINE_VOCATIVE))
        return GetFirstTypeSuf(word) == MASCULINE_VOCATIVE_SLOT ? 1 : 0;
    if (has_row_of(word, ROWS_FEMININE_VOCATIVE)) {
        // Excluded before the slot is asked for, so its slot cannot make it a form of address.
        if (equal_nocase(word, WORD_PISANO)) return 0;
        return GetFirstTypeSuf(word) == FEMININE_VOCATIVE_SLOT ? 1 : 0;
    }
    return IsOnlyType(word, ROW_306) == 1 || equal_nocase(word, WORD_MADAM) ? 1 : 0;
}

int is_obrasht2(std::string_view word) {
    return in_words(grammar_tables::address_words, word) ? 1 : 0;
}

int has_noun_plural(std::string_view word) {
    const noun_readings r = read_nouns(word);
    // The slot 0 exception of this row holds only for a word with a single reading; with two or
    // more, only the plural flag counts.
    if (r.count == 1)
        return plural(r.facts[0]) || (r.rows[0] == ROW_31B && r.facts[0].slot == 0) ? 1 : 0;
    return r.count >= 2 && r.any(plural) ? 1 : 0;
}

int has_noun_male_singular(std::string_view word) {
    // Gender and number must meet in the same reading: a masculine plural beside a neuter singular
    // gives 0.
    return read_nouns(word).any(male_singular) ? 1 : 0;
}

int has_noun_female_singular(std::string_view word) {
    return read_nouns(word).any(female_singular) ? 1 : 0;
}

int has_noun_neut_singular(std::string_view word) {
    return read_nouns(word).any(neut_singular) ? 1 : 0;
}

int has_noun_both_male_plural(std::string_view word) {
    const noun_readings r = read_nouns(word);
    // Here the two tests are separate, so the plural and the masculine may be different readings:
    // a feminine plural beside a masculine singular gives 1.
    return r.count >= 2 && r.any(plural) && r.any(masculine) ? 1 : 0;
}

int has_noun_both_female_plural(std::string_view word) {
    const noun_readings r = read_nouns(word);
    return r.count >= 2 && r.any(plural) && r.any(feminine) ? 1 : 0;
}

int has_noun_both_male_female_edinstveno_chislo(std::string_view word) {
    const noun_readings r = read_nouns(word);
    const auto& f = r.facts;
    // The answer depends on the order in which read_nouns lists the readings: masculine then
    // feminine gives 1, the reverse 0. Counts of 0 and 1 fall to the default.
    switch (r.count) {
        case 2:
            return !r.any(plural) && masculine(f[0]) && feminine(f[1]) ? 1 : 0;
        case 3:
            // The middle reading may be of either gender but not neuter.
            return !r.any(plural) && masculine(f[0]) && feminine(f[2]) &&
                           (feminine(f[1]) || masculine(f[1]))
                       ? 1
                       : 0;
        // Four readings answer 1 by their number alone; neither gender nor the plural flag is
        // looked at.
        case 4:
            return 1;
        default:
            return 0;
    }
}

int is_bad_collocation() { return 0; }
