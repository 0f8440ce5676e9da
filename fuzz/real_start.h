// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/real_start.h: the harnesses that need the program's real data start it once, below the
// windows, on the start folder the build assembles.
#pragma once
#include "foundation/base/encoding.h"
#include "fuzz/fuzz_support.h"
#include "session/startup.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// Starts the program in SLOVO_START_FOLDER, as a run past the first, and returns the folder
// start-up leaves it in (its data folder), where each input then runs (InFolder); libFuzzer's own
// current folder is given back.
inline std::filesystem::path start_on_real_folder() {
    throw_on_fatal_exit();
    const std::filesystem::path outer = std::filesystem::current_path();
    std::filesystem::current_path(SLOVO_START_FOLDER);
    start_without_windows();
    forget_boxes();
    std::filesystem::path data = std::filesystem::current_path();
    std::filesystem::current_path(outer);
    return data;
}

// A pane holds no NUL and only lone CR line ends: the input's bytes become its characters, a NUL
// or LF a blank, and byte 0x01 a character Windows-1251 lacks.
inline std::u16string pane_text_of(std::string_view bytes) {
    std::u16string text = cp1251_to_utf16(bytes);
    for (char16_t& c : text) {
        if (c == u'\0' || c == u'\n') c = u' ';
        if (c == u'\x01') c = u'\u03A9';
    }
    return text;
}

}  // namespace fuzz
