// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/context/verb_forbidden.h"

#include "foundation/store/word_store.h"
#include "foundation/text/paradigm_rows.h"
#include "morphology/paradigms.h"
#include "tests/stress/context/conc_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::cp;
using test::hand_analysis;
using test::u8_of_cp;

// Drives verb_forbidden with hand-made readings of a word and compares the stressed spelling it
// writes, or "-" when it gives none. Two sources can answer: a built-in table, and a rule that
// takes the stress of a noun or adjective reading from its lemma's record in LIST_B_STRESS_FILE3.
// The tests give the two sources different stresses for the same word, so the mark in the answer
// shows which one decided. Each load_analyses call sets the readings for the reading() calls after
// it.
class VerbForbidden : public test::ConcTest {
protected:
    // The word's result in UTF-8; "-" for none.
    static std::string reading(const char* utf8) {
        // Starts non-empty, so a call that finds nothing has to clear it: 0 must go with an empty
        // string and 1 with a filled one.
        std::string out = "old";
        const int r = verb_forbidden(cp(utf8), out);
        EXPECT_EQ(r, out.empty() ? 0 : 1) << utf8;
        return r == 0 ? "-" : u8_of_cp(out);
    }

    // A verb analysis of the form in the n-th of four verb paradigms.
    static hand_analysis verb(const char* form, int n) {
        // n must be 0 to 3. The lemma and the last number are the same for all four, so the
        // readings differ in their paradigm alone.
        static const char* const types[] = {"151az", "170az", "148az", "169az"};
        return {form, "глаголx", find_bgtype(types[n]), 20};
    }
};

TEST_F(VerbForbidden, UnknownWordOnlyFromTheTable) {
    EXPECT_EQ(reading("настрига"), "н`астрига");
    EXPECT_EQ(reading("Настрига"), "н`астрига");
    EXPECT_EQ(reading("пише"), "-");
    load_analyses({verb("настрига", 0), verb("настрига", 1)});
    EXPECT_EQ(reading("настрига"), "н`астрига");
}

TEST_F(VerbForbidden, NounReadingBesideAtMostThreeVerbReadings) {
    // A stress the table does not give, to tell the two answers apart.
    lists_.put(LIST_B_STRESS_FILE3, {{"колело_54", "к`олело"}});
    std::vector<hand_analysis> analyses = {{"колело", "колело", find_bgtype("54"), 0},
                                           verb("колело", 0),
                                           verb("колело", 1),
                                           verb("колело", 2)};
    // One noun and three verb readings make four, the largest number here at which the list's
    // "к`олело" still wins.
    load_analyses(analyses);
    EXPECT_EQ(reading("колело"), "к`олело");
    // A fifth reading: only the table answers.
    analyses.push_back(verb("колело", 3));
    load_analyses(analyses);
    EXPECT_EQ(reading("колело"), "колел`о");
}

TEST_F(VerbForbidden, NounRuleBeforeTheTable) {
    lists_.put(LIST_B_STRESS_FILE3, {{"обков_1", "`обков"}});
    load_analyses({{"обков", "обков", ROW_1, 0}, {"обкова", "обков", ROW_1, 1}, verb("обкова", 0)});
    EXPECT_EQ(reading("обкова"), "`обкова");
    // The list record for "обков" is still there, but without the noun reading it no longer
    // applies and the table's "обк`ова" comes back.
    load_analyses({verb("обкова", 0)});
    EXPECT_EQ(reading("обкова"), "обк`ова");
}

TEST_F(VerbForbidden, ExclusionsKeepWordsAndLemmasFromTheRules) {
    // All three lemmas have a stress on record, so "-" for "вълни" and "варена" does not come from
    // a missing one; "печена" shows the rule working on the same kind of reading.
    lists_.put(LIST_B_STRESS_FILE3,
               {{"вълна_41", "вълн`а"}, {"печен_76", "п`ечен"}, {"варен_76", "в`арен"}});
    const int feminine = find_bgtype("41");
    load_analyses({{"вълна", "вълна", feminine, 0},
                   {"вълни", "вълна", feminine, 3},
                   verb("вълни", 0),
                   {"душене", "душене", ROW_1, 0},
                   verb("душене", 0),
                   {"печен", "печен", ROW_76, 0},
                   {"печена", "печен", ROW_76, 3},
                   verb("печена", 0),
                   {"варен", "варен", ROW_76, 0},
                   {"варена", "варен", ROW_76, 3},
                   verb("варена", 0)});
    EXPECT_EQ(reading("вълни"), "-");
    EXPECT_EQ(reading("душене"), "-");
    EXPECT_EQ(reading("печена"), "п`ечена");
    EXPECT_EQ(reading("варена"), "-");
}

TEST_F(VerbForbidden, FormsOfOpitOnlyForItsLemma) {
    EXPECT_EQ(reading("опити"), "-");
    load_analyses({{"опит", "опит", ROW_1, 0}, {"опити", "опит", find_bgtype("1b"), 3}});
    EXPECT_EQ(reading("опити"), "`опити");
    // The same form under a verb lemma alone gets no answer.
    load_analyses({verb("опити", 0)});
    EXPECT_EQ(reading("опити"), "-");
}

}  // namespace
