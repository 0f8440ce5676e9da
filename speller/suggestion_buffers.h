// SPDX-License-Identifier: GPL-2.0-or-later
// speller/suggestion_buffers.h: the suggestion buffers the generators share and their candidate
// table.
#pragma once
#include "foundation/base/records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A longer word gets no suggestions.
inline constexpr std::size_t MAX_SUGGEST_WORD = 63;
// One call keeps at most this many candidates, their texts (each with its NUL) in this many bytes;
// a candidate past either limit is not kept.
inline constexpr std::size_t LAR_MAX = 1024;
inline constexpr std::size_t LAR_TEXT_SIZE = 16'384;
// spelling_sh and spelling_long hold at most this many bytes less one (room for a closing NUL when
// a caller copies them into a fixed buffer); writing stops before the entry that would pass it.
inline constexpr std::size_t SPELLING_SIZE = 16'384;
// The annotation buffer of the per-word check.
inline constexpr std::size_t GLSUG_SIZE = 1024;
// The separator between the alternatives of spelling_sh and of every suggestion list.
inline constexpr std::string_view SUG_SEPARATOR = " | ";

// One suggestion candidate: its text (the candidate, a blank and a note in parentheses) in
// lar_text, its rank (smaller is better in the main list) and the key that orders candidates of
// equal rank (smaller first; the Bulgarian generator sets it for the main list, 0 elsewhere).
struct lar_rec {
    const char* text;
    std::int32_t rank;
    std::int32_t tie = 0;
};

// Whether `more` bytes still fit in spelling_sh or spelling_long (buffer) under SPELLING_SIZE.
inline bool fits_spelling(const std::string& buffer, std::size_t more) {
    return buffer.size() + more <= SPELLING_SIZE - 1;
}

// ---- state (defined in speller/state.cpp) ----

// The alternatives of the last call joined by " | ".
extern std::string spelling_sh;
// The numbered candidates of the last call with their notes and ranks.
extern std::string spelling_long;
// The number of alternatives in spelling_sh.
extern std::int32_t gl_suggest_ct;
// Set by the English generator when a candidate shows the word itself is a regular form; every
// call of either generator clears it.
extern std::uint8_t false_positive;
// The candidates of the call under way: lar_ct records of lar_ar, their texts packed in lar_text
// up to lar_text_nd.
extern std::array<lar_rec, LAR_MAX> lar_ar;
extern std::size_t lar_ct;
extern std::array<char, LAR_TEXT_SIZE> lar_text;
extern std::size_t lar_text_nd;
// The annotation of the last word check (a NUL-ended sug_text) when the caller gave this buffer.
extern std::array<char, GLSUG_SIZE> glSug;

// The main-list entry a word found only among the text's own words or in the full-form table
// stands for; start-up gives it the value ENRANK_ONE_VALUE, its rank. No key, no value before.
inline constexpr const char* ENRANK_ONE_VALUE = "5000";
extern arl_rec gl_enrank_one;
