// SPDX-License-Identifier: GPL-2.0-or-later
// speech/audio.h: the nine audio sets: their archives opened at start-up or on first use, the
// index values that say where a clip lies, and one clip cut out of its archive.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/base/file_handles.h"

// Sets 0 to 8; the index list of set N is word list LIST_B_ENGLISH_AO0 + N.
inline constexpr int gl_audio_fl_ct = 9;
// The archive of a set: this file in the set's folder "audioN" of the data folder.
inline constexpr std::string_view AUDIO_ARCHIVE = "audio";

// Where a clip lies in its archive, as an index value gives it once unmasked.
struct ao_index_value {
    std::uint64_t offset = 0;
    std::int64_t length = 0;
};

// The data folder: where start-up found it (dir_alt), else the current folder.
std::filesystem::path audio_data_folder();

// The set's folder below the data folder, as the boxes name it: "./audio3" for set 3.
std::string audio_folder_name(int set);

// Unmasks the stored value of the key: the leading decimal number is the offset, the number after
// the first blank the length, both undone with the stored key's bytes (speech/audio_masks.h).
// nullopt for a value without a blank (or none at all) and for a length that comes out below 0.
std::optional<ao_index_value> unmask_ao_index_value(std::string_view stored_key,
                                                    std::string_view value);

// open_audio_files of start-up, once the word lists are loaded: for every set whose index list has
// entries, opens its archive from the data folder (dir_alt) into gl_audio_fl. A missing set folder
// shows "Папката
// ./audioN липсва!" (caption "Oops!") and the set stays closed; a folder without an archive stays
// closed without a word. The current folder is the same afterwards.
void open_audio_files_now();

// Opens the set's archive when it is not open yet; a missing set folder shows "Липсва папката
// ./audioN" (caption "Oops!"). False when the archive is still not open. The current folder is
// the same afterwards.
bool open_audio_file(int set);

// Appends the clip of the key in index list `list` (LIST_B_ENGLISH_AO0 to LIST_B_ENGLISH_AO8) to
// dst and returns its length in bytes from the index. -1, nothing appended: a list outside those,
// a key the list lacks (looked up without regard to case), an archive that cannot be opened, or a
// broken index value (the box "Broken File", caption "Oops!"). A clip of set 8 comes from gl_BIG8
// when that holds the archive, any other from its archive file; what of the clip lies past the
// end of the archive (or of gl_BIG8) comes as zeros, so the length appended is always the index's.
std::int64_t audio_to_buffer(std::string_view key, int list, std::string& dst);

// ---- state (defined in speech/state.cpp) ----

// The open archives by set number, each open for reading until the process ends; none where a
// set has not been opened.
extern std::array<FilePtr, gl_audio_fl_ct> gl_audio_fl;
// The whole archive of set 8 in memory (byte 0 is archive offset 0), empty when not loaded.
extern std::string gl_BIG8;
