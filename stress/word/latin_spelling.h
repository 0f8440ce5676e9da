// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/latin_spelling.h: Latin words, mixed-script tokens and English transcriptions written
// in stressed Cyrillic, for the stressed text and the speech output.
#pragma once
#include <string>
#include <string_view>

// An input longer than this many bytes is converted whole, after the marker "ДЪЛГО".
inline constexpr std::size_t LONG_SPELLING_ABOVE = 64;

// out = the Latin word as a Bulgarian reader says it: a single letter or digit (alone or with a
// full stop after it) by its English name with its stress, a longer word letter by letter (ch, sh,
// ph and ck as one sound, y as й after a vowel), digits by their English names; 1. -1 for an
// empty word (with the box "DDD", out untouched) and for a byte without a rule (out then holds
// the conversion up to it).
int latin_to_bg_translit(std::string_view word, std::string& out);

// out = every letter and digit of the token by its name: Latin letters by their English names,
// digits by their Bulgarian number words, Cyrillic letters by their Bulgarian names; other
// characters are left out. 1; -1 with the box "DDD 7" for an empty token (out empty).
int mixed_to_bg(std::string_view token, std::string& out);

// out = the phonetic transcription of an English word (normally in square brackets) in Cyrillic
// letters with a Bulgarian stress: the transcription's marks moved onto their vowels, or, without
// any, the stress the syllable count and the vowel pairs decide. 1; 2 for two syllables the rules
// leave open (no mark), 3 for three (the second stressed), 4 in maintainer mode for another count
// (no mark); -1 for an empty transcription (box "DDD", out untouched). A byte without a rule shows
// "Wrong char in the transcription: %c|" and is left out; an empty result shows "Empty
// transcription: %s".
int transcription_to_bg_translit(std::string_view transcription, std::string& out);
