// SPDX-License-Identifier: GPL-2.0-or-later
// A checked subtitle file: the array of its spoken text, the file of that text without numbers and
// time codes, and the statistics block of the translation memory's counters.
#include "engine/check_hooks.h"
#include "engine/end/subtitles.h"
#include "engine/full_check.h"
#include "foundation/files/output_names.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::cp;
using test::u16;

// Two blocks; the second is a line of the text window's own (CR line ends).
constexpr std::string_view TWO_BLOCKS =
    "1\r00:00:01,000 --> 00:00:02,000\rHello there.\r\r2\r00:00:03,000 --> 00:00:04,000\r"
    "Good night.";

// Fixture that takes a text through the whole check. check() loads it into the right pane and runs
// full_check, and the tests then read what the check left behind: the flag gl_fg_subtitle, the
// array sen_subtitle, the outcome, the files beside the dropped one and the message boxes.
class Subtitles : public test::EndPhaseTest {
protected:
    void SetUp() override { EndPhaseTest::SetUp(); }

    void check(std::string_view utf8) {
        put(right, utf8);
        full_check(right);
    }

    // Pairs each record's separator with its word, both turned into UTF-8. The separator is the
    // text that stands before the word, so the punctuation after the last word shows up in a
    // closing record whose word is empty.
    static std::vector<std::pair<std::string, std::string>> spoken() {
        std::vector<std::pair<std::string, std::string>> out;
        for (const sen_rec* r = sen_subtitle.floor; r != sen_subtitle.nd; ++r)
            out.emplace_back(test::u8_of_cp(sen_sep(*r)), test::u8_of_cp(sen_word(*r)));
        return out;
    }

