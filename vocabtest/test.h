// SPDX-License-Identifier: GPL-2.0-or-later
// vocabtest/test.h: the vocabulary test run behind the test window's "New test", "Next", "Ok", its
// answer box and its two timers: which English word is asked next, what is shown with it, how a
// typed Bulgarian answer is judged, which tested-word lists each outcome feeds, the clocks and the
// score. Every routine reads the window's boxes and check-box flags and writes into its panes and
// labels through the controls it is given (vocabtest/test_controls.h); a missing control is passed
// over.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "vocabtest/test_controls.h"

// The run's timers on the test window: the whole-test clock and the current-word clock.
inline constexpr int TIMER_TEST_CLOCK = 10999;
inline constexpr int TIMER_TEST_CLOCK_MS = 333;
inline constexpr int TIMER_WORD_CLOCK = 11000;
inline constexpr int TIMER_WORD_CLOCK_MS = 100;
// A tenth of a second, the unit of the Auto interval, in microseconds.
inline constexpr std::int64_t TEST_TENTH_US = 100'000;
// The Auto interval the window's box holds when it opens.
inline constexpr std::u16string_view TEST_SECONDS_AT_OPENING = u"100";

// The collector slot of the asked word's translation candidates.
inline constexpr int CANDIDATE_SLOT = 0;

// The user's list "b" in file order (m_glob), the words of "From file".
inline constexpr int LIST_B_FILE_ORDER = FIRST_WORK_LIST + 3;

// A history line is held in 256 UTF-16 units with its terminator, the translations line of a
// word in 1,024 bytes; longer ones are cut there. The answer box is judged up to 1,023 characters.
inline constexpr std::size_t TEST_HISTORY_LINE_MAX = 255;
inline constexpr std::size_t TEST_TRANSLATIONS_MAX = 1023;
inline constexpr std::size_t TEST_ANSWER_MAX = 1023;
inline constexpr std::size_t TEST_WORD_MAX = 1023;

// The history's colours (0xBBGGRR).
inline constexpr std::uint32_t TEST_RED = 0x2A00FF;
inline constexpr std::uint32_t TEST_BLUE = 0xFF3800;
inline constexpr std::uint32_t TEST_DARK_GREEN = 0x004000;
inline constexpr std::uint32_t TEST_GREY = 0x888888;

// The verdicts and the live word classes of the answer label.
inline constexpr std::u16string_view TEST_RIGHT = u"Правилно!";
inline constexpr std::u16string_view TEST_WRONG = u"Грешно!";
inline constexpr std::u16string_view TEST_BG_WORD = u"бг дума";
inline constexpr std::u16string_view TEST_UNKNOWN_WORD = u"непозната дума";
inline constexpr std::u16string_view TEST_CLOCK_RESET = u"0:00:00:000";
// The question before a tested word takes the place of a text typed in the text window.
inline constexpr std::u16string_view TEST_REPLACE_TYPED_TEXT =
    u"Текстът в десния панел е променян след последното зареждане, записване или проверка. Да "
    u"го заменя ли с думата от теста?";

// What the run keeps between its commands for itself alone: the window and the tests read none of
// it.
struct test_run_state {
    // The refused answers to the word asked.
    std::int32_t gl_wrong_consecutive = 0;
    // The next rank of "Consecutive", the next position of "From file".
    std::int32_t gl_test_current_consecutive = 0;
    std::int32_t gl_test_current_preset = 0;
    // 1 while "Next" runs for a judged answer.
    std::uint8_t gl_test_FROM_MID = 0;
    // Microseconds (kiv_mdate): the test's start, the word's start, its last measured time, the
    // sum of the word times, and the time since program start at the last choice (the choice's
    // random source).
    std::int64_t i_test_start = 0;
    std::int64_t i_word_start = 0;
    std::int64_t i_word_elapsed = 0;
    std::int64_t i_word_elapsed_all = 0;
    std::int64_t i_test_end = 0;
    // The typed text of the text window that the user chose to keep over the tested words: while
    // the pane holds it, the next words leave it alone without asking again.
    text_fingerprint gl_test_text_kept;
};

