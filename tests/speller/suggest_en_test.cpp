// SPDX-License-Identifier: GPL-2.0-or-later
// The English suggestion generator on small lists: its stages, notes, ranks, casing and output.
#include "speller/suggest_en.h"

#include "foundation/store/ranks.h"
#include "speller/split_fuzzy.h"
#include "tests/speller/english_fixture.h"
#include "tests/support/options.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;

class SuggestEn : public test::EnglishTest {
protected:
    // The generator on a word against a list of its own, as wl_english.
    struct Case {
        const char* word;
        const char* sh;
        const char* long_list;
    };
    void expect_cases(test::TestList& list, std::span<const Case> cases) {
        install_english(list);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.word);
            suggest_en(c.word);
            EXPECT_EQ(sh(), c.sh);
            EXPECT_EQ(long_list(), c.long_list);
        }
    }
};

TEST_F(SuggestEn, OneEditAwayInRankOrder) {
    test::TestList list{{"hello", "100"}, {"help", "50"}, {"the", "1"},      {"banana", "700"},
                        {"helo", "900"},  {"lot", "300"}, {"apparent", "9"}, {"beginner", "8"}};
    const Case cases[] = {
        // No l is added after the l: it would be the letter before the gap.
        {"helo", "help | hello", "1. help (ch p 4) (50) 2. hello (add l 3) (100)"},
        {"Teh", "The", "1. The (swap e-h 2-3) (1)"},
        {"Hte", "The", "1. The (swap H-T 1-2) (1)"},
        {"helllo", "hello | helo", "1. hello (drop l 5) (100) 2. helo (repeated \"l\" 3-5) (900)"},
        // Two stages reach the same word: it is listed twice.
        {"bnaana", "banana | banana",
         "1. banana (swap n-a 2-3) (700) 2. banana (triple naa->ana 2-4) (700)"},
        {"aparrent", "apparent", "1. apparent (double consonant swap rr at 4) (9)"},
        {"begginer", "beginner", "1. beginner (double consonant swap gg at 3) (8)"},
        {"Lott", "Lot", "1. Lot (drop last t 4) (300)"},
        {"Alot", "Lot", "1. Lot (drop A 1) (300)"},
        {"HLP", "HELP", "1. HELP (add e 2) (50)"},
        {"Hlp", "Help", "1. Help (add e 2) (50)"},
        {"Elp", "Help", "1. Help (add h 1) (50)"},
        {"xyzzy", "", ""},
    };
    expect_cases(list, cases);
    EXPECT_EQ(gl_suggest_ct, 0);
}

