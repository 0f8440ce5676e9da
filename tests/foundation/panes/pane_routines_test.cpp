// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "foundation/panes/display_map.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/text/strings.h"
#include "platform/clock.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "tests/foundation/panes/pane_routines_behaviour.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/memory_pane_holder.h"
#include "tests/support/temp_folder.h"

namespace routines {
// Runs the shared pane suite on the in-memory pane, then checks display forms, article marks,
// colouring, file streaming, dialogs and event pumps one by one. Text functions are called
// directly and their spans compared, while pane routines act on a MemoryPane whose text, formats
// and selection are read back. Message boxes, folder dialogs and posted events land in one shared
// memory backend, so a count of them is right only from a clean start. Tests that need files share
// the PaneFiles fixture; plain tests that change shared state reset it by hand.
INSTANTIATE_TYPED_TEST_SUITE_P(Memory, PaneRoutines, test::MemoryPaneTraits);
}

namespace {

using platform::MemoryPane;

TEST(DisplayMap, EveryRowMapsToItsDisplayFormAndBack) {
    for (const auto& m : DISPLAY_MAP) {
        SCOPED_TRACE(test::u8(std::u16string(1, m.substitute)));
        // Every substitute is a character of the code page: that is what lets the lists hold it.
        EXPECT_EQ(cp1251_to_utf16(utf16_to_cp1251(m.substitute)), m.substitute);
        // The neighbours a and b show that nothing beside the substitute is swallowed. The second
        // replacement runs on the result of the first, so a display form that led back to another
        // row's substitute would fail here.
        std::u16string s = u"a" + std::u16string(1, m.substitute) + u"b";
        ReplaceAChars(s);
        EXPECT_EQ(s, u"a" + std::u16string(m.display) + u"b");
        ReplaceWChars(s);
        EXPECT_EQ(s, u"a" + std::u16string(1, m.substitute) + u"b");
    }
}

// U+045F turns into two UTF-16 units, и and a combining grave, so three characters become six.
// Three in a row catch a replacement that loses its place once the text has grown.
TEST(DisplayMap, StressedVowelsGrowTheTextAndOtherAccentsStay) {
    std::u16string s = u"\u045F\u045F\u045F";
    ReplaceAChars(s);
    EXPECT_EQ(s, u"и\u0300и\u0300и\u0300");
    std::u16string other = u"е\u0300";  // not one of the five
    ReplaceWChars(other);
    EXPECT_EQ(other, u"е\u0300");
}

TEST(Strings, RemoveExtraSpaces) {
    const struct {
        std::string in, out;
    } cases[] = {{"   a  b ", "a b"}, {"   ", ""}, {"", ""}, {"a", "a"}, {" a\tb ", "a\tb"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        std::string s = c.in;
        remove_extra_spaces(s);
        EXPECT_EQ(s, c.out);
        // Widening byte by byte is enough because the cases are pure ASCII; a Cyrillic case would
        // need a real conversion.
        std::u16string w(c.in.begin(), c.in.end());
        remove_extra_spacesW(w);
        EXPECT_EQ(w, std::u16string(c.out.begin(), c.out.end()));
    }
}

TEST(ArticleMarks, TranscriptionGroups) {
    const struct {
        const char* name;
        std::u16string text;
        bool first_line;
        // Spans are half open and include the brackets: in "cat [kæt] котка" the group opens at 4
        // and closes at 8, hence {4, 9}. The labels [BrE] and [AmE] are passed over, yet [AD] and
        // [ABBR] count as transcriptions.
        std::vector<TextSpan> spans;
    } cases[] = {
        {"plain group", u"cat [kæt] котка", false, {{4, 9}}},
        {"empty group and B label", u"x [] [BrE] [kɑːt]", false, {{11, 17}}},
        {"A labels", u"[AmE] [AD] [ABBR] [æ]", false, {{6, 10}, {11, 17}, {18, 21}}},
        {"first line only", u"[a]\n[b]", true, {{0, 3}}},
        {"all lines", u"[a]\n[b]", false, {{0, 3}, {4, 7}}},
        {"no closing bracket", u"[abc", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find_transcriptions(c.text, c.first_line), c.spans);
    }
}

TEST(ArticleMarks, SenseNumbers) {
    // A span covers the digits, the dot and the blank: 12. starts at 2 and ends before 6. The
    // result is not in text order, since 2. at position 8 comes ahead of 12. at position 2.
    EXPECT_EQ(find_sense_numbers(u"x\n12. a\n2. b", false),
              (std::vector<TextSpan>{{8, 11}, {2, 6}}));
    EXPECT_EQ(find_sense_numbers(u"x\n1. a\n2. b", true), (std::vector<TextSpan>{{2, 5}}));
    EXPECT_EQ(find_sense_numbers(u"x\n37. a", false), std::vector<TextSpan>{});
    // Here the spans do come in text order. With true the search stops at the line end and leaves
    // 3. out; with false it goes on, and 3. is found although no 2. comes before it.
    EXPECT_EQ(find_sense_numbers_on_one_line(u"a 1. b 2. c\n 3. d", true),
              (std::vector<TextSpan>{{2, 5}, {7, 10}}));
    EXPECT_EQ(find_sense_numbers_on_one_line(u"a 1. b\n 3. d", false),
              (std::vector<TextSpan>{{2, 5}, {8, 11}}));
}

TEST(ArticleMarks, LatinRuns) {
    const struct {
        const char* name;
        std::u16string text;
        bool skip_first_line;
        // A run is its start, the index one past its end, and the index of an unclosed opening
        // parenthesis or -1. In "\n(cat котка" the parenthesis at 1 is never closed, so the run is
        // {2, 6, 1}: it begins after the parenthesis and takes in the blank before the Cyrillic
        // word.
        std::vector<LatinRun> runs;
    } cases[] = {
        {"english word among cyrillic", u"котка cat; куче", false, {{6, 9, -1}}},
        {"run ends at a cyrillic letter", u"cat котка", false, {{0, 4, -1}}},
        {"first line skipped", u"head\nкотка cat", true, {{11, 14, -1}}},
        {"no line end to skip to", u"cat", true, {}},
        {"sense number is not latin", u"\nI. котка", true, {}},
        {"transcription is not latin", u"\n[kæt] котка", true, {}},
        {"digits before the letter, closing parenthesis dropped",
         u"\n(2a) котка",
         true,
         {{2, 4, -1}}},
        {"unclosed parenthesis left out", u"\n(cat котка", true, {{2, 6, 1}}},
        {"parenthesised word inside a run", u"\nto run (fast) бягам", true, {{1, 15, -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find_latin_runs(c.text, c.skip_first_line), c.runs);
    }
}

TEST(PaneColour, StartOverlapIgnoresCase) {
    EXPECT_EQ(start_overlap("Abc", "abd"), 2);
    EXPECT_EQ(start_overlap(test::cp("Ябълка"), test::cp("ябълка")), 6);
    EXPECT_EQ(start_overlap("", "a"), 0);
}

TEST(PaneColour, CapitalizeTheFirstLetterUndoably) {
    MemoryPane pane;
    CapitalizeRE(&pane, true);
    EXPECT_EQ(pane.text(), u"");
    pane.set_text(u"ябълка");
    pane.set_selection(2, 4);
    CapitalizeRE(&pane, true);
    EXPECT_EQ(pane.text(), u"Ябълка");
    // Changing the first letter must not move the user's selection. The change is also a single
    // undo step, as one undo below brings the small letter back.
    EXPECT_EQ(pane.selection(), (platform::Range{2, 4}));
    EXPECT_TRUE(pane.has_focus());
    pane.undo();
    EXPECT_EQ(pane.text(), u"ябълка");
}

TEST(PaneColour, RomanNumbersTakeTheirLengthsAndThreeFromTenOn) {
    MemoryPane pane;
    pane.set_text(std::u16string(130, u'x'));
    std::vector<std::int32_t> positions{0};
    // Ten characters apart, so the longest colouring, five characters, cannot reach the next
    // number and blur the edge checks.
    for (std::int32_t k = 1; k <= 11; ++k) positions.push_back(k * 10);
    ColorRoman(&pane, positions, 11);
    const std::int32_t lengths[] = {2, 3, 4, 3, 2, 3, 4, 5, 3, 3, 3};  // I. to XI. with the blank
    for (std::size_t k = 1; k < positions.size(); ++k) {
        SCOPED_TRACE(k);
        // For VIII, k is 8 and at is 80: 80 to 84 are bold, 79 and 85 are not. Up to IX the length
        // is the letters plus one; X would get two by that rule but takes three.
        const std::int32_t at = positions[k];
        EXPECT_FALSE(pane.format_at(at - 1).bold);
        EXPECT_EQ(pane.format_at(at), (platform::CharFormat{COLOUR_SENSE_NUMBER, true}));
        EXPECT_TRUE(pane.format_at(at + lengths[k - 1] - 1).bold);
        EXPECT_FALSE(pane.format_at(at + lengths[k - 1]).bold);
    }
}

class PaneFiles : public test::StateTest<reset_panes_state> {
protected:
    std::u16string path(const char* name) const { return utf8_to_utf16((dir / name).string()); }

    // Must stay declared before dir: members are built in declaration order, and dir is
    // initialised from this one.
    test::TempFolder temp_{"pane_files"};
    const std::filesystem::path dir = temp_.path();
};

TEST_F(PaneFiles, LoadingAFileShowsTheDisplayFormsOfItsSubstitutes) {
    std::filesystem::copy_file("fixtures/panes/substitutes.txt", dir / "s.txt");
    MemoryPane pane;
    ASSERT_EQ(LoadFileToRe(path("s.txt"), &pane), 1);
    EXPECT_EQ(pane.text(), u"fәnеtik и\u0300 ɔ\r");
}

TEST_F(PaneFiles, LoadingAMissingFileCreatesItEmpty) {
    MemoryPane pane;
    pane.set_text(u"old");
    // A missing file counts as success and the old text goes. Only when the file cannot be created
    // either, as with the missing folder in the next test, is the result 0.
    ASSERT_EQ(LoadFileToRe(path("new.txt"), &pane), 1);
    EXPECT_EQ(pane.text(), u"");
    EXPECT_TRUE(std::filesystem::exists(dir / "new.txt"));
}

TEST_F(PaneFiles, AFileThatCannotBeOpenedIsReportedAndThePaneKeepsItsText) {
    MemoryPane pane;
    pane.set_text(u"old");
    EXPECT_EQ(LoadFileToRe(path("no/such/folder/x.txt"), &pane), 0);
    EXPECT_EQ(pane.text(), u"old");
    ASSERT_EQ(platform::memory_backend().boxes().size(), 1u);
    EXPECT_EQ(platform::memory_backend().boxes()[0].caption, u"Oops!");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves open what follows the path.
    EXPECT_EQ(platform::memory_backend().boxes()[0].text.rfind(
                  u"Cannot open " + path("no/such/folder/x.txt"), 0),
              0u);
}

TEST_F(PaneFiles, StreamingAPlainFileFromItsPositionAndSavingRtf) {
    test::write_file(dir / "plain.txt", "skip" + test::cp("текст\r\nнов ред"));
    std::FILE* in = std::fopen((dir / "plain.txt").c_str(), "rb");
    ASSERT_NE(in, nullptr);
    // Streaming begins at the file's current position, so the four bytes of "skip" never reach the
    // pane. The file is still open afterwards, and closing it is the caller's job.
    std::fseek(in, 4, SEEK_SET);
    MemoryPane pane;
    StreamFileIntoRichEdit(in, &pane);
    std::fclose(in);
    EXPECT_EQ(pane.text(), u"текст\rнов ред");

    std::FILE* out = std::fopen((dir / "saved.rtf").c_str(), "wb");
    StreamSaveRtf(out, &pane);
    std::fclose(out);
    EXPECT_EQ(rtf_to_rich_text(test::read_file(dir / "saved.rtf")).text, u"текст\rнов ред");
}

TEST_F(PaneFiles, AReadErrorIsReportedAndThePaneGetsWhatWasRead) {
    // Reading a folder opened as a file fails on the first read.
    std::FILE* in = std::fopen(dir.c_str(), "rb");
    if (in == nullptr) GTEST_SKIP() << "this system does not open a folder as a file";
    MemoryPane pane;
    pane.set_text(u"old");
    StreamFileIntoRichEdit(in, &pane);
    std::fclose(in);
    // A failed open leaves the pane alone, but a failed read has already replaced the old text;
    // nothing was read, so the pane ends up empty.
    EXPECT_EQ(pane.text(), u"");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].owner, nullptr);
    EXPECT_EQ(boxes()[0].text, u"EditStreamCallbackIn fread failed");
    EXPECT_EQ(boxes()[0].caption, u"Oops!");
    EXPECT_EQ(boxes()[0].style, platform::MB_OK | platform::MB_ICONERROR);
}

TEST(PaneStreams, ProgressGoesToTheParentCaptionOnlyWhenAsked) {
    // gl_stream_bottom is global and this test has no fixture, so the state is reset here and
    // again at the end. Otherwise later tests would run with the caption progress switched on.
    reset_panes_state();
    platform::Window dialog;
    MemoryPane pane(&dialog);
    std::u16string big(6000, u'я');
    pane.set_text(big);
    StreamRichEditInfoString(&pane);
    EXPECT_EQ(dialog.caption(), u"");
    gl_stream_bottom = true;
    const std::string rtf = StreamRichEditInfoString(&pane);
    const std::string done = std::to_string(rtf.size());
    EXPECT_EQ(dialog.caption(), std::u16string(done.begin(), done.end()));

    dialog.set_caption(u"");
    pane.set_text(u"");
    StreamRtfStringIntoRichEdit(rtf, &pane);
    EXPECT_EQ(pane.text(), big);
    EXPECT_EQ(dialog.caption(), std::u16string(done.begin(), done.end()));
    reset_panes_state();
}

TEST(PaneText, FileInMemoryJoinsItsLines) {
    MemoryPane pane;
    // The length is given because a plain C string would end at the first NUL. A NUL before a
    // newline gives one line end, a NUL between words gives a blank, and the closing NULs leave
    // nothing.
    const std::string block = std::string("first\0\nsecond\0third\0\0", 21);
    FileInMemoryToRichEdit(block, &pane);
    EXPECT_EQ(pane.text(), u"first\rsecond third");
    // At 39 characters this is longer than the 21-byte block, and the routine then leaves the pane
    // as it is.
    pane.set_text(u"a much longer text than the block holds");
    FileInMemoryToRichEdit(block, &pane);
    EXPECT_EQ(pane.text(), u"a much longer text than the block holds");
}

TEST(Messages, MissingDialogControlIsReportedByName) {
    platform::memory_backend().reset();
    platform::Window dialog;
    platform::Window label(&dialog, 1179);
    EXPECT_EQ(KIV_GetDlgItem(&dialog, 1179, "IDC_LABEL"), &label);
    EXPECT_EQ(KIV_GetDlgItem(&dialog, 42, "IDC_BIG_LATIN"), nullptr);
    ASSERT_EQ(platform::memory_backend().boxes().size(), 1u);
    EXPECT_EQ(platform::memory_backend().boxes()[0].text,
              u"Creating handle of IDC_BIG_LATIN failed, error code: 1421");
    platform::memory_backend().reset();
}

TEST(Messages, PumpsKeepTheirTimeLimits) {
    platform::memory_backend().reset();
    platform::ManualClock clock;
    unfreeze2();
    EXPECT_EQ(clock.now(), 1'000'000);  // an empty queue returns at once
    int ran = 0;
    // The event posts itself again, so the queue never runs dry and only the time limit can end
    // the pump. Each run moves the clock by 1 ms, so 20 runs mean a limit of 20 ms.
    std::function<void()> flood = [&] {
        ++ran;
        clock.advance(1000);
        platform::post_event(flood);
    };
    platform::post_event(flood);
    unfreeze2();
    EXPECT_EQ(ran, 20);
    // Drops the flood event that is still waiting; unfreeze would otherwise not find an idle
    // queue.
    platform::memory_backend().reset();
    const std::int64_t before = clock.now();
    unfreeze();  // nothing pending: sleeps once, 50 ms
    EXPECT_EQ(clock.now() - before, UNFREEZE_SLEEP_US);
}

TEST_F(PaneFiles, ChosenFolderBecomesThePanesTextAndCancelLeavesIt) {
    platform::Window dialog;
    platform::MemoryPane pane(&dialog);
    pane.set_text(u"old");
    EXPECT_EQ(BrowseForFolderWToRE(&dialog, &pane), 0);  // the user cancels
    EXPECT_EQ(pane.text(), u"old");
    platform::memory_backend().folder_answer = u"/home/мария/текстове";
    EXPECT_EQ(BrowseForFolderWToRE(&dialog, &pane), 1);
    EXPECT_EQ(pane.text(), u"/home/мария/текстове");
    // The cancelled dialog is recorded too, so the second call is entry 1.
    ASSERT_EQ(platform::memory_backend().folder_dialogs().size(), 2u);
    EXPECT_EQ(platform::memory_backend().folder_dialogs()[1], &dialog);
}

}  // namespace
