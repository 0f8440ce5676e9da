// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/word_stress_lines.cpp: the word line and the stress-list notes of a word.
#include "stress/context/word_stress_lines.h"

#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"
#include "speller/stress_services.h"
#include "speller/word_facts.h"
#include "stress/context/conc_stat.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/stress_guesser.h"

namespace {

constexpr auto UNCHECKED = cp1251(" непроверено ударение");
constexpr auto CLITIC_NOTE = cp1251("(КЛИТИКА)");

const arl_rec* entry_of(int list, std::string_view word) {
    return find_in_list(descriptor(list), word);
}

const char* value_of(int list, std::string_view word) {
    const arl_rec* r = entry_of(list, word);
    return r == nullptr ? nullptr : r->value;
}

// The word stressed as the word line shows it, from its full-form record; empty when not.
std::string shown_stress(std::string_view word, const bgmul_rec* rec) {
    std::string form;
    if (rec == nullptr) return form;
    const bool manual = entry_of(LIST_B_S3_MANUAL, word) != nullptr;
    if (rec->count == 1 && !manual) {
        if (get_stress_from_lemma_type_and_suff(cp1251_to_utf16(bgmul_lemma(*rec)), form, rec->type,
                                                rec->slot) == 1)
            return form;
    } else if (!manual && entry_of(LIST_B_S3_BULK, word) == nullptr) {
        if (get_stress_from_nonlemma(word, form) == 1) return form;
    }
    form.clear();
    return form;
}

}  // namespace

int word_PLUS_rank_PLUS_type_string(std::string_view word, std::string& line) {
    line.clear();
    if (word.empty()) return 0;
    const char* rank = value_of(LIST_B_BULGARIAN, word);
    if (OP[OPT_LOAD_BG].value == 0) {
        line = word;
        if (rank != nullptr) line.append(" ").append(rank);
        return 1;
    }
    std::string types;
    GetBgType_WithStress(word, types);
    const bgmul_rec* rec = find_bgmul(word);
    const std::string stressed = shown_stress(word, rec);
    // A word the morphology does not know shows the guessed stress, as unverified.
    std::string guessed;
    if (rec == nullptr) guess_unknown_word_stress(word, guessed);
    const std::string_view shown = !stressed.empty()  ? std::string_view(stressed)
                                   : !guessed.empty() ? std::string_view(guessed)
                                                      : word;
    line = shown;
    if (!types.empty()) {
        if (rank != nullptr) line.append(" ").append(rank);
        line.append(" ").append(types);
    }
    if (line.size() > WORD_LINE_MAX) line.resize(WORD_LINE_MAX);
    if (!stressed.empty() && rec != nullptr && descriptor(LIST_B_STRESS_FILE3).count != 0) {
        std::string key(bgmul_lemma(*rec));
        key.append("_").append(bgtype_ar[rec->type].name);
        if (entry_of(LIST_B_STRESS_FILE32, key) != nullptr) line += UNCHECKED.view();
    }
    if (!guessed.empty()) line += UNCHECKED.view();
    std::string note;
    GetReductionInfo(shown, note);
    if (!note.empty()) line.append("; ").append(note.substr(0, WORD_LINE_NOTE_MAX));
    return 1;
}

int print_stress_prefer_problem_skip_manual(std::string_view word, std::string& notes) {
    notes.clear();
    if (word.empty()) return 0;
    bool written = false;
    auto note = [&](std::string_view first, std::string_view joined, std::string_view value = {}) {
        notes.append(written ? joined : first).append(value);
        written = true;
    };
    if (const char* v = value_of(LIST_B_S3_PREFER, word)) note("prefer: ", "prefer: ", v);
    if (entry_of(LIST_B_S3_PROBLEM, word) != nullptr) note("(problem)", " (problem)");
    if (entry_of(LIST_B_S3_SKIP, word) != nullptr) note("skip", ", skip");
    if (const char* v = value_of(LIST_B_S3_MANUAL, word)) note("manual: ", ", manual: ", v);
    if (find_sorted<cmp_simple>(word, gl_fixed_without_stress) != nullptr)
        note(CLITIC_NOTE.view(), " " + std::string(CLITIC_NOTE.view()));
    if (written && maintainer_mode()) {
        std::string form;
        if (get_stress_from_nonlemma(word, form) == 1)
            notes.append(", from nonlemma: ").append(form);
    }
    std::string stat;
    print_stress_concat_stat(word, 0, &stat);
    if (!stat.empty()) notes.append(" | ").append(stat);
    return written ? 1 : 0;
}

void install_context_stress_hooks() {
    stress_layer.word_PLUS_rank_PLUS_type_string = word_PLUS_rank_PLUS_type_string;
}
