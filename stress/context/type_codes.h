// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/type_codes.h: short codes that sum up a word's grammatical readings and its
// places in the stress lists, with which the context stress entries of a word are reviewed.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Each part get_types_string appends is cut to this many bytes.
inline constexpr std::size_t TYPE_CODE_PART_MAX = 63;
// The verb slots get_types_string lists, and the readings that get their own slot lists.
inline constexpr int TYPE_CODE_VERB_SLOTS = 57;
inline constexpr int TYPE_CODE_VERB_READINGS = 4;
// The noun and adjective readings that get a "-GPD(slot)" detail.
inline constexpr int TYPE_CODE_DETAILS = 3;

// Appends the type code of the word to out: "NO" for a word the full-form table lacks; else the
// letter codes (a letter alone for a count of 1, the letter and "0" + count for more, nothing for
// 0) in this order: "v" and the verb part ("+" imperative, "@" participle or gerund, else "=",
// then each verb slot of the word and "_", the last "_" dropped; with several verb readings the
// slot list of each of the first four in parentheses when they differ), "n" and a "-GPD(slot)"
// detail for each of the first three noun readings the noun facts answer, "a" and its details,
// then d (adverb row "188"), t ("trans"), c ("cult"), b ("abbr"), R (rows "189" to "192"), p
// (proper names), B ("306"), N (numerals), the byte 0xCC for rows "903", "90", "91", "93", "95",
// "100", "102", U ("unclassified"), and the first type name when these still do not account for
// every reading. A class is counted only while the ones before it leave readings unaccounted for.
void get_types_string(std::string_view word, std::string& out);

// out (emptied first) = the word's extra codes: "_pl", "_fm", "_sr", "_ml" for the noun lists
// b_str_adj_noun_pl, _fem, _sreden, _male; "_RD2" (also is_stress_reduction_ONLY) or "_RD3" for a
// word undecided without context; "_CL" for a word of gl_fixed_without_stress; "_REPL" for one of
// b_audio_replace; "_H" for a problem word; "_P" for a word that is none of: a problem word, in
// b_S3_prefer, is_stress_reduction_ONLY, in gl_fixed_without_stress.
void get_types_string_EXTRA(std::string_view word, std::string& out);

// Whether the word is a clitic: one of gl_fixed_without_stress (without regard to case).
bool is_clitic(std::string_view word);

// 1 when the word is a problem word without regard to case: in b_S3_problem or in the built-in
// gl_fixed_problem_red; 0 otherwise and for an empty word.
int is_problem_red(std::string_view word);
