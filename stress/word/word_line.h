// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/word_line.h: the word line of the word-lookup display: the word as stressed, its
// rank and its analyses.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The word line is cut to this many bytes before its warning and its pronunciation note (at most
// WORD_LINE_NOTE_MAX bytes) are added.
inline constexpr std::size_t WORD_LINE_MAX = 1023;
inline constexpr std::size_t WORD_LINE_NOTE_MAX = 127;

// line = "<shown form> <rank> <type string>" (the rank, its value in b_bulgarian, and the type
// string, GetBgType_WithStress, each only when there is one; with the morphology not loaded
// (LOAD_BG 0) the word and its rank alone). The shown form is the word stressed from its lemma
// when its full-form record has one analysis, else as a known form (get_stress_from_nonlemma),
// unless the word is in b_S3_manual (never stressed) or, with several analyses, in b_S3_bulk; the
// word itself when no stress is found. A found stress whose "lemma_type" key b_stress_file32 holds
// (with b_stress_file3 loaded) adds " непроверено ударение", and so does the guessed stress shown
// for a word the morphology does not know (guess_unknown_word_stress); a pronunciation note
// (GetReductionInfo) adds "; " and the note. 1, or 0 with line empty for an empty word.
int word_PLUS_rank_PLUS_type_string(std::string_view word, std::string& line);
