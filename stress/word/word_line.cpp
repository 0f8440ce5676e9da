// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/word_line.cpp: the word line of a word.
#include "stress/word/word_line.h"

#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/store/word_store.h"
#include "foundation/text/cp_literal.h"
#include "morphology/analysis.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/stress_guesser.h"
#include "stress/word/pronunciation.h"

namespace {

// The leading blank belongs to the text, so it can be appended to the line without a separator.
constexpr auto UNCHECKED = cp1251(" непроверено ударение");

// The word stressed as the word line shows it, from its full-form record; empty when not.
std::string shown_stress(std::string_view word, const bgmul_rec* rec) {
    std::string form;
    if (rec == nullptr) return form;
    const bool manual = find_in_list(descriptor(LIST_B_S3_MANUAL), word) != nullptr;
    // A word with one analysis is tried from its lemma alone: when that fails, the known-form
    // lookup below is not tried. A word on the manual list passes neither branch.
    if (rec->count == 1 && !manual) {
        if (get_stress_from_lemma_type_and_suff(cp1251_to_utf16(bgmul_lemma(*rec)), form, rec->type,
                                                rec->slot) == 1)
            return form;
    } else if (!manual && find_in_list(descriptor(LIST_B_S3_BULK), word) == nullptr) {
        if (get_stress_from_nonlemma(word, form) == 1) return form;
    }
    // Callers take an empty string as "no stress", so whatever a failed call left in form is
    // dropped.
    form.clear();
    return form;
}

}  // namespace

int word_PLUS_rank_PLUS_type_string(std::string_view word, std::string& line) {
    line.clear();
    if (word.empty()) return 0;
    const arl_rec* ranked = find_in_list(descriptor(LIST_B_BULGARIAN), word);
    const char* rank = ranked == nullptr ? nullptr : ranked->value;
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
    // Without a record shown_stress returned an empty string, so a found and a guessed stress
    // never occur together and the warning is added at most once.
    if (rec == nullptr) guess_unknown_word_stress(word, guessed);
    const std::string_view shown = !stressed.empty()  ? std::string_view(stressed)
                                   : !guessed.empty() ? std::string_view(guessed)
                                                      : word;
    line = shown;
    // The rank depends on the types here: a ranked word with an empty type string shows no rank,
    // unlike in the branch above.
    if (!types.empty()) {
        if (rank != nullptr) line.append(" ").append(rank);
        line.append(" ").append(types);
    }
    // The cut comes before the additions, so a full line can still grow to 1023 + 21 + 2 + 127 =
    // 1173 bytes.
    if (line.size() > WORD_LINE_MAX) line.resize(WORD_LINE_MAX);
    if (!stressed.empty() && rec != nullptr && descriptor(LIST_B_STRESS_FILE3).count != 0) {
        std::string key(bgmul_lemma(*rec));
        // Only the type held in this one record goes into the key, also when the word has several
        // analyses.
        key.append("_").append(bgtype_ar[rec->type].name);
        if (find_in_list(descriptor(LIST_B_STRESS_FILE32), key) != nullptr)
            line += UNCHECKED.view();
    }
    if (!guessed.empty()) line += UNCHECKED.view();
    std::string note;
    GetReductionInfo(shown, note);
    if (!note.empty()) line.append("; ").append(note.substr(0, WORD_LINE_NOTE_MAX));
    return 1;
}
