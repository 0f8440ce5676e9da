// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/noun_pairs.h: the pairs of nouns that are written right without a comma or a
// hyphen between them, which the consecutive-noun check passes over (generated from
// data/builtin/tables/punctuation/noun_pairs.txt).
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// The words gl_noun_pair_words[first] to gl_noun_pair_words[first + count - 1] (Windows-1251).
struct noun_pair_words {
    std::size_t first;
    std::size_t count;
};

// One word of a pair: it is one of the forms as written, or its lemma is one of the lemmas.
struct noun_pair_side {
    noun_pair_words forms;
    noun_pair_words lemmas;
};

struct noun_pair {
    noun_pair_side first;
    noun_pair_side second;
};

// gl_noun_pair_words, gl_noun_pairs.
#include "noun_pairs.inc"
