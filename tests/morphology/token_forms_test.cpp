// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/token_forms.h"

#include "morphology/analysis.h"
#include "morphology/noun_facts.h"
#include "morphology/type_classes.h"
#include "tests/morphology/full_form_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

class TokenForms : public test::FullFormTest {
protected:
    void load_nouns_and_verbs() {
        load_analyses({
            {"nn", "nn", ROW_1, 1},
            {"vv", "v", ROW_145AZ, 7},
            {"vv", "v", ROW_145AZ, 8},
            {"kk", "k", ROW_76, 0},
        });
    }
    // Records of the words, as a token array holds them.
    static std::vector<sen_rec> records_of(const std::vector<std::string>& words) {
        std::vector<sen_rec> out;
        for (const std::string& w : words) {
            sen_rec& r = out.emplace_back(sen_rec{w.c_str(), " ", 0});
            r.word_size = static_cast<std::uint32_t>(w.size());
            r.sep_size = 1;
            r.length_field = static_cast<std::uint32_t>(w.size());
        }
        return out;
    }
};

// Inside the scope each token's record is the word's own, asked once or many times, in any case;
// outside it, and after it, the word is looked up as always.
TEST_F(TokenForms, ATokenGetsTheRecordOfItsWord) {
    load_nouns_and_verbs();
    const std::vector<std::string> words = {"nn", "VV", "absent", "kk", "nn", ""};
    const std::vector<sen_rec> tokens = records_of(words);
    const std::vector<std::string> other_words = {"vv"};
    const std::vector<sen_rec> other = records_of(other_words);
    {
        const token_forms_scope scope(tokens.data(), tokens.data() + tokens.size());
        for (int time = 0; time < 2; ++time)
            for (std::size_t i = 0; i < tokens.size(); ++i)
                EXPECT_EQ(token_form(tokens[i]), find_bgmul(words[i])) << words[i];
        EXPECT_NE(token_form(tokens[0]), nullptr);
        EXPECT_EQ(token_form(tokens[2]), nullptr);
        EXPECT_EQ(token_form(other[0]), find_bgmul("vv"));
        EXPECT_EQ(IsOnlyAsciiTypeOf(token_form(tokens[0]), ascii_noun),
                  IsOnlyAsciiType("nn", ascii_noun));
        EXPECT_EQ(IsTypeVerbOnlyOf(token_form(tokens[1])), 1);
        EXPECT_EQ(IsTypeVerbOnly("vv"), 1);
        grammar_facts by_word{}, by_record{};
        EXPECT_EQ(GetAdjInfoOf(by_record, -1, token_form(tokens[3])),
                  GetAdjInfo(by_word, -1, "kk"));
        EXPECT_EQ(by_record.type, by_word.type);
        EXPECT_EQ(GetNounInfoOf(by_record, -1, token_form(tokens[2])), 0);
    }
    EXPECT_EQ(token_form(tokens[1]), find_bgmul("vv"));
}

// A table made anew while the scope lives answers for itself, not the table before it.
TEST_F(TokenForms, ATableMadeAnewIsAskedAgain) {
    load_nouns_and_verbs();
    const std::vector<std::string> words = {"nn", "zz"};
    const std::vector<sen_rec> tokens = records_of(words);
    const token_forms_scope scope(tokens.data(), tokens.data() + tokens.size());
    EXPECT_NE(token_form(tokens[0]), nullptr);
    EXPECT_EQ(token_form(tokens[1]), nullptr);
    load_analyses({{"zz", "z", ROW_1, 1}});
    EXPECT_EQ(token_form(tokens[0]), nullptr);
    ASSERT_NE(token_form(tokens[1]), nullptr);
    EXPECT_EQ(token_form(tokens[1]), find_bgmul("zz"));
}

// The words a test was asked about, in order.
std::vector<std::string> asked;
bool starts_with_n(std::string_view w) {
    asked.emplace_back(w);
    return !w.empty() && w[0] == 'n';
}
bool longer_than_two(std::string_view w) {
    asked.emplace_back(w);
    return w.size() > 2;
}

