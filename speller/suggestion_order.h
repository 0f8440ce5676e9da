// SPDX-License-Identifier: GPL-2.0-or-later
// speller/suggestion_order.h: the order of the main list's suggestions of equal rank: the likelier
// slip first, then the more frequent word.
//
// A candidate's rank (the main list's value, or a fixed rank of its stage) decides first. Among
// candidates of one rank, and only there, a tie key orders them: the cost of the slip that turns
// the candidate into the typed word, less the weight of how often the candidate is used (its count
// in the corpus list b_bulgarian_corpus, when that list is loaded). Sounds that
// Bulgarian spelling confuses ("ъ"/"а", "я"/"е", "о"/"у", a voiced consonant for its voiceless
// partner), two neighbours swapped and a doubled letter cost least, a key beside the right one on
// the phonetic keyboard more, any other letter dropped, added or changed more still, two letters
// moved further apart more again, and a split into two words most.
#pragma once
#include <cstdint>
#include <string_view>

// The slips, cheapest first; each costs its SLIP_COST in hundredths of a tenfold of frequency.
enum class slip : std::uint8_t {
    confused_sound,  // one letter for the letter Bulgarian spelling confuses it with
    swapped,         // two neighbours swapped
    doubled,         // a doubled letter written once, or a single letter twice
    cluster,         // a silent consonant left out of a cluster or put into one
    keyboard,        // a key beside the right one on the phonetic keyboard
    letter_missing,  // any other letter left out
    letter_extra,    // any other letter added
    letter_changed,  // any other letter put for another
    other,           // anything else of one word: letters moved further, several letters
    split,           // two words
};

// What each slip costs, indexed by slip.
inline constexpr std::int32_t SLIP_COST[] = {0, 50, 50, 50, 100, 100, 120, 150, 200, 400};
// A tenfold of corpus count is worth this much cost; a word the corpus list does not hold counts
// UNCOUNTED.
inline constexpr std::int32_t FREQUENCY_WEIGHT = 100;
inline constexpr std::int32_t UNCOUNTED = 1;

// The slip that makes `typed` of `meant` (both Windows-1251, compared without regard to case).
slip slip_between(std::string_view typed, std::string_view meant);

// The tie key of a candidate word for the typed word: SLIP_COST of the slip, less
// FREQUENCY_WEIGHT times the tens logarithm of the candidate's count in the corpus list (1 for a
// word it does not hold, and for every word while it is not loaded). Smaller sorts first.
std::int32_t suggestion_tie_key(std::string_view typed, std::string_view candidate);
