// SPDX-License-Identifier: GPL-2.0-or-later
// The verb rule groups that follow the homograph cascade: the forms right after "да" and "ще",
// the forbidden-verb group with its search for the finite verb of the clause, the aorist stress
// after a subject, and the could-do rule that closes them all. Their words, patterns and tables
// are data (data/homographs/verb_after_da.txt, verb_forbidden.txt).
#include <algorithm>
#include <array>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/stress/homograph_dictionary.h"
#include "engine/stress/homograph_tables.h"
#include "engine/stress/stress_pass.h"
#include "foundation/base/encoding.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/token_patterns.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "morphology/inflection.h"
#include "morphology/lemma_sets.h"
#include "morphology/paradigms.h"
#include "morphology/type_classes.h"
#include "morphology/verb_slots.h"
#include "platform/message_box.h"
#include "stress/context/concat_no.h"
#include "stress/context/word_predicates.h"
#include "stress/word/inflected_stress.h"

#include "homograph_tables.inc"

namespace {

using vg_group = std::span<const char* const>;

// The lemma tables of the two verb rules: more analyses than these are never told apart.
constexpr std::size_t VG_LEMMAS = 8;

// Tries the patterns in table order and stops at the first that the matcher accepts, so an empty
// group matches nothing.
bool vg_any(int (*matcher)(sen_pos, const char*), sen_pos at, vg_group group) {
    for (const char* p : group)
        if (matcher(at, p) != 0) return true;
    return false;
}
// These two share one signature, so a rule can pick either matcher with a conditional expression,
// as vg_concession does.
bool vg_any2(sen_pos at, vg_group group) { return vg_any(iz2, at, group); }
bool vg_any3(sen_pos at, vg_group group) { return vg_any(iz3, at, group); }

// The word is one of the set, without regard to case.
bool vg_in(vg_group words, std::string_view w) {
    // The window leaves words outside the clause empty, and an empty word must belong to no set.
    if (w.empty()) return false;
    for (const char* x : words)
        if (compare_nocase(w, x) == 0) return true;
    return false;
}

// Compares without regard to case; an empty word, such as a place outside the clause, equals
// nothing.
bool vg_is(std::string_view w, const std::string& word) {
    return !w.empty() && compare_nocase(w, word) == 0;
}

// Single words taken from the data tables, copied into strings once so that the comparisons need
// not rebuild them for each token.
struct vg_words_t {
    std::string e = hd_data::words_vg_e[0];
    std::string li = hd_data::words_vg_li[0];
    std::string si = hd_data::words_vg_si[0];
    std::string bil = hd_data::words_vg_bil[0];
    std::string bili = hd_data::words_vg_bili[0];
};
// Built on the first call and then shared by the tests that read it.
const vg_words_t& vg_words() {
    static const vg_words_t words;
    return words;
}

// A paradigm row by its type name, looked for again until the paradigms are there.
int vg_row(int& cached, const char* name) {
    // A negative result is not kept as final: the next call looks again, while a row once found is
    // reused without a search.
    if (cached < 0) cached = find_bgtype(name);
    return cached;
}
bool vg_has_row(std::string_view w, int& cached, const char* name) {
    // A missing row makes the test false, so TypeHas never gets a negative row or an empty word
    // from here.
    const int row = vg_row(cached, name);
    return row >= 0 && !w.empty() && TypeHas(w, row) != 0;
}
bool vg_adverb(std::string_view w) {
    // Each of these tests has its own cache, starting at -1 for "not found yet".
    static int row = -1;
    return vg_has_row(w, row, "188");
}
bool vg_preposition(std::string_view w) {
    static int row = -1;
    return vg_has_row(w, row, "192");
}
// A form of "съм" or "бъда".
bool vg_auxiliary(std::string_view w) {
    static int sam = -1;
    static int bada = -1;
    return vg_has_row(w, sam, "142") || vg_has_row(w, bada, "143");
}

// Only the first character is tested, so a word in capitals throughout counts as well.
bool vg_cyrillic_capital(std::string_view w) {
    return !w.empty() && is_member(ascii_cyrillic_upper, w[0]);
}

// W-j of the clause, also beyond the window's words (j up to FINITE_SEARCH_BACK + 2).
std::string_view vg_word_back(const stress_window& w, int j) {
    // The window holds twelve words; a farther one is read from the array. The test against
    // w.before keeps that read inside the clause and gives an empty word beyond it, just as the
    // window does.
    if (j <= WINDOW_WORDS_BACK) return w.w_minus[static_cast<std::size_t>(j)];
    if (w.before < j) return {};
    const sen_pos p = w.t0 - j;
    return sen_word(sen_read(*p.array, p.index));
}

// ---- after "да" and "ще" ----

// A "макар" one to five words before the "да" at T-p makes it a concession, unless a nearer word
// undoes that distance.
bool vg_concession(const stress_window& w, int p) {
    const sen_pos t = w.t0;
    // For a "да" right before W0 (p = 1) the second matcher and its own table serve; for farther
    // places the third matcher and the other table do.
    const auto m = p == 1 ? vg_any2 : vg_any3;
    const vg_group makar =
        p == 1 ? vg_group(hd_data::group_makar_da) : vg_group(hd_data::group_makar_before);
    for (int d = 1; d <= 5; ++d) {
        // The table is ordered by distance: entry d - 1 is tried only at T-(p+d), so it needs at
        // least five entries. With p = 2 and d = 4, the fourth entry is matched against T-6.
        if (!m(t - (p + d), makar.subspan(static_cast<std::size_t>(d - 1), 1))) continue;
        bool undone = false;
        if (d == 2) undone = m(t - (p + 1), hd_data::group_makar_undo_near);
        // From distance 3 on, the records between are checked by position. With p = 2 and d = 4,
        // "макар" stands at T-6, so T-5 is tried with the first undo group, T-4 with the second
        // and T-3 with the third. At d = 3 the middle loop has nothing to visit.
        if (d >= 3) {
            undone = m(t - (p + d - 1), hd_data::group_makar_undo_da_che);
            for (int j = p + 2; j <= p + d - 2; ++j)
                undone = undone || m(t - j, hd_data::group_makar_undo_da);
            const auto za = p == 4 && d == 3 ? vg_any2 : m;
            undone = undone || za(t - (p + 1), hd_data::group_makar_undo_za);
        }
        // An undone match does not end the search, since a "макар" farther back may still count.
        // At d = 1 no record lies between, so that match always stands.
        if (!undone) return true;
    }
    return false;
}

bool vg_da_context(const stress_window& w) {
    // This word is refused before any pattern is tried, whatever precedes it.
    if (vg_is(w.w0, vg_words().e)) return false;
    const sen_pos t = w.t0;
    const bool overrides = vg_in(hd_data::words_da_override, w.w0);
    // The concession test runs only after a pattern has matched, and words of the override set
    // skip it. A concession at one place merely fails that test; the patterns below are still
    // tried.
    const auto da = [&](int p) { return overrides || !vg_concession(w, p); };
    if (vg_any3(t - 1, hd_data::group_ctx_at1) && da(1)) return true;
    if (w.before >= 2 && vg_any3(t - 2, hd_data::group_ctx_da_at2) && da(2)) return true;
    // The "ще" patterns are not subject to the concession test; only the "да" patterns and those
    // right before W0 are.
    if (w.before >= 2 && vg_any3(t - 2, hd_data::group_ctx_shte_at2)) return true;
    if (w.before >= 3 && vg_any3(t - 3, hd_data::group_ctx_da_at3) && da(3)) return true;
    if (w.before >= 3 && vg_any3(t - 3, hd_data::group_ctx_shte_at3)) return true;
    if (w.before >= 4 && vg_any3(t - 4, hd_data::group_ctx_da_at4) && da(4)) return true;
    return w.before >= 3 && vg_any3(t - 3, hd_data::group_ctx_shte_si_at3);
}

// ---- the finite-verb search ----

// One of the first two characters of the separators S0 ... S-(k-1) is in the table (or is c).
bool vg_separator_opens(const stress_window& w, int k, bool (*hit)(char)) {
    // Covers the separators between T-k and W0: for k = 3 these are S0, S-1 and S-2. A mark past
    // the second character of a separator is not seen.
    for (int j = 0; j < k; ++j) {
        const std::string_view s = j == 0 ? w.s0 : w.s_minus[static_cast<std::size_t>(j)];
        for (std::size_t i = 0; i < 2 && i < s.size(); ++i)
            if (hit(s[i])) return true;
    }
    return false;
}
bool vg_quote(char c) { return is_member(ascii_left_quote, c) || is_member(ascii_right_quote, c); }
bool vg_underscore(char c) { return c == '_'; }

// Some T-j, j in [from, to], matches one of the group.
bool vg_between(sen_pos t, int from, int to, vg_group group) {
    // With from greater than to nothing is tried and the result is false, so a call for records 2
    // ... k-1 is harmless at k = 2.
    for (int j = from; j <= to; ++j)
        if (vg_any2(t - j, group)) return true;
    return false;
}

// Some W-j, j in [from, to], is in the built-in table.
template <class Table>
bool vg_between_in(const stress_window& w, int from, int to, Table& table) {
    for (int j = from; j <= to; ++j)
        if (in_fixed(table, vg_word_back(w, j))) return true;
    return false;
}

bool vg_is_li(std::string_view w) { return vg_is(w, vg_words().li); }

// The tests that keep T-k from being the finite verb of W0's clause.
bool vg_blocked(const stress_window& w, int k) {
    const sen_pos t = w.t0;
    const int b = w.before;
    const std::string_view wk = vg_word_back(w, k);
    // Places beyond the candidate may lie in the clause before, so they are matched only when the
    // clause reaches that far. Places up to T-k need no such test, because finite_verb_search
    // stops once w.before is less than k.
    const auto guarded = [&](int j, vg_group g) { return b >= j && vg_any2(t - j, g); };
    // Just before the candidate.
    if (k >= 3 && vg_any2(t - 2, hd_data::group_search_da_at2)) return true;
    // These words stand a little before the candidate. For k = 2 the first two groups are tried at
    // T-4 and T-5, and the conjunctions at T-3, T-4 and, for this distance alone, T-5.
    if (k >= 2 && (guarded(k + 2, hd_data::group_search_after_then) ||
                   guarded(k + 3, hd_data::group_search_after_then) ||
                   guarded(k + 2, hd_data::group_search_before_without) ||
                   guarded(k + 3, hd_data::group_search_before_without) ||
                   guarded(k + 1, hd_data::group_search_conjunction_before) ||
                   guarded(k + 2, hd_data::group_search_conjunction_before) ||
                   (k == 2 && guarded(5, hd_data::group_search_conjunction_before))))
        return true;
    // Verbs of ability and perception.
    if (k <= 4) {
        // The window keeps lemmas for four words back, hence the limit on k. The first set blocks
        // at distances 1 to 3, the other two at 2 to 4; the last is let through when the reflexive
        // pattern matches directly after or directly before the candidate.
        const std::string_view lemma = w.l_minus[static_cast<std::size_t>(k)];
        if (k <= 3 && vg_in(hd_data::words_search_lemma_can, lemma)) return true;
        if (k >= 2 && vg_in(hd_data::words_search_lemma_look, lemma)) return true;
        if (k >= 2 && vg_in(hd_data::words_search_lemma_see, lemma) &&
            !vg_any2(t - (k - 1), hd_data::group_search_se) &&
            !guarded(k + 1, hd_data::group_search_se))
            return true;
    }
    // From the fifth record on the window has no lemma, so a record pattern takes the place of the
    // lemma sets.
    if (k >= 5 && vg_any2(t - k, hd_data::group_search_perceive)) return true;
    if (k == 2 && vg_any2(t - 2, hd_data::group_search_must)) return true;
    // Between the candidate and W0.
    if (k >= 2) {
        // The words strictly between the two are W-1 ... W-(k-1); the candidate itself is left to
        // the tests further down.
        if (vg_between_in(w, 1, k - 1, gl_fixed_quest)) return true;
        if (k >= 3 && vg_between(t, 1, k - 1, hd_data::group_search_dano)) return true;
        if (k >= 3 && vg_between(t, 2, k - 1, hd_data::group_search_all_the_same)) return true;
        if (vg_between(t, 1, k - 1, hd_data::group_search_conjunction)) return true;
        if (vg_between(t, 1, k - 1, hd_data::group_search_clipped)) return true;
        if (vg_any2(t - 1, hd_data::group_search_thought)) return true;
        if (vg_any2(t - 1, hd_data::group_search_label_at1) ||
            vg_between(t, 2, k - 1, hd_data::group_search_label))
            return true;
        // When W0 is in this table, a numeral or a word of the "several" group anywhere between it
        // and the candidate blocks the candidate.
        if (in_fixed(gl_fx_broini, w.w0)) {
            for (int j = 1; j < k; ++j) {
                const std::string_view wj = vg_word_back(w, j);
                if (in_fixed(gl_fx_num00_chlen, wj) || in_fixed(gl_fx_num1, wj) ||
                    vg_any3(t - j, hd_data::group_search_several))
                    return true;
            }
        }
        if (vg_any2(t, hd_data::group_search_son_type) &&
            vg_between_in(w, 1, k - 1, gl_fx_num_sina))
            return true;
    }
    // The candidate itself.
    const vg_group odd_verbs = k == 1   ? vg_group(hd_data::group_search_candidate_1)
                               : k == 2 ? vg_group(hd_data::group_search_candidate_2)
                                        : vg_group(hd_data::group_search_candidate_far);
    // The table depends on the distance, with its own set at 1, at 2 and beyond; the second group
    // is tried at every distance.
    if (vg_any2(t - k, odd_verbs) || vg_any2(t - k, hd_data::group_search_candidate_odd))
        return true;
    if (k >= 3) {
        // Distance 8 has a clitic table of its own; the other distances from 3 on share one.
        const vg_group clitic = k == 8 ? vg_group(hd_data::group_search_clitic_at2_k8)
                                       : vg_group(hd_data::group_search_clitic_at2);
        if (vg_any2(t - 2, clitic)) return true;
        if (vg_adverb(w.w_minus[2]) && vg_any2(t - 1, hd_data::group_search_clitic_after_adverb))
            return true;
    }
    if (vg_any2(t - k, k == 1 ? vg_group(hd_data::group_search_opinion_1)
                              : vg_group(hd_data::group_search_opinion)))
        return true;
    if (k >= 2 && vg_any2(t - k, hd_data::group_search_aside)) return true;
    if (k >= 3 && vg_any2(t - k, hd_data::group_search_seemed)) return true;
    if (vg_any2(t - k, hd_data::group_search_motion)) return true;
    if (k == 1 && vg_any2(t - 1, hd_data::group_search_say_1)) return true;
    // Right before the candidate.
    if (guarded(k + 1, hd_data::group_search_question_before)) return true;
    if (k >= 2 && guarded(k + 1, hd_data::group_search_whatever)) return true;
    if (k <= 3 && guarded(k + 1, hd_data::group_search_wherever)) return true;
    if (k == 1 && guarded(2, hd_data::group_search_object_at2)) return true;
    if (k == 2 &&
        (vg_any2(t - 2, hd_data::group_search_k2_at2) || guarded(3, hd_data::group_search_k2_at3)))
        return true;
    // Quotation marks and underscores that open a separator between them.
    if (vg_separator_opens(w, k, vg_quote)) return true;
    if (k >= 2 && vg_separator_opens(w, k, vg_underscore)) return true;
    // "ли" after the candidate.
    if (k == 2 && vg_is_li(w.w_minus[1]) &&
        (guarded(3, hd_data::group_search_da_short) || guarded(4, hd_data::group_search_da_short)))
        return true;
    // At distance 3 a "ли" blocks in either place between. At distance 2, above, it blocks only
    // together with a match of the short "да" group three or four records back.
    if (k == 3 && (vg_is_li(w.w_minus[1]) || vg_is_li(w.w_minus[2]))) return true;
    // From distance 4 on, a "ли" directly after the candidate does not block. For k = 5 the words
    // W-1 ... W-3 are tried and W-4, next to the candidate, is passed over.
    if (k >= 4) {
        for (int j = 1; j <= k - 2; ++j)
            if (vg_is_li(vg_word_back(w, j))) return true;
    }
    // A verb form that is also a name.
    if (in_fixed(gl_fixed_verb_name, wk) &&
        (vg_cyrillic_capital(wk) || (k >= 2 && vg_any2(t - k, hd_data::group_search_pi))))
        return true;
    return k >= 2 && vg_any2(t - k, hd_data::group_search_maybe);
}

// With no blocking test: after a noun W-1 only these leave the candidate open.
bool vg_open_after_noun(const stress_window& w, int k) {
    // True means open. A W-1 that can be read as something other than a noun leaves the candidate
    // open at once; the exceptions below matter only for a pure noun. The search asks this from k
    // = 2 on, since at k = 1 the word W-1 is the candidate.
    const std::string_view w1 = w.w_minus[1];
    if (w1.empty() || IsOnlyAsciiType(w1, ascii_noun) == 0) return true;
    if (in_fixed(gl_fixed_2nouns, w1)) return true;
    // TypeHasAscii gives -1 when the word has no row of the class, so this holds when W0 can be an
    // adjective.
    if (TypeHasAscii(w.w0, ascii_adj) != -1) return true;
    return k >= 3 &&
           (vg_preposition(w.w_minus[2]) || vg_any2(w.t0 - 2, hd_data::group_search_free_at2));
}

// The first word is compared without regard to case, the other two exactly as spelt, so a
// capitalised spelling of those two is no marker.
bool vg_not_finite_marker(std::string_view x) {
    const vg_words_t& v = vg_words();
    return vg_is(x, v.si) || x == v.bil || x == v.bili;
}

// W0 stands in no compound tense with an auxiliary near it.
bool vg_no_aux(const stress_window& w, int k) {
    // A compound tense needs either a participle in W0 or a marker word nearby; without both, the
    // auxiliaries are not looked at. False means that a compound tense was found.
    const bool participle = TypeVerb_PRICH(w.w0) != 0;
    const sen_pos t = w.t0;
    const auto clitic = [&](int j) { return vg_any2(t - j, hd_data::group_search_aux_clitic); };
    const auto near = [&](int upto) {
        for (int j = 1; j <= upto; ++j)
            if (vg_not_finite_marker(w.w_minus[static_cast<std::size_t>(j)])) return true;
        return false;
    };
    // At k = 1 the marker and the auxiliary must be the same word, W-1, unless W0 is a participle.
    if (k == 1) return (!participle && !near(1)) || !vg_auxiliary(w.w_minus[1]);
    // Markers are sought in at most three words, so for k = 7 still only W-1 ... W-3 are read.
    if (!participle && !near(std::min(k, 3))) return true;
    if (k == 2) return !(vg_auxiliary(w.w_minus[2]) && (clitic(1) || participle));
    // From k = 3 on an auxiliary at W-1 is enough. One at W-2 needs a clitic at T-1, and one at
    // W-3 a clitic at T-2, unless W0 is a participle.
    return !(vg_auxiliary(w.w_minus[1]) ||
             (vg_auxiliary(w.w_minus[2]) && (clitic(1) || participle)) ||
             (vg_auxiliary(w.w_minus[3]) && (clitic(2) || participle)));
}

// ---- the forbidden-verb group ----

bool vg_free_w1(const stress_window& w) {
    // An adverb or "ли" at W-1 can stand between a subject and its verb; vg_subject_gate then
    // looks past it to W-2.
    return !vg_adverb(w.w_minus[1]) && !vg_is_li(w.w_minus[1]);
}

// The word is no capitalised word missing from the form table.
bool vg_not_unknown_capital(std::string_view x) {
    // Any one sign suffices: a hit in one of the lookups, a stress mark in the word, a form that
    // po_nai changes, or no capital at the start. An empty word passes by the last of these.
    return is_unknown_adj(x) != 0 || x.find_first_of("`'") != std::string_view::npos ||
           find_bgmul(x) != nullptr || po_nai(x) != x || !vg_cyrillic_capital(x);
}

// The word before W0 is not its subject.
bool vg_subject_gate(const stress_window& w) {
    const sen_pos t = w.t0;
    // False hands the word to present_or_aorist, because forbidden_verb_group then returns false
    // without having written.
    if (vg_any3(t - 1, hd_data::group_subject_at1)) return false;
    if (vg_any3(t - 2, hd_data::group_subject_at2)) return false;
    const std::string_view w1 = w.w_minus[1];
    const std::string_view w2 = w.w_minus[2];
    if (w.before >= 1 && IsTypeNameOnly(w1) != 0) return false;
    // W-2 counts as the subject only when W-1 is an adverb or "ли". In the order first name,
    // adverb, W0 the name is found here; with another word between, it is ignored.
    if (w.before >= 2 && !vg_free_w1(w) && IsTypeNameOnly(w2) != 0) return false;
    if (w.before >= 1 && !vg_not_unknown_capital(w1)) return false;
    return !(w.before >= 2 && !vg_free_w1(w) && !vg_not_unknown_capital(w2));
}

bool vg_veto_applies(stress_window& w, const stress_frame& frame) {
    const std::string_view w0 = w.w0;
    // Reads the first character unchecked, so W0 must not be empty. A word with only its first
    // letter capitalised gets no non-verb form, while one wholly in capitals may.
    if (!is_member(ascii_lower, w0[0]) && is_all_upper(w0) == 0) return false;
    if (homograph_rows(hd_data::table_verb_keep, w, frame)) return false;
    // The object pattern at T-1 counts only after a W-2 that is purely a noun; in other cases the
    // form may be written.
    if (w.before < 2 || IsOnlyAsciiType(w.bare_minus[2], ascii_noun) == 0) return true;
    return !vg_any2(w.t0 - 1, hd_data::group_object_at1);
}

// Position j reads as an auxiliary before a participle.
bool vg_auxiliary_like(const stress_window& w, int j) {
    const sen_pos t = w.t0;
    if (vg_auxiliary(vg_word_back(w, j))) return true;
    if (vg_any2(t - j, hd_data::group_participle_subject)) return true;
    // A match of this group counts as an auxiliary unless the word before it, within the clause,
    // passes TypeVerb20_55.
    return vg_any2(t - j, hd_data::group_participle_se) &&
           !(w.before >= j + 1 && TypeVerb20_55(vg_word_back(w, j + 1)) != 0);
}

void vg_participle_rule(stress_window& w) {
    const finite_verb_flags& s = w.search;
    for (int k = 1; k <= FINITE_SEARCH_BACK; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Picks the candidates that failed on the finite reading alone and have a record before
        // them in the clause. Positions the search did not reach have cand_verb 0 and drop out.
        if (s.cand_verb[i] == 0 || s.cand_open[i] == 0 || s.cand_no_aux[i] == 0 ||
            s.cand_finite[i] != 0 || w.before < k + 1)
            continue;
        // For k = 1 the auxiliary is sought at T-2, or at T-3 with a clitic at T-2 between. Later
        // hits write the same form again, so the loop need not stop.
        if (vg_auxiliary_like(w, k + 1) ||
            (w.before >= k + 2 && vg_auxiliary_like(w, k + 2) &&
             vg_any2(w.t0 - (k + 1), hd_data::group_participle_clitic)))
            w.stress_slot = *w.forbidden_entry;
    }
}

// ---- the could-do rule's box ----

// The texts of the boxes shown since the run began.
std::set<std::string>& vg_shown_boxes() {
    static std::set<std::string> shown;
    return shown;
}

// Shows the box once for each distinct text in a run.
void vg_box_once(const std::string& text) {
    // insert reports false for a text already in the set, and then no box appears.
    if (!vg_shown_boxes().insert(text).second) return;
    platform::message_box(nullptr, cp1251_to_utf16(text), u"Oops!",
                          platform::MB_OK | platform::MB_ICONERROR);
}

}  // namespace

