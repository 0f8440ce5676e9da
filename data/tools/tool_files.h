// SPDX-License-Identifier: GPL-2.0-or-later
// data/tools/tool_files.h: reading, writing and failing the same way in the build's data tools.
#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace tool {

inline constexpr int EXIT_BAD_INPUT = 1;
inline constexpr int EXIT_USAGE = 2;

// "where: reason" on standard error; returns the exit code for bad input.
inline int fail(const std::string& where, std::string_view reason) {
    std::fprintf(stderr, "%s: %.*s\n", where.c_str(), static_cast<int>(reason.size()),
                 reason.data());
    return EXIT_BAD_INPUT;
}

inline std::optional<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

// Writes only when the content changes, so that unchanged data rebuilds nothing.
inline bool write_file(const std::filesystem::path& path, std::string_view data) {
    if (const std::optional<std::string> old = read_file(path); old && *old == data) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace tool
