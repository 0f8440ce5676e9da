// SPDX-License-Identifier: GPL-2.0-or-later
// The rule functions of "те", "ти", "щат", "ще" and "я" in the homograph dictionary: the pronoun
// or the clitic, the particle or the verb, by the words around them. The patterns and word sets
// are the groups and words CW_... of data/homographs/clitic_words.txt; a group named after a step
// is tried at the record the step names.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/stress/homograph_dictionary.h"
#include "engine/stress/homograph_tables.h"
#include "engine/stress/stress_pass.h"
#include "foundation/base/encoding.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_patterns.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "morphology/paradigms.h"
#include "morphology/type_classes.h"
#include "morphology/verb_slots.h"
#include "stress/word/reduction.h"

#include "homograph_tables.inc"

namespace {

// W-1 is copied at most this long before it is read back from its stressed spelling.
constexpr std::size_t CW_UNREDUCED_MAX = 63;
// In Windows-1251 these two bytes are the low opening quote and the raised quote that closes it in
// Bulgarian text. cw_ti_rules looks for the first before "ти" and the second after it, so that a
// quoted "ти" standing alone is recognised.
constexpr char CW_LOW_QUOTE = '\x84';
constexpr char CW_LEFT_QUOTE = '\x93';

using cw_list = std::span<const char* const>;

// The forms the rules write, in Windows-1251.
struct cw_forms {
    // A grave accent before the vowel marks the strong form and an apostrophe the weak one. The
    // accent precedes its vowel, so these spellings must keep that order.
    std::string te_strong = utf8_to_cp1251("т`е");
    std::string te_weak = utf8_to_cp1251("т'е");
    std::string ti_strong = utf8_to_cp1251("т`и");
    std::string ti_weak = utf8_to_cp1251("т'и");
    std::string shte_verb = utf8_to_cp1251("щ`е");
    std::string shte_particle = utf8_to_cp1251("щ'е");
    std::string shtat_verb = utf8_to_cp1251("щ`Ът");
    std::string ya_strong = utf8_to_cp1251("`я");
    // Not a form to write: cw_rule_ya compares the start of W0 with it to see a capital letter.
    std::string ya_capital = utf8_to_cp1251("Я");
};
// The forms are converted once, at the first call, and live until the program ends. The rule
// functions for "ти" and "ще" depend on this, because they return pointers into this object.
const cw_forms& cw() {
    static const cw_forms f;
    return f;
}

// One matching pattern is enough, and an empty group matches nothing, so a negated test on an
// empty group holds. The position goes to the matcher unchanged; rules that need the neighbour to
// exist test w.before or w.after themselves.
bool cw_any(int (*matcher)(sen_pos, const char*), sen_pos at, cw_list group) {
    for (const char* p : group)
        if (matcher(at, p) != 0) return true;
    return false;
}
// A pattern of the group matches at T+k (k < 0 before T0) with iz1, iz2 or iz3.
bool cw_m1(const stress_window& w, int k, cw_list g) { return cw_any(iz1, w.t0 + k, g); }
bool cw_m2(const stress_window& w, int k, cw_list g) { return cw_any(iz2, w.t0 + k, g); }
bool cw_m3(const stress_window& w, int k, cw_list g) { return cw_any(iz3, w.t0 + k, g); }

// The word is one of the set without regard to case.
bool cw_is_one_of(std::string_view word, cw_list set) {
    // A missing neighbour is an empty word and belongs to no set, so a negated test succeeds for
    // it.
    if (word.empty()) return false;
    for (const char* s : set)
        if (compare_nocase(word, s) == 0) return true;
    return false;
}
// Case counts here, unlike in cw_is_one_of. The opening rules use it on W0, where the capital
// letter is part of what is tested.
bool cw_is_exactly_one_of(std::string_view word, cw_list set) {
    for (const char* s : set)
        if (word == s) return true;
    return false;
}

bool cw_adverb(std::string_view w) { return word_has_type_row(w, "188"); }
bool cw_conjunction(std::string_view w) { return word_has_type_row(w, "189"); }
bool cw_particle(std::string_view w) { return word_has_type_row(w, "191"); }
bool cw_preposition(std::string_view w) { return word_has_type_row(w, "192"); }

// TypeHasAscii gives a negative number when the type is absent, so zero already means that the
// word has a verb reading.
bool cw_has_verb(std::string_view w) { return !w.empty() && TypeHasAscii(w, ascii_verb) >= 0; }
// Stricter than cw_has_verb: a word that can be a verb and also something else fails here.
bool cw_only_verb(std::string_view w) { return !w.empty() && IsOnlyAsciiType(w, ascii_verb) != 0; }
bool cw_second_person(std::string_view w) { return !w.empty() && TypeVerbSH(w) != 0; }
// Any one of the slots is enough. The numbers are verb slot identifiers handed to TypeVerbSUF_ID,
// and callers choose them to demand a certain person or tense.
bool cw_has_slot(std::string_view w, std::initializer_list<int> slots) {
    if (w.empty()) return false;
    for (const int s : slots)
        if (TypeVerbSUF_ID(w, s) != 0) return true;
    return false;
}
bool cw_listed(int list, std::string_view w) { return !w.empty() && list_holds(list, w); }

// Both sides are positions in the sentence array, so this compares places and does not look at
// capitals or punctuation.
bool cw_at_sentence_start(const stress_window& w, const stress_frame& frame) {
    return w.t0.index == frame.sentence_start;
}

// The separator after W+1 ends the sentence.
bool cw_sentence_ends_after_next(const stress_window& w) {
    // s0 stands before W0 and s_plus[1] right after it, which makes s_plus[2] the separator that
    // follows W+1.
    return IsEndOfSentence(w.s_plus[2]) != 0;
}

// ---- "те" ----

// W-1 read back from its stressed spelling, when it holds a grave accent and the reading changes
// it.
std::optional<std::string> cw_te_unreduced(const stress_window& w) {
    const std::string_view before = w.w_minus[1];
    // An empty result means there is no second reading, so callers must test it before use.
    // Without a grave accent the conversion is not attempted.
    if (w.before < 1 || before.find('`') == std::string_view::npos) return std::nullopt;
    // unreduction changes its argument in place, so it works on a copy and the window keeps its
    // own spelling. A shorter word is copied whole, since substr stops at its end.
    std::string copy(before.substr(0, CW_UNREDUCED_MAX));
    if (unreduction(copy) == 0) return std::nullopt;
    return copy;
}

// Step 3: a neighbour after "те" that makes it the pronoun. Nothing when a verb stands before it.
bool cw_te_neighbour_says_pronoun(const stress_window& w, const std::optional<std::string>& u) {
    using namespace hd_data;
    const std::string_view next = w.w_plus[1];
    // The verb is sought both in the bare W-1 and in its unreduced spelling, since either one can
    // show a verb reading the other lacks. After a verb "те" is likely its object, so the step
    // gives up, unless the word two back is in group_CW_MAYBE or W-1 is one of the listed
    // exceptions.
    if (w.before >= 1 && (cw_has_verb(w.bare_minus[1]) || (u && cw_has_verb(*u))) &&
        !cw_m3(w, -2, group_CW_MAYBE) &&
        !cw_is_one_of(w.bare_minus[1], words_CW_TE_VERB_BEFORE_BUT) &&
        !cw_is_one_of(w.w_minus[1], words_CW_SI))
        return false;
    // These vetoes come before the tests on W+1 because those return true at once; placed later,
    // they would never be reached for a matching neighbour.
    if (cw_is_one_of(w.w_minus[1], words_CW_TE_NOT_AFTER) || cw_m3(w, -1, group_CW_TE_3_BEFORE_NOT))
        return false;
    // The exclusion of words_CW_NYAMA covers the adverb test alone. Such a word still goes on to
    // the tests below and can be accepted there.
    if (cw_adverb(po_nai(next)) && !cw_is_one_of(next, words_CW_NYAMA)) return true;
    if (cw_preposition(next) || word_has_type_row(next, "108") || word_has_type_row(next, "115") ||
        word_has_type_row(next, "116") || word_has_type_row(next, "130") ||
        cw_second_person(next) || cw_m2(w, 1, group_CW_TE_3_NEXT_WORDS))
        return true;
    return cw_m2(w, 1, group_CW_TE_3_NEXT_PRONOUNS);
}

// Step 18: the last rules, when step 17 did not end the entry.
void cw_te_last_rules(stress_window& w, const stress_frame& frame) {
    using namespace hd_data;
    const cw_forms& f = cw();
    // This strong form ends the step, so none of the weak patterns below can replace it.
    if (w.before >= 1 && cw_m3(w, -1, group_CW_TE_18_BEFORE)) {
        w.stress_slot = f.te_strong;
        return;
    }
    // The first branch of this chain that holds decides, and the weak branches stand before the
    // strong ones, so a context matching both kinds gets the weak form. When no branch holds, the
    // slot keeps what the earlier steps of cw_rule_te wrote.
    if ((w.at_sentence_end &&
         (cw_m3(w, -1, group_CW_TE_18_1_BEFORE) || cw_m3(w, -2, group_CW_TE_18_1_TWO_BACK))) ||
        (cw_m2(w, -1, group_CW_TE_18_1_NOBODY) && cw_sentence_ends_after_next(w))) {
        w.stress_slot = f.te_weak;
    } else if (cw_m2(w, -1, group_CW_TE_18_2_PHRASE) || cw_m1(w, 1, group_CW_TE_18_2_NEXT) ||
               cw_m2(w, -2, group_CW_TE_18_2_TWO_BACK)) {
        w.stress_slot = f.te_weak;
    } else if (cw_m2(w, -2, group_CW_TE_18_3_TWO_BACK_PHRASE) ||
               cw_m3(w, -2, group_CW_TE_18_3_TWO_BACK) || cw_m1(w, 1, group_CW_TE_18_3_NEXT)) {
        w.stress_slot = f.te_weak;
    } else if (frame.clause_count == 1 && w.clause_len == 2 &&
               cw_m3(w, -1, group_CW_TE_18_4_BEFORE)) {
        w.stress_slot = f.te_weak;
    } else if ((w.at_sentence_end && (cw_m3(w, -2, group_CW_TE_18_5_TWO_BACK) ||
                                      cw_m3(w, -1, group_CW_TE_18_5_BEFORE))) ||
               (cw_sentence_ends_after_next(w) && cw_m2(w, -2, group_CW_TE_18_5_QUESTION))) {
        // The sentence may end right after "те", or one word later when the question pattern
        // matches two words back.
        w.stress_slot = f.te_strong;
    } else if (cw_m2(w, 1, group_CW_TE_18_6_NEXT_ALONE) ||
               cw_m3(w, -2, group_CW_TE_18_6_TWO_BACK) ||
               cw_m1(w, 1, group_CW_TE_18_6_NEXT_BEGIN)) {
        w.stress_slot = f.te_strong;
    }
}

// ---- "ти" ----

// Step 2: after these words "ти" may be the subject of the verb that follows it.
bool cw_ti_subject_may_follow(const stress_window& w) {
    using namespace hd_data;
    if (w.before < 1) return false;
    // The groups look at one, three and two words back. One match is enough, but cw_rule_ti also
    // demands that cw_ti_subject_of_next_verb holds.
    return cw_m3(w, -1, group_CW_TI_2_BEFORE) ||
           (w.before >= 4 && cw_m3(w, -3, group_CW_TI_2_THREE_BACK)) ||
           (w.before >= 2 && cw_m3(w, -2, group_CW_TI_2_TWO_BACK));
}

bool cw_ti_subject_of_next_verb(const stress_window& w) {
    using namespace hd_data;
    // The second-person verb may follow directly or after one word of
    // group_CW_TI_2_NEXT_BEFORE_VERB. A clitic from group_CW_TI_2_NEXT_CLITIC is accepted without
    // looking for the verb behind it.
    if (w.after >= 1 && (cw_second_person(w.w_plus[1]) || cw_m1(w, 1, group_CW_TI_2_NEXT_CLITIC)))
        return true;
    return w.after >= 2 && cw_m1(w, 1, group_CW_TI_2_NEXT_BEFORE_VERB) &&
           cw_second_person(w.w_plus[2]);
}

// Rule 9: a subject before "ти" that agrees with the verb after it.
bool cw_ti_subject_agrees(const stress_window& w) {
    using namespace hd_data;
    if (w.after < 1) return false;
    const std::string_view next = w.w_plus[1];
    // When the subject before already agrees with the verb after, "ти" is only the clitic between
    // them, and the caller gives it the weak form. For example, W-1 from the "we" group with a
    // verb of slot 9 holds, while the same W-1 with slot 2 does not.
    return (cw_m3(w, -1, group_CW_TI_3_9_I) && cw_has_slot(next, {0, 6, 12})) ||
           (cw_m3(w, -1, group_CW_TI_3_9_HE) && cw_has_slot(next, {2})) ||
           (cw_m3(w, -1, group_CW_TI_3_9_THEY) && cw_has_slot(next, {5, 11, 27, 36})) ||
           (cw_m3(w, -1, group_CW_TI_3_9_WE) && cw_has_slot(next, {3, 9, 15})) ||
           (cw_m3(w, -1, group_CW_TI_3_9_WAS) && cw_has_slot(next, {20, 23, 25})) ||
           (cw_m3(w, -1, group_CW_TI_3_9_WERE) && cw_has_slot(next, {27}));
}

// Rule 11: "ти" opens the second clause of a sentence whose first clause is one word, not an
// imperative ("Иване, ти ...").
bool cw_ti_after_a_one_word_clause(const stress_window& w, const stress_frame& frame) {
    // Clauses count from zero, so number 1 is the second. The end of a clause is the position
    // after its last word: with sentence_start 10, clause_end[0] must be 11 for the first clause
    // to be one word.
    if (frame.clause_no != 1 || w.t0.index != frame.clause_start ||
        frame.clause_end[0] != frame.sentence_start + 1)
        return false;
    const std::string_view first = sen_word(sen_read(*w.t0.array, frame.sentence_start));
    // After an imperative the first clause is a command, not a form of address, so the rule does
    // not apply.
    if (!first.empty() && TypeVerbImperative(first) != 0) return false;
    // With nothing after "ти" the rule holds at once; otherwise a W+1 from words_CW_TI_TELL
    // cancels it.
    return w.after == 0 || !cw_is_one_of(w.l_plus[1], hd_data::words_CW_TI_TELL);
}

// A definite adjective before and an indefinite noun of the same gender and number after form one
// phrase with the possessive clitic inside, as in "новата ти книга": f_def meets f_indef, and the
// caller writes the weak form.
bool cw_ti_adjective_agrees_across(const stress_window& w) {
    const adjective_flags& a = w.a[1];
    const noun_flags& n = w.n_plus1;
    return (a.m_def && n.m_indef) || (a.f_def && n.f_indef) || (a.n_def && n.n_indef) ||
           (a.pl_def && n.pl_indef);
}

// Rule 18: a word before and a word after that leave "ти" the subject.
bool cw_ti_between_subject_words(const stress_window& w) {
    using namespace hd_data;
    if (w.before < 1 || w.after < 1) return false;
    const std::string_view prev = w.w_minus[1];
    const std::string_view next = w.w_plus[1];
    // One alternative is enough. The match of group_CW_MAYBE two words back accepts any W-1, while
    // a particle is refused when group_CW_SEBE_SI stands before it.
    const bool before_ok = (cw_adverb(prev) && !cw_is_one_of(prev, words_CW_TI_ADVERB_NOT)) ||
                           (cw_conjunction(prev) && !cw_m2(w, -1, group_CW_TI_3_18_CONJ_NOT)) ||
                           cw_is_one_of(prev, words_CW_TI_SO) || cw_m3(w, -2, group_CW_MAYBE) ||
                           (cw_particle(prev) && !cw_m2(w, -1, group_CW_TI_3_18_PARTICLE_NOT) &&
                            !cw_m3(w, -2, group_CW_SEBE_SI));
    if (!before_ok) return false;
    bool after_ok = cw_adverb(next);
    // This branch runs when W+1 has no adverb reading. An unambiguous noun at W+2 suggests that
    // W+1 has its own object and "ти" is the clitic, so the word does not count, except before
    // words_CW_TI_WAY. The trust pattern at W+2 refuses it too.
    if (!after_ok && cw_is_one_of(next, words_CW_NYAMA)) {
        const bool noun_after = w.after >= 2 && !w.bare_plus[2].empty() &&
                                IsOnlyAsciiType(w.bare_plus[2], ascii_noun) != 0 &&
                                !cw_is_one_of(w.w_plus[2], words_CW_TI_WAY);
        after_ok = !noun_after && !(w.after >= 3 && cw_m2(w, 2, group_CW_TI_3_18_TRUST));
    }
    // A word of words_CW_NYAMA refused above can still pass through one of these alternatives; the
    // refusal is not final.
    after_ok =
        after_ok || (cw_conjunction(next) && !cw_m2(w, 1, group_CW_TI_3_18_CONJ_NOT)) ||
        cw_preposition(next) || cw_m1(w, 1, group_CW_TI_3_18_NEXT) || cw_second_person(next) ||
        (cw_listed(LIST_B_STR_VERB_IMPERATIVE_ONLY, next) && !cw_is_one_of(next, words_CW_TI_GIVE));
    if (!after_ok) return false;
    // These pairs are vetoed last because each word passes its own test, and only the combination
    // or the particular W-1 speaks against the subject.
    if (cw_is_one_of(prev, words_CW_TI_NOT_AFTER)) return false;
    return !(cw_is_one_of(prev, words_CW_TI_NOTHING) && cw_is_one_of(next, words_CW_NYAMA)) &&
           !(cw_is_one_of(prev, words_CW_TI_HARD) && cw_is_one_of(next, words_CW_TI_AND));
}

// The rules after the subject test, the first that holds deciding; nullptr for no form.
const std::string* cw_ti_rules(const stress_window& w, const stress_frame& frame) {
    using namespace hd_data;
    // The order matters: strong and weak rules alternate, and moving one changes the result
    // wherever two contexts overlap. The result points into cw().
    const cw_forms& f = cw();
    if (cw_m3(w, -1, group_CW_TI_3_1_BEFORE) || cw_m2(w, -1, group_CW_TI_3_1_PRONOUN))
        return &f.ti_strong;
    if (cw_m3(w, -1, group_CW_TI_3_2_BEFORE)) return &f.ti_weak;
    // The rule needs enough context after "ти". With one word after, the sentence must end behind
    // it; with two or more, W+2 must not be an adverb. Otherwise the later rules decide.
    if (cw_m2(w, -1, group_CW_TI_3_3_WHY) && (w.after >= 2 || cw_sentence_ends_after_next(w)) &&
        (w.after < 2 || !cw_adverb(w.w_plus[2])))
        return &f.ti_weak;
    if (w.at_sentence_end && w.clause_len == 2 && cw_m3(w, -1, group_CW_TI_3_4_BEFORE))
        return &f.ti_weak;
    // For a two-word clause at the end of the sentence the weak rule above has already had its
    // turn, so this strong one gets what it left. In the same way the three-word patterns here
    // precede the weak ones of rule 6.
    if ((w.clause_len == 2 && cw_m3(w, -1, group_CW_TI_3_5_BEFORE)) ||
        (w.clause_len == 3 &&
         (cw_m3(w, -2, group_CW_TI_3_5_TWO_BACK) || cw_m3(w, 1, group_CW_TI_3_5_NEXT))))
        return &f.ti_strong;
    if (w.at_sentence_end && w.clause_len == 3 &&
        (cw_m3(w, -2, group_CW_TI_3_6_TWO_BACK) || cw_m1(w, 1, group_CW_TI_3_6_NEXT) ||
         cw_m3(w, -1, group_CW_TI_3_6_BEFORE)))
        return &f.ti_weak;
    // The first pattern needs a sentence of a single clause, while the second is accepted in any
    // three-word clause.
    if ((frame.clause_count == 1 && w.clause_len == 3 && cw_m2(w, -1, group_CW_TI_3_7_ALONE)) ||
        (w.clause_len == 3 && cw_m2(w, -1, group_CW_TI_3_7_WHAT)))
        return &f.ti_weak;
    if (frame.clause_count == 1 && w.clause_len == 3 && cw_m3(w, -2, group_CW_TI_3_8_TWO_BACK))
        return &f.ti_strong;
    if (cw_ti_subject_agrees(w)) return &f.ti_weak;
    if (w.at_sentence_end && cw_m3(w, -1, group_CW_TI_3_10_BEFORE)) return &f.ti_strong;
    if (cw_ti_after_a_one_word_clause(w, frame)) return &f.ti_strong;
    // A "ти" enclosed in quotes is named as a word, so it takes the full stress. The quote may
    // stand anywhere in its separator, next to spaces or other marks.
    if (w.s0.find(CW_LOW_QUOTE) != std::string_view::npos &&
        w.s_plus[1].find(CW_LEFT_QUOTE) != std::string_view::npos)
        return &f.ti_strong;
    if (cw_ti_adjective_agrees_across(w)) return &f.ti_weak;
    // The test on W+2 asks for an imperative that the list holds, and the words on both sides of
    // "ти" must match as well.
    if (w.after >= 2 && cw_listed(LIST_B_STR_VERB_IMPERATIVE_ONLY, w.w_plus[2]) &&
        cw_m2(w, -1, group_CW_TI_3_14_BEFORE) && cw_m1(w, 1, group_CW_TI_3_14_NEXT))
        return &f.ti_strong;
    if (cw_m2(w, -1, group_CW_TI_3_15_PHRASE) || cw_m1(w, 1, group_CW_TI_3_15_NEXT) ||
        cw_m3(w, -2, group_CW_TI_3_15_TWO_BACK))
        return &f.ti_strong;
    if (cw_m2(w, -1, group_CW_TI_3_16_PHRASE) || cw_m1(w, 1, group_CW_TI_3_16_NEXT))
        return &f.ti_weak;
    if (cw_m2(w, -1, group_CW_TI_3_17_PHRASE) || cw_m2(w, -2, group_CW_TI_3_17_TWO_BACK))
        return &f.ti_weak;
    // This broad test comes after the specific phrases, so that it cannot override their weak
    // forms.
    if (cw_ti_between_subject_words(w)) return &f.ti_strong;
    if (w.before >= 1 && cw_second_person(w.w_minus[1]) && !cw_m3(w, -2, group_CW_SEBE_SI))
        return &f.ti_strong;
    if (w.before >= 1 && cw_m3(w, -1, group_CW_TI_3_19_AT_END) && w.at_clause_end)
        return &f.ti_strong;
    if (w.before >= 1 && cw_m3(w, -1, group_CW_DA_SHTE)) return &f.ti_weak;
    // Weak after "ще", unless the words before it match group_CW_NOT_IF or the words after "ти"
    // match group_CW_TI_3_19_NEXT_DA. Those contexts fall through and give no form.
    if (cw_m3(w, -1, group_CW_SHTE_WORD) && !(w.before >= 2 && cw_m2(w, -2, group_CW_NOT_IF)) &&
        !(w.after >= 1 && cw_m2(w, 1, group_CW_TI_3_19_NEXT_DA)))
        return &f.ti_weak;
    return nullptr;
}

// ---- "ще" ----

// Step 4: a dative clitic after "ще".
const std::string* cw_shte_before_dative(const stress_window& w) {
    using namespace hd_data;
    const cw_forms& f = cw();
    if (w.after < 1 || !cw_m1(w, 1, group_CW_SHTE_4_NEXT)) return nullptr;
    const std::string_view third = w.bare_plus[3];
    // The third word is consulted only where w.after is at least 3, either tested first or
    // guaranteed by the short circuit below.
    const bool se_next = cw_m2(w, 2, group_CW_SHTE_4_SE);
    // With "се" behind the clitic, the word after it must settle the reading. One that is not in
    // the word list, or is there as unclassified, gives no evidence, so no form is chosen.
    if (w.after >= 3 && se_next &&
        !(cw_listed(LIST_B_BULGARIAN, third) && !word_has_type_row(third, "unclassified")))
        return nullptr;
    // With two words after "ще" this already returns the particle. With three, W+2 in words_CW_SE
    // and a W+3 without a verb reading, the code goes on and ends at the verb unless the next
    // pattern matches.
    if (w.after < 3 || !cw_is_one_of(w.w_plus[2], words_CW_SE) || cw_has_verb(third))
        return &f.shte_particle;
    if (cw_m2(w, 2, group_CW_SHTE_4_SE_WORD)) return &f.shte_particle;
    return &f.shte_verb;
}

const std::string* cw_shte_rules(const stress_window& w) {
    using namespace hd_data;
    const cw_forms& f = cw();
    // This veto comes before both readings: after these words neither the verb nor the particle is
    // written.
    if (w.before >= 1 && cw_m3(w, -1, group_CW_SHTE_NOT)) return nullptr;
    if (cw_m3(w, -1, group_CW_SHTE_1_BEFORE) || cw_m1(w, 1, group_CW_SHTE_1_NEXT) ||
        cw_m2(w, -2, group_CW_SHTE_1_TWO_BACK_PHRASE) || cw_m3(w, -2, group_CW_RELATIVE_SI_SHTE) ||
        cw_m3(w, -2, group_CW_SHTE_1_TWO_BACK) || cw_m2(w, -1, group_CW_SHTE_1_EVEN_IF))
        return &f.shte_verb;
    if (w.after >= 1) {
        const std::string_view next = w.bare_plus[1];
        // A present form counts only if the word is nothing but a verb or stands in the verb list.
        // An ambiguous word outside that list proves nothing here.
        const bool present = !next.empty() && TypeVerbDA(next) != 0 &&
                             (cw_only_verb(next) || cw_listed(LIST_B_STR_VERB, w.w_plus[1]));
        if (present || cw_m1(w, 1, group_CW_SHTE_2_NEXT) || cw_m2(w, -1, group_CW_SHTE_2_WHAT))
            return &f.shte_particle;
        if (cw_m1(w, 1, group_CW_SHTE_3_NEXT)) return &f.shte_particle;
    }
    // Reached with no word after as well; the function then returns nullptr itself.
    return cw_shte_before_dative(w);
}

// Each rule writes its form into the slot or leaves it empty; either way the entry decides.

// "те": its steps run in order, and a later step that holds writes over an earlier one.
void cw_rule_te(stress_window& w, const stress_frame& frame) {
    using namespace hd_data;
    const cw_forms& f = cw();
    // The weakest evidence comes first: any later step that holds replaces this form.
    if (cw_at_sentence_start(w, frame) && cw_is_exactly_one_of(w.w0, words_CW_TE_OPENING))
        w.stress_slot = f.te_strong;
    const std::optional<std::string> u = cw_te_unreduced(w);
    if (w.after >= 1 && cw_te_neighbour_says_pronoun(w, u)) w.stress_slot = f.te_strong;
    // The verb of slot 5 is expected at W+3. A clitic in that place pushes it to W+4, which is why
    // the second alternative needs four words after "те".
    if (w.after >= 3 && cw_m1(w, 1, group_CW_TE_4_NYAMA) &&
        (cw_has_slot(w.w_plus[3], {5}) ||
         (w.after >= 4 &&
          (cw_is_one_of(w.w_plus[3], words_CW_SE_SI) || cw_m2(w, 3, group_CW_TE_4_CLITIC)) &&
          cw_has_slot(w.w_plus[4], {5}))))
        w.stress_slot = f.te_strong;
    // Weak directly after these particles, even if the steps above chose the pronoun. The
    // exception for group_CW_NOT_IF applies to group_CW_SHTE_WORD and not to group_CW_DA_SHTE.
    if (cw_m3(w, -1, group_CW_DA_SHTE) ||
        (cw_m3(w, -1, group_CW_SHTE_WORD) && !(w.before >= 2 && cw_m3(w, -2, group_CW_NOT_IF))))
        w.stress_slot = f.te_weak;
    // The lists may overrule the particle before "те": with group_CW_DA_SHTE at W-1 and W+1 in
    // this list, the slot goes from weak to strong. An adjective reading cancels the evidence of
    // the list.
    if (w.after >= 1 && cw_listed(LIST_B_STR_AUTO_TE_100, w.w_plus[1]) &&
        TypeHasAscii(w.bare_plus[1], ascii_adj) < 0)
        w.stress_slot = f.te_strong;
    if (w.before >= 1 && cw_listed(LIST_B_STR_AUTO_TE_100, w.w_minus[1]) &&
        TypeHasAscii(w.bare_minus[1], ascii_adj) < 0)
        w.stress_slot = f.te_strong;
    // Tested after the strong lists, so when W-1 is in one and W+1 in the other, the weak form
    // stays. A negation before "те" disables this line but not the next one.
    if (w.after >= 1 && cw_listed(LIST_B_STR_AUTO_TE_0, w.w_plus[1]) && !cw_m3(w, -1, group_CW_NE))
        w.stress_slot = f.te_weak;
    if (w.before >= 1 && cw_listed(LIST_B_STR_AUTO_TE_0, w.w_minus[1])) w.stress_slot = f.te_weak;
    // Here one word stands between the particle and "те". If it is not an auxiliary it is taken as
    // the verb, and "те" as the subject that follows it.
    if (w.before >= 2 && cw_m3(w, -2, group_CW_DA_SHTE) && !cw_m3(w, -1, group_CW_TE_10_AUX))
        w.stress_slot = f.te_strong;
    // Words of this list do not decide alone. Each of the two steps asks for a second sign from
    // the words before "те", which points to the weak form here and to the strong one in the next
    // step.
    if (w.after >= 1 && cw_listed(LIST_B_STR_AUTO_TE_50, w.w_plus[1]) &&
        cw_m3(w, -1, group_CW_TE_11_BEFORE))
        w.stress_slot = f.te_weak;
    if (w.before >= 2 && cw_listed(LIST_B_STR_AUTO_TE_50, w.w_minus[1]) &&
        cw_m3(w, -2, group_CW_TE_12_TWO_BACK) && !cw_m3(w, -1, group_CW_TE_12_AUX))
        w.stress_slot = f.te_strong;
    // The same idea as the step above for verbs outside the list. The unreduced spelling is tried
    // too, so a W-1 whose stressed spelling is reduced can still count as a verb.
    if (w.before >= 2 && (cw_only_verb(w.bare_minus[1]) || (u && cw_only_verb(*u))) &&
        cw_m3(w, -2, group_CW_TE_13_TWO_BACK) && !cw_m3(w, -1, group_CW_TE_13_AUX))
        w.stress_slot = f.te_strong;
    if (cw_m1(w, 1, group_CW_TE_14_NEXT)) w.stress_slot = f.te_strong;
    if (w.after >= 2 &&
        ((cw_is_one_of(w.w_plus[1], words_CW_TE_WOULD) &&
          (cw_has_slot(w.w_plus[2], {27}) || cw_is_one_of(w.w_plus[2], words_CW_TE_WOULD_NEXT))) ||
         cw_m1(w, 1, group_CW_TE_15_NEXT)))
        w.stress_slot = f.te_strong;
    // Weak evidence this late overwrites the strong forms written so far; step 17 and the last
    // rules can still change it.
    if (cw_m2(w, -1, group_CW_TE_16_KNOW) ||
        (cw_m1(w, 1, group_CW_TE_16_AFRAID) && !cw_m3(w, -1, group_CW_NE)) ||
        (w.after >= 1 && cw_m2(w, 1, group_CW_TE_16_IS) && cw_has_slot(w.w_plus[2], {20})))
        w.stress_slot = f.te_weak;
    if (w.after >= 1 && !cw_m3(w, -1, group_CW_MOLYA) &&
        (cw_m1(w, 1, group_CW_TE_17_NEXT) ||
         (cw_m1(w, 1, group_CW_NE) && !cw_m3(w, -1, group_CW_TE_17_DA)))) {
        // The return keeps cw_te_last_rules from replacing this form with a weak one.
        w.stress_slot = f.te_strong;
        return;
    }
    cw_te_last_rules(w, frame);
}

// "ти": its subject test first, then the first of its rules that holds.
void cw_rule_ti(stress_window& w, const stress_frame& frame) {
    const cw_forms& f = cw();
    // Both strong tests here return at once, so the weak rules of cw_ti_rules cannot override
    // them.
    if (cw_at_sentence_start(w, frame) &&
        cw_is_exactly_one_of(w.w0, hd_data::words_CW_TI_OPENING)) {
        w.stress_slot = f.ti_strong;
        return;
    }
    if (cw_ti_subject_may_follow(w) && cw_ti_subject_of_next_verb(w)) {
        w.stress_slot = f.ti_strong;
        return;
    }
    // A null result leaves the slot as it was, which is different from writing an empty form.
    if (const std::string* form = cw_ti_rules(w, frame)) w.stress_slot = *form;
}

void cw_rule_shtat(stress_window& w) {
    // Only the verb form is ever written; without either context the slot stays untouched.
    if (cw_m3(w, -2, hd_data::group_CW_RELATIVE_SI) || cw_m1(w, 1, hd_data::group_CW_DA))
        w.stress_slot = cw().shtat_verb;
}

void cw_rule_shte(stress_window& w) {
    if (const std::string* form = cw_shte_rules(w)) w.stress_slot = *form;
}

void cw_rule_ya(stress_window& w) {
    using namespace hd_data;
    // An end mark before "я" is not enough, since a full stop may belong to an abbreviation. A
    // line break or a capital must confirm it: ". " before "Я" passes, while ". " before "я" needs
    // one of the two groups below.
    const bool line_or_capital =
        w.s0.find('\n') != std::string_view::npos || w.w0.starts_with(cw().ya_capital);
    if ((IsEndOfSentence(w.s0) != 0 && line_or_capital) || cw_m3(w, -1, group_CW_YA_2_BEFORE) ||
        cw_m1(w, 1, group_CW_YA_2_NEXT))
        w.stress_slot = cw().ya_strong;
}

}  // namespace

// The result is true even when no step wrote a form, so it must not be read as a sign that the
// slot is filled.
bool hd_fn_te(stress_window& w, const stress_frame& frame) {
    cw_rule_te(w, frame);
    return true;
}

bool hd_fn_ti(stress_window& w, const stress_frame& frame) {
    cw_rule_ti(w, frame);
    return true;
}

// The frame is unused, but the parameter keeps the signature equal to that of the other rule
// functions.
bool hd_fn_shtat(stress_window& w, const stress_frame& /*frame*/) {
    cw_rule_shtat(w);
    return true;
}

bool hd_fn_shte(stress_window& w, const stress_frame& /*frame*/) {
    cw_rule_shte(w);
    return true;
}

bool hd_fn_ya(stress_window& w, const stress_frame& /*frame*/) {
    cw_rule_ya(w);
    return true;
}
