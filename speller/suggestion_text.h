// SPDX-License-Identifier: GPL-2.0-or-later
// speller/suggestion_text.h: reading and rewriting the annotation of a word check (" -> " and the
// alternatives joined by " | ", a note in parentheses) and the suggestion lists inside it.
#pragma once
#include "speller/suggestion_buffers.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An alternative is read into a 128-byte work area: at most this many characters of it are used.
inline constexpr std::size_t SUG_ALTERNATIVE_CUT = 127;
// The first-suggestion routines hand out at most this many characters (a 64-byte buffer).
inline constexpr std::size_t FIRST_SUGGESTION_CUT = 63;
// The start of an annotation with suggestions (SUG_SEPARATOR stands between its alternatives).
inline constexpr std::string_view SUG_ARROW = " -> ";
// An annotation shorter than this holds nothing after " -> " (the first-suggestion routines).
inline constexpr std::size_t SUG_MIN_WITH_SUGGESTION = 5;

// One alternative of a suggestion list as the readers see it: its text (without the blank before
// the next "|" or "(" and without its note, cut to SUG_ALTERNATIVE_CUT), where it begins, where
// its "|" stands (npos for the first) and where the next alternative begins (npos for the last).
template <class Char>
struct sug_alternative {
    std::basic_string_view<Char> text;
    std::size_t begin = 0;
    std::size_t bar = std::basic_string_view<Char>::npos;
    std::size_t next = std::basic_string_view<Char>::npos;
};

// The alternatives of a list in order. An alternative runs from its first character up to the
// next "|" or "(" or the end; the blank before that "|" or "(" is dropped only when it is there
// (an alternative written without it keeps its last letter). After a "(" the reader goes on at
// the next "|". After a "|" the blanks are skipped. The empty list has no alternatives.
std::vector<sug_alternative<char>> sug_alternatives(std::string_view list);
std::vector<sug_alternative<char16_t>> sug_alternatives(std::u16string_view list);

// Whether an annotation counts as having no suggestions: it begins with " -> no sug" or " (".
bool sug_has_no_suggestions(std::string_view text);
// How the annotation of a word without suggestions begins.
inline constexpr std::string_view NO_SUGGESTIONS_START = " -> no sug";

// 1 when every alternative of the list holds a blank (all suggestions split the word); 0 when one
// is a single word, and 0 for an empty list.
int suggestion_is_splits_only(std::string_view list);

// out = the list with each alternative's count in the checked text: at each "|" "(%d) |" for an
// alternative found in collector G, "(друга капитализация) |" for one that is not; at the end
// " (%d)" or " (друга капитализация)". Notes in parentheses are dropped with the blank before
// them. G (g_floor to g_nd) is searched exactly, so its records must be in exact byte order. An
// empty list, or a glSug that counts as having no suggestions, leaves out untouched. Returns 0.
int add_rank_to_all_sugg(std::string_view list, std::string& out);

// out = the list padded with blanks: with pad_start, one before the list's first character and
// before the first character of every alternative (two places after a "|"); with pad_end, one
// before every "(" and every "|" that does not follow ") ", and one at the end unless the list
// ends with ")". The first character of an alternative only ever gets the start blank.
void fix_sugg_start_end(std::string_view list, std::uint8_t pad_start, std::uint8_t pad_end,
                        std::string& out);

// out = the alternatives, and parts of splits, that are not Bulgarian words (IsBulgarianExtra of
// the word after a "най-" or "по-"), each followed by a blank; then "(%s  %d) " for every
// alternative that occurs more than once, counted in G4 slot 98. A split of three or more words
// has its second part and the rest tested apart when `word` holds "_"; otherwise its whole text
// after the first blank is written untested. Nothing for an empty list or "no suggestions".
void check_missing_bg_in_sugg(std::string_view list, std::string_view word, std::string& out);

// 1 when b_bulgarian, b_S_single, b_S_risk or b_S_unsorted holds the word (without regard to
// case), else 0.
int IsBulgarianExtra(std::string_view word);

// Removes the word, as a whole alternative (exact spelling, its note with it), from a UTF-16 list:
// a list equal to the word becomes empty; else the first inner alternative equal to it goes with
// the " | " after it; then, when the first alternative equal to it is the first of the list, it
// goes with the " | " after it, and when it is the last, with the " | " before it.
void remove_word_from_suggestionW(std::u16string& list, std::u16string_view word);

// Removes every alternative that holds a blank from a UTF-16 list with its separator; a list of
// splits only becomes empty.
void remove_split_from_suggestionW(std::u16string& list);
