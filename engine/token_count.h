// SPDX-License-Identifier: GPL-2.0-or-later
// engine/token_count.h: how many words a text holds by the tokeniser's word boundaries, counted
// without storing them.
#pragma once
#include <cstdint>
#include <string_view>

// The number of tokens of a Windows-1251 text, read only (the text is never changed, not even for
// a moment). A token is a run of word characters (ascii_valid; the curly double quotes always
// separate) with full stops and commas inside numbers and between Latin capitals ("U.S.A."),
// split at a doubled apostrophe or hyphen; a leading or trailing run of apostrophes and hyphens is
// cut off, save one after "...in" or "...s" ("goin'", "boys'"). Reads ascii_valid and the other
// character tables. An empty text, or one without word characters, gives 0.
std::uint64_t get_token_count_in_string(std::string_view text);
