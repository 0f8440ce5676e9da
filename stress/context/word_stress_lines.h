// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/word_stress_lines.h: the line of the word-lookup display that tells what the
// stress lists and the context statistics say of a word.
#pragma once
#include <string>
#include <string_view>

// notes = what the stress lists say of the word: "prefer: <value>" (b_S3_prefer), "(problem)"
// (b_S3_problem), "skip" (b_S3_skip), "manual: <value>" (b_S3_manual), "(КЛИТИКА)"
// (gl_fixed_without_stress), each after the first in its joined form (" (problem)", ", skip",
// ", manual: ", " (КЛИТИКА)"); in maintainer mode, after a note, ", from nonlemma: " and the known
// form's stress; then " | " and the context statistics (print_stress_concat_stat) when there are
// any. 1 when a list note was written, else 0 (the caller then shows nothing).
int print_stress_prefer_problem_skip_manual(std::string_view word, std::string& notes);
