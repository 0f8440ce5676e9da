// SPDX-License-Identifier: GPL-2.0-or-later
// speech/numbers.h: the Bulgarian number grammar: the number words in their ten forms, the form an
// ordinal ending asks for and the walk over groups of three digits that names a number; a number
// read aloud from the recorded pieces and written out as words. Beside it, the readers of one key
// that fall back from a recorded piece to the clip sets 3, 7 and 6, to a number, to letters.
//
// A number text begins with a digit: a run of digits, optionally a hyphen and an ordinal ending
// ("21-ви", "100-та", "1-и"). All text is Windows-1251.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Of a number text only this many characters are looked at.
inline constexpr std::size_t NUMBER_TEXT_MAX = 127;
// The scale words end at quadrillions: six groups of three digits. A longer digit string is said
// digit by digit.
inline constexpr std::size_t NUMBER_DIGITS_MAX = 18;
// The forms of a number word: 0 the cardinal, 1 to 9 the ordinals (masculine, its short and full
// definite, feminine and definite, neuter and definite, plural and definite).
inline constexpr int NUMBER_FORMS = 10;
// make_number_string's caller writes into a 1,024-byte buffer: its digit-by-digit writing stops
// after the word that takes the text past this many characters.
inline constexpr std::size_t NUMBER_STRING_STOP = 1'004;
// The collector slot where the fallback readers record the clips of sets 3, 6 and 7 for the
// read-aloud job, which cuts them out of their archives when it ends.
inline constexpr int G4_READ_ALOUD_CLIPS = 98;
// The clip a character without a clip of its own is voiced with (a short knock, set 3), and the
// clip voiced after a spelt character when no silence can be written.
inline constexpr std::string_view CLIP_KNOCK = "\x2e\xf7\xf3\xea\x33";              // ".чук3"
inline constexpr std::string_view CLIP_PAUSE = "\x2e\xf2\xf2\x2e\xee\xee\x30\x32";  // ".тт.оо02"
// Silence units written after each spelt character.
inline constexpr unsigned SPELT_CHARACTER_PAUSE = 4;

// The form the ending of the text asks for: the ending is everything from the first hyphen,
// compared without regard to case. "-то" gives 7 after a final 1, 2, 7 or 8 that is not part of
// 11, 12, 17 or 18, else 6; "-та" gives 5 after at least three characters ending in "00", else 4;
// the other endings by their lists; no hyphen, or an ending no list holds, gives 0.
int number_form(std::string_view text);

// The words of a digit string named by the group walk, appended to `words` (views into the word
// tables, which live as long as the program), the last word in `form` and every other one
// cardinal. Leading zeros are silent and a leading all-zero group counts as no group before the
// first one that is not zero; a zero value says nothing. More than NUMBER_DIGITS_MAX digits give
// the digits' words (digit_words). Bytes that are not digits end the digit string.
void number_words(std::string_view digits, int form, std::vector<std::string_view>& words);
// The cardinal word of each digit of the text ("нула" for 0), appended to `words`; other bytes
// are passed over.
void digit_words(std::string_view text, std::vector<std::string_view>& words);

// Appends the recorded piece of each word of the number to the WAV being written (speech/pieces.h),
// "нула" and "и" as stored (read_8_no_search), every other word with the fallbacks of read_8,
// which notes in `missing` (when given) the words it had to read by syllables or letters. A text of
// zeros only says "нула" once per zero, and so does one whose digits before its ending are all
// zeros ("0-ти"). Never changes the caller's text.
void read_number(std::string_view text, std::FILE* missing);

// Writes the words of the number into out, replacing what it held: the words as the tables spell
// them (stress marks included), parted by single blanks, no blank at either end; the ending only
// chooses the form. A text that begins with 0 and is all digits, or is longer than
// NUMBER_DIGITS_MAX characters, is written digit by digit (the digits before the first hyphen;
// stopping after the word that passes NUMBER_STRING_STOP characters); so is the text left when
// the ending is cut ("007-ми" is "нула нула седем"). "0" is "нула".
void make_number_string(std::string_view text, std::string& out);

// The readers of one key with fallbacks. To record a clip of set s (3, 6 or 7) is to put
// "<key>__<s>" into collector slot G4_READ_ALOUD_CLIPS and to append the line
// "file './<s>/<key>.opus'" (the key in UTF-8, each ' written '\'', ended by CR LF) to the
// read-aloud job's concatenation list `bulk` (nothing written when it is none). A set holds a key
// when its index list (b_english_ao3, b_english_ao6, b_english_ao7) has it, without regard to
// case.
//
// Offers the key to read_8; else records it from set 3, 7 or 6, the first that holds it; else
// reads an all-digit key with read_number. 1 for any of these. Otherwise, with spell 0, -1 and
// nothing done; with spell 1, each character of the key is recorded from set 7 or 3 as a
// one-character key, or as CLIP_KNOCK, followed by SPELT_CHARACTER_PAUSE silence units, or by
// CLIP_PAUSE (voiced as a key with spell 0, so never spelt) when no silence can be written; 1.
int read_3_7(std::string_view key, int spell, std::FILE* bulk);
// As read_3_7 with sets 7 and 3; when nothing fits, with the syllable flag 1 the key is read by
// syllables and the result is 1, with 0 -1.
int read_7_3(std::string_view key, int syllables, std::FILE* bulk);
// As read_7_3, trying set 7 with the key, then with the key stripped of its stress marks, then set
// 3 the same way; a match of the stripped key records the stripped key.
int read_7_3_stress(std::string_view key, int syllables, std::FILE* bulk);
// Without read_8: sets 6, 7, 3; an all-digit key by read_number; else spelt as read_3_7 does.
void read_6(std::string_view key, std::FILE* bulk);
// Offers the key to read_8; else records it from set 3 (or 7) without looking whether the set
// holds it, the list line before the slot entry.
void read_3_no_search(std::string_view key, std::FILE* bulk);
void read_7_no_search(std::string_view key, std::FILE* bulk);
