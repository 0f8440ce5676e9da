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

// Analyses set up one by one: "form lemma row slot" lines read through the maintainer's dump, so a
// form can get any mix of readings. Latin stand-ins name the lemmas; the rows are real: 0, 10, 20
// masculine nouns, 3 the noun row "1c" (lemma slot 3), 103 feminine, 160 "76", 169 "79", 175
// "81", 176 "81a", 183 "84b", 253 and 260 verbs, 480 the adverbs, 498 names.
class LemmaSetsTest : public test::FullFormTest {};

std::vector<std::string> u8_list(const std::string* lemmas, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(test::u8_of_cp(lemmas[i]));
    return out;
}

using strings = std::vector<std::string>;
using rows_t = std::vector<std::int32_t>;

TEST_F(LemmaSetsTest, ExclusiveListsChangesDistinctListsLemmas) {
    load_analyses({"aab a 10 1", "aab a 10 5", "aab b 20 0",  // A10, A10, B20
                   "aba a 10 1", "aba b 10 2", "aba a 10 3",  // A10, B10, A10
                   "ned Ned 20 0", "ned ned 30 0",            // one lemma in two cases
                   "one a 10 1"});
    struct list_case {
        const char* name;
        const char* form;
        strings exclusive;
        rows_t rows;
        strings distinct;
    };
    const list_case cases[] = {
        {"A10 A10 B20", "aab", {"a", "b"}, {10, 20}, {"a", "b"}},
        {"A10 B10 A10: a lemma may come back", "aba", {"a", "b", "a"}, {10, 10, 10}, {"a", "b"}},
        {"case is ignored", "NED", {"Ned", "ned"}, {20, 30}, {"Ned"}},
        {"one analysis", "one", {"a"}, {10}, {"a"}},
        {"absent form: the form itself", "gone", {"gone"}, {-7}, {"gone"}},
    };
    for (const list_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::string, 8> lemmas;
        std::array<std::int32_t, 8> rows;
        rows.fill(-7);
        int n = GetLemmasAllExclusive(c.form, lemmas, rows);
        EXPECT_EQ(u8_list(lemmas.data(), n), c.exclusive);
        EXPECT_EQ(rows_t(rows.begin(), rows.begin() + std::max<std::size_t>(c.rows.size(), 1)),
                  c.rows);
        n = GetLemmasAll(c.form, lemmas);
        EXPECT_EQ(u8_list(lemmas.data(), n), c.distinct);
    }
}

TEST_F(LemmaSetsTest, SamePosCountsOnlyTheClass) {
    load_analyses({"nv a 10 1", "nv b 20 0", "nv c 253 4", "nv a 253 6",  // nouns and verbs
                   "noun a 10 1"});
    struct same_pos_case {
        const char* name;
        const char* form;
        const ascii_pos_array* cls;
        strings exclusive;
        rows_t rows;
        strings distinct;
    };
    const same_pos_case cases[] = {
        {"nouns of a mixed form", "nv", &ascii_noun, {"a", "b"}, {10, 20}, {"a", "b"}},
        {"verbs of a mixed form", "nv", &ascii_verb, {"c", "a"}, {253, 253}, {"c", "a"}},
        {"one analysis outside the class", "noun", &ascii_verb, {}, {}, {}},
        {"absent form", "gone", &ascii_noun, {}, {}, {}},
    };
    for (const same_pos_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::string, 8> lemmas;
        std::array<std::int32_t, 8> rows{};
        int n = GetLemmasSamePosExclusive(c.form, *c.cls, lemmas, rows);
        EXPECT_EQ(u8_list(lemmas.data(), n), c.exclusive);
        EXPECT_EQ(rows_t(rows.begin(), rows.begin() + n), c.rows);
        n = GetLemmasSamePos(c.form, *c.cls, lemmas);
        EXPECT_EQ(u8_list(lemmas.data(), n), c.distinct);
    }
}

TEST_F(LemmaSetsTest, LongLemmaIsCutTo63BytesAndStaysOneLemma) {
    const std::string long_lemma(70, 'x');
    load_analyses({"long " + long_lemma + " 10 1", "long " + long_lemma + " 20 1"});
    std::array<std::string, 4> lemmas;
    // Compared whole, not as the cut copy, the lemma would be listed twice.
    ASSERT_EQ(GetLemmasAll("long", lemmas), 1);
    EXPECT_EQ(lemmas[0], std::string(63, 'x'));
    std::array<std::int32_t, 4> rows{};
    ASSERT_EQ(GetLemmasAllExclusive("long", lemmas, rows), 2);
    EXPECT_EQ(lemmas[1], std::string(63, 'x'));

    std::array<std::string, 1> one;
    EXPECT_EQ(GetLemmasAll(std::string(70, 'y'), one), 1);
    EXPECT_EQ(one[0], std::string(63, 'y'));
}

