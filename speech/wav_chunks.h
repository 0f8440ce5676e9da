// SPDX-License-Identifier: GPL-2.0-or-later
// speech/wav_chunks.h: a long reading cut into numbered WAV chunks at sentence pauses, and the
// three shell scripts that encode every chunk to Opus at 8, 16 and 48 kbit/s.
#pragma once
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/base/file_handles.h"

// A chunk is cut only after more records than this since the chunk began, and while more than
// CHUNK_TAIL_RECORDS remain before the end of the token array.
inline constexpr std::ptrdiff_t CHUNK_MIN_RECORDS = 9'000;
inline constexpr std::ptrdiff_t CHUNK_TAIL_RECORDS = 1'000;
// Every this many chunks a script waits for its encoders, so at most so many run side by side.
inline constexpr int ENCODERS_AT_ONCE = 3;
// The encoder's program name, in the data folder or else on the search path.
inline constexpr std::string_view ENCODER_NAME = "opusenc";
// The bit rates of the three scripts, and the one of direct encoding.
inline constexpr std::array<int, 3> SCRIPT_BIT_RATES = {8, 16, 48};
inline constexpr int DIRECT_BIT_RATE = 16;

// Opens the WAV at path as gl_fl_audio8 with its header, gl_len_audio8 0: false, and no output,
// when it cannot be created. Finishing writes both sizes from gl_len_audio8 into the header and
// closes it; nothing without an open output.
bool open_wav_output(const std::filesystem::path& path);
// The same for the gl_fl_audio8 the caller opened: its header, gl_len_audio8 0.
bool start_wav_output();
void finish_wav_output();

// The encoder: the data folder's ENCODER_NAME when there is one, else the bare name, which the
// system finds on its search path.
std::filesystem::path encoder_path();

// The encoder's command line for one WAV at a bit rate, as a script line: every word in single
// quotes, "--framesize 60" below 48 kbit/s, the Opus file "<folder>/<rate, two digits>_<wav
// name>.opus", the line ended by " &" so that the script goes on at once.
std::string encoder_line(const std::filesystem::path& encoder, int rate,
                         const std::filesystem::path& folder, const std::string& wav_name);

// The WAV chunks of one reading of a whole text. The first chunk is the WAV the reading opened
// (gl_fl_audio8); each cut finishes it, encodes it at once when direct encoding is on, writes its
// script lines and opens the next chunk "%04d.wav" (or "%04d_<dropped file's name>.wav" beside a
// dropped file) in the same folder.
class wav_chunks {
public:
    struct setup {
        std::filesystem::path folder;   // where the chunks go
        std::string first_name;         // the open WAV's file name (UTF-8, with ".wav")
        std::string dropped_name;       // the dropped file's name (UTF-8), empty when none
        std::filesystem::path encoder;  // encoder_path()
        std::array<std::filesystem::path, 3> scripts;  // "_08.sh", "_16.sh", "_48.sh"
        bool direct = false;                           // start the encoder on every finished chunk
        std::ptrdiff_t first_record = 0;
    };
    explicit wav_chunks(setup s);

    // After a sentence-level pause at the record: cuts a chunk when more than CHUNK_MIN_RECORDS
    // records lie between the chunk's first record and this one and more than CHUNK_TAIL_RECORDS
    // remain before records_end. false when the next chunk cannot be created: the box "Cannot
    // create <path>" (caption "Oops!") and the reading is to end as a cancel does.
    bool at_sentence_pause(std::ptrdiff_t record, std::ptrdiff_t records_end);

    // The record ends the book's annotation: while the first chunk still begins at the record the
    // reading began with, it begins at this record, so the first cut counts from here.
    void restart_first_chunk_at(std::ptrdiff_t record);

    // After the reading (also a canceled one): finishes the open chunk, encodes it at once when
    // direct encoding is on and the reading was not canceled, writes its script lines, ends and
    // closes the scripts.
    void finish(bool canceled);

    int chunk() const { return chunk_; }
    const std::filesystem::path& folder() const { return setup_.folder; }
    const std::string& first_name() const { return setup_.first_name; }

private:
    void close_chunk(bool encode_now);
    void write_script_lines();

    setup setup_;
    int chunk_ = 1;
    std::ptrdiff_t chunk_first_ = 0;
    std::string name_;  // the open chunk's file name
    bool open_ = true;  // the chunk named name_ was created
    std::array<FilePtr, 3> scripts_;
};
