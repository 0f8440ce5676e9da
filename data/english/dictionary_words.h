// SPDX-License-Identifier: GPL-2.0-or-later
// data/english/dictionary_words.h: what the data tools make of the English-Bulgarian dictionary's
// headwords: the key a headword is listed under, and whether a proper noun names a place.
#pragma once
#include "data/english/freedict.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace english {

// The key a word is listed under: Windows-1251 by the best-fit rule, blanks as "_". Nothing when
// the code page cannot spell it, or when the list reader would not read it back as this key (a
// control character, or a "/" first, which makes the line a comment).
std::optional<std::string> key_of(std::string_view utf8);

// A proper noun (tag "pn") among the entries one of whose glosses has a place word among its
// first words.
bool names_a_place(const std::vector<const DictEntry*>& entries,
                   const std::vector<std::string>& place_words);

}  // namespace english
