// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/files/list_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

// What FileBytes gives of a file read from `skip` bytes in.
std::string rest_after(const std::string& contents, std::size_t skip) {
    const test::TempFolder folder("list_text");
    const std::filesystem::path path = folder.path() / "list.txt";
    std::ofstream(path, std::ios::binary) << contents;
    FilePtr file(std::fopen(path.c_str(), "rb"));
    std::string skipped(skip, '\0');
    EXPECT_EQ(std::fread(skipped.data(), 1, skip, file.get()), skip);
    const FileBytes bytes(file.get());
    std::fclose(file.release());
    // The bytes stay readable after the file is closed.
    return std::string(bytes.bytes());
}

TEST(FileBytes, TheRestOfTheFileFromWhereReadingStands) {
    std::string big(70'000, 'x');
    big[69'999] = 'y';
    // Large enough to be mapped rather than read.
    std::string huge(3'000'000, 'h');
    huge[2'999'999] = 'z';
    const struct {
        std::string contents;
        std::size_t skip;
        std::string rest;
    } cases[] = {
        {"", 0, ""},     {"abc", 0, "abc"},       {"abc", 1, "bc"},
        {"abc", 3, ""},  {big, 0, big},           {big, 69'998, "xy"},
        {huge, 0, huge}, {huge, 2'999'998, "hz"}, {huge, 1'000'000, huge.substr(1'000'000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.contents.size()) + " bytes, " + std::to_string(c.skip) +
                     " skipped");
        EXPECT_EQ(rest_after(c.contents, c.skip), c.rest);
    }
}

}  // namespace
