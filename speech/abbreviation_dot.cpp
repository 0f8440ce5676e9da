// SPDX-License-Identifier: GPL-2.0-or-later
#include "speech/abbreviation_dot.h"

namespace {

bool ends_in_dot(std::string_view s) {
    // A word that is only a dot ("." as a token) holds no abbreviation.
    return s.size() > 1 && s.back() == '.';
}

}  // namespace

std::string_view abbreviation_stem(std::string_view word) {
    return ends_in_dot(word) ? word.substr(0, word.size() - 1) : word;
}

bool abbreviation_has_dot(std::string_view word, std::string_view next_sep) {
    return ends_in_dot(word) || (!next_sep.empty() && next_sep.front() == '.');
}

bool abbreviation_is(std::string_view word, std::string_view next_sep, std::string_view name) {
    if (word == name) return true;
    if (ends_in_dot(name)) {
        // "т." names the word "т" before a separator beginning with its dot.
        return word == name.substr(0, name.size() - 1) && !next_sep.empty() &&
               next_sep.front() == '.';
    }
    // "т" names the word "т." as well.
    return ends_in_dot(word) && word.substr(0, word.size() - 1) == name;
}

std::string separator_after(std::string_view word, std::string_view next_sep) {
    std::string out;
    if (ends_in_dot(word)) out.push_back('.');
    out.append(next_sep);
    return out;
}

std::string separator_after(const sen_array& array, std::ptrdiff_t index) {
    return separator_after(sen_word(sen_read(array, index)), sen_sep(sen_read(array, index + 1)));
}
