// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/machine_bytes.h: numbers written into the program's own data files and read back
// as this machine stores them (a file's magic word tells one of another byte order).
#pragma once
#include <cstring>
#include <string>

// Appends the bytes of v to out.
template <class T>
void append_number(std::string& out, T v) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    out.append(bytes, sizeof v);
}

// The number whose bytes start at p, wherever p stands.
template <class T>
T number_at(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
