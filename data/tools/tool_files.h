// SPDX-License-Identifier: GPL-2.0-or-later
// data/tools/tool_files.h: reading, writing and failing the same way in the build's data tools.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

namespace tool {

inline constexpr int EXIT_BAD_INPUT = 1;
inline constexpr int EXIT_USAGE = 2;

// One line of a text table that says something, numbered from 1 as an editor numbers it.
struct Line {
    int number = 0;
    std::string text;
};

struct TextTable {
    std::vector<Line> lines;  // neither empty, nor blanks only, nor a "#" comment
    int last_line = 0;        // the number of the file's last line, for faults of the whole file
};

// "where: reason" on standard error; returns the exit code for bad input.
inline int fail(const std::string& where, std::string_view reason) {
    std::fprintf(stderr, "%s: %.*s\n", where.c_str(), static_cast<int>(reason.size()),
                 reason.data());
    return EXIT_BAD_INPUT;
}

// "where: reason" on standard error, then ends the tool with the exit code for bad input: a
// generator stops the build at the first fault.
[[noreturn]] inline void stop(const std::string& where, std::string_view reason) {
    fail(where, reason);
    std::exit(EXIT_BAD_INPUT);
}

// "file:line", the place a fault is told at, as compilers and editors read it.
inline std::string at_line(const std::string& file, int line) {
    return file + ':' + std::to_string(line);
}

// "usage: text" and a line end on standard error; returns the exit code for a wrong call.
inline int usage(std::string_view text) {
    std::fprintf(stderr, "usage: %.*s\n", static_cast<int>(text.size()), text.data());
    return EXIT_USAGE;
}

// The text without its leading and trailing blanks and tabs.
inline std::string_view trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The bytes of the file; nothing when it cannot be read.
inline std::optional<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

// Every line of the text, numbered from 1, without its LF or CR LF; a last line without LF counts
// too.
inline std::vector<Line> split_lines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(pos, end - pos));
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back({static_cast<int>(lines.size()) + 1, std::move(line)});
    }
    return lines;
}

// split_lines of the file's text; nothing when the file cannot be read.
inline std::optional<std::vector<Line>> read_lines(const std::filesystem::path& path) {
    const std::optional<std::string> text = read_file(path);
    if (!text) return std::nullopt;
    return split_lines(*text);
}

// The lines of a text table that say something, without their LF or CR LF; a last line without
// LF counts too. Nothing when the file cannot be read.
inline std::optional<TextTable> read_table(const std::filesystem::path& path) {
    std::optional<std::vector<Line>> lines = read_lines(path);
    if (!lines) return std::nullopt;
    TextTable table;
    table.last_line = static_cast<int>(lines->size());
    for (Line& line : *lines) {
        const std::size_t first = line.text.find_first_not_of(" \t");
        if (first == std::string::npos || line.text[first] == '#') continue;
        table.lines.push_back(std::move(line));
    }
    return table;
}

// Writes only when the content changes, so that unchanged data rebuilds nothing. The bytes go to a
// new file in the same folder, which then takes the name: a program reading the old file while
// the tool runs keeps it whole, and a failed write leaves the old file as it was.
inline bool write_file(const std::filesystem::path& path, std::string_view data) {
    if (const std::optional<std::string> old = read_file(path); old && *old == data) return true;
    std::filesystem::path temporary = path;
    temporary += ".new" + std::to_string(getpid());
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

// A C++ UTF-16 literal of the text: printable ASCII but the quotation mark and the backslash as it
// is, every other unit as a \uXXXX escape, which never runs into the character after it.
inline std::string utf16_literal(std::u16string_view text) {
    std::string out = "u\"";
    char buf[8];
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\') {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out + '"';
}

}  // namespace tool
