// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/hyphenated_stress.h: a hyphenated word (по-добре, най-малко, a double name, an
// abbreviation with an ending after a hyphen) stressed part by part.
#pragma once
#include <string>
#include <string_view>

// A stressed hyphenated word longer than this many bytes is refused.
inline constexpr std::size_t HYPHENATED_RESULT_LONGEST = 512;

// out = the parts of the word, each stressed (from the preferred stresses, the morphology, the
// stress lists or the speech replacements; one-syllable parts by fixed rules for particles and
// clitics), joined by hyphens; parts of digits are left out. reduce 1 writes each stressed part
// as it is pronounced; with_note non-zero appends the note of the list that holds the last part,
// else of an earlier part's list; keep_tail 1 keeps a grammatical ending after the last hyphen as
// written. 1; 0 with out empty when the word has no hyphen, a part cannot be stressed, a part is
// a stretched vowel (мно-о-о), an ending follows without keep_tail, or the result grows too long.
int hyphenated_parts_with_stress(std::string_view word, std::string& out, int reduce, int with_note,
                                 int keep_tail);
