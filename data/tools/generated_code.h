// SPDX-License-Identifier: GPL-2.0-or-later
// data/tools/generated_code.h: what the build's table generators share in writing C++ and in
// naming a fault of a token pattern.
#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/text/token_patterns.h"

namespace tool {

// A C++ string literal of Windows-1251 bytes: octal escapes for everything outside printable
// ASCII, which never run into the character after them.
inline std::string cpp_literal(std::string_view cp1251) {
    std::string out = "\"";
    for (const char c : cp1251) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += c;
        } else if (b >= 0x20 && b < 0x7F && b != '?') {
            out += c;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", b);
            out += buf;
        }
    }
    return out + "\"";
}

// The whole decimal number the text is, or nothing.
inline std::optional<int> whole_number(const std::string& s) {
    std::size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(s, &used);
    } catch (...) {
        return std::nullopt;
    }
    if (used != s.size()) return std::nullopt;
    return v;
}

// The fault of a pattern as a generator tells it.
inline const char* pattern_fault_name(PatternFault f) {
    switch (f) {
        case PatternFault::none:
            return "none";
        case PatternFault::too_long:
            return "longer than the matcher takes";
        case PatternFault::bad_start:
            return "empty, or begins with a blank or a bar";
        case PatternFault::doubled_bar:
            return "two bars in a row";
        case PatternFault::bar_opens_position:
            return "a position begins with a bar";
    }
    return "?";
}

}  // namespace tool
