// SPDX-License-Identifier: GPL-2.0-or-later
// The rule functions of "не", "ни" and "о": each decides from the words around the particle
// whether it is stressed ("н`е", "н`и", "`о") or leans on the next word ("н'е", "н'и"), and ends
// the cascade for it whether it wrote a form or not. The patterns they read are data
// (data/homographs/ne_ni_o.txt).
#include <span>
#include <string_view>

#include "engine/stress/homograph_tables.h"
#include "engine/stress/stress_pass.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_patterns.h"
#include "grammar/predicates.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "morphology/paradigms.h"
#include "morphology/type_classes.h"
#include "morphology/verb_slots.h"

#include "homograph_tables.inc"

namespace {

constexpr std::string_view NE_STRESSED = "\xed`\xe5";  // н`е
constexpr std::string_view NE_WEAK = "\xed'\xe5";      // н'е
constexpr std::string_view NI_STRESSED = "\xed`\xe8";  // н`и
constexpr std::string_view NI_WEAK = "\xed'\xe8";      // н'и
constexpr std::string_view O_STRESSED = "`\xee";       // `о
constexpr std::string_view NI = "\xed\xe8";            // ни
constexpr std::string_view NE = "\xed\xe5";            // не
constexpr std::string_view NI_CAPITAL = "\xcd\xe8";    // Ни

using pr_group = hd_group;

bool pr_word_in(std::string_view word, pr_group words) {
    for (const char* w : words)
        if (!word.empty() && compare_nocase(word, w) == 0) return true;
    return false;
}

// Whether the word has an analysis of the verb type of that name; the type is looked for again
// until the paradigms are there.
bool pr_has_type(std::string_view word, int& row, std::string_view name) {
    if (row < 0) row = find_bgtype(name);
    return row >= 0 && !word.empty() && TypeHas(word, row) != 0;
}

// A verb of the types "142", "143" or "144".
bool pr_v123(std::string_view word) {
    static int r142 = -1;
    static int r143 = -1;
    static int r144 = -1;
    return pr_has_type(word, r142, "142") || pr_has_type(word, r143, "143") ||
           pr_has_type(word, r144, "144");
}

bool pr_is_address(std::string_view word) {
    return !word.empty() && (is_obrasht(word) != 0 || is_obrasht2(word) != 0);
}

// ---- "не" ----

// Alone: the end of the sentence, a clause of its own, or a short clause after "ако", "защо" ...
bool ne_alone(const stress_window& w) {
    const std::string_view next_sep = w.s_plus[1];
    if (next_sep.find(ELLIPSIS) != std::string_view::npos ||
        next_sep.find("...") != std::string_view::npos)
        return false;
    return w.at_sentence_end || w.clause_len == 1 ||
           (w.clause_len == 2 && hd_any_pattern(iz3, w.t0 - 1, hd_data::group_ne_alone_after));
}

bool ne_before_clitic(const stress_window& w) {
    const sen_pos t = w.t0;
    if (hd_any_pattern(iz1, t + 1, hd_data::group_ne_clitic)) return true;
    if (hd_any_pattern(iz1, t + 1, hd_data::group_ne_te_ti) && w.after >= 2 &&
        ((TypeVerb_0_37(w.bare_plus[2]) != 0 &&
          !hd_any_pattern(iz1, t + 2, hd_data::group_ne_te_ti_not_before)) ||
         hd_any_pattern(iz1, t + 2, hd_data::group_ne_te_ti_question)) &&
        !hd_any_pattern(iz1, t + 2, hd_data::group_ne_te_ti_no_clitic))
        return true;
    return hd_any_pattern(iz2, t - 1, hd_data::group_ne_clitic_before);
}

bool ne_hardly(const stress_window& w) {
    return hd_any_pattern(iz3, w.t0 - 2, hd_data::group_ne_hardly);
}

// The weak form unless "едва ли" stands before: then nothing.
void ne_weak_unless_hardly(stress_window& w) {
    if (!ne_hardly(w)) w.stress_slot = NE_WEAK;
}

bool ne_noun_next(const stress_window& w) {
    const std::string& next = w.bare_plus[1];
    return w.after >= 1 && TypeDoesNotHaveAscii(next, ascii_verb) != 0 &&
           !hd_any_pattern(iz1, w.t0 + 1, hd_data::group_ne_not_noun_next) &&
           list_holds(LIST_B_BULGARIAN, next) && !pr_word_in(next, hd_data::words_ne_not_noun_word);
}

}  // namespace

