// SPDX-License-Identifier: GPL-2.0-or-later
// The word line and the stress-list notes of the word-lookup display.
#include "stress/context/word_stress_lines.h"
#include "stress/word/word_line.h"

#include "foundation/base/options.h"
#include "stress/word/hooks.h"
#include "tests/stress/context/conc_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;
using test::u8_of_cp;

// Checks the two text builders through line() and notes(), which convert the word, call the
// builder and return its text in UTF-8. Both leave the builder's return value in the shared
// result_, so a test has to read it before the next call overwrites it. The tests first fill the
// stress lists and the lemma list, then vary one of them and look at how the text changes.
class WordStressLines : public test::ConcTest {
protected:
    void SetUp() override {
        ConcTest::SetUp();
        install_word_stress_hooks();
        // The key is the lemma, an underscore and the paradigm label, matching the "чета 145az"
        // that the tests load. Forms such as "чети" get their stress through this record.
        lists_.put(LIST_B_STRESS_FILE3, {{"чета_145az", "чет`а"}});
    }
    static std::string line(const char* word) {
        // The old text must be gone afterwards, also for an empty word: the builder replaces the
        // string and does not append to it.
        std::string out = "stale";
        result_ = word_PLUS_rank_PLUS_type_string(cp(word), out);
        return u8_of_cp(out);
    }
    static std::string notes(const char* word) {
        std::string out = "stale";
        result_ = print_stress_prefer_problem_skip_manual(cp(word), out);
        return u8_of_cp(out);
    }
    static void maintainer() {
        OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
        OP[OPT_REGKEY].value = 4711;
    }
    static int result_;
};
int WordStressLines::result_ = 0;

TEST_F(WordStressLines, WithoutTheMorphologyTheWordAndItsRankOnly) {
    lists_.put(LIST_B_BULGARIAN, {{"чети", "1234"}, {"чете", std::nullopt}});
    load_lemmas("чета 145az\n");
    // The lemma is loaded, yet with this option at 0 "чети" stays unmarked and no type string
    // follows. A record without a value gives the bare word, with no blank after it.
    OP[OPT_LOAD_BG].value = 0;
    EXPECT_EQ(line("чети"), "чети 1234");
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(line("чете"), "чете");
    EXPECT_EQ(line(""), "");
    EXPECT_EQ(result_, 0);
}

TEST_F(WordStressLines, TheShownFormIsStressedUnlessTheListsSayOtherwise) {
    lists_.put(LIST_B_BULGARIAN, {{"чети", "1234"}});
    load_lemmas("чета 145az\n");
    // One analysis: stressed from its lemma, with the rank and the type string after it.
    const std::string one = line("чети");
    EXPECT_TRUE(one.starts_with("чет`и 1234 ")) << one;
    EXPECT_NE(one.find("чет`а"), std::string::npos) << one;
    EXPECT_EQ(one.find("непроверено"), std::string::npos) << one;
    // "чете" has three analyses of its paradigm.
    EXPECT_TRUE(line("чете").starts_with("ч")) << line("чете");
    // Only the part before the first blank is searched, because the type string after it can hold
    // marks of its own, such as "чет`а".
    EXPECT_NE(line("чете").substr(0, line("чете").find(' ')).find('`'), std::string::npos);

    // A bulk record leaves "чети", with one analysis, stressed, but takes the mark from "чете",
    // which has three. The manual record put further down takes it from "чети" too.
    lists_.put(LIST_B_S3_BULK, {{"чети", "чет`и"}, {"чете", "чет`е"}});
    EXPECT_TRUE(line("чети").starts_with("чет`и 1234 ")) << "one analysis: still stressed";
    EXPECT_TRUE(line("чете").starts_with("чете ")) << line("чете");
    lists_.put(LIST_B_S3_MANUAL, {{"чети", "ч`ети"}});
    EXPECT_TRUE(line("чети").starts_with("чети 1234 ")) << line("чети");
    EXPECT_EQ(line("книга"), "книга; книга -> книгЪ") << "unknown: the word and how it is spoken";
}