// A time in microseconds as the clocks show it: "h:mm:ss:mmm".
std::u16string test_clock_text(std::int64_t us);

// The line that names an asked word (Windows-1251): its rank text (GetRank), two blanks, the word,
// then " H" when the corpus set "hard" holds it, and " " and its count when the session list (108)
// holds it ("1234  word H 2", "1234  word").
std::string test_word_line(std::string_view word);

// The start of a run as the window's opening makes it: no word asked, the counters, the positions,
// the Auto interval and the Auto failure back to 0.
void reset_test_run();

// Refreshes the session count label ("%i e:%i h:%i", lists 108, 109, 110) and the all-time one
// ("all-e:%i all-h:%i", lists 106, 107).
void refresh_test_count_labels(const test_controls& c);

// Stops both timers of the run on the test window.
void stop_test_timers(const test_controls& c);

// "New test" (1312) and "Next" (1308): the checks of the boxes (with their "Oops!" boxes owned by
// the test window), the count and clocks of a new test or the time and skip of the word asked, then
// the choice of the next word and its display, or the end box when none is left. The word also
// goes to the text window while it is shown (its text pane's text replaced, and with "print all
// info" looked up there) and to the information window (its entry and English definition).
void test_new(const test_controls& c);
void test_next(const test_controls& c);
// "Ok" (1309): judges the answer box against the word asked.
void test_ok(const test_controls& c);
// A change of the answer box (1311): Enter judges the answer, anything else shows the live class
// of the typed word in the verdict label.
void test_answer_changed(const test_controls& c);
// The ticks of the whole-test clock (10999) and of the current-word clock (11000); the latter
// fails the word asked when "Auto" is ticked and its time is out, unless a command of the run is
// under way.
void test_clock_tick(const test_controls& c);
void test_word_tick(const test_controls& c);

// ---- state (defined in vocabtest/state.cpp) ----

// The check boxes of the window, 0 or 1 ("Correct only" is read from its box).
extern std::int8_t gl_TEST_HARD, gl_TEST_CONSECUTIVE, gl_TEST_RETEST_HARD, gl_TEST_SOUND,
    gl_TEST_SHORT, gl_TEST_BLIND, gl_TEST_BLIND_EN, gl_TEST_AUTO, gl_TEST_REPEAT_SESSION,
    gl_TEST_REPEAT_EASY;
// (gl_TEST_SEARCH_IN_BULK_FORCED and gl_TEST_SEARCH_IN_BULK_LEMMA are with the run state, which the
// word lookup also reads; gl_TEST_SHOW_TRANS is with the option copies.)
// Copies of the test window's options, taken when it opens.
extern std::int8_t gl_TEST_PRESET, gl_TEST_SHOW_RTF, gl_TEST_SHOWMORE_TRANS,
    gl_TEST_SHOWMORE_TRANS_EXTRA, gl_TEST_PRINT_ALL_INFO_IN_BIG;
extern std::int32_t gl_TEST_FONT_SIZE;
// The word asked now and its line (both empty when no word is asked).
extern std::u16string gl_test_word, gl_test_word_extra;
// The test's word count, its right and wrong outcomes.
extern std::int32_t gl_test_ct, gl_right_answers, gl_wrong_answers;
// The Auto interval in tenths of a second; 1 when the Auto timer has just failed the word.
extern std::int32_t gl_test_seconds, gl_test_auto_failed;
// Which of the two timers runs.
extern std::int8_t gl_test_clock_on, gl_test_word_clock_on;
// Set while a command of the run is under way: a tick then only shows the time.
extern std::int8_t gl_test_run_busy;
// The run's own bookkeeping.
extern test_run_state test_run;
