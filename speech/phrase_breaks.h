// SPDX-License-Identifier: GPL-2.0-or-later
// speech/phrase_breaks.h: where a stressed text is cut into speech phrases: one break mark per
// token from punctuation, sentence ends and the user's break markers, then the commas between a
// short clause and its neighbour that belong together joined again.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/tokens.h"

// The break mark before a token's word.
inline constexpr std::uint8_t BREAK_NONE = 0;
inline constexpr std::uint8_t BREAK_PUNCT = 1;    // a punctuation boundary
inline constexpr std::uint8_t BREAK_JOINED = 2;   // a punctuation boundary spoken without a break
inline constexpr std::uint8_t BREAK_STRONG = 3;   // a sentence end, the end of the text
inline constexpr std::uint8_t BREAK_SILENT = 31;  // a new clause that no punctuation marks

// Whether a mark ends the phrase before its token.
inline bool ends_phrase(std::uint8_t mark) {
    return mark == BREAK_PUNCT || mark == BREAK_STRONG || mark == BREAK_SILENT;
}

// A text of more tokens than this is refused before any mark is made.
inline constexpr std::ptrdiff_t PHRASE_TOKEN_LIMIT = 1'299'999;
// One sentence group keeps at most CLS_LIMIT - 1 boundaries; the rest keep the marks of the mark
// pass.
inline constexpr std::size_t CLS_LIMIT = 1000;
// Named words of a clause are compared without stress marks and cut to this many characters.
inline constexpr std::size_t CLAUSE_WORD_CUT = 127;

// What the passes read besides the tokens.
struct phrase_break_options {
    bool whole_pane = true;      // the right pane is exported, not a given text
    bool stress_silent = false;  // gl_STRESS_SILENT: never ask
    bool window_active = false;  // gl_BIG_ACTIVE: the text window is the active window
};

// The mark pass over the tokens of `tokens` and its end record: marks[i] is the mark of token i
// (marks.size() is the record count plus two, the last entry only ever 0). A new clause after "и"
// that began two words earlier asks "Две думи преди - да разкъсам ли?" when the options allow it.
std::vector<std::uint8_t> mark_breaks(const sen_array& tokens, const phrase_break_options& options);

// The joining pass: sweeps over the sentence groups, setting a comma boundary's mark to
// BREAK_JOINED where the rules find the clauses belong together, until a sweep joins nothing.
// Every agreement match is logged to `match_log` when given. More than CLS_LIMIT - 1 boundaries in
// a group show "More than CLS_LIMIT clauses! The result will be broken!" once for the group.
void join_clauses(const sen_array& tokens, std::vector<std::uint8_t>& marks, std::FILE* match_log);

// The text written back with its marks in the notation the mark pass reads: ".-" before a
// separator of a token with mark BREAK_SILENT, "-" after a comma of a joined token, line ends as
// `line_end` gives ("\r\n", "\n" or "\r").
std::string marked_text(const sen_array& tokens, const std::vector<std::uint8_t>& marks,
                        std::string_view line_end);
