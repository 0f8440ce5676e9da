// SPDX-License-Identifier: GPL-2.0-or-later
// speech/shell_quote.h: one word of a shell script whatever bytes it holds, for every script the
// speech output writes.
#pragma once
#include <string>
#include <string_view>

// The text in single quotes, each single quote inside written as '\'' (close, an escaped quote,
// open again): the shell reads it back as one word, unchanged, expanding nothing ($, `, \, blanks
// and line ends included).
inline std::string shell_quote(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    out += '\'';
    return out;
}
