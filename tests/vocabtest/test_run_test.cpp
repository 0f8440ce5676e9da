// SPDX-License-Identifier: GPL-2.0-or-later
// The vocabulary test run on miniature lists, with the clock set by the test: which words are
// asked, how answers are judged and timed, what the history, score and lists then hold.
#include "vocabtest/test.h"

#include "foundation/panes/pane_text.h"
#include "foundation/store/dictionary_merge.h"
#include "platform/clock.h"
#include "tests/support/message_boxes.h"
#include "tests/vocabtest/vocabtest_fixture.h"
#include "vocabtest/tested_lists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::cp;
using test::u16;

// The clock and the run's times count microseconds, so ten and a half seconds is 10'500'000 and
// reads "0:00:10:500" in the captions.
constexpr std::int64_t SECOND = 1'000'000;

// Fixture for a whole run without a real window. The tests set options in the gl_TEST_ globals,
// start with test_new, then drive the run through answer, test_next or the two tick functions, and
// read the result back from the window's captions, the history pane and the tested-word files.
class TestRun : public test::VocabTest {
protected:
    void SetUp() override {
        VocabTest::SetUp();
        window_ = std::make_unique<test::FakeTestWindow>();
        // The random choice starts from the time since i_start. Tying it to the manual clock makes
        // that time zero, so the choice cannot vary from one execution to the next.
        i_start = clock_.now();
        // ranks 1 to 5; "salt" has no translation, so it is never asked in a random test
        rank("fish", "1");
        rank("water", "2");
        rank("house", "3");
        rank("salt", "4");
        rank("person", "5");
        // The first argument picks the set the translation goes into. Other tests use set 1 and
        // SET_HARD to add a second translation or to mark a word as hard.
        file(0, "fish", "риба");
        file(0, "water", "вода");
        file(0, "house", "къща");
        file(0, "person", "човек");
        // The default range spans all five ranks. Tests that need a smaller, empty or unreadable
        // range overwrite it before test_new.
        range(u"1", u"5");
    }

    const test_controls& w() const { return window_->controls; }
    // Just fills the two boxes. The run reads them when test_new is called, so call this first.
    void range(std::u16string_view from, std::u16string_view to) {
        w().from->set_caption(from);
        w().to->set_caption(to);
    }
    // Types the text into the answer box and presses Enter.
    void answer(std::string_view utf8) {
        // The carriage return is what turns the text into a submitted answer. The same call
        // without it leaves the word unjudged and refreshes the live label, as the label test
        // below relies on.
        w().answer->set_text(u16(utf8) + u"\r");
        test_answer_changed(w());
    }
    // The expected file name is built from the list's own name, so the checks follow the list
    // table rather than repeating its names.
    static std::string list_file(int list) {
        return std::string(b_glob[static_cast<std::size_t>(list)].name) + ".txt";
    }
    std::u16string word_pane() { return w().word->text(); }
    // The history pane's lines.
    std::vector<std::u16string> history() {
        // Each history line ends in a carriage return, so the text is cut at those. An empty pane
        // gives an empty vector, and a last piece without its carriage return would be left out.
        std::vector<std::u16string> lines;
        const std::u16string text = w().history->text();
        std::size_t start = 0;
        for (std::size_t cr; (cr = text.find(u'\r', start)) != std::u16string::npos; start = cr + 1)
            lines.push_back(text.substr(start, cr - start));
        return lines;
    }
    // The first argument is the character offset where the line begins in the whole pane, not a
    // line number. The tests here pass 0 and so look at the first line.
    std::uint32_t history_colour(std::size_t line_start, std::size_t at) {
        return w().history->format_at(static_cast<std::int32_t>(line_start + at)).colour;
    }

    // Starting at 50 s rather than 0 leaves room to put i_start a little before now without going
    // below zero.
    platform::ManualClock clock_{50 * SECOND};
    // Built in SetUp after the base fixture has done its own set-up, so it is null until then.
    std::unique_ptr<test::FakeTestWindow> window_;
};

