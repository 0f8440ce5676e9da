// SPDX-License-Identifier: GPL-2.0-or-later
// The weights of a matched Bulgarian word: its frequency class in the Bulgarian text, and its rank
// in the main list.
#include "corpus/sets/match_weights.h"
#include "foundation/state.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "tests/support/foundation_test.h"
#include "tests/support/test_list.h"

#include <gtest/gtest.h>

namespace {

using test::cp;

// Each row reads as one occurrence in tokens / count words, and a word belongs to the first class
// whose bound is above that ratio. 8 in 10'000 is 1 in 1250, so the bound 1250 no longer takes it
// and it lands in 3000, while 3 in 3'000 is 1 in 1000 and stays in 1250. The count then picks the
// factor inside the class: at the same ratio of 1250 a count of 8 gives 0.6 and a count of 2 gives
// 0.9. A count of 0 has no ratio and is expected in the class 100000, with 1.9.
TEST(FrequencyClasses, TheBoundsAreExclusiveAndTheCountChoosesTheColumn) {
    struct row {
        std::uint32_t count;
        std::size_t tokens;
        int ratio_class;
        double factor;
    };
    for (const row& r : {row{1, 200, 300, 1.0}, row{4, 2'000, 1250, 0.3},
                         row{8, 10'000, 3000, 0.6},  // exactly 0.0008
                         row{2, 2'500, 3000, 0.9},   // exactly 0.0008 again, count 2
                         row{3, 3'000, 1250, 0.8},   // 0.001
                         row{1, 3'000, 6250, 1.5},   // exactly 1/3000
                         row{1, 100'000, 100000, 2.0}, row{400, 100'000, 300, 0.1},
                         row{2, 20'000, 12500, 1.4}, row{0, 50, 100000, 1.9}}) {
        SCOPED_TRACE(std::to_string(r.count) + " in " + std::to_string(r.tokens));
        const frequency_class& c = frequency_class_of(r.count, r.tokens);
        EXPECT_EQ(c.ratio_class, r.ratio_class);
        EXPECT_DOUBLE_EQ(frequency_factor(c, r.count), r.factor);
    }
}

class RankWeight : public test::StateTest<reset_foundation_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        sort_fixed_lists();
        main_.install(b_glob[LIST_B_BULGARIAN]);
    }
    // The values sit on both sides of the band edges: 30 and 31, 4998 and 4999. Zero, a negative
    // number and an entry without a value are there as cases of their own.
    test::TestList main_{{"не", "1"},           {"вече", "500"},  {"мен", "900"},
                         {"котка", "4999"},     {"куче", "4998"}, {"кон", "0"},
                         {"вол", std::nullopt}, {"лос", "4100"},  {"рис", "-3"},
                         {"гъз", "7000"},       {"бор", "31"},    {"дъб", "30"}};
};

// Two of the words, Пловдив and мечка, are absent from the installed list and still get weights,
// 1.5 and 2.5. The weight does not simply grow with the value: 31 gives 1.0, 900 gives 0.5 and
// 4100 gives 1.4. At the upper end 4998 gives 3.2, while 4999 and 7000 both give 3.4. An entry
// without a value weighs 3.5, more than any valued one here, and 0 and -3 share 0.1.
TEST_F(RankWeight, ListsAndValueBandsGiveTheWeight) {
    for (const auto& [word, weight] :
         std::initializer_list<std::pair<const char*, double>>{{"Пловдив", 1.5},
                                                               {"мечка", 2.5},
                                                               {"вол", 3.5},
                                                               {"не", 0.3},
                                                               {"вече", 0.6},
                                                               {"мен", 0.5},
                                                               {"котка", 3.4},
                                                               {"куче", 3.2},
                                                               {"кон", 0.1},
                                                               {"лос", 1.4},
                                                               {"бор", 1.0},
                                                               {"дъб", 0.6},
                                                               {"рис", 0.1},
                                                               {"гъз", 3.4}}) {
        SCOPED_TRACE(word);
        EXPECT_DOUBLE_EQ(increase_match_alt(cp(word)), weight);
    }
}

}  // namespace
