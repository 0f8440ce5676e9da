// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/files/output_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "foundation/base/encoding.h"
#include "foundation/files/state.h"
#include "platform/program_windows.h"
#include "platform/fatal.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test::read_file;

// Checks how output files are created, written, copied and closed, and what is reported when a
// step fails. Files go into a temporary folder, are opened through make_fl or make_flw, closed by
// one of the close functions and read back as raw bytes. Message boxes are collected in memory,
// where the tests count and compare them, and a file that cannot be created surfaces as
// platform::FatalExit. Paths from the file system are turned into Windows-1251 bytes for the
// functions that take narrow names.
std::string ansi(const fs::path& path) { return utf16_to_cp1251(path.u16string()); }

class OutputFiles : public test::StateTest<reset_files_state> {
protected:
    void TearDown() override {
        // A folder without write permission cannot be emptied: the locked one gets it back
        // before the temporary folder goes.
        std::error_code ignored;
        // Tests that made no such folder get an error here, which is dropped.
        fs::permissions(folder_ / "locked", fs::perms::owner_all, ignored);
        StateTest::TearDown();
    }

    // Members are initialized in the order they are declared, so temp_ must stay before folder_,
    // which takes its path.
    test::TempFolder temp_{"output_files_test"};
    const fs::path folder_ = temp_.path();
};