// Inside the scope a fact is tested once per distinct word (byte for byte) and per fact, and every
// token of the word gets that answer; outside the scope, and after it, every question is tested.
TEST_F(TokenForms, AFactIsTestedOncePerDistinctWord) {
    const std::vector<std::string> words = {"nn", "kk", "nn", "NN", "nnn", "kk", ""};
    const std::vector<sen_rec> tokens = records_of(words);
    {
        const token_forms_scope scope(tokens.data(), tokens.data() + tokens.size());
        asked.clear();
        for (int time = 0; time < 2; ++time)
            for (std::size_t i = 0; i < tokens.size(); ++i)
                EXPECT_EQ(token_fact(tokens[i], word_fact::preposition, starts_with_n),
                          !words[i].empty() && words[i][0] == 'n')
                    << words[i];
        EXPECT_EQ(asked, (std::vector<std::string>{"nn", "kk", "NN", "nnn", ""}));
        // Another fact of the same words is its own question.
        asked.clear();
        EXPECT_FALSE(token_fact(tokens[2], word_fact::comma_word, longer_than_two));
        EXPECT_TRUE(token_fact(tokens[4], word_fact::comma_word, longer_than_two));
        EXPECT_FALSE(token_fact(tokens[0], word_fact::comma_word, longer_than_two));
        EXPECT_TRUE(token_fact(tokens[0], word_fact::preposition, starts_with_n));
        EXPECT_EQ(asked, (std::vector<std::string>{"nn", "nnn"}));
        // A record of another array is tested each time.
        const std::vector<std::string> other_words = {"nx"};
        const std::vector<sen_rec> other = records_of(other_words);
        asked.clear();
        EXPECT_TRUE(token_fact(other[0], word_fact::preposition, starts_with_n));
        EXPECT_TRUE(token_fact(other[0], word_fact::preposition, starts_with_n));
        EXPECT_EQ(asked.size(), 2U);
    }
    asked.clear();
    EXPECT_TRUE(token_fact(tokens[0], word_fact::preposition, starts_with_n));
    EXPECT_EQ(asked.size(), 1U);
}

// The tokens of one word share its number, numbered from 0 as they are first asked about; a record
// outside the scope, or any record after it, has none.
TEST_F(TokenForms, TheTokensOfAWordShareItsNumber) {
    const std::vector<std::string> words = {"nn", "kk", "nn", "NN", "", "kk"};
    const std::vector<sen_rec> tokens = records_of(words);
    const std::vector<std::string> other_words = {"nn"};
    const std::vector<sen_rec> other = records_of(other_words);
    {
        const token_forms_scope scope(tokens.data(), tokens.data() + tokens.size());
        EXPECT_EQ(token_word(tokens[1]), 0);
        EXPECT_EQ(token_word(tokens[0]), 1);
        EXPECT_EQ(token_word(tokens[2]), 1);
        EXPECT_EQ(token_word(tokens[3]), 2);
        EXPECT_EQ(token_word(tokens[4]), 3);
        EXPECT_EQ(token_word(tokens[5]), 0);
        EXPECT_EQ(token_word(other[0]), -1);
    }
    EXPECT_EQ(token_word(tokens[0]), -1);
}

// Many distinct words: each keeps its own answers as the words' table grows.
TEST_F(TokenForms, ManyDistinctWordsKeepTheirOwnAnswers) {
    std::vector<std::string> words;
    for (int i = 0; i < 20000; ++i)
        words.push_back((i % 3 == 0 ? "n" : "k") + std::to_string(i % 9000));
    const std::vector<sen_rec> tokens = records_of(words);
    const token_forms_scope scope(tokens.data(), tokens.data() + tokens.size());
    asked.clear();
    for (std::size_t i = 0; i < tokens.size(); ++i)
        ASSERT_EQ(token_fact(tokens[i], word_fact::preposition, starts_with_n), words[i][0] == 'n')
            << words[i];
    std::vector<std::string> distinct = asked;
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_LT(asked.size(), words.size());
}

// A table made anew while the scope lives has the facts asked again.
TEST_F(TokenForms, ATableMadeAnewAsksTheFactsAgain) {
    load_nouns_and_verbs();
    const std::vector<std::string> words = {"nn"};
    const std::vector<sen_rec> tokens = records_of(words);
    const token_forms_scope scope(tokens.data(), tokens.data() + tokens.size());
    asked.clear();
    EXPECT_TRUE(token_fact(tokens[0], word_fact::preposition, starts_with_n));
    EXPECT_TRUE(token_fact(tokens[0], word_fact::preposition, starts_with_n));
    load_analyses({{"zz", "z", ROW_1, 1}});
    EXPECT_TRUE(token_fact(tokens[0], word_fact::preposition, starts_with_n));
    EXPECT_EQ(asked.size(), 2U);
}

}  // namespace
