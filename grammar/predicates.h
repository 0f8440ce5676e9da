// SPDX-License-Identifier: GPL-2.0-or-later
// grammar/predicates.h: yes/no tests on one Bulgarian word that the engine's rules and the
// warning passes ask: forms of address and the number and gender of a word's noun readings.
#pragma once
#include <cstddef>
#include <string_view>

// The noun readings looked at: a word with more of them answers 0 from every has_noun_ test.
inline constexpr std::size_t MAX_NOUN_READINGS = 4;

// 1 when the word is a form of address: a word of b_bulgarian_obrasht (list 30); else, for a word
// with an analysis in one of the masculine rows with a vocative, whether its first analysis is in
// slot 6; else, for one of the feminine rows with a vocative, whether it is in slot 4 ("писано"
// 0); else whether every analysis is of the row of address words ("306") or the word is "мадам".
// 0 for an empty word.
int is_obrasht(std::string_view word);
// 1 when the word is one of the 24 words that introduce an address ("господин", "мили", "скъпа",
// "уважаеми" ...), in any case; else 0.
int is_obrasht2(std::string_view word);

// Whether some noun reading of the word has this number and gender, from its distinct (lemma, row)
// noun analyses: 0 for an empty word, one without noun readings or with more than
// MAX_NOUN_READINGS. Singular is what the plural flag does not mark (the counting form and the
// vocative count as singular).
// Plural: one reading that is plural or a form in slot 0 of row "31b", or two to four readings
// of which one is plural.
int has_noun_plural(std::string_view word);
int has_noun_male_singular(std::string_view word);
int has_noun_female_singular(std::string_view word);
int has_noun_neut_singular(std::string_view word);
// Two to four readings, one plural and one masculine (feminine).
int has_noun_both_male_plural(std::string_view word);
int has_noun_both_female_plural(std::string_view word);
// Two readings, none plural, masculine then feminine; three, none plural, masculine, masculine or
// feminine, feminine; or four readings.
int has_noun_both_male_female_edinstveno_chislo(std::string_view word);

// A collocation test that has no rules yet: 0.
int is_bad_collocation();
