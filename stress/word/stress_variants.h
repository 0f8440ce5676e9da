// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/stress_variants.h: every stress a word could have: the one-mark alternatives of a
// free-stress entry, the placements of a mark on each vowel (hyphenated words part by part), and
// the Bulgarian spelling of Russian, Ukrainian, Serbian and Macedonian letters.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The alternatives of a free-stress entry fill at most this many bytes.
inline constexpr std::size_t MAX_STRESS_ALTERNATIVES = 1023;
// A free-stress value with more marks than this is no list of alternatives.
inline constexpr int MAX_FREE_STRESSES = 3;
// make_all_stress takes words and hyphen parts of at most this many bytes.
inline constexpr std::size_t MAX_PLACEMENT_WORD = 127;
// A listing of placements stops after the first placement that takes it past this many bytes.
inline constexpr std::size_t PLACEMENT_LISTING_STOP = 512;
// A hyphen part replaced by a known one-vowel spelling or a speech replacement holds at most this
// many bytes.
inline constexpr std::size_t MAX_REPLACED_PART = 63;
// fix_russian_charecters stops writing once its output passes FOREIGN_LETTERS_STOP bytes and
// gives at most MAX_FOREIGN_LETTERS_OUT; it looks up a soft sign's word cut to
// SOFT_SIGN_WORD_CUT bytes, for a soft sign within the first SOFT_SIGN_REACH bytes.
inline constexpr std::size_t FOREIGN_LETTERS_STOP = 126;
inline constexpr std::size_t MAX_FOREIGN_LETTERS_OUT = 127;
inline constexpr std::size_t SOFT_SIGN_WORD_CUT = 39;
inline constexpr std::size_t SOFT_SIGN_REACH = 40;

// out (emptied first) = the alternatives of the word's free-stress entry (b_S3_bulk, else
// b_S3_manual; the key without regard to case), joined by " | ": a value with two or three
// backquotes gives one alternative per backquote, keeping only that one, in order; a value with
// at most one backquote, or already a list, is given as it stands; more than three give nothing.
// The output takes the word's case: all capitals, each alternative capitalised after a leading
// backquote when the word begins with a Cyrillic capital, else small letters. Empty when no list
// holds the word with a value.
void expand_stress(std::string_view word, std::string& out);

// 1 when the marked spelling equals (without regard to case) one of the one-mark alternatives of
// its word's free-stress entry; 0 for no entry, a listed value, or no or more than three marks.
int is_stress_valid_neopredelen(std::string_view spelling);

// out (emptied first) = every stress placement of the word, joined by " | ", after rewriting
// foreign letters when convert is not 0.
// - A word without a hyphen: first the foreign-suffix spelling and the compound spelling (the
//   latter also with its last mark as an apostrophe) when they can be built and the word has not
//   exactly one syllable; then the word with a backquote before each stressable vowel in turn,
//   stopping after the placement that takes out past PLACEMENT_LISTING_STOP bytes. Returns the
//   number of placements (the suffix and compound spellings do not count).
// - A hyphenated word: each part stressed on its own (one syllable, a known marked form, digits,
//   the stress lists or the speech replacements). Two parts with one stressed: the placements of
//   the other beside it, and their number. Otherwise out holds the parts joined by hyphens and the
//   result is a status, not a count: two or three parts give 0 when every part is stressed, else
//   -1; four or more give -1 when a part is left without any stress (an unknown part outside the
//   lists, a known unmarked form without a speech replacement), else 0.
// Callers rely on both kinds of answer. A word or part over MAX_PLACEMENT_WORD bytes gives 0 (an
// over-long part leaves the word in out).
int make_all_stress(std::string_view word, std::string& out, int convert);

// out (emptied first) = the placements of the word as it stands, without limit; their number. A
// word over MAX_PLACEMENT_WORD bytes gives 0 and nothing.
int make_all_stress_NO_FIX(std::string_view word, std::string& out);

// out (emptied first) = the lemma with a backquote before each of its Bulgarian vowels in turn,
// each followed by "^" and the type text when the lemma heads two or more paradigms; the number
// of placements.
int make_all_stress_with_slab(std::string_view lemma, std::string_view type_text, std::string& out);

// out (emptied first) = the word with the letters of gl_foreign_letters in Bulgarian spelling (a
// capital's spelling begins with a capital, and is all capitals in a word without small letters;
// ё as йо at the start; a й after ы absorbed). A soft sign between a
// consonant (or й) and a consonant, й, ю or я stays as ъ when that spelling of the word is in
// b_bulgarian and is dropped otherwise; a final soft sign of an output of four bytes or more is
// dropped.
void fix_russian_charecters(std::string_view word, std::string& out);
