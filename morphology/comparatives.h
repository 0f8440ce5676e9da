// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/comparatives.h: the comparative prefix "по-" and the superlative prefix "най-":
// counting, stripping and checking them.
#pragma once
#include <cstddef>
#include <string_view>

// Prefix lengths in bytes; the counts below are multiples of them, so a caller skips the prefixes
// by adding the count to the word's start.
inline constexpr int NAI_PREFIX_BYTES = 4;
inline constexpr int PO_PREFIX_BYTES = 3;
// A "най-" counts only while the text from it on is longer than this (two letters after the
// hyphen), a "по-" only while it is longer than this (one letter after the hyphen).
inline constexpr std::size_t NAI_COUNTS_ABOVE = 5;
inline constexpr std::size_t PO_COUNTS_ABOVE = 4;
// The form joined from "по" and the rest is cut to this many bytes.
inline constexpr std::size_t MAX_JOINED_FORM = 511;
// Results of nai_many_po_once_WITH_CHECKS and nai_many_po_once_CONCAT.
inline constexpr int PREFIX_NONE = -1;
inline constexpr int CONCAT_FAILED = -2;
inline constexpr int CONCAT_NO_PREFIX = -3;

// 1 when the word can take "по-" or "най-": it has an analysis of an adjective row, of the adverb
// row "188" or of row "105", or is an aorist, passive or present active participle; else 0.
int passes_comparison_test(std::string_view w);
// The word past one leading "най-" (first letter in either case, "а" and "й" small only, so "НАЙ-"
// stays) when the word is longer than 5 characters, else past one leading "по-" when it is longer
// than 4; else the word itself.
std::string_view po_nai(std::string_view w);
// 4 × the number of leading "най-" prefixes (letters in any case).
int nai_ct(std::string_view w);
// 3 × the number of leading "по-" prefixes (letters in any case).
int po_ct(std::string_view w);
// 3 when the word (at least 5 characters) begins with "по-", else 0.
int po_once_ct(std::string_view w);
// nai_ct when the word has a leading "най-", else po_once_ct: a second "по-" never counts.
int nai_many_po_once(std::string_view w);
// The value of a b_bulgarian_po_nai entry whose word does compare with "по-" joined ("по-малко"),
// while "по" written apart before it is as often the distributive particle ("по малко на всеки"):
// only the check of "по" written apart skips such a word.
inline constexpr std::string_view PO_APART_ONLY = "apart";
// Whether "по-" before the word makes no comparative: b_bulgarian_po_nai holds it, without the
// value PO_APART_ONLY.
bool po_makes_no_comparative(std::string_view w);
// The prefix length (as nai_many_po_once) when the word is a true comparative or superlative: the
// rest is an adjective, an adverb (row "188"), a form of row "105" or an aorist, passive or present
// active participle, and for "по-" po_makes_no_comparative is false. 0 when the word has a
// prefix but fails; PREFIX_NONE when it has none.
int nai_many_po_once_WITH_CHECKS(std::string_view w);
// For a prefixed word whose joined spelling ("най" or "по" with the rest, no hyphen) is in
// b_bulgarian: the rank5000Int of the joined form when the rest passes the checks above (for "по-"
// also: the word itself is not in b_bulgarian_risk). CONCAT_FAILED when anything fails,
// CONCAT_NO_PREFIX when the word has neither prefix.
int nai_many_po_once_CONCAT(std::string_view w);
