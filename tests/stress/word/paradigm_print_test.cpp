// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/paradigm_print.h"

#include "foundation/store/word_store.h"
#include "platform/memory_pane.h"
#include "tests/speller/speller_fixture.h"
#include "tests/support/pane_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace test {
namespace {

// Checks the printed paradigm of a lemma: the coloured table with stress, rank and labels, the
// tables chosen automatically for a word form, and the plain listings for the lookup box and the
// Input dialog. The tests load lemmas or analyses, install the word lists they need, print into
// in-memory panes and then read back lines, coloured runs, boxes or the clipboard. The lists
// decide ranks, marks and corrections, so they are installed before printing.
class ParadigmPrintTest : public SpellerTest {
protected:
    void SetUp() override { SpellerTest::SetUp(); }
    // The lemma lines with enough others around them for the loader.
    void load(std::string_view lines) {
        // This overload hides the base one, hence the qualified call. The lines passed in must end
        // with a line break, or the last of them would run into "дом 1".
        SpellerTest::load(std::string(lines) +
                          "дом 1\nкъща 41\nдобър 80\nмама 41\nшапка 41\nхубав 76\nвинаги 188\nочи "
                          "1\nщастие 1\nследен 76\nкъс 76\n");
    }
    platform::MemoryPane pane_;
};

TEST_F(ParadigmPrintTest, NounTableWithStressRanksAndLabels) {
    load("жена 41\n");
    // A value in the main list is printed as the rank, and an entry without one makes the form
    // рядка.
    TestList main{{"жена", "100"}, {"жената", std::nullopt}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    // Forms that the main list lacks take their rank from the corpus list, counted down from 5000:
    // жени with 30 gives 5000 - 30 = 4970. жените has no value there and gets 4999.
    TestList corpus{{"жени", "30"}, {"жените", std::nullopt}};
    corpus.install(b_glob[LIST_B_BULGARIAN_CORPUS]);
    // The stored stress falls on the "а" the cut removes: the mark goes into the ending.
    TestList stress3{{"жена_41", "жен`а"}};
    stress3.install(b_glob[LIST_B_STRESS_FILE3]);
    PrintTypeFormsToRe(u"жена", ROW_41, "41", &pane_);
    EXPECT_EQ(pane_lines(pane_), (std::vector<std::string>{
                                     "0. жен`а  - ед.ч. тип 41, същ. ж.р., ранг 100",
                                     "1. жен`ата  - ед.ч., членувано, рядка",
                                     "2. жен`и  - мн.ч., ранг 4970",
                                     "3. жен`ите  - мн.ч., членувано, ранг 4999",
                                     "4. ---  - звателна форма",
                                 }));
    const std::vector<std::string> runs = pane_runs(pane_);
    // A run is a stretch of text in one format: its colour, a "b" if it is bold, then the text.
    // These six cover slot 0 and the start of slot 1, and show that the number and stem share one
    // format while the ending, with its mark, has another.
    EXPECT_EQ(std::vector<std::string>(runs.begin(), runs.begin() + 6),
              (std::vector<std::string>{"010101:0. жен", "FF00AB b:`а", "FF0000:  - ед.ч.",
                                        "FF00AB b: тип 41, същ. ж.р.", "00007F:, ранг 100\\n",
                                        "010101:1. жен"}));
    EXPECT_TRUE(has_run(runs, "0000FF:, рядка\\n"));
    // A slot without a form keeps its number and label, and dashes take the place of the form.
    EXPECT_TRUE(has_run(runs, "010101:4. ---"));
    EXPECT_EQ(pane_.selection(), (platform::Range{0, 0}));
}

// With no stress list there is no mark to show, and with no word lists at all the forms count as
// rare.
TEST_F(ParadigmPrintTest, WithoutLemmaStressesNoMarkIsShown) {
    load("жена 41\n");
    PrintTypeFormsToRe(u"жена", ROW_41, "41", &pane_);
    const std::vector<std::string> lines = pane_lines(pane_);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "0. жена  - ед.ч. тип 41, същ. ж.р., рядка");
    EXPECT_EQ(lines[1], "1. жената  - ед.ч., членувано, рядка");
}

TEST_F(ParadigmPrintTest, VerbTableHasTenseHeadingsAndGreyUngeneratedSlots) {
    load("чета 145az\n");
    PrintTypeFormsToRe(u"чета", ROW_145AZ, "145az", &pane_);
    const std::vector<std::string> lines = pane_lines(pane_);
    // Gives the index of the first line with this start, or lines.size() if there is none. A
    // missing heading therefore fails the check below, since size + 1 is past every index.
    const auto line_of = [&](std::string_view start) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.starts_with(start); }) -
               lines.begin();
    };
    // Each heading must stand directly above the first slot of its block: the block of slot 12,
    // for example, ends with slot 17, and the next heading comes before 18.
    const struct {
        const char* heading;
        const char* slot;
    } blocks[] = {{"сег.вр.", "0. "},
                  {"мин.св.вр.", "6. "},
                  {"мин.несв.вр.", "12. "},
                  {"повелит. наклонение ", "18. "},
                  {"мин.св.деят.прич.", "20. "},
                  {"мин.несв.деят.прич.", "29. "},
                  {"мин.страд.прич.", "38. "},
                  {"сег.деят.прич.", "47. "},
                  {"деепричастие", "56. "}};
    for (const auto& b : blocks) {
        SCOPED_TRACE(b.heading);
        EXPECT_EQ(line_of(b.heading) + 1, line_of(b.slot));
    }
    EXPECT_TRUE(lines[1].starts_with("0. чета  - ")) << lines[1];
    EXPECT_NE(lines[1].find(" тип 145az, глагол"), std::string::npos);
    const std::vector<std::string> runs = pane_runs(pane_);
    EXPECT_TRUE(has_run(runs, "010101 b:сег.вр."));
    // Slot 30 is never put into the word table: stem and ending grey, not bold.
    EXPECT_TRUE(has_run(runs, "878787:четялия"));
    // Slots 0 to 56 make 57 lines, and the nine headings above bring them to 66.
    EXPECT_EQ(lines.size(), 57u + 9u);
}

