// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/glued_marks.h: marks, quotes and dashes that touch a word where a blank
// belongs, or stand apart where they should join two words.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/punctuation/findings.h"
#include "engine/reporters.h"

// The "!" and "?" of a glued run of marks that the shortened alternative keeps, at most.
inline constexpr std::size_t REDUCED_MARKS_MAX = 23;
// A word joined from two for a lookup in the main word list is cut to this many characters.
inline constexpr std::size_t JOINED_WORD_MAX = 127;

// Each category walks ctx.first..ctx.end (the records from the second, unless it says otherwise)
// and returns its findings: the found text bold in COLOUR_FOUND, the suggestion plain in
// COLOUR_SUGGESTION, and the range of the checked text to mark. Nothing is written anywhere.

// "<интервал><многоточие>": a blank before an ellipsis character, unless the blank follows an
// em dash ("дума — …").
punctuation_category blank_before_ellipsis(const reporter_context& ctx);
// "слепено m-тире": an em dash alone between two words.
punctuation_category glued_em_dash(const reporter_context& ctx);
// "слепени кавички": a quote alone between two words.
punctuation_category glued_quotes(const reporter_context& ctx);
// "слепено многоточие": an ellipsis character alone between two words.
punctuation_category glued_ellipsis(const reporter_context& ctx);
// "слепено многоточие (три точки)": three dots alone between two words.
punctuation_category glued_three_dots(const reporter_context& ctx);
// "слепване на пунктуация следващата дума": "!", "?", ":" and ";" glued to the next word, with
// at least one "!" or "?"; a run is offered shortened to its first REDUCED_MARKS_MAX "!" and "?".
punctuation_category glued_marks_next_word(const reporter_context& ctx);
// "<нов ред><тире><буква>": a hyphen at a line start glued to the word (from the first record).
punctuation_category line_start_hyphen_glued(const reporter_context& ctx);
// "<нов ред><тире><интервал><малка буква>": a hyphen and a blank at a line start before a small
// letter (from the first record).
punctuation_category line_start_hyphen_small_letter(const reporter_context& ctx);
// The eight categories above in the order the punctuation phase writes them.
std::vector<punctuation_category> glued_mark_categories(const reporter_context& ctx);

// "слепено опашно тире": a hyphen at a line end between two parts that, joined with or without
// it, make no word of b_bulgarian (a word broken over two lines is no fault). Not after "по" or
// "най". The hyphen is coloured, not underlined. Reads b_bulgarian.
punctuation_category glued_line_end_hyphen(const reporter_context& ctx);
// "грешно тире": a hyphen with a blank on one side only between two words ("по -добре"), offered
// as the joined or hyphenated word when b_bulgarian knows it and as a spaced dash. The found
// text is coloured, not underlined. Reads b_bulgarian.
punctuation_category wrong_dash(const reporter_context& ctx);
