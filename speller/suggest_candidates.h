// SPDX-License-Identifier: GPL-2.0-or-later
// speller/suggest_candidates.h: the Bulgarian generator's found test, rank rule and candidate
// stages, from one-letter words to repeated letters.
#pragma once
#include "foundation/base/records.h"
#include "speller/suggestion_buffers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

// Ranks; a smaller rank sorts first in the main list, the other lists sort the other way round.
// A word found only among the text's own words or in the full-form table counts as the entry
// gl_enrank_one of the main list: it ranks with the least frequent of the main list's ranked words.
// A main-list entry without a value.
inline constexpr std::int32_t RANK_NO_RANK = 500000;
// An entry without a value in any list but the main one.
inline constexpr std::int32_t RANK_NO_VALUE_OTHER = 1;
// The fixed ranks the stages write, whatever the list (the one-letter table holds -5 to -3).
inline constexpr std::int32_t RANK_PREFERRED = -1;
inline constexpr std::int32_t RANK_CONFUSED_LETTER = 1;
inline constexpr std::int32_t RANK_FAR_SWAP = 5001;
// Candidate words are built in buffers of this many bytes less one: the longest is a 63-byte word
// with a hyphen's " — " or one more letter.
inline constexpr std::size_t CANDIDATE_BUF = 128;
// A candidate text is formatted in this many bytes (cut there, never overrun).
inline constexpr std::size_t CANDIDATE_TEXT_BUF = 256;

// A candidate word under construction; text past the buffer is cut, never written beyond it. Only
// the word and its NUL are ever written or read: the thousands of candidates of a misspelling
// leave the rest of their buffers as it is.
class word_buf {
public:
    word_buf() { b_[0] = 0; }
    explicit word_buf(std::string_view s) : word_buf() { add(s); }
    word_buf(const word_buf& other) : n_(other.n_) {
        std::memcpy(b_.data(), other.b_.data(), n_ + 1);
    }
    word_buf& operator=(const word_buf& other) {
        n_ = other.n_;
        std::memmove(b_.data(), other.b_.data(), n_ + 1);
        return *this;
    }
    void add(std::string_view s) {
        const std::size_t k = std::min(s.size(), CANDIDATE_BUF - 1 - n_);
        if (k == 0) return;  // an empty view may hold no pointer at all
        std::memcpy(b_.data() + n_, s.data(), k);
        n_ += k;
        b_[n_] = 0;
    }
    void add(unsigned char c) {
        if (n_ + 1 >= CANDIDATE_BUF) return;
        b_[n_++] = static_cast<char>(c);
        b_[n_] = 0;
    }
    void set(std::size_t i, unsigned char c) {
        if (i < n_) b_[i] = static_cast<char>(c);
    }
    unsigned char at(std::size_t i) const { return i < n_ ? static_cast<unsigned char>(b_[i]) : 0; }
    std::string_view view() const { return {b_.data(), n_}; }
    const char* c_str() const { return b_.data(); }

private:
    std::array<char, CANDIDATE_BUF> b_;
    std::size_t n_ = 0;
};

// The word with x, y and z put at p, p + 1 and p + 2; at the start of a capitalised word x is
// raised and y and z lowered, so that only the first letter stays a capital.
word_buf rotated(std::string_view word, std::size_t p, unsigned char x, unsigned char y,
                 unsigned char z, bool capitalised);

// The decimal reading of a list value, as atoi reads it: leading white space, a sign, digits;
// held within 32 bits.
std::int32_t read_rank(const char* value);

// The word a call works on: the list asked (0 is collector G), the word (at most
// MAX_SUGGEST_WORD bytes), and whether only its first byte is a Bulgarian capital.
struct bg_suggest_word {
    int list = 0;
    std::string_view word;
    bool capitalised = false;
};
bg_suggest_word make_bg_suggest_word(int list, std::string_view word);

// What the found test says of a candidate, and the rank it then has.
struct bg_found {
    bool found = false;
    std::int32_t rank = 0;
};

