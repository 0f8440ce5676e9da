// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/word_store.h"
#include "stress/context/phrase_stress.h"
#include "tests/stress/context/phrase_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;

// Puts phrase entries into LIST_B_STR_CONCAT_NO, sends whole phrases through stress() and compares
// the marked text. The digit that opens a key is the position of the target among the key's words,
// counted from 1, so "2сок_мост" stresses "мост" after "сок". The last test also covers results
// that need no entry of this list.
class AgreementRules : public test::PhraseTest {};

struct key_case {
    const char* entry_value;
    const char* phrase;
    const char* expected;
};

// The value of the three-word key "3кит_сок_мост" (target last) and of the two-word key
// "2сок_мост", as each step accepts it.
TEST_F(AgreementRules, FlagsByStep) {
    // A phrase that comes back unmarked means the entry was refused. "##" alone lets the entry
    // apply, but "##@" does not.
    const key_case three[] = {
        {"м`ост", "кит сок мост", "кит сок м`ост"},   {"@м`ост", "кит сок мост", "кит сок м`ост"},
        {"@@м`ост", "кит сок мост", "кит сок м`ост"}, {"##м`ост", "кит сок мост", "кит сок м`ост"},
        {"##@м`ост", "кит сок мост", "кит сок мост"}, {"#м`ост", "кит сок мост", "кит сок мост"},
    };
    for (const key_case& c : three) {
        SCOPED_TRACE(c.entry_value);
        // Each put has to replace the former value: if the plain form of the first row stayed, the
        // last two rows would still get a stress.
        lists_.put(LIST_B_STR_CONCAT_NO, {{"3кит_сок_мост", c.entry_value}});
        EXPECT_EQ(stress(c.phrase).text, c.expected);
    }
    // Two words: "@" waits for the risky step, "#" never applies, "##" before a letter does.
    const key_case two[] = {
        {"м`ост", "сок мост", "сок м`ост"},   {"@м`ост", "сок мост", "сок м`ост"},
        {"@@м`ост", "сок мост", "сок м`ост"}, {"#м`ост", "сок мост", "сок мост"},
        {"##м`ост", "сок мост", "сок м`ост"},
    };
    for (const key_case& c : two) {
        SCOPED_TRACE(c.entry_value);
        lists_.put(LIST_B_STR_CONCAT_NO, {{"2сок_мост", c.entry_value}});
        EXPECT_EQ(stress(c.phrase).text, c.expected);
    }
}

TEST_F(AgreementRules, KeyOrder) {
    // Every entry marks "мост" differently, so the result shows which key won. All five keys fit
    // the first phrase, and the three-word key with the target last wins.
    lists_.put(LIST_B_STR_CONCAT_NO, {{"3кит_сок_мост", "м`ост"},
                                      {"2сок_мост_лист", "мост`"},
                                      {"1мост_лист_пост", "м'ост"},
                                      {"2сок_мост", "@мо`ст"},
                                      {"1мост_лист", "`мост"}});
    EXPECT_EQ(stress("кит сок мост лист пост").text, "кит сок м`ост лист пост");
    EXPECT_EQ(stress("сок мост лист пост").text, "сок мост` лист пост");
    EXPECT_EQ(stress("мост лист пост").text, "м'ост лист пост");
    EXPECT_EQ(stress("мост лист").text, "`мост лист");
    // The risky two-word entry comes after the plain ones.
    EXPECT_EQ(stress("сок мост").text, "сок мо`ст");
}

TEST_F(AgreementRules, NoKeyReachesPastThePhrase) {
    // Each key has an empty word where a neighbour would be. If a missing neighbour were read as
    // an empty word, "2_мост" would fit the lone "мост".
    lists_.put(LIST_B_STR_CONCAT_NO, {{"2_мост", "м`ост"},
                                      {"1мост_", "м`ост"},
                                      {"3_сок_мост", "м`ост"},
                                      {"1мост_лист_", "м`ост"}});
    EXPECT_EQ(stress("мост").text, "мост");
    EXPECT_EQ(stress("сок мост").text, "сок мост");
    EXPECT_EQ(stress("мост лист").text, "мост лист");
}

TEST_F(AgreementRules, KeyWordsCut) {
    // The target is looked up by its first 22 bytes, a neighbour by its first 38.
    const std::string target = test::repeat("т", 22);
    const std::string neighbour = test::repeat("н", 38);
    lists_.put(LIST_B_STR_CONCAT_NO, {{("2" + neighbour + "_" + target).c_str(), "т`ост"}});
    // The typed words are 40 and 25 letters long and still meet the key of 38 and 22. The list's
    // form replaces the whole target, its cut-off tail included.
    EXPECT_EQ(stress(neighbour + "нн " + target + "ттт").text, neighbour + "нн т`ост");
    // substr(2) removes one Cyrillic letter, two bytes in UTF-8, so the target has 21 letters and
    // must not match.
    EXPECT_EQ(stress(neighbour + " " + target.substr(2)).text, neighbour + " " + target.substr(2));
}

TEST_F(AgreementRules, MiniAfterAPluralIsNotTheVerb) {
    lists_.put(LIST_B_STR_CONCAT_NO, {{"1мини_бус_днес", "@@м`ини"}, {"1мини_бус", "@м`ини"}});
    EXPECT_EQ(stress("мини бус днес").text, "м`ини бус днес");
    EXPECT_EQ(stress("тези ми мини бус днес").text, "тези ми мини бус днес");
    EXPECT_EQ(stress("тези ми мини бус").text, "тези ми мини бус");
    // Differs from the next phrase only in the capital, which is enough to keep the entry from
    // applying.
    EXPECT_EQ(stress("оук Мини бус днес").text, "оук мини бус днес");
    EXPECT_EQ(stress("оук мини бус днес").text, "оук м`ини бус днес");
}

TEST_F(AgreementRules, FixedRuleAndInstantSpomena) {
    EXPECT_EQ(stress("твърдите че").text, "твърд`ите че");
    // The entry fits both phrases with "ли спомена", yet only the one without "чета" takes its
    // stress. With "отново" between them the key does not fit, and the stress falls on the "о".
    lists_.put(LIST_B_STR_CONCAT_NO, {{"2ли_спомена", "@спом`ена"}});
    EXPECT_EQ(stress("оук ли спомена").text, "оук ли спом`енЪ");
    EXPECT_EQ(stress("чета ли спомена").text, "четЪ ли споменЪ");
    EXPECT_EQ(stress("чета отново спомена").text, "четЪ отново сп`оменЪ");
}

}  // namespace
