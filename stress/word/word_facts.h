// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/word_facts.h: small blocks of the lookup display of a Bulgarian word: the words
// hidden inside it and its similar words.
#pragma once
#include "platform/pane.h"
#include "stress/word/pronunciation.h"
#include "stress/word/suggestion_blocks.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The Input dialog's type boxes, which the word parts fill with the type they propose; without
// boxes nothing is proposed.
struct type_boxes {
    platform::Window* usual = nullptr;
    platform::Window* variant = nullptr;
};

// Shows the known words inside a word of more than 3 characters without "-": its endings from
// length - 2 characters down to 2 that have an analysis (no splitting word, none of the stop list
// gl_fixed_word_part_stop), each as its display line; an empty line; then its beginnings from
// length - 1 characters down to 3: with an analysis as display lines (but the longest), without
// one as their stress-list line or else their corpus line. For the first ending shown, the
// variant type box gets its type name and the usual type box that name mapped
// (gl_fixed_word_part_type). Returns 1 when an ending was shown, else 0.
int PrintWordParts(platform::Pane* pane, std::string_view word, const type_boxes& boxes = {});

// Appends "близки думи:" and the suggestion block of the word (print_suggestions_for_one_word)
// with stress mode off and always-suggest on; both options are restored.
void Blizki_dumi(platform::Pane* pane, std::string_view word, BlockPane where);
