// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/context/verb_after_da.h"

#include "foundation/store/word_store.h"
#include "foundation/text/paradigm_rows.h"
#include "tests/stress/context/conc_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class VerbAfterDa : public test::ConcTest {
protected:
    void SetUp() override {
        ConcTest::SetUp();
        lists_.put(LIST_B_STR_AUTO_DA, {{"чете", "ч`ете"},
                                        {"тая", "та`я"},
                                        {"видя", "в`идя"},
                                        {"пречеше", "пр`ечеше"},
                                        {"разтуптя", "разтупт`я"}});
        lists_.put(LIST_B_STR_VERB_UNIQUE, {{"чете", "ч`ете"}, {"било", "б`ило"}});
    }

    // The text in the right-pane array; the token asked about is its last word.
    static sen_pos last_word(const char* utf8) {
        put(sen_right, utf8);
        return {&sen_right, sen_count(sen_right) - 1};
    }
};

struct DaCase {
    const char* text;
    int checked;   // stress_after_da
    int distance;  // stress_after_da_NO_CHECK
};

TEST_F(VerbAfterDa, ContextRulesMakarAndTheWordTest) {
    const DaCase cases[] = {
        // "макар" right before the context's "да" cancels it; without the check the distance.
        {"макар да го било", 0, 2},
        {"макар да било", 0, 1},
        // "за" between "макар" and "да" does not cancel: the word decides.
        {"макар за да не го чете", 1, 3},
        {"макар за да не го пише", 0, 0},
        {"да било", 1, 1},
        {"да не го било", 1, 3},
        {"Д'А не си се чете", 1, 4},
        {"да, било", 0, 0},
        {"да не, било", 0, 0},
        {"било", 0, 0},
        {"да е", 0, 0},
        {"не ще тая", 0, 0},
        {"ако щ'е тая", 0, 0},
        {"той ще тая", 1, 1},
        {"да се видя", 0, 0},
        {"да пречеше", 0, 0},
        {"да разтуптя", 0, 1},
        // The listed verbs give 1 however far the "да" or "ще" is.
        {"ще го зова", 1, 1},
        {"да го уплете", 1, 2},
        {"да пише", 0, 0},
    };
    for (const DaCase& c : cases) {
        const sen_pos t = last_word(c.text);
        EXPECT_EQ(stress_after_da(t), c.checked) << c.text;
        EXPECT_EQ(stress_after_da_NO_CHECK(t), c.distance) << c.text;
    }
}

TEST_F(VerbAfterDa, VerbAfterPhrase) {
    load_analyses({{"вчера", "вчера", ROW_ADVERB, 0}, {"подире", "подире", ROW_ADVERB, 0}});
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"и го чете", 1},
        {"когато т'е чете", 1},
        {"той го чете", 1},
        {"насмалко не чете", 1},
        {"и го пише", 0},
        {"да го чете", 0},
        {"и, го чете", 0},
        // An adverb with a clitic after it: the two white separators count from the fourth token.
        {"и вчера го чете", 1},
        {"вчера го чете", 0},
        {"и подире го чете", 0},
        {"и вчера, го чете", 0},
        {"чете", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stress_verb_after_phrase(last_word(c.text)), c.expected) << c.text;
}

TEST_F(VerbAfterDa, TokenOutsideTheRightPaneArray) {
    put(sen_right, "да било");
    put(sen_small, "да било");
    for (const sen_pos t :
         {sen_pos{&sen_small, 1}, sen_pos{&sen_right, 2}, sen_pos{&sen_right, -1}}) {
        EXPECT_EQ(stress_after_da(t), 0);
        EXPECT_EQ(stress_after_da_NO_CHECK(t), 0);
        EXPECT_EQ(stress_verb_after_phrase(t), 0);
    }
}

}  // namespace
