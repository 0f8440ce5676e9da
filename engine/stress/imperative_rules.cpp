// SPDX-License-Identifier: GPL-2.0-or-later
// The imperative rules of the stressed-text pass. Many Bulgarian imperatives are spelt like a
// present or aorist form of the same verb and differ only in stress ("нос`и" and "н`оси"); the
// other verbs of the clause tell them apart.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/stress/homograph_tables.h"
#include "engine/stress/stress_pass.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/token_patterns.h"
#include "grammar/forbidden_imperative.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "morphology/type_classes.h"
#include "morphology/verb_slots.h"

#include "homograph_tables.inc"

namespace {

// The patterns of the rules, in Windows-1251 (data/homographs/imperative_rules.txt).
struct imperative_patterns {
    // Each string takes only the first pattern of its group, so a second pattern added to one of
    // those groups has no effect here. Only fixed_pairs keeps its whole group and is tried pattern
    // by pattern.
    std::string stop = hd_data::group_ir_stop[0];
    std::string and_ = hd_data::group_ir_and[0];
    std::string li = hd_data::group_ir_li[0];
    std::string must = hd_data::words_ir_must[0];
    hd_group fixed_pairs = hd_data::group_ir_fixed_pairs;
    std::string island = hd_data::group_ir_island[0];
    std::string clitic = hd_data::group_ir_clitic[0];
    std::string and_clitic_se = hd_data::group_ir_and_clitic_se[0];
    std::string and_not_clitic = hd_data::group_ir_and_not_clitic[0];
    std::string and_not_clitic_se = hd_data::group_ir_and_not_clitic_se[0];
    std::string clitic_se = hd_data::group_ir_clitic_se[0];
    std::string next_clitic = hd_data::group_ir_next_clitic[0];
    std::string next_clitic_se = hd_data::group_ir_next_clitic_se[0];
    std::string next_not_clitic = hd_data::group_ir_next_not_clitic[0];
    std::string next_not_clitic_se = hd_data::group_ir_next_not_clitic_se[0];
    // The adverb row ("188": "бързо", "тихо" ...).
    int adverb_row = find_bgtype("188");
};

const imperative_patterns& patterns() {
    // Built on the first call and kept. The adverb row is looked up at that moment too, so a -1
    // found then makes adverb() answer false from there on.
    static const imperative_patterns p;
    return p;
}

int iz1s(sen_pos p, const std::string& pattern) { return iz1(p, pattern.c_str()); }
int iz2s(sen_pos p, const std::string& pattern) { return iz2(p, pattern.c_str()); }
int iz3s(sen_pos p, const std::string& pattern) { return iz3(p, pattern.c_str()); }

std::string_view word_of(sen_pos p) { return sen_word(sen_read(*p.array, p.index)); }

bool imperative_only(sen_pos p) { return list_holds(LIST_B_STR_VERB_IMPERATIVE_ONLY, word_of(p)); }

bool adverb(sen_pos p) {
    const imperative_patterns& pt = patterns();
    return pt.adverb_row >= 0 && !word_of(p).empty() && TypeHas(word_of(p), pt.adverb_row) != 0;
}

// A finite form (present, aorist, imperfect) other than the two slots the rule leaves out.
bool has_finite_form(std::string_view w) {
    // The upper bound is exclusive, so the singular imperative slot itself never counts as a
    // finite form.
    for (int slot = FIRST_PRESENT_SLOT; slot < IMPERATIVE_SINGULAR; ++slot)
        if (slot != 8 && slot != 14 && TypeVerbSUF_ID(w, slot) != 0) return true;
    return false;
}

// A verb of the clause that is plainly no command: T0's non-imperative reading stands beside it.
bool other_verb_counts(sen_pos r, std::ptrdiff_t clause_start, std::ptrdiff_t clause_end) {
    const imperative_patterns& pt = patterns();
    const std::string_view w = word_of(r);
    // The verb must open the clause or stand right after "и". The index test comes first so that
    // the token before the clause is not consulted.
    if (r.index != clause_start && iz2s(r - 1, pt.and_) == 0) return false;
    if (IsTypeVerbOnly(w) == 0 || !has_finite_form(w)) return false;
    // A verb followed by "ли" does not count. The last token of the clause skips this test, since
    // its neighbour lies outside the clause.
    if (r.index != clause_end - 1 && iz2s(r + 1, pt.li) != 0) return false;
    if (equal_nocase(w, pt.must)) return false;
    const bool can_command =
        TypeVerbSUF_ID(w, IMPERATIVE_SINGULAR) != 0 || TypeVerbSUF_ID(w, IMPERATIVE_PLURAL) != 0;
    // A word that could itself be an imperative counts only where forbidden_imperative rules that
    // reading out at its place.
    return !can_command || forbidden_imperative(r) != 0;
}

void non_imperative_group(stress_window& w, const stress_frame& frame) {
    std::optional<std::string_view> form = list_entry_value(LIST_B_STR_VERB_NONIMPERATIVE, w.w0);
    // The second list is tried only when the first lacks W0; an empty value found in the first
    // ends the rule without it.
    if (!form) form = list_entry_value(LIST_B_STR_VERB_NONIMPERATIVE_NONVERB, w.w0);
    if (!form || form->empty()) return;
    // When the imperative is ruled out at T0 itself, no other verb is needed and the clause is not
    // scanned.
    if (forbidden_imperative(w.t0) != 0) {
        w.stress_slot = *form;
        return;
    }
    const std::ptrdiff_t start = frame.clause_start;
    const std::ptrdiff_t end = frame.clause_end[static_cast<std::size_t>(frame.clause_no)];
    for (std::ptrdiff_t i = start; i < end; ++i) {
        if (i == w.t0.index) continue;
        const sen_pos r{w.t0.array, i};
        // The scan runs left to right, so a stop token hides only what follows it. With a clause
        // of tokens 10 to 14 and T0 at 12, a stop at 13 keeps the verb at 14 from counting, while
        // a verb at 11 has already decided.
        if (iz2s(r, patterns().stop) != 0) return;
        if (other_verb_counts(r, start, end)) {
            w.stress_slot = *form;
            return;
        }
    }
}

// W0 follows "и" that follows an imperative, the clitics and adverbs between them allowed.
bool after_an_and(const stress_window& w) {
    const imperative_patterns& pt = patterns();
    const sen_pos t = w.t0;
    const int at = w.before;  // T0 is token at + 1 of the clause
    // Each guard on `at` is one more than the distance back to "и", which leaves room in the
    // clause for an imperative before it: with "и" at t - 2 and at = 3, that is the clause's first
    // token. The "ли" and fixed-pair tests bar this shape only; the later ones are still tried.
    if (at >= 2 && iz2s(t - 1, pt.and_) != 0 && iz2s(t + 1, pt.li) == 0 &&
        std::none_of(pt.fixed_pairs.begin(), pt.fixed_pairs.end(),
                     [&](const char* p) { return iz2(t - 2, p) != 0; }))
        return true;
    if (at >= 3 && iz2s(t - 2, pt.and_) != 0 && iz1s(t - 1, pt.clitic) != 0 &&
        iz2s(t - 3, pt.island) == 0)
        return true;
    if (at >= 4 && (iz3s(t - 3, pt.and_clitic_se) != 0 || iz3s(t - 3, pt.and_not_clitic) != 0))
        return true;
    if (at >= 5 && iz3s(t - 4, pt.and_not_clitic_se) != 0) return true;
    if (at >= 3 && iz2s(t - 2, pt.and_) != 0 && adverb(t - 1)) return true;
    if (at >= 4 && iz2s(t - 3, pt.and_) != 0 && adverb(t - 2) && iz1s(t - 1, pt.clitic) != 0)
        return true;
    return at >= 5 && iz2s(t - 4, pt.and_) != 0 && adverb(t - 3) && iz1s(t - 2, pt.clitic_se) != 0;
}

void imperative_after_imperative(stress_window& w, const stress_frame& frame,
                                 std::string_view imperative) {
    if (!after_an_and(w)) return;
    // The scan stops at t - 2 because t - 1 holds "и" or a word allowed between it and T0. The
    // imperative may stand anywhere earlier in the clause, not just next to "и".
    for (std::ptrdiff_t i = frame.clause_start; i <= w.t0.index - 2; ++i)
        if (imperative_only({w.t0.array, i})) {
            w.stress_slot = imperative;
            return;
        }
}

// "и" at r followed, inside the clause, by an imperative, the clitics and adverbs between them
// allowed.
bool and_then_imperative(sen_pos r, std::ptrdiff_t clause_end) {
    const imperative_patterns& pt = patterns();
    const auto command_at = [&](int k) {
        // The bound is checked before the word is read. The patterns below may look past the
        // clause, but the command lies beyond the words they allow, so a match counts only when
        // the command is still inside: with r at 12 and clause_end 14, k = 1 is tested and k = 2
        // fails.
        return r.index + k < clause_end && imperative_only(r + k);
    };
    if (command_at(1)) return true;
    if (iz1s(r + 1, pt.next_clitic) != 0 && command_at(2)) return true;
    if (iz3s(r + 1, pt.next_clitic_se) != 0 && command_at(3)) return true;
    if (iz1s(r + 1, pt.next_not_clitic) != 0 && command_at(3)) return true;
    if (iz1s(r + 1, pt.next_not_clitic_se) != 0 && command_at(4)) return true;
    // From here an adverb takes r + 1, so the clitic shapes move one token on. The shapes with a
    // negation have no adverb variant.
    if (!adverb(r + 1)) return false;
    if (command_at(2)) return true;
    if (iz1s(r + 2, pt.next_clitic) != 0 && command_at(3)) return true;
    return iz3s(r + 2, pt.next_clitic_se) != 0 && command_at(4);
}

void imperative_before_imperative(stress_window& w, const stress_frame& frame,
                                  std::string_view imperative) {
    if (iz2s(w.t0 + 1, patterns().li) != 0) return;
    const std::ptrdiff_t end = frame.clause_end[static_cast<std::size_t>(frame.clause_no)];
    for (std::ptrdiff_t i = w.t0.index + 1; i < end; ++i) {
        const sen_pos r{w.t0.array, i};
        // An "и" with no imperative after it does not end the search; a later one in the clause
        // may still decide.
        if (iz2s(r, patterns().and_) != 0 && and_then_imperative(r, end)) {
            w.stress_slot = imperative;
            return;
        }
    }
}

}  // namespace

void imperative_rules(stress_window& w, const stress_frame& frame) {
    // The order gives the non-imperative reading precedence. Each step runs only while the slot is
    // empty, so a form already there on entry is kept.
    if (w.stress_slot.empty()) non_imperative_group(w, frame);
    if (!w.stress_slot.empty()) return;
    const std::optional<std::string_view> imperative =
        list_entry_value(LIST_B_STR_VERB_IMPERATIVE, w.w0);
    if (!imperative || imperative->empty()) return;
    imperative_after_imperative(w, frame, *imperative);
    if (w.stress_slot.empty()) imperative_before_imperative(w, frame, *imperative);
}
