// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/key_prefixes.h: the first six bytes of every key of a sorted list, lowered: a
// bisection over these touches one small entry a step. The first two bytes, the key's head, are
// told by the run of records it stands in, so each record keeps only the four after them, as one
// big-endian number. The build writes them beside the main list; start-up reads them in one piece.
#pragma once
#include "foundation/base/memory.h"
#include "foundation/text/case_tables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr std::size_t KEY_HEAD_BYTES = 2;
inline constexpr std::size_t KEY_PREFIX_BYTES = 6;
// The heads there are, as numbers: the first byte the higher.
inline constexpr std::size_t KEY_HEADS = std::size_t{1} << (8 * KEY_HEAD_BYTES);

// The four bytes of each key's prefix after its head, in list order: half what whole prefixes of
// eight bytes took, for the same bisections.
using key_prefix_numbers = std::vector<std::uint32_t, large_block_allocator<std::uint32_t>>;

// The lowered first KEY_PREFIX_BYTES bytes, the first the highest, zeros after a shorter word: the
// numbers rise as the words do without regard to case, because no key holds a zero byte.
inline std::uint64_t word_key_prefix(std::string_view w) {
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < KEY_PREFIX_BYTES; ++i) {
        const unsigned char c = i < w.size() ? static_cast<unsigned char>(w[i]) : 0;
        n = (n << 8) | to_lower_cp1251(c);
    }
    return n;
}

// word_key_prefix of a NUL-ended key, reading no byte past its end or its first KEY_PREFIX_BYTES.
inline std::uint64_t key_prefix(const char* key) {
    static_assert(to_lower_cp1251(0) == 0);
    std::uint64_t n = 0;
    std::size_t i = 0;
    for (; i < KEY_PREFIX_BYTES && key[i] != '\0'; ++i)
        n = (n << 8) | to_lower_cp1251(static_cast<unsigned char>(key[i]));
    return i == KEY_PREFIX_BYTES ? n : n << (8 * (KEY_PREFIX_BYTES - i));
}

// The head of a prefix, and what each record keeps of it.
inline std::size_t prefix_head(std::uint64_t prefix) {
    return static_cast<std::size_t>(prefix >> (8 * (KEY_PREFIX_BYTES - KEY_HEAD_BYTES)));
}
inline std::uint32_t prefix_tail(std::uint64_t prefix) {
    return static_cast<std::uint32_t>(prefix);
}

// The numbers of records 0 to count - 1, key(n) giving record n's NUL-ended key.
template <class Key>
key_prefix_numbers key_prefixes(std::size_t count, Key key) {
    key_prefix_numbers numbers(count);
    for (std::size_t n = 0; n < count; ++n) numbers[n] = prefix_tail(key_prefix(key(n)));
    return numbers;
}

// Which three letters in a row the keys of a list hold, the start and end of a key counting as a
// letter each: a word with three in a row that no key holds is no key, which a look at a table of
// 8 KB tells without the list's own lookup. Letters go by their lowered byte into a few classes
// (every Cyrillic letter its own, Latin letters one, digits one, everything else one), so that a
// word is only ever taken for a possible key too often, never too seldom.
class key_letter_triples {
public:
    static constexpr unsigned CLASSES = 40;
    static constexpr std::size_t WORDS = (CLASSES * CLASSES * CLASSES + 63) / 64;

