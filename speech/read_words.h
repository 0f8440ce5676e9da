// SPDX-License-Identifier: GPL-2.0-or-later
// speech/read_words.h: Bulgarian words read aloud (recorded phrases, particles and clitics,
// ordinary words, words without a recording), the records around the word as the word rules see
// them, and the small readers the rules share.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "foundation/text/tokens.h"

class wav_chunks;

// What the reading of one record did besides appending pieces.
struct word_reading {
    // Records after the current one that the rule read too: the loop goes on after them.
    std::ptrdiff_t consumed = 0;
    // The rule appended the pause that ends its words: the next record's pause is not read.
    bool skip_next_pause = false;
};

// The split of a word glued from two known words (each in the main list and recorded, neither of
// consonants only): true with the parts in first and second. A first part of at most 3 characters,
// or a second part of at most 3 characters behind a good first part, ends the search with false;
// so does a word with no such split. Split points inside vowel pairs that one syllable holds are
// not tried. On false both parts are empty.
bool get_two_parts(std::string_view word, std::string& first, std::string& second);

namespace read_rules_detail {

// The word at `at` and its neighbours: word(0) is the word being read, word(k) the one k records
// on (empty past the walk's end), sep(k) the separator before word(k).
struct rule_window {
    const sen_array* array;
    std::ptrdiff_t at;
    std::ptrdiff_t first;
    std::ptrdiff_t end;
    std::FILE* missing;
    std::FILE* phrases;
    bool long_reading;
    // The WAV chunks of a whole text, or none.
    wav_chunks* chunks;

    bool has(std::ptrdiff_t k) const { return at + k < end && at + k >= first; }
    std::string_view word(std::ptrdiff_t k) const {
        return has(k) ? sen_word(sen_read(*array, at + k)) : std::string_view{};
    }
    // The separator is read wherever the array has it: the one after the walk's last word too.
    std::string_view sep(std::ptrdiff_t k) const { return sen_sep(sen_read(*array, at + k)); }
    // The word before the current one; none at the walk's first record.
    std::string_view previous() const { return word(-1); }
    sen_pos pos(std::ptrdiff_t k) const { return {array, at + k}; }

    // Whether word(k) is the rule word `name` (lower case) in either cut of its full stop, case
    // ignored.
    bool is(std::ptrdiff_t k, std::string_view name) const;
    // Whether a full stop closes word(k): kept in the word or heading the separator after it.
    bool dot_after(std::ptrdiff_t k) const;
    // Whether word(k) is `name` with case ignored, exactly as cut.
    bool is_exactly(std::ptrdiff_t k, std::string_view name) const;
    // The sentence pause, unless word(k) begins with a lower-case Bulgarian letter (or a stress
    // mark and one).
    void pause_unless_lower(std::ptrdiff_t k) const;
};

std::string lowered(std::string_view s);
bool all_digits(std::string_view s);
bool starts_lower_cyrillic(std::string_view w);
bool starts_upper_cyrillic(std::string_view w);
bool starts_cyrillic_or_mark(std::string_view w);
std::string without_marks(std::string_view w);
// Reads each blank-separated item of a list value.
void read_items(std::string_view value, std::FILE* missing);
// The value of a key in list `list`, empty when the key is absent or has none.
std::string_view value_of(int list, std::string_view key);

// The rules of the Bulgarian words (phrases, clitics, ordinary and unrecorded words).
bool read_phrase(const rule_window& w, word_reading& out);
void collect_preposition_pair(const rule_window& w);
bool read_particle_or_clitic(const rule_window& w);
void read_ordinary_word(const rule_window& w);

}  // namespace read_rules_detail
