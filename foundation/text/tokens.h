// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/tokens.h: a text held as an array of tokens (separator, word, offset).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// A token is a word and the separator text before it; writing separator, word, separator, word
// gives the text back. The checks walk an array forwards and backwards from a token without a
// bounds test, which is why a filled array ends in a run of empty records (the end record and
// its followers) and the right-pane array also begins with such a run: those records are part
// of the layout and must stay.
//
// Each array is made once and lives for the whole run; a filler rewinds it (sen_rewind, or
// smakeR for the right-pane array), puts its tokens in text order (sen_put) and writes the end
// (sen_end_text). Records are plain pointers into the array's own heaps, valid until the next
// rewind of the same array.

// Words and separators are cut to this many characters in every array.
inline constexpr std::size_t SEN_CUT = 511;

// The small array (the dictionary window's texts).
inline constexpr std::size_t SEN_SMALL_RECORDS = 2'048;
inline constexpr std::size_t SEN_SMALL_TOKENS = 2'000;
inline constexpr std::size_t SEN_SMALL_WORD_HEAP = 79'876;
inline constexpr std::size_t SEN_SMALL_SEP_HEAP = 71'680;
// A token is taken only while the heaps hold no more than this: the word heap then still has
// room for one word of SEN_CUT characters and its whole length.
inline constexpr std::size_t SEN_SMALL_WORD_FILL_MAX = 79'360;
inline constexpr std::size_t SEN_SMALL_SEP_FILL_MAX = 63'999;
inline constexpr std::size_t SEN_SMALL_FOLLOWERS = 9;

// The arrays sized by MAX_WORDS_IN_FILE (MAX): 7 bytes a word and 3 a separator on average,
// plus a reserve.
inline constexpr std::size_t SEN_WORD_BYTES_PER_TOKEN = 7;
inline constexpr std::size_t SEN_SEP_BYTES_PER_TOKEN = 3;
inline constexpr std::size_t SEN_HEAP_RESERVE = 1'048'576;
inline constexpr std::size_t SEN_LEADING_SENTINELS = 1'024;
inline constexpr std::size_t SEN_LARGE_FOLLOWERS = 1'023;
// The right-pane array stores at most MAX - 2,048 tokens (the leading sentinels, then the end
// record and its followers take the rest), the Bulgarian-text array MAX - 1,025 (the program ends
// on reaching it); so MAX must be at least 2,049 and 1,026.
inline constexpr std::size_t SEN_RIGHT_RESERVED = 2'048;
inline constexpr std::size_t SEN_BULGARIAN_RESERVED = 1'025;

// The shared empty string of every empty word and separator; nothing writes into it.
inline constexpr std::size_t GL_ZERO_SIZE = 16;

// One token. An empty word or separator is glZero. A record takes 24 bytes: a text of a million
// words keeps a million of them.
inline constexpr std::uint32_t SEN_SIZE_BITS = 10;
inline constexpr std::uint32_t SEN_SIZE_UNKNOWN = (1u << SEN_SIZE_BITS) - 1;
static_assert(SEN_CUT < SEN_SIZE_UNKNOWN);
// A word's whole length up to this is kept in its record; a longer one (a word cut to SEN_CUT)
// follows the word's stored characters and their NUL in the word heap, SEN_LONG_LENGTH_BYTES of
// it, and its record holds SEN_LENGTH_FOLLOWS.
inline constexpr std::uint32_t SEN_LENGTH_BITS = 32 - 2 * SEN_SIZE_BITS;
inline constexpr std::uint32_t SEN_LENGTH_FOLLOWS = (1u << SEN_LENGTH_BITS) - 1;
inline constexpr std::size_t SEN_LONG_LENGTH_BYTES = sizeof(std::int32_t);
static_assert(SEN_CUT < SEN_LENGTH_FOLLOWS);

struct sen_rec {
    const char* word;     // NUL-terminated Windows-1251, at most SEN_CUT characters
    const char* sep;      // the text before the word, the same way
    std::int32_t offset;  // the word's first character in its pane
    // The lengths of `word` and `sep` as stored, so that reading them needs no search for their
    // ends; SEN_SIZE_UNKNOWN in records not made by sen_put (sen_set_word sets both).
    std::uint32_t word_size : SEN_SIZE_BITS = SEN_SIZE_UNKNOWN;
    std::uint32_t sep_size : SEN_SIZE_BITS = SEN_SIZE_UNKNOWN;
    // The word's whole length in the text (read through sen_word_length).
    std::uint32_t length_field : SEN_LENGTH_BITS = 0;
};
static_assert(sizeof(sen_rec) == 24);

// The record's word's whole length in the text, which `word` holds only up to SEN_CUT characters
// of: what writes the text back takes the word from the text itself (0 in records not made by
// sen_put).
inline std::int32_t sen_word_length(const sen_rec& r) {
    if (r.length_field != SEN_LENGTH_FOLLOWS) return static_cast<std::int32_t>(r.length_field);
    std::int32_t length = 0;
    std::memcpy(&length, r.word + SEN_CUT + 1, sizeof length);
    return length;
}

// Points the record's word at another NUL-terminated text, its size with it (unknown for one too
// long to be kept).
inline void sen_set_word(sen_rec& r, const char* word) {
    r.word = word;
    const std::size_t size = std::string_view(word).size();
    r.word_size = size < SEN_SIZE_UNKNOWN ? static_cast<std::uint32_t>(size) : SEN_SIZE_UNKNOWN;
}

