// SPDX-License-Identifier: GPL-2.0-or-later
// The first stretch of the homograph cascade: whether a numeral counts W0 ("три вълка", "двата му
// стари коня"), which later entries read, and the nouns whose stress the word just before decides
// by agreeing with them ("тези ризи", "всяка дума").
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/stress/homograph_tables.h"
#include "engine/stress/rule_words.h"
#include "engine/stress/stress_pass.h"
#include "foundation/base/encoding.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/token_patterns.h"
#include "grammar/agreement_words.h"
#include "morphology/analysis.h"

#include "homograph_tables.inc"

namespace {

// ---- count context ----

// What a word before W0 can be in a chain that a numeral opens, one bit each.
enum ca_term : std::uint8_t {
    CA_NUMERAL = 1,      // a cardinal numeral or "няколко", with or without the article
    CA_DEF_NUMERAL = 2,  // a numeral with the article ("двата", "няколкото")
    CA_PLURAL = 4,       // a plural adjective, "такива", "хиляди"
    CA_ADVERB = 8,
    CA_DATIVE = 16,           // a short dative pronoun ("двата му ...")
    CA_AND = 32,              // "и", "или"
    CA_ADJ_PLURAL = 64,       // a plural adjective only
    CA_PLURAL_OR_NONE = 128,  // a plural adjective, "такива", "никакви", "хиляди"
};

// The chains, each from W-1 back: a position accepts a word with any of its bits. The first word
// is the nearest; the chain needs as many words of the clause before W0 as it has positions.
struct ca_chain {
    int length;
    std::array<std::uint8_t, 6> at;
};
constexpr std::uint8_t CA_PLURAL_AND = CA_ADJ_PLURAL | CA_AND;
constexpr std::array<ca_chain, 13> CA_CHAINS = {{
    {1, {CA_NUMERAL}},
    {2, {CA_PLURAL_OR_NONE, CA_NUMERAL}},
    {2, {CA_DATIVE, CA_DEF_NUMERAL}},
    {3, {CA_PLURAL, CA_PLURAL | CA_ADVERB, CA_NUMERAL}},
    {3, {CA_PLURAL, CA_DATIVE, CA_DEF_NUMERAL}},
    {4, {CA_PLURAL, CA_PLURAL, CA_ADVERB, CA_NUMERAL}},
    {4, {CA_PLURAL, CA_PLURAL, CA_DATIVE, CA_DEF_NUMERAL}},
    {4, {CA_PLURAL, CA_PLURAL_AND, CA_PLURAL, CA_NUMERAL}},
    {5, {CA_PLURAL, CA_PLURAL_AND, CA_PLURAL, CA_ADVERB, CA_NUMERAL}},
    {5, {CA_PLURAL, CA_PLURAL_AND, CA_PLURAL, CA_DATIVE, CA_DEF_NUMERAL}},
    {5, {CA_PLURAL, CA_ADVERB, CA_AND, CA_PLURAL, CA_NUMERAL}},
    {4, {CA_ADVERB, CA_PLURAL, CA_DATIVE, CA_DEF_NUMERAL}},
    {6, {CA_PLURAL, CA_ADVERB, CA_AND, CA_PLURAL, CA_DATIVE, CA_DEF_NUMERAL}},
}};
constexpr int CA_LONGEST_CHAIN = 6;

struct ca_patterns {
    std::string some = utf8_to_cp1251(agreement_words::SOME);
    std::string some_def = hd_data::group_ca_some_def[0];
    std::string such = hd_data::group_ca_such[0];
    std::string such_or_none = hd_data::group_ca_such_or_none[0];
    std::string dative = hd_data::group_ca_dative[0];
    std::string and_or = hd_data::group_ca_and_or[0];

    // "прави" and "правите" read as adjectives are mostly the verb ("Какво прави ...").
    std::string does = hd_data::words_ca_does[0];
    std::string you_do = hd_data::words_ca_you_do[0];

