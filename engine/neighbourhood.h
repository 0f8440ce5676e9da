// SPDX-License-Identifier: GPL-2.0-or-later
// engine/neighbourhood.h: the alphabetical stretch of a sorted list around a word, one entry a
// line, as a printed dictionary shows the entries before and after a headword; the check shows it
// for a text of one word.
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

// The neighbourhood as the check shows it: the chunk of the list around the word, the word's
// character position in the chunk, its line there and whether the word itself was found.
struct rich_chunk {
    std::string chunk;
    int position = 0;
    int line = 0;
    bool found = false;
};

// Whether the word has no place among the entries of the chunk's list: it is not a key, and not
// even the entry it falls on begins as it does, so that no entry of the list does (a dialogue
// line's dash, a quote, a digit, an empty text). Its neighbourhood would be a stretch of the list
// unrelated to it, at the list's start or end.
bool chunk_found_nothing(const rich_chunk& chunk, std::string_view word);

// The neighbourhood of a word in the main list (b_bulgarian) within NEIGHBOURHOOD_RADIUS; false,
// with out untouched, when the list is empty.
bool main_list_chunk(std::string_view word, rich_chunk& out);
// The neighbourhood of an English word in a dictionary table (its sorted records) within
// NEIGHBOURHOOD_RADIUS, the origin labels hidden as HIDE_MARKERS says; false, with out untouched,
// when the table is empty.
bool dictionary_chunk(std::span<const arl_rec> table, std::string_view word, rich_chunk& out);
