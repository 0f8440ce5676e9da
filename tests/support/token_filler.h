// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/token_filler.h: a text put into a token array the way a filler puts it.
#pragma once
#include "foundation/text/char_tables.h"
#include "foundation/text/tokens.h"
#include "tests/support/literals.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace test {

// Cuts the text into tokens as a filler does and hands each to put(separator, word, offset): a
// word is a run of ascii_word bytes, its separator the text before it, its offset where it starts
// in the text. The last token handed over, with both empty, is the end of the text.
template <typename Put>
void cut_tokens(std::string_view text, Put put) {
    std::size_t i = 0;
    for (;;) {
        const std::size_t sep_at = i;
        while (i < text.size() && !is_member(ascii_word, text[i])) ++i;
        const std::size_t word_at = i;
        while (i < text.size() && is_member(ascii_word, text[i])) ++i;
        const std::string_view sep = text.substr(sep_at, word_at - sep_at);
        const std::string_view word = text.substr(word_at, i - word_at);
        put(sep, word, static_cast<std::int32_t>(word_at));
        if (sep.empty() && word.empty()) break;
    }
}

// Puts the text's tokens after what the array holds (the caller rewinds it first), then writes
// the end; offsets count from start.
inline void put_text(sen_array& a, std::string_view text, std::int32_t start = 0) {
    cut_tokens(text, [&](std::string_view sep, std::string_view word, std::int32_t at) {
        sen_put(a, sep, word, start + at);
    });
    sen_end_text(a, start + static_cast<std::int32_t>(text.size()));
}

// One token given as UTF-8: the separator before the word, and the word.
struct token_utf8 {
    std::string_view sep;
    std::string_view word;
};

// Rewinds the array, puts the tokens in Windows-1251 as they are given,
// whatever the tokeniser would make of them, and writes the end; each word's offset is where it
// would stand in the text.
inline void put_tokens(sen_array& a, std::span<const token_utf8> tokens) {
    sen_rewind(a);
    std::int32_t at = 0;
    for (const token_utf8& t : tokens) {
        const std::string sep = cp(t.sep);
        const std::string word = cp(t.word);
        at += static_cast<std::int32_t>(sep.size());
        sen_put(a, sep, word, at);
        at += static_cast<std::int32_t>(word.size());
    }
    sen_end_text(a, at);
}
inline void put_tokens(sen_array& a, std::initializer_list<token_utf8> tokens) {
    put_tokens(a, std::span<const token_utf8>(tokens.begin(), tokens.size()));
}

}  // namespace test
