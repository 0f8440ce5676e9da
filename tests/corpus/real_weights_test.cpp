// SPDX-License-Identifier: GPL-2.0-or-later
// The frequency weight and note of a Bulgarian word, and the aligner's keys and candidates, on the
// morphology of the start folder the build assembles.
#include "corpus/anchor_window.h"
#include "corpus/sets/match_weights.h"
#include "corpus/window_search.h"
#include "ui/window_handles.h"
#include "foundation/text/collectors.h"
#include "foundation/text/tokens.h"
#include "platform/memory_pane.h"
#include "tests/corpus/corpus_marks.h"
#include "tests/corpus/mini_catalogue.h"
#include "tests/engine/engine_fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using test::cp;
using test::u8_of_cp;

// The tests run on the morphology that the base fixture loads, so lemmas and forms are real, while
// the text is artificial: its length and its word counts are set separately through `text`.
class RealWeights : public test::RealStartTest {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        smake2();
    }
    void TearDown() override {
        // The window handles are cleared before the base teardown, so that no later test finds a
        // pointer left here by an earlier one.
        hMachine = nullptr;
        hMachineReFilter = nullptr;
        RealStartTest::TearDown();
    }
    // A Bulgarian text of n tokens whose words the words slot counts as given.
    static void text(std::size_t n, std::initializer_list<std::pair<const char*, int>> counts) {
        sen_rewind(sen_bulgarian);
        // The tokens are filler and only their number matters. Each takes two positions, so three
        // tokens start at 0, 2 and 4 and the text ends at 6.
        for (std::size_t i = 0; i < n; ++i)
            sen_put(sen_bulgarian, " ", "x", static_cast<std::int32_t>(2 * i));
        sen_end_text(sen_bulgarian, static_cast<std::int32_t>(2 * n));
        gmake4(SLOT_BG_WORDS);
        // A count is made by putting the word that many times, and the slot is finished only after
        // the last put. The counts need not fit the filler: a text of 0 tokens is allowed too.
        for (const auto& [word, count] : counts)
            for (int i = 0; i < count; ++i) PutInG4(SLOT_BG_WORDS, cp(word));
        FinishGmakeAlphaCase4(SLOT_BG_WORDS);
    }
    static std::string note(const char* word) {
        std::string out;
        get_increase_string(cp(word), out);
        return u8_of_cp(out);
    }
};

TEST_F(RealWeights, TheFrequencyWeightCountsEveryFormOfTheWord) {
    text(200, {{"котката", 1}});
    EXPECT_DOUBLE_EQ(increase_match(cp("котки")), 1.0);
    // The two forms add up to 4, and the 9 of "куче" must not join them. That is one in 500 and
    // gives 0.3, while 2 in 1,000, also one in 500, gives 0.8 in the filter pane test, so the
    // ratio alone does not settle the weight.
    text(2'000, {{"котката", 2}, {"котки", 2}, {"куче", 9}});
    EXPECT_DOUBLE_EQ(increase_match(cp("котка")), 0.3);
    // A word without any count gets a high weight in a text that has tokens, but in the empty text
    // below even a known word drops to 0.1.
    EXPECT_DOUBLE_EQ(increase_match(cp("зъзъзъ")), 1.9);
    text(2'000, {{"зъзъзъ", 2}});
    EXPECT_DOUBLE_EQ(increase_match(cp("зъзъзъ")), 0.8);
    text(0, {});
    EXPECT_DOUBLE_EQ(increase_match(cp("котка")), 0.1);
}

TEST_F(RealWeights, TheNoteShowsTheFormsTheirClassAndFactor) {
    text(100'000, {{"котката", 1}});
    EXPECT_EQ(note("котка"),
              "forms:1 ct:1 inc:2.0 ratio:100000 real_ratio:100000 bg:100000  котката 1 ");
    // 399 and 1 make ct 400, and 100000 / 400 is the real_ratio 250. For "зъзъзъ" 100000 / 3 is
    // cut to 33333. The ratio printed before it is a step at or above the real one, here 300 and
    // 50000.
    text(100'000, {{"котката", 399}, {"котки", 1}, {"зъзъзъ", 3}});
    EXPECT_EQ(note("котки"),
              "forms:2 ct:400 inc:0.1 ratio:300 real_ratio:250 bg:100000  котката 399 котки 1 ");
    EXPECT_EQ(note("зъзъзъ"),
              "forms:1 ct:3 inc:1.8 ratio:50000 real_ratio:33333 bg:100000  зъзъзъ 3 (no bg word)");
    // A missing count has two messages: one for a string the morphology does not know, another for
    // a known word none of whose forms were counted.
    EXPECT_EQ(note("бъзъзъ"), "(string, no count in array)");
    EXPECT_EQ(note("куче"), "форми на \"куче\" липсват в масива");
    EXPECT_EQ(note(""), "");
    text(0, {});
    EXPECT_EQ(note("котка"), "(empty array)");
}

TEST_F(RealWeights, TheFilterPaneShowsTheSelectionsCountBeforeTheNote) {
    platform::Window machine;
    platform::MemoryPane filter{&machine, 2};
    text(1'000, {{"котката", 2}});
    EXPECT_FALSE(show_frequency_note(cp("котката"), true, nullptr));  // no window
    EXPECT_FALSE(show_frequency_note(cp("котката"), false, &filter));
    EXPECT_FALSE(show_frequency_note("cat", true, &filter));
    ASSERT_TRUE(show_frequency_note(cp("котката"), true, &filter));
    EXPECT_EQ(test::u8(filter.text()),
              "bg:1000 котката:2\rforms:1 ct:2 inc:0.8 ratio:1250 real_ratio:500 bg:1000  "
              "котката 2 ");
    // "котка" itself was not counted, only its form "котката", so the leading line with the
    // selection's own count is left out. The pane holds just the new note, which shows that the
    // old text is replaced.
    ASSERT_TRUE(show_frequency_note(cp("котка"), true, &filter));
    EXPECT_EQ(test::u8(filter.text()),
              "forms:1 ct:2 inc:0.8 ratio:1250 real_ratio:500 bg:1000  котката 2 ");
}

TEST_F(RealWeights, ABulgarianTokenMatchesThroughItsLemmaAndItsStem) {
    // The candidates have a slot of their own, so the call of `text` below, which remakes the
    // words slot, leaves them in place.
    gmake4(SLOT_CANDIDATES);
    for (const char* c : {"котка", "висок", "Google"}) PutInG4(SLOT_CANDIDATES, cp(c));
    FinishGmakeAlphaCase4(SLOT_CANDIDATES);
    text(100, {{"котките", 1}});
    const search_settings settings;
    std::string key;
    double weight = 0;
    for (const auto& [word, expected] : std::initializer_list<std::pair<const char*, const char*>>{
             {"котките", "котка"},
             {"Котка", "Котка"},  // the word itself is in the set, without regard to case
             {"най-високия", "висок"},
             {"по-високи", "висок"},
             {"Google", "Google"},
             {"куче", nullptr},
             {"съм", nullptr}}) {
        SCOPED_TRACE(word);
        const bool found = token_key(cp(word), settings, key, weight);
        EXPECT_EQ(found, expected != nullptr);
        if (found) {
            EXPECT_EQ(u8_of_cp(key), expected);
        }
    }
    // The weight of a matched token is its frequency weight.
    ASSERT_TRUE(token_key(cp("котките"), settings, key, weight));
    EXPECT_DOUBLE_EQ(weight, 1.0);
}

}  // namespace
