// SPDX-License-Identifier: GPL-2.0-or-later
// make_pause_clips: the silent clips that stand for pauses in the phrase export's texts.
//
//   make_pause_clips <out folder>
//
// Writes every clip of speech/pause_clips.h as "<out>/<folder>/<code>.wav": the program's WAV
// header (PCM, mono, 48 kHz, 16 bits) and the clip's length of zero samples. The same table gives
// the synthesiser the same lengths, so a rendered book and one joined from clips pause alike.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "speech/pause_clips.h"
#include "speech/wav.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pause_clips <out folder>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (const pause_clip& clip : PAUSE_CLIPS) {
        const std::filesystem::path folder = out / std::string(clip.folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / (std::string(clip.code) + ".wav");
        // 48 samples of two bytes a millisecond.
        const std::uint32_t bytes = static_cast<std::uint32_t>(clip.milliseconds) * 96u;
        std::vector<unsigned char> image(gl_wav_header->begin(), gl_wav_header->end());
        image.resize(WAV_HEADER_SIZE + bytes, 0);
        fix_wav_header_in_memory(bytes, image.data());
        const std::filesystem::path part = path.string() + ".part";
        std::FILE* f = std::fopen(part.c_str(), "wb");
        if (f == nullptr || std::fwrite(image.data(), 1, image.size(), f) != image.size() ||
            std::fclose(f) != 0) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
        std::filesystem::rename(part, path);
    }
    return 0;
}
