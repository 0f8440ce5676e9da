// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/movable_stress.h"

#include "tests/stress/word/stress_word_fixture.h"

#include <gtest/gtest.h>

namespace {

using test::cp;

// Known forms: изтърва and дела are spoken as their neighbours decide (their stressed finals are
// undecided without context), реша always reduces its final, вода is plain; окова, ора (verbs
// like кова) and намаля are undecided too.
class MovableStress : public test::StressWordTest {
protected:
    void SetUp() override {
        StressWordTest::SetUp();
        // The type given here is part of the key in the stress list below: изтърва 188 is looked
        // up as изтърва_188, so the two must change together. врат needs no entry, since a
        // one-syllable lemma is stressed on its only vowel.
        load(
            "изтърва 188\nдела 188\nреша 188\nвода 188\nкума 188\nсера 188\nокова 151az\nора "
            "151az\n"
            "намаля 188\nврат 188\nпосле 188\n");
        lists_.put(LIST_B_STRESS_FILE3, {{"изтърва_188", "изтърв`а"},
                                         {"дела_188", "дел`а"},
                                         {"реша_188", "реш`а"},
                                         {"вода_188", "в`ода"},
                                         {"кума_188", "к`ума"},
                                         {"сера_188", "с`ера"},
                                         {"окова_151az", "оков`а"},
                                         {"ора_151az", "ор`а"},
                                         {"намаля_188", "намал`я"},
                                         {"после_188", "п`осле"}});
    }
};

struct word_case {
    const char* word;
    int expected;
};

// Takes the function under test as a pointer, so that one table format serves them all. The string
// made by cp lives until the call returns, which is long enough for the view passed to it.
void expect_all(int (*test)(std::string_view), std::initializer_list<word_case> cases) {
    for (const word_case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(test(cp(c.word)), c.expected);
    }
}

TEST_F(MovableStress, ListsAndUndecidedFormsMoveUnlessSkipped) {
    // Two marks in a value give two possible stresses. вода is plain by its pronunciation, so it
    // is movable here through this list alone, and абвгд shows that a listed word need not be a
    // known form.
    lists_.put(LIST_B_S3_BULK, {{"вода", "в`од`а"}, {"абвгд", "`абвгд"}, {"после", "п`осл`е"}});
    lists_.put(LIST_B_S3_MANUAL, {{"реша", "реш`а"}});
    // The skip list wins over both other reasons: после is in the bulk list and дела is undecided
    // by its pronunciation, yet both give 0.
    lists_.put(LIST_B_S3_SKIP, {{"после", "1"}, {"дела", "1"}});
    expect_all(is_stress_movable, {
                                      {"вода", 1},
                                      {"ВОДА", 1},
                                      {"реша", 1},
                                      {"после", 0},
                                      {"изтърва", 1},
                                      {"дела", 0},
                                      {"абвгд", 1},
                                      {"еждз", 0},
                                  });
    // This function looks at the pronunciation and not at the lists: дела gives 1 although it is
    // skipped, and вода gives 0 although it is in the bulk list.
    expect_all(is_stress_reduction,
               {{"изтърва", 1}, {"дела", 1}, {"реша", 0}, {"вода", 0}, {"абвгд", 0}, {"еждз", 0}});
}

// Without lists реша, вода and абвгд lose their 1 from the test above, while изтърва keeps it,
// being undecided.
TEST_F(MovableStress, NoListsLeaveOnlyThePronunciation) {
    expect_all(is_stress_movable, {{"изтърва", 1}, {"реша", 0}, {"вода", 0}, {"абвгд", 0}});
}

TEST_F(MovableStress, FinalsOfAAndJa) {
    lists_.put(LIST_B_S3_BULK, {{"мама", "м`ам`а"}, {"град", "гр`ад"}});
    // Three answers are possible: 1 for реша, whose final is always reduced, 2 for an undecided
    // final such as that of изтърва, and 0 for the rest. The word may already carry its mark, as
    // дел`а does, and capitals make no difference. Unknown forms such as абвгда give 0.
    expect_all(is_stress_reduction2, {
                                         {"кума", 2},
                                         {"КУМА", 2},
                                         {"изтърва", 2},
                                         {"реша", 1},
                                         {"вода", 0},
                                         {"дел`а", 2},
                                         {"врат", 2},
                                         // the last alternative, мам`а, is plain
                                         {"мама", 0},
                                         {"град", 0},
                                         {"бят", 0},
                                         {"ат", 0},
                                         {"абвгда", 0},
                                     });
}

TEST_F(MovableStress, FinalsThatTheContextStresses) {
    lists_.put(LIST_B_S3_BULK, {{"дела", "д`ел`а"}});
    // сера and кума give 1 although their stored stress is on the first vowel. изтърва, which is
    // stressed on its final, gives 0 as long as the bulk list lacks it.
    expect_all(is_stress_reduction_THREE, {{"сера", 1},
                                           {"кума", 1},
                                           {"дела", 1},
                                           {"изтърва", 0},
                                           {"реша", 0},
                                           {"вода", 0},
                                           {"намълча", 0}});
    // The entry alone turns the answer for изтърва from 0 to 1.
    lists_.put(LIST_B_S3_BULK, {{"изтърва", "изтърв`а"}});
    expect_all(is_stress_reduction_THREE, {{"изтърва", 1}});
}

TEST_F(MovableStress, OnlyThePronunciationUndecided) {
    // окова, ора and намаля are left to their own rules whatever their stressed form says.
    expect_all(is_stress_reduction, {{"окова", 1}, {"ора", 1}, {"намаля", 1}});
    // The wider test accepts all three verbs, so the zeros below come from the narrower function
    // and not from their pronunciation.
    expect_all(is_stress_reduction_ONLY,
               {{"изтърва", 1}, {"дела", 1}, {"окова", 0}, {"ора", 0}, {"намаля", 0}, {"реша", 0}});
    // A listed word no longer rests on its pronunciation alone, so изтърва falls from 1 to 0 while
    // дела, which is not listed, stays at 1. The same entry has the opposite effect in
    // is_stress_reduction_THREE.
    lists_.put(LIST_B_S3_BULK, {{"изтърва", "изтърв`а"}});
    expect_all(is_stress_reduction_ONLY, {{"изтърва", 0}, {"дела", 1}});
}

}  // namespace