// The found test and rank rule. List 0: the candidate is the string of a record of G (g_floor to
// g_nd), exactly, rank enrank_one(). Other lists: an entry of b_glob[list] without regard to
// case, rank the entry's value read as a decimal number, or RANK_NO_RANK (list 11) /
// RANK_NO_VALUE_OTHER for an entry without a value; for list 11 with gl_fg_bulg_cut set, a form of
// the full-form table is found too, rank enrank_one(). A list number outside b_glob finds
// nothing.
bg_found bg_find(int list, std::string_view candidate);
// The rank of an entry of b_glob[list] by the rule above.
std::int32_t bg_entry_rank(int list, const arl_rec& entry);
// The rank of gl_enrank_one as an entry of the main list.
std::int32_t enrank_one();

// Empties the candidate table.
void lar_clear();
// Keeps a candidate: its text is copied into lar_text. Returns false, keeping nothing, when the
// table holds LAR_MAX candidates or the text and its NUL do not fit in what is left of lar_text.
bool lar_add(std::string_view text, std::int32_t rank);

// A candidate's text put together piece by piece as printf would write its %s, %c and %i into
// CANDIDATE_TEXT_BUF bytes: cut at CANDIDATE_TEXT_BUF - 1 bytes, and before a NUL byte. The
// notes of a misspelt text's many found candidates cost a formatted print each before.
class candidate_text {
public:
    void add(std::string_view s) {
        if (ended_) return;
        const std::size_t nul = s.find('\0');
        if (nul != std::string_view::npos) {
            s = s.substr(0, nul);
            ended_ = true;
        }
        const std::size_t k = std::min(s.size(), CANDIDATE_TEXT_BUF - 1 - n_);
        if (k == 0) return;  // an empty view may hold no pointer at all
        std::memcpy(b_.data() + n_, s.data(), k);
        n_ += k;
    }
    void add(const char* s) { add(std::string_view(s)); }
    void add(char c) { add(std::string_view(&c, 1)); }
    void add(unsigned char c) { add(static_cast<char>(c)); }
    void add(int n) {
        std::array<char, 12> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
        add(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
    }
    std::string_view view() const { return {b_.data(), n_}; }

private:
    std::array<char, CANDIDATE_TEXT_BUF> b_;
    std::size_t n_ = 0;
    bool ended_ = false;
};

// lar_add of the text the parts make, each a string (%s), a byte (%c) or an int (%i).
template <class... Parts>
bool lar_add_text(std::int32_t rank, const Parts&... parts) {
    candidate_text text;
    (text.add(parts), ...);
    return lar_add(text.view(), rank);
}

// A Bulgarian capital lowered (+0x20); every other byte as it is.
unsigned char fold_letter(unsigned char c);
// A Bulgarian or Latin small letter raised (-0x20); every other byte as it is.
unsigned char raise_letter(unsigned char c);

// ---- the stages, in the order the generator calls them; each keeps what it finds in lar_ar ----

// A one-letter word: н gives и, на, й (ranks -5, -4, -3), з, б and ф give в, м gives и (list
// ranks), each in the word's case; list 11 with gl_fg_bulg_cut takes them even when not found.
void suggest_one_letter(const bg_suggest_word& w);
// A word of more than 5 bytes with a mistyped "най-" or "по-": the particle repaired, rank -1, or
// RANK_NO_RANK when the word without its hyphen is a word too.
void suggest_nai_po(const bg_suggest_word& w);
// The first phonetic multi-letter substitution, leftmost place first, that gives a word.
void suggest_substitution(const bg_suggest_word& w);
// The candidates of one edit, stage by stage, all looked up in the runs of the main list that begin
// like the word, split once for the word:
// - one letter dropped: the first, each inner one, the last (-1 for -име of 6+ bytes and -еме);
// - one of the 32 letters (and, for list 0, a digit) added at each place; a hyphen (rank -1) and
//   an apostrophe between letters;
// - each letter replaced by each of the 32 letters; in list 11 the usual confusions rank 1, and
//   "ъ" for the "а" of a final "-ат" or "а" for the "ъ" of a final "-ът" ranks -1 (градат:
//   градът, четът: четат), as the ending written as it sounds;
// - two neighbours swapped; two vowels or two consonants 3 apart, two vowels 4 apart (rank 5001);
// - three neighbouring letters rotated.
void suggest_single_edits(const bg_suggest_word& w);
// A syllable of 2 or more letters written twice, cut to once.
void suggest_repeated_syllables(const bg_suggest_word& w);
// A run of three or more equal letters cut to one.
void suggest_repeated_letters(const bg_suggest_word& w);
