// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/stress_marks.h: the stress marks of a stressed spelling and the syllables under them:
// counting, numbering, inserting, copying, moving and checking marks.
#pragma once
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"

#include <cstddef>
#include <string>
#include <string_view>

// The primary stress mark is STRESS_MARK, written right before the stressed vowel. The secondary
// (weaker or optional) stress mark.
inline constexpr char HALF_STRESS_MARK = '\'';
// The typographic apostrophe, which is never a stress mark.
inline constexpr char TYPOGRAPHIC_APOSTROPHE = RIGHT_SINGLE_QUOTE;
// A UTF-16 word is converted to at most this many characters before it is looked at.
inline constexpr std::size_t MAX_WIDE_WORD = 1023;
// An apostrophe variant holds at most this many bytes; a longer word, or one of exactly
// APOSTROPHE_WORD_LIMIT bytes, has none.
inline constexpr std::size_t MAX_APOSTROPHE_VARIANT = 127;
inline constexpr std::size_t APOSTROPHE_WORD_LIMIT = 128;

// Vowels are numbered from 1, left to right, among the Bulgarian vowels (ascii_cyrillic_vowel);
// syllables are counted among the stressable vowels (ascii_cyrillic_vowel_stress), which add the
// Russian ы, э, ё. Marks are never counted as letters.

// The number of stressable vowels of the word: its syllable count.
int get_ct_stress(std::string_view word);
int get_ct_stressW(std::u16string_view word);
// The number of the last vowel with a backquote right before it; 0 when no vowel is marked.
int get_last_stress(std::string_view word);
int get_last_stressW(std::u16string_view word);
// The number of backquotes in the text.
int count_stress(std::string_view text);
// The text without its stress marks, backquotes and apostrophes alike.
std::string without_marks(std::string_view text);
// 1 when a backquote or an apostrophe stands right before a byte that is not a vowel (the end of
// the word included); else 0.
int is_stress_wrong(std::string_view word);
// Inserts a backquote before vowel n and returns 1; -1, the word unchanged, when it has no vowel n.
int add_stress(std::string& word, int n);
// The same on a UTF-16 word (converted, at most MAX_WIDE_WORD characters, and back).
int add_stressW(std::u16string& word, int n);
// The same with an apostrophe.
int add_stress_half(std::string& word, int n);
// As add_stress, but a vowel n that already has a backquote right before it is left alone and the
// answer is 1.
int add_stress2(std::string& word, int n);
// The byte offset of vowel n within the word, marks included; -1 when there is no vowel n.
int get_stressed_char_from_syl(std::string_view word, int n);
// The index, in the unmarked word, of the vowel that the first of the user stress lists b_S_log,
// b_S_log2 and b_S_log3 holding the word stresses last (marks before it, backquotes and
// apostrophes alike, do not count); -1 when no list holds the word with a marked value, or when
// the index falls at or past the word's end.
int get_stressed_LOG_char(std::string_view word);
// Moves every backquote typed right after its vowel (or after a vowel and й) in front of that
// vowel; other backquotes stay. Always -1.
int move_stress_before_the_vowel(std::string& word);
// Copies the marks of source onto the same-numbered vowels of target; stops at the first vowel the
// target lacks. Returns the number of marks copied (a backquote already there counts).
int copy_stress(std::string_view source, std::string& target);
// The syllable number n of a related word, moved off у and ъ that stand next to other vowels.
int fix_stress(std::string_view word, int n);
// out (when given) = the word with every byte 0x92 replaced by an apostrophe, and 1; 0 and out
// empty for an empty word, a word of APOSTROPHE_WORD_LIMIT bytes or more, or one without 0x92.
int replace_apos92(std::string_view word, std::string* out);
