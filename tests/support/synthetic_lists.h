// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/synthetic_lists.h: long made-up word lists in the shape of the built-in ones, the
// same on every run, for the codec's tests and benchmarks.
#pragma once
#include "foundation/base/encoding.h"

#include <array>
#include <cstddef>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// Two-letter syllables common in Bulgarian forms, UTF-8.
inline constexpr std::array<std::string_view, 14> COMMON_SYLLABLES = {
    "на", "то", "ра", "не", "ва", "ли", "ко", "ст", "ре", "да", "ни", "ът", "жи", "ця"};

// How far a made-up list grows: it stops at whichever limit it reaches first.
struct ListSize {
    std::size_t lines = std::numeric_limits<std::size_t>::max();
    std::size_t bytes = std::numeric_limits<std::size_t>::max();  // no line starts past it
};

// A Windows-1251 word list: forms of one to four of the syllables (UTF-8) and a common ending, a
// third of them with a rank, CR LF line ends. The same syllables and size always give the same
// list, so figures stay comparable from run to run.
inline std::string synthetic_word_list(std::span<const std::string_view> syllables, ListSize size) {
    std::vector<std::string> parts;
    for (const std::string_view s : syllables) parts.push_back(utf8_to_cp1251(s));
    std::vector<std::string> endings;
    for (const std::string_view e : {"", "та", "ите", "ият", "ове"})
        endings.push_back(utf8_to_cp1251(e));
    std::mt19937 gen(2026);
    std::string list;
    for (std::size_t line = 0; line < size.lines && list.size() < size.bytes; ++line) {
        const int n = 1 + static_cast<int>(gen() % 4);
        for (int k = 0; k < n; ++k) list += parts[gen() % parts.size()];
        list += endings[gen() % endings.size()];
        if (gen() % 3 == 0) {
            list += ' ';
            list += std::to_string(gen() % 100000);
        }
        list += "\r\n";
    }
    return list;
}

}  // namespace test
