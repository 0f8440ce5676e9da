// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/comparatives.h"

#include "foundation/store/word_store.h"
#include "morphology/lemma_sets.h"
#include "morphology/type_classes.h"
#include "morphology/verb_slots.h"
#include "tests/morphology/full_form_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using test::cp;

// A sorted word list that owns its strings, standing in for a loaded one.
class TestList {
public:
    // Keys and values pass through cp first, so lookups see the same encoding as the words the
    // tests ask for. The pairs may be given in any order, because the records are sorted at the
    // end.
    TestList(std::initializer_list<std::pair<const char*, const char*>> lines) {
        for (const auto& [key, value] : lines) {
            keys_.push_back(cp(key));
            values_.push_back(cp(value));
        }
        // Pointers are taken only once all the strings are stored. A push_back that reallocates
        // keys_ or values_ can move short strings, whose characters lie inside the string object,
        // and leave earlier c_str() pointers dangling.
        for (std::size_t i = 0; i < keys_.size(); ++i)
            records_.push_back({keys_[i].c_str(), values_[i].c_str()});
        std::stable_sort(records_.begin(), records_.end(), sort_less<cmp_alpha2>{});
    }
    // The global entry borrows the record array, so this object must outlive every lookup in the
    // list. Installing again on the same index replaces the previous pointer and count.
    void install(int list) {
        b_glob_rec& d = b_glob[static_cast<std::size_t>(list)];
        d.items = records_.data();
        d.count = static_cast<std::int32_t>(records_.size());
    }

private:
    std::vector<std::string> keys_;
    std::vector<std::string> values_;
    // Points into keys_ and values_, which must not change after construction. A copy of the
    // object would still refer to the strings of the original.
    std::vector<arl_rec> records_;
};

// "следен" stands for a word that "по-" does not make a comparative of, "малко" for one that "по"
// written apart is as often no comparative of; the joined spellings in
// the main list are planted for the joining checks.
constexpr std::string_view COMPARATIVE_LEMMAS =
    "хубав 76\nдобър 80\nкъсно 188\nнякога 188\nинакъв 105\nчета 145az\nмир 1\nследен 76\n"
    "винаги 188\nникога 188\nмалко 188\n";

class ComparativesTest : public test::FullFormTest {
protected:
    void SetUp() override {
        FullFormTest::SetUp();
        load(COMPARATIVE_LEMMAS);
        main_.install(LIST_B_BULGARIAN);
        po_nai_.install(LIST_B_BULGARIAN_PO_NAI);
        risk_.install(LIST_B_BULGARIAN_RISK);
    }

    // The values are counts written as text, and the joined-spelling test works its expected
    // results out from them. "наймир", "последен" and "покъсно" are listed so that their rejection
    // cannot be put down to a missing entry.
    TestList main_{{"понякога", "100"},
                   {"найхубав", "4000"},
                   {"последен", "10"},
                   {"наймир", "1"},
                   {"покъсно", "5"}};
    // Keyed by the bare word without its prefix. The value is read as a C string, so PO_APART_ONLY
    // has to be zero-terminated.
    TestList po_nai_{{"следен", ""}, {"малко", PO_APART_ONLY.data()}};
    // Keyed by the whole hyphenated spelling, unlike the list above.
    TestList risk_{{"по-късно", ""}};
};

struct count_case {
    const char* word;
    int expected;
};

// The expected counts are in code page characters of one byte each: "най-" counts 4, where its
// UTF-8 spelling would take 7 bytes.
void check_counts(int (*count)(std::string_view), std::initializer_list<count_case> cases) {
    for (const count_case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(count(cp(c.word)), c.expected);
    }
}

