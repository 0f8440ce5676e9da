// SPDX-License-Identifier: GPL-2.0-or-later
// engine/stress/rule_words.h: the pattern lists the rule groups of the stressed-text pass test
// their words against, and the two tests the agreement rules share.
#pragma once
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/stress/stress_pass.h"
#include "foundation/base/encoding.h"
#include "foundation/text/tokens.h"

// Patterns of iz1/iz2/iz3 written in UTF-8, held in Windows-1251.
class pattern_list {
public:
    pattern_list(std::initializer_list<std::string_view> utf8);
    template <std::size_t N>
    explicit pattern_list(const std::array<const char*, N>& utf8) {
        for (const char* p : utf8) patterns_.push_back(utf8_to_cp1251(p));
    }
    // Whether iz2 matches any of the patterns at the record.
    bool any_iz2(sen_pos p) const;

private:
    std::vector<std::string> patterns_;
};

// The determiners before a singular noun of each gender ("всяка", "такъв", "някое" ...), as one
// position of a pattern, in Windows-1251.
const std::string& feminine_determiners();
const std::string& masculine_determiners();
const std::string& neuter_determiners();

// Whether W-k (k = 1 or 2) reads as a name that a determiner rule must not take for one: it
// begins with a Cyrillic capital, is shorter than 7 letters and does not open the clause, or
// opens it after a comma and a white character.
bool looks_like_a_name(const stress_window& w, int k);

// Whether W+1, in the clause, is a noun that could carry the agreement instead of W0: a noun
// other than the few nouns that are mostly read as other words ("под", "май", "стана" ...).
bool noun_could_agree_instead(const stress_window& w);
