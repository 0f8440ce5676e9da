// SPDX-License-Identifier: GPL-2.0-or-later
// engine/stress/homograph_names.h: the names the rows of the homograph tables (data/homographs/)
// may use for the window's flags, its counts and the tests of one word or record. The table
// generator refuses any other name; the engine pairs each name, by its place here, with the test
// it stands for (homograph_dictionary.cpp). A new kind of condition is one name here and one test
// there.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// Flags of the window, true or false for T0.
inline constexpr std::array<std::string_view, 6> HD_FLAG_NAMES = {
    "w1_signal",     "dash_before",     "count_context", "count_context_strict",
    "at_clause_end", "at_sentence_end",
};

// Counts compared with a number: "before >= 2".
inline constexpr std::array<std::string_view, 6> HD_COUNT_NAMES = {
    "before", "after", "clause_len", "clause_count", "clause_no", "default_ambiguous",
};

// Tests of a record T±k: "plain(T0)", "white(T+1)".
inline constexpr std::array<std::string_view, 2> HD_RECORD_TEST_NAMES = {"plain", "white"};

// Tests of a word of the window: "upper(W+1)", "only_verb(bare(W+1))".
inline constexpr std::array<std::string_view, 16> HD_WORD_TEST_NAMES = {
    "upper",
    "preposition",
    "type142",
    "type143",
    "only_verb",
    "only_noun",
    "only_proper",
    "no_verb",
    "adverb",
    "verb_present",
    "verb_slot_27_36_45_54",
    "singular_definite_noun",
    "noun_female_singular",
    "only_finite_verb",
    "verb_past",
    "fake_verb",
};

// The fields of the adjective flags of W-1 ... W-4 ("A-2.m_def") and of the noun flags of W+1
// ("N+1.pl_def").
inline constexpr std::array<std::string_view, 13> HD_ADJECTIVE_FIELDS = {
    "adj", "special", "special0", "pl",    "pl_indef", "pl_def", "sg",
    "m",   "m_def",   "f",        "f_def", "n",        "n_def",
};
inline constexpr std::array<std::string_view, 8> HD_NOUN_FIELDS = {
    "pl_def", "pl_indef", "m_indef", "m_def", "f_indef", "f_def", "n_indef", "n_def",
};

// The place of a name in its list, or -1.
template <std::size_t N>
constexpr int hd_name_index(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}
