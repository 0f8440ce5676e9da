// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/sets/catalogue.h: the fixed catalogue of the corpus sets as the queries see it: the set
// numbers and family codes they name, family heads, and the lookup of a key in one set.
#pragma once
#include "foundation/base/records.h"

#include <cstdint>
#include <string_view>

// Set numbers the queries and summaries name.
inline constexpr int SET_CANDIDATE1 = 475;
inline constexpr int SET_CANDIDATE2 = 476;
inline constexpr int SET_ALL_FEM = 481;
inline constexpr int SET_ALL_NEU = 482;
inline constexpr int SET_ALL_PL = 483;
inline constexpr int SET_HARD = 632;
inline constexpr int SET_HARD2 = 633;
inline constexpr int SET_HARD3 = 634;

// Family codes.
inline constexpr int FAMILY_NOUN = 0;
inline constexpr int FAMILY_ADJ = 7;
inline constexpr int FAMILY_ADV = 10;
inline constexpr int FAMILY_VERB_AZ = 13;
inline constexpr int FAMILY_VERB_DA = 14;
inline constexpr int FAMILY_VERBAL_NOUN = 17;
inline constexpr int FAMILY_NUMERAL = 22;
inline constexpr int FAMILY_PREP = 25;
inline constexpr int FAMILY_CONJ = 26;
inline constexpr int FAMILY_INTERJ = 27;
inline constexpr int FAMILY_PRON = 28;
inline constexpr int FAMILY_NAME = 30;
inline constexpr int FAMILY_PLACE = 33;
inline constexpr int FAMILY_CANDIDATE = 37;
inline constexpr int FAMILY_ALL_FEM = 39;
inline constexpr int FAMILY_ALL_NEU = 40;
inline constexpr int FAMILY_ALL_PL = 41;
inline constexpr int FAMILY_RARE_FIRST = 43;
inline constexpr int FAMILY_SENTENCE_START = 58;
inline constexpr int FAMILY_SENTENCE_END = 59;
inline constexpr int FAMILY_NOT = 60;
inline constexpr int FAMILY_NOTNOT = 61;
inline constexpr int FAMILY_NOT_REAL = 62;
inline constexpr int FAMILY_ERROR_BG = 63;
inline constexpr int FAMILY_ERROR_EN = 64;
inline constexpr int FAMILY_SUSPICIOUS = 65;
inline constexpr int FAMILY_HARD = 66;
inline constexpr int FAMILY_HARD2 = 67;
inline constexpr int FAMILY_HARD3 = 68;

// Where a set's label is shown: the lines of the corpus searches (English and Bulgarian), or the
// corpus-set lines of the word lookup, which give some families more colours of their own.
enum class label_use : std::uint8_t { search, lookup };
// The label of a family without a colour of its own.
inline constexpr std::uint32_t COLOUR_LABEL_PLAIN = 0x277ABD;
// The colour of a set's label by the set's family and the parity of its synset (odd, even).
std::uint32_t family_label_colour(int family, int synset, label_use use);

// The family code of set n of c_glob.
int family_of(int set);
// Whether set n opens its family: set 0, or a set whose predecessor has another family code.
bool opens_family(int set);
// Whether sets a and b are slots of one synset of one family.
bool same_synset(int a, int b);
// The record of the key in set n (binary search without regard to case), or nullptr; always
// nullptr for an empty set.
const arl_rec* find_in_set(int set, std::string_view key);