TEST_F(OutputFiles, MakeFlJoinsFolderAndNameAndTruncates) {
    // A folder written the program's way, with "\" separators, and a Cyrillic name.
    fs::create_directories(folder_ / "sub");
    // The folder brings its own closing separator, since make_fl puts the name straight after it.
    const std::string folder = ansi(folder_) + "\\sub\\";
    const std::string name = test::cp("изход.txt");
    {
        // This stream must be gone before the file is opened again. Its 23 bytes are longer than
        // the 5 written next, so without truncation old text would remain behind the new.
        FilePtr f = make_fl(folder, name);
        ASSERT_TRUE(f);
        std::fputs("old text that is longer", f.get());
    }
    FilePtr f = make_fl(folder, name);
    std::fputs("a\r\nb\n", f.get());
    closefile(std::move(f), name);
    EXPECT_EQ(read_file(folder_ / "sub" / u8"изход.txt"), "a\r\nb\n")
        << "written as bytes, truncated first";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(OutputFiles, FileThatCannotBeCreatedEndsTheProgramWithTheBox) {
    fs::create_directories(folder_ / "locked");
    // Read and search permission let the path be resolved, but creating a file needs write
    // permission, which gives EACCES.
    fs::permissions(folder_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    std::ofstream(folder_ / "plain_file") << "x";
    const bool root = ::geteuid() == 0;  // root writes into a folder without write permission
    const struct {
        const char* name;
        std::string folder;
        int error;
        bool skip;
    } cases[] = {
        {"folder missing", ansi(folder_) + "\\no_such_folder\\", ENOENT, false},
        {"a file in place of the folder", ansi(folder_) + "\\plain_file\\", ENOTDIR, false},
        {"folder without write permission", ansi(folder_) + "\\locked\\", EACCES, root},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only this case is passed over, so the others are still checked when the tests run as
        // root.
        if (c.skip) continue;
        // Boxes from the case before are dropped, so that the count of 1 below belongs to this
        // case alone.
        platform::memory_backend().reset();
        const std::string path = c.folder + "out.txt";
        // The message is built once in code page bytes, then compared as UTF-8 in the exception
        // and as UTF-16 in the box.
        const std::string expected = "\r\nCannot open " + path +
                                     ", reason: " + std::strerror(c.error) +
                                     ", (errno = " + std::to_string(c.error) + "). Exiting..\r\n";
        try {
            make_fl(c.folder, "out.txt");
            ADD_FAILURE() << "no fatal exit";
        } catch (const platform::FatalExit& e) {
            EXPECT_EQ(e.code, -1);
            EXPECT_EQ(e.message, cp1251_to_utf8(expected));
        }
        ASSERT_EQ(boxes().size(), 1u);
        test::expect_error_box(boxes()[0], cp1251_to_utf16(expected), nullptr);
    }
}

TEST_F(OutputFiles, MakeFlwTakesUtf16NamesAndEndsTheSameWay) {
    const std::u16string folder = folder_.u16string() + u"/";
    FilePtr f = make_flw(folder, u"ἀρχή.result.txt");  // beyond the code page
    ASSERT_TRUE(f);
    closefilew(std::move(f), u"ἀρχή.result.txt");
    EXPECT_TRUE(fs::exists(folder_ / u8"ἀρχή.result.txt"));

    // The missing folder ends with a backslash while its parent ends with a slash, so one path
    // mixes both separators; the message must repeat it unchanged.
    const std::u16string missing = folder + u"липсва\\";
    const std::u16string expected = u"\r\nCannot open " + missing + u"x.txt, reason: " +
                                    utf8_to_utf16(std::strerror(ENOENT)) +
                                    u", (errno = 2). Exiting..\r\n";
    try {
        make_flw(missing, u"x.txt");
        ADD_FAILURE() << "no fatal exit";
    } catch (const platform::FatalExit& e) {
        EXPECT_EQ(e.code, -1);
        EXPECT_EQ(e.message, utf16_to_utf8(expected));
    }
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, expected);
}

// Only the low byte of the count matters: 256 leaves 0 and writes no line end, 257 leaves 1 and
// writes one.
TEST_F(OutputFiles, OutputTxtWritesTextThenByteCountedLineEnds) {
    const fs::path path = folder_ / "output.txt";
    const struct {
        const char* name;
        std::string text;
        int n;
        std::string expected;
    } cases[] = {
        {"no text, two line ends", "", 2, "\r\n\r\n"},
        {"text, no line end", "abc", 0, "abc"},
        {"256 is the byte 0", "abc", 256, "abc"},
        {"257 is the byte 1", "abc", 257, "abc\r\n"},
        {"Windows-1251 bytes as they are", test::cp("дума"), 1, test::cp("дума") + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // OutputTxt takes no stream and writes to this global, so the file must be opened into it
        // first. Opening again truncates what the previous case wrote.
        fl_output = make_fl(ansi(folder_) + "/", "output.txt");
        OutputTxt(c.text, c.n);
        // Complete on disk without a close.
        EXPECT_EQ(read_file(path), c.expected);
        // Closing through the global also empties it, ready for the next case.
        closefile2_NULL(fl_output, "output.txt");
    }
}

TEST_F(OutputFiles, WideOutputWritesLowByteFirst) {
    fl_output_bg = make_fl(ansi(folder_) + "/", "output_bg.txt");
    OutputTxtBgW(u"да", 1);
    OutputTxtBg("x", 0);
    closefile2_NULL(fl_output_bg, "output_bg.txt");
    // The letter д is U+0434 and is written as 34 04, and the line end takes two bytes per
    // character as well. OutputTxtBg then adds its "x" as a single byte to the same file. The s
    // suffix keeps the zero bytes, at which a plain literal would be cut.
    EXPECT_EQ(read_file(folder_ / "output_bg.txt"), "\x34\x04\x30\x04\r\0\n\0x"s);
}

// Writing with no file open is silent, unlike closefile and closefilew, which show a box for a
// null file.
TEST_F(OutputFiles, WritingWithoutAnOpenFileDoesNothing) {
    OutputTxt("abc", 2);
    OutputTxtW(u"abc", 2);
    OutputTxtBg("abc", 2);
    OutputCyr("abc", 1, nullptr);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(OutputFiles, ClosingAMissingFile) {
    // With a main window in place the two owners can be told apart: closefile's box has none,
    // closefilew's belongs to this window.
    platform::Window main_window;
    platform::main_window() = &main_window;
    closefile(nullptr, test::cp("списък"));
    closefilew(nullptr, u"list");
    closefile_NULL(nullptr, "quiet");
    FilePtr none;
    closefile2_NULL(none, "quiet");
    // Four calls give two boxes, as the two functions ending in _NULL accept a missing file
    // without a word.
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].text, u"fclose NULL pointer: списък");
    EXPECT_EQ(boxes()[0].owner, nullptr);
    EXPECT_EQ(boxes()[1].text, u"fclose NULL pointer: list\r\n");
    EXPECT_EQ(boxes()[1].owner, &main_window);
    for (const auto& box : boxes()) {
        EXPECT_EQ(box.caption, u"Oops!");
        EXPECT_EQ(box.style & platform::MB_ICONS, platform::MB_ICONERROR);
    }
}

// closefile2_NULL works on the caller's own pointer and empties it, so the second call finds
// nothing to close.
TEST_F(OutputFiles, ClosePlaceTwiceClosesOnce) {
    FilePtr place = make_fl(ansi(folder_) + "/", "twice.txt");
    closefile2_NULL(place, "twice.txt");
    EXPECT_FALSE(place);
    closefile2_NULL(place, "twice.txt");
    EXPECT_TRUE(boxes().empty());
}

// A failed close loses data the user wrote: the device that is always full makes the close fail.
FilePtr full_device_with_pending_data() {
    // Opening this device and buffering 7 bytes both succeed; the error comes when closing flushes
    // them, with ENOSPC, which is 28 on Linux.
    FilePtr f(std::fopen("/dev/full", "wb"));
    if (f) std::fputs("pending", f.get());
    return f;
}

TEST_F(OutputFiles, FailedCloseIsReported) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string line =
        "ERROR: Can't close the out.txt file, reason: " + std::string(std::strerror(ENOSPC)) +
        ", (errno = 28)\r\n";

    testing::internal::CaptureStderr();
    // The same line must reach both standard error and a box.
    closefile(full_device_with_pending_data(), "out.txt");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, utf8_to_utf16(line));

    // The place is emptied even when the close fails: the stream is gone either way, and a
    // second call must not close it again.
    // (Capturing flushes every stream, so the data is written after it starts.)
    testing::internal::CaptureStderr();
    FilePtr place = full_device_with_pending_data();
    closefile2_NULL(place, "out.txt");
    closefile2_NULL(place, "out.txt");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
    EXPECT_FALSE(place);
    // One box came from closefile and one from the first closefile2_NULL; the second call on the
    // emptied place adds none.
    EXPECT_EQ(boxes().size(), 2u);

    testing::internal::CaptureStderr();
    closefilew(full_device_with_pending_data(), u"out.txt");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
    EXPECT_EQ(boxes().size(), 2u) << "closefilew reports on standard error only";
}