// At least two letters must remain after the prefix, so "най-" needs a word of 6 characters and
// "по-" one of 5. Case is treated unevenly: "Най-" and "ПО-" are stripped, "НАЙ-" and "нАй-" are
// not.
TEST_F(ComparativesTest, PoNaiStripsOnePrefix) {
    const std::pair<const char*, const char*> cases[] = {
        {"най-хубав", "хубав"},
        {"Най-хубав", "хубав"},
        {"НАЙ-ХУБАВ", "НАЙ-ХУБАВ"},  // in capitals: kept
        {"нАй-хубав", "нАй-хубав"},
        {"най-ху", "ху"},
        {"най-х", "най-х"},  // 5 characters: too short for "най-" and no "по-"
        {"по-хо", "хо"},
        {"по-х", "по-х"},
        {"ПО-ХУБАВ", "ХУБАВ"},
        {"по-най-хубав", "най-хубав"},
        {"най-най-хубав", "най-хубав"},
        {"хубав", "хубав"},
        {"", ""},
    };
    for (const auto& [word, rest] : cases) {
        SCOPED_TRACE(word);
        // Kept in a named variable because the result is a view into it; a temporary would be gone
        // before the checks below.
        const std::string w = cp(word);
        const std::string_view got = po_nai(w);
        EXPECT_EQ(got, cp(rest));
        // The result is the tail of the word itself, so a caller can tell how much was skipped.
        EXPECT_EQ(got.data() + got.size(), w.data() + w.size());
    }
}

// Unlike po_nai, nai_ct accepts "НАЙ-" and "нАЙ-". Repeats add up, 4 + 4 = 8 for "най-най-хубав",
// but each needs two letters after it: "най-най-х" stops at 4 because "най-х" is too short.
TEST_F(ComparativesTest, PrefixCounts) {
    check_counts(nai_ct, {{"най-най-хубав", 8},
                          {"НАЙ-хубав", 4},
                          {"нАЙ-хубав", 4},
                          {"най-ху", 4},
                          {"най-х", 0},
                          {"най-най-х", 4},
                          {"по-хубав", 0}});
    check_counts(po_ct, {{"по-по-хубав", 6}, {"ПО-хубав", 3}, {"по-х", 0}, {"по-по-х", 3}});
    check_counts(po_once_ct, {{"по-хо", 3}, {"по-х", 0}, {"по-по-хубав", 3}, {"най-хубав", 0}});
    // Repeated "най-" is counted in full and "по-" once, and the two kinds are never added
    // together: "най-по-хубав" gives 4 and "по-най-хубав" gives 3.
    check_counts(nai_many_po_once, {{"по-по-хубав", 3},
                                    {"най-най-хубав", 8},
                                    {"най-по-хубав", 4},
                                    {"по-най-хубав", 3},
                                    {"по-х", 0},
                                    {"хубав", 0}});
}

// A word with no usable prefix gives PREFIX_NONE, while a prefix before a word that cannot be
// compared gives 0. Participles of "чета" pass and its present tense does not. A second "по-"
// makes the result 0, though a second "най-" is counted.
TEST_F(ComparativesTest, WithChecks) {
    check_counts(nai_many_po_once_WITH_CHECKS, {
                                                   {"хубав", PREFIX_NONE},
                                                   {"по-х", PREFIX_NONE},
                                                   {"най-х", PREFIX_NONE},
                                                   {"по-хубав", 3},
                                                   {"най-хубав", 4},
                                                   {"НАЙ-ХУБАВ", 4},
                                                   {"най-най-хубав", 8},
                                                   {"по-късно", 3},   // adverb
                                                   {"по-инакъв", 3},  // row "105"
                                                   {"по-четен", 3},   // passive participle
                                                   {"най-чел", 4},    // aorist participle
                                                   {"по-четеш", 0},   // present tense
                                                   {"по-мир", 0},
                                                   {"най-мир", 0},
                                                   {"по-следен", 0},  // b_bulgarian_po_nai
                                                   // listed only for "по" written apart
                                                   {"по-малко", 3},
                                                   {"по-по-хубав", 0},
                                               });
}

// A successful result is 5000 less the count of the joined word in the main list: 5000 - 100 =
// 4900 for "понякога" and 5000 - 4000 = 1000 for "найхубав". "най-най-хубав" scores the same 1000,
// so the repeated prefix is reduced to one before joining.
TEST_F(ComparativesTest, JoinedSpelling) {
    check_counts(nai_many_po_once_CONCAT, {
                                              {"по-някога", 4900},
                                              {"най-хубав", 1000},
                                              {"най-най-хубав", 1000},
                                              {"най-мир", CONCAT_FAILED},
                                              {"най-добър", CONCAT_FAILED},  // not in the list
                                              {"по-следен", CONCAT_FAILED},
                                              {"по-късно", CONCAT_FAILED},  // b_bulgarian_risk
                                              {"хубав", CONCAT_NO_PREFIX},
                                              {"по-х", CONCAT_NO_PREFIX},
                                          });
}

