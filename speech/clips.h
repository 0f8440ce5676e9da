// SPDX-License-Identifier: GPL-2.0-or-later
// speech/clips.h: the clip of one word written into the output folder "audio_opus" of the data
// folder for the outside player: an English clip of sets 0 to 7 copied out of its archive as an
// Opus file, a Bulgarian word of set 8 written as a WAV from its recorded pieces (and played at
// once), and the Bulgarian translation queued after an English word.
//
// These routines run inside a pronunciation request, which makes the output folder current and
// opens the request's script; each returns with the output folder current again. Words and names
// are Windows-1251; the script and the paths given to the player are UTF-8.
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/file_handles.h"

// The output folder below the data folder, and the longest part of a name a clip file keeps.
inline constexpr std::string_view AUDIO_OUTPUT_FOLDER = "audio_opus";
inline constexpr std::size_t CLIP_NAME_MAX = 196;
// The waits before a Bulgarian word starts a player that may still play the last one: first, then
// between two looks, and at most in all.
inline constexpr std::int64_t PLAYER_FIRST_WAIT_US = 50'000;
inline constexpr std::int64_t PLAYER_LOOK_WAIT_US = 10'000;
inline constexpr std::int64_t PLAYER_WAIT_MAX_US = 10'000'000;

// The output folder: "audio_opus" of the data folder (the current folder while start-up has set
// none).
std::filesystem::path audio_output_folder();

// The safe file name of a clip: the name cut to CLIP_NAME_MAX bytes, "." and the extension, made
// safe by fix_file_name.
std::string clip_file_name(std::string_view name, std::string_view extension);

// English clip: the clip of `key` (the name itself when key is empty) in index list `list` (79 to
// 86) copied out of its archive into "<set>/<name>.opus" of the output folder. With play 1 and
// gl_AUDIO_GER off the clip is added to the playlist and, when the request has a script, to the
// script under the title "<set> <name>". 0 on success; -1 for a key the list lacks, an output
// folder that is not current ("Wrong folder!"), an archive that cannot be opened, a clip file that
// cannot be created (one refused for lack of access is opened by the desktop instead) or a broken
// index value ("Broken File").
int say_word_internal(std::string_view name, int list, int play, std::string_view key = {});

// Bulgarian word of set 8 (list 87): its WAV written into "8" of the output folder, from its
// piece list when b_english_ao82 holds it, else from read_8. With play 1 and gl_AUDIO_GER off the
// player is started on it in that folder (see start_player_on_wav). 1 when the word was handled,
// -1 when set 8 has no index entries or its archive cannot be opened. A WAV that cannot be
// created shows one "Oops!" box and plays nothing. `written` gets the WAV's path, empty when none
// was written; `sounds` whether it holds any samples.
int say_word_internal8(std::string_view word, int list, int play,
                       std::filesystem::path* written = nullptr, bool* sounds = nullptr);

// The WAV of a word from its piece list (b_english_ao82): "<stored key>.wav" (made safe) in the
// current folder, the header and the pieces in order ("%s missing in audio8" for a piece set 8
// lacks), however long they are. The file name written; empty when the word has no piece list,
// no piece was found, or the file cannot be created (one "Oops!" box).
std::string audio_export(std::string_view word, int list);

// The Bulgarian translation after an English word (gl_AUDIO_BG_AFTER_EN): the value of the word
// in "hard", else its translation line, up to the first "," or ";", blanks made "_", pronounced
// from set 8. 0 when switched off or the word does not begin with a Latin letter; -1 when set 8
// has no index entries or the word has no translation; with play 1 the result of
// say_word_internal8; with play 0 the WAV is queued in the playlist and the script (0, or the
// flush's error), nothing when the request has no script.
int fake_bg_audio(std::string_view word, int set, int play);

// Starts the program with the arguments in the folder (the current one when empty), once, and
// again at once with gl_AUDIO_REPEAT; "Failed to open player!" (caption "Oops!") when the first
// start fails.
void start_player_process(std::u16string program, std::vector<std::u16string> arguments,
                          std::u16string folder);

// The player (dir_PlayerExeA) on the WAV, given by its name alone, in folder: the words of
// PLAYER_OPTIONS, then the name. A player whose path holds "ffplay" or "mplayer" is first given
// time to end the word it plays: 50 ms, then, while the player last started still runs, events
// are handled and 10 ms waited, at most 10 s in all.
void start_player_on_wav(std::string_view wav_name, const std::filesystem::path& folder);

// The words of PLAYER_OPTIONS in UTF-16, split at blanks.
std::vector<std::u16string> player_option_words();

// Adds the clip at path to the playlist and, when the request's script is open, its line: a
// comment with the title, then the player, the option words and the path, each shell-quoted.
void queue_clip(std::string_view title, const std::filesystem::path& path);

// ---- state (defined in speech/state.cpp) ----

// The clips of the request, in order; emptied as each request starts.
extern std::vector<std::filesystem::path> gl_audio_playlist;
// The request's script ("__bulk_<word>.sh") while it is being written, and its path.
extern FilePtr gl_fl_audio_bulk_eng;
extern std::filesystem::path gl_audio_script;