TEST_F(SuggestEn, RegularFormsAreMarkedFalsePositive) {
    test::TestList list{{"cat", "20"},    {"glas", "30"},   {"worker", "600"}, {"realize", "700"},
                        {"finer", "800"}, {"dog's", "90"},  {"bake", "40"},    {"boxes", "50"},
                        {"tames", "55"},  {"happy", "800"}, {"un", "900"},     {"dream", "70"},
                        {"mania", "60"}};
    install_english(list);
    struct Case {
        const char* word;
        const char* sh;
        const char* long_list;
        int false_pos;
    };
    const Case cases[] = {
        {"cats", "cat (FALSE POS)", "1. cat (FALSE POS) (drop last s 4) (20)", 1},
        // An s after an s is no plural.
        {"glass", "glas", "1. glas (drop last s 5) (30)", 0},
        {"baked", "bake (FALSE POS)", "1. bake (FALSE POS) (drop last d 5) (40)", 1},
        {"maniac", "mania (FALSE POS)", "1. mania (FALSE POS) (drop last c 6) (60)", 1},
        {"worked", "worker (FALSE POS)", "1. worker (FALSE POS) (ch r 6) (600)", 1},
        {"realise", "realize (FALSE POS)", "1. realize (FALSE POS) (ch z 6) (700)", 1},
        // -ed into -es only after s, z, x, ch or sh.
        {"boxed", "boxes (FALSE POS)", "1. boxes (FALSE POS) (ch s 5) (50)", 1},
        {"tamed", "tames", "1. tames (ch s 5) (55)", 0},
        {"fine", "finer (FALSE POS)", "1. finer (FALSE POS) (add r 5) (800)", 1},
        {"dogs", "dog's (FALSE POS)", "1. dog's (FALSE POS) (add apostrophe 4) (90)", 1},
        // No split "un happy" where the prefix is taken off.
        {"unhappy", "happy (FALSE POS, prefix un + happy)",
         "1. happy (FALSE POS, prefix un + happy) (20800)", 1},
        {"dreaming", "dream (FALSE POS, dream + suffix ing)",
         "1. dream (FALSE POS, dream + suffix ing) (20070)", 1},
        // A plural is shown by its dropped s, not by the suffix analysis.
        {"dreams", "dream (FALSE POS)", "1. dream (FALSE POS) (drop last s 6) (70)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        suggest_en(c.word);
        EXPECT_EQ(sh(), c.sh);
        EXPECT_EQ(long_list(), c.long_list);
        EXPECT_EQ(false_positive, c.false_pos);
    }
}

TEST_F(SuggestEn, SplitsIntoTwoWords) {
    test::TestList list{{"a", "5"},  {"lot", "300"}, {"what", "40"},    {"x", "9"},
                        {"is", "7"}, {"cat", "20"},  {"player", "100"}, {"happy", "800"}};
    const Case cases[] = {
        // The rarer part ranks the split, with 5,000 added.
        {"alot", "lot | a lot", "1. lot (drop a 1) (300) 2. a lot (split, 5 & 300) (5300)"},
        {"whata", "what | what a", "1. what (drop last a 5) (40) 2. what a (split, 40 & 5) (5040)"},
        // A one-letter second part other than a is never tried.
        {"whatx", "what", "1. what (drop last x 5) (40)"},
        {"catis", "cat is", "1. cat is (split, 20 & 7) (5020)"},
        // A word and a regular derivative of a word, or the other way round.
        {"catplayers", "cat players",
         "1. cat players (3-letter word cat + player + suffix s, 20 & 100) (100)"},
        {"playerscat", "players cat",
         "1. players cat (player + suffix s + 3-letter word cat, 100 & 20) (5100)"},
    };
    expect_cases(list, cases);
}

TEST_F(SuggestEn, RanksFromAnotherListComeFromTheEnglishListThenTheCorpus) {
    test::TestList english{{"colour", "900"}, {"honest", std::nullopt}};
    test::TestList english2{
        {"colour", "a hue"}, {"honour", "esteem"}, {"honest", "truthful"}, {"zydeco", "music"}};
    test::TestList corpus{{"honour", "55 7000"}};
    install_english(english);
    install_english(english2, LIST_WL_ENGLISH2);
    corpus.install(b_glob[LIST_B_CORPUS]);
    struct Case {
        const char* word;
        const char* long_list;
    };
    const Case cases[] = {
        {"colur", "1. colour (add o 4) (900)"},
        {"honur", "1. honour (add o 4) (7000)"},
        {"honst", "1. honest (add e 4) (500000)"},
        {"zydec", "1. zydeco (add o 6) (600000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        suggest_en(c.word, LIST_WL_ENGLISH2);
        EXPECT_EQ(long_list(), c.long_list);
    }
    // In wl_english itself a word listed without a rank ranks 500,000.
    suggest_en("honst");
    EXPECT_EQ(long_list(), "1. honest (add e 4) (500000)");
}

TEST_F(SuggestEn, WordsOfNoSuggestionLength) {
    test::TestList list{{"a", "1"}, {"an", "2"}};
    install_english(list);
    for (const std::string& word : {std::string("a"), std::string(64, 'a'), std::string()}) {
        spellcheck(word, list_records(m_glob[LIST_WL_ENGLISH]));
        EXPECT_EQ(gl_suggest_ct, 0);
        EXPECT_EQ(spelling_long, "");
    }
    // 63 bytes is still a word: its last letter dropped is listed.
    test::TestList long_word{{std::string(62, 'b').c_str(), "3"}};
    install_english(long_word);
    spellcheck(std::string(62, 'b') + "c", list_records(m_glob[LIST_WL_ENGLISH]));
    EXPECT_EQ(gl_suggest_ct, 1);
    // An empty list finds nothing.
    test::TestList empty;
    install_english(empty);
    suggest_en("helo");
    EXPECT_EQ(gl_suggest_ct, 0);
}

TEST_F(SuggestEn, FuzzyPassWithDeepSpellOnly) {
    test::TestList list{{"abcdefghi", "10"}};
    install_english(list);
    suggest_en("abxdefgyi");
    EXPECT_EQ(gl_suggest_ct, 0);
    test::set_option("DEEP_SPELL", 1);
    suggest_en("abxdefgyi");
    EXPECT_EQ(long_list(), "1. abcdefghi (EXTRA) (10)");
    for (const char* word : {"abx-efgyi", "abx'efgyi", "abxde"}) {
        SCOPED_TRACE(word);
        suggest_en(word);
        EXPECT_EQ(gl_suggest_ct, 0);
    }
}

TEST_F(SuggestEn, AlwaysSuggestKeepsTheWordOutOfTheShortListOnly) {
    test::set_option("DEEP_SPELL", 1);
    test::TestList list{{"abcdefg", "10"}};
    install_english(list);
    suggest_en("Abcdefg");
    EXPECT_EQ(sh(), "abcdefg");
    gl_ALLWAYS_SUGGEST = 1;
    suggest_en("Abcdefg");
    EXPECT_EQ(sh(), "");
    EXPECT_EQ(long_list(), "1. abcdefg (EXTRA) (10)");
    EXPECT_EQ(gl_suggest_ct, 1);
}

// The fuzzy pass of both generators takes the same list words.
TEST_F(SuggestEn, FuzzyPassAgreesWithTheBulgarianOne) {
    test::set_option("DEEP_SPELL", 1);
    struct Case {
        const char* word;
        const char* key;
        bool taken;  // by extra_match
        bool alone;  // no earlier English stage finds the key (no Bulgarian stage finds Latin ones)
    };
    const Case cases[] = {
        {"abxdefgyi", "abcdefghi", true, true},   // 9 letters, 7 met
        {"abxdexgyi", "abcdefghi", false, true},  // 6 met
        {"abcxefgh", "abcdefgh", true, false},    // 8 letters take all but one
        {"abcxefgy", "abcdefgh", false, true},
        {"abcdxf", "abcdef", true, false},         // 6 letters: 5 met, first letters equal
        {"xbcdef", "abcdeg", false, true},         // two of the four letters at the ends
        {"abcdefgxyhi", "abcdefghi", true, true},  // 9 letters, two more in the word
        {"abcdefghi", "abcdefg", false, true},     // at most one more for 7 letters
        {"ABXDEFGYI", "abcdefghi", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(extra_match(cp(c.word), cp(c.key)), c.taken);
        test::TestList english{{c.key, "10"}};
        install_english(english);
        suggest_en(c.word);
        const std::string en = long_list();
        test::TestList main{{c.key, "10"}};
        main.install(b_glob[LIST_B_BULGARIAN]);
        suggest(LIST_B_BULGARIAN, c.word);
        const std::string bg = long_list();
        EXPECT_EQ(en.find("(EXTRA)") != std::string::npos, c.taken && c.alone) << en;
        EXPECT_EQ(bg.find("(EXTRA)") != std::string::npos, c.taken) << bg;
    }
}

TEST_F(SuggestEn, CommonTwoLetterWords) {
    for (const char* w : {"is", "IN", "kg", "Up", "ofx"}) EXPECT_EQ(iscommontwo(w), 1) << w;
    for (const char* w : {"ab", "i", "", "zz"}) EXPECT_EQ(iscommontwo(w), 0) << w;
    const arl_rec entry{"Hello", nullptr};
    EXPECT_EQ(cmp_linked("hello", entry), 0);
    EXPECT_LT(cmp_linked("apple", entry), 0);
    EXPECT_GT(cmp_linked("world", entry), 0);
}

TEST_F(SuggestEn, CandidatesStopAtTheTableAndTheOutputsHoldWholeEntries) {
    // Every one-letter change of a 40-letter word is listed: 1,000 candidates of 50 or 51 bytes,
    // more than the text area holds; the long output holds fewer still.
    const std::string word(40, 'a');
    test::TestList many;
    for (std::size_t p = 0; p < word.size(); ++p)
        for (char x = 'b'; x <= 'z'; ++x) {
            std::string key = word;
            key[p] = x;
            many.add(key, std::string("7"));
        }
    install_english(many);
    spellcheck(word, list_records(m_glob[LIST_WL_ENGLISH]));
    EXPECT_LE(lar_text_nd, LAR_TEXT_SIZE);
    EXPECT_LT(lar_ct, 1000u);
    EXPECT_GT(lar_text_nd + 50, LAR_TEXT_SIZE);
    EXPECT_EQ(gl_suggest_ct, static_cast<std::int32_t>(lar_ct));
    EXPECT_LE(spelling_long.size(), SPELLING_SIZE - 1);
    EXPECT_LE(spelling_sh.size(), SPELLING_SIZE - 1);
    // The last entry of each output is whole.
    EXPECT_TRUE(spelling_long.ends_with(" (7)")) << spelling_long.substr(spelling_long.size() - 40);
    EXPECT_EQ(spelling_sh.substr(spelling_sh.rfind(" | ") + 3).size(), 40u);
}

}  // namespace
