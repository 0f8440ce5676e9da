// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/cp_literal.h: Windows-1251 string constants written as readable Cyrillic.
#pragma once
#include <cstddef>
#include <string_view>

// Code that compares and builds words in Windows-1251 on every call (suggestion generators, rule
// patterns) has its fixed letters and patterns converted once by the compiler, so the source can
// show "шт" instead of
// "\xF8\xF2" and a typing slip fails the build instead of a lookup.
template <std::size_t N>
struct cp_literal {
    char text[N]{};
    std::size_t size = 0;
    constexpr std::string_view view() const { return {text, size}; }
    constexpr const char* c_str() const { return text; }
    constexpr unsigned char operator[](std::size_t i) const {
        return static_cast<unsigned char>(text[i]);
    }
};

// ASCII and the Bulgarian and Russian letters U+0410 to U+044F; anything else stops the build.
// Cap gives every literal of a table one type (cp1251<16>("шт")); without it the literal's own
// length is the cap.
template <std::size_t Cap = 0, std::size_t N>
consteval cp_literal<(Cap != 0 ? Cap : N)> cp1251(const char (&utf8)[N]) {
    constexpr std::size_t room = (Cap != 0 ? Cap : N) - 1;
    cp_literal<(Cap != 0 ? Cap : N)> out{};
    for (std::size_t i = 0; i + 1 < N;) {
        if (out.size == room) throw "cp1251: literal longer than its cap";
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out.text[out.size++] = static_cast<char>(b);
            ++i;
            continue;
        }
        if (i + 2 >= N) throw "cp1251: cut UTF-8 sequence";
        const auto c = static_cast<unsigned char>(utf8[i + 1]);
        if (b == 0xD0 && c >= 0x90 && c <= 0xBF)
            out.text[out.size++] = static_cast<char>(c - 0x90 + 0xC0);
        else if (b == 0xD1 && c >= 0x80 && c <= 0x8F)
            out.text[out.size++] = static_cast<char>(c - 0x80 + 0xF0);
        else
            throw "cp1251: not a letter of U+0410 to U+044F";
        i += 2;
    }
    return out;
}
