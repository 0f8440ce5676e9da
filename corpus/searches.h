// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/searches.h: an English word searched in the corpus sets (as a whole word or a part of a
// key), in the English side of the sentence tables, and the translations of a key with the source
// of their stressed form. Every hit is one coloured line appended at the end of a pane.
#pragma once
#include "corpus/coloured_lines.h"
#include "foundation/base/records.h"
#include "foundation/store/word_store.h"
#include "platform/pane.h"

#include <array>
#include <cstdint>
#include <string_view>

// The vocabulary test window's control that shows the stage of a search.
inline constexpr int TEST_STAGE_CONTROL = 1336;

// The note that names a stress list where a line says which list a stressed form comes from
// (", single", ", log2", ...); empty for a list that is no stress list.
std::string_view stress_source_note(int list);

// The stage text of a key search: into the stage control of the pane's window when it has one
// (the vocabulary test window does), else onto the text window's status line.
void show_search_stage(const platform::Pane* pane, std::string_view text);

// The line of a whole-word hit: "label: K T" with blanks for "_", the match at offset o of K
// (length w) bold.
ColouredLine whole_word_line(std::string_view label, std::uint32_t label_colour,
                             std::string_view key, std::string_view translation, std::size_t o,
                             std::size_t w);
// The line of a part-of-word hit: "K T", "_" kept.
ColouredLine partial_line(std::string_view key, std::string_view translation);
// The line of a sentence pair whose English sentence holds the word at offset o (length w).
ColouredLine sentence_line(std::string_view label, std::uint32_t label_colour, const arl3_rec& pair,
                           std::size_t o, std::size_t w);

// The whole English word W in the keys of the corpus sets, then in the sentence tables (custom,
// normal and comma groups). Nothing when SEARCH_IN_C_WORD is off or W has fewer than two
// characters. Returns 1 when it printed anything.
int search_EN_in_c_word(std::string_view word, platform::Pane* pane);
// W as a part of the keys of the corpus sets; nothing when SEARCH_IN_C_PART is off or W has three
// characters or fewer.
void print_EN_in_c_partial(platform::Pane* pane, std::string_view word);
// Every set's translation of the key W with the source of its stressed form; 1 when it printed.
int search_EN_BG_pairs(std::string_view word, platform::Pane* pane);
// One group of sentence tables that the corpus searches walk, and the colour of its heading.
struct sentence_group {
    const cs_array* statements;
    const cs_array* exclamations;
    const cs_array* questions;
    const cs_array* commas;
    std::uint32_t label_colour;
};
// The groups in the order the searches walk them: custom, normal, comma.
std::array<sentence_group, 3> sentence_groups();

// The pairs of one group of sentence tables whose English sentence equals W (under heading_equal)
// or holds it as a whole word (under heading_contains). Returns 1 when it printed anything.
int search_EN_in_c_sentence(std::string_view word, std::size_t word_length, platform::Pane* pane,
                            const cs_array& statements, const cs_array& exclamations,
                            const cs_array& questions, const cs_array& commas,
                            std::string_view heading_equal, std::string_view heading_contains,
                            std::uint32_t label_colour);
