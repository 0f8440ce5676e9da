// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/candidate_forms.h"

#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"
#include "morphology/state.h"
#include "foundation/state.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/paradigm_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using test::cp;

class CandidateFormsTest : public test::StateTest<reset_foundation_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        reset_morphology_state();
        init_ascii_LETTERS_arrays(charset_settings{});
        test::complete_paradigm_table();
        set_gmake4_limits();
    }
    void TearDown() override {
        reset_morphology_state();
        StateTest::TearDown();
    }

    // The finished candidates of a slot, in their order there.
    static std::vector<std::string> candidates(int slot) {
        std::vector<std::string> out;
        const std::size_t n = static_cast<std::size_t>(slot);
        if (g_floor4[n] == nullptr) return out;
        for (const g_rec* r = g_floor4[n]; r != g_nd4[n]; ++r) out.emplace_back(r->str);
        return out;
    }
    static bool holds(const std::vector<std::string>& list, std::string_view utf8) {
        return std::find(list.begin(), list.end(), cp(utf8)) != list.end();
    }
    // The result must count the slot's records, which are sorted without regard to case and
    // distinct that way.
    static void expect_sorted_and_distinct(int slot, int result) {
        const std::vector<std::string> list = candidates(slot);
        EXPECT_EQ(static_cast<int>(list.size()), result);
        for (std::size_t k = 1; k < list.size(); ++k)
            EXPECT_LT(compare_nocase(list[k - 1], list[k]), 0)
                << test::u8_of_cp(list[k - 1]) << " / " << test::u8_of_cp(list[k]);
    }
};

TEST_F(CandidateFormsTest, IsWordformOfTypeTakesTheLongestEnding) {
    struct slot_case {
        const char* word;
        int row;
        int slot;
    };
    const slot_case cases[] = {
        // "ата", not "а"
        {"мирата", ROW_41, 1},
        {"мира", ROW_41, 0},
        {"мирите", ROW_41, 3},
        {"ата", ROW_41, 1},
        {"мировете", ROW_1, 4},
        {"мирове", ROW_1, 3},
        // the counting form "а" is a variant slot
        {"мира", ROW_1, 1},
        // the empty lemma ending is not looked at
        {"мир", ROW_1, -1},
        // the lemma slot of "1c" is 3
        {"столове", ROW_1C, 3},
        {"стола", ROW_1C, 5},
        // "?еш", "?" matching "т"
        {"четеш", ROW_145AZ, 1},
        {"четяхме", ROW_145AZ, 15},
        {"четящите", ROW_145AZ, 55},
        // "ал" ends both the aorist and the imperfect participle of "1783az": the lower slot wins
        {"спал", ROW_1783AZ, 20},
        // case counts
        {"МИРАТА", ROW_41, -1},
        {"мирата", -1, -1},
        {"мирата", BGTYPE_ROWS, -1},
    };
    for (const slot_case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.row));
        EXPECT_EQ(is_wordform_of_type(cp(c.word), c.row), c.slot);
    }
}

TEST_F(CandidateFormsTest, SameTypeInflectsTheWordAsLemmaOrAsForm) {
    // "стол" fits no ending of row "1" and is taken as its lemma.
    const int from_lemma = get_all_possible_forms_SAMETYPE(cp("стол"), 0);
    expect_sorted_and_distinct(SAMETYPE_SLOT, from_lemma);
    std::vector<std::string> list = candidates(SAMETYPE_SLOT);
    for (const char* form : {"стол", "стола", "столът", "столове", "столовете"}) {
        SCOPED_TRACE(form);
        EXPECT_TRUE(holds(list, form));
    }
    // "столът" is the short-article form of row "1": the same forms come from its stem.
    const int from_form = get_all_possible_forms_SAMETYPE(cp("столът"), 0);
    expect_sorted_and_distinct(SAMETYPE_SLOT, from_form);
    list = candidates(SAMETYPE_SLOT);
    EXPECT_TRUE(holds(list, "стол"));
    EXPECT_TRUE(holds(list, "столовете"));
}

TEST_F(CandidateFormsTest, SkipVerbsLeavesTheVerbParadigmsOut) {
    const int with_verbs = get_all_possible_forms_SAMETYPE(cp("чета"), 0);
    std::vector<std::string> list = candidates(SAMETYPE_SLOT);
    EXPECT_TRUE(holds(list, "четеш"));
    EXPECT_TRUE(holds(list, "четях"));
    EXPECT_TRUE(holds(list, "четата"));

    const int without = get_all_possible_forms_SAMETYPE(cp("чета"), 1);
    expect_sorted_and_distinct(SAMETYPE_SLOT, without);
    list = candidates(SAMETYPE_SLOT);
    EXPECT_FALSE(holds(list, "четеш"));
    EXPECT_FALSE(holds(list, "четях"));
    EXPECT_TRUE(holds(list, "четата"));
    EXPECT_LT(without, with_verbs);
}

TEST_F(CandidateFormsTest, SameTypeTakesWordsOfUpTo39Characters) {
    const std::string word39 = cp("стол") + std::string(35, cp("о")[0]);
    EXPECT_GT(get_all_possible_forms_SAMETYPE(word39, 1), 0);
    // A longer word still empties the slot.
    EXPECT_EQ(get_all_possible_forms_SAMETYPE(word39 + cp("л"), 1), 0);
    EXPECT_TRUE(candidates(SAMETYPE_SLOT).empty());
}

