// SPDX-License-Identifier: GPL-2.0-or-later
// speech/wav_chunks.cpp: WAV chunks and the encoder scripts of a long reading.
#include "speech/wav_chunks.h"

#include <cstdio>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/files/run_counter.h"
#include "platform/backend.h"
#include "speech/pieces.h"
#include "speech/wav.h"
#include "speech/shell_quote.h"

namespace fs = std::filesystem;

namespace {

// Pads with a zero, so 8 gives "08" and 16 gives "16".
std::string two_digits(int rate) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", rate);
    return text;
}

fs::path opus_path(const fs::path& folder, int rate, const std::string& wav_name) {
    return folder / fs::path(two_digits(rate) + "_" + wav_name + ".opus");
}

// Chunk 2 is "0002.wav", or "0002_book.txt.wav" beside a dropped "book.txt". The number simply
// grows wider past 9999.
std::string chunk_name(int chunk, const std::string& dropped_name) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", chunk);
    return dropped_name.empty() ? std::string(number) + ".wav"
                                : std::string(number) + "_" + dropped_name + ".wav";
}

// A null file is passed over, so the callers need no check for a script that could not be created.
void write(std::FILE* file, std::string_view text) {
    if (file != nullptr) std::fwrite(text.data(), 1, text.size(), file);
}

}  // namespace

bool open_wav_output(const std::filesystem::path& path) {
    gl_fl_audio8.reset(std::fopen(path.c_str(), "wb"));
    return start_wav_output();
}

bool start_wav_output() {
    // Zeroed before the check, so a failed start leaves no length from an earlier output.
    gl_len_audio8 = 0;
    if (!gl_fl_audio8) return false;
    std::fwrite(gl_wav_header->data(), 1, WAV_HEADER_SIZE, gl_fl_audio8.get());
    return true;
}

void finish_wav_output() {
    if (!gl_fl_audio8) return;
    fix_wav_header(static_cast<std::uint32_t>(gl_len_audio8), gl_fl_audio8.get());
    gl_fl_audio8.reset();
}

fs::path encoder_path() {
    const fs::path in_data = fs::path(dir_alt) / ENCODER_NAME;
    // With an error code the test does not throw: a path that cannot be examined falls through to
    // the bare name.
    std::error_code error;
    if (fs::is_regular_file(in_data, error)) return in_data;
    return fs::path(ENCODER_NAME);
}

std::string encoder_line(const fs::path& encoder, int rate, const fs::path& folder,
                         const std::string& wav_name) {
    std::string line =
        shell_quote(encoder.string()) + " '--bitrate' " + shell_quote(std::to_string(rate));
    if (rate < 48) line += " '--framesize' '60'";
    // WAV "0002.wav" at rate 8 is encoded to "08_0002.wav.opus" in the same folder.
    line += " " + shell_quote((folder / wav_name).string()) + " " +
            shell_quote(opus_path(folder, rate, wav_name).string()) + " &\n";
    return line;
}

// setup_ is declared before chunk_first_ and name_, so it is filled before they read it; s is
// already moved from by then.
wav_chunks::wav_chunks(setup s)
    : setup_(std::move(s)), chunk_first_(setup_.first_record), name_(setup_.first_name) {}

void wav_chunks::write_script_lines() {
    for (std::size_t i = 0; i < scripts_.size(); ++i) {
        if (!scripts_[i]) {
            scripts_[i].reset(std::fopen(setup_.scripts[i].c_str(), "wb+"));
            write(scripts_[i].get(), "#!/bin/sh\n");
        }
        std::FILE* script = scripts_[i].get();
        write(script, encoder_line(setup_.encoder, SCRIPT_BIT_RATES[i], setup_.folder, name_));
        // chunk_ is still the number of the chunk being closed, so the waits follow chunks 3, 6, 9
        // and so on.
        if (chunk_ % ENCODERS_AT_ONCE == 0) write(script, "wait\n");
        if (script != nullptr) std::fflush(script);
    }
}

void wav_chunks::close_chunk(bool encode_now) {
    // After a failed creation there is no file behind name_, so it gets neither an encoder nor
    // script lines.
    if (!open_) return;
    // The header must be completed and the file closed before an encoder starts reading it.
    finish_wav_output();
    if (encode_now) {
        const fs::path wav = setup_.folder / name_;
        platform::start_process(
            {setup_.encoder.u16string(),
             {u"--bitrate", utf8_to_utf16(std::to_string(DIRECT_BIT_RATE)), wav.u16string(),
              opus_path(setup_.folder, DIRECT_BIT_RATE, name_).u16string()},
             {},
             false});
    }
    write_script_lines();
}

bool wav_chunks::at_sentence_pause(std::ptrdiff_t record, std::ptrdiff_t records_end) {
    // For a chunk begun at record 0, record 9000 does not cut but 9001 does, provided records_end
    // is at least 10002. True here means that the reading goes on in the same chunk.
    if (record - chunk_first_ <= CHUNK_MIN_RECORDS || records_end - record <= CHUNK_TAIL_RECORDS)
        return true;
    // Closing comes before the number and name change, as it still uses those of the old chunk.
    close_chunk(setup_.direct);
    ++chunk_;
    name_ = chunk_name(chunk_, setup_.dropped_name);
    chunk_first_ = record;
    const fs::path next = setup_.folder / name_;
    open_ = open_wav_output(next);
    if (!open_) {
        oops_box(nullptr, u"Cannot create " + next.u16string());
        return false;
    }
    return true;
}

void wav_chunks::restart_first_chunk_at(std::ptrdiff_t record) {
    // A cut moves chunk_first_ past the first record, so later calls change nothing.
    if (chunk_first_ == setup_.first_record) chunk_first_ = record;
}

void wav_chunks::finish(bool canceled) {
    // A canceled reading still gets its script lines; only the direct encoder start is left out.
    close_chunk(setup_.direct && !canceled);
    for (FilePtr& script : scripts_) {
        // Keeps the script from ending before its last background encoders do.
        write(script.get(), "wait\n");
        script.reset();
    }
}
