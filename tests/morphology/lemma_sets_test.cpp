// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/lemma_sets.h"

#include "foundation/files/settings.h"
#include "tests/morphology/full_form_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using test::cp;

// Analyses set up one by one, so a form can get any mix of readings. Latin stand-ins name the
// lemmas; the rows are real: "1", "3", "7b", "8e" masculine nouns, "1c" a noun row whose lemma
// slot is 3, "76", "77", "79", "81", "81a", "84b" adjectives, "145az" and "1451da_" verbs, "188"
// the adverbs.
class LemmaSetsTest : public test::FullFormTest {};

// Converts the first n entries in their order and reads nothing after them, so leftovers of an
// earlier query in the same array do not matter. The caller must keep n within the array.
std::vector<std::string> u8_list(const std::string* lemmas, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(test::u8_of_cp(lemmas[i]));
    return out;
}

using strings = std::vector<std::string>;
using rows_t = std::vector<std::int32_t>;

// The exclusive list drops an analysis only when it repeats the entry just before it in lemma and
// row; the distinct list drops a lemma that has come up at any earlier place. For A3 B3 A3 the
// first gives a, b, a and the second a, b.
TEST_F(LemmaSetsTest, ExclusiveListsChangesDistinctListsLemmas) {
    load_analyses({{"aab", "a", ROW_3, 1},
                   {"aab", "a", ROW_3, 5},
                   {"aab", "b", ROW_7B, 0},  // A3, A3, B7b
                   {"aba", "a", ROW_3, 1},
                   {"aba", "b", ROW_3, 2},
                   {"aba", "a", ROW_3, 3},  // A3, B3, A3
                   {"ned", "Ned", ROW_7B, 0},
                   {"ned", "ned", ROW_8E, 0},  // one lemma in two cases
                   {"one", "a", ROW_3, 1}});
    struct list_case {
        const char* name;
        const char* form;
        strings exclusive;
        rows_t rows;
        strings distinct;
    };
    // In the distinct list "Ned" and "ned" are one lemma, and the spelling met first is the one
    // kept. The exclusive list has both, since their rows differ.
    const list_case cases[] = {
        {"A3 A3 B7b", "aab", {"a", "b"}, {ROW_3, ROW_7B}, {"a", "b"}},
        {"A3 B3 A3: a lemma may come back",
         "aba",
         {"a", "b", "a"},
         {ROW_3, ROW_3, ROW_3},
         {"a", "b"}},
        {"case is ignored", "NED", {"Ned", "ned"}, {ROW_7B, ROW_8E}, {"Ned"}},
        {"one analysis", "one", {"a"}, {ROW_3}, {"a"}},
        {"absent form: the form itself", "gone", {"gone"}, {-7}, {"gone"}},
    };
    for (const list_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::string, 8> lemmas;
        std::array<std::int32_t, 8> rows;
        // -7 is a marker of the test, not a row. For an absent form the query returns one lemma,
        // the form itself, but writes no row, so the marker must still be there.
        rows.fill(-7);
        int n = GetLemmasAllExclusive(c.form, lemmas, rows);
        EXPECT_EQ(u8_list(lemmas.data(), n), c.exclusive);
        EXPECT_EQ(rows_t(rows.begin(), rows.begin() + std::max<std::size_t>(c.rows.size(), 1)),
                  c.rows);
        n = GetLemmasAll(c.form, lemmas);
        EXPECT_EQ(u8_list(lemmas.data(), n), c.distinct);
    }
}

// The class is tested on each analysis, not on the lemma: "a" is in the noun list through row "3"
// and in the verb list through row "145az". Unlike GetLemmasAll, these queries do not fall back to
// the form itself; with nothing in the class they return 0.
TEST_F(LemmaSetsTest, SamePosCountsOnlyTheClass) {
    load_analyses({{"nv", "a", ROW_3, 1},
                   {"nv", "b", ROW_7B, 0},
                   {"nv", "c", ROW_145AZ, 4},
                   {"nv", "a", ROW_145AZ, 6},  // nouns and verbs
                   {"noun", "a", ROW_3, 1}});
    struct same_pos_case {
        const char* name;
        const char* form;
        const ascii_pos_array* cls;
        strings exclusive;
        rows_t rows;
        strings distinct;
    };
    const same_pos_case cases[] = {
        {"nouns of a mixed form", "nv", &ascii_noun, {"a", "b"}, {ROW_3, ROW_7B}, {"a", "b"}},
        {"verbs of a mixed form",
         "nv",
         &ascii_verb,
         {"c", "a"},
         {ROW_145AZ, ROW_145AZ},
         {"c", "a"}},
        {"one analysis outside the class", "noun", &ascii_verb, {}, {}, {}},
        {"absent form", "gone", &ascii_noun, {}, {}, {}},
    };
    for (const same_pos_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::string, 8> lemmas;
        std::array<std::int32_t, 8> rows{};
        int n = GetLemmasSamePosExclusive(c.form, *c.cls, lemmas, rows);
        EXPECT_EQ(u8_list(lemmas.data(), n), c.exclusive);
        // Here the rows are compared up to the returned count, since each entry written has its
        // row; a query without matches compares two empty lists.
        EXPECT_EQ(rows_t(rows.begin(), rows.begin() + n), c.rows);
        n = GetLemmasSamePos(c.form, *c.cls, lemmas);
        EXPECT_EQ(u8_list(lemmas.data(), n), c.distinct);
    }
}

