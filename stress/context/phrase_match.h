// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/phrase_match.h: the word tests the phrase-stress rules are written in.
#pragma once
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"

#include <string_view>

// 1 when the word is one of the alternatives (separated by "|"), compared without regard to case.
inline bool one_of(std::string_view word, std::string_view alternatives) {
    for (;;) {
        const std::size_t bar = alternatives.find('|');
        if (equal_nocase(word, alternatives.substr(0, bar))) return true;
        if (bar == std::string_view::npos) return false;
        alternatives.remove_prefix(bar + 1);
    }
}

// The same, compared exactly.
inline bool one_of_exact(std::string_view word, std::string_view alternatives) {
    for (;;) {
        const std::size_t bar = alternatives.find('|');
        if (word == alternatives.substr(0, bar)) return true;
        if (bar == std::string_view::npos) return false;
        alternatives.remove_prefix(bar + 1);
    }
}

// ---- what the morphology says of a neighbour (each false for a word it does not hold) ----

// Every analysis is an adverb.
bool only_adverb(std::string_view w);
// Some analysis is a preposition.
bool can_be_preposition(std::string_view w);
// Every analysis is a verb form.
bool only_verb(std::string_view w);
// Some analysis is a verb form.
bool has_verb_reading(std::string_view w);
// Some analysis is a verb form in the slot.
bool verb_in_slot(std::string_view w, int slot);
// Some analysis is a verb form in slots first to last.
bool verb_in_slots(std::string_view w, int first, int last);
// Every analysis is a verb form in slots first to last.
bool only_verb_in_slots(std::string_view w, int first, int last);
// Some analysis is of the word class.
bool has_class(std::string_view w, const ascii_pos_array& word_class);
// Every analysis is of the word class.
bool only_class(std::string_view w, const ascii_pos_array& word_class);
// The word is a key of the store's list.
bool in_store_list(int list, std::string_view w);
// The word is a clitic that takes the stress after "не".
bool clitic_after_ne(std::string_view w);