// The range 100 to 99 is reversed and holds no rank, so the run ends inside test_new. The first
// box carries the time summary; pressing OK afterwards, with no word being asked, gives a shorter
// box without it.
TEST_F(TestRun, ARangeWithoutWordsEndsAtOnceWithTheEndBox) {
    range(u"100", u"99");
    test_new(w());
    EXPECT_EQ(gl_test_ct, 0);
    EXPECT_EQ(w().score->caption(), u"0 / 0 / 0");
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0],
                           u"No more words within the range! Time: 0:00:00:000, average time: "
                           u"0:00:00:000, words: 0\n\nEmpty the file or set another range",
                           w().window);
    // An empty gl_test_word_extra is how these tests recognise that no word is being asked. Both
    // clocks must be off as well.
    EXPECT_TRUE(gl_test_word_extra.empty());
    EXPECT_EQ(gl_test_clock_on, 0);
    EXPECT_EQ(gl_test_word_clock_on, 0);
    test_ok(w());
    ASSERT_EQ(boxes().size(), 2u);
    test::expect_error_box(boxes()[1],
                           u"No more words within the range! Empty the file or set another range",
                           w().window);
}

TEST_F(TestRun, BoxesWithoutNumbersAndMissingListsStopTheTestWithTheirBox) {
    struct Case {
        const char* name;
        const char16_t* from;
        const char16_t* to;
        bool retest_hard;
        const char16_t* box;
    } cases[] = {
        {"From", u"", u"5", false, u"Enter a number in \"From\""},
        {"To", u"1", u"x", false, u"Enter a number in \"To\""},
        {"no hard words", u"1", u"5", true,
         u"No hard words in the file! Disable \"Retest hard\" checkbox and try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the boxes of the previous case, so that the count of one below belongs to this
        // case alone.
        test::mem().reset();
        range(c.from, c.to);
        gl_TEST_RETEST_HARD = c.retest_hard ? 1 : 0;
        test_new(w());
        ASSERT_EQ(boxes().size(), 1u);
        test::expect_error_box(boxes()[0], c.box, w().window);
        EXPECT_EQ(gl_test_clock_on, 0);
    }
    // The last case left this option on, and with no hard words it would stop the run with its own
    // box. It has to be off for the missing list to be what is reported.
    gl_TEST_RETEST_HARD = 0;
    // A count of zero is enough for the run to treat the English list as missing.
    m_glob[LIST_WL_ENGLISH].count = 0;
    test::mem().reset();
    test_new(w());
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0], u"Engl file is missing!", w().window);
}

// The score reads words left, then right answers out of words done: "2 / 0 / 0" at the start
// becomes "1 1/1" after one right answer. "Риба" matches the filed "риба", so the case of a
// Bulgarian answer does not matter.
TEST_F(TestRun, ConsecutiveRanksAreAskedInOrderAndARightAnswerFeedsThreeLists) {
    gl_TEST_CONSECUTIVE = 1;
    range(u"1", u"2");
    test_new(w());
    EXPECT_EQ(gl_test_ct, 2);
    EXPECT_EQ(w().score->caption(), u"2 / 0 / 0");
    EXPECT_EQ(word_pane(), u"1  fish");
    EXPECT_EQ(gl_test_clock_on, 1);
    EXPECT_EQ(gl_test_word_clock_on, 1);
    answer("Риба");
    EXPECT_EQ(w().verdict->caption(), u"Правилно!");
    EXPECT_EQ(w().score->caption(), u"1 1/1");
    EXPECT_EQ(word_pane(), u"2  water");
    EXPECT_EQ(w().answer->text(), u"");
    // A right answer goes into the session list, the easy list and the session's easy list, once
    // each. The hard list's file is not even created.
    for (const int list : {LIST_B_ENGLISH_TESTED_SESSION, LIST_B_ENGLISH_TESTED_EASY,
                           LIST_B_ENGLISH_TESTED_SESSION_EASY})
        EXPECT_EQ(data_file(list_file(list)), "fish 1\r\n") << list;
    EXPECT_FALSE(data_file_exists(list_file(LIST_B_ENGLISH_TESTED_HARD)));
    EXPECT_EQ(w().session_counts->caption(), u"1 e:1 h:0");
    EXPECT_EQ(w().all_counts->caption(), u"all-e:1 all-h:0");
    ASSERT_EQ(history().size(), 1u);
    const std::u16string line = history()[0];
    EXPECT_EQ(line, u"1  fish  Риба риба n; 1");
    // Offsets into "1  fish  Риба риба n; 1": the rank and word start at 0, the typed answer at 9
    // and the translation at 14, each with its own colour.
    EXPECT_EQ(history_colour(0, 0), TEST_DARK_GREEN);
    EXPECT_EQ(history_colour(0, 9), TEST_GREY);
    EXPECT_EQ(history_colour(0, 14), TEST_BLUE);
}

