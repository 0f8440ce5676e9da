// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/hyphen_tokens.h: tokens with hyphens that are no hyphenated compound: ordinal numbers
// written in digits (2-ри), numbers with a second word, words spelt syllable by syllable
// (ка-то-ли-ци-зъм) and stuttered words (б-б-бира).
#pragma once
#include <string>
#include <string_view>

// 1 when the text (a token from its first hyphen on) is an ordinal ending such as "-ри" or
// "-тата", without regard to case; else 0.
int is_chislo_redno_suffix(std::string_view rest);
// -1 when the token does not begin with a digit; 1 when it is an ordinal number (digits, a hyphen
// and an ordinal ending) or a number token the speech replacements list; else 0.
int is_chislo_redno(std::string_view token);
// -1 when the token does not begin with a digit; 1 when it is digits, a hyphen and a second part
// that b_bulgarian_secondpart holds and whose stress can be found; else 0.
int is_chislo_secondpart(std::string_view token);

// The pronunciation spelling of a plain word's stressed form: its preferred stress, itself when it
// takes no stress, its value in the stress lists or the speech stresses, else its stress as a
// known form; false (out empty) when none has one or the result has no Bulgarian vowel.
bool stressed_plain_word(std::string_view word, std::string& out);

// out = the pronunciation spelling of the word with its hyphens removed, and 1, for a word of at
// most 120 bytes with two or more hyphens whose joined form can be stressed; else 0, out empty.
int get_multihyphens_stress(std::string_view word, std::string& out);
// out = the repeated openings of a stuttered word in a speakable form (at most three), then the
// pronunciation spelling of the full word, and 1. 0 when the word is no stutter (too long, an
// opening of more than 3 bytes or one syllable, a last fragment that repeats the opening or does
// not continue it, a full word that cannot be stressed); -1 when it has no hyphen or ends in
// repetitions. out is empty unless the answer is 1.
int get_stutter_stress(std::string_view word, std::string& out);