bool verb_after_da(stress_window& w, const stress_frame& frame) {
    if (!vg_da_context(w)) return false;
    // The result is not used: even when no row writes a form, the caller must learn that the
    // context held, so that the forbidden-verb and aorist rules stay out.
    homograph_rows(hd_data::table_da_forms, w, frame);
    return true;
}

void finite_verb_search(stress_window& w) {
    // Expects w.search freshly reset: a finite_seen left true would end the loop at once.
    // forbidden_verb_group does that reset just before the call.
    finite_verb_flags& s = w.search;
    const sen_pos t = w.t0;
    for (int k = 1; k <= FINITE_SEARCH_BACK; ++k) {
        // Keeps the search inside the clause and ends it after the nearest finite verb; farther
        // positions keep their starting values.
        if (w.before < k || s.finite_seen) break;
        const auto i = static_cast<std::size_t>(k);
        const std::string_view bare = w.bare_minus[i];
        const bool after_preposition_only =
            w.before >= k + 1 && list_holds(LIST_B_BULGARIAN_192_VERB, vg_word_back(w, k + 1));
        s.cand_verb[i] = !after_preposition_only && ((!bare.empty() && IsTypeVerbOnly(bare) != 0) ||
                                                     vg_any2(t - k, hd_data::group_search_verb));
        // A capital counts against the candidate only when another token of the clause precedes
        // it. On the first token of the clause it may merely mark the start of a sentence, so
        // there only the table of verb forms that are also names can block it.
        const bool capital = w.before >= k + 1 && vg_cyrillic_capital(vg_word_back(w, k));
        s.cand_open[i] = !capital && !vg_blocked(w, k) && (k == 1 || vg_open_after_noun(w, k));
        s.cand_no_aux[i] = vg_no_aux(w, k);
        // Kept apart from the other three flags because vg_participle_rule looks for positions
        // where only this one is 0.
        s.cand_finite[i] = (!bare.empty() && TypeVerb_NO_PRICH(bare) != 0) ||
                           vg_any2(t - k, hd_data::group_search_finite);
        s.finite_at[i] = s.cand_verb[i] && s.cand_open[i] && s.cand_no_aux[i] && s.cand_finite[i];
        if (s.finite_at[i] != 0) s.finite_seen = true;
    }
}

