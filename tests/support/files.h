// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/files.h: reading and writing whole files byte for byte, for fixtures and results.
#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace test {

// The bytes of the file; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// Creates or replaces the file with exactly these bytes (no line-end translation), creating the
// folders on its path first.
void write_file(const std::filesystem::path& path, std::string_view bytes);

// The names of the entries of the folder; empty when it does not exist.
std::set<std::string> names_in(const std::filesystem::path& folder);

}  // namespace test
