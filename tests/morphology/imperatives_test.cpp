// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/imperatives.h"

#include "foundation/base/encoding.h"
#include "morphology/inflection.h"
#include "morphology/stress_standin.h"
#include "tests/morphology/full_form_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

namespace {

using test::cp;

// "чета" is also the noun "чета" (a band), whose plural "чети" is the verb's imperative; "пера"
// (to wash) and "перя" (to ruffle) share the imperative "пери".
constexpr std::string_view IMPERATIVE_LEMMAS =
    "чета 145az\nчета 41\nплета 145az\nпера 170az\nперя 173az\nразглася 173az\nмир 1\n"
    "вчера 188\nднес 188\nутре 188\n";

// The stressed forms the tests give, by lemma (UTF-8), row and slot; "" stands for a slot without
// a form. Analyses not listed get their plain form.
using stress_key = std::tuple<std::string, int, int>;
std::map<stress_key, std::string> g_stressed;

signed char test_stress(std::u16string_view lemma, std::string& out, int row, int slot) {
    out.clear();
    const auto it = g_stressed.find({utf16_to_utf8(lemma), row, slot});
    if (it == g_stressed.end()) {
        GetBgForm(utf16_to_cp1251(lemma), row, slot, out);
        return 1;
    }
    if (it->second.empty()) return -1;
    out = cp(it->second);
    return 1;
}

class ImperativesTest : public test::FullFormTest {
protected:
    void SetUp() override {
        FullFormTest::SetUp();
        load(IMPERATIVE_LEMMAS);
        g_stressed = {
            {{"чета", ROW_41, 0}, "ч`ета"},
            {{"чета", ROW_41, 2}, "ч`ети"},
            {{"чета", ROW_145AZ, 0}, "чет`а"},
            {{"чета", ROW_145AZ, 4}, "чет`ете"},
            {{"чета", ROW_145AZ, 18}, "чет`и"},
            {{"чета", ROW_145AZ, 19}, "чет`ете"},
            {{"чета", ROW_145AZ, 6}, "чет`ох"},
            {{"плета", ROW_145AZ, 18}, "плет`и"},
            {{"пера", ROW_170AZ, 18}, "пер`и"},
            {{"перя", ROW_173AZ, 2}, "п`ери"},
            {{"перя", ROW_173AZ, 7}, "п`ери"},
            {{"перя", ROW_173AZ, 8}, "п`ери"},
            {{"перя", ROW_173AZ, 18}, "п`ери"},
            {{"разглася", ROW_173AZ, 0}, "разглас`я"},
            {{"разглася", ROW_173AZ, 5}, "разглас`ят"},
        };
        gl_stressed_form_source = test_stress;
    }
    void TearDown() override {
        g_stressed.clear();
        FullFormTest::TearDown();
    }
};

std::string u8(const std::string& s) { return test::u8_of_cp(s); }

struct verb_case {
    const char* word;
    int da;
    int da_strict;
    int unique;
    const char* form;  // what is_verb_da writes
};

TEST_F(ImperativesTest, VerbReadingsAgreeOnOneStress) {
    const verb_case cases[] = {
        // the noun "че`та" reads differently from the verb
        {"чета", 1, 0, 1, "чет`а"},
        {"ЧЕТА", 1, 0, 1, "чет`а"},
        {"четете", 1, 1, 1, "чет`ете"},
        {"четох", 0, 0, 1, ""},
        // one present-tense reading ("перя"); the imperative of "пера" is stressed differently
        {"пери", 1, 1, 0, "п`ери"},
        {"разглася", 0, 1, 0, ""},
        {"РАЗГЛАСЯ", 0, 1, 0, ""},
        {"разгласят", 0, 0, 0, ""},
        {"мир", 0, 0, 0, ""},
        {"липсва", 0, 0, 0, ""},
        {"", 0, 0, 0, ""},
    };
    for (const verb_case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string out = "old";
        EXPECT_EQ(is_verb_da(cp(c.word), &out), c.da);
        EXPECT_EQ(u8(out), c.form);
        EXPECT_EQ(is_verb_da_strict(cp(c.word), &out), c.da_strict);
        EXPECT_EQ(is_verb_stress_unique(cp(c.word), &out), c.unique);
        EXPECT_EQ(is_verb_da(cp(c.word)), c.da);
    }
}

TEST_F(ImperativesTest, StrictVerbQueryAcceptsANounReadingStressedAlike) {
    std::string out;
    EXPECT_EQ(is_verb_da_strict(cp("чета"), &out), 0);
    // The first candidate's form is handed out at once.
    EXPECT_EQ(u8(out), "чет`а");
    g_stressed[{"чета", ROW_41, 0}] = "чет`а";
    EXPECT_EQ(is_verb_da_strict(cp("чета"), &out), 1);
    EXPECT_EQ(u8(out), "чет`а");
    // A noun reading without a stressed form cannot agree.
    g_stressed[{"чета", ROW_41, 0}] = "";
    EXPECT_EQ(is_verb_da_strict(cp("чета"), &out), 0);
    EXPECT_EQ(is_verb_da(cp("чета"), &out), 1);
}

TEST_F(ImperativesTest, ACandidateWithoutAStressedFormEndsTheQuery) {
    g_stressed[{"чета", ROW_145AZ, 4}] = "";
    std::string out;
    EXPECT_EQ(is_verb_da(cp("четете"), &out), 0);
    EXPECT_EQ(is_verb_stress_unique(cp("четете"), &out), 0);
    EXPECT_EQ(get_imperative_stress(cp("четете"), &out), 1);
    EXPECT_EQ(u8(out), "чет`ете");
}

TEST_F(ImperativesTest, DifferingVerbFormsEndTheQueryAfterTheFirstIsHandedOut) {
    std::string out;
    EXPECT_EQ(is_verb_stress_unique(cp("пери"), &out), 0);
    EXPECT_EQ(u8(out), "пер`и");
}

struct imperative_case {
    const char* word;
    int result;
    const char* out1;
    const char* out2;
};

TEST_F(ImperativesTest, GetImperativeStressWithItsSecondOutput) {
    const imperative_case cases[] = {
        {"плети", 1, "плет`и", ""},
        // the other reading is a present-tense verb form
        {"четете", 1, "чет`ете", ""},
        // a second, differing imperative
        {"пери", 0, "пер`и", "п`ери"},
        // the noun "че`ти" is no verb and is stressed differently
        {"чети", 0, "чет`и", ""},
        {"чета", 0, "", ""},
        {"липсва", 0, "", ""},
    };
    for (const imperative_case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string out1 = "old";
        std::string out2 = "old";
        EXPECT_EQ(get_imperative_stress(cp(c.word), &out1, &out2), c.result);
        EXPECT_EQ(u8(out1), c.out1);
        EXPECT_EQ(u8(out2), c.out2);
    }
    // Without the second output a differing imperative is passed over.
    std::string out1;
    EXPECT_EQ(get_imperative_stress(cp("пери"), &out1), 1);
    EXPECT_EQ(u8(out1), "пер`и");
    EXPECT_EQ(get_imperative_stress(cp("пери")), 1);
    // A noun reading stressed like the imperative does not stand in the way.
    g_stressed[{"чета", ROW_41, 2}] = "чет`и";
    EXPECT_EQ(get_imperative_stress(cp("чети"), &out1), 1);
}

TEST_F(ImperativesTest, ImperativeOnly) {
    const imperative_case cases[] = {
        {"плети", 1, "плет`и", ""},
        {"четете", 0, "", ""},
        // the present tense of "перя" comes before its differing imperative
        {"пери", 0, "", ""},
        {"чети", 0, "", ""},
        {"мир", 0, "", ""},
        {"", 0, "", ""},
    };
    for (const imperative_case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string out1 = "old";
        std::string out2 = "old";
        EXPECT_EQ(is_imperative_only(cp(c.word), &out1, &out2), c.result);
        EXPECT_EQ(u8(out1), c.out1);
        EXPECT_EQ(u8(out2), c.out2);
    }
    // Readings without a stressed form are passed over.
    g_stressed[{"чета", ROW_145AZ, 4}] = "";
    std::string out1;
    EXPECT_EQ(is_imperative_only(cp("четете"), &out1), 1);
    EXPECT_EQ(u8(out1), "чет`ете");
    // Two imperatives stressed differently: still imperative only, the second form in out2.
    g_stressed[{"перя", ROW_173AZ, 2}] = "";
    g_stressed[{"перя", ROW_173AZ, 7}] = "";
    g_stressed[{"перя", ROW_173AZ, 8}] = "";
    std::string out2;
    EXPECT_EQ(is_imperative_only(cp("пери"), &out1, &out2), 1);
    EXPECT_EQ(u8(out1), "пер`и");
    EXPECT_EQ(u8(out2), "п`ери");
}

// A test's stress source must not leak into the next run; the stand-in, which places no stress
// marks yet, gives every reading of a form the same plain form.
TEST_F(ImperativesTest, AResetBringsBackTheStandIn) {
    reset_morphology_state();
    EXPECT_EQ(gl_stressed_form_source, &unstressed_form_of_slot);
    test::complete_paradigm_table();
    load(IMPERATIVE_LEMMAS);
    std::string out;
    EXPECT_EQ(is_verb_da_strict(cp("чета"), &out), 1);
    EXPECT_EQ(u8(out), "чета");
    std::string out2;
    EXPECT_EQ(get_imperative_stress(cp("пери"), &out, &out2), 1);
    EXPECT_EQ(u8(out2), "");
}

}  // namespace
