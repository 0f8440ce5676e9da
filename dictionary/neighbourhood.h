// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/neighbourhood.h: the alphabetical stretch of a sorted list around a word, one entry a
// line, as a printed dictionary shows the entries before and after a headword.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "foundation/base/records.h"

// The caller's buffer: the text stays below this many bytes (its NUL included).
inline constexpr std::size_t NEIGHBOURHOOD_BUFFER = 2'097'152;
// The single-word lookup shows this many entries before and after the hit.
inline constexpr int NEIGHBOURHOOD_RADIUS = 110;

// The text (Windows-1251, lines separated by "\n", the last without one), the byte offset and line
// of the hit line in it, the hit's index in the list, and whether the word itself is a key.
struct neighbourhood {
    std::string text;
    std::size_t hit_offset = 0;
    int hit_line = 0;
    std::size_t hit_index = 0;
    bool exact = false;
};

// The entry the word falls on: the word's own record (exact), else the first key not below it,
// or the last record; a non-exact hit gives way to the key before it when that shares a longer
// beginning with the word (a misspelt ending). The records must not be empty.
std::size_t neighbourhood_hit(std::string_view word, std::span<const arl_rec> records, bool& exact);

// The entries from hit - radius to hit + radius. An English line is "key value", the value cut to
// 30,719 bytes, with sense numbers and, with hide_markers, without origin labels; a key alone
// without a value. When the lines would pass NEIGHBOURHOOD_BUFFER, the window ends early, each
// side at a whole line; the hit line always stays.
neighbourhood GetRichChunk(std::string_view word, std::span<const arl_rec> records, int radius,
                           bool hide_markers);
// The same for the Bulgarian main list: the value unchanged, and each form's analyses from the
// full-form table: "(lemma paradigm part-of-speech suf:slot)" for one, the analyses text for
// several.
neighbourhood GetRichChunkBg(std::string_view word, std::span<const arl_rec> records, int radius);