    // The agreement lists.
    std::string plural_determiners = utf8_to_cp1251(agreement_words::PLURAL_DETERMINERS);
    // Plurals that after "няколко" are as often a noun of another stress ("няколко опити").
    pattern_list after_some_undecided{agreement_words::AFTER_SOME_UNDECIDED};
    std::string countless = utf8_to_cp1251(agreement_words::COUNTLESS);
    pattern_list plural_t1_exclusions{agreement_words::PLURAL_BEFORE_EXCLUDED};
    pattern_list plural_t0_exclusions{agreement_words::PLURAL_TARGET_EXCLUDED};
    pattern_list plural_before_noun = {agreement_words::PLURAL_NEXT_EXCLUDED};
    pattern_list feminine_t1_exclusions{agreement_words::FEMININE_BEFORE_EXCLUDED};
    pattern_list feminine_before_noun = {agreement_words::FEMININE_NEXT_EXCLUDED};
    std::string attempt = utf8_to_cp1251(agreement_words::MASCULINE_BEFORE_EXCLUDED);
    std::string have_said_hear = utf8_to_cp1251(agreement_words::MASCULINE_TARGET_EXCLUDED);
};

const ca_patterns& ca_pats() {
    static const ca_patterns p;
    return p;
}

bool ca_adverb(std::string_view w) { return !w.empty() && TypeHas(w, ROW_ADVERB) != 0; }

// The bits of ca_term the word k places before W0 has.
std::uint8_t ca_terms_at(const stress_window& w, int k) {
    const ca_patterns& pt = ca_pats();
    const sen_pos t = w.t0 - k;
    const std::string_view word = w.w_minus[static_cast<std::size_t>(k)];
    const bool adj_plural = k <= WINDOW_ADJECTIVES_BACK && w.a[static_cast<std::size_t>(k)].pl;
    const bool with_article = in_fixed(gl_fx_num0_chlen, word);
    const bool some = iz3(t, pt.some.c_str()) != 0;
    std::uint8_t bits = 0;
    if (in_fixed(gl_fx_num0, word) || some || with_article) bits |= CA_NUMERAL;
    if (with_article || iz3(t, pt.some_def.c_str()) != 0) bits |= CA_DEF_NUMERAL;
    if (adj_plural || iz3(t, pt.such.c_str()) != 0) bits |= CA_PLURAL;
    if (ca_adverb(word)) bits |= CA_ADVERB;
    if (iz3(t, pt.dative.c_str()) != 0) bits |= CA_DATIVE;
    if (iz2(t, pt.and_or.c_str()) != 0) bits |= CA_AND;
    if (adj_plural) bits |= CA_ADJ_PLURAL;
    if (adj_plural || iz3(t, pt.such_or_none.c_str()) != 0) bits |= CA_PLURAL_OR_NONE;
    return bits;
}

bool ca_counted(const stress_window& w) {
    const int reach = std::min(w.before, CA_LONGEST_CHAIN);
    std::array<std::uint8_t, CA_LONGEST_CHAIN> terms{};
    for (int k = 1; k <= reach; ++k) terms[static_cast<std::size_t>(k - 1)] = ca_terms_at(w, k);
    for (const ca_chain& c : CA_CHAINS) {
        if (c.length > reach) continue;
        bool fits = true;
        for (std::size_t i = 0; fits && i < static_cast<std::size_t>(c.length); ++i)
            fits = (terms[i] & c.at[i]) != 0;
        if (fits) return true;
    }
    return false;
}

void ca_count_context(stress_window& w) {
    if (w.before < 1 || !ca_counted(w)) return;
    w.count_context = true;
    w.count_context_strict = !in_fixed(gl_fx_num1_chlen, w.w_minus[1]);
}

// "прави" and "правите" are mostly verb forms ("Какво прави ..."): no plural adjective for the
// rules that follow, except "правите" after a word of b_bulgarian_192_verb.
void ca_correct_pravi(stress_window& w) {
    const ca_patterns& pt = ca_pats();
    const std::string& w1 = w.bare_minus[1];
    if (equal_nocase(w1, pt.does) ||
        (equal_nocase(w1, pt.you_do) &&
         (w.before < 2 || !list_holds(LIST_B_BULGARIAN_192_VERB, w.w_minus[2]))))
        w.a[1].pl = false;
}

// ---- the agreement lists ----

// Whether the word before makes W0 the plural noun of the list, and nothing rules it out.
bool ca_plural_fits(const stress_window& w) {
    const ca_patterns& pt = ca_pats();
    const sen_pos t = w.t0;
    const bool trigger = w.a[1].pl || iz3(t - 1, pt.plural_determiners.c_str()) != 0 ||
                         (iz3(t - 1, pt.some.c_str()) != 0 && !pt.after_some_undecided.any_iz2(t));
    if (!trigger) return false;
    if (w.before >= 1 && ca_adverb(w.w_minus[1]) && iz2(t - 1, pt.countless.c_str()) == 0)
        return false;
    return !pt.plural_t1_exclusions.any_iz2(t - 1) && !pt.plural_t0_exclusions.any_iz2(t);
}

bool ca_feminine_fits(const stress_window& w) {
    const ca_patterns& pt = ca_pats();
    return (w.a[1].f || iz3(w.t0 - 1, feminine_determiners().c_str()) != 0) &&
           !pt.feminine_t1_exclusions.any_iz2(w.t0 - 1);
}

bool ca_neuter_fits(const stress_window& w) {
    return (w.a[1].n || iz3(w.t0 - 1, neuter_determiners().c_str()) != 0) &&
           !(w.before >= 1 && ca_adverb(w.w_minus[1]));
}

bool ca_masculine_fits(const stress_window& w) {
    const ca_patterns& pt = ca_pats();
    return (w.a[1].m || iz3(w.t0 - 1, masculine_determiners().c_str()) != 0) &&
           iz2(w.t0 - 1, pt.attempt.c_str()) == 0 && iz2(w.t0, pt.have_said_hear.c_str()) == 0;
}

struct ca_list_step {
    int list;
    bool (*fits)(const stress_window&);
    const pattern_list* before_noun;  // W0 that keeps its form before a noun; nullptr none
};

void ca_agreement_lists(stress_window& w) {
    const ca_patterns& pt = ca_pats();
    const std::array<ca_list_step, 4> steps = {{
        {LIST_B_STR_ADJ_NOUN_PL, ca_plural_fits, &pt.plural_before_noun},
        {LIST_B_STR_ADJ_NOUN_FEM, ca_feminine_fits, &pt.feminine_before_noun},
        {LIST_B_STR_ADJ_NOUN_SREDEN, ca_neuter_fits, nullptr},
        {LIST_B_STR_ADJ_NOUN_MALE, ca_masculine_fits, nullptr},
    }};
    for (const ca_list_step& s : steps) {
        const std::optional<std::string_view> form = list_entry_value(s.list, w.w0);
        if (!form || form->empty()) continue;
        w.concat_verdict = concat_verdict_of(w, *form);
        if (!s.fits(w) || looks_like_a_name(w, 1)) continue;
        if (noun_could_agree_instead(w) &&
            (s.before_noun == nullptr || !s.before_noun->any_iz2(w.t0)))
            continue;
        if (w.concat_verdict == '+') continue;
        w.stress_slot = *form;
        return;
    }
}

}  // namespace

void count_and_agreement(stress_window& w, const stress_frame& /*frame*/) {
    if (w.stress_slot.empty()) ca_count_context(w);
    ca_correct_pravi(w);
    if (w.stress_slot.empty()) ca_agreement_lists(w);
}
