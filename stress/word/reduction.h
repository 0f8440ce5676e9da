// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/reduction.h: the pronunciation spelling of a stressed word, and the way back from a
// pronunciation spelling to the written word.
#pragma once
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

// Markers of a pronunciation spelling, written upper case whatever the case of the word: Ъ for a
// written а or я spoken as ъ, Й for the glide of a final я, Т for the т of the reduced endings.
inline constexpr char MARKER_REDUCED = '\xDA';
inline constexpr char MARKER_GLIDE = '\xC9';
inline constexpr char MARKER_T = '\xD2';

// A word longer than this is left as it is (result 1, no morphology queries).
inline constexpr std::size_t MAX_REDUCTION_WORD = 127;

// What reduction answers: a stressed final reduced by a rule that does not depend on the
// neighbours; the context given did not settle how the word is spoken; anything else.
inline constexpr int REDUCTION_FIXED = 2;
inline constexpr int REDUCTION_UNDECIDED = -1;
inline constexpr int REDUCTION_PLAIN = 1;

// Rewrites the stressed word in place into its pronunciation spelling, with prev and next the
// neighbouring words of the phrase (empty when absent): reduced finals, devoiced consonants, the
// final consonant assimilated to next. The result is at most one byte longer. When log is given,
// words no rule settles are appended to it as lines "<digit> <word>\r\n". Returns
// REDUCTION_FIXED, REDUCTION_UNDECIDED or REDUCTION_PLAIN; an empty word gives REDUCTION_PLAIN.
int reduction(std::string_view prev, std::string_view next, std::string& word, std::FILE* log);

// 1 when the neighbours may decide how the word is spoken: it ends, without regard to case, in а,
// я, ат or ят, the only finals whose reduction any rule leaves to the context. reduction never
// answers REDUCTION_UNDECIDED for a word (marked or not) that gives 0 here.
int reduction_may_be_undecided(std::string_view word);

// Rewrites a final я, а, ят or ат as reduced, whatever the word: 1; -1, the word unchanged, when
// it ends otherwise or is too short. An empty word shows the box "DDD" and gives -1.
int force_reduction(std::string& word);

// The way back. Each applies the first of its rules that matches, compares endings without regard
// to case, writes lower case and never lengthens the word; 1 when a rule rewrote it, else 0.

// Turns the reduced or stressed final of a stressed or pronunciation spelling back into the
// written ending, dropping the final syllable's stress mark.
int unreduction(std::string& word);
// unreduction for a text the program marked: the finals it writes for the ear (ЙЪ, ЙЪт, Ъ, `ЪТ)
// are read back only where their capitals stand in a word that also has small letters, so a
// word in capitals throughout loses only a stressed final, and keeps its capitals.
int unreduction_of_marked_text(std::string& word);
// 1 when the unmarked word is one of the known spellings written the way they are spoken
// (compared whole, without regard to case); else 0.
int is_for_unreduction(std::string_view word);
// Rewrites the ending of such a spelling into the written ending.
int unreduction2(std::string& word);
// unreduction2 without its two whole-word cases and with a general rule for a final ът.
int unreduction3(std::string& word);
// The known spellings of is_for_unreduction, in their table's order (sorted once the built-in
// tables are).
std::span<const char*> unreduction_spellings();
