// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/lookup_hooks.h: what the word lookup calls of other services through slots that
// tests may fill: speech, not built yet, and the parallel-corpus citations of a word, which
// install_dictionary_hooks fills. A stand-in answers as if its data were absent.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "corpus/citations.h"
#include "platform/pane.h"

struct lookup_hooks {
    // Speaks the selection of the pane when speech of looked-up words is on. Stand-in: nothing.
    void (*GetCleanTokenAudio)(platform::Pane* source);
    // The parallel-corpus citations of a Bulgarian word under the heading in the colour, written
    // into panes.output: non-zero when it printed one. Stand-in: prints nothing, 0.
    int (*search_BG_in_bulk)(std::string_view word, const citation_panes& panes,
                             std::string_view heading, std::uint32_t colour);
    // The corpus citations of a word under the headings in the colour, written into panes.output;
    // the lookup does not use the result. Stand-in: prints nothing, 0.
    int (*search_EN_in_bulk)(std::string_view word, const citation_panes& panes,
                             std::string_view heading, std::string_view heading_more,
                             std::uint32_t colour);
};

// The table of stand-ins.
lookup_hooks lookup_standins();

// ---- state (defined in dictionary/lookup_hooks.cpp) ----

extern lookup_hooks lookup_hook;
