// SPDX-License-Identifier: GPL-2.0-or-later
// The order of the main list's suggestions of equal rank: the slip that makes the typed word of a
// candidate, and the tie key of slip and corpus count.
#include "speller/suggestion_order.h"

#include "tests/speller/speller_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;

class SuggestionOrder : public test::SpellerTest {};

TEST_F(SuggestionOrder, SlipBetweenTypedAndMeant) {
    struct Case {
        const char* typed;
        const char* meant;
        slip expected;
    };
    const Case cases[] = {
        {"нисак", "нисък", slip::confused_sound},  // unstressed а for ъ
        {"градат", "градът", slip::confused_sound},
        {"бяли", "бели", slip::confused_sound},
        {"гувориш", "говориш", slip::confused_sound},
        {"тилефон", "телефон", slip::confused_sound},
        {"хляп", "хляб", slip::confused_sound},  // a final voiced consonant devoiced
        {"фсички", "всички", slip::confused_sound},
        {"шофйор", "шофьор", slip::confused_sound},
        {"Нисак", "нисък", slip::confused_sound},  // without regard to case
        {"сакли", "скали", slip::swapped},
        {"мился", "мисля", slip::swapped},
        {"ссега", "сега", slip::doubled},  // a letter typed twice
        {"каззах", "казах", slip::doubled},
        {"времее", "време", slip::doubled},
        {"поддържа", "подържа", slip::doubled},
        {"подържа", "поддържа", slip::doubled},  // a doubled letter written once
        {"чуство", "чувство", slip::cluster},    // a silent consonant left out
        {"чесно", "честно", slip::cluster},
        {"сърдце", "сърце", slip::cluster},  // one put in
        {"праздник", "празник", slip::cluster},
        {"студенски", "студентски", slip::cluster},
        {"кофа", "кота", slip::keyboard},        // т is the key above ф
        {"яода", "вода", slip::keyboard},        // я and в side by side
        {"дупа", "дума", slip::letter_changed},  // п and м are no neighbours
        {"хубво", "хубаво", slip::letter_missing},
        {"доброт", "добро", slip::letter_extra},
        {"кофа", "кола", slip::letter_changed},
        {"травар", "вратар", slip::other},  // two letters three apart
        {"умда", "дума", slip::other},      // three letters rotated
        {"пиша", "пиша", slip::other},      // no slip at all
        {"незнам", "не знам", slip::split},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.meant);
        EXPECT_EQ(slip_between(cp(c.typed), cp(c.meant)), c.expected);
    }
}

TEST_F(SuggestionOrder, TieKeyIsTheSlipCostLessTheCorpusCountsTenfolds) {
    // No corpus list: every word counts as UNCOUNTED.
    EXPECT_EQ(suggestion_tie_key(cp("нисак"), cp("нисък")), 0);
    EXPECT_EQ(suggestion_tie_key(cp("сакли"), cp("скали")), 50);
    EXPECT_EQ(suggestion_tie_key(cp("незнам"), cp("не знам")), 400);
    test::TestList corpus{{"нисък", "1000"}, {"скали", "10"}, {"знам", "100000"}};
    corpus.install(b_glob[LIST_B_BULGARIAN_CORPUS]);
    EXPECT_EQ(suggestion_tie_key(cp("нисак"), cp("нисък")), -300);
    EXPECT_EQ(suggestion_tie_key(cp("сакли"), cp("скали")), -50);
    EXPECT_EQ(suggestion_tie_key(cp("сакли"), cp("Скали")), -50);
    // A split is not looked up: it keeps its cost.
    EXPECT_EQ(suggestion_tie_key(cp("незнам"), cp("не знам")), 400);
    // A word the list does not hold.
    EXPECT_EQ(suggestion_tie_key(cp("кофа"), cp("кола")), 150);
}

}  // namespace
