// SPDX-License-Identifier: GPL-2.0-or-later
// engine/end/phrase_cover.h: an English sentence that no table knows whole, translated piece by
// piece: covered by the longest spans that some table knows, read by the word before them, and
// made to agree (pronouns and relative words with their noun, adjectives re-inflected, "the" as
// the Bulgarian article).
#pragma once
#include <cstdint>
#include <string>

#include "engine/end/machine_pane.h"
#include "morphology/mt_word.h"

// The longest span text and output of one sentence; a slot keeps its key and separator to this.
inline constexpr std::size_t COVER_TEXT_CUT = 30719;
inline constexpr std::size_t COVER_SLOT_CUT = 254;

// The colours of the cover's output: a known initial clause, the filter word in the English and
// the slot that matched it in the translation.
inline constexpr std::uint32_t COLOUR_MACHINE_CLAUSE = 0x277ABD;
inline constexpr std::uint32_t COLOUR_MACHINE_FILTER_ENGLISH = 0xFF55FF;
inline constexpr std::uint32_t COLOUR_MACHINE_FILTER = 0x2A00FF;

// One record's slot: the key of the span whose translation it holds, the text before it in the
// output, and the word record the agreement works on (translation, facts, the source tag as its
// category; english is the key).
struct cover_slot {
    std::string key;
    std::string separator;
    mt_word_rec word;
    bool info_valid = false;
};

// The translation of the sentence's slots as the cover and the agreement leave it, without
// writing anything: the output text (first letter in the case of the sentence's), the listed
// slots and, with a filter, the index of the matching one (-1 none). Counts the known words of
// initial clauses and of clauses after a comma into m.counters.
struct cover_result {
    std::string output;
    std::vector<cover_slot> slots;    // the listed slots, in sentence order
    std::vector<std::size_t> starts;  // where each listed slot's translation starts in output
    int filter_match = -1;
    bool initial_clause = false;
};
cover_result cover_sentence(const machine_sentence& s, machine_run& m);

// Covers the sentence and writes it to the machine pane like a found sentence: with
// gl_SHOW_PARALLEL_TRANSLATION the English first, then the translation laid over the source.
// With a filter and no slot matching it nothing is written.
void phrase_cover(const machine_sentence& s, machine_run& m);
