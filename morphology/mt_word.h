// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/mt_word.h: one word of the word-by-word machine translation that the text check
// engine builds and the agreement routine re-inflects.
#pragma once
#include "morphology/noun_facts.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The English word and the translation each fill a 512-byte field: text put there is cut to this.
inline constexpr std::size_t MT_WORD_FIELD_CUT = 511;

// kind of a record.
inline constexpr std::uint8_t MT_KIND_NONE = 0;
inline constexpr std::uint8_t MT_KIND_NOUN = 1;
inline constexpr std::uint8_t MT_KIND_ADJ = 2;

// category of a record: the number in c_glob of the first corpus set of the family the
// translation was taken from. These are the families agreement looks at.
inline constexpr std::int32_t MT_CATEGORY_NONE = -1;
inline constexpr std::int32_t C_ADJ11 = 70;    // adjectives
inline constexpr std::int32_t C_AZ11 = 193;    // verbs, first person form
inline constexpr std::int32_t C_DA11 = 235;    // verbs, form after "да"
inline constexpr std::int32_t C_NUM21 = 343;   // numerals
inline constexpr std::int32_t C_ATTR11 = 347;  // attributive words

// One word of the translation, in the order the engine's pass fills it.
struct mt_word_rec {
    std::string english;      // the English source word, Windows-1251
    std::string translation;  // its Bulgarian translation, Windows-1251, one or more words
    std::uint8_t kind = MT_KIND_NONE;
    std::uint8_t adjusted = 0;  // 1 once fix_adj has handled the word
    grammar_facts facts{};      // a noun's noun facts, an adjective's adjective facts
    std::int32_t category = MT_CATEGORY_NONE;
};
