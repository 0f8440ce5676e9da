// SPDX-License-Identifier: GPL-2.0-or-later
// speller/first_suggestion.h: the first suggestion of a word, for the word-input dialog and the
// syllable splitter.
#pragma once
#include <string>
#include <string_view>

// Checks the word once with get_lensug into glSug, with gl_TREAT_AS_UNKNOWN off for the call,
// and puts its first single-word suggestion (cut to FIRST_SUGGESTION_CUT) into out. 0 when the
// word is empty, when the check accepted it or found it risky, a better synonym or a dialect word
// (unless gl_ALLWAYS_SUGGEST is on), when the annotation holds no suggestion, and when no
// alternative before a note is a single word.
int get_first_nonsplit_suggestion(std::string_view word, std::string& out);

// The same, with the first alternative whatever it holds, blanks included.
int get_first_suggestion(std::string_view word, std::string& out);
