// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/char_case.h: what kind of token a word is, and suggestions that follow a word's
// case.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Every test is a lookup in the character tables of foundation/char_tables.h or a fixed byte
// comparison; every case change goes through our Windows-1251 tables (to_upper_cp1251,
// to_lower_cp1251), never the machine's locale. Predicates return 1 or 0; unless a comment says
// otherwise an empty string gives 0.

// The copying case changes write into the 512-byte buffer their callers reserve: their result is
// cut to this many characters.
inline constexpr std::size_t CAPITALIZE_CUT = 511;
// The stress mark: a grave accent right before the stressed vowel.
inline constexpr char STRESS_MARK = '`';

// ---- every byte of the string in a set ----

// Digits and "-".
int IsDigitsOnly(std::string_view s);
// Digits (ascii_digit).
int IsDigitsOnlyStrict(std::string_view s);
// Digits, "-", the en dash, ".", "," and ":": 12:30, 3,5, 1990–2000.
int IsNumber(std::string_view s);
// Bulgarian letters (ascii_cyrillic).
int IsCyrrilicOnlyStrict(std::string_view s);
// Bulgarian letters and "-".
int IsCyrrilicOnlyHyp(std::string_view s);
// Cyrillic consonants, "-" and the stress mark; the empty string gives 1.
int cyrillic_conson_only(std::string_view s);
// A-Z, a-z, the apostrophe, "-", the stress mark and the quotes ‘ ’, with at least one Latin
// letter.
int HasEnglishCharsOnly(std::string_view s);
// The same, also allowing ".".
int HasEnglishCharsOnlyFullstop(std::string_view s);
// The same, also allowing "." and 0x7F (the mark of a character without a Windows-1251 form).
int HasEnglishCharsOnlyFullstopUnicode(std::string_view s);
// No small letter (ascii_lower); the empty string and strings without letters give 1.
int is_all_upper(std::string_view s);
// No capital (ascii_upper); the empty string and strings without letters give 1.
int is_all_lower(std::string_view s);

// ---- some byte of the string in a set ----

int HasCyrrilic(std::string_view s);               // ascii_cyrillic_rus (Russian letters too)
int HasCyrrilicNoRus(std::string_view s);          // ascii_cyrillic
int HasCyrrilicVowel(std::string_view s);          // ascii_cyrillic_vowel
int HasCyrrilicVowelStress(std::string_view s);    // ascii_cyrillic_vowel_stress
int HasCyrrilicConsonant(std::string_view s);      // ascii_cyrillic_conson
int HasSlav(std::string_view s);                   // ascii_cyrillic_slav
int HasLatin(std::string_view s);                  // ascii_latin
int HasLatinVowel(std::string_view s);             // ascii_latin_vowel
int HasLatinCyrillicRusDigit(std::string_view s);  // ascii_latin_cyrillic_rus_digit
int HasDigit(std::string_view s);                  // 0-9
int HasNL(std::string_view s);                     // CR or LF
// Whether the word holds the stress mark (STRESS_MARK); the empty string gives false.
inline bool has_mark(std::string_view s) { return s.find(STRESS_MARK) != std::string_view::npos; }

// ---- other tests ----

// A capitalised Bulgarian word: a Cyrillic capital (ascii_cyrillic_upper) and a Cyrillic small
// letter (ascii_cyrillic_lower), or a capital, an apostrophe (ascii_apos) and a capital.
bool cyrillic_capitalised(std::string_view w);
// A word that begins with a Cyrillic capital (ascii_cyrillic_upper).
bool cyrillic_capital_first(std::string_view w);

// 1 when a Cyrillic letter (ascii_cyrillic_rus) stands right before a Latin one or a Latin one
// right before a Cyrillic one, or when s begins with "no-" in any case and a Bulgarian letter.
int HasMidexcCyrrilicLatin(std::string_view s);
// The position of the first byte that is not a digit; s.size() when all are digits.
std::size_t FirstNonDigit(std::string_view s);
// The longest run of Cyrillic consonants; any other byte ("-" and the stress mark too) ends a run.
int cyrillic_conson_max_continuous(std::string_view s);
// The byte's two hexadecimal digits in upper case: 0xC0 gives "C0".
std::string ByteToHexLabel(unsigned char byte);

// ---- case changes ----
// A suggestion list (" | " between alternatives) begins an alternative at its first character
// and two places after each "|".

// s cut to CAPITALIZE_CUT characters, every character upper-cased.
std::string capitalize_all(std::string_view s);
// In place: every character upper-cased.
void capitalize_all2(std::string& s);
// s cut to CAPITALIZE_CUT characters, with the first character of each alternative upper-cased.
std::string capitalize_all_first(std::string_view s);
// In place: the first character of each alternative upper-cased; where that is the stress mark,
// the character after it is upper-cased instead.
void capitalize_all_first2(std::string& s);
// In place: the same with lower-casing.
void lowercase_all_first2(std::string& s);
// The suggestion in the case of the word: the word has no small letter → capitalize_all; its
// first byte is a capital (ascii_upper) → capitalize_all_first; else the suggestion unchanged.
std::string capitalize_suggestion(std::string_view word, std::string_view suggestion);
// In place: no small letter in the word → capitalize_all2; its first byte a Cyrillic capital
// (ascii_cyrillic_upper) → capitalize_all_first2; else unchanged.
void capitalize_suggestion2(std::string_view word, std::string& suggestion);
// In place: no small letter in the word → capitalize_all2; its first byte a capital (ascii_upper)
// → capitalize_all_first2; else every character lower-cased.
void capitalize_suggestion3(std::string_view word, std::string& suggestion);
