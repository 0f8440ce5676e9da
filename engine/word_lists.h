// SPDX-License-Identifier: GPL-2.0-or-later
// engine/word_lists.h: the lists a full check writes into the report pane once its text is read:
// the closing statistics, the Latin-script words, the unknown words, the words outside
// Windows-1251 and the suggestions from the text itself.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/translate_text.h"

// The status label's closing line: tokens, the expected count and the average word and separator
// lengths, from the bytes the array's two heaps hold.
std::string closing_statistics(std::uint64_t tokens, std::uint64_t estimate, std::size_t word_bytes,
                               std::size_t separator_bytes, bool first_separator_empty);

// The colour of a word of the English list: by its length, its capital and its English rank.
std::uint32_t english_list_word_colour(std::string_view word);

// The heading of the unknown-word list outside stress mode: N entries shown, T occurrences, R
// risky entries; empty when there is none (one entry seen once).
std::u16string unknown_list_heading(int entries, std::uint64_t occurrences, int risky,
                                    std::uint32_t first_count);

// The colour of a word of the suggestions from the text with several suggestions, or with one
// (`in_text` the suggestion's count in the text, -1 when it is not a word of the text).
std::uint32_t text_suggestion_colour(std::uint32_t count, bool several, int in_text);

// The character description of a UTF-16 word: for each character "[", its Windows-1251 byte
// (0x7F for none), a blank and its UTF-8 bytes as capital hexadecimal pairs each followed by a
// blank, the last blank "]" and a blank after it; cut once it exceeds 480 bytes, its final blank
// removed.
std::string character_description(std::u16string_view word);

// " (mixed Cyrillic %i Latin %i)" for a word with Latin letters, else empty.
std::string mixed_letters_note(std::string_view word);

void write_statistics(const engine_run& run);
void write_english_list(const engine_run& run);
void write_unknown_list(const engine_run& run);
void write_non_ansi_list(const engine_run& run);
void write_text_suggestions(const engine_run& run);

// ---- state (defined in engine/state.cpp) ----

// Where the report pane is scrolled to when a check ends.
extern std::int32_t gl_report_anchor;
