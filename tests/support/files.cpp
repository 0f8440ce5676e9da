// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/files.h"

#include <fstream>
#include <iterator>

namespace test {

// Reads, lists and writes files for the tests; binary mode keeps the bytes unchanged, and a
// missing file reads as an empty string.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A missing folder gives an empty set. Subfolders are named too, but not entered.
std::set<std::string> names_in(const std::filesystem::path& folder) {
    std::set<std::string> out;
    if (!std::filesystem::exists(folder)) return out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        out.insert(e.path().filename().string());
    return out;
}

// Creates missing parent folders first and replaces an existing file.
void write_file(const std::filesystem::path& path, std::string_view bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test