    // Reads in binary mode, so the bare CR line ends come back as they were written. A file that
    // cannot be opened gives an empty string.
    static std::string file_text(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(Subtitles, TheArrayHoldsTheSpokenWordsWithTheBlankLineBeforeTheSecondBlock) {
    check(TWO_BLOCKS);
    ASSERT_EQ(gl_fg_subtitle, 1);
    // Numbers and time lines are gone, and what stood around them is joined: "Good" carries the
    // full stop of the first block and the blank line, ".\r\r", although "2" and a time line stood
    // between. "Hello" loses the CR before it.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"", "Hello"}, {" ", "there"}, {".\r\r", "Good"}, {" ", "night"}, {".", ""}};
    EXPECT_EQ(spoken(), expected);
    EXPECT_TRUE(outcome.subtitle_text);
}

TEST_F(Subtitles, AnOrdinaryTextIsNotLaidOutForSubtitles) {
    check("Hello there. Good night.");
    EXPECT_EQ(gl_fg_subtitle, 0);
    EXPECT_FALSE(outcome.subtitle_text);
}

// A block without a time line once read on past the records it was given.
TEST_F(Subtitles, ABlockWithoutATimeLineEndsTheWalkInsideTheRecords) {
    // Read together with their separators, the records give a proper first block with "Hi", then a
    // block "2" where "late words" stands in place of the time line.
    const std::vector<std::string> texts = {"1", "00:01", "00:02", "Hi", "2", "late", "words", ""};
    const std::vector<std::string> seps = {"", "\r", " --> ", "\r", "\r\r", "\r", " ", "."};
    std::vector<sen_rec> records;
    for (std::size_t i = 0; i < texts.size(); ++i)
        records.push_back({texts[i].c_str(), seps[i].c_str(), static_cast<std::int32_t>(i)});
    // Exactly the records, nothing after them: a read past the end is caught by the sanitizers.
    const std::vector<sen_rec> out =
        compact_subtitle_records(records.data(), records.data(), records.data() + records.size());
    // The second block is dropped whole, and the closing "." record goes with it.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(std::string(out[0].word), "Hi");
    EXPECT_EQ(std::string(sen_sep(out[0])), "");
}

// A sentence of the translation memory starts at its block's number: only its spoken words stay.
TEST_F(Subtitles, ASentenceIsCompactedToItsSpokenWords) {
    put(right, TWO_BLOCKS);
    tokenise(right);
    // Finds the number that opens the second block, as a sentence of the memory would start there
    // and not at the first spoken word.
    const sen_rec* second_block = tok_floor;
    while (second_block != tok_end && std::string(second_block->word) != "2") ++second_block;
    ASSERT_NE(second_block, tok_end);
    // Here the start of the array and the start of the sentence are different records; the words
    // of the first block, which lie between them, must not come out.
    const std::vector<sen_rec> out = compact_subtitle_records(tok_floor, second_block, tok_end);
    std::vector<std::string> words;
    for (const sen_rec& r : out) words.emplace_back(r.word);
    EXPECT_EQ(words, (std::vector<std::string>{"Good", "night", ""}));
}

TEST_F(Subtitles, TheFileWithoutTimeCodesIsWrittenOnlyForSubtitles) {
    test::TempFolder folder("subtitle_files");
    const std::filesystem::path dropped = folder.path() / "film.srt";
    // The written file takes its folder and name from the dropped one, film.srt giving
    // NO_TIME_CODE_film.srt, so both the narrow and the wide form of the path are set.
    gl_dropped = dropped.string();
    gl_droppedW = dropped.u16string();
    const std::filesystem::path written = folder.path() / "NO_TIME_CODE_film.srt";
    const struct {
        const char* name;
        std::int8_t strip;
        std::string_view text;
        bool file;
    } cases[] = {{"option off", 0, TWO_BLOCKS, false},
                 {"not subtitles", 1, "Hello there. Good night.", false},
                 {"subtitles", 1, TWO_BLOCKS, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what an earlier case may have written, so that the existence test speaks for this
        // case alone. Removing a file that is not there is no error.
        std::filesystem::remove(written);
        gl_STRIP_TIMECODE = c.strip;
        check(c.text);
        ASSERT_EQ(std::filesystem::exists(written), c.file);
        if (c.file) {
            EXPECT_EQ(file_text(written), "Hello there.\r\rGood night.");
        }
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Subtitles, TheMaintainerAlsoGetsTheWholeTextWithItsTimeCodes) {
    test::TempFolder folder("subtitle_time_codes");
    const std::filesystem::path dropped = folder.path() / "film.srt";
    gl_dropped = dropped.string();
    gl_droppedW = dropped.u16string();
    gl_STRIP_TIMECODE = 1;
    // The maintainer's code and REGKEY get the same number, and with that the check writes
    // TIME_CODE_film.srt besides the stripped file.
    OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
    test::set_option("REGKEY", 4711);
    check(TWO_BLOCKS);
    EXPECT_EQ(file_text(folder.path() / "TIME_CODE_film.srt"), TWO_BLOCKS);
    EXPECT_EQ(file_text(folder.path() / "NO_TIME_CODE_film.srt"), "Hello there.\r\rGood night.");
}

TEST_F(Subtitles, AFileThatCannotBeCreatedIsReportedOnceAndTheCheckCompletes) {
    test::TempFolder folder("subtitle_cannot");
    const std::filesystem::path dropped = folder.path() / "film.srt";
    gl_dropped = dropped.string();
    gl_droppedW = dropped.u16string();
    // A folder that already bears the output's name makes creating the file fail, whatever the
    // rights of the user running the test.
    std::filesystem::create_directory(folder.path() / "NO_TIME_CODE_film.srt");
    gl_STRIP_TIMECODE = 1;
    check(TWO_BLOCKS);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(test::u8(boxes()[0].text).find("NO_TIME_CODE_film.srt"), std::string::npos);
    // The failure must not cut the check short: the running flag is back at 0 and the saved text
    // still reaches its "DONE!".
    EXPECT_EQ(gl_translate_text_running, 0);
    EXPECT_NE(test::u8(saved.text()).find("DONE!"), std::string::npos);
}

TEST_F(Subtitles, TheStatisticsBlockFollowsTheReportInItsColour) {
    left.set_text(u"отчет");
    subtitle_counters c;
    c.sentences = 10;
    c.known_sentences = 6;
    // Index 0 stands for sentences of one word, index 7 for eight. These add up to 5 of the 6
    // known sentences, so the line for more than eight words shows 6 - 5 = 1.
    c.known_of_length = {1, 2, 0, 1, 0, 0, 0, 1};
    c.words = 90;
    // The first share is 40 / 90 = 44.44%. The second adds the words of both kinds of known
    // clause: (40 + 5 + 5) / 90 = 55.56%.
    c.words_in_known = 40;
    c.known_initial_clause = 5;
    c.known_after_comma = 5;
    write_subtitle_statistics(&left, c);
    const std::u16string title = u"\rСтатистика за субтитрите:\r";
    const std::u16string block =
        u"Брой изречения: 10\rПознати изречения: 6\rот 1 дума: 1\rот 2 думи: 2\rот 3 думи: 0\r"
        u"от 4 думи: 1\rот 5 думи: 0\rот 6 думи: 0\rот 7 думи: 0\rот 8 думи: 1\r"
        u"от над 8 думи: 1\r----------------\rБрой думи общо: 90\r"
        u"Брой думи в познати изречения: 40\r"
        u"Брой познати думи от начало на изреч. до запетая: 5\r"
        u"Брой познати думи от запетая до пунктуация: 5\r----------------\r"
        u"Брой думи в познати изречения към всички думи: 44.44%\rУспеваемост: 55.56%)\r\r";
    ASSERT_EQ(left.text(), u"отчет" + title + block);
    // The title opens with the CR that ends the report's line, so its first letter is at 6, one
    // past the five letters and that CR.
    const auto title_at = static_cast<std::int32_t>(std::u16string(u"отчет\r").size());
    const auto block_at = static_cast<std::int32_t>((u"отчет" + title).size());
    EXPECT_EQ(left.format_at(title_at).colour, 0xFF3800u);
    EXPECT_TRUE(left.format_at(title_at).bold);
    EXPECT_EQ(left.format_at(block_at + 3).colour, 0xFF3800u);
    EXPECT_FALSE(left.format_at(block_at + 3).bold);
    // The selection is left empty at the first line of the figures, below the title and not at the
    // end of the text.
    EXPECT_EQ(left.selection().start, block_at);
    EXPECT_EQ(left.selection().end, block_at);
}

TEST_F(Subtitles, WithoutWordsBothSharesAreNought) {
    // All counters are zero here, so a plain division by the number of words would be 0 / 0; both
    // shares must still print as 0.00%.
    write_subtitle_statistics(&left, subtitle_counters{});
    const std::string text = test::u8(left.text());
    EXPECT_NE(text.find("всички думи: 0.00%\r"), std::string::npos) << text;
    EXPECT_NE(text.find("Успеваемост: 0.00%)\r"), std::string::npos) << text;
}

}  // namespace
