// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/word_checks.h: faults of single words and word pairs: a word written twice,
// "в"/"във" and "с"/"със" in the wrong form for the sound that follows, a blank before a full
// stop, two dots, capitals inside a word and a Latin word that is a Bulgarian one typed with
// look-alike letters.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/punctuation/findings.h"
#include "engine/reporters.h"

// Words shorter or longer than this are not tested for capitals inside them.
inline constexpr std::size_t CASE_WORD_MIN = 2;
inline constexpr std::size_t CASE_WORD_MAX = 63;
// The look-alike spelling offered for a Latin word is cut to this many characters.
inline constexpr std::size_t LOOKALIKE_SUGGESTION_MAX = 1023;

// Each category walks ctx.first..ctx.end (from the second record, unless it says otherwise) and
// returns its findings: the found text bold in COLOUR_FOUND, the suggestion plain in
// COLOUR_SUGGESTION, and the ranges of the checked text to mark. Words are compared without
// regard to case by the Windows-1251 tables. A separator is white when it holds only blanks and
// CRs. Where a pair is shown with a blank between its words but a line break stands between them
// in the text, the last letter of the first word (of two letters or more) is coloured
// COLOUR_FAULT_CHAR. Nothing is written anywhere.

// "повторение на дума": the same word twice over a white separator ("на на"), marked from the
// first word to the end of the second. Not for the words that are doubled in correct text
// ("ни ни", "си си", "те те", names like "Бора Бора", "клин клин", "може би би").
punctuation_category repeated_word(const reporter_context& ctx);
// "в -> във": "в" before a word that begins with в or ф (Cyrillic or Latin look-alike), marked
// from "в" to the word's first letter.
punctuation_category v_before_v_sound(const reporter_context& ctx);
// "във -> в": "във" before any other word; not before a number that opens a new paragraph.
punctuation_category vav_before_other_sound(const reporter_context& ctx);
// "с -> със": "с" before a word that begins with с or з, or before a number read with an initial
// "с" ("7", "17", "100" to "199" and those thousands and millions); a number that opens a new
// paragraph is not tested.
punctuation_category s_before_s_sound(const reporter_context& ctx);
// "със -> с": "със" before any other word or number but "или" ("със или без").
punctuation_category sas_before_other_sound(const reporter_context& ctx);
// "<интервал><точка>": a blank before a single dot (from the first record), shown with the two
// words before it when they stand on the same line; marks the blank and the dot.
punctuation_category blank_before_dot(const reporter_context& ctx);
// "<точка><точка>": two dots that are no part of three (from the first record) and do not follow
// an abbreviation's dot. One summary line; the number of hits is shown after the name in
// COLOUR_COUNT_COLUMN; every hit is marked from the separator's start to the second dot.
punctuation_category two_dots(const reporter_context& ctx);
// "<малка буква><главна буква>": a word of CASE_WORD_MIN..CASE_WORD_MAX characters with a small
// letter right before a capital of its own alphabet ("пРимер"), the small letter not right after
// a hyphen (from the first record). Offered all small, all capitals and with a capital first.
punctuation_category small_then_capital(const reporter_context& ctx);
// "<главни букви><малка буква>": a word of that length with no small letter before a capital at
// all, but two capitals before a small letter, all three of one alphabet ("ПРИМЕРно"). Offered
// with a capital first, all small and all capitals.
punctuation_category capitals_then_small(const reporter_context& ctx);
// "потенциална българска дума с латински букви": a Latin word that stands alone among other words
// (from the first record) and is written only with letters of gl_fixed_latin_lookalike, offered
// in the Cyrillic letters it looks like ("Hope" -> "Норе"); "i" alone is found without a
// suggestion. The marker letters of block lines ("C>", "S$") are no words. Marks nothing.
punctuation_category latin_lookalike_word(const reporter_context& ctx);

// The ten categories above in the order the punctuation phase writes them.
std::vector<punctuation_category> word_check_categories(const reporter_context& ctx);