bool forbidden_verb_group(stress_window& w, const stress_frame& frame) {
    const sen_pos t = w.t0;
    // After "нека": the present of b_str_auto_da_strict.
    if ((w.before >= 1 && vg_any3(t - 1, hd_data::group_let_at1)) ||
        (w.before >= 2 && vg_any3(t - 2, hd_data::group_let_at1) &&
         vg_any3(t - 1, hd_data::group_let_between))) {
        // A word without an entry leaves the slot as it was, but the group still answers true, so
        // the aorist rule does not run after "нека".
        if (const auto form = list_entry_value(LIST_B_STR_AUTO_DA_STRICT, w.w0))
            w.stress_slot = *form;
        return true;
    }
    // Comes after the "нека" test, so that context decides even when a subject stands before W0.
    if (!vg_subject_gate(w)) return false;
    // After a preposition-only word or "без повече".
    if ((w.before >= 1 && list_holds(LIST_B_BULGARIAN_192_VERB, w.w_minus[1])) ||
        (w.before >= 2 && vg_any2(t - 2, hd_data::group_without_more_at2))) {
        if (const auto form = list_entry_value(LIST_B_STR_VERB_FORBIDDEN, w.w0))
            w.stress_slot = *form;
        return true;
    }
    w.search = finite_verb_flags{};
    w.search.cand_finite.fill(1);
    w.veto_applies = false;
    w.forbidden_entry.reset();
    // Nothing precedes W0 in its clause, so there is nothing to search. The answer is still true,
    // which keeps the aorist rule away; the same holds below for a word without an entry.
    if (w.before == 0) return true;
    w.forbidden_entry = list_entry_value(LIST_B_STR_VERB_FORBIDDEN, w.w0);
    if (!w.forbidden_entry) return true;
    // Must be set before the slot is judged: both the clearing after a finite verb and the
    // participle rule depend on it.
    w.veto_applies = vg_veto_applies(w, frame);
    finite_verb_search(w);
    if (w.search.finite_seen) {
        w.stress_slot = *w.forbidden_entry;
        // The context table can overrule the finite verb. If its entry gives another form than
        // forbidden_entry, the slot is emptied again; the same form, a difference in case only, or
        // a value starting with "#" or "@" leaves it filled.
        const arl_rec* context =
            is_tsen_in_concat_NO(w.before, w.after, w.bare_minus[2], w.bare_minus[1], w.w0,
                                 w.bare_plus[1], w.bare_plus[2]);
        if (context != nullptr && context->value != nullptr && context->value[0] != '#' &&
            context->value[0] != '@' && compare_nocase(context->value, *w.forbidden_entry) != 0)
            w.stress_slot.clear();
        if (!w.veto_applies) w.stress_slot.clear();
    }
    // Runs whether or not a finite verb was found. A nearer position that failed only as finite
    // can still match, and then the form is written even if the context table had just emptied the
    // slot.
    if (w.veto_applies) vg_participle_rule(w);
    return true;
}