TEST_F(LemmaSetsTest, LongLemmaIsCutTo63BytesAndStaysOneLemma) {
    const std::string long_lemma(70, 'x');
    load_analyses({{"long", long_lemma, ROW_3, 1}, {"long", long_lemma, ROW_7B, 1}});
    std::array<std::string, 4> lemmas;
    // Compared whole, not as the cut copy, the lemma would be listed twice.
    ASSERT_EQ(GetLemmasAll("long", lemmas), 1);
    EXPECT_EQ(lemmas[0], std::string(63, 'x'));
    std::array<std::int32_t, 4> rows{};
    // The two cut lemmas are equal, but their rows "3" and "7b" differ, so the exclusive list
    // keeps both.
    ASSERT_EQ(GetLemmasAllExclusive("long", lemmas, rows), 2);
    EXPECT_EQ(lemmas[1], std::string(63, 'x'));

    std::array<std::string, 1> one;
    // A form the table lacks is returned as its own lemma, and the same limit of 63 bytes applies
    // to it.
    EXPECT_EQ(GetLemmasAll(std::string(70, 'y'), one), 1);
    EXPECT_EQ(one[0], std::string(63, 'y'));
}

TEST_F(LemmaSetsTest, NeverWritesPastTheCallersRoom) {
    load_analyses({{"abc", "a", ROW_3, 1}, {"abc", "b", ROW_7B, 1}, {"abc", "c", ROW_8E, 1}});
    // The filler values lie beyond the spans handed to the queries, so a write past the given room
    // would change them.
    std::array<std::string, 4> lemmas = {"keep", "keep", "keep", "keep"};
    std::array<std::int32_t, 4> rows = {-1, -1, -1, -1};
    // The form has three lemmas and there is room for two. The result is the number of entries
    // written, not the number found, so a caller can use it as a loop bound.
    EXPECT_EQ(GetLemmasAll("abc", std::span(lemmas).first(2)), 2);
    EXPECT_EQ(lemmas[2], "keep");
    // The two spans are limited separately: the result 2 follows the room for lemmas, while only
    // the first row fits. A caller with fewer rows than lemmas must not read rows up to the
    // result.
    EXPECT_EQ(GetLemmasAllExclusive("abc", std::span(lemmas).first(2), std::span(rows).first(1)),
              2);
    EXPECT_EQ(rows, (std::array<std::int32_t, 4>{ROW_3, -1, -1, -1}));
    EXPECT_EQ(lemmas[2], "keep");
    EXPECT_EQ(GetLemmasSamePos("abc", ascii_noun, {}), 0);
    // Even the fallback to the form itself needs room; with an empty span it yields 0.
    EXPECT_EQ(GetLemmasAll("gone", {}), 0);
}

// An analysis counts for LemmaInHowManyTypes when the form is its own lemma and stands in the
// dictionary slot of its row. For "twice" that is row "1" slot 0 and row "1c" slot 3, so 2; the
// analysis with the lemma "other" adds nothing.
TEST_F(LemmaSetsTest, DictionaryFormsAndOneLemmaInSeveralParadigms) {
    load_analyses({{"twice", "twice", ROW_1, 0},
                   {"twice", "twice", ROW_1C, 0},
                   {"twice", "twice", ROW_1C, 3},
                   {"twice", "other", ROW_7B, 0},
                   {"same", "a", ROW_3, 1},
                   {"same", "a", ROW_3, 5},  // one lemma, one paradigm
                   {"moved", "a", ROW_3, 1},
                   {"moved", "A", ROW_7B, 0},
                   {"moved", "a", ROW_7B, 3},
                   {"mixed", "a", ROW_3, 1},
                   {"mixed", "b", ROW_7B, 0},
                   {"mixed", "a", ROW_8E, 0},  // two lemmas
                   {"single", "single", ROW_1, 0}});
    struct count_case {
        const char* name;
        const char* form;
        int in_how_many_types;
        int all_the_same;
    };
    // "moved" has the lemmas a, A, a in rows "3" and "7b": case is ignored, and a second paradigm
    // is required, which is why "same" gives 0. A form with one analysis answers 0 in both
    // queries, even "single", which is its own dictionary form.
    const count_case cases[] = {
        // Row "1c" has its dictionary form in slot 3, so slot 0 there does not count.
        {"dictionary form of rows \"1\" and \"1c\"", "twice", 2, 0},
        {"one lemma in one paradigm", "same", 0, 0},
        {"one lemma in two paradigms", "moved", 0, 1},
        {"a second lemma", "mixed", 0, 0},
        {"one analysis", "single", 0, 0},
        {"absent", "gone", 0, 0},
    };
    for (const count_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LemmaInHowManyTypes(c.form), c.in_how_many_types);
        EXPECT_EQ(AreAllLemmasTheSame(c.form), c.all_the_same);
    }
}

