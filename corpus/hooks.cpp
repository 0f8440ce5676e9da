// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/hooks.h"

#include "corpus/collocations.h"
#include "corpus/membership.h"
#include "corpus/summaries.h"
#include "engine/check_hooks.h"

// Fills the shared check_hook table with the corpus functions, so that code calling through the
// table reaches them. The four membership entries are wrapped in lambdas that reduce a number or
// pointer result to a bool; the other four are assigned directly.
void install_corpus_hooks() {
    check_hook.is_in_c_set = [](std::string_view word) { return is_in_c_set(word) != 0; };
    check_hook.is_in_c_set_no_rare = [](std::string_view word) {
        return is_in_c_set_no_rare(word) != 0;
    };
    check_hook.is_in_hard = [](std::string_view word) { return is_in_hard(word) != nullptr; };
    check_hook.is_in_hard3 = [](std::string_view word) { return is_in_hard3(word) != nullptr; };
    check_hook.concatenate_c_words = concatenate_c_words;
    check_hook.concatenate_c_words_vert = concatenate_c_words_vert;
    check_hook.color_consecutive_words = color_consecutive_words;
    check_hook.color_consecutive_words_stress = color_consecutive_words_stress;
}
