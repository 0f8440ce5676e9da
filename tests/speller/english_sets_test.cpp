// SPDX-License-Identifier: GPL-2.0-or-later
// The English tables, the word sets of a token, its contractions and the suffix analysis, on small
// lists.
#include "speller/english_sets.h"

#include "speller/english_suffixes.h"
#include "speller/english_tables.h"
#include "tests/speller/english_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;

class EnglishSets : public test::EnglishTest {};

TEST_F(EnglishSets, TablesHoldTheirEntries) {
    EXPECT_EQ(gl_en_suffixes.size(), 200u);
    EXPECT_EQ(gl_en_suffixes_groups.size(), 42u);
    EXPECT_EQ(gl_en_common_two.size(), 23u);
    EXPECT_EQ(gl_en_sets.size(), 25u);
    EXPECT_EQ(gl_en_prefixes.size(), 9u + 15 + 26 + 26 + 10 + 3);
    // The groups cover the suffixes in order, each suffix as long as its group says.
    std::size_t next = 0;
    for (const en_suffix_group& g : gl_en_suffixes_groups) {
        EXPECT_EQ(g.first, next);
        for (std::size_t i = g.first; i < g.first + g.count; ++i)
            EXPECT_EQ(gl_en_suffixes[i].text.size(), g.length) << gl_en_suffixes[i].text;
        next += g.count;
    }
    EXPECT_EQ(next, gl_en_suffixes.size());
    // The sets in the order they are consulted, the names marked.
    EXPECT_EQ(gl_en_sets[0].list, LIST_WL_ENGLISH);
    EXPECT_EQ(gl_en_sets[5].list, LIST_WL_SURNAME);
    EXPECT_TRUE(gl_en_sets[5].capitalised_only);
    EXPECT_EQ(gl_en_sets[24].label, "foreign");
    int names = 0;
    for (const en_word_set& s : gl_en_sets) names += s.capitalised_only ? 1 : 0;
    EXPECT_EQ(names, 4);
}

