// SPDX-License-Identifier: GPL-2.0-or-later
// The rule functions of the short particles and conjunctions of the homograph dictionary: the
// steps of their entries that rows cannot say. Their patterns are data
// (data/homographs/particles.txt).
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/stress/homograph_tables.h"
#include "engine/stress/stress_pass.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_patterns.h"
#include "morphology/verb_slots.h"
#include "stress/word/reduction.h"

#include "homograph_tables.inc"

namespace {

// "да" reads at most this many characters of the word after it back from its stressed spelling.
constexpr std::size_t PR_DA_COPY_LIMIT = 63;

constexpr const char* PR_DA_STRESSED = "\xe4`\xe0";  // д`а
constexpr const char* PR_DA_WEAK = "\xe4'\xe0";      // д'а

constexpr const char* PR_DALI_PARTICLE = "\xe4\xe0\xeb`\xe8";  // дал`и
constexpr const char* PR_ILI_WEAK = "\xe8\xeb'\xe8";           // ил'и
constexpr const char* PR_KRAJ_NOUN = "\xea\xf0`\xe0\xe9";      // кр`ай

using pr_group = hd_group;

bool pr_any1(sen_pos at, pr_group group) { return hd_any_pattern(iz1, at, group); }
bool pr_any2(sen_pos at, pr_group group) { return hd_any_pattern(iz2, at, group); }
bool pr_any3(sen_pos at, pr_group group) { return hd_any_pattern(iz3, at, group); }

// The word is one of the set, without regard to case.
bool pr_one_of(std::string_view word, pr_group words) {
    return !word.empty() && std::any_of(words.begin(), words.end(), [&](const char* w) {
        return compare_nocase(word, w) == 0;
    });
}

// The separator before the record is white as the matchers take it.
bool pr_white(sen_pos t) { return white_only_plus(sen_read(*t.array, t.index).sep) != 0; }

// The word after "да" as the first run stressed it ("дойд`Ъ"): read back into its spelling, it is
// a present verb form.
bool pr_da_before_stressed_verb(std::string_view next) {
    if (next.find('`') == std::string_view::npos) return false;
    std::string copy(next.substr(0, PR_DA_COPY_LIMIT));
    if (unreduction(copy) == 0) return false;
    std::erase(copy, '`');
    return !copy.empty() && TypeVerbDA(copy) != 0;
}

}  // namespace

// "да" the answer, alone or quoted, or the conjunction before a verb the first run stressed.
bool hd_fn_da(stress_window& w, const stress_frame&) {
    if (pr_da_before_stressed_verb(w.w_plus[1])) {
        w.stress_slot = PR_DA_WEAK;
        return true;
    }
    // "Да." and "Да, ..." are the answer; "Да..." may go on with a verb.
    const std::string_view after = w.s_plus[1];
    const bool trails_off = after.find(ELLIPSIS) != std::string_view::npos ||
                            after.find("...") != std::string_view::npos;
    if (!trails_off && (w.at_sentence_end || w.clause_len == 1 ||
                        (w.clause_len == 2 && pr_any3(w.t0 - 1, hd_data::group_DA_ANSWER_AFTER)))) {
        w.stress_slot = PR_DA_STRESSED;
        return true;
    }
    const std::string_view before = w.s0;
    if (before.size() >= 2 && is_member(ascii_left_quote, before.back()) && after.size() >= 2 &&
        is_member(ascii_right_quote, after.front())) {
        w.stress_slot = PR_DA_STRESSED;
        return true;
    }
    return false;
}

// "да" after a word of concession earlier in its clause («макар ... да дошъл»): the first match
// from the clause's start up to the word two back decides.
bool hd_fn_da_clause(stress_window& w, const stress_frame& frame) {
    for (std::ptrdiff_t i = frame.clause_start; i <= w.t0.index - 2; ++i) {
        if (pr_any3({w.t0.array, i}, hd_data::group_DA_CONCESSION)) {
            w.stress_slot = PR_DA_WEAK;
            return true;
        }
    }
    return false;
}

