// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/word_verdict.h"

#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "morphology/analysis.h"
#include "morphology/full_forms.h"
#include "speller/main_list_index.h"
#include "speller/suggest_bg.h"

// Holds the lookups shared by the per-word check: list_entry sends the main list to its own finder
// and other lists to the general one, and in_list only tests its result.
const arl_rec* list_entry(int list, std::string_view w) {
    if (list == LIST_B_BULGARIAN) return find_in_main_list(w);
    return find_listed(list, w);
}

bool in_list(int list, std::string_view w) { return list_entry(list, w) != nullptr; }

bool in_full_form_table(std::string_view w) {
    return bgmul_ct != b_glob[LIST_B_BULGARIAN].count && find_bgmul(w) != nullptr;
}

std::string recased_value(std::string_view word, std::string_view value) {
    return capitalize_suggestion(word, value.substr(0, RECASED_VALUE_CUT));
}

bool bg_suggestions(std::string_view w) {
    // Has to run first, because the count read next is what it leaves behind.
    spellcheck_bg(LIST_B_BULGARIAN, w);
    return gl_suggest_ct != 0;
}