// Ranks 5 and 7 have words but 6 has none. The walk stops at the gap instead of jumping to "eel",
// although 7 lies within the range. The skipped "person" still counts as one word in the summary.
TEST_F(TestRun, ConsecutiveEndsAtTheFirstRankNoWordHas) {
    gl_TEST_CONSECUTIVE = 1;
    rank("eel", "7");
    file(0, "eel", "змиорка");
    range(u"5", u"7");
    test_new(w());
    EXPECT_EQ(word_pane(), u"5  person");
    test_next(w());
    EXPECT_TRUE(gl_test_word_extra.empty());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find(u"words: 1"), std::u16string::npos) << test::u8(boxes()[0].text);
}

// The first miss changes nothing but the verdict: same word, same score, no history line. The
// second one fails the word, and the history keeps the last answer, "куче", not "котка".
TEST_F(TestRun, AWrongAnswerMayBeTriedOnceMoreThenTheWordIsFailed) {
    gl_TEST_CONSECUTIVE = 1;
    test_new(w());
    answer("котка");
    EXPECT_EQ(w().verdict->caption(), u"Грешно!");
    // Five ranks lie in the range but the count starts at 4, because "salt" has no translation.
    EXPECT_EQ(w().score->caption(), u"4 / 0 / 0");
    EXPECT_EQ(word_pane(), u"1  fish");
    EXPECT_TRUE(history().empty());
    answer("куче");
    EXPECT_EQ(w().score->caption(), u"3 0/1");
    EXPECT_EQ(word_pane(), u"2  water");
    ASSERT_EQ(history().size(), 1u);
    EXPECT_EQ(history()[0], u"1  fish  ERR куче риба n; 1");
    // In "1  fish  ERR куче риба n; 1" the mark ERR takes offsets 9 to 11, so 12 is the space
    // before the answer; the red has to run across it. The translation starts at 18.
    EXPECT_EQ(history_colour(0, 12), TEST_RED);
    EXPECT_EQ(history_colour(0, 18), TEST_BLUE);
    // Without "Correct only" a failed word enters the session list too, beside the two hard lists.
    for (const int list : {LIST_B_ENGLISH_TESTED_HARD, LIST_B_ENGLISH_TESTED_SESSION_HARD,
                           LIST_B_ENGLISH_TESTED_SESSION})
        EXPECT_EQ(data_file(list_file(list)), "fish 1\r\n") << list;
    EXPECT_FALSE(data_file_exists(list_file(LIST_B_ENGLISH_TESTED_EASY)));
}

