// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/builtin_tables.h: the word tables and ending groups compiled into the program;
// their one-time preparation at start-up.
#pragma once
#include "foundation/base/records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// One ending of a built-in ending group: the Windows-1251 ending and its length in bytes.
struct suf_rec {
    const char* suf;
    std::int32_t len;
};

// One entry of a built-in pair table as compiled in: the key and the value of its record, as
// plain pointers, so that the table is a constant.
struct pair_given {
    const char* key;
    const char* value;
};

// The records of a built-in pair table, in its order.
template <std::size_t N>
std::array<arl_rec, N> records_of(const std::array<pair_given, N>& given) {
    std::array<arl_rec, N> records;
    for (std::size_t i = 0; i < N; ++i) records[i] = {given[i].key, given[i].value};
    return records;
}

enum class BuiltinKind { words, pairs, suffixes };

// One built-in table as the registry knows it: the table the program searches (sorted in place at
// start-up, except the ending groups, which keep their order), its entries in the order of its text
// file, the size it should have and whether all its entries are known yet (an incomplete table
// holds only the entries known so far).
struct builtin_table {
    std::string_view name;
    BuiltinKind kind = BuiltinKind::words;
    std::span<const char*> words{};
    std::span<const char* const> words_given{};
    std::span<arl_rec> pairs{};
    std::span<const pair_given> pairs_given{};
    std::span<suf_rec> suffixes{};
    std::span<const suf_rec> suffixes_given{};
    const suf_rec** top = nullptr;
    std::int32_t size = 0;
    bool complete = true;
    // A word table tried in the order of its text file (a prefix list where the first match
    // wins): start-up leaves it unsorted.
    bool stored_order = false;
};

// The tables: `gl_fixed_months` with `gl_fixed_months_ct`, `gl_fixed_forced_bg`, `gl_suf_all` with
// `gl_suf_all_ct` and `gl_suf_all_top`, ... (generated from data/builtin/tables). The word tables
// are searched with find_sorted<cmp_simple>(word, table), the pair tables with
// find_sorted<cmp_g<arl_rec>>(word, table), both after sort_fixed_lists.
#include "builtin_tables_decl.inc"

// Every table of the registry, in the order of their file names.
std::span<const builtin_table> builtin_tables();
// The registry entry of a table, by name; nullptr for none.
const builtin_table* find_builtin_table(std::string_view name);

// Start-up step for the ending groups: sets gl_suf_all_top and the end pointer of every group one
// past its last entry; ends the program (exit code 1, after the box "gl_suf_all_ct ^ 2 is bigger
// than MAX_UNIQUE_TOKENS4 ...") when the square root of MAX_UNIQUE_TOKENS4, truncated, is smaller
// than gl_suf_all_ct, a negative value included; then sets the byte length of every ending of
// gl_suf_all.
void prepare_suffix_lists();

// Start-up step for the word tables: sorts every word table (but those of stored order) in place
// without regard to case (cmp_simple) and every pair table by key, then value (cmp_alpha2). Each
// sort keeps the order of entries it calls equal.
void sort_fixed_lists();

// For tests: every table back in its text file's order, the end pointers null, gl_suf_all's lengths
// 0.
void reset_builtin_tables();
