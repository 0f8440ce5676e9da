// SPDX-License-Identifier: GPL-2.0-or-later
// The recorded-piece store on a fixture set 8: keys appended with their tails cut, the retries of
// read_8, silences, the maintainer's folders, set 8 in memory, the WAV beside the dropped file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/files/output_names.h"
#include "platform/window.h"
#include "tests/speech/pieces_fixture.h"

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::u16;

// Reads recorded pieces from a small archive and checks byte by byte what reaches the WAV output.
// A test first describes pieces and keys and then calls install(), which writes the archive and
// sets both lists; the readers look a key up, expand its piece names and append the bytes. Each
// piece repeats one letter, so the output shows which piece came and how much was cut.
// gl_len_audio8 runs along with the bytes written, so tests that read several keys compare
// differences.
class Pieces : public test::PiecesTest {};

TEST_F(Pieces, ReadEightCutsTheTailOfARecordingOver10000BytesOnly) {
    // Exactly 10,000 bytes stay whole; one byte more brings the cut of 1,920, which leaves 8,081.
    piece("p1", 10'000, 'a');
    piece("p2", 10'001, 'b');
    key("дом", "p1");
    key("къща", "p2");
    install();
    EXPECT_EQ(read_8(cp("дом"), 1, nullptr), 1);
    EXPECT_EQ(written(), std::string(10'000, 'a'));
    EXPECT_EQ(read_8(cp("къща"), 1, nullptr), 1);
    EXPECT_EQ(written(), std::string(10'000, 'a') + std::string(10'001 - 1'920, 'b'));
    EXPECT_EQ(gl_len_audio8, 10'000 + 10'001 - 1'920);
}

TEST_F(Pieces, ReadWithoutSearchCutsByTheShortAndLongLists) {
    // The cut depends on the word: nothing for "с", 4,800 bytes for "се", 960 for "и" and 1,920
    // for "дом". Recordings of 6,000 bytes are cut here, though read_8 would leave that length
    // whole.
    const struct {
        const char* key;
        std::size_t appended;
    } cases[] = {{"с", 6'000}, {"се", 6'000 - 4'800}, {"и", 6'000 - 960}, {"дом", 6'000 - 1'920}};
    char fill = 'a';
    for (const auto& c : cases) {
        // The name is formed before fill goes up in the next line, so piece "na" holds "a", "nb"
        // holds "b" and so on.
        const std::string name = std::string("n") + fill;
        piece(name, 6'000, fill++);
        key(c.key, name);
    }
    install();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::int64_t before = gl_len_audio8;
        EXPECT_EQ(read_8_no_search(cp(c.key), 1), 1);
        EXPECT_EQ(gl_len_audio8 - before, static_cast<std::int64_t>(c.appended));
    }
    EXPECT_EQ(written().size(), 6'000u + 1'200u + 5'040u + 4'080u);
    EXPECT_EQ(read_8_no_search(cp("липса"), 1), -1);
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0], u16("|липса|"), nullptr);
}

// A recording shorter than the tail it loses used to give a negative length to write.
TEST_F(Pieces, ARecordingShorterThanItsTailAppendsNothing) {
    piece("p1", 500, 'a');
    key("дом", "p1");
    install();
    // 500 - 1,920 is below zero, so nothing is written, yet the result is 1: it says that the key
    // was found, not that bytes were added.
    EXPECT_EQ(read_8_no_search(cp("дом"), 1), 1);
    EXPECT_EQ(written(), "");
    EXPECT_EQ(gl_len_audio8, 0);
}

TEST_F(Pieces, APhraseWithoutRecordingReadsItsClitcRewrite) {
    piece("p1", 12'000, 'a');
    key("5ще_да", "p1");
    install();
    // Only the form without the apostrophe has a recording, so the bytes can come only from a
    // second try with the rewritten key. At 12,000 bytes the piece is over the limit and loses its
    // tail.
    EXPECT_EQ(read_8(cp("5ще_д'а"), 1, nullptr), 1);
    EXPECT_EQ(written(), std::string(12'000 - 1'920, 'a'));
}

TEST_F(Pieces, AStressedPhraseIsNotReadFromARecordingStressedOtherwise) {
    piece("p1", 100, 'a');
    key("5вода_е", "p1");
    install();
    // The key without the stress mark exists, but read_8 does not fall back to it as it does for
    // "д'а" above.
    EXPECT_EQ(read_8(cp("5в`ода_е"), 1, nullptr), -1);
    EXPECT_EQ(written(), "");
}

TEST_F(Pieces, KarateAsAWholeWordOfAPhraseIsNeverRead) {
    // All four keys have a recording, so -1 comes from the word and not from a failed lookup. The
    // leading 5 and the underscores bound the words, case does not matter, and "каратеист" passes
    // because it is a longer word.
    const struct {
        const char* key;
        int result;
    } cases[] = {{"5карате", -1}, {"5добро_карате", -1}, {"5КАРАТЕ_клуб", -1}, {"5каратеист", 1}};
    piece("p1", 100, 'a');
    for (const auto& c : cases) key(c.key, "p1");
    install();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::int64_t before = gl_len_audio8;
        EXPECT_EQ(read_8(cp(c.key), 1, nullptr), c.result);
        EXPECT_EQ(gl_len_audio8 - before, c.result == 1 ? 100 : 0);
    }
}

TEST_F(Pieces, SilencesAppendZeroBytes) {
    // The piece is never read here; it is installed because the silences return -1 while the lists
    // are empty, as the next test shows.
    piece("p1", 10, 'a');
    key("дом", "p1");
    install();
    EXPECT_EQ(read_8_silence(0), 1);
    EXPECT_EQ(gl_len_audio8, 0);
    // One unit is 4,800 zero bytes, so three make 14,400; zero units succeed and add nothing.
    EXPECT_EQ(read_8_silence(3), 1);
    EXPECT_EQ(gl_len_audio8, 14'400);
    EXPECT_EQ(read_8_silence_057(), 1);
    EXPECT_EQ(gl_len_audio8, 14'400 + 57'130);
    EXPECT_EQ(written(), std::string(14'400 + 57'130, '\0'));
}

TEST_F(Pieces, WithoutPieceListsNothingIsWritten) {
    EXPECT_EQ(read_8_silence(3), -1);
    EXPECT_EQ(read_8_silence_057(), -1);
    EXPECT_EQ(read_8(cp("дом"), 1, nullptr), -1);
    EXPECT_EQ(written(), "");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Pieces, AMissingPieceIsNamedAndTheRestStillComes) {
    piece("p1", 30, 'a');
    piece("p2", 20, 'b');
    // "zz" is in the key's list of names but has no entry of its own. The loss is told in a box,
    // and the result is still 1.
    key("дом", "p1 zz p2");
    install();
    EXPECT_EQ(read_8(cp("дом"), 1, nullptr), 1);
    EXPECT_EQ(written(), std::string(30, 'a') + std::string(20, 'b'));
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0], u"zz missing in audio8", nullptr);
}

TEST_F(Pieces, TheMaintainerFoldersAreProbedOncePerRun) {
    piece("p1", 10, 'a');
    key("дом", "p1");
    install();
    ASSERT_EQ(gl_fg_wav7, 1);
    EXPECT_EQ(read_8(cp("дом"), 1, nullptr), 1);
    // The first read finds no such folder and clears the flag. The second therefore takes the
    // archive piece again, which makes 20 bytes of "a" although a recording now lies in the
    // folder.
    EXPECT_EQ(gl_fg_wav7, 0);
    fs::create_directories(data_.path() / REC_FOLDER_MAIN);
    test::write_file(data_.path() / REC_FOLDER_MAIN / u8"дом.wav",
                     std::string(46, 'h') + std::string(6'000, 'z'));
    EXPECT_EQ(read_8(cp("дом"), 1, nullptr), 1);
    EXPECT_EQ(written(), std::string(20, 'a')) << "the folder made later is not looked at";
}

TEST_F(Pieces, AFolderRecordingLosesItsSilentEndsAndItsTail) {
    piece("p1", 10, 'a');
    key("дом", "p1");
    install();
    fs::create_directories(data_.path() / REC_FOLDER_MAIN);
    // The folder must exist before the first read, which decides whether it is used at all. Of the
    // 5,196 bytes the 46 of the header and the zeros at both ends go, then 1,920 from the tail,
    // which leaves 3,080. The tail is cut although the file is well under 10,000 bytes, and the
    // archive piece is not used.
    test::write_file(data_.path() / REC_FOLDER_MAIN / u8"дом.wav",
                     std::string(46, 'h') + std::string(100, '\0') + std::string(5'000, 'w') +
                         std::string(50, '\0'));
    const fs::path before = fs::current_path();
    EXPECT_EQ(read_8(cp("дом"), 1, nullptr), 1);
    EXPECT_EQ(written(), std::string(5'000 - 1'920, 'w'));
    EXPECT_EQ(gl_fg_wav7, 1);
    // The caller must find its working folder unchanged after the read.
    EXPECT_EQ(fs::current_path(), before);
}

// ---- set 8 in memory ----

class BigArchive : public test::PiecesTest {
protected:
    void SetUp() override {
        PiecesTest::SetUp();
        piece("p1", 40, 'a');
        key("дом", "p1");
        install();
    }
    // label_ is given the address of big_, so big_ has to stand first: members are built in this
    // order and destroyed in reverse.
    platform::Window big_;
    platform::Window label_{&big_, 1207, platform::Kind::label};
};

TEST_F(BigArchive, LoadsOnceAndSaysSoOnTheLabel) {
    EXPECT_EQ(fill_gl_BIG8(&label_), 1);
    EXPECT_EQ(gl_BIG8, std::string(40, 'a'));
    EXPECT_EQ(label_.caption(), u"Аудиобазата е заредена!");
    // Without a different caption a second write of the same text could not be noticed.
    label_.set_caption(u"other");
    EXPECT_EQ(fill_gl_BIG8(&label_), 1);
    EXPECT_EQ(label_.caption(), u"other") << "a second call shows nothing";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(BigArchive, AFailedReadAsksWhetherToGoOnSlowly) {
    const struct {
        const char* name;
        int answer;
        int result;
    } cases[] = {{"no", platform::IDNO, -1}, {"yes", platform::IDYES, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::memory_backend().reset();
        // An archive open for writing only: the read fails with an error of the stream.
        gl_audio_fl[8].reset(std::fopen((data_.path() / "audio8" / "audio").c_str(), "ab"));
        // Two boxes come in this order: the error box, answered with OK, and then the question.
        // "No" gives -1; "yes" gives 0, which lets the caller go on with nothing in memory.
        platform::memory_backend().script_answers({platform::IDOK, c.answer});
        EXPECT_EQ(fill_gl_BIG8(&label_), c.result);
        EXPECT_TRUE(gl_BIG8.empty());
        EXPECT_EQ(label_.caption(), u"Неуспешно зареждане на аудиобазата!");
        ASSERT_EQ(boxes().size(), 2u);
        test::expect_error_box(boxes()[0], u"BIG8 fread failed", nullptr);
        EXPECT_EQ(boxes()[1].text,
                  u"Неуспешно зареждане на аудиобазата, ако продължите, ще бъде бавно!");
        EXPECT_EQ(boxes()[1].caption, u"Warning!");
        EXPECT_EQ(boxes()[1].style, platform::MB_YESNO | platform::MB_ICONQUESTION);
    }
    // Drops the write-only handle, so the read below has to open the archive again. Its bytes are
    // still there because mode "ab" does not empty a file.
    gl_audio_fl[8].reset();
    EXPECT_EQ(read_8(cp("дом"), 1, nullptr), 1);
    EXPECT_EQ(written(), std::string(40, 'a')) << "the pieces come from the file";
}

// ---- the WAV beside the dropped file ----

TEST_F(Pieces, TheWavGoesBesideTheDroppedFile) {
    const fs::path books = data_.path() / "books";
    fs::create_directories(books);
    gl_dropped = (books / "book.txt").string() + "/";
    // The fixture has already opened an output; releasing it makes the non-null check below prove
    // that the call opened a new one.
    gl_fl_audio8.reset();
    std::string name;
    std::string folder;
    const fs::path before = fs::current_path();
    EXPECT_EQ(generate_gl_fl_audio8_from_dropped_audio("0001", &name, &folder), 1);
    // The name is the given number, an underscore and the whole file name with its extension,
    // followed by ".wav".
    EXPECT_EQ(name, "0001_book.txt.wav");
    EXPECT_EQ(folder, books.string());
    EXPECT_EQ(gl_dropped, (books / "book.txt").string()) << "the trailing separator goes";
    EXPECT_NE(gl_fl_audio8, nullptr);
    EXPECT_TRUE(fs::exists(books / "0001_book.txt.wav"));
    EXPECT_EQ(fs::current_path(), before);
}

TEST_F(Pieces, NoDroppedFileOrAFolderThatCannotBeEnteredGivesNoWav) {
    // An empty name is the normal case of no dropped file and stays quiet; a folder that cannot be
    // entered gives the same -1, but with a box.
    gl_dropped.clear();
    EXPECT_EQ(generate_gl_fl_audio8_from_dropped_audio("0001", nullptr, nullptr), -1);
    EXPECT_TRUE(boxes().empty());
    gl_dropped = (data_.path() / "gone" / "book.txt").string();
    const fs::path before = fs::current_path();
    EXPECT_EQ(generate_gl_fl_audio8_from_dropped_audio("0001", nullptr, nullptr), -1);
    ASSERT_EQ(boxes().size(), 1u);
    // Only the start is compared: the fixed words and the full dropped path, not just its folder.
    EXPECT_TRUE(test::u8(boxes()[0].text).starts_with("Cannot change to folder " + gl_dropped))
        << test::u8(boxes()[0].text);
    EXPECT_EQ(fs::current_path(), before);
}

}  // namespace
