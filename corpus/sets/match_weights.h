// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/sets/match_weights.h: how much a matched Bulgarian word is worth to the aligner and to the
// exported word list: by how often its forms occur in the Bulgarian text (the frequency class), or
// by its rank in the main list; and the note that shows one word's class and factor in the
// machine-translation window.
#pragma once
#include "platform/pane.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Collector slots: the Bulgarian text's words with their counts, and with their frequency weight
// times 100 as the count.
inline constexpr int SLOT_BG_WORDS = 1;
inline constexpr int SLOT_BG_WEIGHTS = 4;
// The note is held in this many characters.
inline constexpr std::size_t FREQUENCY_NOTE_MAX = 1023;
// The first line of the filter pane before the note.
inline constexpr std::size_t FREQUENCY_HEAD_MAX = 127;

// One frequency class: it applies when the ratio (count / tokens) is strictly above `above`; the
// factor for a count of 1, of 2 or 3, and of 4 or more (and of 0).
struct frequency_class {
    double above;
    int ratio_class;
    double once;
    double few;
    double many;
};

// The classes, from the most frequent down; the last one takes every ratio.
std::span<const frequency_class> frequency_classes();
// The class of `count` occurrences in a text of `tokens` tokens (tokens > 0).
const frequency_class& frequency_class_of(std::uint32_t count, std::size_t tokens);
// Its factor for that count.
double frequency_factor(const frequency_class& c, std::uint32_t count);

// The count of a string in collector slot `slot` (without regard to case); 0 when absent or the
// slot was never made.
std::uint32_t slot_count(int slot, std::string_view word);
// Whether slot `slot` holds the string (without regard to case); its count through `count`.
bool slot_holds(int slot, std::string_view word, std::uint32_t* count = nullptr);

// The frequency weight of a Bulgarian word: the counts in slot SLOT_BG_WORDS of every generated
// form of its first analysis (a form shared by two slots counted twice), or of the word itself
// when the morphology does not know it, classed against the tokens of the Bulgarian-text array;
// 0.1 when that array holds no token.
double increase_match(std::string_view word);
// The rank weight of a Bulgarian word from b_bulgarian: unlisted 1.5 with a capital, else 2.5;
// listed without value 3.5; gl_fixed01 0.3, gl_fixed02 0.6, gl_fixed04 0.5; else by the value's
// band from 0.1 (0, and below) to 3.4 (4,999, and above).
double increase_match_alt(std::string_view word);

// The frequency note of a word into note (emptied first; at most FREQUENCY_NOTE_MAX characters):
// "(empty array)", "(string, no count in array)", the forms found with their counts, class and
// factor, or the word's message when none of its forms occurs. Returns the note's length; 0 for an
// empty word.
int get_increase_string(std::string_view word, std::string& note);
// The word lookup's note: when the machine-translation window's filter pane and the Bulgarian-text
// array exist, the selection comes from the Bulgarian text and begins with a Cyrillic letter, the
// filter pane shows "bg:N selection:count" (when slot SLOT_BG_WORDS holds the selection) followed
// by the note. Windows-1251 in. Returns whether the pane was written.
bool show_frequency_note(std::string_view selection, bool from_bulgarian_text,
                         platform::Pane* filter);
