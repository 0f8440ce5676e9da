// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/records.h: records of the word lists, sentence tables and frequency collectors.
#pragma once
#include "foundation/base/memory.h"

#include <cstdint>
#include <string>
#include <string_view>

// The word of a string outside the room, no nullptr: its slot in list_str_side counted down from
// 2^32, the slot it got when first seen. The out-of-memory exit when the slots would reach the
// room's places.
std::uint32_t list_str_side_word(const char* p);

// A string of a list record in 32 bits: the place of the string in the room of list_texts, where
// every list text lies, or else a slot of list_str_side (a literal, a string made at run time).
// It reads and is set as the const char* it stands for, exactly that pointer; 0 is nullptr, so a
// record of a zeroed pool reads as no strings. Half the size of a pointer: the records of the word
// lists are millions.
class list_str {
public:
    list_str() = default;
    // Set and read inline: start-up sets millions of strings, and every lookup reads them, each in
    // a loop of a few instructions.
    [[gnu::always_inline]] list_str(const char* p) : word_(word_of(p)) {}
    [[gnu::always_inline]] list_str& operator=(const char* p) {
        word_ = word_of(p);
        return *this;
    }
    [[gnu::always_inline]] operator const char*() const {
        return word_ - 1u < list_str_span ? list_str_base + word_ : list_str_side[0u - word_];
    }
    // The string `offset` bytes after `start`, inside the same block: for a start in the room a
    // sum of words, where setting the pointer would place it anew (the records of a list text).
    [[gnu::always_inline]] static list_str after(list_str start, std::uint32_t offset) {
        if (start.word_ - 1u >= list_str_span) return static_cast<const char*>(start) + offset;
        list_str s;
        s.word_ = start.word_ + offset;
        return s;
    }
    // As the pointer would be: the string up to its NUL.
    operator std::string_view() const { return static_cast<const char*>(*this); }
    // A text and the string after it, as with the pointer.
    friend std::string operator+(std::string a, list_str b) {
        a += static_cast<const char*>(b);
        return a;
    }

private:
    [[gnu::always_inline]] static std::uint32_t word_of(const char* p) {
        const std::uintptr_t place =
            reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(list_str_base);
        if (place - 1u < list_str_span) return static_cast<std::uint32_t>(place);
        return p == nullptr ? 0 : list_str_side_word(p);
    }
    std::uint32_t word_;
};

// An argument as a printf-style call takes it: a record's string as its pointer, anything else as
// it is. For the helpers that pass their arguments on to snprintf, which no format check sees.
inline const char* printf_arg(list_str s) { return s; }
template <class T>
T printf_arg(T v) {
    return v;
}

// One line of a key-value list. Both strings point into the list's text buffer, which the reader
// cuts in place and keeps for the whole run; `value` is nullptr when the line holds a key alone,
// and an empty string when the line ended right after the key's terminator.
struct arl_rec {
    list_str key;
    list_str value;
};
// The word lists hold millions of records: two 32-bit strings keep each at 8 bytes.
static_assert(sizeof(arl_rec) == 8);

// One sentence pair of a sentence table: the English sentence ("_" for each blank) and the
// Bulgarian one, both without their final marks, then those marks (`bg_end` 0 when none).
struct arl3_rec {
    const char* en;
    const char* bg;
    char en_end;
    char bg_end;
};

// One finished record of a frequency collector: the string, in the collector's arena, and how
// often it occurred.
struct g_rec {
    const char* str;
    std::uint32_t count;
};
