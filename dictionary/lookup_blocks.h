// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/lookup_blocks.h: the English lookup blocks: everything the corpus sets and the English
// statistics lists know about one English word, appended to a pane as coloured lines. The short
// block is what every English lookup shares; the full one adds the corpus searches and the reverse
// Bulgarian-English entries.
#pragma once
#include "dictionary/entry_writers.h"
#include "platform/pane.h"

#include <cstdint>
#include <string_view>

// The heading of the context-word statistics.
inline constexpr std::string_view STATSLR_HEADING =
    "Context words - one left/right, 2nd+3rd count left/right, two left/right:";
// The stem a base word is taken into for the stem search.
inline constexpr std::size_t STEM_MAX = 1023;

// The short block: corpus-set lines, (maintainer mode) the translations with their stress
// sources, status lines, corpus data (when force_corpus is set or b_en_bg holds the word), bulk
// line, statistics lines and grouped forms. freeze turns the pane's redrawing off first, thaw on
// at the end.
void print_EN_detailed_SHORTER(platform::Pane* pane, std::string_view word, bool force_corpus,
                               bool freeze, bool thaw);
// The full block: the short block, the whole-word search of the word (and of its base word when
// SEARCH_IN_C_LEMMA is on), the reverse unsorted entries and the part-of-word search. The pane is
// frozen for the whole block.
void print_EN_detailed(platform::Pane* pane, std::string_view word, bool force_corpus);
// Refills the information window's top pane with the word's dictionary entry lines and its
// English-English definition (each echoed as `echoes` says), and shows the window; nothing when
// it or its pane does not exist.
void print_in_info(platform::Window* info, platform::Pane* top, std::string_view word,
                   const entry_echoes& echoes);

// "bulk: K V" of the word's b_english_bulgarian entry.
void print_bulk(platform::Pane* pane, std::string_view word);
// The statistics lines of the word from b_statsmiss, b_statsbg and b_statslr; each only when its
// list is not empty, with a "not in" line for a word the list lacks.
void print_statsmiss(platform::Pane* pane, std::string_view word);
void print_statsbg(platform::Pane* pane, std::string_view word);
void print_statslr(platform::Pane* pane, std::string_view word);
// The Bulgarian keys of b_bulgarian_english_unsorted whose value is the word: three numbered lines,
// then four to a line.
void print_all_eng_from_bulgarian_english_unsorted(platform::Pane* pane, std::string_view word);

// Puts the short block into the full check's hook (the engine's English lookup and its refill of
// the information window).
void install_lookup_block_hooks();
