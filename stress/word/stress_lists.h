// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/stress_lists.h: the family of stress lists and the lookups over it, each in its own
// order: the record of a word, whether its stress can be found, the stressed form named by its
// source, and the colour and offsets of its stressed vowels.
#pragma once
#include "foundation/base/records.h"

#include <cstdint>
#include <string>
#include <string_view>

// The first record of the word (without regard to case) in b_S_single, b_S_risk, b_S_sf,
// b_S_misspelling, b_S_miss_fast, b_S_unsorted, b_S_alt, b_S_broken, b_S_dial, b_S_log, b_S_log2,
// b_S_log3, b_S_not_found; nullptr when none holds it. A record without a value is returned too.
const arl_rec* is_in_stress_sets(std::string_view word);
// The same without the three logs.
const arl_rec* is_in_stress_sets_NO_LOG(std::string_view word);

// 1 when the word's stress can be found: one stressable vowel and no digit, or the word in the
// main list, the stress lists, the clitics, the speech replacements, the preferred stresses or the
// new words; else 0.
int can_find_stress(std::string_view word);

// The stressed form, at most this many bytes of a list's value, comes before its source's label.
inline constexpr std::size_t MAX_STRESS_VALUE = 127;

// out = the stressed form followed by the name of its source in parentheses; returns the length of
// the stressed form, or of the word when no source holds it (out empty). A word of the main list
// that the full-form table does not know shows the box "DDD 8".
int stress_plus_setname(std::string_view word, std::string& out);
// out = the source's name followed by the stressed form; the same search and result, with the
// speech replacements and the new words after the stress lists.
int stress_plus_setname2(std::string_view word, std::string& out);

namespace platform {
class Pane;
}

// Appends one coloured line for the first list that holds the word: the word, its corpus rank
// when it has one, the stressed form, the list's label, the pronunciation spelling and the notes
// for a form of address and a clitic; 1. 0 when no list holds the word, and with a box when its
// record has no value.
int print_stress_setname(platform::Pane* pane, std::string_view word);

// Colours (0x00BBGGRR) and offsets with which the checked text paints the stressed vowels of a
// word: 0x020202 and -1, -1 when colouring is off or no list holds the word; first and second are
// offsets in the unmarked word.
void get_char_color_and_offset(std::string_view word, std::uint32_t& colour, int& first,
                               int& second);
