// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/token_count.h"

#include <string>

#include "speller/word_edges.h"
#include "foundation/text/char_tables.h"

namespace {

constexpr unsigned char LEFT_DOUBLE_QUOTE = 0x93;
constexpr unsigned char RIGHT_DOUBLE_QUOTE = 0x94;

bool is_curly_double_quote(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b == LEFT_DOUBLE_QUOTE || b == RIGHT_DOUBLE_QUOTE;
}

bool word_char(std::string_view t, std::size_t i) {
    return i < t.size() && is_member(ascii_valid, t[i]) && !is_curly_double_quote(t[i]);
}

bool is_stop_or_comma(char c) { return c == '.' || c == ','; }

// Step 1: the start of the next token from i, or t.size() when none is left.
std::size_t skip_separators(std::string_view t, std::size_t i) {
    while (i < t.size()) {
        const char c = t[i];
        if (!word_char(t, i)) {
            ++i;
        } else if (is_member(ascii_aposhyp, c)) {
            std::size_t j = i;
            while (is_member_at(ascii_aposhyp, t, j)) ++j;
            if (word_char(t, j)) return i;
            i = j;
        } else if (is_stop_or_comma(c)) {
            ++i;  // in ascii_valid only when CHARSET_ASCII lists it, and never a token's start
        } else {
            return i;
        }
    }
    return i;
}

// Step 2: the end of the token that starts at i.
std::size_t scan_token(std::string_view t, std::size_t i) {
    std::size_t n = 0, a = 0, h = 0, k = 0;
    for (; i < t.size(); ++i, ++n) {
        const char c = t[i];
        const bool stop_or_comma = is_stop_or_comma(c);
        if (!(word_char(t, i) || stop_or_comma)) break;
        if (is_member(ascii_cyrillic, c) || is_member(ascii_latin, c)) continue;
        // "--" or "''" between words separates them, unless the token is made of such marks.
        if (n > 0 && is_member(ascii_aposhyp, c) && is_member_at(ascii_aposhyp, t, i + 1) &&
            n != a + h)
            break;
        if (is_member(ascii_apos, c)) {
            ++a;
        } else if (c == '-') {
            ++h;
        } else if (stop_or_comma) {
            if (n > 0 && is_member(ascii_digit, t[i - 1]) && is_member_at(ascii_digit, t, i + 1))
                continue;
            if (n > 0 && is_member(ascii_latin_upper, t[i - 1]) &&
                (is_member_at(ascii_latin_upper, t, i + 1) || k > 0)) {
                ++k;
                continue;
            }
            break;
        }
    }
    return i;
}

}  // namespace

std::uint64_t get_token_count_in_string(std::string_view t) {
    std::uint64_t count = 0;
    std::size_t i = skip_separators(t, 0);
    while (i < t.size()) {
        const std::size_t end = scan_token(t, i);
        // Where pass 1 cuts words otherwise, the count differs from the tokens it stores:
        // - pass 1 keeps ".", ",", "?", "!", ";" and ":" between word characters ("т.е", "12:30",
        //   "а,б"), where the count splits but for full stops and commas between digits or after
        //   a Latin capital;
        // - pass 1 keeps a final full stop after a word of list 11 ("т.е.") or a year ("1990г.")
        //   and after an English abbreviation of the lists, which changes no count;
        // - pass 1 puts one-letter tags ("<b>", "</i>") into the separator, where the count sees
        //   a word;
        // - pass 1 keeps a stress mark after or before a hyphen in a Cyrillic word ("по-`ала").
        // Apostrophes and hyphens in front of the word leave it (save an apostrophe the English
        // lists know, as in "'tis"), which changes neither the count nor where the next token
        // starts; a trailing run leaves it and is read again as the next separator.
        ++count;
        i = skip_separators(t, end - trailing_marks_to_cut(t.substr(i, end - i)));
    }
    return count;
}
