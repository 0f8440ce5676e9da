// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/files/list_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// A file read whole, small or large enough to be mapped rather than read, stays readable after
// its file is gone; a missing file and a folder are not found and give no bytes.
TEST(FileBytes, TheWholeFileOrNothing) {
    const test::TempFolder folder("list_text");
    std::string big(70'000, 'x');
    big[69'999] = 'y';
    std::string huge(3'000'000, 'h');
    huge[2'999'999] = 'z';
    const struct {
        const char* name;
        std::optional<std::string> contents;  // nothing: no such file
    } cases[] = {
        {"empty", ""}, {"three bytes", "abc"}, {"read", big}, {"mapped", huge}, {"missing", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = folder.path() / c.name;
        if (c.contents) std::ofstream(path, std::ios::binary) << *c.contents;
        const FileBytes bytes(path.string());
        std::filesystem::remove(path);
        EXPECT_EQ(bytes.found(), c.contents.has_value());
        EXPECT_EQ(std::string(bytes.bytes()), c.contents.value_or(""));
    }
    std::filesystem::create_directory(folder.path() / "folder");
    const FileBytes of_folder((folder.path() / "folder").string());
    EXPECT_FALSE(of_folder.found());
    EXPECT_TRUE(of_folder.bytes().empty());
}

// A short file is read whole whatever its length falls on against the reads it takes; longer
// than allowed, missing or a folder, it gives nothing.
TEST(ShortFile, ReadWholeOrNothing) {
    const test::TempFolder folder("short_file");
    const struct {
        const char* name;
        std::size_t length;
        std::size_t most;
        bool read;
    } cases[] = {
        {"empty", 0, 100, true},
        {"a seal line", 23, 100, true},
        {"one read's room exactly", 256, 1000, true},
        {"one byte past a read's room", 257, 1000, true},
        {"several reads", 900, 1000, true},
        {"as long as allowed", 1000, 1000, true},
        {"longer than allowed", 1001, 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string contents(c.length, '0');
        for (std::size_t i = 0; i < contents.size(); ++i)
            contents[i] = static_cast<char>('a' + i % 26);
        const std::filesystem::path path = folder.path() / "file.crc";
        std::ofstream(path, std::ios::binary) << contents;
        const std::optional<std::string> got = read_short_file(path.string(), c.most);
        EXPECT_EQ(got, c.read ? std::optional(contents) : std::nullopt);
    }
    EXPECT_EQ(read_short_file((folder.path() / "missing.crc").string(), 100), std::nullopt);
    std::filesystem::create_directory(folder.path() / "folder.crc");
    EXPECT_EQ(read_short_file((folder.path() / "folder.crc").string(), 100), std::nullopt);
}

// A record's strings read back as exactly the pointers they were set to, wherever these point: into
// a list text, one past its end, at a literal, at a string made at run time, on the stack, or
// nowhere; code compares and frees them as pointers. A zeroed record reads as no strings.
TEST(ListStr, EveryPointerReadsBackAsItWasSet) {
    ListText text = allocate_text(100);
    end_text(text, 100);
    const char* const in_text = text.buffer.get();
    const std::string made = "made at run time";
    std::array<char, 8> on_stack{"stack"};
    const struct {
        const char* name;
        const char* p;
    } cases[] = {
        {"nothing", nullptr},
        {"a text's start", in_text},
        {"inside a text", in_text + 57},
        {"past a text's end", in_text + 100 + LIST_BUFFER_SLACK},
        {"a literal", "literal"},
        {"a string made at run time", made.c_str()},
        {"the stack", on_stack.data()},
    };
    std::vector<arl_rec> records;
    for (const auto& c : cases) records.push_back({c.p, cases[0].p});
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(static_cast<const char*>(records[i].key), cases[i].p);
        EXPECT_EQ(records[i].value, nullptr);
        arl_rec copy{};
        copy.value = records[i].key;
        EXPECT_EQ(static_cast<const char*>(copy.value), cases[i].p);
    }
    arl_rec zeroed;
    std::memset(&zeroed, 0, sizeof zeroed);
    EXPECT_EQ(zeroed.key, nullptr);
    EXPECT_EQ(zeroed.value, nullptr);
}

// A string outside the list texts is kept once however often a record is set to it, so that what
// is kept grows with the strings, not with the records set.
TEST(ListStr, AStringOutsideTheTextsIsKeptOnce) {
    const std::string word = "word";
    const arl_rec first{word.c_str(), nullptr};
    for (int i = 0; i < 1000; ++i) {
        const arl_rec again{word.c_str(), nullptr};
        ASSERT_EQ(std::memcmp(&again, &first, sizeof first), 0);
    }
}

}  // namespace
