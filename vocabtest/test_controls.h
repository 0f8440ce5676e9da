// SPDX-License-Identifier: GPL-2.0-or-later
// vocabtest/test_controls.h: the controls of the test window that the run reads and writes, and
// the windows beside it that an asked word also reaches. The window fills it for every command; a
// control that is missing (null, or no longer a window) is passed over.
#pragma once
#include "dictionary/lookup_key.h"
#include "platform/pane.h"
#include "platform/window.h"

struct test_controls {
    // The test window: the owner of the run's boxes and of its two timers.
    platform::Window* window = nullptr;
    // The panes: the outcomes' history, the asked word, the answer box, the left pane (entry and
    // translations) and the bottom pane (candidates and article).
    platform::Pane* history = nullptr;
    platform::Pane* word = nullptr;
    platform::Pane* answer = nullptr;
    platform::Pane* left = nullptr;
    platform::Pane* bottom = nullptr;
    // The boxes: the rank range, the Auto interval, "Correct only".
    platform::Window* from = nullptr;
    platform::Window* to = nullptr;
    platform::Window* seconds = nullptr;
    platform::Window* correct_only = nullptr;
    // The labels: the verdict, the score, the list counts of the session and of all time, and the
    // clocks of the whole test, of the word asked, of the words' sum and of their average.
    platform::Window* verdict = nullptr;
    platform::Window* score = nullptr;
    platform::Window* session_counts = nullptr;
    platform::Window* all_counts = nullptr;
    platform::Window* test_clock = nullptr;
    platform::Window* word_clock = nullptr;
    platform::Window* time_sum = nullptr;
    platform::Window* time_average = nullptr;
    // Beside the test: the text window, whose text pane gets the word while the window is shown,
    // and the information window, whose bottom pane gets the word's English entry.
    const platform::Window* text_window = nullptr;
    platform::Pane* text_pane = nullptr;
    const platform::Window* info_window = nullptr;
    platform::Pane* info_bottom = nullptr;
    // The windows a lookup of the word in the text pane reaches, and those the info window's
    // entry echoes into.
    lookup_windows lookup;
};
