// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/english_blocks.h: the English road of the word lookup: the English entry in the
// primary pane and the info window, the English-English definition, and the dictionary article or
// the corpus citations of the key and of its base word.
#pragma once
#include <cstdint>
#include <string_view>

#include "dictionary/lookup_key.h"
#include "platform/pane.h"

inline constexpr std::string_view CITATIONS_HEADING = "-------- citations --------\n";
inline constexpr std::string_view CITATIONS_MORE_HEADING = "-------- citations+ --------\n";
inline constexpr std::uint32_t COLOUR_CITATIONS = 0xBD7ABD;
inline constexpr std::string_view STEM_HEADING = "\n------------ stem ------------";
inline constexpr std::uint32_t COLOUR_STEM_HEADING = 0x878787;

// Whether one of the four output modes (MACHINE_TRANSLATION, SHOW_CONTEXT, CORPUS_TRANSLATION,
// PRINT_DOWN) is on.
bool output_mode_on();

// The English blocks of a key (Windows-1251, corpus-key form) selected in `from`, into the
// primary and citation panes the lookup chose and the info window of `w`.
void english_blocks(std::string_view key, LookupSource from, const lookup_windows& w,
                    const lookup_panes& panes);
