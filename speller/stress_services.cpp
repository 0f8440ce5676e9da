// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/stress_services.h"

#include "foundation/store/word_store.h"
#include "morphology/analysis.h"
#include "morphology/stress_standin.h"
#include "speller/word_verdict.h"

namespace {

// Serves three members of the table that share this signature. Clearing matters because an empty
// out is their only sign of failure, and a caller's string may still hold an earlier result.
void no_stress_source(std::string_view, std::string& out) { out.clear(); }

int no_stress_line(platform::Pane*, std::string_view) { return 0; }

// Returns 1, the ordinary outcome, since 2 or -1 would make a claim about how the word is spoken.
int no_reduction(std::string_view, std::string_view, std::string&, std::FILE*) { return 1; }

// Leaves out as it was, so a caller must test for -1 before reading it.
int no_stressed_form(std::string_view, std::string&) { return -1; }

int no_syllables(std::string_view) { return 0; }
// Also stands in for get_last_stressW, where 0 means no marked vowel.
int no_syllablesW(std::u16string_view) { return 0; }

int no_vowel(std::string&, int) { return -1; }
int no_vowelW(std::u16string&, int) { return -1; }

// The count is 0 and not -1, which is kept for a hyphenated word with unfound parts.
int no_placements(std::string_view, std::string& out, int) {
    out.clear();
    return 0;
}

int no_lemma_placements(std::string_view, std::string_view, std::string& out) {
    out.clear();
    return 0;
}

int no_hyphenated_parts(std::string_view, std::string& out, int, int, int) {
    out.clear();
    return 0;
}

int no_guess(std::string_view) { return 0; }

int no_foreign_suffix(std::string_view, std::string&) { return 0; }

void no_foreign_stress(std::string_view, std::string_view, std::string& out) { out.clear(); }

// The display line without the stress layer: the word as given, its main-list value and its type
// string, so the callers' cuts at the first blank and the first "(" hold.
int unstressed_word_line(std::string_view word, std::string& out) {
    // The word must not be a view into out, which is emptied before the word is copied.
    out.clear();
    if (word.empty()) return 0;
    const arl_rec* entry = list_entry(LIST_B_BULGARIAN, word);
    std::string types;
    GetBgType_WithStress(word, types);
    out = word;
    // The value is written only along with types: value "12" and types "(x)" give "word 12 (x)",
    // but empty types give "word" alone.
    if (!types.empty()) {
        if (entry != nullptr && entry->value != nullptr) out += " " + std::string(entry->value);
        out += " " + types;
    }
    return 1;
}

}  // namespace

// The initializers must keep the order of the struct's members, and a member left out would be a
// null pointer that crashes when called.
stress_services stress_standins() {
    return {.stress_plus_setname = no_stress_source,
            .reduction = no_reduction,
            .print_stress_setname = no_stress_line,
            .get_stress_from_nonlemma = no_stressed_form,
            .get_stress_from_lemma_type_and_suff = unstressed_form_of_slot,
            .get_ct_stress = no_syllables,
            .get_ct_stressW = no_syllablesW,
            .get_last_stressW = no_syllablesW,
            .add_stress = no_vowel,
            .add_stressW = no_vowelW,
            .expand_stress = no_stress_source,
            .make_all_stress = no_placements,
            .make_all_stress_with_slab = no_lemma_placements,
            .hyphenated_parts_with_stress = no_hyphenated_parts,
            .word_PLUS_rank_PLUS_type_string = unstressed_word_line,
            .guess_stress_from_suggestion = no_guess,
            .has_foreign_suffix = no_foreign_suffix,
            .make_word_with_foreign_siffix_with_stress = no_foreign_stress,
            .make_complex_word_with_stress = no_stress_source};
}
