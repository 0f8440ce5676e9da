// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/english_definitions.h: the English-English definition of a word from wl_english2, of
// its base word and of its contraction variant, one sense a line, with its labels and marks
// coloured.
#pragma once
#include <cstdint>
#include <string_view>

#include "dictionary/display.h"
#include "dictionary/entry_writers.h"
#include "platform/pane.h"

// Colours of the definition blocks (0x00BBGGRR).
inline constexpr std::uint32_t COLOUR_ENG_HEADING = 0x7C3816;
inline constexpr std::uint32_t COLOUR_ENG_HEADWORD = 0x2A00FF;
inline constexpr std::uint32_t COLOUR_ENG_TEXT = 0x000000;
inline constexpr std::uint32_t COLOUR_ENG_PLUS = 0x2A00FF;
inline constexpr std::uint32_t COLOUR_ENG_HEADWORD_AGAIN = 0xFF5500;
inline constexpr std::uint32_t COLOUR_ENG_IN = 0x2A00FF;
inline constexpr std::uint32_t COLOUR_ENG_C = 0x7C3816;
inline constexpr std::uint32_t COLOUR_ENG_S = 0x277ABD;
inline constexpr std::uint32_t COLOUR_ENG_N = 0xFF5500;
inline constexpr std::uint32_t COLOUR_ENG_W = 0x7F007F;
inline constexpr std::uint32_t COLOUR_ENG_SUGGESTIONS = 0x7C3816;
inline constexpr std::uint32_t COLOUR_ENG_COPY = 0x7C3816;
// The block text is cut to the shared message buffer's 32,768 bytes, less one.
inline constexpr std::size_t ENG_BLOCK_MAX = 32'767;

// The block of a headword and its definition as the caller's pane shows it: "headword value", the
// value cut (MAX_DEFINITION_LENGTH, limit 8,000), each "#" a line feed, and its colours: headword,
// rest, word-class labels, " + ", later occurrences of the headword as a whole word, "(in: ",
// "(C1", "(S1", "(N1", "(W1".
display_block english_block(std::string_view headword, std::string_view value);
// The same block as copied into the main window's panes: the "#" kept, the headword bold, all
// in one colour.
display_block english_copy_block(std::string_view headword, std::string_view value);

// Appends the "Eng to Eng" block of the word (then of its base word, and of its contraction
// variant for a word with an apostrophe) to the pane; with copy, also copies the blocks into the
// main window's short pane 3 and the word's own block into its long pane (the echoes'). Nothing
// when wl_english2 is empty.
void print_English_definition(platform::Pane* pane, std::string_view word, bool copy,
                              const entry_echoes& echoes);
// The same, copied unless the pane is the info window's bottom pane, a second view of the word.
void print_English_definition_echoed(platform::Pane* pane, std::string_view word,
                                     const entry_echoes& echoes);
