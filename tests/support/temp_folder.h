// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/temp_folder.h: a temporary folder of one test's own, and the current folder back
// afterwards.
#pragma once
#include <filesystem>
#include <string_view>

namespace test {

// Makes <system temporary folder>/<stem>_<process id>_<serial>, fresh and empty, so that test
// programs running at the same time and tests running one after another never share a folder,
// nor find what an earlier one left. The test may make it
// or any other folder current; when the object goes, the folder that was current when it was
// made is current again and the temporary folder is removed with all it holds.
class TempFolder {
public:
    explicit TempFolder(std::string_view stem);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder that was current when this one was made: where the test program was started,
    // beside its fixtures.
    const std::filesystem::path& outer() const { return outer_; }

private:
    std::filesystem::path outer_;
    std::filesystem::path path_;
};

}  // namespace test
