// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/roman_numerals.h"

#include <array>

namespace {

struct RomanStep {
    int value;
    std::string_view latin;
};

// Largest first, with each subtractive pair ahead of the single letter it starts with: both
// functions take the first step that fits, so CM is read as 900 before C could give 100.
constexpr std::array<RomanStep, 13> steps = {{{1000, "M"},
                                              {900, "CM"},
                                              {500, "D"},
                                              {400, "CD"},
                                              {100, "C"},
                                              {90, "XC"},
                                              {50, "L"},
                                              {40, "XL"},
                                              {10, "X"},
                                              {9, "IX"},
                                              {5, "V"},
                                              {4, "IV"},
                                              {1, "I"}}};

}  // namespace

std::string roman_numeral(int n) {
    if (n < 1 || n > ROMAN_MAX) return {};
    std::string out;
    // 1994 gives M, then CM from 994, XC from 94 and IV from 4: MCMXCIV. The last step is 1, so n
    // ends at 0.
    for (const RomanStep& s : steps)
        for (; n >= s.value; n -= s.value) out += s.latin;
    return out;
}

int roman_value(std::string_view latin) {
    // The longest standard numeral, MMMDCCCLXXXVIII (3888), has 15 letters.
    if (latin.empty() || latin.size() > 15) return 0;
    int value = 0;
    for (std::size_t at = 0; at < latin.size();) {
        const RomanStep* step = nullptr;
        for (const RomanStep& s : steps)
            if (latin.substr(at).starts_with(s.latin)) {
                step = &s;
                break;
            }
        if (step == nullptr) return 0;
        // The sum alone would take wrong spellings: IIII adds up to 4 and MMMM to 4000, but
        // written back they give IV and an empty string, so both end as 0.
        value += step->value;
        at += step->latin.size();
    }
    // Written back the standard way it must be the same letters.
    return roman_numeral(value) == latin ? value : 0;
}
