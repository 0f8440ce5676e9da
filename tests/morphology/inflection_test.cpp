// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/inflection.h"

#include "morphology/stress_standin.h"
#include "tests/morphology/full_form_fixture.h"

#include <gtest/gtest.h>

namespace {

using test::cp;

class InflectionTest : public test::FullFormTest {};

// GetBgForm reports no failure. Where no form can be made, because the row or slot is out of
// range, the ending is "-" or the lemma is shorter than the cut, it hands back the lemma itself.
TEST_F(InflectionTest, FormOfEverySlotThatHasAnEnding) {
    struct form_case {
        const char* name;
        const char* lemma;
        int type;
        int slot;
        const char* form;
    };
    // For "жена" in slot 1 the cut of 1 leaves "жен", and the ending "ата" makes "жената".
    const form_case cases[] = {
        {"empty ending, no cut", "бързо", ROW_ADVERB, 0, "бързо"},
        {"cut 1 and an ending", "жена", ROW_41, 0, "жена"},
        {"cut 1, definite", "жена", ROW_41, 1, "жената"},
        {"placeholder letter from before the cut", "чета", ROW_145AZ, 1, "четеш"},
        {"variant slot", "град", ROW_1, 5, "града"},
        {"slot never put into the table", "чета", ROW_145AZ, 30, "четялия"},
        {"ending that begins with a hyphen", "ДНК", ROW_1E, 2, "ДНК-ът"},
        {"slot equal to the slot count", "град", ROW_1, 7, "град"},
        {"verb slot equal to the slot count", "чета", ROW_145AZ, 57, "чета"},
        {"negative slot", "град", ROW_1, -1, "град"},
        {"slot whose ending is \"-\"", "град", ROW_1, 6, "град"},
        {"row outside the table", "град", BGTYPE_ROWS, 0, "град"},
        {"negative row", "град", -1, 0, "град"},
        {"lemma shorter than the cut", "а", ROW_145AZ, 1, "а"},
        {"lemma shorter than the cut, with a placeholder letter", "у", ROW_2, 1, "у"},
        {"empty lemma", "", ROW_41, 1, ""},
    };
    for (const form_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string lemma = cp(c.lemma);
        // The old text must be replaced, also where the result is empty.
        std::string out = "old";
        GetBgForm(lemma, c.type, c.slot, out);
        EXPECT_EQ(test::u8_of_cp(out), c.form);
        EXPECT_EQ(lemma, cp(c.lemma));
    }
}

TEST_F(InflectionTest, FormIsCutTo127Characters) {
    const std::string lemma(200, 'a');
    std::string out;
    GetBgForm(lemma, ROW_41, 1, out);
    // The limit applies to the stem and ending, not to the lemma beforehand: 127 letters less the
    // cut of 1 would leave 126, and the last byte would then be the Cyrillic ending instead of a
    // Latin "a".
    EXPECT_EQ(out, std::string(MAX_FORM_CHARS, 'a'));
    GetBgForm(std::string(MAX_FORM_CHARS, 'b') + "x", ROW_1, 4, out);
    EXPECT_EQ(out.size(), MAX_FORM_CHARS);
    // 120 characters and a three-letter ending make 123, below the limit, so the ending must
    // survive whole.
    GetBgForm(std::string(120, 'b'), ROW_1, 3, out);
    EXPECT_EQ(out, std::string(120, 'b') + cp("ове"));
}

TEST_F(InflectionTest, StressStandInGivesUnstressedFormsAndNoneForSlotsWithoutForm) {
    load(
        "чета 145az\nград 1\nвчера 188\nднес 188\nутре 188\nсега 188\nпосле 188\nвинаги 188\n"
        "никога 188\nчесто 188\nрядко 188\nдалеч 188\nблизо 188\n");
    struct stress_case {
        const char* name;
        const char* lemma;
        int row;
        int slot;
        int result;
        const char* out;
    };
    const stress_case cases[] = {
        {"slot of the table", "чета", ROW_145AZ, 1, 1, "четеш"},
        {"slot never generated", "чета", ROW_145AZ, 30, -1, ""},
        {"slot whose ending is \"-\"", "град", ROW_1, 6, -1, ""},
        {"slot outside the row", "град", ROW_1, 7, -1, ""},
        {"lemma the table does not hold", "липсва", ROW_1, 1, 1, "липсва"},
    };
    for (const stress_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "old";
        EXPECT_EQ(unstressed_form_of_slot(test::u16(c.lemma), out, c.row, c.slot), c.result);
        EXPECT_EQ(test::u8_of_cp(out), c.out);
    }
}

}  // namespace
