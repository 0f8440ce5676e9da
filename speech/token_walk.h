// SPDX-License-Identifier: GPL-2.0-or-later
// speech/token_walk.h: one walk of a reading aloud over a token array, and the reader of a token
// that mixes scripts, digits and signs; shared by the reading's loop and its word rules.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "foundation/text/tokens.h"

namespace platform {
class Window;
}
class wav_chunks;

// Reads the token run by run, left to right, with no pause between runs: Bulgarian letters with
// read_8, Latin letters with read_latin (a run it cannot read shows "DDD 8", caption "Oops!", and
// is left out), digits with read_number, any other characters up to the next letter or digit with
// read_letter_by_letter. A stress mark (backquote or apostrophe) right before a Bulgarian letter
// belongs to that letter's run, so a stressed word is never cut at its mark. `n` changes nothing;
// `missing` is the caller's log of missing pieces, or none. 1; an empty token reads nothing.
int read_8_complex(std::string_view token, int n, std::FILE* missing);

// True when the word begins with a Bulgarian letter, or with a stress mark before one.
bool begins_bulgarian(std::string_view word);

// A range of more records than this is a long reading: it loads set 8 into memory, writes the
// side files and the encoder scripts.
inline constexpr std::ptrdiff_t LONG_READING_RECORDS = 4;

// One walk over the records [first, end) of a token array, the right pane's.
struct token_walk {
    sen_pos first;
    sen_pos end;
    // The caller's log of missing pieces, or none.
    std::FILE* missing = nullptr;
    // Maintainer dictionary mode: pauses between scripts, the knock at ";".
    bool dictionary_mode = false;
    // The label that shows the progress and "AUDIO CANCELED!", or none.
    platform::Window* label = nullptr;
    // The chunks of a whole text, asked at every sentence-level pause; none for a selection,
    // which is never cut.
    wav_chunks* chunks = nullptr;
    // The list of the phrases found as recordings ("_concatenations") of a long reading, or none.
    std::FILE* phrases = nullptr;
};
