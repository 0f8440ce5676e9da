// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/context/word_predicates.h"

#include "tests/stress/context/conc_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;

// Runs three yes-or-no word tests over one table of words, then checks the conversion of code page
// text to UTF-8. Words are written in UTF-8 here and pass through cp() before each call.
class WordPredicates : public test::ConcTest {};

// Pairs such as "правата" 1 and "вата" 0, or "зелен" 1 and "лен" 0, show that a shared ending
// alone does not give 1.
TEST_F(WordPredicates, Answers) {
    const struct {
        int (*test)(std::string_view);
        const char* word;
        int expected;
    } cases[] = {
        {is_unknown_adj, "кутия", 1},   {is_unknown_adj, "ния", 0},   {is_unknown_adj, "зная", 0},
        {is_unknown_adj, "правата", 1}, {is_unknown_adj, "вата", 0},  {is_unknown_adj, "зелен", 1},
        {is_unknown_adj, "лен", 0},     {is_unknown_adj, "КУТИЯ", 1}, {is_unknown_adj, "", 0},
        {is_fake_verb, "ПРЕДИ", 1},     {is_fake_verb, "ми", 1},      {is_fake_verb, "ти", 0},
        {is_fake_verb, "", 0},          {is_zapochna, "Започна", 1},  {is_zapochna, "недейте", 1},
        {is_zapochna, "заемало", 1},    {is_zapochna, "започнах", 0}, {is_zapochna, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(c.test(cp(c.word)), c.expected);
    }
}

TEST_F(WordPredicates, AnsiToUtf8ConvertsAWholeLine) {
    // Each "ж" is one byte in the code page and two in UTF-8, so 512 bytes must grow to 1024
    // without loss.
    const std::string line = test::repeat("ж", 512);
    EXPECT_EQ(ansi_to_utf8(cp(line).c_str()), line);
    EXPECT_EQ(ansi_to_utf8(""), "");
    // Checked before the null call, so the box found afterwards can only come from that call.
    EXPECT_TRUE(test::boxes().empty());
    EXPECT_EQ(ansi_to_utf8(nullptr), "");
    EXPECT_EQ(test::boxes(), std::vector<std::string>{"Oops!: DDD 12"});
}

}  // namespace