TEST_F(TestRun, EnterInAnEmptyBoxGivesTheWordUp) {
    gl_TEST_CONSECUTIVE = 1;
    w().correct_only->set_checked(true);
    test_new(w());
    // Two blanks and Enter count as an empty answer. The word is given up at once, with no second
    // try, and is filed as hard like a word answered wrongly twice.
    answer("  ");
    EXPECT_EQ(w().verdict->caption(), u"Грешно!");
    ASSERT_EQ(history().size(), 1u);
    EXPECT_EQ(history()[0], u"1  fish  SKIP риба n; 1");
    EXPECT_EQ(data_file(list_file(LIST_B_ENGLISH_TESTED_HARD)), "fish 1\r\n");
    EXPECT_EQ(data_file(list_file(LIST_B_ENGLISH_TESTED_SESSION_HARD)), "fish 1\r\n");
    // "Correct only" keeps a failed word out of the session list.
    EXPECT_FALSE(data_file_exists(list_file(LIST_B_ENGLISH_TESTED_SESSION)));
    EXPECT_EQ(word_pane(), u"2  water");
}

// In this mode the word is hidden and the answer is the English word itself. Unlike a Bulgarian
// answer it must match in case, so "Fish" is a miss and "fish" is right. The miss used up the free
// try and so does not show in the wrong count.
TEST_F(TestRun, EnAcceptsTheEnglishWordInItsOwnCaseOnly) {
    gl_TEST_CONSECUTIVE = 1;
    gl_TEST_BLIND_EN = 1;
    test_new(w());
    EXPECT_EQ(word_pane(), u"1  (hidden)");
    answer("Fish");
    EXPECT_EQ(w().verdict->caption(), u"Грешно!");
    answer("fish");
    EXPECT_EQ(w().verdict->caption(), u"Правилно!");
    EXPECT_EQ(gl_right_answers, 1);
    EXPECT_EQ(gl_wrong_answers, 0);
}

TEST_F(TestRun, TheLiveLabelNamesWhatIsBeingTyped) {
    test::TestList bulgarian;
    bulgarian.add(cp("вода"), std::nullopt);
    bulgarian.install(b_glob[LIST_B_BULGARIAN]);
    gl_TEST_CONSECUTIVE = 1;
    test_new(w());
    const struct {
        const char* typed;
        const char16_t* label;
    } cases[] = {{"вода", u"бг дума"}, {"водаа", u"непозната дума"}, {"две думи", u" "}};
    // These texts carry no carriage return, so none of them is an answer. A word in the Bulgarian
    // list, an unlisted one and a text of two words get three different labels, and the history
    // stays empty.
    for (const auto& c : cases) {
        w().answer->set_text(u16(c.typed));
        test_answer_changed(w());
        EXPECT_EQ(w().verdict->caption(), c.label) << c.typed;
    }
    EXPECT_TRUE(history().empty());
}

// The word stood for 30 s but adds 10.5 s, the auto time of "water" here, so a pause cannot
// distort the average. A skipped word counts as done but not right, and it enters the session list
// without being filed as hard.
TEST_F(TestRun, AnUnansweredWordAddsAtMostItsAutoTimeToTheSum) {
    gl_TEST_CONSECUTIVE = 1;
    range(u"2", u"3");
    test_new(w());
    ASSERT_EQ(word_pane(), u"2  water");
    clock_.advance(30 * SECOND);
    test_next(w());
    EXPECT_EQ(w().time_sum->caption(), u"0:00:10:500");
    EXPECT_EQ(w().time_average->caption(), u"0:00:10:500");
    EXPECT_EQ(w().word_clock->caption(), u"0:00:00:000");
    ASSERT_EQ(history().size(), 1u);
    EXPECT_EQ(history()[0], u"2  water  SKIPPED вода n; 2");
    EXPECT_EQ(w().score->caption(), u"1 0/1");
    EXPECT_EQ(data_file(list_file(LIST_B_ENGLISH_TESTED_SESSION)), "water 1\r\n");
    EXPECT_FALSE(data_file_exists(list_file(LIST_B_ENGLISH_TESTED_HARD)));
    // The word clock began again with the second word and shows 2 s. The test clock is not capped
    // and shows the full 30 + 2 = 32 s.
    clock_.advance(2 * SECOND);
    test_word_tick(w());
    EXPECT_EQ(w().word_clock->caption(), u"0:00:02:000");
    test_clock_tick(w());
    EXPECT_EQ(w().test_clock->caption(), u"0:00:32:000");
}