TEST_F(OutputFiles, CopyAndSizeLeaveTheSourcePosition) {
    FilePtr source = make_fl(ansi(folder_) + "/", "source.bin");
    // The bytes 0 and 0xFF check that copying neither stops at a zero nor takes 0xFF for the end
    // of the file. With the ten digits they make 12 bytes.
    const std::string bytes = "0123456789\0\xff"s;
    std::fwrite(bytes.data(), 1, bytes.size(), source.get());
    closefile(std::move(source), "source.bin");

    FilePtr in(std::fopen((folder_ / "source.bin").c_str(), "rb"));
    std::fseek(in.get(), 3, SEEK_SET);
    // The size is that of the whole file, not of the 9 bytes left after position 3, and measuring
    // it must put the position back.
    EXPECT_EQ(flsz(in.get()), 12);
    EXPECT_EQ(std::ftell(in.get()), 3);

    FilePtr target = make_fl(ansi(folder_) + "/", "target.bin");
    std::fputs("head:", target.get());
    // The copy takes the source from its start although it stands at 3, and writes where the
    // target stands, after "head:", for 17 bytes in all.
    EXPECT_EQ(copyfile(in.get(), target.get()), 0);
    EXPECT_EQ(std::ftell(in.get()), 3);
    closefile(std::move(target), "target.bin");
    EXPECT_EQ(read_file(folder_ / "target.bin"), "head:" + bytes);
    EXPECT_EQ(flsz(nullptr), -1);
}

// The rule looks at the text alone, and the folder need not exist: some separator must come before
// the last character. "c:\texts" has one at index 2 and passes, "c:\" has only its last character
// and fails, and two backslashes pass because the first precedes the last.
TEST_F(OutputFiles, ValidPathNeedsASeparatorBeforeItsLast) {
    const struct {
        std::u16string path;
        int valid;
    } cases[] = {
        {u"c:\\texts\\", 1}, {u"c:\\texts", 1}, {u"c:\\", 0}, {u"texts\\", 0},
        {u"texts", 0},       {u"", 0},          {u"\\\\", 1}, {u"/home/user/texts/", 1},
        {u"/", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::u8(c.path));
        // Each case starts without boxes, so a valid path must show none and an invalid one
        // exactly one.
        platform::memory_backend().reset();
        EXPECT_EQ(IsValidPathW(c.path, u"folder"), c.valid);
        if (c.valid) {
            EXPECT_TRUE(boxes().empty());
        } else {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].text,
                      u"\r\n" + c.path +
                          u" is not a valid folder. Specify a full path and try again.\r\n");
            EXPECT_EQ(boxes()[0].caption, u"Oops!");
        }
    }
}

}  // namespace
