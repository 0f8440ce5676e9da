// SPDX-License-Identifier: GPL-2.0-or-later
// tools/phrase_rules.h: the phrase study's stress rules for one occurrence, and the class of the
// word after the target.
#pragma once
#include <cstdint>

#include "tools/phrase_state.h"

// The forbidden-verb test of a target of b_str_verb_forbidden: a verb found 1 to 8 words back
// along the blank-joined run that governs the target (forbidden), a participle reading to check
// at distance k (candidate), or none.
enum class verb_outcome : std::uint8_t { none, candidate, forbidden };
struct forbidden_verb_result {
    verb_outcome outcome = verb_outcome::none;
    int distance = 0;  // the candidate's distance
};
forbidden_verb_result phrase_forbidden_verb(const phrase_occurrence& o);

// The rule stage of an occurrence with blank_run_before >= 1: preposition, after "да", forbidden
// verb, verb after a phrase and adjective-noun agreement; appends to rule_label and rule_tag, may
// set rule_known and clear prev_pl.
void apply_phrase_stress_rules(phrase_occurrence& o);
// The adjective-clitic rules: appends to rule_tag, may set rule_known.
void apply_adjective_clitic_rules(phrase_occurrence& o);
// next_class and next_types of the word after the target (both empty without one).
void classify_next_word(phrase_occurrence& o);
