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
#include <vector>

#include "foundation/base/file_handles.h"
#include "speech/syllables.h"

namespace platform {
class Window;
}

// A silence unit: 50 ms of 16-bit mono 48 kHz samples.
inline constexpr std::size_t SILENCE_UNIT_BYTES = 4'800;
// The pause after a sentence.
inline constexpr std::size_t SENTENCE_PAUSE_BYTES = 57'130;
// A recording longer than this loses its tail when read_8 appends it.
inline constexpr std::size_t TAIL_CUT_ABOVE = 10'000;
// The tails cut off a recording: most keys, the short words, "се".
inline constexpr std::size_t TAIL_CUT = 1'920;
inline constexpr std::size_t TAIL_CUT_SHORT = 960;
inline constexpr std::size_t TAIL_CUT_LONG = 4'800;
// A piece name of set 8 is looked up with at most this many characters; a longer one is cut.
inline constexpr std::size_t PIECE_KEY_MAX = 19;
// The copies read_8 makes of a key for its retries hold at most this many characters.
inline constexpr std::size_t READ8_KEY_MAX = 127;
// The frame of the stress check holds at most this many characters.
inline constexpr std::size_t STRESS_FRAME_MAX = 259;
// The readers calling one another (read_8, the syllables, the letters) nest at most this deep.
inline constexpr std::size_t READ_CHAIN_DEPTH_MAX = 24;
// The maintainer's recording folders below the data folder, in the order read_8_from_folder
// names them: the main pieces, the alternatives, the phrases, the words of the main list, the
// one-syllable words and the bulk recordings. None of them ships.
inline constexpr std::string_view REC_FOLDER_MAIN = "rec8_main";
inline constexpr std::string_view REC_FOLDER_ALT = "rec8_alt";
inline constexpr std::string_view REC_FOLDER_PHRASE = "rec8_phrase";
inline constexpr std::string_view REC_FOLDER_WORDS = "rec8_words";
inline constexpr std::string_view REC_FOLDER_ONE_SYLLABLE = "rec8_one_syllable";
inline constexpr std::string_view REC_FOLDER_BULK = "rec8_bulk";

// Gathers the pieces of the key's piece list (b_english_ao82, looked up without regard to case)
// into dst, replacing what it held: the bytes placed, or -1 when the key has no piece list. Each
// piece name is cut to PIECE_KEY_MAX characters; a piece that set 8 lacks shows "%s missing in
// audio8" (caption "Oops!") with the cut name and is skipped.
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
// Reads the word by syllables from the piece lists: 1 when it was read (by syllables, by a
// syllable retried with "ъ", or letter by letter); -1 and nothing read for an empty word or one
// that holds "_" (a phrase key). A syllable key ("3" + syllable) comes here when it has no
// recording: it is retried with an inserted "ъ" or spelled. The log gets a line for every
// syllable list read and every retry.
int read_sylables8(std::string_view word, std::FILE* missing);
// Spells the text character by character with the recorded names of letters, digits and signs,
// four silence units after each; a character without a name reads "чук" and is logged. The text
// that is the lone byte 127 reads "и" alone. -1 for an empty text (nothing read), else 1.
int read_letter_by_letter(std::string_view text, std::FILE* missing);
// Reads an English or Latin word with Bulgarian pieces: through its transcription, else its first
// Bulgarian name from the corpus, else its letter transliteration; a possessive "'s" adds "с" or
// "из". 1 when read; -1 when there is no way to read it (nothing appended). The caller's word
// stays as it is.
int read_latin(std::string_view word, std::FILE* missing);

// Appends the key's recording from the maintainer's folders below the data folder: 1 when one was
// appended (its silent ends and the list tail cut off); -1 otherwise. The first call that finds
// none of the folders turns gl_fg_wav7 (foundation/base/run_state.h) off. The current folder is
// the same afterwards.
int read_8_from_folder(std::string_view key);
// Reads the whole set-8 archive into gl_BIG8, the label (the text window's, or none) telling the
// user: 1 loaded now or before; when it fails the user is asked whether to go on slowly: 0 yes,
// -1 no. A failed allocation asks too; it never ends the program. 0 without a word when set 8 has
// no archive to read.
int fill_gl_BIG8(platform::Window* label);
// Opens "<prefix>_<dropped file's name>.wav" for binary writing in the dropped file's folder as
// gl_fl_audio8 (the caller writes its header and checks it): 1; -1 when nothing is dropped or its
// folder cannot be entered (the box "Cannot change to folder ..."). A trailing separator of
// gl_dropped is removed from it. name and folder, when given, receive the file's name and its
// folder. The current folder is the same afterwards.
int generate_gl_fl_audio8_from_dropped_audio(std::string_view prefix, std::string* name,
                                             std::string* folder);
// Whether automatic stressing of the key without its marks (both keys lose their first
// character, the kind mark) puts the stress where the key has it: 1 same, -1 different.
int is_stress_good_audio8(std::string_view stressed, std::string_view plain);
// The pieces of an expanded piece list re-keyed as runs of set 8 ("%.8X%X": CRC-32 and length of
// the run's samples), each key and a blank appended to out; a run grows while set 8 holds the key
// of the grown run. Returns the characters of the last write.
int concat_audio8_parts(std::string_view parts, std::string& out);
// The first stressed word of the text (the word around its first backquote or apostrophe, a
// leading "5" dropped; the clitics "д'а", "н'е", "н'и", "щ'е" passed over): 1 with the word in
// out; -1 when there is none or it has 128 characters or more.
int get_stress_word(std::string_view text, std::string& out);

// One reader's step in the chain of readers that call one another (read_8, the syllable reader,
// the letter reader), for as long as it lives. entered() is false when the chain is already
// working on the same tag and key, or is READ_CHAIN_DEPTH_MAX deep: the reader then reads
// nothing, and the log gets one line for that key in that chain.
class ReadChainStep {
public:
    ReadChainStep(std::string_view tag, std::string_view key, std::FILE* log);
    ~ReadChainStep();
    ReadChainStep(const ReadChainStep&) = delete;
    ReadChainStep& operator=(const ReadChainStep&) = delete;
    bool entered() const { return entered_; }

private:
    bool entered_ = false;
};

// ---- state (defined in speech/state.cpp) ----

// The work buffer that holds the samples of one key; it grows as a key needs.
extern std::string gl_buffer8;
// The WAV being written, and the sample bytes appended to it since its header.
extern FilePtr gl_fl_audio8;
extern std::int64_t gl_len_audio8;
// The keys read_8, the syllable reader and the letter reader are working on, outermost first, and
// those of them already logged as met again: a chain that comes back to one of its own keys stops
// there instead of going round for ever.
extern std::vector<std::string> gl_read_chain;
extern std::vector<std::string> gl_read_chain_logged;
