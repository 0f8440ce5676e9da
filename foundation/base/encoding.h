// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/encoding.h: Windows-1251, UTF-16 and UTF-8 conversion with our own code-page
// table.
#pragma once
#include <array>
#include <concepts>
#include <string>
#include <string_view>

// Text inside the program is Windows-1251; these conversions are used only where text crosses a
// boundary (panes, message boxes, file names, UTF-8 files). Nothing here reads the machine's
// locale.
//
// Byte to UTF-16: every byte has exactly one character. The one byte the code page leaves
// undefined, 0x98, is carried as the C1 control U+0098, so that every byte survives a round trip.
//
// UTF-16 to byte, the best-fit rule, in this order:
//   1. a character of the table gives its byte (U+0098 gives 0x98);
//   2. a Latin letter with a diacritic (U+00C0 to U+017F) gives its base letter: "é" → "e",
//      "Ł" → "L", "ß" → "s"; the ligatures "Æ", "æ", "Œ", "œ" and "ĳ" give their first letter;
//   3. dashes, spaces and primes the code page lacks give their nearest neighbour: U+2010, U+2011,
//      U+2043 and U+2212 give "-", U+2012 gives the en dash 0x96, U+2015 the em dash 0x97,
//      U+2000 to U+200A and U+202F give a blank, U+2032 gives "'", U+2033 gives '"';
//   4. anything else, including a surrogate pair (one "?" for the pair) and a lone surrogate,
//      gives "?".
//
// UTF-8 in: a byte that does not start or continue a valid sequence (overlong forms and encoded
// surrogates included) becomes U+FFFD and decoding goes on at the next byte. UTF-16 out to UTF-8:
// a lone surrogate becomes U+FFFD.

inline constexpr unsigned char CP1251_UNDEFINED = 0x98;
inline constexpr unsigned char BEST_FIT_DEFAULT = '?';

// The 256 characters of the code page, indexed by byte.
const std::array<char16_t, 256>& cp1251_table();

// One byte to its character; one character to its byte by the best-fit rule above.
char16_t cp1251_to_utf16(unsigned char byte);
unsigned char utf16_to_cp1251(char16_t unit);

std::u16string cp1251_to_utf16(std::string_view text);
std::string utf16_to_cp1251(std::u16string_view text);

// What a pane gives when it is read in the code page with a default character: one byte per
// UTF-16 unit, so positions stay those of the pane; a character of the table gives its byte, a
// character with a best fit (rules 2 and 3) its neighbour, and anything else (each half of a
// surrogate pair too) the default character.
std::string utf16_to_cp1251_default(std::u16string_view text, char default_char);
// The default character the program reads with: the byte (DEL) that stands for a character
// without a Windows-1251 form.
inline constexpr char MISSING_CHAR = '\x7F';

std::u16string utf8_to_utf16(std::string_view text);
std::string utf16_to_utf8(std::u16string_view text);

std::string cp1251_to_utf8(std::string_view text);
std::string utf8_to_cp1251(std::string_view text);

// The name callers use for the UTF-8 conversion of a Windows-1251 text.
inline std::string ansi_to_utf8(std::string_view text) { return cp1251_to_utf8(text); }

// The number in decimal digits as UTF-16 text, a minus sign in front of a negative one.
template <std::integral T>
std::u16string decimal_utf16(T number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}
