// SPDX-License-Identifier: GPL-2.0-or-later
// vocabtest/hooks.h: the services of the dictionary, corpus, speech and window folders that the
// vocabulary test calls, reached through hooks; until their folders fill them each answers as if
// its data were absent. The corpus summaries, the short entry, the English definition and the
// pronouncing are those of check_hook (engine/check_hooks.h).
#pragma once
#include <string_view>

#include "platform/pane.h"

struct test_hooks {
    // Fills the collector slot with the translation candidates of the English word (append: add
    // to what the slot holds; broad: the wider search; with_not: the not sets too). Stand-in:
    // nothing filled.
    void (*make_G4_X)(std::string_view word, int slot, bool append, bool broad, bool with_not);
    // 1 when the answer (Windows-1251) is one of the candidates of the collector slot, or with
    // short_input begins one. Stand-in: 0.
    int (*check_in_G4_X)(std::string_view answer, bool short_input, int slot);
    // Shows the English article of the word in the pane; 1 when there was one. Stand-in: 0.
    int (*rtf_word)(platform::Pane* pane, std::string_view word);
    // Writes the full English entry of the word into the pane. Stand-in: nothing.
    void (*print_EN_detailed)(platform::Pane* pane, std::string_view word, int with_header);
    // Fills the info window's top pane with the word. Stand-in: nothing.
    void (*print_in_info)(std::string_view word);
    // Looks up the word selected in the pane. Stand-in: nothing.
    void (*GetCleanToken)(platform::Pane* pane);
    // The run starts (on) or stops (off) one of its two timers; the window keeps the real ones.
    // Stand-in: nothing.
    void (*timer)(int id, bool on);
};

// The table of stand-ins.
test_hooks test_hook_standins();

// ---- state (defined in vocabtest/state.cpp) ----

extern test_hooks test_hook;
