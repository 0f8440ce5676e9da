// SPDX-License-Identifier: GPL-2.0-or-later
// Splits into two words and the deep fuzzy pass of the Bulgarian suggestion generator.
#include "speller/split_fuzzy.h"

#include "morphology/full_forms.h"
#include "speller/suggest_bg.h"
#include "tests/speller/speller_fixture.h"
#include "tests/support/options.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;

// Names come from the full-form table, as start-up builds it from lemma lines; the main list holds
// the words with their ranks.
class Splits : public test::SpellerTest {
protected:
    // The words come from two sources: main_ supplies the ranks, and the loaded table adds the
    // names and the abbreviation. "варна" and "пловдив" stand in both, so their splits show list
    // ranks such as 2000, while "нато" is in the table alone.
    void SetUp() override {
        SpellerTest::SetUp();
        main_.install(b_glob[LIST_B_BULGARIAN]);
        // A lemma list shorter than 100 bytes holds no lemma list: the adverbs fill it up.
        try {
            // Each line is one lemma and its class: two towns, one abbreviation and nine adverbs.
            // The count of 12 asserted below follows from these lines, so adding or removing one
            // means changing it too.
            load(
                "Варна alltowns\nПловдив alltowns\nНАТО abbr\nвчера 188\nднес 188\nутре 188\n"
                "сега 188\nпосле 188\nвинаги 188\nникога 188\nбързо 188\nбавно 188\n");
        } catch (const platform::FatalExit& e) {
            // A fatal exit during loading becomes an ordinary test failure with its message. FAIL
            // also returns from SetUp, so the assertions below do not run on a half-built table.
            FAIL() << e.message;
        }
        ASSERT_EQ(bgmul_ct, 12);
        // The main list and the table differ, so forms of the table alone are words too.
        ASSERT_EQ(gl_fg_bulg_cut, 1);
    }
    // The second string is the rank, and in this list a smaller one is better. "а" has the best
    // rank of all, so the missing split "книг а" in the table below cannot be put down to a poor
    // rank.
    test::TestList main_{
        {"добре", "40"}, {"дошли", "900"},   {"град", "100"},   {"море", "300"},     {"кот", "100"},
        {"ката", "70"},  {"отката", "3000"}, {"варна", "2000"}, {"пловдив", "1500"}, {"книг", "10"},
        {"у", "5"},      {"а", "1"},         {"и", "6"}};
};