// The steps in order; the first that decides ends the rule.
bool hd_fn_ne(stress_window& w, const stress_frame& /*frame*/) {
    const sen_pos t = w.t0;
    const std::string& next = w.bare_plus[1];
    if (ne_alone(w)) {
        w.stress_slot = NE_STRESSED;
        return true;
    }
    if (ne_before_clitic(w)) {
        ne_weak_unless_hardly(w);
        return true;
    }
    if (w.after >= 1 && hd_any_pattern(iz3, t - 1, hd_data::group_ne_da_before) &&
        TypeVerb_nechlen_prich(next) != 0) {
        w.stress_slot = NE_WEAK;
        return true;
    }
    if (w.after >= 1 && hd_any_pattern(iz3, t - 1, hd_data::group_ne_subject_before) &&
        TypeVerb_NO_PRICH_Only(next) != 0) {
        w.stress_slot = NE_WEAK;
        return true;
    }
    if (w.after >= 1 &&
        (IsOnlyAsciiType(next, ascii_verb) != 0 || pr_word_in(next, hd_data::words_ne_aux_next))) {
        // A passive participle is no verb the particle leans on.
        if (TypeVerb38_55_NE_SEGASHNO(next) != 0)
            w.stress_slot = NE_STRESSED;
        else
            ne_weak_unless_hardly(w);
        return true;
    }
    if (w.after >= 1 && (list_holds(LIST_B_STR_VERB, w.w_plus[1]) ||
                         hd_any_pattern(iz1, t + 1, hd_data::group_ne_verb_next))) {
        ne_weak_unless_hardly(w);
        return true;
    }
    // A comparative: "не по-добър", known to the form table or not.
    if (!next.empty() && po_nai(next).size() < next.size()) {
        w.stress_slot = NE_STRESSED;
        return true;
    }
    if (ne_noun_next(w) || (w.after >= 1 && list_holds(LIST_B_STR_NOUN, w.w_plus[1])) ||
        hd_any_pattern(iz1, t + 1, hd_data::group_ne_noun_next)) {
        w.stress_slot = NE_STRESSED;
        return true;
    }
    if (hd_any_pattern(iz1, t + 1, hd_data::group_ne_phrase_next) ||
        hd_any_pattern(iz2, t - 1, hd_data::group_ne_phrase_at1) ||
        hd_any_pattern(iz2, t - 2, hd_data::group_ne_phrase_at2))
        w.stress_slot = NE_WEAK;
    return true;
}

