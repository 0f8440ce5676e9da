// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/sets/phrase_keys.h: the corpus key of a run of English tokens, as the corpus sets file
// their phrases.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "foundation/text/tokens.h"

// A phrase's text is built in this many bytes.
inline constexpr std::size_t PHRASE_ROOM = 2048;

// Whether an English word may be part of a phrase: it begins with a Latin letter or holds a digit.
bool latin_or_digit(std::string_view w);
// Whether a separator inside a phrase holds only blanks, commas and CRs.
bool phrase_separator(std::string_view s);

// The corpus key of the English phrase (blanks as "_"), cut to PHRASE_ROOM - 1 characters before
// it is normalised; false when a word or an inner separator does not belong in a phrase.
bool phrase_key(std::span<const sen_rec> phrase, std::string& key, std::string& copy);
