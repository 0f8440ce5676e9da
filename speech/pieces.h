// SPDX-License-Identifier: GPL-2.0-or-later
// speech/pieces.h: the recorded Bulgarian speech: a key's pieces of set 8 gathered into the work
// buffer and appended to the WAV being written, silences, and the readers that fall back on
// syllables and letter names.
//
// Every append needs an open WAV output: gl_fl_audio8 holding its 46-byte header, gl_len_audio8
// counting the sample bytes after it. Whoever opens the output sets the count to 0 and completes
// the header from it afterwards (fix_wav_header). All keys are Windows-1251.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "foundation/base/file_handles.h"

// A silence unit: 50 ms of 16-bit mono 48 kHz samples.
inline constexpr std::size_t SILENCE_UNIT_BYTES = 4'800;
// The pause after a sentence.
inline constexpr std::size_t SENTENCE_PAUSE_BYTES = 57'130;

// Gathers the pieces of the key's piece list (b_english_ao82, looked up without regard to case)
// into dst, replacing what it held: the bytes placed, or -1 when the key has no piece list. A
// piece that set 8 lacks shows "%s missing in audio8" (caption "Oops!") and is skipped.
std::int64_t fill_buffer8(std::string_view key, std::string& dst);

// Appends bytes to the WAV output and adds their count to gl_len_audio8.
void append_audio8(std::string_view pcm);

// Appends the recording of the key: 1 when it was appended, -1 otherwise (nothing appended when
// b_english_ao82 is empty). `n` names the caller's context and changes nothing; `missing` is the
// caller's log of missing pieces, or none.
int read_8(std::string_view key, int n, std::FILE* missing);
// Appends the recording of the key exactly as listed: 1, or -1 and the box "|%s|" (caption
// "Oops!") when it has none.
int read_8_no_search(std::string_view key, int n);
// Appends `count` silence units, or the sentence pause: 1; -1 and nothing appended while
// b_english_ao82 is empty.
int read_8_silence(unsigned count);
int read_8_silence_057();
// Reads the word by syllables from the piece lists; nothing for a text that holds "_".
int read_sylables8(std::string_view word, std::FILE* missing);
// Spells the text character by character with the recorded names of letters, digits and signs.
int read_letter_by_letter(std::string_view text, std::FILE* missing);
// Reads an English or Latin word with Bulgarian pieces; -1 when it cannot.
int read_latin(std::string_view word, std::FILE* missing);

// ---- state (defined in speech/state.cpp) ----

// The work buffer that holds the samples of one key; it grows as a key needs.
extern std::string gl_buffer8;
// The WAV being written, and the sample bytes appended to it since its header.
extern FilePtr gl_fl_audio8;
extern std::int64_t gl_len_audio8;