TEST_F(TestRun, AutoFailsTheWordAtTheFirstTickPastItsTime) {
    gl_TEST_CONSECUTIVE = 1;
    gl_TEST_AUTO = 1;
    w().seconds->set_caption(u"20");
    test_new(w());
    ASSERT_EQ(gl_test_word, u"fish");
    // The time limit is looked at on a tick, so the clock moves a tenth of a second before each
    // one. After 24 ticks 2.4 s have passed and "fish" still stands; the 25th, at 2.5 s, fails it,
    // and 2.5 s is what the sum receives.
    for (int tick = 0; tick < 24; ++tick) {
        clock_.advance(SECOND / 10);
        test_word_tick(w());
    }
    EXPECT_EQ(word_pane(), u"1  fish") << "2.4 s is not yet past the time of fish";
    clock_.advance(SECOND / 10);
    test_word_tick(w());
    EXPECT_EQ(word_pane(), u"2  water");
    ASSERT_EQ(history().size(), 1u);
    EXPECT_EQ(history()[0], u"1  fish  AUTO риба n; 1");
    EXPECT_EQ(w().time_sum->caption(), u"0:00:02:500");
    // The mark must be down again once the next word is up, or it could carry over to that word.
    // Running out of time does not file the word as hard.
    EXPECT_EQ(gl_test_auto_failed, 0);
    EXPECT_EQ(data_file(list_file(LIST_B_ENGLISH_TESTED_SESSION)), "fish 1\r\n");
    EXPECT_FALSE(data_file_exists(list_file(LIST_B_ENGLISH_TESTED_HARD)));
}

TEST_F(TestRun, ATickDuringACommandOfTheRunOnlyShowsTheTime) {
    gl_TEST_CONSECUTIVE = 1;
    gl_TEST_AUTO = 1;
    w().seconds->set_caption(u"0");
    test_new(w());
    clock_.advance(10 * SECOND);
    // Set by hand to stand for a tick that arrives while a command of the run is still at work.
    // Such a tick may refresh the clock caption but must not move on to another word, even with
    // Auto on and ten seconds gone.
    gl_test_run_busy = 1;
    test_word_tick(w());
    gl_test_run_busy = 0;
    EXPECT_EQ(word_pane(), u"1  fish");
    EXPECT_EQ(w().word_clock->caption(), u"0:00:10:000");
}

TEST_F(TestRun, FromFileAsksTheListInFileOrderWordsOutsideTheEnglishListToo) {
    // The list record gets a bare pointer into this vector, so the vector must outlive the run and
    // must not grow after the assignment.
    std::vector<arl_rec> in_file_order = {{"zebra", nullptr}, {"water", nullptr}};
    m_glob[LIST_B_FILE_ORDER].items = in_file_order.data();
    m_glob[LIST_B_FILE_ORDER].count = 2;
    gl_TEST_PRESET = 1;
    test_new(w());
    // "zebra" has neither a rank nor a translation here and is asked all the same. "(-en)" stands
    // in place of the rank. After the second word the file is used up and the end box comes.
    EXPECT_EQ(word_pane(), u"(-en)  zebra");
    test_next(w());
    EXPECT_EQ(word_pane(), u"2  water");
    test_next(w());
    EXPECT_TRUE(gl_test_word_extra.empty());
    EXPECT_EQ(boxes().size(), 1u);
}

