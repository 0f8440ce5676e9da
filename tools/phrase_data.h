// SPDX-License-Identifier: GPL-2.0-or-later
// tools/phrase_data.h: the words, token patterns, class labels and file-name tags of the phrase
// study, and the rows of the stress legend. The tables are data (data/phrases/phrase_study.txt),
// generated in Windows-1251; the agreement words the study shares with the grammar are UTF-8 and
// go through agreement_cp. Odd forms ("секудна", "стори XXX се", "(съкр)" beside "(съкр.)") are
// the study's own and stay as written.
#pragma once
#include <array>
#include <string>
#include <unordered_map>

#include "foundation/base/encoding.h"
#include "grammar/agreement_words.h"
#include "foundation/store/word_store.h"

namespace phrase_data {

// The stress legend: list, tag.
struct legend_row {
    int list;
    const char* tag;
};

#include "phrase_data.inc"

// The grammar's agreement words (UTF-8).
inline constexpr const char* PL_AGREE = agreement_words::PLURAL_DETERMINERS;
inline constexpr const char* PL_AGREE_FEW = agreement_words::SOME;
inline constexpr auto PL_FEW_EXCLUDED = agreement_words::AFTER_SOME_UNDECIDED;
inline constexpr const char* PL_BEZBROY = agreement_words::COUNTLESS;
inline constexpr auto PL_PREV_EXCLUDED = agreement_words::PLURAL_BEFORE_EXCLUDED;
inline constexpr auto PL_TARGET_EXCLUDED = agreement_words::PLURAL_TARGET_EXCLUDED;
inline constexpr const char* PL_NEXT_EXCLUDED = agreement_words::PLURAL_NEXT_EXCLUDED;
inline constexpr const char* FEM_AGREE = agreement_words::FEMININE_DETERMINERS;
inline constexpr auto FEM_PREV_EXCLUDED = agreement_words::FEMININE_BEFORE_EXCLUDED;
inline constexpr const char* FEM_NEXT_EXCLUDED = agreement_words::FEMININE_NEXT_EXCLUDED;
inline constexpr const char* NEUT_AGREE = agreement_words::NEUTER_DETERMINERS;
inline constexpr const char* MALE_AGREE = agreement_words::MASCULINE_DETERMINERS;
inline constexpr const char* MALE_PREV_EXCLUDED = agreement_words::MASCULINE_BEFORE_EXCLUDED;
inline constexpr const char* MALE_TARGET_EXCLUDED = agreement_words::MASCULINE_TARGET_EXCLUDED;
inline constexpr const char* MALE_CLITIC_TARGET_EXCLUDED =
    agreement_words::MASCULINE_TARGET_EXCLUDED;

// The Windows-1251 form of one of the agreement words above, converted at its first use and kept
// for the program's life.
inline const char* agreement_cp(const char* utf8) {
    static std::unordered_map<const char*, std::string> converted;
    auto [it, fresh] = converted.try_emplace(utf8);
    if (fresh) it->second = utf8_to_cp1251(utf8);
    return it->second.c_str();
}

}  // namespace phrase_data
