// SPDX-License-Identifier: GPL-2.0-or-later
// vocabtest/state.cpp: the vocabulary test's globals, each defined with its start value, and their
// reset.
#include "vocabtest/state.h"

#include "foundation/base/state.h"
#include "session/state.h"
#include "vocabtest/test.h"
#include "vocabtest/tested_lists.h"

// -- tested_lists --
std::int32_t gl_TEST_4 = TEST_SHORT_MINIMUM;
// -- test: the boxes as the window opens them, no word asked, no timer running --
std::int8_t gl_TEST_HARD = 0, gl_TEST_CONSECUTIVE = 0, gl_TEST_RETEST_HARD = 0, gl_TEST_SOUND = 0,
            gl_TEST_SHORT = 1, gl_TEST_BLIND = 0, gl_TEST_BLIND_EN = 0, gl_TEST_AUTO = 0,
            gl_TEST_REPEAT_SESSION = 0, gl_TEST_REPEAT_EASY = 0;
std::int8_t gl_TEST_PRESET = 0, gl_TEST_SHOW_RTF = 1, gl_TEST_SHOWMORE_TRANS = 1,
            gl_TEST_SHOWMORE_TRANS_EXTRA = 0, gl_TEST_PRINT_ALL_INFO_IN_BIG = 1;
std::int32_t gl_TEST_FONT_SIZE = 12;
// An empty gl_test_word_extra means that no word is being asked; the run tests it before it judges
// or settles anything.
std::u16string gl_test_word, gl_test_word_extra;
// gl_test_ct is the number of words counted at New; the score shows what is left of it after the
// right and wrong answers.
std::int32_t gl_test_ct = 0, gl_right_answers = 0, gl_wrong_answers = 0;
std::int32_t gl_test_seconds = 0, gl_test_auto_failed = 0;
std::int8_t gl_test_clock_on = 0, gl_test_word_clock_on = 0;
// Set while New, Next or OK runs, so that a word tick does not fail the word in the middle of it.
std::int8_t gl_test_run_busy = 0;
test_run_state test_run;

void reset_vocabtest_state() {
    gl_TEST_4 = TEST_SHORT_MINIMUM;
    restart(gl_TEST_HARD, gl_TEST_CONSECUTIVE, gl_TEST_RETEST_HARD, gl_TEST_SOUND, gl_TEST_BLIND,
            gl_TEST_BLIND_EN, gl_TEST_AUTO, gl_TEST_REPEAT_SESSION, gl_TEST_REPEAT_EASY,
            gl_TEST_SEARCH_IN_BULK_FORCED, gl_TEST_SEARCH_IN_BULK_LEMMA, gl_TEST_PRESET,
            gl_TEST_SHOWMORE_TRANS_EXTRA);
    // These flags start at 1, so they are assigned here and kept out of the restart lists.
    gl_TEST_SHORT = gl_TEST_SHOW_TRANS = gl_TEST_SHOW_RTF = gl_TEST_SHOWMORE_TRANS =
        gl_TEST_PRINT_ALL_INFO_IN_BIG = 1;
    gl_TEST_FONT_SIZE = 12;
    restart(gl_test_word, gl_test_word_extra, gl_test_ct, gl_right_answers, gl_wrong_answers,
            gl_test_seconds, gl_test_auto_failed);
    restart(gl_test_clock_on, gl_test_word_clock_on, gl_test_run_busy);
    // A fresh value brings back the start value of every field, so a field added to the run state
    // needs no line here.
    test_run = {};

    reset_session_state();
}
