// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/context_lines.h: the concordance of a selected word: every occurrence in a text pane
// with its surroundings, one line each, in the machine-translation window's pane, together with
// the other words of its group in the grouped English list and the forms of a Bulgarian word's
// lemma, each in its own colour, and a summary of the counts in that window's label.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/pane.h"

// The machine-translation window's label of the counts.
inline constexpr int ID_CONTEXT_LABEL = 1298;
// A line shows this many characters before a match and after it, at most CONTEXT_LINE_MAX in all.
inline constexpr int CONTEXT_BEFORE = 75;
inline constexpr int CONTEXT_AFTER = 60;
inline constexpr std::size_t CONTEXT_LINE_MAX = 511;
// The terms, and each of the found and not-found lists, hold at most this many characters.
inline constexpr std::size_t CONTEXT_LIST_MAX = 1'023;
// Progress in the label every so many lines, the message pump every so many, and the questions at
// these counts.
inline constexpr int CONTEXT_COUNT_EVERY = 100;
inline constexpr int CONTEXT_PUMP_EVERY = 1'000;
inline constexpr int CONTEXT_ASK_FIRST = 2'000;
inline constexpr int CONTEXT_ASK_SECOND = 10'000;
// A paradigm of more slots than this names its forms by their endings in the summary.
inline constexpr int CONTEXT_ENDINGS_ABOVE = 7;

// The colour of term n (from 1) and of a form by n modulo 8.
std::uint32_t context_term_colour(int n);
std::uint32_t context_form_colour(int n);

// With the boundary test on a match counts only when it is glued to word characters on both sides:
// the text's end or a word character after it, and the text's start, a word character or the
// full stop of a known abbreviation before it. The characters come from the text pane given.
bool is_surrounded_by_vaild(const platform::Pane* pane, std::int32_t start, std::int32_t end,
                            std::int32_t text_length);

// Lists the contexts of `word` (UTF-16) in `source` into `output` with the find flags
// (FIND_WHOLE_WORD, FIND_MATCH_CASE) and, when boundary is set, the test above over the
// characters of text_pane (the text window's text pane). The machine-translation window's label
// shows the counts, and the question whether enough were printed belongs to that window. Nothing
// happens unless the output pane exists and gl_MACHINE_ON is set.
void print_context(std::u16string_view word, platform::Pane* source, platform::Pane* output,
                   int flags, bool boundary, const platform::Pane* text_pane,
                   platform::Window* machine);