namespace {

// ---- "ни" ----

// A later clause of the sentence begins with "ни" or "нито": the series "ни ..., ни ...". Only
// the clauses of the current sentence count; the first word of the next sentence opens no clause
// of this one.
void ni_scan_series(const stress_window& w, const stress_frame& frame) {
    if (frame.ni_later_clause != 0) return;
    for (int k = frame.clause_no; k + 1 < frame.clause_count; ++k) {
        const std::string_view first =
            sen_word(sen_read(*w.t0.array, frame.clause_end[static_cast<std::size_t>(k)]));
        if (pr_word_in(first, hd_data::words_ni_series_words)) {
            frame.ni_later_clause = 1;
            return;
        }
    }
}

bool ni_moga(const stress_window& w) { return hd_any_pattern(iz2, w.t0 - 1, hd_data::group_MOGA); }

bool ni_verb(std::string_view word) {
    return !word.empty() && TypeHasAscii(word, ascii_verb) != -1;
}

// The weak clitic in a series: after "да", or where nothing before or after makes it the
// negation.
bool ni_weak_in_series(const stress_window& w, const stress_frame& frame) {
    const sen_pos t = w.t0;
    if (hd_any_pattern(iz3, t - 1, hd_data::group_ni_da)) return true;
    const bool da_before = hd_any_pattern(iz2, t - 1, hd_data::group_ni_da);
    return !hd_any_pattern(iz1, t + 1, hd_data::group_ni_one_next) &&
           !(w.after >= 1 && TypeHasAscii(w.bare_plus[1], ascii_noun) != -1) &&
           !hd_any_pattern(iz3, t - 1, hd_data::group_NEG) &&
           !(w.before >= 2 && !da_before && hd_any_pattern(iz2, t - 2, hd_data::group_NEG)) &&
           !(w.before >= 3 && !da_before && hd_any_pattern(iz2, t - 3, hd_data::group_NEG)) &&
           t.index != frame.clause_start;
}

// After a negation or a preposition, in "по ни един", "ни в клин", or opening a sentence.
bool ni_stressed_by_neighbours(const stress_window& w, const stress_frame& frame) {
    const sen_pos t = w.t0;
    return hd_any_pattern(iz3, t - 1, hd_data::group_ni_stressed_before) ||
           (hd_any_pattern(iz3, t - 1, hd_data::group_ni_plain_ne_before) &&
            !hd_any_pattern(iz3, t - 3, hd_data::group_ni_hardly)) ||
           hd_any_pattern(iz3, t - 1, hd_data::group_ni_preposition_before) ||
           hd_any_pattern(iz2, t - 1, hd_data::group_ni_po_one) ||
           hd_any_pattern(iz1, t + 1, hd_data::group_ni_idiom_next) ||
           (t.index == frame.sentence_start && w.w0 == NI_CAPITAL && IsEndOfSentence(w.s0) != 0);
}

// "не ... ни един", "няма ни следа", "без да ... ни": the negation before it.
bool ni_stressed_by_negation(const stress_window& w) {
    const sen_pos t = w.t0;
    const std::string& prev = w.bare_minus[1];
    const bool v123_prev = pr_v123(prev);
    const bool moga = ni_moga(w);
    const bool one_next = hd_any_pattern(iz2, t + 1, hd_data::group_ONE);
    if ((w.before == 0 || !ni_verb(prev)) &&
        hd_any_pattern(iz1, t + 1, hd_data::group_ni_once_next))
        return true;
    if (hd_any_pattern(iz2, t - 1, hd_data::group_ni_not_even_at1)) return true;
    if (hd_any_pattern(iz3, t - 1, hd_data::group_ni_nyama_before) && w.after >= 1 &&
        IsOnlyAsciiType(w.bare_plus[1], ascii_noun) != 0)
        return true;
    if (hd_any_pattern(iz3, t - 1, hd_data::group_ni_nyamam_before)) return true;
    if (w.before >= 2 && hd_any_pattern(iz2, t - 2, hd_data::group_ni_ne_before) &&
        (v123_prev || moga) && one_next)
        return true;
    if (w.before >= 3 && TypeVerb_0_46(prev) != 0 &&
        hd_any_pattern(iz2, t - 3, hd_data::group_ni_ne_before) && pr_v123(w.bare_minus[2]) &&
        one_next)
        return true;
    if (w.before >= 3 && hd_any_pattern(iz2, t - 3, hd_data::group_ni_without_da_at3) &&
        !v123_prev && !moga)
        return true;
    if (w.before >= 4 && hd_any_pattern(iz2, t - 4, hd_data::group_ni_without_da_cl_at4))
        return true;
    if (w.before >= 2 && ni_verb(prev) && !v123_prev && !moga &&
        (hd_any_pattern(iz2, t - 2, hd_data::group_ni_ne_before) ||
         (w.before >= 3 && hd_any_pattern(iz2, t - 3, hd_data::group_ni_ne_cl_at3)) ||
         hd_any_pattern(iz2, t - 2, hd_data::group_ni_da_one_at2) ||
         hd_any_pattern(iz2, t - 3, hd_data::group_ni_da_cl_one_at3)))
        return true;
    return w.before >= 4 && TypeVerb_0_46(prev) != 0 && !v123_prev && !moga &&
           hd_any_pattern(iz2, t - 2, hd_data::group_ni_cl_aux_at2) &&
           hd_any_pattern(iz2, t - 3, hd_data::group_ni_aux_cl_at3);
}

// The first "ни" of a clause counts those of the clause; a lone one before a clause that opens
// with "ни", or one opening a clause after a clause of one, is the negation of a series.
void ni_count_clause(stress_window& w, const stress_frame& frame) {
    const sen_pos t = w.t0;
    if (frame.ni_count != 0 || hd_any_pattern(iz3, t - 1, hd_data::group_ni_ne_before)) return;
    frame.ni_count = 1;
    const std::ptrdiff_t end = frame.clause_end[static_cast<std::size_t>(frame.clause_no)];
    for (std::ptrdiff_t i = t.index + 1; i < end; ++i) {
        if (compare_nocase(sen_word(sen_read(*t.array, i)), NI) == 0 &&
            compare_nocase(sen_word(sen_read(*t.array, i - 1)), NE) != 0)
            ++frame.ni_count;
    }
    const std::string_view next_clause_first =
        w.next_len > 0 ? sen_word(sen_read(*w.n[0].array, w.n[0].index)) : std::string_view{};
    if (frame.ni_count == 1 && compare_nocase(next_clause_first, NI) == 0)
        w.stress_slot = NI_STRESSED;
    if (t.index == frame.clause_start && frame.ni_count_prev == 1) w.stress_slot = NI_STRESSED;
}

}  // namespace

// Each step may overwrite what an earlier one wrote: the last form stands.
bool hd_fn_ni(stress_window& w, const stress_frame& frame) {
    ni_scan_series(w, frame);
    if (frame.ni_later_clause != 0 && ni_weak_in_series(w, frame)) w.stress_slot = NI_WEAK;
    if (ni_stressed_by_neighbours(w, frame)) w.stress_slot = NI_STRESSED;
    if (ni_stressed_by_negation(w)) w.stress_slot = NI_STRESSED;
    ni_count_clause(w, frame);
    return true;
}

bool hd_fn_o(stress_window& w, const stress_frame& frame) {
    const sen_pos t = w.t0;
    const bool clause_start = t.index == frame.clause_start;
    const bool address_ahead =
        (w.after >= 1 && pr_is_address(w.bare_plus[1])) ||
        (w.after >= 2 && pr_is_address(w.bare_plus[2])) ||
        (w.after >= 3 && pr_is_address(w.bare_plus[3])) ||
        (w.after >= 4 && pr_word_in(w.bare_plus[2], hd_data::words_o_address_and) &&
         pr_is_address(w.bare_plus[4]));
    if (w.at_clause_end || hd_any_pattern(iz1, t + 1, hd_data::group_o_next) ||
        (clause_start && w.clause_len == 2 &&
         hd_any_pattern(iz1, t + 1, hd_data::group_o_short_clause_next)) ||
        address_ahead ||
        (clause_start && hd_any_pattern(iz1, t + 1, hd_data::group_o_clause_start_next)))
        w.stress_slot = O_STRESSED;
    return true;
}
