// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/context/preferred_stress.h"

#include "tests/stress/word/stress_word_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::cp;
using test::u8_of_cp;

// Tests which marked form a single word gets and where its stress falls. The sources are a
// preference list, the paradigm entries loaded in SetUp, a list of single words and forms known
// without any list; the tests fill the lists to show which source answers first. Faulty entries
// and unknown words are reported as message boxes, which the tests compare by text, order and
// number, so an extra call to preferred or offset can change the expected boxes.
class PreferredStress : public test::StressWordTest {
protected:
    void SetUp() override {
        StressWordTest::SetUp();
        load(
            "чета 145az\nвчера 188\nднес 188\nутре 188\nсега 188\nпосле 188\nвинаги 188\nникога "
            "188\nкъде 188\n");
        // The key joins the word to the row loaded for it above, so "чета" has a stress even in
        // tests that add no entry for it.
        lists_.put(LIST_B_STRESS_FILE3, {{"чета_145az", "чет`а"}});
    }
    static std::string preferred(const char* word) {
        std::string out = "stale";
        get_preferred_stress(cp(word), out);
        return u8_of_cp(out);
    }
    struct offsets {
        int first;
        int second;
        bool operator==(const offsets&) const = default;
    };
    // Both fields start at 0, a valid offset, so a -1 can only come from the call. Offsets count
    // letters from 0 in the unmarked word: "чет`а" gives 3.
    static offsets offset(const char* word) {
        offsets o{0, 0};
        o.first = get_preferred_stress_offset(cp(word), o.second);
        return o;
    }
};

TEST_F(PreferredStress, SourcesInTheirOrder) {
    lists_.put(LIST_B_S3_PREFER, {{"да", "д`а"},
                                  {"само", "с'амо"},
                                  {"нещо", "нещо"},
                                  {"вчера", "вч`ера"},
                                  {"празно", std::nullopt}});
    lists_.put(LIST_B_S_SINGLE,
               {{"изтърва", "изтърв`а"}, {"дума", "д`ума"}, {"празно", "пр`азно"}});
    // The text comes back bare although the entry is marked; the offset still reports the mark,
    // before letter 1.
    EXPECT_EQ(preferred("да"), "да");
    EXPECT_EQ(offset("да"), (offsets{1, -1}));
    EXPECT_EQ(preferred("ДЕ"), "де");
    EXPECT_EQ(preferred("само"), "само");
    EXPECT_EQ(offset("само"), (offsets{-1, -1}));
    EXPECT_EQ(preferred("вчера"), "вч`ера");  // the preference before the paradigm
    EXPECT_EQ(preferred("чета"), "чет`а");
    EXPECT_EQ(offset("чета"), (offsets{3, -1}));
    EXPECT_EQ(preferred("дума"), "д`ума");
    EXPECT_EQ(preferred("празно"), "пр`азно");  // a preference without a value is absent
    EXPECT_EQ(preferred("истървъ"), "изтърв`а");
    EXPECT_EQ(preferred("изтървъ"), "изтърв`а");  // turned back into изтърва, looked up again
    EXPECT_EQ(preferred("ОФ-та"), "`ОФ`ЕТА");
    EXPECT_EQ(preferred("две думи"), "");
    EXPECT_EQ(preferred("abc"), "");
    EXPECT_TRUE(test::boxes().empty());

    // A preference without any mark gives an empty result, and the two calls for "нещо" leave one
    // box each.
    EXPECT_EQ(preferred("нещо"), "");
    EXPECT_EQ(offset("нещо"), (offsets{-1, -1}));
    EXPECT_EQ(preferred("непозната"), "");
    EXPECT_EQ(test::boxes(), (std::vector<std::string>{
                                 "Oops!: Broken S3_prefer: нещо нещо",
                                 "Oops!: Broken S3_prefer: нещо нещо",
                                 "Oops!: (2) Липсваща ексклузивна дума в MANUAL, допълни кода! "
                                 "|непозната|",
                             }));
}

