// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/case_tables.h: upper and lower case of Windows-1251 letters, from our own tables.
#pragma once
#include <array>
#include <cstddef>

// Case changes and every comparison without regard to case go through these tables, never through
// the machine's locale, so that a word list sorts and searches the same on every machine. The
// LOCALE setting is kept but changes nothing here.

struct cp1251_case_pair {
    unsigned char upper;
    unsigned char lower;
};

// Letters whose partners are not simply 0x20 apart: the Cyrillic letters of the other Slavic
// alphabets and Ё, which the code page scatters over 0x80-0xBF.
inline constexpr std::array<cp1251_case_pair, 15> CP1251_SCATTERED_CASE_PAIRS = {{
    {0x80, 0x90},  // Ђ ђ
    {0x81, 0x83},  // Ѓ ѓ
    {0x8A, 0x9A},  // Љ љ
    {0x8C, 0x9C},  // Њ њ
    {0x8D, 0x9D},  // Ќ ќ
    {0x8E, 0x9E},  // Ћ ћ
    {0x8F, 0x9F},  // Џ џ
    {0xA1, 0xA2},  // Ў ў
    {0xA3, 0xBC},  // Ј ј
    {0xA5, 0xB4},  // Ґ ґ
    {0xA8, 0xB8},  // Ё ё
    {0xAA, 0xBA},  // Є є
    {0xAF, 0xBF},  // Ї ї
    {0xB2, 0xB3},  // І і
    {0xBD, 0xBE},  // Ѕ ѕ
}};

namespace case_tables_detail {

// to_upper false: the lower-case table; true: the upper-case one. Bytes that are no letter with a
// partner map to themselves.
constexpr std::array<unsigned char, 256> make_case_table(bool to_upper) {
    std::array<unsigned char, 256> t{};
    for (std::size_t b = 0; b < t.size(); ++b) t[b] = static_cast<unsigned char>(b);
    auto pair = [&](unsigned upper, unsigned lower) {
        if (to_upper)
            t[lower] = static_cast<unsigned char>(upper);
        else
            t[upper] = static_cast<unsigned char>(lower);
    };
    for (unsigned c = 'A'; c <= 'Z'; ++c) pair(c, c + 0x20);
    for (unsigned c = 0xC0; c <= 0xDF; ++c) pair(c, c + 0x20);  // А-Я, а-я
    for (const cp1251_case_pair& p : CP1251_SCATTERED_CASE_PAIRS) pair(p.upper, p.lower);
    return t;
}

}  // namespace case_tables_detail

inline constexpr std::array<unsigned char, 256> CP1251_LOWER =
    case_tables_detail::make_case_table(false);
inline constexpr std::array<unsigned char, 256> CP1251_UPPER =
    case_tables_detail::make_case_table(true);

// The small letter of a capital; any other byte unchanged.
constexpr unsigned char to_lower_cp1251(unsigned char c) { return CP1251_LOWER[c]; }
// The capital of a small letter; any other byte unchanged.
constexpr unsigned char to_upper_cp1251(unsigned char c) { return CP1251_UPPER[c]; }
// The same on a byte held in a plain char.
constexpr char lower_char(char c) {
    return static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(c)));
}
constexpr char upper_char(char c) {
    return static_cast<char>(to_upper_cp1251(static_cast<unsigned char>(c)));
}