// Worked through: 8 modulo 5 is 3 and 8 is even, so the search goes up from "salt" to "water". 13
// also gives 3 but is odd, so it goes down to "person". 6 gives 1, which is "house" itself and
// needs no search.
TEST_F(TestRun, TheChoiceDependsOnlyOnTheClockEvenForwardsOddBackwards) {
    // wl_english in its order: fish 0, house 1, person 2, salt 3 (never asked: no translation),
    // water 4. The start is the time since program start modulo 5.
    const struct {
        std::int64_t since_start;
        const char16_t* word;
    } cases[] = {
        {8, u"water"},    // from 3 forwards: salt is passed over
        {13, u"person"},  // from 2 backwards
        {6, u"house"},    // from 1 forwards
    };
    for (const auto& c : cases) {
        // The second pass starts from the same time since i_start and must give the same word, so
        // nothing left by the first run may influence the choice.
        for (int twice = 0; twice < 2; ++twice) {
            i_start = clock_.now() - c.since_start;
            test_new(w());
            EXPECT_EQ(gl_test_word, c.word) << c.since_start;
        }
    }
}

// The count after test_new shows how many words pass the filters. "fish" and "water" are left out
// as already tested until both repeat boxes are on; "salt" stays out throughout, which is why the
// count tops out at 4.
TEST_F(TestRun, RepeatBoxesAndHardOnlyFilterTheRandomChoice) {
    add_to_tested("fish", LIST_B_ENGLISH_TESTED_SESSION);
    add_to_tested("water", LIST_B_ENGLISH_TESTED_EASY);
    test_new(w());
    EXPECT_EQ(gl_test_ct, 2) << "house and person";
    gl_TEST_REPEAT_SESSION = 1;
    gl_TEST_REPEAT_EASY = 1;
    test_new(w());
    EXPECT_EQ(gl_test_ct, 4);
    gl_TEST_HARD = 1;
    test_new(w());
    EXPECT_EQ(gl_test_ct, 0) << "the set hard is empty";
    // Switched off again so that the zero below comes from the missing sound clips alone.
    gl_TEST_HARD = 0;
    gl_TEST_SOUND = 1;
    test_new(w());
    EXPECT_EQ(gl_test_ct, 0) << "no English clips";
}

TEST_F(TestRun, RetestHardAsksTheSessionsFailedWordsAndEmptiesTheSessionList) {
    add_to_tested("fish", LIST_B_ENGLISH_TESTED_SESSION);
    add_to_tested("house", LIST_B_ENGLISH_TESTED_SESSION_HARD);
    gl_TEST_RETEST_HARD = 1;
    // Both boxes are empty on purpose. A random retest takes its words from the session's hard
    // list and must not complain about the range.
    range(u"", u"");
    test_new(w());
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(gl_test_ct, 1);
    EXPECT_EQ(gl_test_word, u"house");
    // "fish" was in the session list before the start. Its file must be emptied by the start
    // itself, before any answer is given.
    EXPECT_EQ(data_file(list_file(LIST_B_ENGLISH_TESTED_SESSION)), "");
}

// With "Retest hard" the boxes were never read, so "Consecutive" had no range at all.
TEST_F(TestRun, ConsecutiveWithRetestHardStillWalksTheRanksOfTheBoxes) {
    // "house" gives the retest a hard word, so that it does not stop with its box. Its rank, 3,
    // lies outside the range 4 to 5, which shows that the walk follows the boxes; it also asks
    // "salt", translation or not.
    add_to_tested("house", LIST_B_ENGLISH_TESTED_SESSION_HARD);
    gl_TEST_RETEST_HARD = 1;
    gl_TEST_CONSECUTIVE = 1;
    range(u"4", u"5");
    test_new(w());
    EXPECT_EQ(word_pane(), u"4  salt");
    test_next(w());
    EXPECT_EQ(word_pane(), u"5  person");
}

