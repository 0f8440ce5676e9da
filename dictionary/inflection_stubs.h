// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/inflection_stubs.h: the short cross-reference entry of a new headword that is an
// inflected form ("boxes" -> " ['baksiz] pl. of box (M)") or a prefixed form ("unkind" ->
// " [ʌn'kaind] вж. kind (M)") of a word the dictionary already has.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// A stub holds at most this many characters.
inline constexpr std::size_t STUB_MAX = 1'024;

// The relation a stub names.
enum class stub_form { plural, present_participle, past, fallback_plural };

// Whether wl_english holds the word; an empty word never.
bool in_wl_english(std::string_view word);
// The word without its last n characters (n at most its length).
inline std::string_view without_last(std::string_view word, std::size_t n) {
    return word.substr(0, word.size() - n);
}

// The ending a plural adds to a transcription (its inside, Windows-1251, the dictionary's
// stand-ins for the phonetic letters): "s" after f, k, p, t and θ, "iz" after ʃ, ʒ, s, z and "ch"
// or "sh" in either case, else "z".
std::string_view plural_ending(std::string_view transcription);

// The base word of an inflected form (Windows-1251) by the stub rules: the form's value in
// b_ospd_defs_fixed_stems when it has one, else the first candidate its ending gives ("s" from 4
// letters, "ed" from 6, "ing" from 7) that wl_english holds; empty when there is none.
std::string suffix_stub_base(std::string_view word);
// The relation the stub of a form names, by its ending.
stub_form suffix_stub_form(std::string_view word);
// The stub of the form (Windows-1251) as the lookup box text `box` (UTF-16) asks for it: the
// form's transcription is left out when the box holds one, and " (M)" when the box holds it.
// UTF-16 with the display letters; empty when the form has no base.
std::u16string suffix_stub(std::string_view word, std::u16string_view box);
// The stub of a prefixed word: the first prefix of the table, in its order, that leaves at least
// two letters and a word of wl_english behind it. Empty when none does.
std::u16string prefix_stub(std::string_view word);

// The two routines of the buttons "sf" and "pf": out becomes the stub of the UTF-16 word, read
// against the lookup box's text `box` (empty when there is no box), or empty.
void GetSuffixStem(std::u16string& out, std::u16string_view word, std::u16string_view box);
void GetPrefixStem(std::u16string& out, std::u16string_view word);
