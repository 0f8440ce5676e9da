// SPDX-License-Identifier: GPL-2.0-or-later
// speller/main_list_index.h: the lookup of a word in the main list that the checker makes for
// every word of a text.
#pragma once
#include "foundation/base/records.h"

#include <cstdint>
#include <string_view>
#include <vector>

// A shorter main list is searched as it is: the index pays off only for the hundreds of thousands
// of forms of the real one.
inline constexpr std::int32_t INDEXED_LIST_MIN = 65'536;

// The first eight bytes of every key of the main list, lowered, as one big-endian number each, in
// list order. A bisection over these numbers touches one small entry a step where the list's own
// bisection reads a record and then its string, so a lookup reaches memory far less often; the
// records that share the word's number are then searched as the list is.
struct main_list_index {
    // The records, count and first and last keys it was built for.
    const arl_rec* items = nullptr;
    std::int32_t count = 0;
    const char* first_key = nullptr;
    const char* last_key = nullptr;
    std::vector<std::uint64_t> prefixes;
};

// The entry of w in the main list b_bulgarian, without regard to case, as find_in_list gives it;
// nullptr when absent. The main list does not change after start-up; the index is built on the
// first lookup, and again whenever the list's records, count, or first or last key are not those
// it was built for.
const arl_rec* find_in_main_list(std::string_view w);

// ---- state (defined in speller/state.cpp) ----

extern main_list_index gl_main_list_index;
