// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/agreement.h: a translated adjective, participle or pronoun made to agree with its
// noun; the indefinite form, number and definiteness of a noun; the lemma of an adjective.
#pragma once
#include "morphology/mt_word.h"
#include "morphology/noun_facts.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The part of a hyphenated translation before its hyphen is kept to this many characters, the
// words after the first blank to this many.
inline constexpr std::size_t MT_PREFIX_CUT = 127;
inline constexpr std::size_t MT_REST_CUT = 1023;

// Re-inflects the translation of *words[i] so that it agrees with the noun whose facts are given
// (its gender and slot; only masculine slots 0 and 3 and feminine and neuter slots 0 and 2 make a
// new form). Words from the adjective, attributive and verb families, the determiners "такъв",
// "някой", "всеки", "this", "whose" and numerals, and the possessives "my" ... "their" are
// handled: an adjective or passive-participle form goes to the slot of the noun's gender and
// number (definite after a word whose translation is "the", and after a possessive), a determiner
// to the matching slot of its own paradigm. A second word and a part before a hyphen are kept; a
// numeral changes only its last word. Returns 1 when the word was handled, whether or not a form
// was made, and sets its adjusted flag (an adjective also gets kind MT_KIND_ADJ and its adjective
// facts); returns 0 and leaves the record alone for any other word, for "does", "makes" and
// "meet", and for an index outside the array. A new translation is cut to MT_WORD_FIELD_CUT.
int fix_adj(int i, std::span<mt_word_rec* const> words, const grammar_facts& noun);

// out = the indefinite form of a definite noun form (masculine slots 1, 2 and 4, feminine and
// neuter slots 1 and 3) of its first noun analysis, and 1. Otherwise 0, with out = w (cut to
// MAX_FORM_CHARS) for an indefinite, counting or vocative form, and out empty for a word without
// a noun analysis.
int GetNechlenuvanNoun(std::string_view w, std::string& out);
// 1 when the first noun analysis of w is a singular form with the article (masculine slot 1 or 2,
// feminine or neuter slot 1); else 0, also for a word without a noun analysis.
int IsNounEdinChisloChlenuvano(std::string_view w);
// 2 for a singular form with the article (as IsNounEdinChisloChlenuvano), 1 for the singular
// without it (slot 0), 0 for anything else (plural, counting form, vocative, no noun analysis).
int IsNounEdinChislo(std::string_view w);
// out = the lemma of the first adjective analysis of w (ascii_adj) and 1; 0 and out empty when w
// has none.
int GetAdjLemma(std::string_view w, std::string& out);
