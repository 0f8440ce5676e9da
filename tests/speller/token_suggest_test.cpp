// SPDX-License-Identifier: GPL-2.0-or-later
// The English suggestion front ends: the report on a token, its hyphenated parts and
// contractions, and the definition lines of the suggestions.
#include "speller/token_suggest.h"

#include "foundation/base/options.h"
#include "tests/speller/english_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;

class TokenSuggest : public test::EnglishTest {
protected:
    void SetUp() override {
        EnglishTest::SetUp();
        install_english(english_);
    }
    // The report on a UTF-8 token, in UTF-8.
    static std::string report(std::string_view word) {
        std::string out = "old";
        token_suggest(cp(word), out);
        return test::u8_of_cp(out);
    }
    test::TestList english_{{"hello", "100"}, {"help", "50"}, {"going", "30"},
                            {"home", "20"},   {"it", "5"},    {"well", "40"}};
};

TEST_F(TokenSuggest, AListedWordGetsNoReportUnlessAlwaysSuggested) {
    spelling_sh = "old";
    spelling_long = "old";
    gl_suggest_ct = 3;
    false_positive = 1;
    EXPECT_EQ(report("Hello"), "");
    EXPECT_EQ(spelling_sh, "");
    EXPECT_EQ(spelling_long, "");
    EXPECT_EQ(gl_suggest_ct, 0);
    EXPECT_EQ(false_positive, 0);
    gl_ENGLIST_ALLWAYS_SUGGEST = 1;
    EXPECT_EQ(report("hello"), "hello (CORRECT! similar: no suggestions)\r\n");
}

TEST_F(TokenSuggest, OneLinePerPart) {
    struct Case {
        const char* word;
        const char* report;
        const char* whole;  // spelling_sh afterwards
    };
    const Case cases[] = {
        {"helo",
         "helo (suggest: help | hello) (suggest extra: 1. help (ch p 4) (50) 2. hello (add l 3) "
         "(100))\r\n",
         "help | hello"},
        {"xyzzy", "xyzzy (suggest: no suggestions)\r\n", ""},
        // Each part of a hyphenated token, then the token's own suggestions.
        {"hel-lo",
         "   sub->hel (suggest: help) (suggest extra: 1. help (add p 4) (50))\r\n"
         "   sub->lo (suggest: no suggestions)\r\n",
         "hello"},
        // A run of hyphens is one separator; a final hyphen makes no empty part.
        {"hel--lo-",
         "   sub->hel (suggest: help) (suggest extra: 1. help (add p 4) (50))\r\n"
         "   sub->lo (suggest: no suggestions)\r\n",
         ""},
        {"help-home",
         "   sub->help (CORRECT! similar: no suggestions)\r\n"
         "   sub->home (CORRECT! similar: no suggestions)\r\n",
         ""},
        // A leading hyphen does not split the token.
        {"-helo", "-helo (suggest: no suggestions)\r\n", ""},
        // Contractions: the derived form and its sets; "   sub->" only before a hyphen.
        {"goin'", "goin' (going is Eng)  in' -> ing\r\n", ""},
        {"John's", "John's (John correct, not found in sets) no sets\r\n", ""},
        {"goin'-home",
         "   sub->goin' (going is Eng)  in' -> ing\r\n"
         "   sub->home (CORRECT! similar: no suggestions)\r\n",
         ""},
        {"well-it's",
         "   sub->well (CORRECT! similar: no suggestions)\r\n"
         "it's (it is Eng) no sets\r\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(report(c.word), c.report);
        EXPECT_EQ(sh(), c.whole);
    }
}

TEST_F(TokenSuggest, DefinitionLinesOfTheSuggestions) {
    const std::string long_definition = std::string(100, 'd') + "e";
    test::TestList dictionary{{"hello", "@ # greeting [BULK] # hi"},
                              {"cat", long_definition.c_str()},
                              {"happy", std::nullopt},
                              {"and", "и (M) є"}};
    dictionary.install(b_glob[LIST_B_EN_BG]);
    const auto define = [] { define_all_suggestions(list_records(b_glob[LIST_B_EN_BG])); };

    spelling_sh.clear();
    bF = "old";
    bW = u"old";
    define();
    EXPECT_EQ(bF, "");
    EXPECT_EQ(bW, u"");

    spelling_sh =
        "hello | cat (FALSE POS) | (FALSE POS) | a lot | and | happy (FALSE POS, prefix un "
        "+ happy)";
    define();
    EXPECT_EQ(test::u8_of_cp(bF),
              "-> hello @ # greeting [BULK] # hi\n"
              "-> cat " +
                  std::string(100, 'd') +
                  "\xE2\x80\xA6\n"
                  "->  +en2 -bg\n"
                  "-> a lot +en2 -bg\n"
                  "-> and и (M) є\n"
                  "-> happy +en2, no definition\n");
    EXPECT_EQ(test::u8(bW),
              "-> hello I. 1. greeting 2. hi\n"
              "-> cat " +
                  std::string(100, 'd') +
                  "\xE2\x80\xA6\n"
                  "->  +en2 -bg\n"
                  "-> a lot +en2 -bg\n"
                  "-> and и æ\n"
                  "-> happy +en2, no definition\n");
    // The definition in the list is whole afterwards.
    EXPECT_EQ(std::string(find_in_list(b_glob[LIST_B_EN_BG], "cat")->value), long_definition);

    gl_ENGLISH_VERSION = 1;
    spelling_sh = "a lot";
    define();
    EXPECT_EQ(bF, "-> a lot +en2\n");
}

}  // namespace
