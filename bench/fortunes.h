// SPDX-License-Identifier: GPL-2.0-or-later
// bench/fortunes.h: the real Bulgarian prose the engine benchmarks check: the fortunes of Debian's
// fortunes-bg (GPL), their "%" lines dropped.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

inline constexpr const char* FORTUNES_FOLDER = "/usr/share/games/fortunes/bg";

// The prose of every UTF-8 fortune file of the folder, in name order, without "%" lines; empty
// when the package is not installed.
inline std::string read_fortunes() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FORTUNES_FOLDER, error))
        if (entry.path().extension() == ".u8") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::string prose;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            if (line != "%") prose += line + '\n';
    }
    return prose;
}

// The prose repeated up to `bytes`, cut at a line end.
inline std::string repeated_to(const std::string& prose, std::size_t bytes) {
    std::string text;
    text.reserve(bytes);
    while (text.size() + prose.size() <= bytes) text += prose;
    const std::string rest = prose.substr(0, bytes - text.size());
    text.append(rest, 0, rest.rfind('\n') + 1);
    return text;
}

}  // namespace bench