// The word and the separator of a record.
inline std::string_view sen_word(const sen_rec& r) {
    return r.word_size != SEN_SIZE_UNKNOWN ? std::string_view(r.word, r.word_size)
                                           : std::string_view(r.word);
}
inline std::string_view sen_sep(const sen_rec& r) {
    return r.sep_size != SEN_SIZE_UNKNOWN ? std::string_view(r.sep, r.sep_size)
                                          : std::string_view(r.sep);
}

enum class SenKind : std::uint8_t { small, right, subtitle, bulgarian };

// One token array: the tokens are the records from floor up to, not including, nd.
struct sen_array {
    SenKind kind = SenKind::small;
    sen_rec* block = nullptr;  // every record, the leading sentinels first
    std::size_t records = 0;
    sen_rec* floor = nullptr;
    sen_rec* nd = nullptr;
    char* words = nullptr;  // word heap
    char* words_next = nullptr;
    std::size_t words_size = 0;
    char* seps = nullptr;  // separator heap
    char* seps_next = nullptr;
    std::size_t seps_size = 0;
};

// Makes the small array: SEN_SMALL_RECORDS records and its two heaps, empty. WinMain calls it
// once; a later call only rewinds it.
void smake();
// Makes the subtitle array on its first call: MAX records, no heaps (its records point into the
// right-pane heaps; readers stop at its end pointer). Later calls do nothing.
void smakeS();
// Makes the Bulgarian-text array: MAX records and two heaps, empty; a later call only rewinds it.
void smake2();
// Makes the right-pane array (MAX records whose first SEN_LEADING_SENTINELS are empty sentinel
// records, the floor just after them, and two heaps), or rewinds it when it exists, keeping the
// sentinels.
void smakeR();
// The makers read MAX from MAX_WORDS_IN_FILE. Out of memory ends the program through mallocexit;
// a MAX too small for the sentinel records of the right-pane or Bulgarian-text array ends it with
// the "MAX_WORDS_IN_FILE" box and exit code -1.

// End pointer back to the floor, next-free pointers to the heap starts.
void sen_rewind(sen_array& a);
// Puts the next token of the text: word and separator cut to SEN_CUT and copied into the heaps
// (an empty one is glZero), the word's whole length kept beside them, the record written at the end
// pointer, which moves on unless both are empty (that token is the end of the text). The small
// array refuses the token, and returns false, once it holds SEN_SMALL_TOKENS tokens or its heaps
// are past their fill limits; since those only grow, no later token of the text is stored either.
// The right-pane array refuses, and returns false, a token beyond its MAX - SEN_RIGHT_RESERVED
// tokens or one its heaps have no room for: it holds the user's text, which a full array must not
// cost; its filler says so and ends the text there. The Bulgarian-text array ends the program with
// the "MAX_WORDS_IN_FILE" box and exit code -1 when its token count reaches the limit, or when a
// heap has no room left for the token.
bool sen_put(sen_array& a, std::string_view sep, std::string_view word, std::int32_t offset);
// Writes the end record at the end pointer and its followers after it (SEN_SMALL_FOLLOWERS, or
// SEN_LARGE_FOLLOWERS): empty word and separator, the offset of the end of the text. The end
// pointer stays on the end record. A large array then gives the system back the pages after the
// followers and after the strings of this text: they read as zero until a later text writes them.
void sen_end_text(sen_array& a, std::int32_t end_offset);

extern const char glZero[GL_ZERO_SIZE];

// The empty record that every reader sees from an array's end pointer on.
inline constexpr sen_rec SEN_EMPTY_RECORD{glZero, glZero, 0};

// A token's place: an array and an index counted from its floor. + and - move only the index, so a
// rule may name the record five before the first token without forming a pointer outside the
// array; whether the place holds a token is for the reader to ask.
struct sen_pos {
    const sen_array* array = nullptr;
    std::ptrdiff_t index = 0;

    friend constexpr sen_pos operator+(sen_pos p, std::ptrdiff_t n) {
        return {p.array, p.index + n};
    }
    friend constexpr sen_pos operator-(sen_pos p, std::ptrdiff_t n) {
        return {p.array, p.index - n};
    }
    friend constexpr bool operator==(sen_pos, sen_pos) = default;
};

// The records from the floor up to the end pointer; 0 for an array not made.
inline std::ptrdiff_t sen_count(const sen_array& a) {
    return a.floor == nullptr ? 0 : a.nd - a.floor;
}

// Record i (from 0) of the array; from the end pointer on, SEN_EMPTY_RECORD, whatever the array
// holds there: the subtitle array writes no records after its end pointer.
inline const sen_rec& sen_read(const sen_array& a, std::ptrdiff_t i) {
    return i >= 0 && i < sen_count(a) ? a.floor[i] : SEN_EMPTY_RECORD;
}

extern sen_array sen_small;     // the dictionary window's texts and every run not on the right pane
extern sen_array sen_right;     // the text window's right pane (hBigReRight) and translate4
extern sen_array sen_subtitle;  // right-pane records chosen for a subtitle file
extern sen_array sen_bulgarian;  // the Bulgarian-text window

// The names the callers use for the fields of the four arrays.
extern sen_rec*& sen_floor;
extern sen_rec*& sen_nd;
extern char*& malsen1;
extern char*& malsen1_offset;
extern char*& malsen1c;
extern char*& malsen1c_offset;
extern sen_rec*& sen_floorR;
extern sen_rec*& sen_ndR;
extern char*& malsenR;
extern char*& malsenR_offset;
extern char*& malsenRc;
extern char*& malsenRc_offset;
extern sen_rec*& sen_floorS;
extern sen_rec*& sen_ndS;
extern sen_rec*& sen_floor2;
extern sen_rec*& sen_nd2;
extern char*& malsen2;
extern char*& malsen2_offset;
extern char*& malsen2c;
extern char*& malsen2c_offset;