// The queries on well-known words of the real lemma list.
class RealWords : public test::FullFormTest {
protected:
    // The fatal assertion keeps the test body from running on an empty lemma list, where every
    // query would fail and hide the real cause.
    void SetUp() override {
        FullFormTest::SetUp();
        load_bgmul(SLOVO_DATA_FOLDER);
        ASSERT_GT(bgmul_ct, 0);
    }
};

TEST_F(RealWords, WellKnownWords) {
    struct word_case {
        const char* word;
        // Compared in order and number. A comparative keeps its prefix in the lemma, as "по-добър"
        // shows.
        std::vector<std::string> lemmas;
        int noun_only;
        int proper_only;
        // The "only" queries fail as soon as another reading exists: "четеш" gives 1, but "чета"
        // gives 0 because it is also a noun.
        int verb_only;
        int present;  // TypeVerbDA
        int comparative;
    };
    const word_case cases[] = {
        {"къщата", {"къща"}, 1, 0, 0, 0, PREFIX_NONE},
        {"хубави", {"хубав"}, 0, 0, 0, 0, PREFIX_NONE},
        {"четеш", {"чета"}, 0, 0, 1, 1, PREFIX_NONE},
        {"чета", {"чета"}, 0, 0, 0, 1, PREFIX_NONE},
        {"София", {"София"}, 0, 1, 0, 0, PREFIX_NONE},
        {"Иван", {"Иван"}, 0, 1, 0, 0, PREFIX_NONE},
        // A name and a common noun ("faith") in one record; the lemmas differ only in case.
        {"Вяра", {"вяра"}, 0, 0, 0, 0, PREFIX_NONE},
        {"по-добър", {"по-добър"}, 0, 0, 0, 0, 3},
        {"най-хубав", {"най-хубав"}, 0, 0, 0, 0, 4},
    };
    for (const word_case& c : cases) {
        SCOPED_TRACE(c.word);
        const std::string w = cp(c.word);
        std::array<std::string, 8> lemmas;
        const int n = GetLemmasAll(w, lemmas);
        std::vector<std::string> got;
        for (int i = 0; i < n; ++i)
            got.push_back(test::u8_of_cp(lemmas[static_cast<std::size_t>(i)]));
        EXPECT_EQ(got, c.lemmas);
        EXPECT_EQ(IsOnlyAsciiType(w, ascii_noun), c.noun_only);
        EXPECT_EQ(IsTypeProperOnly(w), c.proper_only);
        EXPECT_EQ(IsTypeVerbOnly(w), c.verb_only);
        EXPECT_EQ(TypeVerbDA(w), c.present);
        EXPECT_EQ(nai_many_po_once_WITH_CHECKS(w), c.comparative);
    }

    // "чета" is a noun (a band) and a verb (to read): one lemma in two paradigms.
    std::array<std::string, 4> lemmas;
    // Filled in parallel with lemmas, one entry per paradigm. GetLemmasAll reports "чета" once,
    // whereas this call returns it twice, first with the noun row and then with the verb row.
    std::array<std::int32_t, 4> rows{};
    EXPECT_EQ(GetLemmasAllExclusive(cp("чета"), lemmas, rows), 2);
    EXPECT_EQ(rows[0], ROW_41);
    EXPECT_EQ(rows[1], ROW_145AZ);
    EXPECT_EQ(AreAllLemmasTheSame(cp("чета")), 1);
    EXPECT_EQ(LemmaInHowManyTypes(cp("чета")), 2);
    EXPECT_EQ(IsTypeNameOnly(cp("Петър")), 1);
    EXPECT_EQ(IsLemmaProperOnly(cp("София")), 1);
    EXPECT_EQ(IsLemmaProperOnly(cp("Вяра")), 0);
    // The view is compared within the same expression, while the temporary it points into still
    // exists; storing it first would leave it dangling.
    EXPECT_EQ(po_nai(cp("по-добър")), cp("добър"));
    EXPECT_EQ(nai_ct(cp("най-хубав")), 4);
}

}  // namespace
