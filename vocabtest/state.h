// SPDX-License-Identifier: GPL-2.0-or-later
// vocabtest/state.h: the reset of the vocabulary test's globals and of everything below it.
#pragma once

// For tests: the test's hooks, flags, option copies and run state return to their start values,
// then reset_session_state() resets everything below.
void reset_vocabtest_state();
