// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/first_vowel_list.h: a stressed-lemma list of the real list's size for tests and
// benchmarks, until the real stress data exists: every lemma stressed on its first vowel.
#pragma once
#include "stress/word/stress_marks.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace test {

// "lemma_type" and the lemma with a backquote before its first vowel, for every line of the lemma
// list ("lemma type ...", Windows-1251) whose lemma has a vowel.
inline std::vector<std::pair<std::string, std::optional<std::string>>> first_vowel_list(
    const char* lemma_list) {
    std::vector<std::pair<std::string, std::optional<std::string>>> lines;
    std::ifstream in(lemma_list, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string lemma;
        std::string type;
        if (!(fields >> lemma >> type)) continue;
        std::string marked = lemma;
        if (add_stress(marked, 1) == 1) lines.emplace_back(lemma + "_" + type, marked);
    }
    return lines;
}

}  // namespace test