TEST_F(ParadigmPrintTest, AutoPrintsOneTableForEachNeighbouringPair) {
    platform::MemoryPane long_pane, hyphen_pane;
    const type_table_echoes echoes{&long_pane, &hyphen_pane};
    // The first two analyses of пари share lemma and type and count as one, which gives two types.
    // For фу the two analyses of вода are kept apart by рока, so they are not joined and вода is
    // printed twice, three tables in all.
    load_analyses({{"пари", "пара", ROW_41, 2},
                   {"пари", "пара", ROW_41, 3},
                   {"пари", "пари", ROW_1, 0},
                   {"фу", "вода", ROW_41, 0},
                   {"фу", "рока", ROW_41, 1},
                   {"фу", "вода", ROW_41, 2}});
    const int repaints = pane_.repaint_count();
    PrintBgTypeAuto(&pane_, cp("пари"), echoes);
    // However many tables are printed, the pane is repainted once, and its redrawing is on again
    // afterwards.
    EXPECT_EQ(pane_.repaint_count(), repaints + 1);
    EXPECT_TRUE(pane_.redraw());
    std::vector<std::string> lines = pane_lines(pane_);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "\"пари\" се среща в 2 типа");
    EXPECT_EQ(lines[1], "");
    // The table of пари comes first although its analysis is the last one loaded.
    EXPECT_TRUE(lines[2].starts_with("0. пари  -")) << lines[2];
    EXPECT_EQ(std::count(lines.begin(), lines.end(), ""), 2);
    // The echo panes take the later tables: long_pane the second and hyphen_pane the third. пари
    // has two tables, so hyphen_pane stays empty.
    const std::vector<std::string> second = pane_lines(long_pane);
    ASSERT_FALSE(second.empty());
    EXPECT_TRUE(second[0].starts_with("0. пара")) << second[0];
    EXPECT_TRUE(pane_lines(hyphen_pane).empty());

    // Cleared so that the first lines read below come from the next call. hyphen_pane was found
    // empty just above and needs no clearing.
    pane_.set_text(u"");
    long_pane.set_text(u"");
    PrintBgTypeAuto(&pane_, cp("фу"), echoes);
    lines = pane_lines(pane_);
    EXPECT_EQ(lines[0], "\"фу\" се среща в 3 типа");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("0. "); }),
              3);
    EXPECT_TRUE(pane_lines(long_pane)[0].starts_with("0. рока")) << pane_lines(long_pane)[0];
    EXPECT_TRUE(pane_lines(hyphen_pane)[0].starts_with("0. вода")) << pane_lines(hyphen_pane)[0];
}

