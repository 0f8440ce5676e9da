// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/base/system.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/state.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/memory_backend.h"
#include "tests/support/literals.h"

// Exercises the clipboard, process, clock, checksum, byte and optional-log helpers. The clipboard
// tests run on the platform's in-memory backend, which their fixture resets with the base state
// before and after each test. The process tests use real processes: a child is started under a
// name built from this process's pid, found and signalled through the functions under test, then
// reaped before it is looked up again. The checksum tests fill gl_table_crc before they read it or
// compare the two CRC functions.
extern char** environ;

namespace {

// ---- clipboard ----

class Clipboard : public ::testing::Test {
protected:
    void SetUp() override {
        platform::memory_backend().reset();
        reset_base_state();
    }
    void TearDown() override {
        platform::memory_backend().reset();
        reset_base_state();
    }
};

// Both limits are inclusive: 1 and 2046 units are copied, 0 and 2047 are refused. A refused copy
// must leave the earlier clipboard text and the flag as they were.
TEST_F(Clipboard, CopyTakesOneTo2046Units) {
    const struct {
        const char* name;
        std::size_t units;
        bool copied;
    } cases[] = {{"empty", 0, false},  {"one", 1, true},      {"2045", 2045, true},
                 {"2046", 2046, true}, {"2047", 2047, false}, {"4096", 4096, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Known text is put in first so that a refused copy can be told from one that emptied the
        // clipboard.
        platform::set_clipboard_text(u"before");
        isCopyTranslate_gl = true;
        const std::u16string text(c.units, u'ж');
        CopyToClipboard(text);
        EXPECT_EQ(platform::clipboard_text(), c.copied ? text : u"before");
        EXPECT_EQ(isCopyTranslate_gl, !c.copied) << "only a copy made clears the flag";
    }
}

// Here the limit counts code page bytes, 1023 at most. The clipboard holds UTF-16 all the same, so
// the 14 bytes of the Bulgarian greeting must arrive as 14 converted units.
TEST_F(Clipboard, CopyAnsiTakesOneTo1023BytesAndConverts) {
    const struct {
        const char* name;
        std::string text;
        bool copied;
    } cases[] = {{"empty", "", false},
                 {"Bulgarian", test::cp("Здравей, свят!"), true},
                 {"1023", std::string(1023, 'a'), true},
                 {"1024", std::string(1024, 'a'), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::set_clipboard_text(u"before");
        CopyToClipboardA(c.text);
        EXPECT_EQ(platform::clipboard_text(),
                  c.copied ? cp1251_to_utf16(c.text) : std::u16string(u"before"));
    }
}

TEST_F(Clipboard, OwnCopyIsOneChangeForTheWatcher) {
    // The watcher skips one change after a copy of ours; a copy seen as two changes (emptying,
    // then setting) would make it look our own text up.
    int changes = 0;
    platform::set_clipboard_listener([&] { ++changes; });
    CopyToClipboard(u"дума");
    // The count is read after the events are pumped and is never set back, so exactly 1 and then 2
    // means that each copy added one change.
    platform::pump_events(-1);
    EXPECT_EQ(changes, 1);
    CopyToClipboardA("word");
    platform::pump_events(-1);
    EXPECT_EQ(changes, 2);
}

// The letter я is the single byte 0xFF in Windows-1251, so 1023 units give 1023 such bytes, while
// 1024 give an empty result. A character the code page lacks becomes one question mark.
TEST_F(Clipboard, GetAnsiGivesTextShorterThan1024BytesElseEmpty) {
    const struct {
        const char* name;
        std::u16string clip;
        std::string out;
    } cases[] = {{"Bulgarian", u"Добър ден", test::cp("Добър ден")},
                 {"1023 units", std::u16string(1023, u'я'), std::string(1023, '\xFF')},
                 {"1024 units", std::u16string(1024, u'я'), ""},
                 {"empty text", u"", ""},
                 {"outside the code page", u"a\u4E2Db", "a?b"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::set_clipboard_text(c.clip);
        // The old value shows that the too long and the empty text really clear the output; had
        // the call left it alone, "old" would remain.
        std::string out = "old";
        GetClipboardA(out);
        EXPECT_EQ(out, c.out);
        EXPECT_TRUE(platform::clipboard_text().has_value()) << "reading keeps the clipboard";
    }
}

// No text is not the same as empty text: an empty one clears the output, but with no text on the
// clipboard the output keeps its old value. Emptying brings back the state without text, so the
// second call leaves "old" in place again.
TEST_F(Clipboard, WithoutTextOutStaysAndAndEmptyClears) {
    std::string out = "old";
    GetClipboardA(out);
    EXPECT_EQ(out, "old");
    EXPECT_EQ(IsDataInClipboard(nullptr), 0);

    platform::set_clipboard_text(u"text");
    EXPECT_EQ(IsDataInClipboard(nullptr), 1);
    GetClipboardAAndEmpty(out);
    EXPECT_EQ(out, "text");
    EXPECT_FALSE(platform::clipboard_text().has_value());
    EXPECT_EQ(IsDataInClipboard(nullptr), 0);

    out = "old";
    GetClipboardAAndEmpty(out);
    EXPECT_EQ(out, "old");
}

// ---- processes ----

std::string ascii_upper(std::string s) {
    // Only a to z change, whatever the locale; digits and bytes above 0x7F pass through.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// A `sleep 30` started through a symlink with a name no other process has, so that its /proc
// comm and first command-line word carry that name. Ended and removed however the test goes.
class NamedChild {
public:
    // Each early return leaves pid_ at 0, so running() tells the test that setup failed and the
    // destructor has no process to end.
    NamedChild() {
        const char* sleep_binary = nullptr;
        for (const char* p : {"/bin/sleep", "/usr/bin/sleep"})
            if (std::filesystem::exists(p)) sleep_binary = p;
        if (sleep_binary == nullptr) return;
        // Linux keeps 15 characters of a process name. The prefix takes 6, which leaves 9 for the
        // pid, so the name is not cut short.
        name_ = "slvprb" + std::to_string(getpid());
        // mkdtemp writes the folder's name over the six X characters, so this has to be a writable
        // array.
        char pattern[] = "/tmp/slovo_proc_XXXXXX";
        if (mkdtemp(pattern) == nullptr) return;
        dir_ = pattern;
        const std::string link = (dir_ / name_).string();
        std::filesystem::create_symlink(sleep_binary, link);
        std::string arg1 = "30";
        // The pointers refer to link and arg1, which must live until posix_spawn returns; the null
        // entry ends the list.
        std::vector<char*> argv = {const_cast<char*>(link.c_str()), arg1.data(), nullptr};
        // posix_spawn returns its error and may leave any value in pid_ on failure, hence the
        // reset to 0.
        if (posix_spawn(&pid_, link.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    }
    ~NamedChild() {
        // The guard matters because kill with pid 0 would signal this process's whole group.
        // Waiting afterwards keeps the ended child from staying as a zombie.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        // The error_code form reports a failed removal without throwing, as an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    // A copy would signal and reap the same pid a second time and remove the same folder.
    NamedChild(const NamedChild&) = delete;
    NamedChild& operator=(const NamedChild&) = delete;

    // True from a successful spawn until wait_for_signal reaps the child; a child that has ended
    // but was not waited for still counts.
    bool running() const { return pid_ > 0; }
    const std::string& name() const { return name_; }
    // Waits for the child to end and returns the signal that ended it (0: none).
    int wait_for_signal() {
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_) return 0;
        // Once reaped, the pid may be given to another process, so it is forgotten here and the
        // destructor will not signal it.
        pid_ = 0;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

private:
    std::string name_;
    std::filesystem::path dir_;
    pid_t pid_ = 0;
};

TEST(Processes, FindAndCloseARunningChildByName) {
    NamedChild child;
    ASSERT_TRUE(child.running());
    const std::string upper = ascii_upper(child.name());

    EXPECT_EQ(find_proc_by_name(upper), 1);
    EXPECT_EQ(find_proc_by_name(child.name()), 0) << "find compares with upper-case names only";

    std::string mixed = child.name();
    // One capital, as in "Slvprb", matches neither the real name nor its upper-case form, so the
    // match that follows shows that closing ignores case.
    mixed[0] = static_cast<char>(mixed[0] - 'a' + 'A');
    EXPECT_EQ(kill_proc_by_name(mixed), 1);
    // This also reaps the child. Until then it would still have an entry in /proc, and the lookups
    // below could find it.
    EXPECT_EQ(child.wait_for_signal(), SIGTERM);

    EXPECT_EQ(find_proc_by_name(upper), 0);
    EXPECT_EQ(kill_proc_by_name(child.name()), 0);
}

TEST(Processes, NamesNoProcessHasFindNothing) {
    EXPECT_EQ(kill_proc_by_name("no-such-process-slovo-4711"), 0);
    EXPECT_EQ(find_proc_by_name("NO-SUCH-PROCESS-SLOVO-4711"), 0);
    // A process whose names cannot be read must not be taken for one named "Unknown" or "".
    EXPECT_EQ(kill_proc_by_name(""), 0);
}

TEST(Processes, NeverClosesItself) {
    // The kernel writes at most 16 bytes here, the ending zero included, so the name fits and can
    // be put back later.
    std::array<char, 17> old_name{};
    ASSERT_EQ(prctl(PR_GET_NAME, old_name.data()), 0);
    const std::string own = "slvself" + std::to_string(getpid());
    ASSERT_EQ(prctl(PR_SET_NAME, own.c_str()), 0);
    const int found = find_proc_by_name(ascii_upper(own));
    // The search has just counted this process under the same name, so a result of 0 means it was
    // left out on purpose; a signal sent to itself would end the test run.
    const int killed = kill_proc_by_name(own);
    prctl(PR_SET_NAME, old_name.data());
    EXPECT_EQ(found, 1);
    EXPECT_EQ(killed, 0);
}

// ---- clocks ----

TEST(Clocks, MdateReadsTheMonotonicMicrosecondClock) {
    // The clock is moved by sleep_us instead of by real time, so the difference is exactly 20'000
    // and not merely at least that.
    platform::ManualClock clock(5'000'000);
    const std::int64_t before = kiv_mdate();
    platform::sleep_us(20'000);
    EXPECT_EQ(kiv_mdate() - before, 20'000);
}

TEST(Clocks, CpuTimeGrowsWithWork) {
    const long double start = getCPUTime();
    ASSERT_GE(start, 0.0L);
    // Being volatile, the variable forces every addition to be carried out, so the loop really
    // uses processor time.
    volatile std::uint64_t sink = 0;
    long double now = start;
    // The loop ends after 2 ms of processor time or 2000 rounds, so a clock that stands still
    // fails the check below instead of hanging the test.
    for (int round = 0; round < 2000 && now < start + 0.002L; ++round) {
        for (int i = 0; i < 1'000'000; ++i) sink = sink + static_cast<std::uint64_t>(i) * 7;
        now = getCPUTime();
    }
    EXPECT_GE(now, start + 0.002L);
}

// ---- checksums ----

TEST(Checksums, TableHoldsTheReflectedRemainders) {
    init_crc_table();
    EXPECT_EQ(gl_table_crc[0], 0u);
    EXPECT_EQ(gl_table_crc[1], 0x77073096u);
    // Entry 128 is the reflected polynomial itself: seven right shifts bring 128 down to 1, and
    // the eighth drops that bit and combines the polynomial with 0.
    EXPECT_EQ(gl_table_crc[128], 0xEDB88320u);
    EXPECT_EQ(gl_table_crc[255], 0x2D02EF8Du);
}

// Despite its name, crc32c is held to ordinary CRC-32: 0xCBF43926 is that checksum's value for
// "123456789", not the Castagnoli one.
TEST(Checksums, TableAndBitwiseCrcAgreeWithKnownValues) {
    init_crc_table();
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const struct {
        const char* name;
        std::string data;
        std::uint32_t crc;
    } cases[] = {
        {"no bytes", "", 0x00000000u},
        {"check string", "123456789", 0xCBF43926u},
        {"a", "a", 0xE8B7BE43u},
        {"abc", "abc", 0x352441C2u},
        {"fox", "The quick brown fox jumps over the lazy dog", 0x414FA339u},
        {"one zero byte", std::string(1, '\0'), 0xD202EF8Du},
        {"32 zero bytes", std::string(32, '\0'), 0x190A55ADu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(crc32c(c.data), c.crc);
        EXPECT_EQ(crc32b(c.data), c.crc);
    }
    // The lengths run 0, 17, 34 and so on to 255, so the longest prefix holds the bytes 0 to 254,
    // including those that are negative as signed char.
    for (std::size_t n = 0; n <= all.size(); n += 17) {
        SCOPED_TRACE(n);
        EXPECT_EQ(crc32c(std::string_view(all).substr(0, n)),
                  crc32b(std::string_view(all).substr(0, n)));
    }
    const std::string cyrillic = test::cp("Ябълка");
    EXPECT_EQ(crc32c(cyrillic), crc32b(cyrillic));
}

// ---- bytes ----

TEST(Bytes, FourBytesLeastSignificantFirst) {
    EXPECT_EQ(int_to_4bytes_little_endian(0x12345678u),
              (std::array<unsigned char, 4>{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(int_to_4bytes_little_endian(0xFFFFFFFFu),
              (std::array<unsigned char, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(int_to_4bytes_little_endian(36u), (std::array<unsigned char, 4>{36, 0, 0, 0}));
}

TEST(Bytes, ChangeEndiannessSwapsUpToTheZeroUnitAndTwiceRestores) {
    // The text is joined in pieces because a literal with a zero inside would end there when
    // assigned as a pointer.
    std::u16string text = u"Aж\u1234";
    text += u'\0';
    text += u"xy";
    const std::u16string original = text;
    // The result counts the swapped units and leaves out the zero unit that stops the work: 0x0041
    // becomes 0x4100, 0x0436 becomes 0x3604.
    EXPECT_EQ(change_endianness(text), 3);
    EXPECT_EQ(text[0], u'\u4100');
    EXPECT_EQ(text[1], u'\u3604');
    EXPECT_EQ(text[2], u'\u3412');
    EXPECT_EQ(text.substr(3), original.substr(3)) << "nothing after the zero unit changes";
    // Swapping never turns a nonzero unit into zero, so the second pass stops at the same place
    // and undoes the first.
    EXPECT_EQ(change_endianness(text), 3);
    EXPECT_EQ(text, original);

    // With no zero unit, the end of the span stops the work.
    std::u16string no_zero = u"ab";
    EXPECT_EQ(change_endianness(no_zero), 2);
    EXPECT_EQ(change_endianness(std::span<char16_t>()), 0);
}

TEST(Bytes, IsZero) {
    const std::array<unsigned char, 4> zeros{};
    const std::array<unsigned char, 4> last_set{0, 0, 0, 1};
    EXPECT_EQ(is_zero(zeros), 1);
    EXPECT_EQ(is_zero(last_set), 0);
    EXPECT_EQ(is_zero(std::span(last_set).first(3)), 1);
}

TEST(Bytes, Byte2binDumpsOneFifteenCharacterLinePerByte) {
    reset_base_state();
    const std::array<unsigned char, 4> bytes{0x41, 0x00, 0xFF, 0x7F};
    const std::string dump = byte2bin(bytes);
    EXPECT_EQ(dump,
              "0100 0001 A 41\n"
              "0000 0000 ? 00\n"
              "1111 1111 ? FF\n"
              "0111 1111 ? 7F\n");
    // A line is two groups of 4 bits, the character, 2 hex digits, 3 spaces and the line end: 8 +
    // 1 + 2 + 3 + 1 = 15.
    EXPECT_EQ(dump.size(), bytes.size() * BYTE2BIN_LINE);
    // The same call leaves a second form of the bytes in this global, and a call with no bytes
    // clears it.
    EXPECT_EQ(byte2bin_gl, "\\x41\\x00\\xFF\\x7F");
    EXPECT_EQ(byte2bin({}), "");
    EXPECT_EQ(byte2bin_gl, "");
}

// ---- optional logs ----

TEST(OptionalLogs, WriteOnlyWhenThereIsAFileAndTheFlagSaysSo) {
    EXPECT_EQ(fprintf_NULL(nullptr, "%d", 5), 0);
    EXPECT_EQ(fprintf_NULL_text("1", nullptr, "%d", 5), 0);
    EXPECT_EQ(fflush_NULL(nullptr), 0);

    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    // The result is the number of bytes written, 5 for "a=12;", and 0 when nothing is written.
    EXPECT_EQ(fprintf_NULL(f, "%s=%d;", "a", 12), 5);
    EXPECT_EQ(fprintf_NULL_text("1", f, "%s;", "one"), 4);
    // The flag is text: "1" and "10" write, while "0", an empty flag and " 1" do not, so a leading
    // blank is not skipped.
    EXPECT_EQ(fprintf_NULL_text("10", f, "%s;", "ten"), 4);
    EXPECT_EQ(fprintf_NULL_text("0", f, "%s;", "zero"), 0);
    EXPECT_EQ(fprintf_NULL_text("", f, "%s;", "empty"), 0);
    EXPECT_EQ(fprintf_NULL_text(" 1", f, "%s;", "blank"), 0);
    EXPECT_EQ(fflush_NULL(f), 0);
    // C requires a flush or a change of position between writing to a stream and reading from it.
    std::rewind(f);
    std::array<char, 64> back{};
    const std::size_t n = std::fread(back.data(), 1, back.size(), f);
    std::fclose(f);
    EXPECT_EQ(std::string(back.data(), n), "a=12;one;ten;");
}

}  // namespace
