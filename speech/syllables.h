// SPDX-License-Identifier: GPL-2.0-or-later
// speech/syllables.h: a Bulgarian word split into syllables for the syllable reader: the word
// normalised (marks gone, lower case, й and ь spelled as they sound), prefixes and leading digits
// split off, then the walk over vowels and consonant clusters that the cluster tables settle.
// All text is Windows-1251.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// A word is looked at up to this many characters.
inline constexpr std::size_t SYLLABLE_WORD_MAX = 1'023;
// A syllable longer than this is not read as one: the reader spells its word.
inline constexpr std::size_t SYLLABLE_MAX = 34;
// Clusters up to this long are looked up, split by split, in gl_syl_bulk.
inline constexpr std::size_t SYLLABLE_BULK_CLUSTER_MAX = 14;

// In place: every occurrence of pattern that does not follow a letter of ascii_cyrillic_vowel10
// becomes replacement (of the same length). A pattern of another length changes nothing.
void replace_ii(std::string& word, std::string_view pattern, std::string_view replacement);
// In place: every occurrence of pattern at the word's start or right after a consonant
// (ascii_cyrillic_conson) becomes replacement (of the same length).
void replace_ii2(std::string& word, std::string_view pattern, std::string_view replacement);

// The word as the splitter sees it, in place (it never grows): stress marks and the right single
// quotation mark removed, lower case, doubled letters of a word outside b_bulgarian shrunk, й and
// ь rewritten as they sound, "шт" of an unknown word as "щ", a final "дт" as "т".
void normalize_word(std::string& word);

// The syllables of the word into out, parted by single blanks: 1. -1 (out empty) when the word is
// not to be read by syllables: a key of b_audio_replace, an empty word or one normalisation leaves
// empty, digits only, digits with nothing after them, an entry of gl_syl_whole, an abbreviation
// with dots that b_bulgarian holds; and, after the box "Problem - nothing in buffer |%s|", a word
// that gives no syllable at all.
int generate_syllables(std::string_view word, std::string& out);
