// SPDX-License-Identifier: GPL-2.0-or-later
// The verb rule groups after the homograph cascade, on small lists of our own: the forms after
// "да" and "ще" and the "макар" before them, the present after "нека", the non-verb form after a
// preposition-only word, the subject that hands the word on, and the rule tables' generator.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/stress/stress_pass.h"
#include "foundation/files/folders.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "stress/word/reduction.h"
#include "tests/engine/stress_text_test.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"

namespace {

using test::cp;
using test::u8_of_cp;

// The default stress of a few words; the reduction leaves a stressed final to the context.
const std::map<std::string, std::string>& vgt_paradigm_stress() {
    static const std::map<std::string, std::string> m = {{cp("стоя"), cp("сто`я")},
                                                         {cp("чета"), cp("чет`а")}};
    return m;
}
int vgt_nonlemma(std::string_view form, std::string& out) {
    const auto hit = vgt_paradigm_stress().find(std::string(form));
    if (hit == vgt_paradigm_stress().end()) return -1;
    out = hit->second;
    return 1;
}
int vgt_reduction(std::string_view, std::string_view, std::string& word, std::FILE*) {
    return word.ends_with(cp("`я")) || word.ends_with(cp("`а")) ? REDUCTION_UNDECIDED
                                                                : REDUCTION_PLAIN;
}

class VerbGroups : public test::StressTextTest {
protected:
    void SetUp() override {
        StressTextTest::SetUp();
        gl_default_stress_services = {vgt_nonlemma, vgt_reduction};
        gl_dir_res = results_.path().string();
        // Every word of the tests passes the gate.
        manual_ = test::TestList{{"води", "в`од`и"}, {"говори", "гов`ори"}, {"зова", "зов`а"},
                                 {"пече", "п`еч`е"}, {"тая", "т`ая"},       {"е", "`е"}};
        install(LIST_B_S3_MANUAL, manual_);
    }
    void TearDown() override {
        gl_default_stress_services = default_stress_standards();
        StressTextTest::TearDown();
    }

