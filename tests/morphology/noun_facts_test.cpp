// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/noun_facts.h"

#include "tests/morphology/full_form_fixture.h"

#include <gtest/gtest.h>

namespace {

using test::cp;

// "четящ" is also listed as a noun, so that one participle form has a second reading.
constexpr std::string_view NOUN_FACT_LEMMAS =
    "мир 1\nмира 41\nправа 41\nправ 76\nсело 54\nчета 145az\nплета 145az\nчетящ 1b\nмой 106\n"
    "вчера 188\nднес 188\nутре 188\nсега 188\nпосле 188\nвинаги 188\nникога 188\nчесто 188\n";

// The base class is set up first and the lemma list is loaded after it, again for each test, so
// the cases below may rely on the double readings in the list: "мира" is a form of "мир" and also
// a lemma of row 41.
class NounFactsTest : public test::FullFormTest {
protected:
    void SetUp() override {
        FullFormTest::SetUp();
        load(NOUN_FACT_LEMMAS);
    }
};

// Seven in all five fields marks a struct the query did not write. A slot of 7 alone proves
// nothing, since "прави" really has slot 7, but no expected gender is 7.
constexpr grammar_facts UNTOUCHED = {7, 7, 7, 7, 7};

struct facts_case {
    const char* name;
    const char* word;
    // The row asked for when a word has several analyses; -1 asks for no particular row.
    int wanted;
    int result;
    // What the struct must hold after the call, also when result is 0.
    grammar_facts facts;
};

// Compares field by field, so a field added to grammar_facts must be added here and in show, or a
// difference in it goes unnoticed.
bool same(const grammar_facts& a, const grammar_facts& b) {
    return a.gender == b.gender && a.plural == b.plural && a.definite == b.definite &&
           a.slot == b.slot && a.type == b.type;
}

std::string show(const grammar_facts& f) {
    return "{gender " + std::to_string(f.gender) + ", plural " + std::to_string(f.plural) +
           ", definite " + std::to_string(f.definite) + ", slot " + std::to_string(f.slot) +
           ", type " + std::to_string(f.type) + "}";
}

// Serves both GetNounInfo and GetAdjInfo through the function pointer. The facts are compared even
// when the query returns 0, because GetAdjInfo may return 0 and still have filled the struct.
void check(int (*query)(grammar_facts&, int, std::string_view), const facts_case& c) {
    SCOPED_TRACE(c.name);
    grammar_facts f = UNTOUCHED;
    EXPECT_EQ(query(f, c.wanted, cp(c.word)), c.result);
    EXPECT_TRUE(same(f, c.facts)) << show(f) << " instead of " << show(c.facts);
}

TEST_F(NounFactsTest, NounGenderNumberAndDefiniteness) {
    // For "мира", -1 gives slot 1 of row 1, while ROW_41 gives slot 0 of row 41. Asking for the
    // adjective row with "правата" changes nothing: the noun analysis in row 41 is still the
    // answer.
    const facts_case cases[] = {
        {"masculine plural definite", "мировете", -1, 1, {0, 1, 1, 4, ROW_1}},
        {"masculine short article", "мирът", -1, 1, {0, 0, 1, 2, ROW_1}},
        {"feminine singular definite", "мирата", -1, 1, {1, 0, 1, 1, ROW_41}},
        {"neuter plural definite", "селата", -1, 1, {2, 1, 1, 3, ROW_54}},
        {"several: the first noun analysis", "мира", -1, 1, {0, 0, 1, 1, ROW_1}},
        {"several: the wanted row", "мира", ROW_41, 1, {1, 0, 0, 0, ROW_41}},
        {"noun and adjective, any row", "правата", -1, 1, {1, 0, 1, 1, ROW_41}},
        {"noun and adjective, the adjective row wanted",
         "правата",
         ROW_76,
         1,
         {1, 0, 1, 1, ROW_41}},
        {"no noun analysis", "четеш", -1, 0, UNTOUCHED},
        {"absent word", "липсва", -1, 0, UNTOUCHED},
    };
    for (const facts_case& c : cases) check(GetNounInfo, c);
}

TEST_F(NounFactsTest, AdjectiveAndPassiveParticipleFacts) {
    // Two kinds of 0 must stay apart. A verb or pronoun form that is not covered leaves its slot
    // and type behind with gender 255, while a noun or an absent word leaves the struct as it was.
    // Gender 3 goes with the plural forms.
    const facts_case cases[] = {
        {"masculine full article", "правият", -1, 1, {0, 0, 1, 2, ROW_76}},
        {"feminine, after a noun analysis", "права", -1, 1, {1, 0, 0, 3, ROW_76}},
        {"plural has no gender", "прави", -1, 1, {3, 1, 0, 7, ROW_76}},
        {"passive participle plural definite", "четените", -1, 1, {3, 1, 1, 46, ROW_145AZ}},
        {"passive participle masculine", "четен", -1, 1, {0, 0, 0, 38, ROW_145AZ}},
        {"present tense only", "четеш", -1, 0, {255, 0, 0, 1, ROW_145AZ}},
        {"several, the first not covered", "чете", -1, 0, {255, 0, 0, 2, ROW_145AZ}},
        {"possessive pronoun short form", "ми", -1, 0, {255, 0, 0, 9, ROW_106}},
        {"noun only", "мирът", -1, 0, UNTOUCHED},
        {"absent word", "липсва", -1, 0, UNTOUCHED},
    };
    for (const facts_case& c : cases) check(GetAdjInfo, c);
}

TEST_F(NounFactsTest, EveryAnalysisMustBeTheParticiple) {
    struct participle_case {
        const char* name;
        int (*query)(std::string_view);
        const char* word;
        int expected;
    };
    // The second reading of "четящ" as a noun is enough to turn the answer to 0. "плетящите" is
    // slot 55 of its row, not the indefinite masculine slot 47, so the two present participle
    // queries differ on it.
    const participle_case cases[] = {
        {"present participle", IsTypeVerbSHTOnly, "плетящ", 1},
        {"present participle that is also a noun", IsTypeVerbSHTOnly, "четящ", 0},
        {"other present participle slot", IsTypeVerbSHTOnly, "плетящите", 0},
        {"absent", IsTypeVerbSHTOnly, "липсва", 0},
        {"any present participle slot", IsTypeVerbSHTOnlyAll, "плетящите", 1},
        {"present tense", IsTypeVerbSHTOnlyAll, "плетеш", 0},
        {"present tense is no adjective-like form", IsTypeVerbNotAdjOnly, "плетеш", 1},
        {"imperfect participle is not one either", IsTypeVerbNotAdjOnly, "плетял", 1},
        {"aorist participle", IsTypeVerbNotAdjOnly, "плел", 0},
        {"passive participle", IsTypeVerbNotAdjOnly, "плетени", 0},
        {"noun", IsTypeVerbNotAdjOnly, "мир", 0},
        {"absent, not adjective-like", IsTypeVerbNotAdjOnly, "липсва", 0},
    };
    for (const participle_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.query(cp(c.word)), c.expected);
    }
}

}  // namespace