void present_or_aorist(stress_window& w, const stress_frame& /*frame*/) {
    const std::string_view w0 = w.w0;
    if (in_fixed(gl_fixed_without_stress_ne, w0)) return;
    // A "ли" two to four words back in the clause leaves the word undecided; one directly before
    // W0 is not tested here.
    for (int k = 2; k <= 4; ++k)
        if (w.before >= k && vg_is_li(w.w_minus[static_cast<std::size_t>(k)])) return;
    std::array<std::string, VG_LEMMAS> lemmas;
    std::array<std::int32_t, VG_LEMMAS> rows{};
    // With two or more verb lemmas, or none, the aorist cannot be tied to one verb, so the rule
    // gives up.
    if (GetLemmasSamePosExclusive(w0, ascii_verb, lemmas, rows) != 1) return;
    const std::string& lemma = lemmas[0];
    if (vg_in(hd_data::words_aorist_not, w0)) return;
    if (vg_any2(w.t0 - 1, hd_data::group_aorist_rooms_at1)) return;
    if (w.after >= 1 && TypeVerb_NO_PRICH_Only(w.w_plus[1]) != 0) return;
    const int row = TypeHasAscii(lemma, ascii_verb);
    if (row < 0) return;
    std::string f8;
    // W0 must equal form 8, the aorist; form 2 is the present it is weighed against below.
    std::string f2;
    GetBgForm(lemma, row, 8, f8);
    GetBgForm(lemma, row, 2, f2);
    if (compare_nocase(w0, f8) != 0) return;
    const std::u16string lemma16 = cp1251_to_utf16(lemma);
    std::string s8;
    if (get_stress_from_lemma_type_and_suff(lemma16, s8, row, 8) < 0) return;
    // The stress of the present goes into the window's second slot and stays there even if the
    // rule then returns without a form. A negative result from either lookup leaves stress_slot
    // untouched.
    if (get_stress_from_lemma_type_and_suff(lemma16, w.stress_slot2, row, 2) < 0) return;
    // Gives up only when both hold: the two forms are spelled alike and their stresses differ.
    // With the same stress, or with different spellings, the aorist form is written.
    if (compare_nocase(s8, w.stress_slot2) != 0 && compare_nocase(f2, f8) == 0) return;
    w.stress_slot = s8;
}

