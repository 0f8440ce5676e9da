// SPDX-License-Identifier: GPL-2.0-or-later
// engine/end/text_colouring.h: the checked text coloured in its own pane at the end of a full
// check: known collocations, English words the corpus lacks, hard and rare English words, and in
// stress mode the words whose stress is uncertain.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/translate_text.h"

// English words from this wl_english rank on are rare and coloured by their band.
inline constexpr int RARE_RANK_FROM = 8'000;
// Above this many records the stress colouring asks first.
inline constexpr std::ptrdiff_t STRESS_COLOURING_QUESTION_ABOVE = 50'000;
// Words this long or longer are not looked at for missing English words.
inline constexpr std::size_t MISSING_WORD_CUT = 128;

// The colour of a rare English word of the rank (RARE_RANK_FROM or more); 0 below it.
std::uint32_t rare_band_colour(int rank);

// Whether the English word is a possessive ("John's", "boxes'") whose stem wl_english2 holds.
bool known_possessive(std::string_view word);

// Colours the records tok_floor to tok_end in run.src, with the pane's redrawing off until the
// end: collocations (gl_COLOR_COLLOCATIONS), English words missing from the corpus
// (gl_COLOR_MISSING), hard and rare English words (gl_COLOR_HARD, gl_COLOR_RARE), the words of
// uncertain stress (gl_STRESS_MODE with gl_STRESS_COLORING; above
// STRESS_COLOURING_QUESTION_ABOVE records only when the user does not decline), and "на" before a
// short dative pronoun (gl_STRESS_MODE with gl_TEXT_COLORING). Nothing of the English words and
// the stress words in the main window's lookup copy. Progress on the run's status line.
void colour_checked_text(const engine_run& run);