// The line is built up from parts: the rank or "(-en)", the word, an H when the word is in the
// hard set, and how often it is in the session list. Parts that do not apply are left out, as the
// first and last checks show.
TEST_F(TestRun, TheWordLineNamesRankHardMarkAndSessionCount) {
    rank("word", "1234");
    EXPECT_EQ(test_word_line("word"), "1234  word");
    file(SET_HARD, "word", "дума");
    add_to_tested("word", LIST_B_ENGLISH_TESTED_SESSION);
    add_to_tested("word", LIST_B_ENGLISH_TESTED_SESSION);
    EXPECT_EQ(test_word_line("word"), "1234  word H 2");
    EXPECT_EQ(test_word_line("nothing"), "(-en)  nothing");
}

// A translation of 300 letters overruns the limit. The line is cut to exactly
// TEST_HISTORY_LINE_MAX characters, and the pane holds one more for the carriage return. The last
// kept character must still be blue, so the colour runs are cut along with the text.
TEST_F(TestRun, LongHistoryLinesAreCutWithTheirColours) {
    file(1, "fish", std::string(300, 'x').c_str());
    gl_TEST_CONSECUTIVE = 1;
    test_new(w());
    answer("риба");
    ASSERT_EQ(history().size(), 1u);
    EXPECT_EQ(history()[0].size(), TEST_HISTORY_LINE_MAX);
    EXPECT_EQ(w().history->length(), static_cast<std::int32_t>(TEST_HISTORY_LINE_MAX + 1));
    EXPECT_EQ(history_colour(0, TEST_HISTORY_LINE_MAX - 1), TEST_BLUE);
    EXPECT_EQ(history_colour(0, 0), TEST_DARK_GREEN);
}

