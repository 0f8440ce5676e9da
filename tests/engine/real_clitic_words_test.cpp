// SPDX-License-Identifier: GPL-2.0-or-later
// The rules of "те", "ти", "ще", "щат" and "я" on the start folder the build assembles: the form
// the dictionary gives a word of real text with the window the pass gives it, and whole runs of the
// stressed text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/stress/homograph_dictionary.h"
#include "engine/stress/stress_pass.h"
#include "tests/engine/stressed_run_fixture.h"
#include "tests/support/literals.h"

namespace {

using test::u8_of_cp;

// A word of a text and the form its rule writes ("" for none).
struct cw_case {
    const char* text;
    const char* word;
    const char* slot;
};

class RealCliticWords : public test::StressedRunTest {
protected:
    RealCliticWords() : StressedRunTest("real_clitic_words") {}

    // The first token spelt like the case's word, taken through the groups before the cascade as
    // the pass takes it (`adjust` may then change its window), then through the dictionary, whose
    // entry runs its rule.
    void expect_slot(const cw_case& c, const std::function<void(stress_window&)>& adjust = {}) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.word);
        stress_window w;
        stress_frame frame;
        ASSERT_TRUE(window_before_dictionary(c.text, c.word, w, frame));
        if (adjust) adjust(w);
        EXPECT_TRUE(homograph_entries(w, frame));
        EXPECT_EQ(u8_of_cp(w.stress_slot), c.slot);
    }
};

TEST_F(RealCliticWords, TheyOrYou) {
    const cw_case cases[] = {
        {"Те.", "Те", "т`е"},
        {"ТЕ.", "ТЕ", "т`е"},
        {"Те се смеят.", "Те", "т`е"},  // step 17 holds after step 1
        {"Искам да те видя.", "те", "т'е"},
        {"Чакам да те спят.", "те", "т`е"},  // a later step overrides "да те"
        {"Не те.", "те", "т`е"},
        {"Моля те!", "те", "т'е"},
        {"Моля те, ела.", "те", ""},  // "моля те" decides only at the sentence end
        {"Видях, че те се смеят.", "те", "т`е"},
        {"Обичам те.", "те", "т'е"},
        {"Кои са те?", "те", "т`е"},
        {"Аз те обичам много.", "те", "т'е"},
        {"Те бяха ми казали.", "Те", "т`е"},
        {"Ще те чакам.", "те", "т'е"},
        {"Не ще те чакам.", "те", "т'е"},
        // A word before "те" in its stressed spelling is read back first: a verb then.
        {"Аз стоЙ`Ъ те в къщи.", "те", ""},
        {"Аз стоЙЪ те в къщи.", "те", "т`е"},  // not step 5 ("не ще"), but the verb after
    };
    for (const cw_case& c : cases) expect_slot(c);
}

TEST_F(RealCliticWords, YouOrToYou) {
    const cw_case cases[] = {
        {"Ти дойде.", "Ти", "т`и"},
        {"Ти ли си?", "Ти", "т`и"},
        {"Благодаря ти.", "ти", "т'и"},
        {"Не ти.", "ти", "т`и"},
        {"Защо ти е? Не знам.", "ти", "т'и"},
        {"Кажи защо ти е рано.", "ти", ""},
        {"Какво ти е?", "ти", "т'и"},
        {"Мисля, че ти знаеш.", "ти", "т`и"},
        {"Искам да ти кажа.", "ти", "т'и"},
        {"Иване, ти ли си?", "ти", "т`и"},
        {"Казах ти.", "ти", ""},
    };
    for (const cw_case& c : cases) expect_slot(c);
}

TEST_F(RealCliticWords, WillOrWant) {
    const cw_case cases[] = {
        {"Той не ще.", "ще", ""},
        {"Да ще.", "ще", "щ`е"},
        {"Ще дойда.", "Ще", "щ'е"},
        {"Ще ми се да дойда.", "Ще", "щ`е"},
        {"Ще ми се иска.", "Ще", "щ'е"},
        // The dictionary list lacks "невиди", and the rule reads only a word it holds.
        {"Ще ми се невиди.", "Ще", ""},
        {"Ще ми кажеш.", "Ще", "щ'е"},
        {"Ще се видим.", "Ще", "щ'е"},
        {"Каквото си ще.", "ще", "щ`е"},
        {"Ще.", "Ще", ""},
        {"Каквото си щат.", "щат", "щ`Ът"},
        {"Не щат да дойдат.", "щат", "щ`Ът"},
        {"Щат Тексас.", "Щат", ""},
    };
    for (const cw_case& c : cases) expect_slot(c);
}

TEST_F(RealCliticWords, TheInterjectionYa) {
    const cw_case cases[] = {
        {"Ела тук.\nЯ стига.", "Я", "`я"}, {"Ела тук. Я стига.", "Я", "`я"},
        {"Остана без я.", "я", "`я"},      {"Я ми кажи.", "Я", "`я"},
        {"Видях я вчера.", "я", ""},
    };
    for (const cw_case& c : cases) expect_slot(c);
}

TEST_F(RealCliticWords, WholeRunsOfTheStressedText) {
    EXPECT_EQ(run("Моля те!"), "Моля т'е!");
    EXPECT_EQ(run("Благодаря ти."), "Благодаря т'и.");
    EXPECT_EQ(run("Ще дойда утре."), "Щ'е дойда утре.");
}

}  // namespace
