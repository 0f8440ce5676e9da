// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/roman_numerals.h: Roman numerals in Latin capitals, written the standard
// subtractive way ("XIX", "MCMLXXXIX").
#pragma once
#include <string>
#include <string_view>

// The largest number the standard letters write.
inline constexpr int ROMAN_MAX = 3'999;

// The numeral of n (1 to ROMAN_MAX); "" outside that range.
std::string roman_numeral(int n);
// The value of a numeral written the standard way; 0 for anything else ("IIII", "VX", "xi").
int roman_value(std::string_view latin);
