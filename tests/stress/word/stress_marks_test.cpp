// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/stress_marks.h"

#include "tests/stress/word/stress_word_fixture.h"

#include <gtest/gtest.h>

namespace {

using test::cp;
using test::u16;
using test::u8_of_cp;

class StressMarks : public test::StressWordTest {};

TEST_F(StressMarks, CountsSyllablesAmongTheStressableVowels) {
    struct Case {
        const char* word;
        int syllables;
    };
    // ы and э count as syllables though no mark can go on them; marks are not letters.
    for (const Case c : {Case{"ъгъл", 2}, Case{"выход", 2}, Case{"эхо", 2}, Case{"с", 0},
                         Case{"к`ол'а", 2}, Case{"", 0}}) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(get_ct_stress(cp(c.word)), c.syllables);
        EXPECT_EQ(get_ct_stressW(u16(c.word)), c.syllables);
    }
}

TEST_F(StressMarks, InsertsMarksBeforeNumberedVowels) {
    struct Case {
        const char* name;
        int (*insert)(std::string&, int);
        const char* word;
        int n;
        int result;
        const char* after;
    };
    const Case cases[] = {
        {"second vowel", add_stress, "кола", 2, 1, "кол`а"},
        {"capital vowel", add_stress, "Ума", 1, 1, "`Ума"},
        {"no third vowel", add_stress, "кола", 3, -1, "кола"},
        {"no vowel 0", add_stress, "кола", 0, -1, "кола"},
        {"ы takes no mark", add_stress, "сыр", 1, -1, "сыр"},
        {"half mark", add_stress_half, "кола", 1, 1, "к'ола"},
        {"half mark, no vowel", add_stress_half, "кола", 3, -1, "кола"},
        {"already marked", add_stress2, "к`ола", 1, 1, "к`ола"},
        {"second mark", add_stress2, "к`ола", 2, 1, "к`ол`а"},
        {"add_stress2, no vowel", add_stress2, "к`ола", 3, -1, "к`ола"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string w = cp(c.word);
        EXPECT_EQ(c.insert(w, c.n), c.result);
        EXPECT_EQ(u8_of_cp(w), c.after);
    }
    std::u16string wide = u16("кола");
    EXPECT_EQ(add_stressW(wide, 2), 1);
    EXPECT_EQ(wide, u16("кол`а"));
    EXPECT_EQ(add_stressW(wide, 3), -1);
    EXPECT_EQ(wide, u16("кол`а"));
}

TEST_F(StressMarks, FindsCountsAndChecksMarks) {
    struct Case {
        const char* word;
        int last;
        int marks;
        int wrong;
    };
    const Case cases[] = {
        {"к`ола", 1, 1, 0},  {"к`ол`а", 2, 2, 0},
        {"кола", 0, 0, 0},   {"`кола", 0, 1, 1},  // a mark before a consonant is not a stress
        {"к'`ола", 1, 1, 1}, {"ко'ла", 0, 0, 1},
        {"'кола", 0, 0, 1},  {"кола`", 0, 1, 1},  // nothing follows the mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(get_last_stress(cp(c.word)), c.last);
        EXPECT_EQ(get_last_stressW(u16(c.word)), c.last);
        EXPECT_EQ(count_stress(cp(c.word)), c.marks);
        EXPECT_EQ(is_stress_wrong(cp(c.word)), c.wrong);
    }
    EXPECT_EQ(get_stressed_char_from_syl(cp("к`ола"), 1), 2);
    EXPECT_EQ(get_stressed_char_from_syl(cp("к`ола"), 2), 4);
    EXPECT_EQ(get_stressed_char_from_syl(cp("кола"), 3), -1);
}

TEST_F(StressMarks, MovesMarksTypedAfterTheirVowel) {
    struct Case {
        const char* typed;
        const char* moved;
    };
    for (const Case c :
         {Case{"ко`ла", "к`ола"}, Case{"край`", "кр`ай"}, Case{"ко`а", "ко`а"},
          Case{"`кола", "`кола"}, Case{"ко`ла и`", "к`ола `и"}, Case{"к`ола", "к`ола"}}) {
        SCOPED_TRACE(c.typed);
        std::string w = cp(c.typed);
        EXPECT_EQ(move_stress_before_the_vowel(w), -1);
        EXPECT_EQ(u8_of_cp(w), c.moved);
    }
}

TEST_F(StressMarks, CopiesMarksOntoTheSameVowelsAndStopsWhereTheTargetEnds) {
    std::string target = cp("полуостров");
    EXPECT_EQ(copy_stress(cp("п'олу`остров"), target), 2);
    EXPECT_EQ(u8_of_cp(target), "п'олу`остров");

    target = cp("ко");
    EXPECT_EQ(copy_stress(cp("к`ол`а"), target), 1);
    EXPECT_EQ(u8_of_cp(target), "к`о");

    // A backquote the target already has counts as copied and is not doubled.
    target = cp("к`ола");
    EXPECT_EQ(copy_stress(cp("к`ола"), target), 1);
    EXPECT_EQ(u8_of_cp(target), "к`ола");
}

TEST_F(StressMarks, FixStressMovesTheNumberOffUAndUh) {
    struct Case {
        const char* word;
        int n;
        int fixed;
    };
    const Case cases[] = {
        {"ауди", 2, 1},    // у after а gives the stress back to а
        {"пауер", 2, 3},   // у between а and е
        {"кола", 5, 5},    // no such vowel
        {"уеди", 1, 2},    // a first у before е
        {"ваъна", 2, 1},   // ъ after а: the vowel before it
        {"коуъни", 3, 1},  // ъ after у, which stands after о
        {"уъгъл", 2, 2},   // ъ right after a first у stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(fix_stress(cp(c.word), c.n), c.fixed);
    }
    EXPECT_TRUE(test::boxes().empty());
}

TEST_F(StressMarks, ApostropheVariantRefusesWordsOf128BytesOrMore) {
    std::string out = "old";
    EXPECT_EQ(replace_apos92(cp("кола"), &out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(replace_apos92("", &out), 0);
    EXPECT_EQ(replace_apos92(cp("О") + "\x92" + cp("Нийл"), &out), 1);
    EXPECT_EQ(u8_of_cp(out), "О'Нийл");
    EXPECT_EQ(replace_apos92("a\x92", nullptr), 1);

    const std::string longest = "a\x92" + std::string(125, 'b');
    ASSERT_EQ(longest.size(), 127u);
    EXPECT_EQ(replace_apos92(longest, &out), 1);
    EXPECT_EQ(out, "a'" + std::string(125, 'b'));
    // A word of exactly 128 bytes does not fit a 128-byte buffer with its terminator.
    EXPECT_EQ(replace_apos92(longest + "b", &out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(replace_apos92(longest + "bb", &out), 0);
}

TEST_F(StressMarks, LoggedStressIsTheIndexOfTheLastMarkedVowelInTheUnmarkedWord) {
    lists_.put(LIST_B_S_LOG, {{"мама", "м`ама"}, {"нота", std::nullopt}, {"вода", "вода"}});
    lists_.put(LIST_B_S_LOG2,
               {{"кола", "кол`а"}, {"мама", "мам`а"}, {"рана", "р'ан`а"}, {"кол", "кол`а"}});
    lists_.put(LIST_B_S_LOG3, {{"нота", "н`ота"}});
    struct Case {
        const char* word;
        int index;
    };
    const Case cases[] = {
        {"кола", 3},  {"КОЛА", 3}, {"мама", 1},  // b_S_log comes first
        {"нота", 1},                             // a record without a value counts as absent
        {"вода", -1},                            // a value without a backquote
        {"рана", 3},  // an apostrophe before the mark does not count as a letter
        {"кол", -1},  // the mark points past the word's end
        {"липа", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(get_stressed_LOG_char(cp(c.word)), c.index);
    }
}

}  // namespace
