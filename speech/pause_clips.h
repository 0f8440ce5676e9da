// SPDX-License-Identifier: GPL-2.0-or-later
// speech/pause_clips.h: the silent clips that stand for pauses in the phrase export's texts, by
// folder and code, with their lengths; the clip generator writes them and the rendering files
// give the synthesiser the same lengths.
#pragma once
#include <array>
#include <string_view>

struct pause_clip {
    std::string_view folder;  // "wav77", "wav78", or "wav78/78" for the clips of the join list
    std::string_view code;    // the file name without ".wav"
    int milliseconds;
};

inline constexpr std::array<pause_clip, 44> PAUSE_CLIPS = {{
    {"wav77", "0023", 80},     {"wav77", "008", 150},     {"wav77", "01", 250},
    {"wav77", "02", 400},      {"wav77", "03", 700},      {"wav77", "04", 1000},
    {"wav77", "05", 1400},     {"wav77", "15", 2000},     {"wav78", "01", 250},
    {"wav78", "02", 400},      {"wav78", "016", 300},     {"wav78", "017", 500},
    {"wav78", "018", 800},     {"wav78", "032", 900},     {"wav78", "035", 1200},
    {"wav78", "15", 2000},     {"wav78/78", "z", 80},     {"wav78/78", "z2", 120},
    {"wav78/78", "z3", 100},   {"wav78/78", "z4", 80},    {"wav78/78", "zz", 300},
    {"wav78/78", "zzz", 500},  {"wav78/78", "zzzz", 800}, {"wav78/78", "t", 450},
    {"wav78/78", "t2", 150},   {"wav78/78", "tt", 400},   {"wav78/78", "d", 300},
    {"wav78/78", "dd", 350},   {"wav78/78", "s", 300},    {"wav78/78", "p", 500},
    {"wav78/78", "pp", 800},   {"wav78/78", "ppp", 1000}, {"wav78/78", "pppp", 1400},
    {"wav78/78", "p2", 700},   {"wav78/78", "p3", 800},   {"wav78/78", "p4", 700},
    {"wav78/78", "p5", 1000},  {"wav78/78", "p6", 800},   {"wav78/78", "pp2", 1000},
    {"wav78/78", "pp3", 1100}, {"wav78/78", "08", 1200},  {"wav78/78", "03", 700},
    {"wav78/78", "02", 400},   {"wav78/78", "15", 2000},
}};

// The length of a clip of the folder, or 0 for an unknown one.
inline int pause_clip_ms(std::string_view folder, std::string_view code) {
    for (const pause_clip& c : PAUSE_CLIPS)
        if (c.folder == folder && c.code == code) return c.milliseconds;
    return 0;
}
