// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/temp_folder.h"

#include <string>
#include <system_error>

#include <unistd.h>

namespace test {

namespace {

int serial = 0;

std::filesystem::path unique_path(std::string_view stem) {
    return std::filesystem::temp_directory_path() /
           (std::string(stem) + "_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
}

}  // namespace

TempFolder::TempFolder(std::string_view stem)
    : outer_(std::filesystem::current_path()), path_(unique_path(stem)) {
    // A folder left behind by an earlier process of the same number would not be fresh.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // A destructor must not throw; a folder left behind fails no test.
    std::error_code ignored;
    std::filesystem::current_path(outer_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace test
