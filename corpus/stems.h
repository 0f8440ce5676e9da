// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/stems.h: the word a definition points to ("pl. of mouse", "same as colour", "ж. р. от
// учител"), which every display follows to show the base word's entry too.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// What a reference says of the word it defines.
inline constexpr int STEM_FORM = 1;      // an inflected or compared form of the stem
inline constexpr int STEM_SPELLING = 2;  // a spelling variant of the stem
inline constexpr int STEM_OTHER = -1;    // another reference, or none (the stem is empty)
// The stem is cut to a buffer of this many bytes, less one.
inline constexpr std::size_t STEM_BUFFER = 256;

// The stem of a definition (Windows-1251) into out: after the first reference marker of the table
// that occurs in the text ("pl. of ", ..., "прев. ст. от "), the marker's words skipped, up to the
// first blank, ",", ".", ";" or ")" after the stem's first character; cut to room - 1 bytes.
// Returns the marker's kind; STEM_OTHER with an empty out when no marker occurs or the text ends
// inside the marker's words. "n see " counts only when "an see " occurs nowhere.
int GetStem(std::string_view definition, std::string& out, std::size_t room = STEM_BUFFER);
// The same with the markers of inflected forms and spelling variants only: 1 when one was found,
// else -1 with out empty.
int GetStemLemma(std::string_view definition, std::string& out, std::size_t room = STEM_BUFFER);
