// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/panes/transcription.h: an English word's transcription from the English-Bulgarian
// list.
#pragma once
#include <string>
#include <string_view>

// A transcription handed out is cut to this many characters.
inline constexpr std::size_t TRANSCRIPTION_MAX = 35;

// Looks the word up, without regard to case, in the English-Bulgarian list. When its value holds a
// bracket group that is a transcription (its first "[" to the first "]" after it), out receives
// the group with its brackets and the result is 1; otherwise out is empty and the result is -1.
int GetTranscription(std::string_view word, std::string& out);

// As GetTranscription, but a group that opens with a label in capitals ("[US kæt ...]") gives only
// the first transcription after the label, in brackets. A transcription of one character is
// reported in the box "Something is wrong with the transcription: <word>" and still returned.
int GetTranscriptionFirstOnly(std::string_view word, std::string& out);