TEST_F(LemmaSetsTest, NeverWritesPastTheCallersRoom) {
    load_analyses({"abc a 10 1", "abc b 20 1", "abc c 30 1"});
    std::array<std::string, 4> lemmas = {"keep", "keep", "keep", "keep"};
    std::array<std::int32_t, 4> rows = {-1, -1, -1, -1};
    EXPECT_EQ(GetLemmasAll("abc", std::span(lemmas).first(2)), 2);
    EXPECT_EQ(lemmas[2], "keep");
    EXPECT_EQ(GetLemmasAllExclusive("abc", std::span(lemmas).first(2), std::span(rows).first(1)),
              2);
    EXPECT_EQ(rows, (std::array<std::int32_t, 4>{10, -1, -1, -1}));
    EXPECT_EQ(lemmas[2], "keep");
    EXPECT_EQ(GetLemmasSamePos("abc", ascii_noun, {}), 0);
    EXPECT_EQ(GetLemmasAll("gone", {}), 0);
}

TEST_F(LemmaSetsTest, DictionaryFormsAndOneLemmaInSeveralParadigms) {
    load_analyses({"twice twice 0 0", "twice twice 3 0", "twice twice 3 3", "twice other 20 0",
                   "same a 10 1", "same a 10 5",  // one lemma, one paradigm
                   "moved a 10 1", "moved A 20 0", "moved a 20 3", "mixed a 10 1", "mixed b 20 0",
                   "mixed a 30 0",  // two lemmas
                   "single single 0 0"});
    struct count_case {
        const char* name;
        const char* form;
        int in_how_many_types;
        int all_the_same;
    };
    const count_case cases[] = {
        // Row "1c" has its dictionary form in slot 3, so slot 0 there does not count.
        {"dictionary form of rows 0 and 3", "twice", 2, 0},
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

TEST_F(LemmaSetsTest, PairAndTripleTests) {
    load_analyses({
        "adjadv x 160 0",    "adjadv y 480 0",  // adjective and adverb
        "adjadvrep x 160 0", "adjadvrep x 160 7", "adjadvrep y 480 0", "adjadv2 x 160 0",
        "adjadv2 y 480 0",   "adjadv2 z 480 0",  // a third entry
        "nounadv x 0 0",     "nounadv y 480 0",   "a79v x 169 0",      "a79v y 253 20",
        "a79v3 x 169 0",     "a79v3 y 253 20",    "a79v3 z 260 20",    "a76v x 160 0",
        "a76v y 253 20",     "avp x 175 0",       "avp y 253 38",      "avp84 x 183 0",
        "avp84 y 253 47",    "avp84 y 260 20",    "avpfinite x 175 0", "avpfinite y 253 1",
        "avpnoun n 0 0",     "avpnoun x 175 0",   "avpnoun y 253 38",  "avpadv x 176 0",
        "avpadv y 253 38",   "avpadv z 480 0",    "ava x 175 0",       "ava y 253 20",
        "ava z 480 0",       "avv x 176 0",       "avv y 253 20",      "avv z 260 20",
        "nav n 0 0",         "nav a 160 0",       "nav v 253 20",      "nav2 n 0 0",
        "nav2 a 160 0",      "nav2 n 162 0",      "nav2 v 253 20",     "nav4 n 0 0",
        "nav4 a 160 0",      "nav4 v 253 20",     "nav4 w 253 21",     "nvv n 0 0",
        "nvv v 253 1",       "nvv u 260 1",       "nnv n 0 0",         "nnv m 20 0",
        "nnv v 253 1",       "single x 160 0",
    });
    using query = int (*)(std::string_view, std::span<std::string>);
    struct pattern_case {
        const char* name;
        query test;
        const char* form;
        int expected;
        strings lemmas;  // the list written, checked on 1 and where it shows the fault
    };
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
        std::array<std::string, TRIPLE_TEST_ROOM> lemmas;
        EXPECT_EQ(c.test(c.form, lemmas), c.expected);
        if (!c.lemmas.empty()) {
            EXPECT_EQ(u8_list(lemmas.data(), static_cast<int>(c.lemmas.size())), c.lemmas);
        }
    }

    // With only the room a pair needs, the spoiling entry is left out and the answer stays.
    std::array<std::string, 3> room = {"", "", "keep"};
    EXPECT_EQ(GetLemmasAdjAdvPairs("adjadv2", std::span(room).first(2)), 0);
    EXPECT_EQ(room[2], "keep");
    EXPECT_EQ(GetLemmas_3_NounAdjVerb("nav", std::span(room).first(2)), 1);
    EXPECT_EQ(room[2], "keep");
}

}  // namespace
