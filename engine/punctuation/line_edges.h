// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/line_edges.h: what stands at the line breaks of the checked text: a
// paragraph that ends without closing punctuation, a paragraph that does not begin with a tab,
// and a blank left before or after a line break.
#pragma once
#include <cstddef>

#include "engine/punctuation/findings.h"
#include "engine/reporters.h"

// A word from this length on never starts a new sentence in a subtitle.
inline constexpr std::size_t SUBTITLE_START_WORD_MAX = 64;
// The start of a paragraph without a tab is shown by at most this many characters.
inline constexpr std::size_t PARAGRAPH_START_MAX = 1023;

// Each category walks ctx.first..ctx.end and returns its findings: the found text bold in
// COLOUR_FOUND, the suggestion plain in COLOUR_SUGGESTION, and the range of the checked text to
// underline. Records past the end read as empty. Nothing is written anywhere.

// "потенциално грешен край на параграф": a line break after a paragraph that ends with no end
// mark, in novel mode (paragraph_checks_apply) or in subtitles (gl_fg_subtitle 1). Tag-line
// sections C, D, I, P, S, M and T are not checked, nor the e-book markup's own lines. In
// subtitles only a line followed by one that begins a new sentence counts: a capitalised word of
// b_bulgarian that is no name (b_bulgarian_capit, the morphology), not after a preposition
// (b_bulgarian_comma1) or a conjunction. The suggestion ends the paragraph with a full stop, in
// place of a closing comma or semicolon. Marks the line break.
punctuation_category paragraph_end_without_mark(const reporter_context& ctx);
// "параграф без табулатор в началото": a line in novel mode that does not begin with a tab (nor
// with the e-book markup's ">", "@", "#" or "|"), shown by its first words with a tab offered
// before them. Tag lines and the closing empty record are not reported; nothing is marked.
punctuation_category paragraph_start_without_tab(const reporter_context& ctx);
// "опашен интервал": a blank right before a line break, offered without it. Marks the blank.
punctuation_category trailing_blank(const reporter_context& ctx);
// "водещ интервал": a blank right after a line break before a word (from the first record).
// Marks the blank.
punctuation_category leading_blank(const reporter_context& ctx);