    // Records 0 to count - 1, key(n) giving record n's NUL-ended key.
    template <class Key>
    void build(std::size_t count, Key key) {
        bits_.fill(0);
        for (std::size_t n = 0; n < count; ++n) {
            const char* k = key(n);
            unsigned a = EDGE, b = EDGE;
            for (; *k != '\0'; ++k) {
                const unsigned c = class_of(static_cast<unsigned char>(*k));
                set(a, b, c);
                a = b;
                b = c;
            }
            set(a, b, EDGE);
        }
    }
    // False only when no key is w without regard to case.
    bool may_hold(std::string_view w) const {
        unsigned a = EDGE, b = EDGE;
        for (const char ch : w) {
            const unsigned c = class_of(static_cast<unsigned char>(ch));
            if (!has(a, b, c)) return false;
            a = b;
            b = c;
        }
        return has(a, b, EDGE);
    }
    // The places of the first and last triples of w that no key holds, nothing when it holds none:
    // the place of a triple is that of its last letter, w.size() for the one that ends w. A triple
    // at place i takes the letters i - 2 to i.
    std::optional<std::pair<std::size_t, std::size_t>> lacking(std::string_view w) const {
        std::optional<std::pair<std::size_t, std::size_t>> found;
        const auto note = [&](std::size_t i) {
            if (!found) found.emplace(i, i);
            found->second = i;
        };
        unsigned a = EDGE, b = EDGE;
        for (std::size_t i = 0; i < w.size(); ++i) {
            const unsigned c = class_of(static_cast<unsigned char>(w[i]));
            if (!has(a, b, c)) note(i);
            a = b;
            b = c;
        }
        if (!has(a, b, EDGE)) note(w.size());
        return found;
    }
    // Whether w holds the triples whose places are from `from` to before `to` (a place past
    // w.size() is none): what may_hold says of w when its other triples are known to be held, as
    // those of a word with one edit are that it shares with a word checked before.
    bool holds_between(std::string_view w, std::size_t from, std::size_t to) const {
        to = std::min(to, w.size() + 1);
        if (from >= to) return true;
        const auto at = [&](std::size_t i) {
            return i < w.size() ? class_of(static_cast<unsigned char>(w[i])) : EDGE;
        };
        unsigned a = from >= 2 ? at(from - 2) : EDGE;
        unsigned b = from >= 1 ? at(from - 1) : EDGE;
        for (std::size_t i = from; i < to; ++i) {
            const unsigned c = at(i);
            if (!has(a, b, c)) return false;
            a = b;
            b = c;
        }
        return true;
    }
    // The small Cyrillic letters, bit k for byte 0xE0 + k, that can stand between `before` and
    // `after`: those with which the three triples that hold the new letter are all held (a capital
    // counts as its small letter).
    std::uint32_t letters_between(std::string_view before, std::string_view after) const {
        const auto at = [](std::string_view s, std::size_t i) {
            return i < s.size() ? class_of(static_cast<unsigned char>(s[i])) : EDGE;
        };
        const std::size_t n = before.size();
        const unsigned a = n >= 2 ? at(before, n - 2) : EDGE, b = n >= 1 ? at(before, n - 1) : EDGE;
        const unsigned d = at(after, 0), e = at(after, 1);
        // The triples of a, b and each letter stand side by side: one read gives all 32.
        std::uint32_t letters = bits_from(index(a, b, 1));
        for (std::uint32_t left = letters; left != 0; left &= left - 1) {
            const auto k = static_cast<unsigned>(std::countr_zero(left));
            const unsigned x = 1 + k;
            if (!has(b, x, d) || (!after.empty() && !has(x, d, e)))
                letters &= ~(std::uint32_t{1} << k);
        }
        return letters;
    }
    const std::array<std::uint64_t, WORDS>& words() const { return bits_; }
    std::array<std::uint64_t, WORDS>& words() { return bits_; }

private:
    static constexpr unsigned EDGE = 0;
    static constexpr unsigned LATIN = 33, DIGIT = 34, HYPHEN = 35, APOSTROPHE = 36, OTHER = 37;
    static constexpr unsigned class_by_byte(unsigned char byte) {
        const unsigned char c = to_lower_cp1251(byte);
        if (c >= 0xE0) return 1 + (c - 0xE0u);
        if (c >= 'a' && c <= 'z') return LATIN;
        if (c >= '0' && c <= '9') return DIGIT;
        if (c == '-') return HYPHEN;
        if (c == '\'') return APOSTROPHE;
        return OTHER;
    }
    // Every misspelling's candidates are told by their triples: one load a letter.
    static const std::array<std::uint8_t, 256> CLASS_OF;
    static unsigned class_of(unsigned char byte) { return CLASS_OF[byte]; }
    static std::size_t index(unsigned a, unsigned b, unsigned c) {
        return (static_cast<std::size_t>(a) * CLASSES + b) * CLASSES + c;
    }
    void set(unsigned a, unsigned b, unsigned c) {
        const std::size_t i = index(a, b, c);
        bits_[i / 64] |= std::uint64_t{1} << (i % 64);
    }
    // The 32 bits from bit i on.
    std::uint32_t bits_from(std::size_t i) const {
        const std::size_t word = i / 64, bit = i % 64;
        std::uint64_t v = bits_[word] >> bit;
        if (bit > 32) v |= bits_[word + 1] << (64 - bit);
        return static_cast<std::uint32_t>(v);
    }
    bool has(unsigned a, unsigned b, unsigned c) const {
        const std::size_t i = index(a, b, c);
        return ((bits_[i / 64] >> (i % 64)) & 1) != 0;
    }
    std::array<std::uint64_t, WORDS> bits_{};
};

inline constexpr std::array<std::uint8_t, 256> key_letter_triples::CLASS_OF = [] {
    std::array<std::uint8_t, 256> classes{};
    for (unsigned b = 0; b < 256; ++b)
        classes[b] = static_cast<std::uint8_t>(class_by_byte(static_cast<unsigned char>(b)));
    return classes;
}();

// What the build writes beside the main list about its keys: their prefixes, one a record, and
// the triples of letters they hold.
struct key_summary {
    key_prefix_numbers prefixes;
    key_letter_triples triples;

    template <class Key>
    static key_summary of(std::size_t count, Key key) {
        key_summary s{key_prefixes(count, key), {}};
        s.triples.build(count, key);
        return s;
    }
};