TEST_F(PreferredStress, FaultyStressListEntries) {
    lists_.put(LIST_B_S_SINGLE, {{"нищо", "нищо"}, {"сам", "с'ам"}, {"празно", std::nullopt}});
    // Unlike in the preference list, an entry without a mark here still gives the word back.
    EXPECT_EQ(preferred("нищо"), "нищо");
    EXPECT_EQ(offset("нищо"), (offsets{-1, -1}));
    EXPECT_EQ(offset("сам"), (offsets{-1, -1}));  // an apostrophe: no box
    EXPECT_EQ(preferred("празно"), "празно");
    EXPECT_EQ(offset("празно"), (offsets{-1, -1}));
    const std::string missing =
        "Oops!: Missing stress! If correct, add the word (not the comment) to "
        "gl_fixed_without_stress!\r\n\r\nнищо нищо";
    // Both calls for "нищо" report the fault, but the two for "празно" leave one box between them.
    EXPECT_EQ(test::boxes(),
              (std::vector<std::string>{missing, missing, "Oops!: Missing comment! празно"}));
}

TEST_F(PreferredStress, IsPreferredStress) {
    lists_.put(LIST_B_S_SINGLE, {{"дума", "д`ума"}, {"сам", "с'ам"}});
    // "ли" is in no list of this test; its bare form is the preferred one, so the marked form is
    // refused.
    EXPECT_EQ(is_preferred_stress(cp("ли")), 1);
    EXPECT_EQ(is_preferred_stress(cp("л`и")), 0);
    EXPECT_EQ(is_preferred_stress(cp("Д`УМА")), 1);
    EXPECT_EQ(is_preferred_stress(cp("дум`а")), 0);
    EXPECT_EQ(is_preferred_stress(cp("де")), 1);
}

TEST_F(PreferredStress, OffsetsOfTwoStresses) {
    lists_.put(LIST_B_S3_PREFER, {{"по-смели", "п`о-см`ели"}});
    lists_.put(LIST_B_S_SINGLE, {{"смели", "см`ели"}, {"дома", "д'ом`а"}, {"абв", "абв`"}});
    // The first offset belongs to the later mark, and the hyphen counts as a letter: in "по-смели"
    // the "е" is at 5 and the "о" at 1.
    EXPECT_EQ(offset("по-смели"), (offsets{5, 1}));
    EXPECT_EQ(offset("смели"), (offsets{2, -1}));
    // Apostrophes before a mark do not count as letters; a mark past the word gives -1.
    EXPECT_EQ(offset("дома"), (offsets{3, -1}));
    EXPECT_EQ(offset("абв"), (offsets{-1, -1}));
    EXPECT_EQ(offset(""), (offsets{-1, -1}));
    EXPECT_TRUE(test::boxes().empty());
}

TEST_F(PreferredStress, KnownOnlyToTheBuiltInTable) {
    EXPECT_EQ(preferred("по-смели"), "п`о-см`ели");
    // The form found without a list entry reaches the text only; the offsets stay -1.
    EXPECT_EQ(offset("по-смели"), (offsets{-1, -1}));
    EXPECT_EQ(preferred("щът"), "щ`ат");
    EXPECT_EQ(preferred("СТОЙЪ"), "");  // turned back into стоя, which no source knows
    EXPECT_EQ(test::boxes(),
              std::vector<std::string>{
                  "Oops!: (2) Липсваща ексклузивна дума в MANUAL, допълни кода! |СТОя|"});
}

TEST_F(PreferredStress, RankBelow) {
    lists_.put(LIST_B_BULGARIAN, {{"дом", "4990"}, {"кът", std::nullopt}});
    lists_.put(LIST_B_BULGARIAN_CORPUS, {{"кот", "10"}, {"път", std::nullopt}});
    // The value 4990 is not compared as it stands, since the limit 20 passes and 5 does not. The
    // corpus value below is: 10 is under 11 but not under 10.
    EXPECT_EQ(is_rank_below(cp("дом"), 20), 1);
    EXPECT_EQ(is_rank_below(cp("дом"), 5), 0);
    // An entry without a value counts as below any limit tried, even 0, while a word in neither
    // list never does.
    EXPECT_EQ(is_rank_below(cp("кът"), 0), 1);
    EXPECT_EQ(is_rank_below(cp("кот"), 11), 1);
    EXPECT_EQ(is_rank_below(cp("кот"), 10), 0);
    EXPECT_EQ(is_rank_below(cp("път"), 0), 1);
    EXPECT_EQ(is_rank_below(cp("няма"), 100), 0);
}

}  // namespace