// The queries gather the distinct lemmas of a form in table order and then test the class of each
// by position. The order of the analyses below is therefore part of each case, and a further lemma
// beyond the pair or triple turns the answer to 0.
TEST_F(LemmaSetsTest, PairAndTripleTests) {
    load_analyses({
        {"adjadv", "x", ROW_76, 0},
        {"adjadv", "y", ROW_ADVERB, 0},  // adjective and adverb
        {"adjadvrep", "x", ROW_76, 0},
        {"adjadvrep", "x", ROW_76, 7},
        {"adjadvrep", "y", ROW_ADVERB, 0},
        {"adjadv2", "x", ROW_76, 0},
        {"adjadv2", "y", ROW_ADVERB, 0},
        {"adjadv2", "z", ROW_ADVERB, 0},  // a third entry
        {"nounadv", "x", ROW_1, 0},
        {"nounadv", "y", ROW_ADVERB, 0},
        {"a79v", "x", ROW_79, 0},
        {"a79v", "y", ROW_145AZ, 20},
        {"a79v3", "x", ROW_79, 0},
        {"a79v3", "y", ROW_145AZ, 20},
        {"a79v3", "z", ROW_1451DA_, 20},
        {"a76v", "x", ROW_76, 0},
        {"a76v", "y", ROW_145AZ, 20},
        {"avp", "x", ROW_81, 0},
        {"avp", "y", ROW_145AZ, 38},
        {"avp84", "x", ROW_84B, 0},
        {"avp84", "y", ROW_145AZ, 47},
        {"avp84", "y", ROW_1451DA_, 20},
        {"avpfinite", "x", ROW_81, 0},
        {"avpfinite", "y", ROW_145AZ, 1},
        {"avpnoun", "n", ROW_1, 0},
        {"avpnoun", "x", ROW_81, 0},
        {"avpnoun", "y", ROW_145AZ, 38},
        {"avpadv", "x", ROW_81A, 0},
        {"avpadv", "y", ROW_145AZ, 38},
        {"avpadv", "z", ROW_ADVERB, 0},
        {"ava", "x", ROW_81, 0},
        {"ava", "y", ROW_145AZ, 20},
        {"ava", "z", ROW_ADVERB, 0},
        {"avv", "x", ROW_81A, 0},
        {"avv", "y", ROW_145AZ, 20},
        {"avv", "z", ROW_1451DA_, 20},
        {"nav", "n", ROW_1, 0},
        {"nav", "a", ROW_76, 0},
        {"nav", "v", ROW_145AZ, 20},
        {"nav2", "n", ROW_1, 0},
        {"nav2", "a", ROW_76, 0},
        {"nav2", "n", ROW_77, 0},
        {"nav2", "v", ROW_145AZ, 20},
        {"nav4", "n", ROW_1, 0},
        {"nav4", "a", ROW_76, 0},
        {"nav4", "v", ROW_145AZ, 20},
        {"nav4", "w", ROW_145AZ, 21},
        {"nvv", "n", ROW_1, 0},
        {"nvv", "v", ROW_145AZ, 1},
        {"nvv", "u", ROW_1451DA_, 1},
        {"nnv", "n", ROW_1, 0},
        {"nnv", "m", ROW_7B, 0},
        {"nnv", "v", ROW_145AZ, 1},
        {"single", "x", ROW_76, 0},
    });
    using query = int (*)(std::string_view, std::span<std::string>);
    // The queries share one signature, so one form can be put to several of them: "avv" fails the
    // test for adjective, verb, adverb and passes the one for adjective and two verbs.
    struct pattern_case {
        const char* name;
        query test;
        const char* form;
        int expected;
        strings lemmas;  // the list written, checked on 1 and where it shows the fault
    };
    // A lemma is judged by the analysis that first brought it in. In "nav2" the lemma "n" comes as
    // a noun in row "1" and again as an adjective in row "77"; the second is dropped, the list
    // stays n, a, v and the answer is 1. GetLemmasAdjVerbPairs also looks at the verb's slot: 38
    // and 47 pass as participles, while slot 1, a finite form, does not.
    const pattern_case cases[] = {
        {"adjective then adverb", GetLemmasAdjAdvPairs, "adjadv", 1, {"x", "y"}},
        {"a repeated analysis adds no entry", GetLemmasAdjAdvPairs, "adjadvrep", 1, {"x", "y"}},
        {"two adverbs: the third entry is written, answer 0",
         GetLemmasAdjAdvPairs,
         "adjadv2",
         0,
         {"x", "y", "z"}},
        {"noun then adverb", GetLemmasAdjAdvPairs, "nounadv", 0, {"x", "y"}},
        {"one analysis", GetLemmasAdjAdvPairs, "single", 0, {}},
        {"absent", GetLemmasAdjAdvPairs, "gone", 0, {}},
        {"79 then verb", GetLemmasAdj79VerbPairs, "a79v", 1, {"x", "y"}},
        {"79 then two verbs", GetLemmasAdj79VerbPairs, "a79v3", 0, {"x", "y", "z"}},
        {"76 is not 79", GetLemmasAdj79VerbPairs, "a76v", 0, {"x", "y"}},
        {"adjective and passive participle", GetLemmasAdjVerbPairs, "avp", 1, {"x", "y"}},
        {"84b and present participle", GetLemmasAdjVerbPairs, "avp84", 1, {"x", "y"}},
        {"adjective and finite verb", GetLemmasAdjVerbPairs, "avpfinite", 0, {}},
        {"a noun reading spoils it", GetLemmasAdjVerbPairs, "avpnoun", 0, {}},
        {"an adverb reading spoils it", GetLemmasAdjVerbPairs, "avpadv", 0, {}},
        {"79 is not taken", GetLemmasAdjVerbPairs, "a79v", 0, {}},
        {"adjective, verb, adverb", GetLemmas_3_AdjVerbAdvPairs, "ava", 1, {"x", "y", "z"}},
        {"adjective, verb, verb", GetLemmas_3_AdjVerbAdvPairs, "avv", 0, {"x", "y", "z"}},
        {"adjective, two verbs", GetLemmas_3_AdjVerbVerbPairs, "avv", 1, {"x", "y", "z"}},
        {"adjective, verb, adverb is not two verbs",
         GetLemmas_3_AdjVerbVerbPairs,
         "ava",
         0,
         {"x", "y", "z"}},
        {"noun, adjective, verb", GetLemmas_3_NounAdjVerb, "nav", 1, {"n", "a", "v"}},
        {"the noun's lemma again adds nothing",
         GetLemmas_3_NounAdjVerb,
         "nav2",
         1,
         {"n", "a", "v"}},
        {"a fourth lemma", GetLemmas_3_NounAdjVerb, "nav4", 0, {"n", "a", "v", "w"}},
        {"entry 3 counts only after entry 2 met its test",
         GetLemmas_3_NounAdjVerb,
         "nvv",
         0,
         {"n", "v", "u"}},
        {"noun, two verbs", GetLemmas_3_NounVerbVerb, "nvv", 1, {"n", "v", "u"}},
        {"two nouns, verb", GetLemmas_3_NounNounVerb, "nnv", 1, {"n", "m", "v"}},
        {"noun, verb, verb is not two nouns", GetLemmas_3_NounNounVerb, "nvv", 0, {"n", "v", "u"}},
        {"two lemmas only", GetLemmas_3_NounVerbVerb, "a79v", 0, {"x", "y"}},
    };
    for (const pattern_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The room has to exceed three entries, because "nav4" expects the fourth lemma, the one
        // that spoils the triple, to be written as well.
        std::array<std::string, TRIPLE_TEST_ROOM> lemmas;
        EXPECT_EQ(c.test(c.form, lemmas), c.expected);
        // These queries return a yes or no and not a count, so the length to compare comes from
        // the expected list. An empty expected list means that the output is not checked, not that
        // it must be empty.
        if (!c.lemmas.empty()) {
            EXPECT_EQ(u8_list(lemmas.data(), static_cast<int>(c.lemmas.size())), c.lemmas);
        }
    }

    // With only the room a pair needs, the spoiling entry is left out and the answer stays.
    std::array<std::string, 3> room = {"", "", "keep"};
    EXPECT_EQ(GetLemmasAdjAdvPairs("adjadv2", std::span(room).first(2)), 0);
    EXPECT_EQ(room[2], "keep");
    // The triple needs three lemmas and only two fit, yet the answer is still 1: the test does not
    // depend on what could be written to the caller's span. A caller that needs all the lemmas
    // must bring the room itself.
    EXPECT_EQ(GetLemmas_3_NounAdjVerb("nav", std::span(room).first(2)), 1);
    EXPECT_EQ(room[2], "keep");
}

}  // namespace
