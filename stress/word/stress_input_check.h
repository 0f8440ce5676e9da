// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/stress_input_check.h: the two other verdicts the text check can give a word instead
// of its spelling: its stress with the pronunciation of a final article, and, for the word-input
// window, the stress placements of a lemma coloured by its number of readings.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The work areas: the stress alternatives of a word, a word whose stress mark is dropped, a word
// whose article stress is guessed, and a lemma's stress placements and its "lemma_type" key.
inline constexpr std::size_t STRESS_EXPANSION_CUT = 1023;
inline constexpr std::size_t DROPPED_STRESS_WORD_CUT = 31;
inline constexpr std::size_t GUESSED_STRESS_WORD_CUT = 127;
inline constexpr std::size_t LEMMA_PLACEMENTS_CUT = 1023;

// The stress-mode colours: the word came with its mark or is a word whose mark is dropped; the
// stressed form comes from the stress lists; a guessed article stress; an added pronunciation of
// the ending, or a word whose ending is read two ways.
inline constexpr std::uint32_t COL_STRESS_GIVEN = 0x888888;
inline constexpr std::uint32_t COL_STRESS_LISTED = 0x007F00;
inline constexpr std::uint32_t COL_STRESS_GUESSED = 0xFF2AAA;
inline constexpr std::uint32_t COL_STRESS_SPOKEN = 0xFE2AAA;
// The input colours: nothing to choose; several placements with two readings, with more, and
// with one at most.
inline constexpr std::uint32_t COL_INPUT_SETTLED = 0xCDCDCD;
inline constexpr std::uint32_t COL_INPUT_TWO_READINGS = 0xFF2A55;
inline constexpr std::uint32_t COL_INPUT_MANY_READINGS = 0x20C000;
inline constexpr std::uint32_t COL_INPUT_ONE_READING = 0x007F00;

// Writes " -> " and the word's stressed form into text (as get_lensug writes its annotation): the
// stress lists' form (every alternative of a free stress), the form of a word whose stress mark is
// dropped, the word itself when it carries a mark, else the word with a guessed stress on its
// final article ("-я", "-а", "-ят", "-ат"). For a word ending in "я", "а", "ят" or "ат" the
// pronunciation of the ending follows: " | " and the reading the context would decide, or
// " (става %s)" with an ending that is always reduced. colour = the verdict's colour. Returns the
// length written. Reads the stress services, gl_fixed_drop_stress and gl_fixed_ambiguous_ending.
std::int32_t get_lensug_stress(std::string_view word, std::span<char> text, std::uint32_t& colour);

// Writes " -> " and, for a lemma, all its stress placements under its type (lower-cased unless
// all its lemma readings are proper names) into text. colour and known (set to 1, never cleared)
// tell whether a stress must still be chosen: a word that is no lemma, a lemma with fewer than two
// placements, one shown without stress, one of the user's new words or of b_stress_file3 (by its
// "lemma_type" key), one with a spoken form in b_audio_replace, or a proper name is settled (grey,
// known); else the colour tells its number of readings. Returns the length written.
std::int32_t get_lensug_input(std::string_view word, std::span<char> text, std::uint32_t& colour,
                              std::uint8_t& known);