namespace {

// A word of the noun and verb contexts of an indirect question: W-1 is one of `words` and T-2 (or,
// for some, T-3) matches the patterns that make it one.
struct pr_question_context {
    pr_group words;
    pr_group at2;
    pr_group at3;
};

const std::array<pr_question_context, 9> PR_QUESTION_CONTEXTS = {{
    {hd_data::words_DALI_Q_SURE_M, hd_data::group_DALI_Q_SURE_M_AT2, {}},
    {hd_data::words_DALI_Q_SURE_F, hd_data::group_DALI_Q_SURE_F_AT2, {}},
    {hd_data::words_DALI_Q_IDEA, hd_data::group_DALI_Q_IDEA_AT2, {}},
    {hd_data::words_DALI_Q_CARE, hd_data::group_DALI_Q_CARE_AT2, {}},
    {hd_data::words_DALI_Q_MATTER, hd_data::group_DALI_Q_MATTER_AT2, {}},
    {hd_data::words_DALI_Q_IMPORTANT, hd_data::group_DALI_Q_IMPORTANT_AT2,
     hd_data::group_DALI_Q_IMPORTANT_AT3},
    {hd_data::words_DALI_Q_ASK_OBJECT, hd_data::group_DALI_Q_ASK_OBJECT_AT2, {}},
    {hd_data::words_DALI_Q_TELL_ME, hd_data::group_DALI_Q_TELL_ME_AT2, {}},
    {hd_data::words_DALI_Q_TELL_US, hd_data::group_DALI_Q_TELL_US_AT2, {}},
}};

// "дали" opens an indirect question: after a verb of asking or knowing, or after a word such as
// "сигурен" or "представа" that such a question follows.
bool pr_indirect_question(const stress_window& w) {
    const sen_pos t = w.t0;
    if (pr_any3(t - 1, hd_data::group_DALI_Q_BEFORE1) ||
        pr_any3(t - 2, hd_data::group_DALI_Q_BEFORE2))
        return true;
    if (pr_any3(t - 2, hd_data::group_DALI_Q_SURELY) && pr_white(t - 2) &&
        (pr_one_of(w.l_minus[3], hd_data::words_DALI_Q_KNOW_LEMMAS) ||
         pr_one_of(w.bare_minus[3], hd_data::words_DALI_Q_KNOW_WORDS)))
        return true;
    if (!pr_white(t) || !pr_white(t - 1)) return false;
    const std::string_view before = w.w_minus[1];
    if (pr_one_of(before, hd_data::words_DALI_Q_LI))
        return TypeVerb_NO_PRICH_Only(w.bare_minus[2]) != 0;
    return std::any_of(PR_QUESTION_CONTEXTS.begin(), PR_QUESTION_CONTEXTS.end(),
                       [&](const pr_question_context& c) {
                           return pr_one_of(before, c.words) &&
                                  (pr_any3(t - 2, c.at2) || pr_any3(t - 3, c.at3));
                       });
}

// The preposition "край" needs all of these; where one fails it is the noun.
bool pr_kraj_may_be_preposition(const stress_window& w) {
    const sen_pos t = w.t0;
    if (pr_any1(t + 1, hd_data::group_KRAJ_P_AND) &&
        !pr_any1(t + 1, hd_data::group_KRAJ_P_AND_ANYWAY))
        return false;
    if (pr_any3(t - 1, hd_data::group_KRAJ_P_FROM)) return false;
    if (pr_any3(t - 1, hd_data::group_KRAJ_P_CLITIC) && w.a[2].m_def) return false;
    if (w.after >= 1 && TypeVerb_NO_PRICH_Only(w.w_plus[1]) != 0 &&
        !pr_one_of(w.w_plus[1], hd_data::words_KRAJ_P_NOT_VERBS))
        return false;
    return !pr_any3(t - 1, hd_data::group_KRAJ_P_SELF) ||
           (w.before >= 2 && pr_any3(t - 2, hd_data::group_KRAJ_P_SELF_AFTER));
}

}  // namespace

// "дали" before an indirect question is the particle.
bool hd_fn_dali_question(stress_window& w, const stress_frame&) {
    if (!pr_indirect_question(w)) return false;
    w.stress_slot = PR_DALI_PARTICLE;
    return true;
}

// "или" is weak, but in a pair «или ... или» only where its own neighbours make it so: the weak
// form they give stays, and a later "или" of the sentence keeps any other one from being written.
bool hd_fn_ili(stress_window& w, const stress_frame& frame) {
    const sen_pos t = w.t0;
    if ((IsEndOfSentence(w.s_plus[2]) != 0 &&
         pr_any1(t + 1, hd_data::group_ILI_BEFORE_SENTENCE_END)) ||
        pr_any1(t + 1, hd_data::group_ILI_NEXT) || pr_any2(t - 1, hd_data::group_ILI_BETWEEN))
        w.stress_slot = PR_ILI_WEAK;
    const std::ptrdiff_t end =
        frame.clause_count > 0 ? frame.clause_end[static_cast<std::size_t>(frame.clause_count - 1)]
                               : t.index + 1;
    for (std::ptrdiff_t i = t.index + 1; i < end; ++i)
        if (pr_any2({t.array, i}, hd_data::group_ILI_LATER)) return true;
    w.stress_slot = PR_ILI_WEAK;
    return true;
}

// "край" where it cannot be the preposition is the noun; else the rows after it decide.
bool hd_fn_kraj(stress_window& w, const stress_frame&) {
    if (pr_kraj_may_be_preposition(w)) return false;
    w.stress_slot = PR_KRAJ_NOUN;
    return true;
}
