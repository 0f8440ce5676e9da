// SPDX-License-Identifier: GPL-2.0-or-later
// vocabtest/hooks.h: the translation candidates of an English word that the vocabulary test asks
// for, reached through hooks until the folder that makes them fills them; each answers as if its
// data were absent. The corpus summaries, the short entry, the English definition and the
// pronouncing are those of check_hook (engine/check_hooks.h); the dictionary's lookups are called
// directly.
#pragma once
#include <string_view>

struct test_hooks {
    // Fills the collector slot with the translation candidates of the English word (append: add
    // to what the slot holds; broad: the wider search; with_not: the not sets too). Stand-in:
    // nothing filled.
    void (*make_G4_X)(std::string_view word, int slot, bool append, bool broad, bool with_not);
    // 1 when the answer (Windows-1251) matches a candidate of the collector slot, as it stands or
    // through its lemmas, or with short_input begins one. Stand-in: 0.
    int (*check_in_G4_X)(std::string_view answer, bool short_input, int slot);
};

// The table of stand-ins.
test_hooks test_hook_standins();
// Puts the candidate sets of the corpus folder (corpus/candidates.h) into test_hook: the answer
// is right when it matches a candidate, through its lemmas too.
void install_test_candidate_hooks();

// ---- state (defined in vocabtest/state.cpp) ----

extern test_hooks test_hook;
