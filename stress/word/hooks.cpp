// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/hooks.h"

#include "morphology/stress_standin.h"
#include "speller/stress_services.h"
#include "stress/word/derived_words.h"
#include "stress/word/hyphenated_stress.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_lists.h"
#include "stress/word/stress_marks.h"
#include "stress/word/stress_variants.h"
#include "stress/word/suggestion_guess.h"

void install_word_stress_hooks() {
    gl_stressed_form_source = get_stress_from_lemma_type_and_suff;
    stress_layer.reduction = reduction;
    stress_layer.print_stress_setname = print_stress_setname;
    stress_layer.stress_plus_setname = [](std::string_view word, std::string& out) {
        stress_plus_setname(word, out);
    };
    stress_layer.get_stress_from_nonlemma = get_stress_from_nonlemma;
    stress_layer.get_stress_from_lemma_type_and_suff = get_stress_from_lemma_type_and_suff;
    stress_layer.get_ct_stress = get_ct_stress;
    stress_layer.get_ct_stressW = get_ct_stressW;
    stress_layer.get_last_stressW = get_last_stressW;
    stress_layer.add_stress = add_stress;
    stress_layer.add_stressW = add_stressW;
    stress_layer.expand_stress = expand_stress;
    stress_layer.make_all_stress = make_all_stress;
    stress_layer.make_all_stress_with_slab = make_all_stress_with_slab;
    stress_layer.has_foreign_suffix = [](std::string_view word, std::string& suffix) {
        return has_foreign_suffix(word, &suffix);
    };
    stress_layer.make_word_with_foreign_siffix_with_stress =
        make_word_with_foreign_siffix_with_stress;
    stress_layer.make_complex_word_with_stress = make_complex_word_with_stress;
    stress_layer.hyphenated_parts_with_stress = hyphenated_parts_with_stress;
    stress_layer.guess_stress_from_suggestion = [](std::string_view word) {
        return static_cast<int>(guess_stress_from_suggestion(word));
    };
}
