// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/preferred_stress.h: the one stressed spelling written for a word when its context
// does not decide, whether a spelling is that one, and where its stress stands in the plain word.
#pragma once
#include <string>
#include <string_view>

// The preferred stress is cut to this many bytes.
inline constexpr std::size_t MAX_PREFERRED_STRESS = 63;
// is_preferred_stress looks at most at this many bytes of the spelling it is given.
inline constexpr std::size_t PREFERRED_STRESS_PROBE = 33;

// out = the preferred stressed spelling of the plain word: the word itself for a word without a
// stress of its own, the value of b_S3_prefer, the stress of its paradigm, the stress lists, or the
// built-in table; a pronunciation spelling of that table is turned back and looked up again; a
// word the morphology does not know, of two or more syllables in Cyrillic letters only, then
// takes the stress guessed from the store's checked stresses (guess_unknown_word_stress).
// Empty when no source decides (a box for a word without a blank or Latin letter), and for a
// faulty entry (with a box).
void get_preferred_stress(std::string_view word, std::string& out);
// 1 when the preferred stress of the spelling's plain word equals the whole spelling without
// regard to case; else 0.
int is_preferred_stress(std::string_view stressed);
// The position in the plain word of the vowel under the last stress mark of the preferred stress
// from b_S3_prefer, the paradigm or the stress lists; second = that of the first mark when there
// are two or more, else -1. Each position is the mark's place in the stressed spelling less the
// marks (backquotes and apostrophes) before it; a position outside the word, no mark or no
// source gives -1.
int get_preferred_stress_offset(std::string_view word, int& second);
// 1 when the word is common enough: in the main list with no rank or a rank of at least
// 5000 - limit, or in the corpus list with no rank or a rank below limit; 0 for the "най-" and
// "по-" forms and for words in neither list.
int is_rank_below(std::string_view word, unsigned limit);
