// SPDX-License-Identifier: GPL-2.0-or-later
// Translation summaries on a miniature catalogue: which sets speak, how slots, synsets and families
// are joined, tags, markers, ranks, and the cut at the callers' room.
#include "corpus/sets/summaries.h"
#include "tests/corpus/mini_catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Summaries : public test::MiniCatalogue {
protected:
    // The base set-up runs before the rank is entered. Every test then starts with "key" at rank
    // 4036 and no translation; a key that has to lack a rank needs another name, such as "other"
    // or "unranked".
    void SetUp() override {
        MiniCatalogue::SetUp();
        rank("key", "4036");
    }
    // The output starts filled, so each exact comparison in the tests also shows that the old text
    // is replaced and not appended to.
    static std::string standard(bool no_tags, bool rank_at_end, bool with_not) {
        std::string out = "left over";
        concatenate_c_words("key", out, no_tags, rank_at_end, with_not);
        return out;
    }
};

// Slot 12 holds a translation, but the family's first set, c_c11, lacks the key, so the whole
// family stays silent and no rank is written either.
TEST_F(Summaries, OnlyTheFirstSetOfAFamilyDecidesWhetherItSpeaks) {
    file("c_c12", "key", "T12");
    EXPECT_EQ(standard(false, true, true), "");
    EXPECT_EQ(standard(true, true, true), "") << "no rank for a key no family holds";
}

// Slots of a synset are joined by a comma and synsets by a semicolon. The missing c_c12 leaves
// "()" between T11 and T13, so later slots keep their place, and the tag closes the family after
// its last synset.
TEST_F(Summaries, SlotsSynsetsAndTheRankAfterTheFirstTag) {
    file("c_c11", "key", "T11");
    file("c_c13", "key", "T13");
    file("c_c21", "key", "T21");
    EXPECT_EQ(standard(false, false, false), "T11, (), T13; T21 n; 4036");
    // Asking for the rank at the end adds nothing, because it already stands after the first tag.
    EXPECT_EQ(standard(false, true, false), "T11, (), T13; T21 n; 4036") << "the rank once";
    file("c_adj11", "key", "A11");
    EXPECT_EQ(standard(false, false, false), "T11, (), T13; T21 n; 4036 A11 a");
}

// With tags off there is no first tag to put the rank after, so only the rank_at_end switch brings
// it in.
TEST_F(Summaries, WithoutTagsTheRankComesAtTheEndWhenAsked) {
    file("c_c11", "key", "A");
    file("c_adj11", "key", "B");
    EXPECT_EQ(standard(true, true, false), "A; B 4036");
    EXPECT_EQ(standard(true, false, false), "A; B");
}

TEST_F(Summaries, AKeyWithoutRankGetsTheMarkOfAWordTheListLacks) {
    file("c_c11", "other", "O");
    std::string out;
    concatenate_c_words("other", out, false, false, false);
    EXPECT_EQ(out, "O n; (-en)");
}

// The marks are + for c_not, - for c_notnot and ` for c_notreal. The last check files T, U, N and
// reads N, T, U, so the order comes from the sets and not from the filing.
TEST_F(Summaries, TheNotSetsSpeakOnlyWhenAskedAndAreMarked) {
    file("c_not11", "key", "T");
    EXPECT_EQ(standard(false, false, false), "");
    EXPECT_EQ(standard(false, false, true), "+T; 4036");
    file("c_notnot11", "key", "U");
    file("c_notreal11", "key", "N");
    EXPECT_EQ(standard(true, false, true), "`N; +T; -U");
}

TEST_F(Summaries, SetsOutsideTheSummaryAndEntriesWithoutTranslation) {
    file("hard", "key", "H");
    file("c_error_en11", "key", "E");
    file("all_fem", "key", "F");
    EXPECT_EQ(standard(false, true, true), "");
    file("c_adv11", "key");
    EXPECT_EQ(standard(false, true, true), "") << "a first slot without translation";
}

