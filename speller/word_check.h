// SPDX-License-Identifier: GPL-2.0-or-later
// speller/word_check.h: the per-word check of a Bulgarian word: its verdict, colour, flags and
// annotation, the text that follows the word in the check report.
#pragma once
#include "speller/word_verdict.h"

#include <cstdint>
#include <span>
#include <string_view>

// The fused word of a comparison prefix ("подобър" of "по-добър") is cut to this many bytes, the
// type string of a word to the second, and the rebuilt suggestions of a prefixed word to the
// third (a 1,024-byte work area).
inline constexpr std::size_t FUSED_WORD_CUT = 127;
inline constexpr std::size_t TYPE_STRING_CUT = 1023;
inline constexpr std::size_t PREFIX_WORK_CUT = 1023;

// Judges one word (Windows-1251; it ends at its first NUL, if it holds one, and is never written)
// in this fixed order: the special lists (misspellings, dialect words, better synonyms, risky
// words, the user's lists), the main list and the full-form table; then, for a word none of them
// holds, glued punctuation, comparison prefixes, Latin look-alikes, digits for letters and numbers
// with endings, and the suggestion generator. Writes the annotation (a sug_text, a note alone, the
// word's rank and type string, or the empty text) into `text`, NUL-terminated; when it does not
// fit, it is cut after the last whole alternative that does (the empty text when none does).
// Returns the length written. In spell-checker mode (gl_SPELLING_MODE) a word accepted by the main
// list or the full-form table writes nothing, not even the NUL, and returns 0. Resets every
// member of result but `value`, which only an accepting verdict of the main list sets, and the
// three flags below. Not re-entrant: it runs the generator, which overwrites spelling_sh.
std::int32_t get_lensug(std::string_view word, std::span<char> text, lensug_result& result);

// Writes an annotation into the caller's room, NUL-terminated: whole when it fits, else cut after
// the last whole alternative that fits (the empty text when none does). Returns the length written;
// 0 for an empty room.
std::int32_t put_annotation(std::string_view text, std::span<char> room);

// ---- state (defined in speller/state.cpp) ----

// Set by the verdict of that name for the last word checked, cleared by the next call.
extern std::uint8_t gl_found_dialect;
extern std::uint8_t gl_found_synonym;
extern std::uint8_t gl_found_risk;
