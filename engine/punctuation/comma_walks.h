// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/comma_walks.h: the conjunctions of one to four words that the check of
// possibly missing commas looks for, the word lists that excuse them and the relative
// constructions in which a preposition and a relative word are no conjunction (generated from
// data/builtin/tables/punctuation/comma_walks.txt).
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// A named list: the words gl_comma_words[first] to gl_comma_words[first + count - 1].
struct comma_list {
    std::string_view name;
    std::size_t first;
    std::size_t count;
};

// A conjunction of `length` words (Windows-1251; "*" any word); a one-word conjunction names its
// group ("" for none), whose list "except-" + group excuses the word before it. Each flag names a
// list that excuses the word before the conjunction ("" for no flag).
struct comma_conjunction {
    std::size_t length;
    std::array<std::string_view, 4> words;
    std::string_view group;
    std::array<std::string_view, 6> flags;
};

// A relative construction of `length` words ending in the pair's second word; a word may be
// "A|B" (either) or "*" (any).
struct comma_relative {
    std::size_t length;
    std::array<std::string_view, 4> words;
};

// gl_comma_words, gl_comma_lists, gl_comma_conjunctions, gl_comma_relatives.
#include "comma_walks.inc"
