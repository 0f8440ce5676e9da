// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/context/verb_forbidden.h"

#include "foundation/base/encoding.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/inflection.h"
#include "morphology/lemma_sets.h"
#include "morphology/paradigms.h"
#include "stress/word/inflected_stress.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace {

// The verb condition needs at most four analyses; a list of six tells a fifth from none, and
// whatever a fuller list would hold changes nothing.
inline constexpr std::size_t ANALYSIS_ROOM = 6;
inline constexpr std::size_t MOST_ANALYSES = 4;
// Counts bytes of the Windows-1251 lemma, which are also its characters, since that encoding uses
// one byte for each.
inline constexpr std::size_t LEMMA_UTF16_CUT = 128;
inline constexpr int VERB_COUNT_FORM_SLOT = 39;

// The two arrays run in parallel: lemmas[i] belongs to rows[i], and only the first count entries
// hold results. Check count before indexing.
struct analyses {
    std::array<std::string, ANALYSIS_ROOM> lemmas;
    std::array<std::int32_t, ANALYSIS_ROOM> rows{};
    std::size_t count = 0;
};

analyses all_analyses(std::string_view word) {
    analyses a;
    a.count = static_cast<std::size_t>(GetLemmasAllExclusive(word, a.lemmas, a.rows));
    return a;
}

analyses analyses_of(std::string_view word, const ascii_pos_array& cls) {
    analyses a;
    a.count = static_cast<std::size_t>(GetLemmasSamePosExclusive(word, cls, a.lemmas, a.rows));
    return a;
}

// One reading of the part of speech, and every other reading (at most three) a verb.
bool verb_condition(const analyses& of_pos, const analyses& all) {
    // The loop starts at 1, so the reading that is not a verb has to come first in the full list:
    // noun, verb, verb passes, while verb, noun fails at the second entry. The slot 2 check in
    // noun_rule relies on this when it takes entry 1 as the verb.
    if (of_pos.count != 1 || all.count > MOST_ANALYSES) return false;
    for (std::size_t i = 1; i < all.count; ++i)
        if (ascii_verb[static_cast<std::size_t>(all.rows[i])] == 0) return false;
    return true;
}

// Succeeds only on the answer 1. Callers first confirm with slot_form_is that the slot spells the
// word, as this gives the stress of whatever form the slot holds.
bool stressed_form(const std::string& lemma, int row, int slot, std::string& out) {
    const std::u16string lemma16 =
        cp1251_to_utf16(std::string_view(lemma).substr(0, LEMMA_UTF16_CUT));
    return get_stress_from_lemma_type_and_suff(lemma16, out, row, slot) == 1;
}

bool slot_form_is(const std::string& lemma, int row, int slot, std::string_view word) {
    std::string form;
    GetBgForm(lemma, row, slot, form);
    return equal_nocase(form, word);
}

// Paradigm rows differ in how many slots they have, so each slot number is held against this
// before the form is built or the suffix table is read.
int suff_ct(int row) { return bgtype_ar[static_cast<std::size_t>(row)].suff_ct; }

// The left spelling is what the paradigm lookup yields, the right one what is given out instead.
// "моме" is listed without a mark because it matches a result that carries none.
struct respelled {
    cp_literal<8> stressed;
    cp_literal<8> written;
};
// Noun forms spoken with a reduced final or stressed otherwise than their paradigm gives.
constexpr std::array RESPELLED{
    respelled{cp1251<8>("рев`а"), cp1251<8>("рев`Ъ")},
    respelled{cp1251<8>("зов`а"), cp1251<8>("зов`Ъ")},
    respelled{cp1251<8>("рид`а"), cp1251<8>("рид`Ъ")},
    respelled{cp1251<8>("моме"), cp1251<8>("мом`е")},
};

void respell(std::string& form) {
    for (const respelled& r : RESPELLED)
        if (equal_nocase(form, r.stressed.view())) {
            // The comparison ignores case but the replacement is copied from the table, so a
            // capital in the form is not kept.
            form = r.written.view();
            return;
        }
}

