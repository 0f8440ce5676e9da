// SPDX-License-Identifier: GPL-2.0-or-later
// engine/output_files.h: the checked text written back to files: every unknown word replaced by
// its first suggestion (AUTO, with its log AUTO_LOG), Latin look-alike letters turned Cyrillic
// (OCR), and the maintainer's two renderings of the token array (COPY, COPY2).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/check_hooks.h"
#include "engine/translate_text.h"

// The word with its Latin look-alikes of Cyrillic letters made Cyrillic; unchanged when it holds
// any other Latin letter or is in b_ocrskip.
std::string ocr_word(std::string_view word);

// The first suggestion of a check's suggestion text: after " -> ", up to the first " |" or " (".
std::string first_suggestion_of(std::string_view suggestion);

enum class line_ends : std::uint8_t { as_is, cr_lf, lf };

// A file a full check writes: its kind (the prefix of its name: "COPY", "AUTO", "OCR" ...) and
// the bytes it holds.
struct output_file {
    std::string kind;
    std::string bytes;
    bool operator==(const output_file&) const = default;
};

// How the written files end their lines: as the current text's own did (a CR written as is, as
// CR LF, or as LF).
line_ends written_line_ends();

// The separator with every CR written in the given style.
std::string styled_separator(std::string_view sep, line_ends style);

// The context of the AUTO_LOG line of token `at`: the tokens from five before to six after, the
// word between bars, the first separator left out, CR and LF as "¶" (runs of two made one);
// empty when the word's own separator is 96 characters or longer.
std::string replacement_context(const sen_rec* first, const sen_rec* end, const sen_rec* at);

// The first suggestion of the suggestion text as AUTO's replacement of the word; the word itself
// when there is none, or when a word with an inner hyphen would be split into two words.
std::string replacement_from(std::string_view word, std::string_view suggestion);

// The replacement AUTO writes for a word: the word itself when it is not an unknown word of the
// text, occurs three times or more, begins with a Cyrillic capital or is now known.
std::string auto_replacement(std::string_view word);

void write_output_files(const engine_run& run);
