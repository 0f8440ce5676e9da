// SPDX-License-Identifier: GPL-2.0-or-later
// engine/stress/homograph_tables.h: the homograph tables as the generator writes them from
// data/homographs/: entries found by their spelling, their rows of condition and result, and the
// conditions as a tree of nodes. Texts are Windows-1251.
#pragma once
#include <cstdint>
#include <span>

#include "foundation/text/token_patterns.h"

enum class hd_op : std::uint8_t {
    always,
    all,            // a and b
    any,            // a or b
    negate,         // not a
    match,          // the matcher iz<kind> at T<at> with one of the patterns strings[a, a + b)
    word_is,        // the word is one of strings[a, a + b) without regard to case
    word_exactly,   // ... byte for byte
    begins,         // the word (a separator) begins with one of strings[a, a + b)
    in_store_list,  // the word is a key of list a of b_glob
    in_table,       // the word is a key of the built-in table named `text`
    flag,           // HD_FLAG_NAMES[a]
    adjective,      // field HD_ADJECTIVE_FIELDS[a] of A<at>
    noun,           // field HD_NOUN_FIELDS[a] of N+1
    count,          // HD_COUNT_NAMES[a] <kind> b
    name_count,     // the count of the name `text` <kind> b
    record_test,    // HD_RECORD_TEST_NAMES[a] of T<at>
    word_test,      // HD_WORD_TEST_NAMES[a] of the word
};

// Which text of the window a node reads at offset `at`: W, bare(W), L or S.
enum class hd_word : std::uint8_t { word, bare, lemma, sep, next_clause };

enum class hd_cmp : std::uint8_t { lt, le, eq, ne, ge, gt };

struct hd_node {
    hd_op op;
    hd_word word;
    std::int8_t at;
    std::uint8_t kind;  // the matcher (1 to 3) or the comparison (hd_cmp)
    std::int32_t a;
    std::int32_t b;
    const char* text;
};

// default_form: a copy of the default stress; list_value: W0's value in the list of b_glob
// numbered `mode` (nothing when the list lacks W0); function: the named rule function numbered
// `mode` in HD_FUNCTIONS (engine/stress/homograph_functions.h), named `a`.
enum class hd_result_kind : std::uint8_t {
    none,
    form,
    nothing,
    verb_pair,
    speech_verb,
    default_form,
    list_value,
    function
};

struct hd_result {
    hd_result_kind kind;
    int mode;
    const char* a;  // the form; the first form of a verb pair
    const char* b;  // the second form of a verb pair of mode 1 or 2
};

struct hd_row {
    std::int32_t cond;  // a node
    hd_result result;
};

struct hd_entry {
    const char* key;
    bool exact;
    std::int32_t key_cond;  // a node that must hold besides the spelling, or -1
    hd_result first;        // a deferred reading set before the rows, or none
    std::int32_t first_row;
    std::int32_t rows;
};

// The entries of one spelling without regard to case, in cascade order.
struct hd_spelling {
    const char* key;  // in small letters
    std::int32_t first_entry;
    std::int32_t entries;
};

struct hd_pair {
    const char* form;
    const char* word;
};

struct homograph_tables {
    std::span<const hd_spelling> spellings;
    std::span<const hd_entry> entries;
    std::span<const hd_row> rows;
    std::span<const hd_node> nodes;
    std::span<const char* const> strings;
};

// The patterns of a group of the tables (hd_data::group_NAME), as the rules outside the rows read
// them.
using hd_group = std::span<const char* const>;

// One of the group's patterns matches at the record with the matcher (iz1, iz2 or iz3).
inline bool hd_any_pattern(int (*matcher)(sen_pos, const char*), sen_pos at, hd_group group) {
    for (const char* p : group)
        if (matcher(at, p) != 0) return true;
    return false;
}
