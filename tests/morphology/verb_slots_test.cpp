// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/verb_slots.h"

#include "foundation/files/settings.h"
#include "tests/morphology/full_form_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using test::cp;

// Analyses set up one by one, so a form can get any mix of readings. Rows: "1" a masculine noun,
// "106" a possessive pronoun (10 slots), "142" and "143" the verbs with extra slots, "145az" and
// "1451da_" ordinary verbs.
class VerbSlotsTest : public test::FullFormTest {
protected:
    // The base fixture is set up first, and then one table is loaded that the tests of this
    // fixture share. A new form belongs in the table here, and it must not be spelled "gone",
    // which stands for a form that is absent.
    void SetUp() override {
        FullFormTest::SetUp();
        // A row gives the form, its dictionary word, the table row and the slot. Repeating a form
        // gives it several readings. "past1" and "past2" hold the same two slots in opposite
        // order, so a member that looks at a single reading would fail on one of them.
        std::vector<test::hand_analysis> analyses = {
            {"r57", "r", ROW_142, 57},
            {"n1", "n", ROW_1, 1},
            {"p1", "p", ROW_106, 1},
            {"nil", "n", ROW_1, 1},
            {"nil", "v", ROW_145AZ, 20},  // noun, aorist participle
            {"chlen", "v", ROW_145AZ, 22},
            {"chlen", "w", ROW_1451DA_, 3},  // definite participle, present
            {"past1", "v", ROW_145AZ, 10},
            {"past1", "w", ROW_1451DA_, 25},
            {"past2", "v", ROW_145AZ, 25},
            {"past2", "w", ROW_1451DA_, 10},
            {"pres2", "v", ROW_145AZ, 0},
            {"pres2", "w", ROW_1451DA_, 0},  // present of two verbs
            {"presn", "n", ROW_1, 0},
            {"presn", "v", ROW_145AZ, 0},  // noun, present
            {"imp1", "v", ROW_145AZ, 18},
            {"imp2", "v", ROW_145AZ, 18},
            {"imp2", "w", ROW_1451DA_, 18},  // two imperatives
            {"pass2", "v", ROW_145AZ, 38},
            {"pass2", "w", ROW_1451DA_, 38},  // two passive participles
            {"ger2", "v", ROW_145AZ, 56},
            {"ger2", "w", ROW_1451DA_, 56},
            {"code", "n", ROW_1, 1},
            {"code", "v", ROW_145AZ, 41},
            {"code", "w", ROW_1451DA_, 27},  // noun, feminine, plural
            {"code29", "v", ROW_145AZ, 29},
            {"code29", "w", ROW_1451DA_, 50},
        };
        // One form per slot of row "143": s00 ... s67.
        for (int s = 0; s < 68; ++s) {
            // Eight bytes hold "s", two digits and the terminating zero with room to spare, and
            // snprintf never writes past the size it is given.
            char form[8];
            std::snprintf(form, sizeof form, "s%02d", s);
            analyses.push_back({form, "s", ROW_143, s});
        }
        load_analyses(std::move(analyses));
    }
};

// Must spell names just as the loop in SetUp does, with the number padded to two digits: slot 5 is
// "s05". With another spelling the lookup would meet an absent form and the members would answer
// 0.
std::string slot_form(int s) {
    char form[8];
    std::snprintf(form, sizeof form, "s%02d", s);
    return form;
}