TEST_F(Summaries, ASummaryLongerThanTheRoomEndsAfterTheLastWholeTranslation) {
    std::vector<std::string> translations;
    for (const char* set : {"c_c11", "c_c12", "c_c13", "c_c14", "c_c15",   "c_c16",  "c_c17",
                            "c_c18", "c_c19", "c_c21", "c_c22", "c_c23",   "c_c24",  "c_c25",
                            "c_c26", "c_c27", "c_c28", "c_c29", "c_adj11", "c_adj12"}) {
        // The loop counts UTF-8 bytes, two to a Cyrillic letter: "превод 0" has 14 and takes 16
        // additions of 9, which makes 158. The number in the text keeps the translations distinct,
        // so the search below can tell which one the summary ends with.
        std::string t = "превод " + std::to_string(translations.size());
        while (t.size() < 150) t += " дума";
        file(set, "key", t.c_str());
        translations.push_back(test::cp(t));
    }
    for (const bool no_tags : {false, true}) {
        SCOPED_TRACE(no_tags);
        const std::string out = standard(no_tags, true, true);
        ASSERT_LE(out.size(), SUMMARY_MAX);
        // Finds the translation that closes the summary. A tag, a rank or half a word after the
        // cut would leave none matching.
        std::size_t whole = 0;
        while (whole < translations.size() && out.ends_with(translations[whole]) == false) ++whole;
        ASSERT_LT(whole, translations.size()) << "ends inside a translation: " << out;
        EXPECT_TRUE(out.starts_with(translations[0]));
        // The 2 stands for the separator. Reading whole + 1 needs a translation beyond the cut, so
        // the twenty together must stay longer than SUMMARY_MAX; if that grows, more sets have to
        // be filed.
        EXPECT_GT(out.size() + 2 + translations[whole + 1].size(), SUMMARY_MAX)
            << "the next translation would have fitted";
    }
}

// The result is one more than the number of families holding the key: 1 for none, 3 for two, 5 for
// four.
TEST_F(Summaries, TheCorpusSearchSummaryCountsTheFamiliesThatHoldTheKey) {
    std::string out;
    EXPECT_EQ(concatenate_c_words_stress("key", out, false, false, true), 1);
    EXPECT_EQ(out, "");
    file("c_c11", "key", "A");
    file("c_adj11", "key", "B");
    EXPECT_EQ(concatenate_c_words_stress("key", out, false, false, false), 3);
    EXPECT_EQ(out, "A n; B a");
    file("c_not11", "key", "T");
    file("c_notreal11", "key", "N");
    EXPECT_EQ(concatenate_c_words_stress("key", out, false, false, true), 5);
    EXPECT_EQ(out, "A n; B a; `N (NOREAL); +T (NO) 4036");
}

// The "()" is the empty slot c_c12 and not a tag, so it stays when the tags are switched off. The
// c_not11 translation does not appear in either layout.
TEST_F(Summaries, TheVerticalLayout) {
    file("c_c11", "key", "A");
    file("c_c13", "key", "B");
    file("c_adj11", "key", "C");
    file("c_not11", "key", "T");
    std::string out;
    concatenate_c_words_vert("key", out, false);
    EXPECT_EQ(out, "A ()  | B (n) | C (a)");
    concatenate_c_words_vert("key", out, true);
    EXPECT_EQ(out, "A ()  | B | C");
}

// Rank 4036 shows as 4. It follows the first tag, or comes last when tags are off, and the "!"
// appears once the key is in the set "hard". A key without rank gets "-en", here without brackets.
TEST_F(Summaries, TheShortRankInThousandsWithTheHardMark) {
    file("c_c11", "key", "A");
    file("c_da11", "key", "D");
    std::string out;
    concatenate_c_words_SHORT_RANK("key", out, false, false);
    EXPECT_EQ(out, "A n; 4 D v+");
    file("hard", "key", "H");
    concatenate_c_words_SHORT_RANK("key", out, true, true);
    EXPECT_EQ(out, "A; D 4!");
    file("c_c11", "unranked", "U");
    concatenate_c_words_SHORT_RANK("unranked", out, false, false);
    EXPECT_EQ(out, "U n; -en");
}

// The c_c2 entry shows in both calls, with "(null)" for its missing translation. The rank, the
// error set and hard2 wait for their switches, and hard2 writes its missing translation as "-".
TEST_F(Summaries, EverySetSummaryAdmitsTheOtherFamiliesOnlyWhenAsked) {
    file("c_c11", "key", "A");
    file("hard2", "key");
    file("c_error_en11", "key", "E");
    file("c_c2", "key");
    std::string out;
    concatenate_c_words_ALL_SETS("key", out, false, false, false, false);
    EXPECT_EQ(out, "A n; (null) (n2)");
    concatenate_c_words_ALL_SETS("key", out, false, true, true, true);
    EXPECT_EQ(out, "A n; 4 (null) (n2); E (error_en11); - (h2)");
}

}  // namespace
