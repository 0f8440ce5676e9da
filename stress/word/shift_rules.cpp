// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/shift_rules.cpp: the stress-shift rules and their application.
#include "stress/word/shift_rules.h"

#include "foundation/base/messages.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "stress/word/stress_marks.h"

#include <algorithm>

namespace {

#include "stress_shift_rules.inc"

// Tests only the lemma; make_new_stress has already checked the row, the slot and the gate.
bool lemma_fits(const shift_rule& rule, std::string_view lemma) {
    switch (rule.lemmas) {
        case shift_lemmas::any:
            return true;
        case shift_lemmas::words:
            return std::any_of(rule.words.begin(), rule.words.end(),
                               [&](const char* w) { return equal_nocase(lemma, w); });
        case shift_lemmas::list:
            return in_fixed(rule.list, lemma);
        case shift_lemmas::ends_consonant_or_j:
            // The emptiness test must come first, since back() on an empty view is undefined.
            return !lemma.empty() && (is_member(ascii_cyrillic_conson, lemma.back()) ||
                                      lemma.back() == '\xE9' || lemma.back() == '\xC9');
        case shift_lemmas::contains:
            // The text may stand anywhere in the lemma, not only at its start or end.
            return std::any_of(rule.words.begin(), rule.words.end(), [&](const char* w) {
                return my_strcasestr(lemma, w) != std::string_view::npos;
            });
    }
    return false;
}

// Both ends of the range count: slots 3 to 5 take 3, 4 and 5. The first target that holds the slot
// wins, and nullptr means the rule does not concern this slot.
const shift_target* target_of_slot(const shift_rule& rule, int slot) {
    for (const shift_target& t : rule.targets)
        if (slot >= t.first_slot && slot <= t.last_slot) return &t;
    return nullptr;
}

}  // namespace

std::span<const shift_rule> stress_shift_rules() { return stress_shift_data::rules; }

const shift_gate& stress_shift_gate() { return stress_shift_data::gate; }

void make_new_stress(std::string_view lemma, std::string& form, int type, int slot) {
    const int vowels = get_ct_stress(form);
    int gate_open = -1;  // asked once, when a gated rule first needs it
    // There is no stop at the first match: a later rule can move the mark again from where an
    // earlier one put it, so the order of the rules matters.
    for (const shift_rule& rule : stress_shift_rules()) {
        // mask_has refuses rows outside 0 to 511, so only an any_type rule can apply to such a
        // row.
        if (!rule.any_type && !mask_has(rule.types, type)) continue;
        const shift_target* target = target_of_slot(rule, slot);
        if (target == nullptr) continue;
        if (rule.gated) {
            // The answer depends on the lemma and the row alone, so it holds for all the gated
            // rules of this call.
            if (gate_open < 0)
                gate_open = in_fixed(stress_shift_gate().list, lemma) ||
                                    mask_has(stress_shift_gate().types, type)
                                ? 1
                                : 0;
            if (gate_open == 0) continue;
        }
        if (!lemma_fits(rule, lemma)) continue;
        // Looked up afresh for each rule, because an earlier rule may have moved the mark.
        const std::size_t mark = form.rfind(STRESS_MARK);
        if (mark == std::string::npos) continue;
        // With 4 vowels, from_end 0 gives vowel 4 and from_end 1 gives vowel 3; from_end 4 gives
        // 0, which is no vowel.
        const int vowel = vowels - target->from_end;
        // Marks do not change the numbering, so the target is looked for in the form as it is.
        if (get_stressed_char_from_syl(form, vowel) < 0) {
            if (target->box != nullptr) oops_box(nullptr, target->box);
            continue;
        }
        // The old mark goes only after the target is known to exist, so a rule that fails leaves
        // the form stressed as it was.
        form.erase(mark, 1);
        add_stress(form, vowel);
    }
}
