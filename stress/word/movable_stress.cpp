// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/movable_stress.cpp: the context-dependent stress tests.
#include "stress/word/movable_stress.h"

#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/sort_keys.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/reduction_rules.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_marks.h"
#include "stress/word/stress_variants.h"

#include <array>
#include <string>

namespace {

// A word without a free-stress entry but with an optional-stress apostrophe is expanded without
// its apostrophes, cut to this many bytes.
constexpr std::size_t MAX_DROPPED_WORD = 31;

// The spellings of под with an apostrophe that stand for the preposition, each with the case it
// is written in; matched exactly, so each keeps its own case.
struct pod_spelling {
    std::string_view spelling;
    std::string_view word;
};
constexpr std::array POD_SPELLINGS{
    pod_spelling{"\xEF'\xEE\xF2", "\xEF\xEE\xE4"},  // п'от под
    pod_spelling{"\xCF'\xEE\xF2", "\xCF\xEE\xE4"},  // П'от Под
    pod_spelling{"\xCF'\xCE\xD2", "\xCF\xCE\xC4"},  // П'ОТ ПОД
};

constexpr std::string_view FINAL_JAT = "\xFF\xF2";  // ят
constexpr std::string_view FINAL_AT = "\xE0\xF2";   // ат
constexpr std::string_view FINAL_JA = "\xFF";       // я
constexpr std::string_view FINAL_A = "\xE0";        // а

// The one test behind is_stress_movable, is_stress_reduction and is_stress_reduction_ONLY.
bool undecided_without_context(std::string_view word) {
    // Most words end otherwise: they need no stressed form.
    if (reduction_may_be_undecided(word) == 0) return false;
    std::string stressed;
    if (get_stress_from_nonlemma(word, stressed) != 1 ||
        stressed.find(STRESS_MARK) == std::string::npos)
        return false;
    return reduction("", "", stressed, nullptr) == REDUCTION_UNDECIDED;
}

bool has_reducible_final(std::string_view word) {
    return (word.size() > 3 && ends_with_nocase(word, FINAL_JAT)) ||
           (word.size() > 2 && ends_with_nocase(word, FINAL_AT)) ||
           ends_with_nocase(word, FINAL_JA) || ends_with_nocase(word, FINAL_A);
}

// The free-stress alternatives of the word, or of the word an optional-stress spelling stands for.
std::string free_alternatives(std::string_view word) {
    std::string out;
    expand_stress(word, out);
    if (!out.empty() || !in_fixed(gl_fixed_drop_stress, word)) return out;
    for (const pod_spelling& p : POD_SPELLINGS) {
        if (word == p.spelling) {
            expand_stress(p.word, out);
            return out;
        }
    }
    std::string plain(word);
    std::erase(plain, HALF_STRESS_MARK);
    plain.resize(std::min(plain.size(), MAX_DROPPED_WORD));
    expand_stress(plain, out);
    return out;
}

// The spelling whose pronunciation decides is_stress_reduction2.
std::string spelling_to_test(std::string_view word) {
    std::string alternatives = free_alternatives(word);
    if (!alternatives.empty()) {
        // The last alternative: after the last bar and the blank that follows it.
        if (const std::size_t bar = alternatives.rfind('|'); bar != std::string::npos)
            alternatives.erase(0, std::min(alternatives.size(), bar + 2));
        return alternatives;
    }
    if (word.find(STRESS_MARK) != std::string_view::npos) return std::string(word);
    std::string stressed;
    if (get_stress_from_nonlemma(word, stressed) != 1) stressed.clear();
    return stressed;
}

}  // namespace

int is_stress_movable(std::string_view word) {
    // The lists first: they are cheaper than the pronunciation, and the answer is the same.
    if (list_holds(LIST_B_S3_SKIP, word)) return 0;
    if (list_holds(LIST_B_S3_BULK, word) || list_holds(LIST_B_S3_MANUAL, word)) return 1;
    return undecided_without_context(word) ? 1 : 0;
}

int is_stress_reduction(std::string_view word) { return undecided_without_context(word) ? 1 : 0; }

int is_stress_reduction2(std::string_view word) {
    if (!has_reducible_final(word)) return 0;
    std::string spelling = spelling_to_test(word);
    const int spoken = reduction("", "", spelling, nullptr);
    if (spoken == REDUCTION_UNDECIDED || in_fixed(gl_context_final_words, word)) return 2;
    return spoken == REDUCTION_FIXED ? 1 : 0;
}

int is_stress_reduction_THREE(std::string_view word) {
    if (is_stress_reduction2(word) != 2) return 0;
    return list_holds(LIST_B_S3_BULK, word) || in_fixed(gl_context_final_movable, word) ? 1 : 0;
}

int is_stress_reduction_ONLY(std::string_view word) {
    if (list_holds(LIST_B_S3_BULK, word) || in_fixed(gl_context_final_not_only, word)) return 0;
    return undecided_without_context(word) ? 1 : 0;
}
