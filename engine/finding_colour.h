// SPDX-License-Identifier: GPL-2.0-or-later
// engine/finding_colour.h: the fixed colours that mark kinds of findings, and what a click on
// each does in the result pane.
#pragma once
#include <cstdint>
#include <span>

#include "speller/word_verdict.h"  // gl_col_nosug

// Colours are 0x00BBGGRR. The result pane's click handler decides by the colour of the clicked
// text: an inert colour does nothing, an adopt colour takes a stressed form, any other colour is
// a finding to look up or replace. Values one step apart (0xB24517 and 0xB34517, 0x080808 and
// 0x090909, 0x2A00FF and 0x2900FF, 0x6665FF and 0x6565FF, 0xFF0000 and 0xFE0000) fall on
// different sides of that test and are never merged.

enum class ClickClass : std::uint8_t { clickable, inert, adopt };

// The colours the report writers of the engine use by name.
inline constexpr std::uint32_t COLOUR_BLACK = 0x000000;
inline constexpr std::uint32_t COLOUR_HEADING = 0xFF00FF;
inline constexpr std::uint32_t COLOUR_FINDING_COUNT = 0xFE0000;
inline constexpr std::uint32_t COLOUR_FOUND = 0x2A00FF;
// A pale finding, most likely right: a frequent mistake of a word list, two nouns after a
// preposition or a conjunction.
inline constexpr std::uint32_t COLOUR_FOUND_PALE = 0x807F7F;
inline constexpr std::uint32_t COLOUR_FAULT_CHAR = 0x7F7FFF;
inline constexpr std::uint32_t COLOUR_FAULT_CHAR_WEAK = 0x5C5C5C;
// A finding the program is less sure of: a word it can read in several ways.
inline constexpr std::uint32_t COLOUR_UNCERTAIN = 0x7F7F7F;
inline constexpr std::uint32_t COLOUR_SUGGESTION = 0x007F00;
inline constexpr std::uint32_t COLOUR_EXPLANATION = 0x090909;
// In the checked text: the place a finding points at next to the found word (the comma before
// it), and that word.
inline constexpr std::uint32_t COLOUR_TEXT_MARK = 0x0055FF;
inline constexpr std::uint32_t COLOUR_COUNT_COLUMN = 0xFF0000;
inline constexpr std::uint32_t COLOUR_ADOPT = 0x008100;
inline constexpr std::uint32_t COLOUR_ADOPT_LOG = 0x868686;
inline constexpr std::uint32_t COLOUR_ADOPTED_ALTERNATIVE = 0xC1C1C1;
// Paragraph statistics and the explanation of an unbalanced paragraph (inert).
inline constexpr std::uint32_t COLOUR_PARAGRAPH_NOTE = 0x006F00;
// The colour of the per-token line of a check when a run starts.
inline constexpr std::uint32_t COLOUR_TOKEN_LINE_START = 0xFF00AA;

struct finding_colour {
    std::uint32_t colour;
    ClickClass click;
};

// Every colour the result pane gives a meaning to, with its click class: the report-pane colours
// of the engine, the inert colours other windows write into the same panes, and the adopt
// colours, each once.
std::span<const finding_colour> finding_colours();

// What a click on text of this colour does: black and the inert colours nothing, the adopt
// colours adopt, every other colour is a finding.
ClickClass click_class(std::uint32_t colour);