TEST_F(CandidateFormsTest, AnEmptyWordLeavesTheSlotAlone) {
    const int n = get_all_possible_forms_SAMETYPE(cp("стол"), 1);
    ASSERT_GT(n, 0);
    EXPECT_EQ(get_all_possible_forms_SAMETYPE("", 1), 0);
    EXPECT_EQ(get_noun_alternatives(""), 0);
    EXPECT_EQ(get_adj_alternatives(""), 0);
    EXPECT_EQ(static_cast<int>(candidates(SAMETYPE_SLOT).size()), n);

    const int m = get_all_possible_forms_MULTITYPES(cp("стол"));
    ASSERT_GT(m, 0);
    EXPECT_EQ(get_all_possible_forms_MULTITYPES(""), 0);
    EXPECT_EQ(static_cast<int>(candidates(MULTITYPES_SLOT).size()), m);
}

TEST_F(CandidateFormsTest, CandidatesDifferingOnlyInCaseCountOnce) {
    // "СТОЛа" (row "41" from the lemma "СТОЛА") and "СТОЛА" (row "1" taking the word whole).
    const int n = get_all_possible_forms_SAMETYPE(cp("СТОЛА"), 1);
    expect_sorted_and_distinct(SAMETYPE_SLOT, n);
    const std::vector<std::string> list = candidates(SAMETYPE_SLOT);
    EXPECT_EQ(
        std::count_if(list.begin(), list.end(),
                      [](const std::string& s) { return compare_nocase(s, cp("стола")) == 0; }),
        1);
    // "ГРАДско" (from "ска") and "ГРАДСКо" (from "а").
    const int m = get_all_possible_forms_MULTITYPES(cp("ГРАДСКА"));
    expect_sorted_and_distinct(MULTITYPES_SLOT, m);
    const std::vector<std::string> swaps = candidates(MULTITYPES_SLOT);
    EXPECT_EQ(
        std::count_if(swaps.begin(), swaps.end(),
                      [](const std::string& s) { return compare_nocase(s, cp("градско")) == 0; }),
        1);
}

TEST_F(CandidateFormsTest, MultiTypesSwapsEveryFittingEnding) {
    EXPECT_EQ(get_all_possible_forms_MULTITYPES(cp("а")), 0);
    EXPECT_TRUE(candidates(MULTITYPES_SLOT).empty());

    const int n = get_all_possible_forms_MULTITYPES(cp("градски"));
    expect_sorted_and_distinct(MULTITYPES_SLOT, n);
    const std::vector<std::string> list = candidates(MULTITYPES_SLOT);
    for (const char* form : {"градско", "градската", "градовски", "градскиа", "градство"}) {
        SCOPED_TRACE(form);
        EXPECT_TRUE(holds(list, form));
    }
    // The word itself would need an ending that stands twice in the list; "ски", "ки", "и" and
    // the empty ending stand once.
    EXPECT_FALSE(holds(list, "градски"));

    // A word of two letters is its own stem.
    get_all_possible_forms_MULTITYPES(cp("ни"));
    EXPECT_TRUE(holds(candidates(MULTITYPES_SLOT), "ника"));
}

TEST_F(CandidateFormsTest, SwappedCandidatesAreCutAt63Bytes) {
    const std::string word = std::string(57, 'x') + cp("овата");
    ASSERT_GT(get_all_possible_forms_MULTITYPES(word), 0);
    std::size_t longest = 0;
    for (const std::string& s : candidates(MULTITYPES_SLOT)) longest = std::max(longest, s.size());
    EXPECT_EQ(longest, SWAP_MAX_CANDIDATE);
}

TEST_F(CandidateFormsTest, AdjectiveAlternativesComeFromTheFirstFittingGroup) {
    struct alt_case {
        const char* word;
        std::vector<const char*> in;
        std::vector<const char*> out;
    };
    const alt_case cases[] = {
        // masculine: "ически" and "ичен" are both real
        {"исторически", {"историчен", "историчелив"}, {"историческа"}},
        // feminine
        {"логична", {"логическа", "логичка"}, {"логичен", "логичната", "логична"}},
        // feminine definite
        {"градската", {"градовата", "градовската"}, {"градска"}},
        // neuter definite
        {"спокойното", {"споконото", "спокоеното"}, {"спокойно", "спокойното"}},
        // a plural not in "-и": the plural group
        {"сладки", {"сладови", "сладни"}, {"сладък"}},
        // plural definite
        {"зелените", {"зелните", "зелчите"}, {"зелени", "зелените"}},
    };
    for (const alt_case& c : cases) {
        SCOPED_TRACE(c.word);
        const int n = get_adj_alternatives(cp(c.word));
        expect_sorted_and_distinct(SAMETYPE_SLOT, n);
        const std::vector<std::string> list = candidates(SAMETYPE_SLOT);
        for (const char* w : c.in) EXPECT_TRUE(holds(list, w)) << w;
        for (const char* w : c.out) EXPECT_FALSE(holds(list, w)) << w;
    }
    EXPECT_EQ(get_adj_alternatives(cp("ски")), 0);  // the ending must leave two letters
    EXPECT_EQ(get_adj_alternatives(cp("днес")), 0);
    EXPECT_TRUE(candidates(SAMETYPE_SLOT).empty());
}

TEST_F(CandidateFormsTest, NounAlternativesComeFromTheFirstFittingGroup) {
    EXPECT_GT(get_noun_alternatives(cp("честността")), 0);
    std::vector<std::string> list = candidates(SAMETYPE_SLOT);
    EXPECT_TRUE(holds(list, "честството"));
    EXPECT_FALSE(holds(list, "честство"));

    EXPECT_GT(get_noun_alternatives(cp("знание")), 0);
    list = candidates(SAMETYPE_SLOT);
    EXPECT_TRUE(holds(list, "знанност"));
    EXPECT_TRUE(holds(list, "знанство"));

    EXPECT_EQ(get_noun_alternatives(cp("радост")), 0);
}

}  // namespace
