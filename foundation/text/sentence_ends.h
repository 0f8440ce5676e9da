// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/sentence_ends.h: what the separator between two words says about lines and
// sentences.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// A separator longer than this ends a sentence whatever it holds.
inline constexpr std::size_t SENTENCE_END_LONG_SEPARATOR = 30;

// The line breaks of one separator. Exactly one of the four flags is 1. cr_count tells a single
// line break from a paragraph break: pane text ends its lines with a lone CR.
struct empty_info {
    std::uint8_t lf_only = 0;   // LF but no CR
    std::uint8_t cr_only = 0;   // CR but not the pair CR LF
    std::uint8_t crlf = 0;      // the pair CR LF somewhere
    std::uint8_t no_break = 0;  // neither CR nor LF
    std::int32_t cr_count = 0;  // the CRs of the separator; 0 with no_break and with lf_only
};

// Clears info, then sets the flag of the first test that holds: CR LF, CR, LF, none; counts the
// CRs unless no_break was set.
void GetEmptyInfo(empty_info& info, std::string_view separator);
// 1 when the separator ends a sentence: ". ", "; ", " — ", an empty line, a separator longer than
// SENTENCE_END_LONG_SEPARATOR and the other fixed forms of end mark, quote, bracket, dash and line
// break that texts use; 0 otherwise, and for an empty separator.
int IsEndOfSentence(std::string_view separator);
// 1 when the separator is ".", "!" or "?" followed by one or two line breaks (CR or LF) and
// optionally one TAB; 0 otherwise.
int IsEndOfSentenceNewLine(std::string_view separator);
