// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/phrase_status.h: the Bulgarian translation of a Latin-script phrase or sentence, from
// three phrase sets and the sentence tables, in the text window's status line and, for phrases and
// words the dictionary lacks, in the info window's top pane.
#pragma once
#include <string>
#include <string_view>

#include "dictionary/lookup_key.h"

// The phrase sets searched, in order.
inline constexpr std::string_view PHRASE_SETS[] = {"c_one11", "cs_1end11", "cs_1start11"};

// The status text of a sentence pair: "(%c) %s%c", or "(%c) %s" when the Bulgarian sentence has no
// final mark (Windows-1251).
std::string sentence_status_text(char en_end, std::string_view bg, char bg_end);

// Looks the key (corpus-key form, "_" for blanks) up as a phrase, then, when it ends in one of
// ! , . : ; ? as a sentence without that mark; the last hit goes to the text window's status line,
// a sentence hit also to the info window's top pane (setting gl_info_printed) when the key has more
// than one word or is not a dictionary key. A key found nowhere leaves the status line as it was.
// The key comes back unchanged.
void phrase_status_line(std::string& key, int words, const lookup_windows& w);