// Only the memory of shown texts is cleared; the next box with an old text appears again.
void forget_could_do_boxes() { vg_shown_boxes().clear(); }

void could_do_rule(stress_window& w, const stress_frame& /*frame*/) {
    if (!w.stress_slot.empty()) return;
    const sen_pos t = w.t0;
    // The pattern may match three, four or five records back, each place with its own table and
    // only inside the clause.
    if (!((w.before >= 3 && vg_any3(t - 3, hd_data::group_could_at3)) ||
          (w.before >= 4 && vg_any3(t - 4, hd_data::group_could_at4)) ||
          (w.before >= 5 && vg_any3(t - 5, hd_data::group_could_at5))))
        return;
    std::array<std::string, VG_LEMMAS> verbs;
    std::array<std::int32_t, VG_LEMMAS> verb_rows{};
    std::array<std::string, VG_LEMMAS> all;
    std::array<std::int32_t, VG_LEMMAS> all_rows{};
    const int n = GetLemmasSamePosExclusive(w.w0, ascii_verb, verbs, verb_rows);
    const int m = GetLemmasAllExclusive(w.w0, all, all_rows);
    std::string first_person;
    // Two analyses in all, both verbs. The default stress is taken only if W0 equals form 0 of the
    // first lemma and the two lemmas are spelled differently; otherwise the slot stays empty.
    if (n == 2 && m == 2) {
        GetBgForm(verbs[0], verb_rows[0], 0, first_person);
        if (compare_nocase(w.w0, first_person) == 0 && compare_nocase(verbs[0], verbs[1]) != 0)
            w.stress_slot = w.default_stress;
        return;
    }
    // Here a third analysis stands first and the two verbs follow it, so form 0 is built from the
    // second entry.
    if (n == 2 && m == 3 && in_class(ascii_verb, all_rows[1]) &&
        in_class(ascii_verb, all_rows[2])) {
        GetBgForm(all[1], all_rows[1], 0, first_person);
        if (compare_nocase(w.w0, first_person) != 0) return;
        // Both branches show a box, but only differing lemmas fill the slot. The leading digit
        // keeps the texts of the two cases apart in the set of shown boxes.
        if (compare_nocase(all[1], all[2]) != 0) {
            w.stress_slot = w.default_stress;
            vg_box_once("3 |" + w.stress_slot + "|");
        } else {
            vg_box_once("2 |" + verbs[0] + "| |" + w.default_stress + "|");
        }
    }
}

void verb_rule_groups(stress_window& w, const stress_frame& frame) {
    // The order is a chain of exclusions: each group that answers true shuts out those after it,
    // even if it left the slot empty. The aorist rule is reached only when W0 is outside the "да"
    // context and the forbidden-verb group has found a subject.
    if (w.stress_slot.empty() && !verb_after_da(w, frame) && !forbidden_verb_group(w, frame))
        present_or_aorist(w, frame);
    // Called even after a group has claimed the word, so a slot that the "да" group left empty can
    // still be filled here.
    could_do_rule(w, frame);
}
