// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/status_lines.h: one line per English word telling whether the dictionary knows it, its
// rank, its sets and how its definition begins; for a compound, the lines of its two parts joined.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pane.h"

// The status text of a line holds at most this many characters.
inline constexpr std::size_t STATUS_TEXT_MAX = 1024;
// A status line shows this many characters of the definition.
inline constexpr std::size_t STATUS_DEFINITION_SHOWN = 49;
// gl_transcription holds at most this many bytes, less one.
inline constexpr std::size_t TRANSCRIPTION_ROOM = 512;
// The part before a hyphen is cut to this many bytes when the hyphen is taken out.
inline constexpr std::size_t HYPHEN_FIRST_PART_MAX = 50;

// What follows the word on its status line (UTF-16): " +b"/" -b" (not in the English edition),
// the rank, " (rare, no rank)" or " -en", the word-set labels, " +h", " +h3", " +del", then two
// blanks and the first STATUS_DEFINITION_SHOWN characters of its b_en_bg definition as shown
// (sense numbers, no origin labels, display letters), all within STATUS_TEXT_MAX characters.
std::u16string status_text(std::string_view word);
// Appends the word and its status text as one line to the pane (nothing for a missing pane).
void PrintH(platform::Pane* pane, std::string_view word);

// Whether b_en_bg's value gives a usable transcription: the text between its first "[" and the
// next "]", unless it begins with "B", or with "A" not followed by "D" (those hold labels).
bool usable_transcription(std::string_view value, std::string& out);

// The words whose status lines PrintH_Triple prints, in order, and the transcriptions of the two
// parts of the split it printed ("?" for a part without one), or empty.
struct status_words {
    std::vector<std::string> words;
    std::string transcription;
};
status_words status_line_words(std::string_view word);
// Prints the status lines of status_line_words into the pane (which may be missing) and sets
// gl_transcription.
void PrintH_Triple(platform::Pane* pane, std::string_view word);

// The split form of a compound into out: a hyphenated word without its first hyphen, or the first
// split into two b_en_bg words (the second not an excluded ending) as "first-second"; empty for a
// word of three characters or fewer and a word with no such split.
void get_hyphen_info(std::string& out, std::string_view word);
