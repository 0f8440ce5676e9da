// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/panes/text_search.h: the search of a key in a pane's text, as the find commands and
// the concordance of a word run it: downwards, optionally whole words only and with case.
#pragma once
#include <string_view>

// The search flags (1 downwards, 2 whole word, 4 match case).
inline constexpr int FIND_DOWN = 1;
inline constexpr int FIND_WHOLE_WORD = 2;
inline constexpr int FIND_MATCH_CASE = 4;

// The letter a search without case compares: Latin and Cyrillic capitals lowered.
char16_t fold_for_search(char16_t c);

// Finds `key` in `text` from `from` with the flags; -1 when it is not there (always for an empty
// key). A whole-word match may not touch a letter or a digit on either side.
int find_text(std::u16string_view text, std::u16string_view key, int from, int flags);
