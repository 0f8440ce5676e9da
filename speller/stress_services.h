// SPDX-License-Identifier: GPL-2.0-or-later
// speller/stress_services.h: the operations of the word-stress layer that the speller calls.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {
class Pane;
}

// The word-stress layer stands above the speller, so the speller reaches it through this table:
// start-up installs the stress layer's routines, tests install fakes, and until then every member
// is a stand-in that finds nothing.
struct stress_services {
    // out = the stressed form of the word followed by the name of its source in parentheses ("бг"
    // forms for a word of the main list, else the first stress list that holds it); empty when the
    // word is empty or no source holds it. Stand-in: always empty.
    void (*stress_plus_setname)(std::string_view word, std::string& out);
    // Rewrites the stressed word in place into its pronunciation spelling, with the neighbouring
    // words of the phrase (empty when absent); 2 when a stressed final is always reduced, -1 when
    // the context decides how the word is spoken, else 1. Stand-in: the word unchanged, 1.
    int (*reduction)(std::string_view prev, std::string_view next, std::string& word,
                     std::FILE* log);
    // Appends the coloured line of the stress list that holds the word to the pane: 1; 0 when no
    // list holds it. Stand-in: nothing appended, 0.
    int (*print_stress_setname)(platform::Pane* pane, std::string_view word);
};

// The table of stand-ins.
stress_services stress_standins();

// ---- state (defined in speller/state.cpp) ----

// What the speller calls; the stand-ins until start-up or a test installs others.
extern stress_services stress_layer;
