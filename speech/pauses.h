// SPDX-License-Identifier: GPL-2.0-or-later
// speech/pauses.h: the pause before a word read aloud, chosen by the separator in front of it and
// the words around it; some separators are spoken ("бележка", "звездичка", "процента", "номер").
#pragma once
#include <cstdio>

#include "foundation/text/tokens.h"

// Silence units (SILENCE_UNIT_BYTES each) of the pauses.
inline constexpr unsigned PAUSE_NUMBERED_LINE = 30;
inline constexpr unsigned PAUSE_INDENTED_LINE = 14;
inline constexpr unsigned PAUSE_NOTE = 12;
inline constexpr unsigned PAUSE_COLON = 12;
inline constexpr unsigned PAUSE_COMMA = 7;
inline constexpr unsigned PAUSE_CLOSING_BRACKET = 7;
inline constexpr unsigned PAUSE_CLAUSE = 7;
inline constexpr unsigned PAUSE_OPENING_BRACKET = 6;
inline constexpr unsigned PAUSE_NUMBER_SIGN = 6;
inline constexpr unsigned PAUSE_CLITIC_I = 5;
inline constexpr unsigned PAUSE_QUOTE = 4;
inline constexpr unsigned PAUSE_LIST_CONJUNCTION = 2;
inline constexpr unsigned PAUSE_COMMA_CHE = 2;

// What a conjunction "и" or "или" asks for, by the words around it.
struct conjunction_flags {
    bool clause_i = false;  // "и" or "или" opening a clause ("и който", "или ако" ...)
    bool clitic_i = false;    // "и" before an unstressed pronoun ("и ме")
    bool clitic_ili = false;  // "или" before one
};

// The flags of the token, a record of the right-pane array; range_first says it is the first
// record read, which has no previous word.
conjunction_flags find_conjunction_flags(sen_pos token, bool range_first);

struct pause_outcome {
    // A sentence-level pause was appended: only here may the reading cut a WAV chunk.
    bool sentence_level = false;
    // The pause rule read the word too (a note or asterisk number): the record is finished.
    bool record_done = false;
};

// Appends the pause for the separator before the token to the WAV being written, as the first of
// the pause rules that applies asks: silence units, the sentence pause or spoken marks (read_8
// and read_number with the `missing` log). In dictionary mode a separator opening with ";" gives
// the knock clip through read_3_7 (listed in gl_fl_audio_bulk) instead of the sentence pause.
// With b_english_ao82 empty nothing is appended, but the outcome is the same.
pause_outcome read_pause(sen_pos token, bool range_first, const conjunction_flags& flags,
                         bool dictionary_mode, std::FILE* missing);