TEST_F(WordStressLines, AGuessedLemmaStressIsMarkedUnchecked) {
    // This replaces the record from SetUp, so the checked list is loaded but lacks "чета", whose
    // stress now stands in LIST_B_STRESS_FILE32 alone. Both conditions are needed for the
    // unchecked mark.
    lists_.put(LIST_B_STRESS_FILE3, {{"друга_41", "др`уга"}});
    lists_.put(LIST_B_STRESS_FILE32, {{"чета_145az", "чет`а"}});
    load_lemmas("чета 145az\n");
    const std::string l = line("чети");
    EXPECT_NE(l.find(" непроверено ударение; "), std::string::npos) << l;
    // Without the checked list loaded nothing is marked.
    lists_.put(LIST_B_STRESS_FILE3, {});
    EXPECT_EQ(line("чети").find("непроверено"), std::string::npos);
}

TEST_F(WordStressLines, TheLineIsCutBeforeItsNotes) {
    const std::string types(2000, 'x');
    lists_.put_cp1251(LIST_B_BULGARIAN, {{cp("чети"), types}});
    load_lemmas("чета 145az\n");
    std::string out;
    word_PLUS_rank_PLUS_type_string(cp("чети"), out);
    // The 2000 letters hold no ";", so the first one found belongs to the notes, and its position
    // is the length at which the line was cut.
    EXPECT_EQ(out.find(';'), WORD_LINE_MAX);
}

TEST_F(WordStressLines, NotesOfTheStressLists) {
    // "пари" is in three of the lists and shows the order of the notes: prefer, problem, manual.
    // "стол" has a prefer record without a value, which gives no note and the result 0.
    lists_.put(LIST_B_S3_PREFER, {{"пари", "п`ари"}, {"стол", std::nullopt}});
    lists_.put(LIST_B_S3_PROBLEM, {{"пари", std::nullopt}, {"мига", std::nullopt}});
    lists_.put(LIST_B_S3_SKIP, {{"мига", std::nullopt}, {"вече", std::nullopt}});
    lists_.put(LIST_B_S3_MANUAL, {{"пари", "пар`и"}, {"те", "т`е"}});
    const struct {
        const char* word;
        const char* expected;
        int result;
    } cases[] = {
        {"вече", "skip", 1},
        {"мига", "(problem), skip", 1},
        {"пари", "prefer: п`ари (problem), manual: пар`и", 1},
        {"те", "manual: т`е (КЛИТИКА)", 1},
        {"и", "(КЛИТИКА)", 1},
        {"стол", "", 0},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(notes(c.word), c.expected);
        EXPECT_EQ(result_, c.result);
    }
}

TEST_F(WordStressLines, TheStatisticsFollowButDoNotCount) {
    lists_.put(LIST_B_S3_SKIP, {{"пари", std::nullopt}});
    lists_.put(LIST_B_STR_CONCAT, {{"2много_пари", "пар`и"}, {"2много_вода", "в`ода"}});
    EXPECT_EQ(notes("пари"), "skip |  0 0/0 @0 #0 ##0 (conc_NO) - - - 1 1/0 @0 (conc)");
    EXPECT_EQ(result_, 1);
    // "вода" is in none of the note lists, so the text is the statistics alone and the result
    // stays 0, while the "skip" of "пари" makes it 1.
    EXPECT_EQ(notes("вода"), " |  0 0/0 @0 #0 ##0 (conc_NO) - - - 1 1/0 @0 (conc)");
    EXPECT_EQ(result_, 0);
}

TEST_F(WordStressLines, TheKnownFormIsNamedOnlyForTheMaintainer) {
    load_lemmas("чета 145az\n");
    lists_.put(LIST_B_S3_SKIP, {{"чети", std::nullopt}, {"книга", std::nullopt}});
    EXPECT_EQ(notes("чети"), "skip");
    maintainer();
    EXPECT_EQ(notes("чети"), "skip, from nonlemma: чет`и");
    EXPECT_EQ(notes("книга"), "skip") << "not a known form";
    // "чети" is still a known form and the maintainer options are still set, but with no note
    // before it the form is not named.
    lists_.put(LIST_B_S3_SKIP, {});
    EXPECT_EQ(notes("чети"), "") << "only after a note";
}

}  // namespace
