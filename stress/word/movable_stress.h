// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/movable_stress.h: whether a word's stress or pronunciation depends on its
// neighbours, asked before the context-stress tables are searched.
#pragma once
#include <string_view>

// A word is undecided without context when it is a known form with a marked stressed form whose
// pronunciation spelling, made with no neighbours, answers that the neighbours decide. Unknown and
// unmarked words never are. None of the tests below changes the word.

// 1 when the word is in b_S3_bulk or b_S3_manual or undecided without context, and not in
// b_S3_skip; else 0.
int is_stress_movable(std::string_view word);
// 1 when the word is undecided without context; else 0.
int is_stress_reduction(std::string_view word);
// For a word ending in -я or -а (or, over three bytes, -ят; over two, -ат): 2 when the
// pronunciation of its stressed spelling (the last of its free-stress alternatives, the word
// itself when it carries a backquote, else its stressed form) is undecided without neighbours or
// the word is one of gl_context_final_words; 1 when that final is always reduced; else 0. 0 for
// every other word.
int is_stress_reduction2(std::string_view word);
// 1 when is_stress_reduction2 gives 2 and the word is in b_S3_bulk or gl_context_final_movable;
// else 0.
int is_stress_reduction_THREE(std::string_view word);
// 1 when the word is undecided without context and neither in b_S3_bulk nor in
// gl_context_final_not_only; else 0.
int is_stress_reduction_ONLY(std::string_view word);
