// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/pronunciation.h: the pronunciation note of a Bulgarian word and its display line.
#pragma once
#include "platform/pane.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Words, pronunciations and the pronunciation note hold at most this many bytes; a display line
// at most the second.
inline constexpr std::size_t WORD_FACT_CUT = 127;
inline constexpr std::size_t WORD_FACT_LINE_CUT = 1023;

// The colours of the blocks: the pronunciation, the word part of a line, its notes, the plain text.
inline constexpr std::uint32_t COL_PRONUNCIATION = 0x271FCA;
inline constexpr std::uint32_t COL_WORD_PART = 0xFF2A7F;
inline constexpr std::uint32_t COL_FACT_NOTES = 0x878787;
inline constexpr std::uint32_t COL_FACT_PLAIN = 0x010101;

// out = the pronunciation note of a word (which may carry stress marks): from b_audio_reduction
// (" (set: reduct)" added when the word came stressed and its plain spelling is listed), from
// b_audio_replace, else the reduction of the word's stressed form (of the word itself when it has
// no paradigm); "%s -> %s" when the reduction differs from its source. Empty for a list entry
// without a value. Reads the stress services' reduction and get_stress_from_nonlemma.
void GetReductionInfo(std::string_view word, std::string& out);

// Appends "%s (произношение)" (or "%s -> %s (произношение)") with one line end: the word's
// pronunciation from b_audio_reduction, b_audio_replace or the reduction of its stressed form;
// the pronunciation crimson, the rest grey. A b_audio_reduction entry without a value shows the box
// "Comment missing in audio_reduction! %s" and prints nothing; nothing either when there is no
// stressed form or its reading is undecided.
void PrintReductionInfo(platform::Pane* pane, std::string_view word);
