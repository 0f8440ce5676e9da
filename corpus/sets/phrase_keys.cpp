// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/sets/phrase_keys.h"

#include "foundation/store/ranks.h"
#include "foundation/text/char_tables.h"

// The empty test must come first because w[0] is read next. A digit may stand anywhere: "$5"
// passes by its 5.
bool latin_or_digit(std::string_view w) {
    if (w.empty()) return false;
    if (is_member(ascii_latin, w[0])) return true;
    return w.find_first_of("0123456789") != std::string_view::npos;
}

// An empty separator passes too, since it holds no other character.
bool phrase_separator(std::string_view s) {
    return s.find_first_not_of(" ,\r") == std::string_view::npos;
}

// A token's separator stands before its word, so the first token's is neither checked nor copied.
// After false, key may hold the words joined so far.
bool phrase_key(std::span<const sen_rec> phrase, std::string& key, std::string& copy) {
    key.clear();
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        const std::string_view word = sen_word(phrase[i]);
        if (!latin_or_digit(word)) return false;
        if (i > 0) {
            const std::string_view sep = sen_sep(phrase[i]);
            if (!phrase_separator(sep)) return false;
            key.append(sep);
        }
        key.append(word);
    }
    if (key.size() > PHRASE_ROOM - 1) key.resize(PHRASE_ROOM - 1);
    normailize_sentence(key, copy);
    return true;
}
