// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/hooks.h"

#include "morphology/analysis.h"
#include "morphology/imperatives.h"
#include "morphology/stress_standin.h"
#include "tests/stress/word/stress_word_fixture.h"

#include <gtest/gtest.h>

namespace {

using test::cp;
using test::u8_of_cp;

class WordStressHooks : public test::StressWordTest {
protected:
    void SetUp() override {
        StressWordTest::SetUp();
        // Lemma data shorter than 100 bytes is refused: the adverbs fill it up.
        load(
            "чета 145az\nчета 41\nплета 145az\nмир 1\nмира 41\nвчера 188\nднес 188\nутре "
            "188\nсега 188\nпосле 188\nвинаги 188\nникога 188\n");
        // The verb and the noun чета share a spelling and differ in stress, so the paradigm number
        // in the key is what keeps them apart.
        lists_.put(LIST_B_STRESS_FILE3, {{"чета_145az", "чет`а"},
                                         {"чета_41", "ч`ета"},
                                         {"плета_145az", "плет`а"},
                                         {"мир_1", "м`ир"},
                                         {"мира_41", "м`ира"}});
        lists_.put(LIST_B_S3_BULK, {{"мира", "м`ира"}});
    }
};

TEST_F(WordStressHooks, TypeStringsShowRealStressesOnceInstalled) {
    std::string out;
    EXPECT_EQ(gl_stressed_form_source, &unstressed_form_of_slot);
    GetBgType_WithStress(cp("мира"), out);
    EXPECT_EQ(u8_of_cp(out),
              "(2) (мира: м`ир 1 същ. м.р. suf:1), (мира: м`ир 1 същ. м.р. suf:5), "
              "(мира: м`ира 41 същ. ж.р. suf:0)");

    install_word_stress_hooks();
    GetBgType_WithStress(cp("мира"), out);
    EXPECT_EQ(u8_of_cp(out),
              "(2) (м`ира: м`ир 1 същ. м.р. suf:1), (м`ира: м`ир 1 същ. м.р. suf:5), "
              "(м`ира: м`ира 41 същ. ж.р. suf:0)");
    EXPECT_TRUE(test::boxes().empty());
}

TEST_F(WordStressHooks, VerbQueriesCompareRealStresses) {
    install_word_stress_hooks();
    std::string out;
    // плети has no entry in the lists; its mark on the second vowel matches that of its lemma,
    // плет`а.
    EXPECT_EQ(is_imperative_only(cp("плети"), &out), 1);
    EXPECT_EQ(u8_of_cp(out), "плет`и");
    EXPECT_EQ(is_verb_da(cp("чета"), &out), 1);
    EXPECT_EQ(u8_of_cp(out), "чет`а");
    // The noun чета is stressed on its first vowel, the verb on its last: they do not agree.
    EXPECT_EQ(is_verb_da_strict(cp("чета"), &out), 0);
    EXPECT_TRUE(test::boxes().empty());
}

}  // namespace