TEST_F(ParadigmPrintTest, AutoPrintsNothingForAnUnknownForm) {
    load("жена 41\n");
    PrintBgTypeAuto(&pane_, cp("мъж"), {});
    EXPECT_EQ(pane_.length(), 0);
    PrintBgTypeAuto(&pane_, cp("жени"), {});
    EXPECT_TRUE(pane_lines(pane_)[0].starts_with("0. жена")) << pane_lines(pane_)[0];
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// The Input dialog with its edit boxes and panes, and the main window's lookup box.
struct input_dialog {
    // Declared before the edit boxes because they take its address: members are built in this
    // order and destroyed in reverse, so the parent outlives its children.
    platform::Window dialog;
    platform::Window edit1{&dialog, 1}, edit2{&dialog, 2};
    platform::MemoryPane lookup, first, second, preview;
    // The pointers lead into this object and are good only as long as it lives.
    paradigm_windows windows() {
        return {&lookup, &dialog, &first, &second, &preview, &edit1, &edit2};
    }
};

TEST_F(ParadigmPrintTest, PlainListingWithoutCheckNamesTheTypeOnce) {
    load("жена 41\n");
    platform::MemoryPane lookup;
    // Only the lookup pane is set: the listing works without a dialog and writes over the lemma it
    // was read from.
    paradigm_windows main_window;
    main_window.short_pane = &lookup;
    lookup.set_text(u"жена");
    PrintBgType(main_window, 0, 0, ROW_41);
    EXPECT_EQ(u8(lookup.text()), "жена 41\rжената\rжени\rжените");
    std::u16string lemma = u"жена", out;
    PrintBgTypeToBuffer(lemma, 0, 0, ROW_41, out);
    // The buffer separates lines with \r\n where the pane has a bare \r. Only the lemma's line
    // names the type, and the vocative, which has no form in this type, is left out.
    EXPECT_EQ(u8(out), "жена 41\r\nжената\r\nжени\r\nжените");
    // The lemma is changed by the call: what remains is the stem, without the ending. A caller
    // that still needs the lemma must keep a copy.
    EXPECT_EQ(u8(lemma), "жен");
    lemma.clear();
    PrintBgTypeToBuffer(lemma, 0, 0, ROW_41, out);
    // The buffer still held the listing from above, so an empty lemma clears it.
    EXPECT_TRUE(out.empty());
}

TEST_F(ParadigmPrintTest, PlainListingWithCheckInTheInputDialog) {
    load("жена 41\n");
    TestList main{{"жена", "1"}, {"жената", "2"}, {"жени", "3"}, {"жените", "4"}, {"къща", "5"}};
    main.install(b_glob[LIST_B_BULGARIAN]);
    // The listing pairs each form of the wrong lemma with its correction from this list. къштата
    // has two alternatives, which the two calls below treat differently.
    TestList misspelling{{"къшта", "къща"}, {"къштата", "къщата | къщ ата"}};
    misspelling.install(b_glob[LIST_B_BULGARIAN_MISSPELLING]);
    input_dialog d;
    // The names are references into d, so setting text through them changes the dialog that
    // windows() points to.
    [[maybe_unused]] auto& [dialog, edit1, edit2, lookup, first, second, preview] = d;
    first.set_text(u"къшта");
    // With the third argument 0 only the first alternative is printed, къщата. With 1, as in the
    // second call, the whole value is, separator included.
    PrintBgType(d.windows(), 1, 0, ROW_41);
    // The name of the type is written into both edit boxes.
    EXPECT_EQ(u8(edit1.caption()), "41");
    EXPECT_EQ(u8(edit2.caption()), "41");
    const std::vector<std::string> lines = pane_lines(preview);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "къшта къща");
    EXPECT_EQ(lines[1], "къштата къщата");
    // One listing goes to three places: the preview, the lookup box and the clipboard, where the
    // lines end with \r\n.
    EXPECT_EQ(lookup.text(), preview.text());
    const std::u16string clip = platform::memory_backend().clipboard_text().value_or(u"");
    EXPECT_TRUE(clip.starts_with(u"къшта къща\r\nкъштата къщата\r\n")) << u8(clip);
    PrintBgType(d.windows(), 1, 1, ROW_41);
    EXPECT_EQ(pane_lines(preview)[1], "къштата къщата | къщ ата");
}

TEST_F(ParadigmPrintTest, TwoLemmasSideBySide) {
    input_dialog d;
    [[maybe_unused]] auto& [dialog, edit1, edit2, lookup, first, second, preview] = d;
    first.set_text(u"жена");
    second.set_text(u"сестр`а");
    edit1.set_caption(u"41");
    // No type has this name, so the call stops with a box that says which of the two is wrong, and
    // nothing is printed.
    edit2.set_caption(u"zzz");
    PrintBgType2(d.windows(), 0);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Oops!: Wrong type 2"}));
    EXPECT_EQ(lookup.length(), 0);
    edit2.set_caption(u"41");
    PrintBgType2(d.windows(), 0);
    // The pairs replace the lemma in the first pane. The mark given with сестр`а stays before the
    // first vowel of each ending, as in сестр`ите.
    EXPECT_EQ(pane_lines(first), (std::vector<std::string>{"жена сестр`а", "жената сестр`ата",
                                                           "жени сестр`и", "жените сестр`ите"}));
    EXPECT_EQ(lookup.text(), first.text());
    // The vocative of 41a has no counterpart in 41.
    platform::memory_backend().reset();
    edit1.set_caption(u"41a");
    PrintBgType2(d.windows(), 0);
    // The form without a counterpart is still printed, with a question mark in place of the
    // second, and a single box reports it.
    EXPECT_EQ(pane_lines(lookup).back(), "жено ?");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].starts_with("Oops!: First wordform present, second missing"));
}

}  // namespace
}  // namespace test
