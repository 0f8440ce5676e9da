// SPDX-License-Identifier: GPL-2.0-or-later
// speller/english_tables.h: the fixed English tables of the speller: the suffixes of the suffix
// analysis, the prefixes and common two-letter words of the suggestion generator, the regular
// ending pairs and the word sets (generated from data/builtin/tables/english).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// What the suffix analysis tries once a group's suffix is taken off (P is the rest of the word).
enum class en_attempt : std::uint8_t {
    strip,  // P
    e,      // P + e, unless P ends in a, e, o or y; so y, ion, ity, ian and ial
    y,
    ion,
    ity,
    ian,
    ial,
    y_only,      // P + y, unless P ends in a, e, o or i
    eds,         // P + e, the suffix's own e kept, unless P ends in a, e, o or y
    first_two,   // P + the suffix's first two letters (or, er)
    ion_any,     // P + ion, whatever P ends in
    ia,          // P + ia, whatever P ends in
    e_for_last,  // P with its last letter made e
    et,          // P + et
};

// What the letters before a suffix must be for its group to apply.
enum class en_condition : std::uint8_t {
    none,
    not_after_sibilant,  // not s, z or x, and not ch or sh
    after_sibilant,
    not_after_bl,
};

inline constexpr std::size_t EN_MAX_ATTEMPTS = 7;

struct en_suffix {
    std::string_view text;
    en_condition condition;
};

// Suffixes first to first + count - 1 of gl_en_suffixes, all of `length` letters.
struct en_suffix_group {
    std::uint8_t length;
    std::uint8_t attempt_ct;
    std::array<en_attempt, EN_MAX_ATTEMPTS> attempts;
    std::uint16_t first;
    std::uint16_t count;
};

// A word ending in `from` whose letter `from_end` places from the end is changed into the letter
// of `to` there, in a word of more than `longer_than` letters; after_sibilant asks for s, z, x, ch
// or sh before the ending.
struct en_ending_swap {
    std::uint8_t from_end;
    std::uint8_t longer_than;
    std::string_view from;
    std::string_view to;
    bool after_sibilant;
};

// An English word set: the list of m_glob, its label, and whether its words are names that must
// be capitalised.
struct en_word_set {
    std::int32_t list;
    std::string_view label;
    bool capitalised_only;
};

// gl_en_suffixes and gl_en_suffixes_groups (200 suffixes in 42 groups, shortest first),
// gl_en_prefixes (shortest first), gl_en_common_two, gl_en_ending_swaps, gl_en_sets.
#include "english_tables.inc"
