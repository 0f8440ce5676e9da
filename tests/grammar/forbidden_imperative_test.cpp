// SPDX-License-Identifier: GPL-2.0-or-later
// The contexts that rule out an imperative, on token arrays; the words need no analyses.
#include "grammar/forbidden_imperative.h"

#include <gtest/gtest.h>

#include "tests/grammar/grammar_fixture.h"

namespace {

// Runs forbidden_imperative over short Bulgarian texts and compares its 0 or 1 with tables of
// cases. The table tests go through run, which calls ask by member pointer; ask writes the text
// into the shared sen_small and queries one token by its index, counted from 0. The last test
// calls the predicate directly, for positions without a token and for the array sen_right. ask is
// public because a derived TEST_F class could not form &ForbiddenImperative::ask to a protected
// member.
class ForbiddenImperative : public test::GrammarTest {
public:
    // The answer for token `index` of the text.
    int ask(std::string_view text, std::ptrdiff_t index) {
        fill(sen_small, text);
        return forbidden_imperative(at(index));
    }
};

struct Case {
    const char* name;
    const char* text;
    std::ptrdiff_t index;
    int expected;
};

void run(ForbiddenImperative& t, std::span<const Case> cases,
         int (ForbiddenImperative::*ask)(std::string_view, std::ptrdiff_t)) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.text);
        // EXPECT_EQ rather than ASSERT_EQ lets the remaining cases run after a mismatch, and the
        // trace names the one that failed.
        EXPECT_EQ((t.*ask)(c.text, c.index), c.expected);
    }
}

TEST_F(ForbiddenImperative, TheFirstTokenHoldsOnlyByTheNextWordLi) {
    const Case cases[] = {
        {"rule 1", "пиши ли", 0, 1},
        {"rule 1 with a comma before ли", "пиши, ли", 0, 1},
        {"nothing before", "пиши сега", 0, 0},
        {"nothing before, ще after", "пиши ще", 0, 0},
    };
    run(*this, cases, &ForbiddenImperative::ask);
}

// The separator after the word before counts too: "да пиши" gives 1, but a comma or a tab after да
// gives 0.
TEST_F(ForbiddenImperative, TheSecondTokenHoldsOnlyByRulesOfTheWordBefore) {
    const Case cases[] = {
        {"rule 2", "да пиши", 1, 1},
        {"rule 2, comma after да", "да, пиши", 1, 0},
        {"rule 2, tab after да", "да\tпиши", 1, 0},
        {"rule 3", "е пиши", 1, 1},
        {"rule 5", "бъдете пиши", 1, 1},
        {"rule 6", "нима пиши", 1, 1},
        {"rule 8 has no word for its exception", "защо пиши", 1, 1},
        // The rules that look two or more words back find no record there.
        {"rule 4", "бих пиши", 1, 0},
        {"rule 18", "не пиши", 1, 0},
        {"block C", "ми пиши", 1, 0},
        {"rule 1 at the second token", "сега пиши ли", 1, 1},
    };
    run(*this, cases, &ForbiddenImperative::ask);
}

// A longer context can turn the answer round: "бих пиши" gives 0 in the test above and "бих се
// пиши" 1 here, while "защо пиши" gives 1 there and "ето защо пиши" 0 here.
TEST_F(ForbiddenImperative, MainRulesAndTheirExceptions) {
    const Case cases[] = {
        {"rule 4", "бих се пиши", 2, 1},
        {"rule 8 exception", "ето защо пиши", 2, 0},
        {"rule 13 (two-word pattern)", "дали че пиши", 2, 1},
        {"rule 14 (conjunction phrase)", "в случай че пиши", 3, 1},
        {"rule 20", "че ми пиши", 2, 1},
        {"rule 20 exception: така before", "така че ми пиши", 3, 0},
        {"rule 20 exception: иди ... после", "иди после че ми пиши", 4, 0},
        {"no rule", "ела и пиши", 2, 0},
    };
    run(*this, cases, &ForbiddenImperative::ask);
}

TEST_F(ForbiddenImperative, GuardedAndFinalBlocks) {
    const Case cases[] = {
        {"N4 after не", "ако не пиши", 2, 1},
        {"N4 needs its guard", "ако пак пиши", 2, 0},
        {"N6", "ли не пиши", 2, 1},
        {"N6 exception", "едва ли не пиши", 3, 0},
        {"C3 after a clitic", "ако го пиши", 2, 1},
        {"C2", "той ги пиши", 2, 1},
        {"C skipped after я and докато", "докато я пиши", 2, 0},
        {"C not skipped after го and докато", "докато го пиши", 2, 1},
        {"D2 after не and a clitic", "ако не го пиши", 3, 1},
        {"D3 exception", "ето защо не го пиши", 4, 0},
        {"F1", "да ни се пиши", 3, 1},
        {"F3", "да не ни се пиши", 4, 1},
    };
    run(*this, cases, &ForbiddenImperative::ask);
}

TEST_F(ForbiddenImperative, NoTokenNoAnswer) {
    fill(sen_small, "да пиши");
    // The text has tokens 0 and 1, so 2 lies just past the end and -1 before the start.
    EXPECT_EQ(forbidden_imperative(at(2)), 0);
    EXPECT_EQ(forbidden_imperative(at(-1)), 0);
    EXPECT_EQ(forbidden_imperative(sen_pos{}), 0);
    // The right-pane array begins with empty records: the rule looking before its first token
    // fails there too.
    fill(sen_right, "ми пиши");
    EXPECT_EQ(forbidden_imperative(sen_pos{&sen_right, 1}), 0);
    fill(sen_right, "да пиши");
    // Rule 2 needs just the word directly before, so it holds even at the start of sen_right; the
    // 0 above comes from the absent earlier word, not from the use of this array.
    EXPECT_EQ(forbidden_imperative(sen_pos{&sen_right, 1}), 1);
    // None of the calls, those off the text included, may raise a message box.
    EXPECT_TRUE(platform::memory_backend().boxes().empty());
}

}  // namespace
