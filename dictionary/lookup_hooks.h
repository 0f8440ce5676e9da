// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/lookup_hooks.h: what the word lookup calls of displays and subsystems that come with
// their own work, reached through a table start-up fills; until then each slot answers as if its
// data were absent.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pane.h"

struct lookup_hooks {
    // Speaks the selection of the pane when speech of looked-up words is on. Stand-in: nothing.
    void (*GetCleanTokenAudio)(platform::Pane* source);
    // The maintainer's transfers of the raw selection (the stress log, the Input dialog); stressed
    // when it held a stress mark. Stand-in: nothing.
    void (*transfer_selection)(platform::Pane* source, std::string_view text, bool stressed);
    // The frequency note of a Bulgarian word into the machine-translation window's filter pane.
    // Stand-in: nothing.
    void (*get_increase_string)(std::string_view word);
    // The aligner at the caret of the text pane. Stand-in: nothing.
    void (*align_at_caret)(platform::Pane* source);
    // The Bulgarian dictionary article of a Cyrillic key. Stand-in: nothing.
    void (*print_bg_rtf_article)(std::string_view key, platform::Pane* source);
    // The Bulgarian road: the maintainer's notes and probe, then the Bulgarian word blocks;
    // stressed when the raw selection held a stress mark. Stand-in: nothing.
    void (*print_bulgarian_blocks)(std::string_view key, platform::Pane* source,
                                   platform::Pane* primary, platform::Pane* citation,
                                   bool stressed);
    // The full English lookup block of a key into the pane; flag 1 also gives the corpus data of
    // words that are not dictionary keys. Stand-in: nothing.
    void (*print_EN_detailed)(platform::Pane* pane, std::string_view key, int flag);
    // The English entry in the info window's top pane. Stand-in: nothing.
    void (*print_in_info)(std::string_view key);
    // The English-English definition block. Stand-in: nothing.
    void (*print_English_definition)(platform::Pane* pane, std::string_view key, int flag);
    // The dictionary article of an English word: non-zero when one was shown. Stand-in: 0.
    int (*rtf_word)(platform::Pane* pane, std::string_view key);
    // The dictionary article of a Bulgarian word: non-zero when one was shown. Stand-in: 0.
    int (*rtf_bg_word)(platform::Pane* pane, std::string_view key);
    // The corpus-set search of a Bulgarian word from the source pane into the target pane:
    // non-zero when it printed a hit. Stand-in: prints nothing, 0.
    int (*search_BG_in_c_word)(std::string_view word, platform::Pane* source,
                               platform::Pane* target);
    // The parallel-corpus citations of a Bulgarian word under the heading in the colour: non-zero
    // when it printed one. Stand-in: prints nothing, 0.
    int (*search_BG_in_bulk)(std::string_view word, platform::Pane* pane, std::string_view heading,
                             std::uint32_t colour);
    // The corpus citations of a word under the headings in the colour; the lookup does not use
    // the result. Stand-in: prints nothing, 0.
    int (*search_EN_in_bulk)(std::string_view word, platform::Pane* pane, std::string_view heading,
                             std::string_view heading_more, std::uint32_t colour);
};

// The table of stand-ins.
lookup_hooks lookup_standins();

// ---- state (defined in dictionary/lookup_hooks.cpp) ----

extern lookup_hooks lookup_hook;
