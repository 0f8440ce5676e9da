// SPDX-License-Identifier: GPL-2.0-or-later
// Which sets each membership query counts, on a miniature catalogue.
#include "corpus/sets/catalogue.h"
#include "corpus/sets/membership.h"
#include "tests/corpus/mini_catalogue.h"

#include <gtest/gtest.h>

namespace {

using Membership = test::MiniCatalogue;

// Each row names one set and the answer expected from the four queries when the key is filed in
// that set alone. The rows for the hard, error, not, suspect and all_fem sets count only for the
// two wider queries. c_r_adj11, c_vn11 and cs_1end12 drop out of the no-rare query alone, and
// z_candidate1 and z_candidate2 out of the no-candidate query alone; z_candidateM1 counts
// everywhere.
TEST_F(Membership, EachQueryCountsItsOwnSets) {
    const struct {
        const char* set;
        int in_c_set, no_rare, all, no_candidate;
    } cases[] = {
        {"c_c11", 1, 1, 1, 1},        {"hard", 0, 0, 1, 1},         {"hard3", 0, 0, 1, 1},
        {"c_error_en11", 0, 0, 1, 1}, {"c_not11", 0, 0, 1, 1},      {"c_notnot11", 0, 0, 1, 1},
        {"c_susp_en11", 0, 0, 1, 1},  {"all_fem", 0, 0, 1, 1},      {"c_notreal11", 1, 1, 1, 1},
        {"c_r_adj11", 1, 0, 1, 1},    {"c_vn11", 1, 0, 1, 1},       {"cs_1end12", 1, 0, 1, 1},
        {"z_candidate1", 1, 1, 1, 0}, {"z_candidate2", 1, 1, 1, 0}, {"z_candidateM1", 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // The key is the same in every row, so without this reset an entry from an earlier set
        // would answer for the current one.
        reset_foundation_state();
        file(c.set, "key", "превод");
        EXPECT_EQ(is_in_c_set("key"), c.in_c_set);
        EXPECT_EQ(is_in_c_set_no_rare("key"), c.no_rare);
        EXPECT_EQ(is_in_c_set_ALL("key"), c.all);
        EXPECT_EQ(is_in_c_set_NO_CANDIDATE("key"), c.no_candidate);
        // A key that was not filed must give 0 even in the widest query, which shows that its 1
        // above comes from the entry.
        EXPECT_EQ(is_in_c_set_ALL("other"), 0);
    }
}

// The whole key has to match: the prefix "ice" finds nothing, and a caller holding text with
// blanks must turn them into underscores before asking.
TEST_F(Membership, KeysMatchWithoutRegardToCaseButNotWithBlanksForUnderscores) {
    file("c_c11", "ice_cream", "сладолед");
    file("c_c11", "zebra", "зебра");
    EXPECT_EQ(is_in_c_set("Ice_Cream"), 1);
    EXPECT_EQ(is_in_c_set("ICE_CREAM"), 1);
    EXPECT_EQ(is_in_c_set("ice cream"), 0);
    EXPECT_EQ(is_in_c_set("ice"), 0);
    EXPECT_EQ(is_in_c_set("ZEBRA"), 1);
}

// The key dog is filed in three sets, once without a translation. Finding пес, which stands in the
// second set, shows that the query does not stop at the first set holding the key. Case is ignored
// on both sides, Cyrillic included. The pair cat and котка exists only in z_candidate1 and gives
// 0, while z_candidateM1 is not treated as a candidate set and gives 1.
TEST_F(Membership, TheTranslationQueryNeedsTheSameTranslationOutsideTheCandidates) {
    file("c_c11", "dog", "куче");
    file("c_c12", "dog", "пес");
    file("c_c13", "dog");
    file("z_candidate1", "cat", "котка");
    file("z_candidateM1", "mouse", "мишка");
    const struct {
        const char* key;
        const char* translation;
        int expected;
    } cases[] = {
        {"DOG", "КУЧЕ", 1}, {"dog", "пес", 1},   {"dog", "котка", 0},
        {"dog", "", 0},     {"cat", "котка", 0}, {"mouse", "мишка", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.translation);
        EXPECT_EQ(is_in_c_COMMENT_NO_CANDIDATE(c.key, test::cp(c.translation)), c.expected);
    }
}

TEST_F(Membership, HardWordsAreFoundOnlyInTheirOwnSets) {
    EXPECT_EQ(is_in_hard("word"), nullptr) << "an empty set holds nothing";
    file("hard", "Word", "дума");
    file("hard3", "thought");
    file("c_c11", "other", "друго");
    ASSERT_NE(is_in_hard("word"), nullptr);
    EXPECT_EQ(std::string(is_in_hard("word")->value), test::cp("дума"));
    EXPECT_EQ(is_in_hard("thought"), nullptr);
    ASSERT_NE(is_in_hard3("THOUGHT"), nullptr);
    // A null value here means an entry without a translation; a missing entry is a null record,
    // which is why the record itself is asserted first.
    EXPECT_EQ(is_in_hard3("THOUGHT")->value, nullptr);
    EXPECT_EQ(is_in_hard("other"), nullptr);
}

TEST_F(Membership, FamilyHeadsFollowTheFamilyCodesNotTheirOrder) {
    // The not-real family (62) stands between 29 and 30 in the catalogue.
    EXPECT_TRUE(opens_family(0));
    EXPECT_FALSE(opens_family(1));
    EXPECT_TRUE(opens_family(set_number("c_notreal11")));
    EXPECT_EQ(family_of(set_number("c_notreal11")), FAMILY_NOT_REAL);
    EXPECT_TRUE(opens_family(set_number("z_name1")));
    EXPECT_FALSE(opens_family(set_number("z_name2")));
    EXPECT_TRUE(opens_family(set_number("c_c2")));
    EXPECT_TRUE(opens_family(SET_HARD3));
}

}  // namespace
