// SPDX-License-Identifier: GPL-2.0-or-later
// The Roman numerals list that the build makes into the start folder.
#include "foundation/base/encoding.h"
#include "tests/support/literals.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

std::map<std::string, std::string> roman_list() {
    std::ifstream in(std::string(SLOVO_START_ALT) + "/b_audio_replace_roman.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<std::string, std::string> entries;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        const std::string line = text.substr(pos, end - pos);
        const std::size_t blank = line.find(' ');
        entries[test::u8_of_cp(line.substr(0, blank))] = line.substr(blank + 1);
        pos = end + 2;
    }
    return entries;
}

TEST(RomanList, HoldsEveryNumeralTo3999InLatinAndItsCyrillicTwins) {
    const std::map<std::string, std::string> entries = roman_list();
    const struct {
        const char* numeral;
        const char* value;
    } cases[] = {{"I", "1"},        {"IV", "4"},           {"IX", "9"},   {"XIV", "14"},
                 {"XL", "40"},      {"XC", "90"},          {"CD", "400"}, {"CM", "900"},
                 {"MCMXC", "1990"}, {"MMMCMXCIX", "3999"}, {"І", "1"},    {"ХІІ", "12"},
                 {"ХІХ", "19"},     {"МСМ", "1900"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numeral);
        const auto it = entries.find(c.numeral);
        ASSERT_NE(it, entries.end());
        EXPECT_EQ(it->second, c.value);
    }
    // V, L and D have no Cyrillic twin, so neither has a numeral that holds one.
    EXPECT_EQ(entries.count("ХV"), 0u);
    EXPECT_EQ(entries.count("MMMM"), 0u);
    // 3,999 in Latin letters; in Cyrillic the numerals of I, X, C and M only: in each of the
    // three lower places 0, 1, 2, 3 or 9 (IX, XC, CM), in the thousands 0 to 3; less zero.
    EXPECT_EQ(entries.size(), 3'999u + (5 * 5 * 5 * 4 - 1));
}

}  // namespace
