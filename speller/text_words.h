// SPDX-License-Identifier: GPL-2.0-or-later
// speller/text_words.h: the words a check collected (collector G's records), found by their exact
// bytes, for the suggestions taken from the text itself.
#pragma once
#include "foundation/base/records.h"
#include "foundation/text/key_prefixes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// A table of open addressing over G's records by the hash of their strings. Every misspelling's
// thousands of candidates are looked up among the text's words: a hash and mostly one slot each,
// where a bisection over the records compares some fifteen strings scattered in memory.
class text_word_index {
public:
    // Indexes these records (their strings must stay where they are while the index is used).
    void build(std::span<const g_rec> records);
    // The record whose string is w exactly, or nullptr.
    const g_rec* find(std::string_view w) const;
    // Whether it was built for exactly these records (their place and number).
    bool built_for(std::span<const g_rec> records) const {
        return !slots_.empty() && records.data() == records_.data() &&
               records.size() == records_.size();
    }
    // False only when no record's string is w (the letter triples of the strings).
    bool may_hold(std::string_view w) const { return triples_.may_hold(w); }
    // The letter triples of the strings.
    const key_letter_triples& triples() const { return triples_; }
    // key_letter_triples::lacking for the strings.
    std::optional<std::pair<std::size_t, std::size_t>> lacking(std::string_view w) const {
        return triples_.lacking(w);
    }
    // The small Cyrillic letters, bit k for byte 0xE0 + k, that a record's string has at place q
    // where the rest of it is s: a string made by putting one letter in s before place q is a
    // record's only when its letter, in either case, is among them (a few more may be there, none
    // is ever missing). A misspelling's candidates with one letter added or changed are looked up
    // only for these letters.
    std::uint32_t letters_put_in(std::string_view s, std::size_t q) const;
    // Forgets the records and gives the table's memory back.
    void clear();

private:
    struct slot {
        std::uint32_t tag = 0;     // high bits of the hash
        std::uint32_t record = 0;  // 1 + the record's number; 0 for an empty slot
    };
    // The letters of the strings by what is left without them and their place.
    struct gap_slot {
        std::uint32_t tag = 0;  // high bits of the hash, never 0 but in an empty slot
        std::uint32_t letters = 0;
    };
    void build_gaps();
    std::span<const g_rec> records_;
    std::vector<slot> slots_;
    std::vector<gap_slot> gaps_;
    key_letter_triples triples_;
};

// Whether the NUL-ended s is w exactly, reading no byte of s past its end and without measuring it.
inline bool same_text_word(std::string_view w, const char* s) {
    for (const char c : w)
        if (*s++ != c) return false;
    return *s == '\0';
}

// The record of G whose string is w exactly, or nullptr: through the index while one is up for G's
// current records (see text_words_indexed), else by bisection, for which the records must be in
// the order of their strings' bytes.
const g_rec* find_text_word(std::string_view w);

// G's current records while an index is up for them (in the order of their bytes, see
// text_words_indexed); nothing otherwise.
std::optional<std::span<const g_rec>> indexed_text_words();

// While it lives, G's current records are found through an index built for them; they must stay
// as they are meanwhile, in the order of their strings' bytes. The index is dropped, and its memory
// freed, when it goes.
class text_words_indexed {
public:
    text_words_indexed();
    ~text_words_indexed();
    text_words_indexed(const text_words_indexed&) = delete;
    text_words_indexed& operator=(const text_words_indexed&) = delete;
};

// ---- state (defined in speller/state.cpp) ----

extern text_word_index gl_text_word_index;
