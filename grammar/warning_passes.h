// SPDX-License-Identifier: GPL-2.0-or-later
// grammar/warning_passes.h: the six grammar and comma warning passes of a full check. Each walks
// the token array of the text under check and appends a block of findings to the report pane.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/tokens.h"
#include "platform/pane.h"

// The colours of a block (COLORREF).
inline constexpr std::uint32_t GRAMMAR_HEADING_COLOUR = 0xFF00FF;     // bold
inline constexpr std::uint32_t GRAMMAR_FOUND_COLOUR = 0x2A00FF;       // bold
inline constexpr std::uint32_t GRAMMAR_SUGGESTION_COLOUR = 0x007F00;  // not bold
inline constexpr std::uint32_t GRAMMAR_LINE_BREAK_COLOUR = 0x7F7FFF;  // bold
// The found text (bold) and suggestions of a risky participle that is not purely a verb.
inline constexpr std::uint32_t GRAMMAR_GREY_COLOUR = 0x5C5C5C;

// One finding: the found text and the suggestions (" -> ..."), both Windows-1251 without line
// ends, their colours, and the character of the found text to mark as standing before a line
// break (-1 none).
struct grammar_hit {
    std::string found;
    std::string suggestions;
    std::uint32_t found_colour = GRAMMAR_FOUND_COLOUR;
    std::uint32_t suggestion_colour = GRAMMAR_SUGGESTION_COLOUR;
    std::int32_t mark = -1;
};

// The findings of each pass over the tokens of the array, in text order. They read the word
// lists and the full-form table and change nothing but glSug (find_suffix21_hits asks the spell
// checker, with gl_ALLWAYS_SUGGEST on for the walk and put back as it was on every way out).
// "е", "бъде", "ще", "бива" and the like, a noun and a verb: a wrong "е" or a missing comma.
std::vector<grammar_hit> find_sum_plus_noun_verb_hits(const sen_array& a);
// A plural form of "съм" or "бивам" and a verb that cannot follow it.
std::vector<grammar_hit> find_sa_hits(const sen_array& a);
// A verb and then a plural form of "съм" or "бивам".
std::vector<grammar_hit> find_sa2_hits(const sen_array& a);
// Past active participles in slot 21 (short article) outside the exception list.
std::vector<grammar_hit> find_suffix21_hits(const sen_array& a);
// Imperative-only forms where forbidden_imperative rules an imperative out.
std::vector<grammar_hit> find_wrong_imperative_hits(const sen_array& a);
// X Y X: a word repeated around another.
std::vector<grammar_hit> find_xyx_hits(const sen_array& a);

// Appends a block to the report pane: the heading (UTF-16, bold, heading colour) on a line of its
// own, one line per finding (found text bold in its colour with the line-break mark, suggestions
// not bold in theirs), and one empty line. No findings, or a pane that does not exist: nothing.
void write_grammar_block(platform::Pane* report, std::u16string_view heading,
                         std::span<const grammar_hit> hits);

// The passes: each finds its hits in the token array of the checked text (the small array for the
// lookup box and its copy, the right-pane array for any other text) and writes its block. Nothing
// at all, and no option touched, while LOAD_BG is 0.
void PUNC_sum_plus_noun_verb(const sen_array& tokens, platform::Pane* report);
void PUNC_sa(const sen_array& tokens, platform::Pane* report);
void PUNC_sa2(const sen_array& tokens, platform::Pane* report);
void PUNC_suffix21(const sen_array& tokens, platform::Pane* report);
void PUNC_wrong_imperative(const sen_array& tokens, platform::Pane* report);
void PUNC_XYX(const sen_array& tokens, platform::Pane* report);

// The six in the order a full check runs them.
void run_grammar_passes(const sen_array& tokens, platform::Pane* report);