    test::TempFolder results_{"verb_groups"};
    test::TestList manual_;
    test::TestList auto_da_;
    test::TestList auto_da_strict_;
    test::TestList forbidden_;
    test::TestList prepositions_;
};

// ---- after "да" and "ще" ----

TEST_F(VerbGroups, AfterDaOrShteTheWordTakesItsFormForThatContext) {
    auto_da_ = test::TestList{{"пече", "печ`е"}};
    install(LIST_B_STR_AUTO_DA, auto_da_);
    const struct {
        const char* text;
        const char* out;
    } cases[] = {
        {"да стоя", "да стоЙ`Ъ"},
        {"макар да стоя", "макар да стоя"},
        {"макар за да стоя", "макар за да стоЙ`Ъ"},
        {"макар че да стоя", "макар че да стоЙ`Ъ"},
        {"макар той да стоя", "макар той да стоя"},
        {"ще го зова", "ще го зов`Ъ"},
        {"да не го зова", "да не го зов`Ъ"},
        {"макар да не го зова", "макар да не го зова"},
        {"ще си се зова", "ще си се зов`Ъ"},
        {"ако ще тая", "ако ще тая"},
        // The default stress whose ending waited, and a form of the list.
        {"да чета", "да чет`Ъ"},
        {"чета", "чета"},
        {"да пече", "да печ`е"},
        // A separator that is not white breaks the context.
        {"да, стоя", "да, стоя"},
    };
    for (const auto& c : cases) EXPECT_EQ(stressed(c.text), c.out) << c.text;
}

TEST_F(VerbGroups, AnOverrideWordStaysInTheContextAfterMakarButEDoesNotEnter) {
    stress_window w = window("макар да говори", "говори");
    EXPECT_TRUE(verb_after_da(w, frame_));
    EXPECT_TRUE(w.stress_slot.empty()) << "no row names it and no list holds it";
    w = window("макар да стоя", "стоя");
    EXPECT_FALSE(verb_after_da(w, frame_));
    w = window("да е", "е");
    EXPECT_FALSE(verb_after_da(w, frame_));
}

TEST_F(VerbGroups, AWordInTheContextLeavesTheOtherGroups) {
    // "пече" after "да" is in the context: "нека" farther back does not reach it.
    auto_da_strict_ = test::TestList{{"пече", "печ`е"}};
    install(LIST_B_STR_AUTO_DA_STRICT, auto_da_strict_);
    EXPECT_EQ(stressed("нека да пече"), "нека да пече");
    EXPECT_EQ(stressed("Нека пече"), "Нека печ`е");
    EXPECT_EQ(stressed("Нека не пече"), "Нека не печ`е");
    EXPECT_EQ(stressed("Нека тя пече"), "Нека тя печ`е");
}

// ---- the forbidden-verb group ----

TEST_F(VerbGroups, AfterAPrepositionOnlyWordTheNonVerbFormEvenCapitalised) {
    forbidden_ = test::TestList{{"води", "вод`и"}};
    install(LIST_B_STR_VERB_FORBIDDEN, forbidden_);
    prepositions_ = test::TestList{{"към", "към"}};
    install(LIST_B_BULGARIAN_192_VERB, prepositions_);
    EXPECT_EQ(stressed("Гледа към води"), "Гледа към вод`и");
    EXPECT_EQ(stressed("Гледа към Води"), "Гледа към Вод`и");
    EXPECT_EQ(stressed("Гледа без повече води"), "Гледа без повече вод`и");
    // With no finite verb that the search can see, nothing.
    EXPECT_EQ(stressed("Гледа Води"), "Гледа Води");
}

TEST_F(VerbGroups, AfterItsSubjectTheWordGoesToThePresentOrAorist) {
    forbidden_ = test::TestList{{"води", "вод`и"}};
    install(LIST_B_STR_VERB_FORBIDDEN, forbidden_);
    for (const char* text : {"той води", "Тя се води", "никой не води", "а тя не води"}) {
        stress_window w = window(text, "води");
        EXPECT_FALSE(forbidden_verb_group(w, frame_)) << text;
        EXPECT_TRUE(w.stress_slot.empty()) << text;
    }
    stress_window w = window("тук води", "води");
    EXPECT_TRUE(forbidden_verb_group(w, frame_));
    // The subject gate reads the clause before: a first word after a comma still has one.
    w = window("той, води", "води");
    EXPECT_EQ(w.before, 0);
    EXPECT_TRUE(forbidden_verb_group(w, frame_)) << "a comma is no white separator";
    w = window("води", "води");
    EXPECT_TRUE(forbidden_verb_group(w, frame_)) << "nothing before the text";
}

TEST_F(VerbGroups, TheSearchStartsFromItsOwnValuesForEveryToken) {
    forbidden_ = test::TestList{{"води", "вод`и"}};
    install(LIST_B_STR_VERB_FORBIDDEN, forbidden_);
    stress_window w = window("тук там води", "води");
    w.search.cand_verb.fill(1);
    w.search.finite_seen = true;
    EXPECT_TRUE(forbidden_verb_group(w, frame_));
    EXPECT_FALSE(w.search.finite_seen) << "no verb before it";
    for (int k = 3; k <= FINITE_SEARCH_BACK; ++k) {
        EXPECT_EQ(w.search.cand_verb[static_cast<std::size_t>(k)], 0) << k;
        EXPECT_EQ(w.search.cand_finite[static_cast<std::size_t>(k)], 1) << k;
    }
    ASSERT_TRUE(w.forbidden_entry.has_value());
    EXPECT_EQ(u8_of_cp(*w.forbidden_entry), "вод`и");
}

// ---- the generator's rule tables ----

TEST(VerbRuleTables, TheGeneratorCountsTablesAndRefusesTheirFaults) {
    const struct {
        const char* text;
        const char* fault;  // empty: the table is taken
    } cases[] = {
        {"count t 2\ntable t\n  W0 ≈ \"да\" -> \"д`а\"\n  -> default\n", ""},
        {"count t 3\ntable t\n  W0 ≈ \"да\" -> \"д`а\"\n",
         "t.txt:1: the count says 3 t, the file "
         "holds 1"},
        {"count w 1\nwords w\n  \"да\" \"не\"\n", "t.txt:1: the count says 1 w"},
        {"table t\n  W0 in b_str_auto_da -> value b_no_such\n", "t.txt:2: unknown list b_no_such"},
        {"table t\n  -> nothing\n  W0 ≈ \"а\" -> nothing\n",
         "t.txt:3: a row after one that always holds"},
        {"table t\n  W0 ≈ \"да\" -> \"д`а`а\"\n", "stresses a vowel the word да does not have"},
        {"words t\n  \"да\"\ntable t\n  -> nothing\n", "t.txt:3: named twice: t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const test::generator_run run = test::run_homograph_generator(c.text, true);
        if (*c.fault == '\0') {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_NE(run.tables.find("table_t"), std::string::npos);
            continue;
        }
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(c.fault), std::string::npos) << run.err;
    }
}

}  // namespace