// "20-28 38-55": the slots of a member, as ranges and single slots.
std::set<int> slots(std::string_view text) {
    // "20-28 38-55" gives 9 + 18 = 27 slots. The set makes overlapping ranges harmless, and an
    // empty text gives an empty set.
    std::set<int> out;
    std::istringstream in{std::string(text)};
    std::string range;
    while (in >> range) {
        // Without a dash, find returns npos, substr then takes the whole token, and first and last
        // are equal. A negative slot can't be written: its dash would be found at 0 and stoi would
        // throw on the empty text before it.
        const std::size_t dash = range.find('-');
        const int first = std::stoi(range.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(range.substr(dash + 1));
        for (int s = first; s <= last; ++s) out.insert(s);
    }
    return out;
}

// Pairs a function with the slots it must accept, written in the notation that slots() reads. The
// name is used for the trace of a failing check.
struct member {
    const char* name;
    int (*query)(std::string_view);
    const char* slots;
};

// Every one-argument member with its slot condition.
const member MEMBERS[] = {
    {"TypeVerbAN", TypeVerbAN, "38-46"},
    {"TypeVerbASHT", TypeVerbASHT, "47-55"},
    {"TypeVerbEIKI", TypeVerbEIKI, "56"},
    {"TypeVerb28_55", TypeVerb28_55, "28 55"},
    {"TypeVerb38_55", TypeVerb38_55, "38-55"},
    {"TypeVerb38_56", TypeVerb38_56, "38-56"},
    {"TypeVerb20_55", TypeVerb20_55, "20-55"},
    {"TypeVerb27_36_45_54", TypeVerb27_36_45_54, "27 36 45 54"},
    {"TypeVerb_TE_5_11_17_27_36", TypeVerb_TE_5_11_17_27_36, "5 11 17 27 36"},
    {"TypeVerbIL", TypeVerbIL, "20-28"},
    {"TypeVerbANAT", TypeVerbANAT, "20-28 38-55"},
    {"TypeVerbImperative", TypeVerbImperative, "18 19"},
    {"TypeVerbImperativeOnly", TypeVerbImperativeOnly, "18 19"},
    {"TypeVerb38_55_NE_SEGASHNO", TypeVerb38_55_NE_SEGASHNO, "38-55"},
    {"TypeVerb38_56_NE_SEGASHNO", TypeVerb38_56_NE_SEGASHNO, "38-56"},
    {"TypeVerbANAT_NECHLENUVANO", TypeVerbANAT_NECHLENUVANO, "20 23 25 27 38 41 43 45 47 50 52 54"},
    {"TypeVerbSH", TypeVerbSH, "1"},
    {"TypeVerbLI27", TypeVerbLI27, "27"},
    {"TypeVerbDA", TypeVerbDA, "0-5"},
    {"TypeVerb_minal_vr_nechlen_prich", TypeVerb_minal_vr_nechlen_prich,
     "6-17 20 23 25 27 29 32 34 36"},
    {"TypeVerb_nechlen_prich", TypeVerb_nechlen_prich, "0-17 20 23 25 27 29 32 34 36"},
    {"TypeVerb_CHLEN_IL", TypeVerb_CHLEN_IL, "21 22 24 26 28"},
    {"TypeVerb_0_37", TypeVerb_0_37, "0-37"},
    {"TypeVerb_0_46", TypeVerb_0_46, "0-46"},
    {"TypeVerb_PRICH", TypeVerb_PRICH, "20-57"},
    {"TypeVerb_NO_PRICH", TypeVerb_NO_PRICH, "0-19"},
    {"TypeVerb_NO_PRICH_Only", TypeVerb_NO_PRICH_Only, "0-19"},
    {"TypeVerb_shte_ti_se0235", TypeVerb_shte_ti_se0235, "0 1 3 5"},
};

// The expected answer of TypeVerbANAT_NECHLENUVANO, which tells four kinds of form apart instead
// of answering 1. The runs starting at 20, 38 and 47 share the offsets 0, 3, 5 and 7 for codes 1
// to 4: slot 41 is 38 + 3, so its code is 2.
int gender_code(int slot) {
    switch (slot) {
        case 20:
        case 38:
        case 47:
            return 1;
        case 23:
        case 41:
        case 50:
            return 2;
        case 25:
        case 43:
        case 52:
            return 3;
        case 27:
        case 45:
        case 54:
            return 4;
        default:
            return 0;
    }
}

// Crosses the whole member table with the 68 slots of one verb, so a slot wrongly accepted is
// caught as surely as one left out.
TEST_F(VerbSlotsTest, EveryMemberOnEverySlotOfAVerb) {
    for (const member& m : MEMBERS) {
        SCOPED_TRACE(m.name);
        const std::set<int> yes = slots(m.slots);
        for (int s = 0; s < 68; ++s) {
            SCOPED_TRACE(s);
            // The function pointer picks out the one member that returns a code. The others must
            // return exactly 1, not just something other than 0.
            const int expected =
                m.query == TypeVerbANAT_NECHLENUVANO ? gender_code(s) : (yes.count(s) ? 1 : 0);
            EXPECT_EQ(m.query(slot_form(s)), expected);
        }
        EXPECT_EQ(m.query("gone"), 0) << "absent form";
        // Slot 1 is in the lists of several members, TypeVerbSH and TypeVerbDA among them. A
        // member that tested the slot without asking whether the row is a verb would answer 1
        // here.
        EXPECT_EQ(m.query("n1"), 0) << "a noun in slot 1";
        EXPECT_EQ(m.query("p1"), 0) << "a pronoun in slot 1";
    }
}

// The slot test the lemma patterns and the adjective-like participle test share must hold the
// same slots as TypeVerbANAT, up to each edge of its two runs.
TEST(AdjectivalParticiple, SlotsOfTheAoristPassiveAndPresentActiveParticiples) {
    // The loop also passes -1, 68 and 69, which no form in the fixture has, so numbers outside the
    // table must simply give false.
    const std::set<int> yes = slots("20-28 38-55");
    for (int s = -1; s < 70; ++s) EXPECT_EQ(is_adjectival_participle(s), yes.count(s) == 1) << s;
}

// Asks each of the 68 forms for each of the 68 slots; only the pairs with equal numbers may give
// 1.
TEST_F(VerbSlotsTest, GivenSlot) {
    for (int form = 0; form < 68; ++form)
        for (int s = 0; s < 68; ++s) {
            SCOPED_TRACE(std::to_string(form) + " asked for " + std::to_string(s));
            EXPECT_EQ(TypeVerbSUF_ID(slot_form(form), s), form == s ? 1 : 0);
        }
    EXPECT_EQ(TypeVerbSUF_ID("r57", 57), 1);
    EXPECT_EQ(TypeVerbSUF_ID("r57", 56), 0);
    EXPECT_EQ(TypeVerbSUF_ID("n1", 1), 0);
    // "s00" is in slot 0, and the low seven bits of 128 are 0 as well, so a slot number cut to
    // seven bits would match here by mistake.
    for (int far : {-1, 128, 1000}) EXPECT_EQ(TypeVerbSUF_ID("s00", far), 0);
}

// Forms with more than one reading show whether a member wants one fitting reading, wants them all
// to fit, or takes the first that fits.
TEST_F(VerbSlotsTest, SeveralReadings) {
    struct reading_case {
        const char* name;
        int (*query)(std::string_view);
        const char* form;
        int expected;
    };
    // The "only" members differ. TypeVerbImperativeOnly refuses "imp2" although both its readings
    // are imperatives, while TypeVerb_NO_PRICH_Only accepts "pres2" with two verbs and refuses
    // "presn" because of its noun. For "code", slot 41 gives 2 before slot 27 could give 4.
    const reading_case cases[] = {
        {"noun then aorist participle", TypeVerbANAT, "nil", 1},
        {"noun then aorist participle, any participle", TypeVerb20_55, "nil", 1},
        {"definite participle before a present form", TypeVerb_CHLEN_IL, "chlen", 1},
        {"aorist, then indefinite participle", TypeVerb_minal_vr_nechlen_prich, "past1", 1},
        {"indefinite participle, then aorist", TypeVerb_minal_vr_nechlen_prich, "past2", 1},
        {"aorist, then participle, finite", TypeVerb_nechlen_prich, "past1", 1},
        {"participle, then aorist, finite", TypeVerb_nechlen_prich, "past2", 1},
        {"second gerund of 142", TypeVerb_PRICH, "r57", 1},
        {"two present forms, all finite", TypeVerb_NO_PRICH_Only, "pres2", 1},
        // The record's own analysis is the present form; the walk must still see the noun.
        {"noun and present form, all finite", TypeVerb_NO_PRICH_Only, "presn", 0},
        {"noun and present form, some finite", TypeVerb_NO_PRICH, "presn", 1},
        {"one imperative", TypeVerbImperativeOnly, "imp1", 1},
        {"two imperatives, only", TypeVerbImperativeOnly, "imp2", 0},
        {"two imperatives, any", TypeVerbImperative, "imp2", 1},
        {"two passive participles, only", TypeVerb38_55_NE_SEGASHNO, "pass2", 0},
        {"two gerunds, only", TypeVerb38_56_NE_SEGASHNO, "ger2", 0},
        {"two gerunds, any", TypeVerb38_56, "ger2", 1},
        {"noun, feminine passive, plural aorist: the first counts", TypeVerbANAT_NECHLENUVANO,
         "code", 2},
        {"imperfect participle passed over", TypeVerbANAT_NECHLENUVANO, "code29", 2},
    };
    for (const reading_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.query(c.form), c.expected);
    }
    // Slot 27 is the last reading listed for "code". The search by slot must go on past the noun
    // and slot 41, where the gender code above has already stopped.
    EXPECT_EQ(TypeVerbSUF_ID("code", 27), 1);
}

}  // namespace