TEST_F(EnglishSets, LabelsAndCapitals) {
    test::TestList english{{"laser", "900"}, {"monday", "300"}, {"brown", "200"}};
    test::TestList abbreviations{{"laser", std::nullopt}};
    test::TestList surnames{{"smith", std::nullopt}, {"brown", std::nullopt}};
    test::TestList capit{{"monday", std::nullopt}};
    test::TestList places{{"paris", std::nullopt}};
    install_english(english);
    install_english(abbreviations, LIST_WL_ABBREVIATION);
    install_english(surnames, LIST_WL_SURNAME);
    install_english(places, LIST_WL_PLACE);
    capit.install(b_glob[LIST_B_CAPIT]);
    struct Case {
        const char* word;
        const char* labels;
        int capital;
        const char* note;
    };
    const Case cases[] = {
        {"laser", "Eng, abbr", 0, " (Eng, abbr)"},
        // A name written small must be capitalised unless it is an English word as well.
        {"smith", "!name", 1, " (CAP !name)"},
        {"Smith", "name", 0, " (name)"},
        {"brown", "Eng, !name", 0, " (Eng, !name)"},
        {"paris", "!place", 1, " (CAP !place)"},
        // A word of b_capit written small, in any set.
        {"monday", "Eng", 1, " (CAP Eng)"},
        {"Monday", "Eng", 0, " (Eng)"},
        {"zzz", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string labels = "old";
        EXPECT_EQ(isinset(c.word, labels), c.capital);
        EXPECT_EQ(labels, c.labels);
        std::string note = "old";
        EXPECT_EQ(isinset_out(c.word, note), c.capital);
        EXPECT_EQ(note, c.note);
    }
    // A name in b_capit and in wl_english must still be capitalised.
    test::TestList capit_brown{{"brown", std::nullopt}};
    capit_brown.install(b_glob[LIST_B_CAPIT]);
    std::string labels;
    EXPECT_EQ(isinset("brown", labels), 1);
}

TEST_F(EnglishSets, ContractionsPossessivesAndDroppedG) {
    test::TestList english{{"going", "50"}};
    install_english(english);
    struct Case {
        std::string word;
        int result;
        std::string out;
    };
    const Case cases[] = {
        {"goin'", APOS_DROPPED_G, "going"},
        {"GOIN'", APOS_DROPPED_G, "GOINg"},  // looked up without regard to case
        {"shootin'", APOS_NONE, "shooting"},
        {"John's", APOS_CUT, "John"},
        {"he'd", APOS_CUT, "he"},
        {"it's", APOS_CUT, "it"},
        {"it\x92s", APOS_CUT, "it"},
        {"Bob`S", APOS_CUT, "Bob"},
        {"boys'", APOS_CUT, "boys"},
        {"Max'", APOS_CUT, "Max"},
        {"we'll", APOS_CUT, "we"},
        {"I've", APOS_CUT, "I"},
        {"they're", APOS_CUT, "they"},
        {"cats", APOS_NONE, "cats"},
        {"in'", APOS_NONE, "in'"},
        {"'s", APOS_NONE, "'s"},
        {"ab", APOS_NONE, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string out = "old";
        EXPECT_EQ(isapostrophe(c.word, out), c.result);
        EXPECT_EQ(out, c.out);
    }
}

class EnglishSuffixes : public test::EnglishTest {};

TEST_F(EnglishSuffixes, StemAndRuleOfARegularDerivative) {
    test::TestList english{
        {"house", "1"},   {"church", "2"},    {"study", "3"},   {"become", "4"},  {"happy", "5"},
        {"caution", "6"}, {"player", "7"},    {"advisor", "8"}, {"Armenia", "9"}, {"expose", "10"},
        {"brunet", "11"}, {"crusade", "12"},  {"glas", "13"},   {"able", "14"},   {"mobile", "15"},
        {"stabl", "17"},  {"direction", "16"}};
    install_english(english);
    struct Case {
        const char* word;
        const char* stem;
        const char* rule;
    };
    const Case cases[] = {
        {"houses", "house", "s"},
        {"HOUSES", "HOUSE", "S"},
        {"glass", "", ""},  // an s after an s is no plural
        {"churches", "church", "es"},
        {"studies", "study", "y->ies"},
        {"becoming", "become", "e->ing"},
        {"happiness", "happy", "y->iness"},
        {"cautious", "caution", "ion->ious"},
        // The seven-letter group needs more than ten letters, and ity leaves "abil".
        {"ability", "", ""},
        {"mobility", "mobile", "e->ity"},
        {"stablity", "", ""},  // ity right after bl is not taken: "stabl" is not tried
        {"players", "player", "s"},
        {"advisory", "advisor", "or->ory"},
        {"directory", "direction", "ion->ory"},
        {"Armenian", "Armenia", "ia->ian"},
        {"exposition", "expose", "e->tion"},
        {"brunette", "brunet", "et->ette"},
        {"crusadeds", "crusade", "e->eds"},
        {"house", "", ""},  // five letters take only the one-letter group: "hous" + e is not tried
        {"abcd", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string stem = "old", rule = "old";
        const arl_rec* entry = nullptr;
        const int found = issuffix(c.word, stem, rule, &entry);
        EXPECT_EQ(found, *c.stem != 0 ? 1 : 0);
        EXPECT_EQ(stem, c.stem);
        EXPECT_EQ(rule, c.rule);
        if (found == 1) {
            ASSERT_NE(entry, nullptr);
            EXPECT_TRUE(equal_nocase(entry->key, c.stem));
        }
    }
}

TEST_F(EnglishSuffixes, TheGuardsOnTheLetterBeforeTheSuffix) {
    // "e" and "y" are not put back after a, e, o or y; "y only" not after a, e, o or i.
    test::TestList english{
        {"freee", "1"}, {"grayy", "2"}, {"carry", "3"}, {"dieey", "4"}, {"taxiy", "5"}};
    install_english(english);
    struct Case {
        const char* word;
        const char* stem;
    };
    const Case cases[] = {
        {"freeing", ""},       // P ends in e: no e put back
        {"grayize", ""},       // P ends in y: no y put back
        {"carries", "carry"},  // y only after r
        {"taxiier", ""},       // y only, P ends in i
        {"dieeies", ""},       // y only, P ends in e
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string stem, rule;
        const arl_rec* entry = nullptr;
        issuffix(c.word, stem, rule, &entry);
        EXPECT_EQ(stem, c.stem);
    }
}

}  // namespace
