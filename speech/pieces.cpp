// SPDX-License-Identifier: GPL-2.0-or-later
// speech/pieces.cpp: a key's pieces of set 8, appended to the WAV being written.
#include "speech/pieces.h"

#include <string>

#include "foundation/base/encoding.h"
#include "foundation/store/word_store.h"
#include "platform/message_box.h"
#include "speech/audio.h"
#include "speech/piece_list.h"

namespace {

bool pieces_listed() { return descriptor(LIST_B_ENGLISH_AO82).count != 0; }

void append_zeros(std::size_t count) {
    static const std::string zeros(SILENCE_UNIT_BYTES, '\0');
    while (count > 0) {
        const std::size_t part = std::min(count, zeros.size());
        append_audio8(std::string_view(zeros).substr(0, part));
        count -= part;
    }
}

}  // namespace

std::int64_t fill_buffer8(std::string_view key, std::string& dst) {
    dst.clear();
    std::string names;
    if (uncompress_audio82(key, names) != 1) return -1;
    std::size_t pos = 0;
    while (pos < names.size()) {
        std::size_t end = names.find(' ', pos);
        if (end == std::string::npos) end = names.size();
        const std::string_view name = std::string_view(names).substr(pos, end - pos);
        pos = end + 1;
        if (name.empty()) continue;
        if (audio_to_buffer(name, LIST_B_ENGLISH_AO8, dst) < 0)
            platform::message_box(nullptr, cp1251_to_utf16(name) + u" missing in audio8", u"Oops!",
                                  platform::MB_OK | platform::MB_ICONERROR);
    }
    return static_cast<std::int64_t>(dst.size());
}

void append_audio8(std::string_view pcm) {
    if (gl_fl_audio8 == nullptr || pcm.empty()) return;
    std::fwrite(pcm.data(), 1, pcm.size(), gl_fl_audio8.get());
    gl_len_audio8 += static_cast<std::int64_t>(pcm.size());
}

// The recording of the key itself; the readers by stress variants and syllables come later.
int read_8(std::string_view key, int, std::FILE*) {
    if (!pieces_listed()) return -1;
    if (fill_buffer8(key, gl_buffer8) < 0) return -1;
    append_audio8(gl_buffer8);
    return 1;
}

int read_8_no_search(std::string_view key, int) {
    if (fill_buffer8(key, gl_buffer8) < 0) {
        platform::message_box(nullptr, u"|" + cp1251_to_utf16(key) + u"|", u"Oops!",
                              platform::MB_OK | platform::MB_ICONERROR);
        return -1;
    }
    append_audio8(gl_buffer8);
    return 1;
}

int read_8_silence(unsigned count) {
    if (!pieces_listed()) return -1;
    append_zeros(static_cast<std::size_t>(count) * SILENCE_UNIT_BYTES);
    return 1;
}

int read_8_silence_057() {
    if (!pieces_listed()) return -1;
    append_zeros(SENTENCE_PAUSE_BYTES);
    return 1;
}

int read_sylables8(std::string_view, std::FILE*) { return -1; }
int read_letter_by_letter(std::string_view, std::FILE*) { return -1; }
int read_latin(std::string_view, std::FILE*) { return -1; }
