// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/hyphen_tokens.h"

#include "stress/word/reduction.h"
#include "tests/stress/word/stress_word_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;
using test::u8_of_cp;

// Checks the three kinds of hyphenated token: a number with an ending or second part, a word spelt
// out with hyphens, and a stuttered word. The last two give a pronunciation spelling, so the
// expected texts are built by passing the marked word through reduction, and they follow any
// change in its rules.
class HyphenTokens : public test::StressWordTest {
protected:
    void SetUp() override {
        StressWordTest::SetUp();
        // вода is listed without a stress, so that a known word can still fail for want of one.
        lists_.put(LIST_B_S_SINGLE, {{"бира", "б`ира"},
                                     {"ябълка", "`ябълка"},
                                     {"католицизъм", "католиц`изъм"},
                                     {"годишен", "год`ишен"},
                                     {"мама", "м`ама"},
                                     {"вода", std::nullopt}});
        lists_.put(LIST_B_AUDIO_REPLACE_NUM, {{"3-ма", "тр`има"}, {"1-ца", "едн`ица"}});
        lists_.put(LIST_B_BULGARIAN_SECONDPART, {{"годишен", std::nullopt}, {"ма", std::nullopt}});
    }
    // The pronunciation spelling of a stressed word (UTF-8 in and out).
    static std::string spoken(const char* stressed) {
        std::string s = cp(stressed);
        reduction({}, {}, s, nullptr);
        return u8_of_cp(s);
    }
};

TEST_F(HyphenTokens, OrdinalAndNumberTokens) {
    // The answer is -1, not 0, when the token does not begin with a digit, so a plain truth test
    // would take ри-2 for a match. 3-ма answers 1 to both questions: the two kinds overlap.
    const struct {
        const char* token;
        int ordinal;
        int second_part;
    } cases[] = {
        {"2-ри", 1, 0},   {"21-ви", 1, 0}, {"100-ТНАТА", 0, 0}, {"5-тата", 1, 0},
        {"2-рии", 0, 0},  {"2а-ри", 0, 0}, {"2ри", 0, 0},       {"-ри", -1, -1},
        {"ри-2", -1, -1}, {"1-ца", 1, 0},  {"5-годишен", 0, 1}, {"5а-годишен", 0, 0},
        {"3-ма", 1, 1},   {"3-", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(is_chislo_redno(cp(c.token)), c.ordinal);
        EXPECT_EQ(is_chislo_secondpart(cp(c.token)), c.second_part);
    }
    EXPECT_EQ(is_chislo_redno_suffix(cp("-ТИТЕ")), 1);
    EXPECT_EQ(is_chislo_redno_suffix(cp("-тия-")), 0);
}

TEST_F(HyphenTokens, WordsSpeltWithManyHyphensAreStressedJoined) {
    std::string out = "old";
    EXPECT_EQ(get_multihyphens_stress(cp("ка-то-ли-ци-зъм"), out), 1);
    EXPECT_EQ(u8_of_cp(out), spoken("католиц`изъм"));
    EXPECT_EQ(get_multihyphens_stress(cp("зъ--бър"), out), 0) << "зъбър is not known";
    EXPECT_EQ(out, "");
    EXPECT_EQ(get_multihyphens_stress(cp("би-ра"), out), 0) << "one hyphen";
    EXPECT_EQ(get_multihyphens_stress(cp("в-о-д-а"), out), 0) << "listed without a stress";
    // The spelt-out word has 7 bytes, so 113 more hyphens make exactly 120, the longest accepted.
    // Trailing hyphens do not spoil the joined word.
    EXPECT_EQ(get_multihyphens_stress(cp("б-и-р-а") + std::string(113, '-'), out), 1);
    EXPECT_EQ(get_multihyphens_stress(cp("б-и-р-а") + std::string(114, '-'), out), 0)
        << "over 120 bytes";
}

TEST_F(HyphenTokens, StutteredWords) {
    // A lone consonant is spoken with ъ, and five repeats of б are cut to three. An empty part
    // between two hyphens is skipped. A part equal to the whole last word is no stutter, so
    // бира-бира gives 0, while -1 marks a token with no hyphen or with nothing after the last one.
    const struct {
        const char* word;
        int result;
        std::string expected;
    } cases[] = {
        {"б-б-бира", 1, "бъбъ" + spoken("б`ира")},
        {"Б-Б-Бира", 1, "БъБъ" + spoken("б`ира")},
        {"я-я-ябълка", 1, "яа" + spoken("`ябълка")},
        {"б-б-б-б-б-бира", 1, "бъбъбъ" + spoken("б`ира")},
        {"би--би-бира", 1, "биби" + spoken("б`ира")},
        {"бира-бира", 0, ""},
        {"ма-ма", 0, ""},
        {"ма-мама", 1, "ма" + spoken("м`ама")},
        {"ма-мандарина", 0, ""},
        {"б-б-", -1, ""},
        {"бира", -1, ""},
        {"б-в-вода", 0, ""},
        {"бир-бира", 1, "бир" + spoken("б`ира")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        std::string out = "old";
        EXPECT_EQ(get_stutter_stress(cp(c.word), out), c.result);
        EXPECT_EQ(u8_of_cp(out), c.expected);
    }
}

TEST_F(HyphenTokens, AWordThatTakesNoStressIsStillSpoken) {
    std::string out;
    // If като left this table, the case below would no longer test a word without stress, so the
    // test stops here. The result is still 1: it reports a spoken form, not a mark.
    ASSERT_NE(find_sorted<cmp_simple>(cp("като"), gl_fixed_without_stress), nullptr);
    EXPECT_EQ(get_stutter_stress(cp("к-к-като"), out), 1);
    EXPECT_EQ(u8_of_cp(out), "къкъ" + spoken("като"));
}

}  // namespace