// An ordinary split ranks at 4501 plus a tenth of the larger part rank: 40 and 900 give 4591, 100
// and 1500 give 4651, 10 and 6 give 4502. Splits sent to the end start from 500000 instead, and
// the amount added puts the casings in order: 1 with both names raised, 2 with the left one, 3
// with the right one, 4 with neither.
TEST_F(Splits, RanksOfTheReadingsOfASplit) {
    struct Case {
        const char* name;
        const char* word;
        const char* long_list;
    };
    // The number after "split at" is the length of the left part, so "кот ката" splits at 3. The
    // numbers in drop notes count letters from 1.
    const Case cases[] = {
        {"two frequent words rank between 4501 and 5000", "добредошли",
         "1. добре дошли (split at 5, 40 & 900) (rank 4591)"},
        {"a right part of gl_fixed_splitting goes last", "котката",
         "1. отката (drop к 1) (rank 3000) 2. кот ката (split at 3, 100 & 70) (rank 500001)"},
        {"a name on the left: every reading last", "варнаморе",
         "1. Варна море (split at 5, 2000 & 300) (rank 500002) "
         "2. варна море (split at 5, 2000 & 300) (rank 500004)"},
        {"but a small name before a capital keeps its rank", "варнаМоре",
         "1. варна Море (split at 5, 2000 & 300) (rank 2000) "
         "2. Варна Море (split at 5, 2000 & 300) (rank 500002)"},
        {"a name on the right is offered raised too", "градпловдив",
         "1. град пловдив (split at 4, 100 & 1500) (rank 4651) "
         "2. град Пловдив (split at 4, 100 & 1500) (rank 4651)"},
        {"two names", "варнапловдив",
         "1. Варна Пловдив (split at 5, 2000 & 1500) (rank 500001) "
         "2. Варна пловдив (split at 5, 2000 & 1500) (rank 500002) "
         "3. варна Пловдив (split at 5, 2000 & 1500) (rank 500003) "
         "4. варна пловдив (split at 5, 2000 & 1500) (rank 500004)"},
        // An abbreviation counts as a name; it is found only in the full-form table, so 5000.
        {"abbreviation with a right part of gl_fixed_splitting", "натоката",
         "1. нато ката (split at 4, 5000 & 70) (rank 500005) "
         "2. Нато ката (split at 4, 5000 & 70) (rank 500005)"},
        {"no lone final а", "книга", "1. книг (drop last а 5) (rank 10)"},
        {"other final letters split", "книги",
         "1. книг (drop last и 5) (rank 10) 2. книг и (split at 4, 10 & 6) (rank 4502)"},
        {"у is in gl_fixed_splitting", "книгу",
         "1. книг (drop last у 5) (rank 10) 2. книг у (split at 4, 10 & 5) (rank 500001)"},
    };
    // The whole text is compared, so a row also fails when a suggestion it does not name turns up
    // or when the order changes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        suggest(LIST_B_BULGARIAN, c.word);
        EXPECT_EQ(long_list(), c.long_list);
    }
}

// One-word candidates that differ only in case are merged into one suggestion. Splits are exempt,
// because the capital tells the name from the common word.
TEST_F(Splits, SplitsDifferingOnlyInCaseAreAllWritten) {
    suggest(LIST_B_BULGARIAN, "варнаморе");
    EXPECT_EQ(sh(), "Варна море | варна море");
    EXPECT_EQ(gl_suggest_ct, 2);
}

// At a hyphen the split takes the larger part rank as it is, 900 here, and not the 4591 that the
// same two words get when typed together. The em dash reading has the fixed rank 500000 and so
// comes after it.
TEST_F(Splits, HyphenGivesABlankAndAnEmDashUnlessTheJoinedWordExists) {
    suggest(LIST_B_BULGARIAN, "добре-дошли");
    EXPECT_EQ(long_list(),
              "1. добре дошли (split at 5, 40 & 900) (rank 900) "
              "2. добре — дошли (mdash at 5, 40 & 900) (rank 500000)");
    EXPECT_EQ(sh(), "добре дошли | добре — дошли");

    // This list takes the place of main_ in the same slot and adds the joined word. Dropping the
    // hyphen now gives a listed word, and both two-word readings disappear.
    test::TestList with_joined{{"добре", "40"}, {"дошли", "900"}, {"добредошли", "50"}};
    with_joined.install(b_glob[LIST_B_BULGARIAN]);
    suggest(LIST_B_BULGARIAN, "добре-дошли");
    EXPECT_EQ(long_list(), "1. добредошли (drop - 6) (rank 50)");
}

// A part listed without a value ranks as the rank rule reads it: 500000 in the main list.
TEST_F(Splits, PartWithoutAValueCountsAsUnranked) {
    // std::nullopt lists the key with no value, which differs from leaving the word out: "дошли"
    // is still found and can be half of a split.
    test::TestList unranked{{"добре", "40"}, {"дошли", std::nullopt}};
    unranked.install(b_glob[LIST_B_BULGARIAN]);
    suggest(LIST_B_BULGARIAN, "добредошли");
    EXPECT_EQ(long_list(), "1. добре дошли (split at 5, 40 & 500000) (rank 500000)");
    // The same list in the corpus slot reads the missing value as 1. The larger part rank is then
    // 40, and 4501 plus 4 gives 4505.
    unranked.install(b_glob[LIST_B_BULGARIAN_CORPUS]);
    suggest(LIST_B_BULGARIAN_CORPUS, "добредошли");
    EXPECT_EQ(long_list(), "1. добре дошли (split at 5, 40 & 1) (rank 4505)");
}

