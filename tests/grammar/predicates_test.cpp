// SPDX-License-Identifier: GPL-2.0-or-later
// Forms of address and the number and gender of noun readings, on hand-made analyses.
#include "grammar/predicates.h"

#include <gtest/gtest.h>

#include "foundation/store/word_store.h"
#include "tests/grammar/grammar_fixture.h"

namespace {

using test::cp;

// Checks word predicates for forms of address and for the number and gender of noun readings. Two
// tests first load hand-made analyses, given as form, lemma, paradigm row and slot, and then ask
// about CP1251 words; the middle one loads none. Row and slot have to be read together, since the
// row decides which slot is the vocative.
class Predicates : public test::GrammarTest {};

TEST_F(Predicates, FormsOfAddress) {
    using namespace test;
    // свате holds by slot 6 of a masculine row and жено by slot 4 of a feminine one, while писано
    // is refused with the same row and slot as жено. ей fails with a noun reading beside its
    // address-word one; брей, with the latter alone, passes.
    load_analyses({
        {"свате", "сват", NOUN_M_VOCATIVE, 6},
        {"сватове", "сват", NOUN_M_VOCATIVE, 3},
        {"жено", "жена", NOUN_F_VOCATIVE, 4},
        {"жени", "жена", NOUN_F_VOCATIVE, 2},
        {"писано", "писано", NOUN_F_VOCATIVE, 4},
        {"мамо", "мамо", NOUN_M_VOCATIVE, 3},
        {"брей", "брей", ADDRESS_WORD, 0},
        {"ей", "ей", ADDRESS_WORD, 0},
        {"ей", "ей", NOUN_M, 0},
        {"мадам", "мадам", NOUN_M, 0},
    });
    TestList obrasht{{"мамо", std::nullopt}};
    // мамо has the row and slot of сватове, which gives 0, so its 1 depends on this list being
    // installed before the loop.
    obrasht.install(b_glob[LIST_B_BULGARIAN_OBRASHT]);
    const struct {
        const char* word;
        int expected;
    } cases[] = {
        {"свате", 1},  {"СВАТЕ", 1}, {"сватове", 0},  {"жено", 1}, {"жени", 0},
        {"писано", 0}, {"мамо", 1},  {"брей", 1},     {"ей", 0},   {"мадам", 1},
        {"МаДаМ", 1},  {"", 0},      {"незнайно", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(is_obrasht(cp(c.word)), c.expected);
    }
}

// The listed form itself is wanted: господин passes and господине does not, the reverse of what
// is_obrasht gives for them on the real lists. A stress mark, as in ск`ъпи, does no harm.
TEST_F(Predicates, AddressWordsAreListedWordsInAnyCase) {
    for (const char* w : {"ГОСПОДИН", "господин", "ск`ъпи", "Уважаеми", "сладурче"})
        EXPECT_EQ(is_obrasht2(cp(w)), 1) << w;
    for (const char* w : {"господина", "скъпо", "", "господине"})
        EXPECT_EQ(is_obrasht2(cp(w)), 0) << w;
}

TEST_F(Predicates, NounReadings) {
    using namespace test;
    load_analyses({
        {"хора", "човек", NOUN_31B, 0},
        {"стол", "стол", NOUN_M, 0},
        {"столове", "стол", NOUN_M, 3},
        {"жена", "жена", NOUN_F_VOCATIVE, 0},
        // Masculine, then feminine, singular.
        {"мк", "мк1", NOUN_M, 0},
        {"мк", "мк2", NOUN_F_VOCATIVE, 0},
        // Masculine singular and feminine plural.
        {"мп", "мп1", NOUN_M, 0},
        {"мп", "мп2", NOUN_F_VOCATIVE, 2},
        // Four and five masculine singular readings.
        {"четири", "ч1", NOUN_M, 0},
        {"четири", "ч2", NOUN_M, 0},
        {"четири", "ч3", NOUN_M, 0},
        {"четири", "ч4", NOUN_M, 0},
        {"пет", "п1", NOUN_M, 0},
        {"пет", "п2", NOUN_M, 0},
        {"пет", "п3", NOUN_M, 0},
        {"пет", "п4", NOUN_M, 0},
        {"пет", "п5", NOUN_M_VOCATIVE, 3},
        {"бърза", "бърз", VERB_AZ, 2},
    });
    using Test = int (*)(std::string_view);
    // The order here is the column order of expected below: expected[i] is the answer of
    // family[i], so a new predicate needs a column in the rows and a larger array size.
    const Test family[] = {has_noun_plural,
                           has_noun_male_singular,
                           has_noun_female_singular,
                           has_noun_neut_singular,
                           has_noun_both_male_plural,
                           has_noun_both_female_plural,
                           has_noun_both_male_female_edinstveno_chislo};
    // мп joins a masculine singular with a feminine plural, which sets columns 0 and 1 and also
    // the mixed ones, 4 and 5; столове, a plural alone, leaves those two at 0. The fifth reading
    // of пет has the slot of столове, yet column 0 stays 0.
    const struct {
        const char* word;
        int expected[7];
    } cases[] = {
        // "31b" slot 0 is plural in meaning, though its plural flag is not set.
        {"хора", {1, 1, 0, 0, 0, 0, 0}},
        {"стол", {0, 1, 0, 0, 0, 0, 0}},
        {"столове", {1, 0, 0, 0, 0, 0, 0}},
        {"жена", {0, 0, 1, 0, 0, 0, 0}},
        {"мк", {0, 1, 1, 0, 0, 0, 1}},
        {"мп", {1, 1, 0, 0, 1, 1, 0}},
        {"четири", {0, 1, 0, 0, 0, 0, 1}},
        // More than four readings: nothing, even where one reading would answer.
        {"пет", {0, 0, 0, 0, 0, 0, 0}},
        {"бърза", {0, 0, 0, 0, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        for (std::size_t i = 0; i < std::size(family); ++i) {
            SCOPED_TRACE(std::string(c.word) + " member " + std::to_string(i));
            EXPECT_EQ(family[i](cp(c.word)), c.expected[i]);
        }
    EXPECT_EQ(is_bad_collocation(), 0);
}

}  // namespace