bool noun_rule(std::string_view word, const std::string& first_lemma, const analyses& all,
               std::string& out) {
    // Either the word itself or its first lemma is enough to shut the rule out; the search then
    // moves on to the adjective rule.
    if (in_fixed(gl_verb_forbidden_noun_words, word) ||
        in_fixed(gl_verb_forbidden_noun_lemmas, first_lemma))
        return false;
    const analyses nouns = analyses_of(word, ascii_noun);
    if (!verb_condition(nouns, all) || nouns.rows[0] == ROW_22) return false;
    const std::string& lemma = nouns.lemmas[0];
    const int row = nouns.rows[0];
    for (const int slot : {0, 1, 3, 4}) {
        // The first slot that both spells the word and yields a stress wins, so the order 0, 1, 3,
        // 4 decides between slots that are spelled alike. A slot without a stress is passed over
        // and does not end the search.
        if (slot >= suff_ct(row) || !slot_form_is(lemma, row, slot, word)) continue;
        if (!stressed_form(lemma, row, slot, out)) continue;
        respell(out);
        return true;
    }
    // Slot 2, unless the verb reading spells the same word with another stress.
    constexpr int SLOT_2 = 2;
    if (SLOT_2 >= suff_ct(row) ||
        bgtype_ar[static_cast<std::size_t>(row)].suffs[SLOT_2].ending == NO_FORM_ENDING ||
        !slot_form_is(lemma, row, SLOT_2, word))
        return false;
    // Kept apart from out until the verb comparison is done, so a refusal here does not hand over
    // the noun's stress.
    std::string noun_stressed;
    if (!stressed_form(lemma, row, SLOT_2, noun_stressed)) return false;
    if (all.count > 1) {
        std::string verb_stressed;
        // All three conditions must hold to refuse: the verb has a stressed slot 39 form, that
        // form spells this word, and its stress differs. If both stresses agree the noun result
        // stands, since the two readings sound the same.
        if (stressed_form(all.lemmas[1], all.rows[1], VERB_COUNT_FORM_SLOT, verb_stressed) &&
            slot_form_is(all.lemmas[1], all.rows[1], VERB_COUNT_FORM_SLOT, word) &&
            !equal_nocase(verb_stressed, noun_stressed))
            return false;
    }
    out = noun_stressed;
    return true;
}

bool adjective_rule(std::string_view word, const std::string& first_lemma, const analyses& all,
                    std::string& out) {
    if (in_fixed(gl_verb_forbidden_adj_words, word) ||
        in_fixed(gl_verb_forbidden_adj_lemmas, first_lemma))
        return false;
    const analyses adjectives = analyses_of(word, ascii_adj);
    if (!verb_condition(adjectives, all)) return false;
    const std::string& lemma = adjectives.lemmas[0];
    const int row = adjectives.rows[0];
    // A range test on row numbers, so it depends on the order of the row constants: a row inserted
    // between these two would be admitted as well.
    if (row < ROW_76 || row > ROW_89A) return false;
    constexpr int ADJECTIVE_SLOTS = 9;
    for (int slot = 0; slot < ADJECTIVE_SLOTS && slot < suff_ct(row); ++slot)
        if (slot_form_is(lemma, row, slot, word) && stressed_form(lemma, row, slot, out))
            return true;
    // Drops whatever a failed stress lookup may have put there before the fixed table is tried.
    out.clear();
    return false;
}

constexpr auto OPIT = cp1251("опит");

bool fixed_table(std::string_view word, const std::string& first_lemma, std::string& out) {
    const arl_rec* r = find_sorted<cmp_g<arl_rec>>(word, gl_verb_forbidden_fixed);
    if (r == nullptr) return false;
    // The forms of "опит" are those of the noun only.
    const std::string_view key = r->key;
    // A key that begins with "опит" counts only when the word's first lemma is "опит" itself; with
    // a verb lemma such as "опитам" the entry is refused. Keys shorter than four letters fail the
    // comparison and pass through.
    if (equal_nocase(key.substr(0, OPIT.size), OPIT.view()) &&
        !equal_nocase(first_lemma, OPIT.view()))
        return false;
    out = r->value;
    return true;
}

}  // namespace

int verb_forbidden(std::string_view word, std::string& out) {
    out.clear();
    std::string first_lemma;
    GetBgLemma(word, -1, first_lemma);
    const analyses all = all_analyses(word);
    // The order is binding: each step runs only if the one before it failed, and all three share
    // the first lemma, while the two rules also share the full list of analyses.
    const bool found = noun_rule(word, first_lemma, all, out) ||
                       adjective_rule(word, first_lemma, all, out) ||
                       fixed_table(word, first_lemma, out);
    if (!found) out.clear();
    if (out.size() > MAX_STRESS_FORM) out.resize(MAX_STRESS_FORM);
    return out.empty() ? 0 : 1;
}