TEST_F(TestRun, ClockTextsCountHoursMinutesSecondsAndMilliseconds) {
    EXPECT_EQ(test_clock_text(0), u"0:00:00:000");
    // The 999 microseconds left over are dropped, not rounded up to 501 ms.
    EXPECT_EQ(test_clock_text(10'500'999), u"0:00:10:500");
    // Hours do not wrap at 24: a run of over a day reads 25 hours.
    EXPECT_EQ(test_clock_text((25LL * 3600 + 59 * 60 + 59) * SECOND + 999'000), u"25:59:59:999");
}

// A text window beside the test: visible, its text pane one the run writes the word into. Its
// change notice stands for the check: it colours the text and records it as checked.
class TestRunBesideText : public TestRun {
protected:
    void SetUp() override {
        // Must come first, since it creates the window whose controls are filled in below.
        TestRun::SetUp();
        window_->controls.text_window = &big_;
        big_.set_visible(true);
        window_->controls.text_pane = right_;
        right_->set_listener([](platform::Pane& pane, platform::PaneEvent event) {
            if (event != platform::PaneEvent::change) return;
            ++checks_;
            // Events are off while the text is coloured, so that the formatting cannot call this
            // listener again. The old mask is put back afterwards.
            const std::uint32_t mask = pane.set_event_mask(0);
            pane.set_format(0, pane.length(), platform::FORMAT_COLOUR,
                            platform::CharFormat{0x0000FF});
            pane.set_event_mask(mask);
            // Taken last, so that the fingerprint describes the pane as the check leaves it. Text
            // that no longer matches it counts as typed by the user.
            gl_text_pane_checked = fingerprint_of(&pane);
        });
        right_->set_event_mask(platform::EVENT_CHANGE);
        gl_TEST_CONSECUTIVE = 1;
        gl_TEST_PRINT_ALL_INFO_IN_BIG = 0;
    }
    // The user's text, typed (not checked) or as the last check left it.
    void user_text(std::u16string_view text, bool checked) {
        // With events off the listener does not run, so the text stays unchecked unless the caller
        // asks for the fingerprint below.
        const std::uint32_t mask = right_->set_event_mask(0);
        right_->set_text(u"");
        right_->replace_selection(text, true);
        right_->set_event_mask(mask);
        if (checked) gl_text_pane_checked = fingerprint_of(right_);
    }

    platform::Window big_;
    // The window owns the pane and this is a borrowed pointer. It must stay declared after big_,
    // because members are initialised in the order of declaration and this one calls into big_.
    platform::MemoryPane* right_ = big_.own(std::make_unique<platform::MemoryPane>(&big_, 1171));
    // Static because the listener captures nothing. It therefore keeps its value between tests and
    // has to be set to 0 before it is compared.
    static inline int checks_ = 0;
};

// The test's word used to overwrite the text pane for good, a text just typed there too.
TEST_F(TestRunBesideText, TheWordTakesTheTextPaneAsOneUndoStepAndATypedTextOnlyOnAYes) {
    const struct {
        const char* name;
        const char16_t* before;
        bool checked;
        int answer;  // 0: no box expected
        const char16_t* after;
    } cases[] = {
        {"an empty pane", u"", false, 0, u"fish"},
        {"a checked text", u"Моят текст.", true, 0, u"fish"},
        {"a typed text, yes", u"Моят текст.", false, platform::IDYES, u"fish"},
        {"a typed text, no", u"Моят текст.", false, platform::IDNO, u"Моят текст."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs fresh boxes, a fresh run and no remembered fingerprint. The third case
        // types the very text the second had as checked, so a left-over fingerprint could make it
        // pass for checked.
        test::mem().reset();
        reset_test_run();
        gl_text_pane_checked = {};
        user_text(c.before, c.checked);
        // The reply has to be queued before test_new, since the question comes up during that
        // call.
        if (c.answer != 0) test::mem().script_answers({c.answer});
        checks_ = 0;
        test_new(w());
        // The word is asked in the test window whatever the reply; a no just keeps it out of the
        // text pane.
        EXPECT_EQ(word_pane(), u"1  fish");
        EXPECT_EQ(right_->text(), c.after);
        const auto questions = boxes();
        ASSERT_EQ(questions.size(), c.answer != 0 ? 1u : 0u);
        if (c.answer != 0) {
            EXPECT_EQ(questions[0].text, TEST_REPLACE_TYPED_TEXT);
            EXPECT_EQ(questions[0].owner, w().window);
        }
        // After a no the pane was not touched, so there is neither a check to count nor a step to
        // undo.
        if (std::u16string_view(c.after) != u"fish") continue;
        EXPECT_EQ(checks_, 1) << "the word is checked as before";
        EXPECT_EQ(right_->format_at(0).colour, 0x0000FFu);
        ASSERT_TRUE(right_->undo());
        EXPECT_EQ(right_->text(), c.before) << "one Undo brings the text back";
    }
}

TEST_F(TestRunBesideText, AKeptTextIsNotAskedAboutAgainUntilItChanges) {
    // Four words are needed: two while the text is kept, one that replaces it after the yes and
    // one that follows that word.
    range(u"1", u"4");
    user_text(u"черновик", false);
    test::mem().script_answers({platform::IDNO});
    test_new(w());
    test_next(w());
    EXPECT_EQ(word_pane(), u"2  water");
    EXPECT_EQ(boxes().size(), 1u) << "the second word asks nothing";
    EXPECT_EQ(right_->text(), u"черновик");

    // Typed on (no check while typing), the text is asked about again; after a yes the next
    // word needs no question, even unchecked.
    right_->set_event_mask(0);
    right_->set_selection(-1, -1);
    right_->replace_selection(u" още", true);
    test::mem().script_answers({platform::IDYES});
    test_next(w());
    EXPECT_EQ(boxes().size(), 2u);
    EXPECT_EQ(right_->text(), u"house");
    // The pane's events are still off, so "house" was not recorded as checked by the listener. The
    // run has to recognise its own word by other means, or it would ask here.
    test_next(w());
    EXPECT_EQ(right_->text(), u"salt");
    EXPECT_EQ(boxes().size(), 2u) << "the word the test put there goes unasked";
}

}  // namespace
