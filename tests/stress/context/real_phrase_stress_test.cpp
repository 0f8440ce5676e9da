// SPDX-License-Identifier: GPL-2.0-or-later
// Phrases and words stressed with the lists and the full-form table of the start folder the build
// assembles: the money "пари" and the verb "паря" come back with the stresses of the corrected
// seed, and a word of two readings with its preferred one.
#include "foundation/state.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"
#include "morphology/state.h"
#include "stress/context/phrase_stress.h"
#include "stress/context/preferred_stress.h"
#include "stress/context/state.h"
#include "stress/word/inflected_stress.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/stress/context/real_start_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using test::cp;
using test::u8_of_cp;

class RealPhraseStress : public test::RealStartTest {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        ASSERT_EQ(load_start_folder(SLOVO_START_FOLDER), "");
        ASSERT_GT(bgmul_ct, 0);
    }

    static std::string phrase(const std::string& utf8) {
        std::vector<char> out(512, 'X');
        const std::string in = cp(utf8);
        put_stress_on_phrase(in.c_str(), nullptr, out.data(), out.size(), -1, 1, nullptr);
        return u8_of_cp(out.data());
    }
    static std::string word(const std::string& utf8) {
        std::string out;
        if (get_stress_from_nonlemma(cp(utf8), out) != 1) return "(unknown)";
        return u8_of_cp(out);
    }
};

TEST_F(RealPhraseStress, MoneyIsPariStressedOnTheEnding) {
    const std::string stressed = phrase("Тя има много пари.");
    EXPECT_NE(stressed.find("пар`и"), std::string::npos) << stressed;
    EXPECT_EQ(stressed.find("п`ари"), std::string::npos) << stressed;
}

TEST_F(RealPhraseStress, TheVerbAndTheNounTakeTheCorrectedStresses) {
    const std::pair<const char*, const char*> cases[] = {
        {"паря", "пар`я"}, {"пари", "пар`и"},   {"парите", "пар`ите"},
        {"пара", "пар`а"}, {"парих", "пар`их"},
    };
    for (const auto& [plain, stressed] : cases) EXPECT_EQ(word(plain), stressed) << plain;
}

TEST_F(RealPhraseStress, AWordOfTwoReadingsTakesItsPreferredStress) {
    // The noun's own reading over the form of another lemma, the seed's choice, the plural of an
    // adjective over a name, and the corrected seed lines.
    const std::pair<const char*, const char*> cases[] = {
        {"душа", "душ`а"},         {"коза", "коз`а"},           {"война", "войн`а"},
        {"механика", "мех`аника"}, {"дали", "дал`и"},           {"добри", "добр`и"},
        {"морско", "м`орско"},     {"морски", "м`орски"},       {"часът", "час`ът"},
        {"гърба", "гърб`а"},       {"скоростта", "скоростт`а"},
    };
    for (const auto& [plain, stressed] : cases) {
        std::string out;
        get_preferred_stress(cp(plain), out);
        EXPECT_EQ(u8_of_cp(out), stressed) << plain;
    }
}

}  // namespace
