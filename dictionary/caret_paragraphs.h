// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/caret_paragraphs.h: where the caret stands in a text pane's token array, shown in the
// text window's label "lab2", and, for a plain click in novel or maintainer mode, the list of the
// text's marked paragraphs in the bottom pane with the caret's paragraph brought into view.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/text/tokens.h"
#include "platform/pane.h"

inline constexpr std::uint32_t COLOUR_PARAGRAPHS_ABOVE = 0x878787;
// A paragraph line takes tokens while it is no longer than this, at most this many tokens, each
// further separator and word cut to these lengths.
inline constexpr std::size_t PARAGRAPH_LINE_LIMIT = 450;
inline constexpr int PARAGRAPH_LINE_TOKENS = 30;
inline constexpr std::size_t PARAGRAPH_SEP_CUT = 15;
inline constexpr std::size_t PARAGRAPH_WORD_CUT = 39;
// The label holds at most this many characters.
inline constexpr std::size_t LAB2_LIMIT = 63;

// Whether a token with this separator starts a paragraph: its first ">" is not the separator's
// first character and follows a line break (a line of the text that begins with ">").
bool is_paragraph_mark(std::string_view sep);

// The opening of the paragraph that token i of the array starts (Windows-1251).
std::string paragraph_line(const sen_array& a, std::ptrdiff_t i);

// The token step of the word lookup for a selection in a pane whose array holds at least one token:
// writes the label ("%s %d", or "%s %d(%d)" for a selection) unless gl_cancel is set and, for an
// empty selection in novel or maintainer mode, lists the paragraphs in the bottom pane. Either may
// be missing.
void caret_paragraphs(const sen_array& a, std::int32_t selection_start,
                      std::int32_t selection_length, platform::Pane* bottom,
                      platform::Window* label);
