// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/noun_facts.h: gender, number and definiteness of noun, adjective and participle
// forms, and tests on verb participles.
#pragma once
#include "morphology/full_form_records.h"

#include <cstdint>
#include <string_view>

// gender of grammar_facts: adjective and participle plurals have none; an analysis whose slot or
// row the rules do not cover gets GENDER_UNCOVERED.
inline constexpr std::uint8_t GENDER_MASCULINE = 0;
inline constexpr std::uint8_t GENDER_FEMININE = 1;
inline constexpr std::uint8_t GENDER_NEUTER = 2;
inline constexpr std::uint8_t GENDER_PLURAL = 3;
inline constexpr std::uint8_t GENDER_UNCOVERED = 255;

// The nine slots of an adjective, and of each participle from its first verb slot on: masculine
// (indefinite, short and full article), feminine, neuter and plural (indefinite, definite). The
// slot where each begins, and the last.
inline constexpr int ADJ_MASCULINE = 0;
inline constexpr int ADJ_FEMININE = 3;
inline constexpr int ADJ_NEUTER = 5;
inline constexpr int ADJ_PLURAL = 7;
inline constexpr int LAST_ADJECTIVE_SLOT = 8;

// The grammatical facts of one analysis of a word form. The caller owns the record.
struct grammar_facts {
    std::uint8_t gender;
    std::uint8_t plural;    // 1 for a plural form
    std::uint8_t definite;  // 1 for a form with the definite article
    std::uint16_t slot;
    std::int16_t type;
};

// Fills facts from a noun analysis of w (ascii_noun) and returns 1: the one analysis, or among
// several the first whose row is `wanted` (any for -1), else the first noun analysis. 0 and facts
// untouched for an absent word or one without a noun analysis; 0 with gender GENDER_UNCOVERED
// when the analysis taken lies outside the masculine, feminine and neuter rows.
int GetNounInfo(grammar_facts& facts, int wanted, std::string_view w);
// The same for adjective analyses (ascii_adj) and passive participles of verbs (ascii_verb,
// slots 38-46); an analysis of the class in any other slot gives 0 with GENDER_UNCOVERED.
int GetAdjInfo(grammar_facts& facts, int wanted, std::string_view w);
// The two of a record found before (token_form); nullptr is an absent word.
int GetNounInfoOf(grammar_facts& facts, int wanted, const bgmul_rec* rec);
int GetAdjInfoOf(grammar_facts& facts, int wanted, const bgmul_rec* rec);
// 1 when some adjective or passive-participle reading of the first record (GetAdjInfoOf) and some
// noun reading of the second (GetNounInfoOf) agree: the same gender, or both plural, and not both
// with the article. A form with several readings ("трети": masculine singular and plural) agrees
// when any of them does. 0 otherwise and for an absent word.
int AnyReadingsAgree(const bgmul_rec* adjective, const bgmul_rec* noun);
// 1 when some noun reading of w is feminine or neuter, or a plural form (the counting form of a
// masculine noun, "два стола", is none); 0 otherwise and for an absent word.
int HasOtherThanMasculineSingularNoun(std::string_view w);
// 1 when w is in the table and every analysis is the masculine singular present active
// participle (verb slot 47); else 0.
int IsTypeVerbSHTOnly(std::string_view w);
// 1 when w is in the table and every analysis is a present active participle (verb slots 47-55).
int IsTypeVerbSHTOnlyAll(std::string_view w);
// 1 when w is in the table and every analysis is a verb form that is no aorist active (20-28),
// passive (38-46) or present active (47-55) participle.
int IsTypeVerbNotAdjOnly(std::string_view w);
