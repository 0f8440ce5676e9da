// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/rule_walk.h: the records of a token array read aloud by the read-aloud's token
// loop: the pause before each word unless the rule before appended it, then the word by the word
// rules, going on after the records the rule consumed.
#pragma once
#include <cstdio>

#include "foundation/text/tokens.h"
#include "speech/read_aloud.h"
#include "speech/token_walk.h"

namespace test {

inline void read_with_rules(const sen_array& array, std::FILE* missing,
                            std::FILE* phrases = nullptr) {
    token_walk walk{.first = {&array, 0}, .end = {&array, sen_count(array)}};
    walk.missing = missing;
    walk.phrases = phrases;
    read_tokens(walk);
}

}  // namespace test
