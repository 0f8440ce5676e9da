// SPDX-License-Identifier: GPL-2.0-or-later
// grammar/rule_tables.h: the rule and word tables of the grammar checks, generated at build time
// from data/grammar/ (forbidden_imperative.txt, grammar_words.txt).
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// One token-pattern test: iz3 (three) or iz2 on the record `at` records from the token.
struct imperative_test {
    std::int8_t at;
    bool three;
    const char* pattern;  // nullptr in a row that has no test
};

// A block of rules, tried only when its guard holds, and left out when its skip test holds together
// with one of the skip_count tests from skip_first.
struct imperative_block {
    const char* name;
    bool guarded;
    imperative_test guard;
    bool has_skip;
    imperative_test skip;
    std::uint16_t skip_first;
    std::uint16_t skip_count;
};

// A rule of a block: its test, and its exception (the `count` exception tests from `first`, of
// which any one (unless 1) or all (unless 2) must hold to cancel the rule; 0 none).
struct imperative_rule {
    const char* id;
    std::uint8_t block;
    imperative_test test;
    std::uint8_t unless;
    std::uint16_t first;
    std::uint16_t count;
};

struct word_pair {
    const char* x;
    const char* y;
};

namespace grammar_tables {
#include "forbidden_imperative.inc"
#include "grammar_words.inc"
}  // namespace grammar_tables

// Whether the word equals one of the words without regard to case (exact: byte for byte).
bool in_words(std::span<const char* const> words, std::string_view word);
bool in_words_exact(std::span<const char* const> words, std::string_view word);
