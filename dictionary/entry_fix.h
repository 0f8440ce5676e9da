// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/entry_fix.h: the "fix" of a dictionary entry typed in the lookup box: a pasted
// report template and line breaks blanked out, typographic quotes, IPA look-alikes, blanks around
// brackets and punctuation and a few Bulgarian abbreviations put right, the headword sign "~"
// replaced by the headword, and a completeness label added to an entry with a transcription.
#pragma once
#include <string>
#include <string_view>

// An entry whose text after its first "]" is at most this long is marked " (M)", else " (E)".
inline constexpr std::size_t FIX_SHORT_ENTRY = 60;

struct fixed_entry {
    std::u16string text;
    // How many occurrences of the fix's patterns were found, whether or not their condition let
    // them be replaced: the box is written back only when this is above 0.
    int matches = 0;
};

// The fixed entry of a text read with CR LF line ends, with `headword` (the box's first word,
// upper-cased) for "~". The text grows as the replacements need; nothing is cut.
fixed_entry fix_entry_text(std::u16string_view text, std::u16string_view headword);

// The headword of "~": the first word upper-cased as Windows-1251 text.
std::u16string fix_headword(std::u16string_view first_word);