class ExtraMatch : public test::SpellerTest {};

// The number of differing letters allowed grows with length: one passes at seven and eight
// letters, two at nine and ten, three at fifteen. Each limit has a row on either side where the
// table can show it, so a shifted band fails by name.
TEST_F(ExtraMatch, LengthsAnchorsAndWindow) {
    struct Case {
        const char* name;
        const char* word;
        const char* key;
        bool accepted;
    };
    const Case cases[] = {
        {"six letters, one off", "абвгде", "абвгдж", true},
        {"six letters need the same first letter", "абвгде", "жбвгде", false},
        {"seven letters, one off", "абвгдеж", "абвгдзж", true},
        {"seven letters, three off", "абвгдеж", "абвзизж", false},
        {"case does not count", "АБВГДЕЖ", "абвгдзж", true},
        // Eight letters take the band of seven: the length less one.
        {"eight letters, one off", "абвгдежз", "абвгдэжз", true},
        {"eight letters, two off", "абвгдежз", "абвюдэжз", false},
        {"eight letters, two longer", "абвгдежз", "абвгдежзий", false},
        {"nine letters, two longer", "абвгдежзи", "абвгююдежзи", true},
        {"nine letters, two off", "абвгдежзи", "абвюдэжзи", true},
        {"fewer than three anchors", "абвгдежзи", "абвгдежэю", false},
        {"the key is the longer one when equal", "абвгдежзий", "абвхдежфий", true},
        {"five-letter key", "абвгд", "абвгд", false},
        {"fifteen letters, three off", "абвгдежзийклмно", "абвюдэжзийкьмно", true},
        {"fifteen letters, four off", "абвгдежзийклмно", "абвюдэжзийкьмюо", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(extra_match(cp(c.word), cp(c.key)), c.accepted);
        // Swapping the arguments must not change the answer, so the match may not depend on which
        // text was typed and which came from the list.
        EXPECT_EQ(extra_match(cp(c.key), cp(c.word)), c.accepted);
    }
}

class Extra : public test::SpellerTest {
protected:
    void SetUp() override {
        SpellerTest::SetUp();
        main_.install(b_glob[LIST_B_BULGARIAN]);
    }
    // "абвхдежфий" is two letters away from the first key, out of reach of the stages that make a
    // single change. The six-letter key is there for the five-letter row, which must not reach it.
    test::TestList main_{{"абвгдежзий", "10"}, {"абвгде", "20"}};
};

TEST_F(Extra, RunsOnlyWithDeepSpellAndNothingElseFound) {
    // The first call runs before the option is set and must find nothing. This proves that the
    // match found below comes from the deep pass alone.
    suggest(LIST_B_BULGARIAN, "абвхдежфий");
    EXPECT_EQ(gl_suggest_ct, 0);
    test::set_option("DEEP_SPELL", 1);
    suggest(LIST_B_BULGARIAN, "абвхдежфий");
    EXPECT_EQ(long_list(), "1. абвгдежзий (EXTRA) (rank 10)");
    struct Case {
        const char* name;
        const char* word;
    };
    // The option stays on for these rows, so each one is kept out by its own property: a hyphen,
    // an apostrophe, too few letters, or the list searched.
    const Case none[] = {
        {"hyphen", "абвх-дежфий"},
        {"apostrophe", "абвх'дежфий"},
        {"five letters", "абвгж"},
        {"the word of the text", "абвхдежфий"},
    };
    for (const Case& c : none) {
        SCOPED_TRACE(c.name);
        // The row's name also selects list 0. Renaming that row would send its word to the main
        // list, where the deep pass has just matched it, and the check would fail.
        suggest(std::string(c.name) == "the word of the text" ? 0 : LIST_B_BULGARIAN, c.word);
        EXPECT_EQ(long_list().find("EXTRA"), std::string::npos) << long_list();
    }
    // Something found by an earlier stage leaves the list unscanned.
    test::TestList near{{"абвгдежзий", "10"}, {"абвхдежфи", "30"}};
    // Dropping the last letter already gives "абвхдежфи", so "абвгдежзий" must stay out although
    // its rank of 10 is better than 30.
    near.install(b_glob[LIST_B_BULGARIAN]);
    suggest(LIST_B_BULGARIAN, "абвхдежфий");
    EXPECT_EQ(long_list(), "1. абвхдежфи (drop last й 10) (rank 30)");
}

// The list offers far more matches than fit, so two limits are reached in turn: first the area
// that holds candidate texts, then the output buffer.
TEST_F(Extra, ManyCandidatesStopAtTheCandidateAreaAndTheOutputBuffer) {
    test::set_option("DEEP_SPELL", 1);
    const std::string word = cp("абвгдежзийклмнопрсту");
    const std::string others = cp("фхцчшщъьюя");
    test::TestList many;
    int keys = 0;
    for (std::size_t i = 2; i < 18 && keys < 1500; ++i)
        for (std::size_t j = i + 1; j < 18 && keys < 1500; ++j)
            for (char x : others)
                for (char y : others) {
                    // Both new letters are foreign to the 20-letter word, so each key is exactly
                    // two letters off and no two keys are alike. A pair of places gives 100 keys,
                    // and the 15 pairs with i at 2 already make 1500.
                    std::string key = word;
                    key[i] = x;
                    key[j] = y;
                    many.add(key, std::nullopt);
                    ++keys;
                }
    many.install(b_glob[LIST_B_BULGARIAN]);
    // The word is already in Windows-1251, so the call bypasses suggest(), which would convert it
    // from UTF-8 again.
    spellcheck_bg(LIST_B_BULGARIAN, word);

    // Each text takes 29 bytes with its NUL: 564 fit in 16,384.
    EXPECT_EQ(lar_ct, 564u);
    // 564 texts of 29 bytes take 16,356 bytes. The 28 left are one too few for another.
    EXPECT_LE(lar_text_nd, LAR_TEXT_SIZE);
    ASSERT_GT(gl_suggest_ct, 0);
    EXPECT_LE(spelling_long.size(), SPELLING_SIZE - 1);
    EXPECT_LE(spelling_sh.size(), SPELLING_SIZE - 1);
    // Whole entries only, numbered without a gap, as many as there are alternatives.
    const std::string last = std::to_string(gl_suggest_ct) + ". ";
    const std::size_t at = spelling_long.rfind(last);
    ASSERT_NE(at, std::string::npos);
    // The offset skips the number and the 20 letters of the word. The rest must be exactly the
    // note and rank, so neither a cut entry nor a trailing blank gets by.
    EXPECT_EQ(spelling_long.substr(at + last.size() + 20), " (EXTRA) (rank 500000)");
    // The next entry would not have fitted.
    const std::string next =
        std::to_string(gl_suggest_ct + 1) + ". " + std::string(20, 'x') + " (EXTRA) (rank 500000) ";
    // The 1 stands for the blank that would separate the entries, and next carries its own
    // trailing blank.
    EXPECT_GT(spelling_long.size() + 1 + next.size(), SPELLING_SIZE - 1);
    std::size_t alternatives = 1;
    for (std::size_t k = spelling_sh.find(" | "); k != std::string::npos;
         k = spelling_sh.find(" | ", k + 1))
        ++alternatives;
    // Short entries take less room than long ones, yet both texts must stop at the same candidate
    // and agree with the count.
    EXPECT_EQ(alternatives, static_cast<std::size_t>(gl_suggest_ct));
}

}  // namespace
