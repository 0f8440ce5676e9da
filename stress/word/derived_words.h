// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/derived_words.h: words the paradigms do not cover whole: the ending tests of the
// derivational families, the stress of a stem with a foreign name element (…бург, …хаузен) and
// the stress of a compound of two known parts.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The builders give nothing for a longer word.
inline constexpr std::size_t MAX_DERIVED_WORD = 64;
// A compound has at least this many bytes.
inline constexpr std::size_t MIN_COMPOUND_WORD = 6;
// A built spelling holds at most this many bytes.
inline constexpr std::size_t MAX_DERIVED_SPELLING = 127;

// The ending tests compare without regard to case; a row of their tables (gl_ending_ski,
// gl_ending_ov, gl_ending_ovets, gl_ending_an_en) applies only to a word of at least its length.

// 1 for a word with an -ски adjective ending (ски, ския, ският ...); else 0.
int is_ski(std::string_view word);
// The length in bytes (2 to 5) of the word's -ов ending (ов, ова, овия, овият ...); else 0.
int is_ov(std::string_view word);
// 1 for a word with an -ек or -ец ending (ек, ец, ци, ека, ецът, ците ...); else 0.
int is_ovets(std::string_view word);
// The length in bytes (2 to 5) of the word's -ан, -ен, -ал ... ending (ан, ана, ания, аната ...);
// else 0.
int is_an_en(std::string_view word);

// 1 when the word ends in an element of gl_fixed_foreign_suffix, its shortest such tail going
// into *element (when given); else 0 and *element untouched. Only tails that leave at least three
// bytes before them count; a word with a hyphen has none.
int has_foreign_suffix(std::string_view word, std::string* element);

// out (emptied first) = the word, whose last bytes are `element`, stressed on its stem, with an
// apostrophe before the element's stressed vowel when the word has more than two syllables (never
// for ингам, ингъм) or the element is in gl_fixed_foreign_suffix_always. The stem's stress comes
// from gl_foreign_first_syllable_stems (first syllable), else the stress lists b_S_single,
// b_S_risk, b_S_sf, b_S_misspelling, b_S_miss_fast, b_S_unsorted, b_S_alt, b_S_not_found, else
// the stressed dictionary form when the stem is the lemma of its proper-name paradigm (or of the
// paradigm "trans", or, for a stem of five syllables or more or one of gl_foreign_long_stems, of
// its noun paradigm), else its first syllable. A listed stem without a marked value shows the box
// "Missing stress! <value>" and stays unmarked. out stays empty for a word over MAX_DERIVED_WORD
// bytes or a stem without a vowel.
void make_word_with_foreign_siffix_with_stress(std::string_view word, std::string_view element,
                                               std::string& out);

// out (emptied first) = the word stressed as a compound: a first part that is a known stressed
// form (not льо, ле) or one of gl_compound_prefixes, and a known stressed second part of at least
// two bytes that is neither in gl_fixed_splitting nor in gl_compound_excluded; each part keeps its
// mark, and the whole takes the first part's case. Empty when no split or more than one split
// works, and for a word with a hyphen, under MIN_COMPOUND_WORD or over MAX_DERIVED_WORD bytes.
void make_complex_word_with_stress(std::string_view word, std::string& out);
