// SPDX-License-Identifier: GPL-2.0-or-later
#include "speech/wav.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/base/system.h"
#include "speech/state.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Checks the WAV helpers from the bottom up: the 46-byte header template and its two size fields,
// the functions that measure silent or equal runs in memory, then the tools that read one file and
// write another. The expected files are built from gl_wav_header and fix_wav_header_in_memory, so
// they are only as good as the header tests that pin both byte by byte. The file tests use
// relative names inside a temporary working folder, and check that each tool leaves that folder
// current.
const unsigned char* bytes_of(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

std::string header() { return {reinterpret_cast<const char*>(gl_wav_header->data()), 46}; }

// Reads a little-endian field by starting at its highest byte: 04 03 02 01 gives 0x01020304. The
// cast keeps bytes from 0x80 up from being sign-extended into the result.
std::uint32_t u32_at(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// The rewind lets a caller pass a stream it has just written; C also requires such a repositioning
// between writing and reading. The int keeps a 0xFF byte distinct from EOF.
std::string tmp_contents(std::FILE* f) {
    std::string s;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    return s;
}

TEST(WavHeader, TheTemplateByteForByte) {
    // The parts add up to 12 + 26 + 8 = 46 bytes, which puts the RIFF size at offset 4 and the
    // data size at offset 42.
    const unsigned char expected[46] = {
        'R',  'I',  'F',  'F',  0,  0, 0, 0, 'W', 'A', 'V', 'E',  //
        'f',  'm',  't',  ' ',  18, 0, 0, 0,                      // 18-byte format chunk
        1,    0,    1,    0,                                      // PCM, mono
        0x80, 0xBB, 0x00, 0x00,                                   // 48,000 samples a second
        0x00, 0x77, 0x01, 0x00,                                   // 96,000 bytes a second
        2,    0,    16,   0,    0,  0,                            // frame, bits, no extra bytes
        'd',  'a',  't',  'a',  0,  0, 0, 0};
    ASSERT_EQ(gl_wav_header->size(), 46u);
    for (std::size_t i = 0; i < 46; ++i) EXPECT_EQ((*gl_wav_header)[i], expected[i]) << i;
}

TEST(WavHeader, SizeFieldsInAFileAndInMemory) {
    // The four different bytes of 0x01020304 would expose a wrong byte order. None of the sizes
    // matches the seven sample bytes, so the fields must come from the argument.
    for (const std::uint32_t size : {0u, 0x01020304u, 0xFFFFFF00u}) {
        SCOPED_TRACE(size);
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        std::fwrite(gl_wav_header->data(), 1, 46, f);
        std::fputs("samples", f);
        fix_wav_header(size, f);
        // Position 8 is just past the RIFF size field, so that field is the last one written.
        EXPECT_EQ(std::ftell(f), 8);
        const std::string s = tmp_contents(f);
        std::fclose(f);
        EXPECT_EQ(u32_at(s, 42), size);
        // The RIFF size leaves out its own first eight bytes: 46 - 8 = 38 header bytes plus the
        // samples. For 0xFFFFFF00 the sum is 0xFFFFFF26, which still fits.
        EXPECT_EQ(u32_at(s, 4), size + 38);
        EXPECT_EQ(s.substr(46), "samples");
        EXPECT_EQ(s.substr(8, 34), header().substr(8, 34));

        std::string image = header() + "samples";
        fix_wav_header_in_memory(size, reinterpret_cast<unsigned char*>(image.data()));
        EXPECT_EQ(image, s);
    }
}

// Lengths are in bytes but move by whole two-byte samples. With a limit of 3 the forward look
// takes one sample and returns 2, while the backward look takes two and returns 4.
TEST(Samples, SilentRunsForwardAndBack) {
    const struct {
        const char* name;
        std::string bytes;
        std::size_t limit;
        std::size_t forward;  // len_zero_samples(start, limit)
        std::size_t back;     // len_zero_samples_PREV(end, limit)
    } cases[] = {
        {"all silent", std::string(8, '\0'), 8, 8, 8},
        {"none silent", std::string("\x01\x00\x00\x01", 4), 4, 0, 0},
        {"either byte of a sample counts", std::string("\0\0\0\x01\x01\0\0\0", 8), 8, 2, 2},
        {"a final odd byte is not looked at", std::string(5, '\0'), 5, 4, 6},
        {"the limit stops the look", std::string(8, '\0'), 4, 4, 4},
        {"the backward limit rounds up", std::string(8, '\0'), 3, 2, 4},
        {"nothing to look at", std::string(4, '\0'), 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The backward case looks at the buffer's last bytes; the odd case reads one byte before
        // the five, so give it room.
        const std::string room = std::string(2, '\0') + c.bytes;
        // The padding is zero, so the backward look over five bytes counts the byte before them as
        // silent and returns 6.
        const unsigned char* start = bytes_of(room) + 2;
        EXPECT_EQ(len_zero_samples(start, c.limit), c.forward);
        EXPECT_EQ(len_zero_samples_PREV(start + c.bytes.size(), c.limit), c.back);
    }
}

TEST(Samples, EqualRunsStopAtTheShorterBufferOrADifference) {
    const std::string ten = "0123456789";
    const std::string seven = "0123456";
    EXPECT_EQ(
        len_same_samples(bytes_of(ten), bytes_of(seven), bytes_of(ten) + 10, bytes_of(seven) + 7),
        6u);
    const std::string other = "0123X56789";
    EXPECT_EQ(
        len_same_samples(bytes_of(ten), bytes_of(other), bytes_of(ten) + 10, bytes_of(other) + 10),
        4u);
    // "56789" matches from the end, but the sample "45" differs from "X5", so only "67" and "89"
    // count.
    EXPECT_EQ(len_same_samples_PREV(bytes_of(ten) + 10, bytes_of(other) + 10, 10), 4u);
    // A limit of 5 rounds down to 4 here, unlike the backward limit of len_zero_samples_PREV.
    EXPECT_EQ(len_same_samples_PREV(bytes_of(ten) + 10, bytes_of(ten) + 10, 5), 4u);
    const std::string tail = "abc789";
    // Three bytes match, but "c7" differs from "67", leaving the one sample "89".
    EXPECT_EQ(len_same_samples_PREV(bytes_of(ten) + 10, bytes_of(tail) + 6, 6), 2u);
}

class WavFiles : public test::StateTest<reset_speech_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        fs::current_path(work_.path());
    }
    // A WAV file whose size fields are wrong on purpose: the tools must write their own.
    static std::string wav(const std::string& samples) {
        std::string s = header();
        s[42] = 0x55;
        s[4] = 0x11;
        return s + samples;
    }
    // The file a trim should give: the kept samples behind a header with correct sizes. With
    // nothing kept, the sizes are 0 and 38.
    static std::string trimmed(const std::string& samples) {
        std::string s = header() + samples;
        fix_wav_header_in_memory(static_cast<std::uint32_t>(samples.size()),
                                 reinterpret_cast<unsigned char*>(s.data()));
        return s;
    }
    test::TempFolder work_{"wav_files"};
};

TEST_F(WavFiles, TrimmingKeepsWhatLiesBetweenTheSilentEnds) {
    // The third sample is silent and must survive, as it lies inside the voice. The explicit
    // length is needed because the literal contains zero bytes.
    const std::string voice("\x05\x00\x00\x07\x00\x00\x09\x01", 8);
    const struct {
        const char* name;
        std::string samples;
        std::string kept;
    } cases[] = {
        {"silence at both ends", std::string(6, '\0') + voice + std::string(10, '\0'), voice},
        {"no silence", voice, voice},
        {"all silent", std::string(12, '\0'), ""},
        {"all silent with an odd byte", std::string(13, '\0'), ""},
        {"a lone sample", std::string("\0\0\x01\0\0\0", 6), std::string("\x01\0", 2)},
        {"a large file", std::string(150'000, '\0') + voice + std::string(100'000, '\0'), voice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::write_file("in.wav", wav(c.samples));
        audio_trim_zeros("in.wav", "out", nullptr);
        EXPECT_EQ(fs::current_path(), work_.path());
        EXPECT_EQ(test::read_file("out/in.wav"), trimmed(c.kept));
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WavFiles, TrimmingWithAListWritesTheCrcInsteadOfAFile) {
    const std::string voice("\x05\x00\x00\x07", 4);
    test::write_file("a.wav", wav(std::string(4, '\0') + voice + std::string(2, '\0')));
    test::write_file("b.wav", wav(""));
    std::FILE* list = std::tmpfile();
    audio_trim_zeros("a.wav", "out", list);
    audio_trim_zeros("b.wav", "out", list);
    char expected[64];
    std::snprintf(expected, sizeof expected, "a.wav %.8X\r\n", crc32c(trimmed(voice)));
    // The CRC covers the whole trimmed file, corrected header included. The full comparison also
    // shows that b.wav, which has no samples, adds no line.
    EXPECT_EQ(tmp_contents(list), expected);
    std::fclose(list);
    EXPECT_TRUE(test::names_in("out").empty());
    EXPECT_EQ(fs::current_path(), work_.path());
}

TEST_F(WavFiles, AMissingFileShowsABoxAndWritesNothing) {
    audio_trim_zeros("none.wav", "out", nullptr);
    audio_remove_headers("none.wav", "out");
    ASSERT_EQ(boxes().size(), 2u);
    for (const auto& box : boxes()) test::expect_error_box(box, u"file is missing!", nullptr);
    EXPECT_FALSE(fs::exists("out/none.wav"));
    EXPECT_EQ(fs::current_path(), work_.path());
}

TEST_F(WavFiles, RemovingTheHeaderKeepsEveryByteAfterIt) {
    // The leading silent sample and the odd last byte must both come through, since nothing is
    // trimmed here.
    test::write_file("a.wav", wav(std::string("\0\0\x01\x02\x03", 5)));
    test::write_file("short.wav", header());
    audio_remove_headers("a.wav", "raw");
    audio_remove_headers("short.wav", "raw");
    EXPECT_EQ(test::read_file("raw/a.wav"), std::string("\0\0\x01\x02\x03", 5));
    // A file that ends with its header has nothing to keep, so no output is made.
    EXPECT_FALSE(fs::exists("raw/short.wav"));
    EXPECT_EQ(fs::current_path(), work_.path());
}

TEST(Dump, DecimalNumbersSixtyFourALine) {
    std::string sixty_five;
    std::string sixty_five_text;
    for (int i = 0; i < 65; ++i) {
        sixty_five += static_cast<char>(i + 100);
        // The 64th number keeps its comma before the line break, and the last number has none.
        sixty_five_text += std::to_string(i + 100) + (i == 63 ? ",\r\n" : i == 64 ? "" : ",");
    }
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"three bytes", "\x01\x02\xFF", "1,2,255"},
        {"one byte", std::string(1, '\0'), "0"},
        {"empty", "", ""},
        {"sixty-five bytes", sixty_five, sixty_five_text},
        {"sixty-four bytes", sixty_five.substr(0, 64),
         sixty_five_text.substr(0, sixty_five_text.find(",\r\n"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::FILE* in = std::tmpfile();
        std::FILE* out = std::tmpfile();
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), in);
        // The input is still positioned after its last written byte, so make_hex has to go back to
        // the start itself.
        make_hex(in, out);
        EXPECT_EQ(tmp_contents(out), c.text);
        std::fclose(in);
        std::fclose(out);
    }
}

}  // namespace
