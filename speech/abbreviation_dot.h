// SPDX-License-Identifier: GPL-2.0-or-later
// speech/abbreviation_dot.h: the full stop after an abbreviation, wherever the tokeniser put it.
// The tokeniser keeps a final full stop in the word when the word with it is a main-list key
// ("т.", "пр.", "г.") and leaves it at the head of the next separator otherwise ("е", "сл"), so a
// rule that names an abbreviation must see both cuts as one.
#pragma once
#include <string>
#include <string_view>

#include "foundation/text/tokens.h"

// True when `word`, followed by the separator `next_sep`, is the rule word `name` in either cut:
// a bare name ("т") also matches the word "т." (its dot then counts as the first character of the
// separator after it), and a dotted name ("т.") also matches the word "т" before a separator that
// begins with ".". Names are compared byte for byte; a caller that ignores case lowers both.
bool abbreviation_is(std::string_view word, std::string_view next_sep, std::string_view name);

// The same, exactly as cut: for the rows that name both shapes ("г" and "г.") and keep their own.
inline bool abbreviation_is_exactly(std::string_view word, std::string_view name) {
    return word == name;
}

// The word without the full stop the tokeniser kept ("т." → "т"); any other word unchanged.
std::string_view abbreviation_stem(std::string_view word);

// True when the word ends in a full stop the tokeniser kept, or, when it does not, when the
// separator after it begins with one: the abbreviation is closed by a dot either way.
bool abbreviation_has_dot(std::string_view word, std::string_view next_sep);

// The separator after `word` as the rules read it: a full stop the tokeniser kept in the word,
// then `next_sep`. For "т." and " е" it is ". е"; for "т" and ". е" it is ". е" as well.
std::string separator_after(std::string_view word, std::string_view next_sep);

// The separator after a record of an array: the next record's separator, read as above.
std::string separator_after(const sen_array& array, std::ptrdiff_t index);
