// SPDX-License-Identifier: GPL-2.0-or-later
// The full stop of an abbreviation, kept in the word or left in the next separator.
#include <gtest/gtest.h>

#include <string>

#include "foundation/text/tokens.h"
#include "speech/abbreviation_dot.h"
#include "tests/support/literals.h"
#include "tests/support/token_filler.h"

namespace {

using test::cp;

TEST(AbbreviationDot, EitherCutMatchesTheRuleWord) {
    const struct {
        const char* word;
        const char* next_sep;
        const char* name;
        bool matches;
    } cases[] = {
        {"т.", " ", "т", true},    // the main list keeps the dot: the bare name still matches
        {"т", ". ", "т", true},    // the bare cut
        {"т", ". ", "т.", true},   // a dotted name matches the bare word before its dot
        {"т.", " ", "т.", true},   // the dotted cut
        {"т", " ", "т.", false},   // no dot anywhere
        {"т", ", ", "т.", false},  // a comma closes no abbreviation
        {"т", "", "т.", false},    // the text's end
        {"т..", " ", "т", false},  // only one dot is the abbreviation's
        {"пр.", " ", "пр", true},  {"пр", " ", "пр", true},
        {"при", " ", "пр", false},  // a longer word is no abbreviation of a shorter one
        {".", " ", "", false},      // a lone dot names nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word) + "|" + c.next_sep + "|" + c.name);
        EXPECT_EQ(abbreviation_is(cp(c.word), cp(c.next_sep), cp(c.name)), c.matches);
    }
    // The rows that name both shapes keep their own.
    EXPECT_TRUE(abbreviation_is_exactly(cp("г."), cp("г.")));
    EXPECT_FALSE(abbreviation_is_exactly(cp("г."), cp("г")));
}

TEST(AbbreviationDot, TheSeparatorAfterBeginsWithTheKeptDot) {
    EXPECT_EQ(separator_after(cp("т."), cp(" ")), cp(". "));
    EXPECT_EQ(separator_after(cp("т"), cp(". ")), cp(". "));
    EXPECT_EQ(separator_after(cp("вода"), cp(", ")), cp(", "));
    EXPECT_EQ(abbreviation_stem(cp("пр.")), cp("пр"));
    EXPECT_EQ(abbreviation_stem(cp("пр")), cp("пр"));
    EXPECT_EQ(abbreviation_stem("."), ".");
    EXPECT_TRUE(abbreviation_has_dot(cp("пр."), " "));
    EXPECT_TRUE(abbreviation_has_dot(cp("пр"), ". "));
    EXPECT_FALSE(abbreviation_has_dot(cp("пр"), " ."));

    // In an array: "Б. пр. Той" as the real tokeniser cuts it when "пр." is a key and "Б" is not.
    smakeR();
    test::put_tokens(sen_right, {{"", "Б"}, {". ", "пр."}, {" ", "Той"}});
    EXPECT_EQ(separator_after(sen_right, 0), cp(". "));
    EXPECT_EQ(separator_after(sen_right, 1), cp(". "));
    EXPECT_EQ(separator_after(sen_right, 2), "");  // the last record: nothing after it
}

}  // namespace
