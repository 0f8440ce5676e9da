// SPDX-License-Identifier: GPL-2.0-or-later
// The aligner over an English text in the right pane and its translation in the Bulgarian-text
// window (both in memory): the stepping, the runs and totals, the panes, the files of a run, the
// test pass and the mends of failures. Latin words in the Bulgarian text match the English
// window's own words as they stand, so a translation made of the same words aligns exactly.
#include "corpus/aligner.h"
#include "tests/corpus/aligner_windows.h"
#include "corpus/alignment_results.h"
#include "corpus/anchor_window.h"
#include "corpus/state.h"
#include "dictionary/selection_lookup.h"
#include "engine/phase_d.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/collectors.h"
#include "platform/memory_pane.h"
#include "tests/corpus/corpus_marks.h"
#include "tests/corpus/mini_catalogue.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"
#include "tests/support/token_filler.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test::cp;

// "w000 w001 ..." from `from`, n words, a full stop after every tenth.
std::string words(int from, int n) {
    // The stop depends on the number and not on the position: words(5, 10) has its only stop after
    // w009. Tests rely on the token index being equal to the number when from is 0, so that
    // floor[20] is w020; only a stop at the very end of the text adds a token.
    std::string out;
    for (int i = from; i < from + n; ++i) {
        char w[16];
        std::snprintf(w, sizeof w, "w%03d", i);
        if (!out.empty()) out += ' ';
        out += w;
        if ((i + 1) % 10 == 0) out += '.';
    }
    return out;
}

// A line break at the very end adds no empty line, so the size of the result is the number of
// lines written. A last line without a break is kept, and an empty text gives an empty list.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return out;
}

// The second field of each progress line: the anchor's index.
std::vector<int> anchors_in(const std::string& progress) {
    std::vector<int> out;
    for (const std::string& line : lines_of(progress)) {
        std::istringstream in(line);
        int counter = 0;
        int index = 0;
        std::string bg;
        // The three reads select the lines: the banner and the "loops:" line fail at the first
        // number, while "1  200  bg:308" yields 200.
        if (in >> counter >> index >> bg && bg.rfind("bg:", 0) == 0) out.push_back(index);
    }
    return out;
}

// The fixture points the global window handles at in-memory windows and gives the corpus settings
// fixed values, which the numbers expected in the tests depend on. A test that needs another
// setting changes the global after SetUp, and the next SetUp puts it back.
class Aligner : public test::MiniCatalogue {
protected:
    void SetUp() override {
        MiniCatalogue::SetUp();
        reset_corpus_state();
        init_ascii_LETTERS_arrays(charset_settings{});
        sort_fixed_lists();
        set_gmake4_limits();
        OP[OPT_MAX_WORDS_IN_FILE].value = 300'000;
        smakeR();
        smake2();
        // This range is larger than most of the texts used here, so a search reaches the whole
        // translation. The tests of the test pass check whether the value was replaced or kept.
        gl_CORPUS_RANGE = 2000;
        // With 12 the anchors go window by window, 12 tokens on each side, and ignore the
        // selection. Any other step tried here is a fixed distance counted from the selection.
        gl_CORPUS_SKIP_CT = 12;
        gl_CORPUS_FAST_RANGE = 40;
        gl_CORPUS_WIDE = 12;
        gl_CORPUS_GOOD_TRESHOLD = 6;
        gl_CORPUS_LIMITED = 1;
        gl_CORPUS_UNDERLINE = 1;
        gl_CORPUS_COLOR = 1;
        gl_CORPUS_ACTIVE = 1;
        gl_CORPUS_FILE_INDEX = 1;
        gl_the_ct = gl_a_ct = gl_an_ct = gl_of_ct = 0;
        hBgText = &bg_window_;
        hBgTextRe = &bg_pane_;
        hBgTextLabel = &bg_label_;
        hBigReRight = &right_;
        // The start folder and the current folder are both the temporary one, so a test can find
        // every expected file there and can check that a run wrote none.
        start_dir = folder_.path().u16string() + u"/";
        fs::current_path(folder_.path());
    }
    void TearDown() override {
        reset_corpus_state();
        MiniCatalogue::TearDown();
    }

    // The pane and the token array must hold the same text, because tests use the offsets of
    // sen_right as positions in the pane when they set a selection.
    void english(const std::string& text) {
        right_.set_text(cp1251_to_utf16(text));
        smakeR();
        test::put_text(sen_right, text);
    }
    void bulgarian(const std::string& text) {
        bg_pane_.set_text(cp1251_to_utf16(text));
        smake2();
        test::put_text(sen_bulgarian, text);
    }
    // A missing file reads as an empty string, so a test that must tell a missing file from an
    // empty one also calls exists().
    std::string file(const std::string& name) const {
        const fs::path p = folder_.path() / name;
        return fs::exists(p) ? test::read_file(p) : std::string();
    }
    bool exists(const std::string& name) const { return fs::exists(folder_.path() / name); }
    std::string label() const { return utf16_to_cp1251(bg_label_.caption()); }
    // Only tests that call this give the run a machine pane; the others show that a run works
    // without one.
    void open_machine() {
        hMachine = &machine_;
        hMachineRe = &machine_pane_;
    }

    // The window is declared before the pane, label and box that take its address as their parent,
    // so it is built before them and destroyed after them.
    platform::Window bg_window_;
    platform::MemoryPane bg_pane_{&bg_window_, 1303};
    platform::Window bg_label_{&bg_window_, 1304, platform::Kind::label};
    platform::Window filter_{&bg_window_, BG_FILTER_BOX, platform::Kind::edit};
    platform::Window machine_;
    platform::MemoryPane machine_pane_{&machine_, 1277};
    platform::MemoryPane right_;
    test::TempFolder folder_{"aligner"};
};

// ---- the stepping and the totals ----

TEST_F(Aligner, WindowSteppingStartsAfterTheCountedWordsAndGoesWindowByWindow) {
    english("the cat of a dog ran far away to an old town");
    const std::span<const sen_rec> en{sen_right.floor,
                                      static_cast<std::size_t>(sen_count(sen_right))};
    // From the second token: cat, dog, ran are counted ("of", "a" are not).
    EXPECT_EQ(first_window_anchor(en, 3), 5);
    EXPECT_EQ(first_window_anchor(en, 40), 11) << "the text ends first: its last token";
    // Anchor 5 with 3 words a side: the window ends at "to" (8), the next anchor is 9.
    EXPECT_EQ(window_step(en, 5, 3), 4);
    const anchor_plan windows = plan_anchors({}, en, 7, 12, 3);
    EXPECT_TRUE(windows.by_windows);
    EXPECT_EQ(windows.first, 5) << "the selection is ignored";
    // The two anchors are 5 and 9: the window of 9 already reaches the end of the text, so no
    // third one follows.
    EXPECT_EQ(planned_anchors(en, windows, 3), 2);
    const anchor_plan fixed = plan_anchors({}, en, 7, 2, 3);
    EXPECT_FALSE(fixed.by_windows);
    EXPECT_EQ(fixed.first, 7);
    // A fixed step of 2 from the selected token 7 gives the anchors 7, 9 and 11.
    EXPECT_EQ(planned_anchors(en, fixed, 3), 3);
    aligner_call test_pass;
    test_pass.test = true;
    // A test pass starts at its own step, 200, and not at the selection. The plan does not shorten
    // this to the text, which has only 12 tokens here.
    EXPECT_EQ(plan_anchors(test_pass, en, 7, 200, 3).first, 200);
    aligner_call caret;
    caret.mode = 1;
    const anchor_plan one = plan_anchors(caret, en, 4, 12, 3);
    EXPECT_EQ(one.first, 4);
    // The end is one past the first anchor, so the caret mode handles exactly one anchor although
    // the step is 12.
    EXPECT_EQ(one.end, 5);
}

TEST_F(Aligner, ThePlaceOfAnAnchorAndItsExpectedStep) {
    english("one two three four.");
    const std::span<const sen_rec> en{sen_right.floor,
                                      static_cast<std::size_t>(sen_count(sen_right))};
    ASSERT_EQ(en.size(), 5U) << "the full stop is a token without a word";
    // Index 2 divided by the 4 words gives 0.5; dividing by all 5 tokens would give 0.4.
    EXPECT_DOUBLE_EQ(relative_position(en, 2), 0.5) << "the wordless last token is not counted";
    EXPECT_DOUBLE_EQ(relative_position(en.first(1), 0), 0.0);
    // The expected step is the English step times the ratio, 12 * 1.5 = 18. The two calls below
    // give 1.0 instead, so the ratio is not applied to them.
    EXPECT_DOUBLE_EQ(expected_step(12, 1.5, 0, 12), 18.0);
    EXPECT_DOUBLE_EQ(expected_step(12, 1.5, 2, 12), 1.0);
    EXPECT_DOUBLE_EQ(expected_step(1, 1.5, 0, 1), 1.0);
    // The middle of the window is compared with the expected place: 100 + 25 / 2 in whole numbers
    // is 112, and 112 - 80 = 32.
    EXPECT_EQ(window_offset(100, 25, 80), 32);
    // The first three numbers are the Bulgarian size, the English size and the count of "the",
    // which is subtracted. Here 100 - 100 leaves nothing to divide by and the ratio falls back to
    // 1.0; below, 120 / (100 - 40) is 2.0.
    EXPECT_DOUBLE_EQ(bg_en_ratio_clean({120, 100, 100, 0, 0, 0}), 1.0);
    EXPECT_DOUBLE_EQ(bg_en_ratio_clean({120, 100, 40, 0, 0, 0}), 2.0);
}

TEST(AlignerTotals, ANineKeepsTheNoNineRunAndTheStateFollowsTheRunBefore) {
    run_totals t;
    EXPECT_EQ(count_runs(t, 9.0, 12), ' ');
    EXPECT_EQ(t.no_nine, 1) << "9 is not above 9";
    EXPECT_EQ(count_runs(t, 9.05, 12), ' ');
    EXPECT_EQ(t.no_nine, 0);
    for (int i = 0; i < 16; ++i) count_runs(t, 2.0, 12);
    EXPECT_EQ(t.no_good, 16);
    EXPECT_EQ(count_runs(t, 2.0, 12), '?') << "a run of 16 before it";
    EXPECT_EQ(count_runs(t, 3.0, 12), '+');
    EXPECT_EQ(count_runs(t, 9.5, 12), ' ') << "above 9: the run counts as 0";
    // The score 3.0 ended the run without a good score at 17, but it is not above 9, so the run
    // without a nine went on to 18 before 9.5 closed it.
    EXPECT_EQ(t.max_no_nine, 18);
    EXPECT_EQ(t.max_no_good, 17);
    // Fresh totals count as 100 percent, so a run that has added nothing does not divide by zero.
    EXPECT_DOUBLE_EQ(run_totals{}.percent(), 100.0);
    add_to_totals(t, 6.0, 12);
    add_to_totals(t, 3.0, 12);
    // Only add_to_totals feeds the percentage: (6 + 3) / (12 + 12) = 37.5 percent. The scores
    // given to count_runs above leave it untouched.
    EXPECT_DOUBLE_EQ(t.percent(), 37.5);
}

TEST(AlignerTexts, TheBannerShowsTheRangeBesideAThousandWhateverItIs) {
    // The clean ratio is 300 / (200 - 20) = 1.66667: only "the" is taken off, while the counts of
    // "a", "an" and "of" are just printed. Both figures are plain ratios in spite of the percent
    // sign.
    const std::string banner = aligner_banner({300, 200, 20, 5, 1, 3}, {420, 12, 40, 12, 6});
    EXPECT_EQ(banner,
              "bg/en ratio:1.50000% bg/en ratio clean:1.66667%  bg_size:300  en_size:200  "
              "en_size_no_the:180  the:20  a:5  an:1  of:3\r\n\r\nCORPUS_RANGE: 420 "
              "(1000)\r\nCORPUS_SKIP_CT: 12 (12)\r\nCORPUS_FAST_RANGE: 40 (40)\r\nCORPUS_WIDE: 12 "
              "(12)\r\nCORPUS_GOOD_TRESHOLD: 6 (6)\r\n\r\n");
}

TEST_F(Aligner, AKeyCharacterNoListKeyHoldsIsNamed) {
    EXPECT_EQ(missing_chars("a_b,c\x85"), std::vector<std::string>{});
    // The offset counts from 0, so the third character of the key is reported at 2.
    EXPECT_EQ(missing_chars("ab\x01"),
              std::vector<std::string>{"\r\nMISSING CHAR: ab\x01\r\n\x01   hex: 1  offset: 2\r\n"});
}

// ---- runs ----

TEST_F(Aligner, NothingHappensWithoutTheWindowOrWithAnEmptyText) {
    english(words(0, 40));
    bulgarian("");
    find_bg_part(0, 0, 0, 0, 0, test::aligner_windows_now());
    // The text is filled again before the window is taken away, so that the missing window alone
    // can stop the second call. The checks at the end cover both calls.
    bulgarian(words(0, 40));
    hBgText = nullptr;
    find_bg_part(0, 0, 0, 0, 0, test::aligner_windows_now());
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(fs::is_empty(folder_.path()));
    EXPECT_TRUE(label().empty());
}

TEST_F(Aligner, AWholeTextRunFilesEachAnchorByItsScore) {
    english(words(0, 60));
    bulgarian(words(0, 60));
    open_machine();
    find_bg_part(0, 0, 0, 0, 0, test::aligner_windows_now());

    const std::string progress = file("___csb__ALL2.txt");
    EXPECT_EQ(progress.rfind("bg/en ratio:1.00000% ", 0), 0U) << progress;
    // The first anchor has 12 words before it. Each window reaches 12 tokens past its anchor, so
    // the next anchor is 13 further on: 12, 25, 38, 51. The next would be 64, beyond the 60 words.
    EXPECT_EQ(anchors_in(progress), (std::vector<int>{12, 25, 38, 51}));
    EXPECT_NE(progress.find("\r\nloops: 4  "), std::string::npos);
    // The text after the last line break is the totals line, so the file ends without a break of
    // its own.
    EXPECT_EQ(progress.substr(progress.rfind("\r\n") + 2, 6), "loops:");
    const std::vector<std::string> all = lines_of(file("___csb__ALL.txt"));
    ASSERT_EQ(all.size(), 4U);
    EXPECT_EQ(all[0].rfind("001.001_w000_w001_", 0), 0U) << all[0];
    // The window of the second anchor, 25, starts 12 tokens earlier, at w013.
    EXPECT_EQ(all[1].rfind("001.002_w013_", 0), 0U) << all[1];
    // The window of 25 words found whole: its score, its matches and its length.
    EXPECT_NE(all[1].find(" 25.0/25/25 w013 w014 "), std::string::npos) << all[1];
    // One anchor can be filed more than once: the four anchors of the full list also give four
    // lines in each of these two files.
    EXPECT_EQ(lines_of(file("___csb_11_(9_end).2.txt")).size(), 4U);
    EXPECT_EQ(lines_of(file("___csb__(14_end).txt")).size(), 4U);
    EXPECT_TRUE(exists("___csb__y70_end_(0plus).txt")) << "every bucket file is made";
    EXPECT_TRUE(file("___csb__y70_end_(0plus).txt").empty());
    // The machine pane shows the banner; the label the last anchor; two boxes close the run.
    EXPECT_EQ(utf16_to_cp1251(machine_pane_.text()).rfind("bg/en ratio:", 0), 0U);
    // The figure is the place of the last anchor as a fraction, 51 / 60 = 0.85, printed with a
    // percent sign; the 4 after it is the number of anchors.
    EXPECT_EQ(label().rfind("0.850% 4  ", 0), 0U) << label();
    ASSERT_EQ(boxes().size(), 2U);
    EXPECT_EQ(boxes()[0].text, u"2nd pass  No good:0, No nine:0\r\n");
    EXPECT_EQ(boxes()[1].caption, u"Done!");
    EXPECT_EQ(boxes()[1].owner, nullptr) << "no text window here";
}

TEST_F(Aligner, TheBestWindowIsColouredAndSelectedInTheBulgarianPane) {
    english(words(0, 30));
    bulgarian(words(100, 20) + " " + words(0, 30));
    find_bg_part(0, 0, 0, 0, 0, test::aligner_windows_now());
    // The first anchor (12) finds w000..w024 after the 20 unmatched words.
    const std::vector<std::string> runs = test::marked_runs(bg_pane_);
    ASSERT_FALSE(runs.empty());
    EXPECT_NE(runs.front().find("u"), std::string::npos) << runs.front();
    const platform::Range sel = bg_pane_.selection();
    EXPECT_LT(sel.start, sel.end);
    EXPECT_FALSE(bg_pane_.selection_hidden());
    // Both panes must have drawing switched on again when the run ends, or later changes to them
    // would not be shown.
    EXPECT_TRUE(bg_pane_.redraw());
    EXPECT_TRUE(right_.redraw());
    // The English window of the last anchor has the score colour from one after the anchor.
    EXPECT_NE(right_.format_at(right_.length() - 2).colour, 0U);
}

TEST_F(Aligner, AnotherStepStartsAtTheSelectionAndStepsByItself) {
    english(words(0, 40));
    bulgarian(words(0, 40));
    gl_CORPUS_SKIP_CT = 9;
    right_.set_selection(sen_right.floor[5].offset, sen_right.floor[6].offset);
    find_bg_part(0, 0, 0, 0, 0, test::aligner_windows_now());
    // From token 5 in steps of 9 the anchors are 5, 14, 23 and 32; 41 would be past the last
    // token, 40.
    EXPECT_EQ(anchors_in(file("___csb__ALL2.txt")), (std::vector<int>{5, 14, 23, 32}));

    gl_CORPUS_SKIP_CT = 12;
    find_bg_part(0, 0, 0, 0, 0, test::aligner_windows_now());
    // The list holds the anchors of the second run alone, so each run starts this file anew
    // instead of appending to it.
    EXPECT_EQ(anchors_in(file("___csb__ALL2.txt")), (std::vector<int>{12, 25, 38}))
        << "the production step ignores the selection";
}

TEST_F(Aligner, AllOccurrencesAnchorOnlyWhereTheWholeSelectionFollows) {
    english("x1 red fox x2 red x3 Red Fox runs. fox red");
    bulgarian("x1 red fox x2 red x3 Red Fox runs. fox red");
    open_machine();
    // The selection runs from the start of "red" to the end of "fox", three letters on. It occurs
    // at tokens 1 and 6, the second time in other capitals; the lone "red" at 4 and the final "fox
    // red" do not count.
    right_.set_selection(sen_right.floor[1].offset, sen_right.floor[2].offset + 3);
    find_bg_part(2, 0, 0, 0, 0, test::aligner_windows_now());
    // Two pairs, each an English side and a Bulgarian side with a line break; no banner.
    const std::string pane = utf16_to_cp1251(machine_pane_.text());
    EXPECT_EQ(pane.rfind("x1 red fox x2 red x3 Red Fox runs. fox red\x85\r", 0), 0U) << pane;
    EXPECT_NE(pane.find("\rx1 red fox x2 red x3 Red Fox runs. fox red\x85\r", 1),
              std::string::npos);
    // Two occurrences with two sides each make four line breaks. The text is shorter than a
    // window, so every side is the whole text.
    EXPECT_EQ(std::count(pane.begin(), pane.end(), '\r'), 4);
    EXPECT_EQ(label().substr(label().find(' ') + 1, 2), "2 ") << label();
    EXPECT_FALSE(exists("___csb__ALL.txt")) << "only the whole-text analysis writes files";
    EXPECT_TRUE(right_.has_focus());
}

TEST_F(Aligner, TheCaretModeAlignsTheFirstTokenWithoutASelection) {
    english(words(0, 30));
    bulgarian(words(0, 30));
    right_.set_selection(0, 0);
    find_bg_part(1, 0, 0, 0, 0, test::aligner_windows_now());
    EXPECT_EQ(aligner_saved_marks.en_start_save, 0);
    // The window is cut at the start of the text: nothing lies before token 0, so it covers tokens
    // 0 to 12. These are the 13 keys, all found, that the box shows as 13/13.
    EXPECT_EQ(aligner_saved_marks.en_end_save, 12);
    EXPECT_EQ(aligner_saved_marks.bg_start_save, 0);
    EXPECT_EQ(right_.format_at(0).colour, COLOUR_ENGLISH_ENDS);
    EXPECT_EQ(utf16_to_cp1251(filter_.caption()).rfind("13.0|13/13 w000  w000 ", 0), 0U)
        << utf16_to_cp1251(filter_.caption());
    EXPECT_EQ(label().rfind("ratio:0.000% ", 0), 0U) << label();
    EXPECT_TRUE(fs::is_empty(folder_.path())) << "the caret mode writes no files";
    EXPECT_TRUE(boxes().empty());

    // The next word: the earlier highlight goes back to black.
    right_.set_selection(sen_right.floor[20].offset, sen_right.floor[20].offset + 4);
    find_bg_part(1, 0, 0, 0, 0, test::aligner_windows_now());
    EXPECT_EQ(right_.format_at(0).colour, 0U);
    // The window of token 20 starts at 20 - 12 = 8, which leaves the first word outside the new
    // highlight.
    EXPECT_EQ(aligner_saved_marks.en_start_save, 8);
}

TEST_F(Aligner, AWordLookupInTheTextPaneAlignsTheWordAtTheCaret) {
    english(words(0, 30));
    bulgarian(words(0, 30));
    gl_BIG_ACTIVE = 1;
    lookup_windows w;
    w.text_right = &right_;
    w.bulgarian_text = &bg_window_;
    w.bulgarian_text_pane = &bg_pane_;
    right_.set_selection(sen_right.floor[20].offset, sen_right.floor[20].offset + 4);
    look_up_selection(&right_, LookupSource::text_right, w);
    // The window starts at 20 - 12 = 8 and is cut at the last token, 30. That makes 23 tokens
    // instead of 25, and 22 of them are words.
    EXPECT_EQ(aligner_saved_marks.en_start_save, 8);
    // The Bulgarian window of 23 tokens from 7 holds as many keys as the one from 8, and comes
    // first.
    EXPECT_EQ(aligner_saved_marks.bg_start_save, 7);
}

TEST_F(Aligner, ABulgarianTextOfOneTokenStopsAfterTheFirstAnchor) {
    english(words(0, 30));
    bulgarian("w000");
    // The mask is set beforehand to show that the run also puts it back when it stops early.
    right_.set_event_mask(platform::EVENT_SELECTION);
    find_bg_part(0, 0, 0, 0, 0, test::aligner_windows_now());
    const std::string progress = file("___csb__ALL2.txt");
    EXPECT_EQ(progress.rfind("bg/en ratio:", 0), 0U);
    EXPECT_EQ(progress.find("loops:"), std::string::npos);
    EXPECT_FALSE(exists("___csb__ALL.txt")) << "no bucket files for one token";
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(right_.event_mask(), platform::EVENT_SELECTION);
}

TEST_F(Aligner, AnAnchorWithoutAMatchWritesAnEmptyBulgarianSide) {
    english(words(0, 26) + " " + words(500, 26));
    bulgarian(words(0, 30) + " " + words(800, 20));
    find_bg_part(0, 0, 0, 0, 0, test::aligner_windows_now());
    const std::vector<std::string> all = lines_of(file("___csb__ALL.txt"));
    ASSERT_EQ(all.size(), 4U);
    // This anchor is token 38 and its window covers tokens 26 to 50, which are w500 to w524. The
    // translation has w000 to w029 and w800 to w819, so none of the 25 is found.
    EXPECT_NE(all[0].find(" 25.0/25/25 w000 "), std::string::npos) << all[0];
    // The third anchor's window holds only words the translation lacks.
    EXPECT_NE(all[2].find(" 0.0/0/25 6'0-0'0"), std::string::npos) << all[2];
    // The English words of this window begin with w5, so a "w0" in the line could only come from
    // the Bulgarian side.
    EXPECT_EQ(all[2].find("w0"), std::string::npos) << all[2];
}

TEST_F(Aligner, AFileThatCannotBeMadeGivesOneBoxAndTheRunGoesOn) {
    // A folder that already has the name of the progress file makes opening that file fail, while
    // the other files can still be made.
    fs::create_directory(folder_.path() / "___csb__ALL2.txt");
    english(words(0, 60));
    bulgarian(words(0, 60));
    find_bg_part(0, 0, 0, 0, 0, test::aligner_windows_now());
    // The failure is told once, although the progress file gets a line for each anchor; the other
    // two boxes are the usual ones at the end of a run.
    ASSERT_EQ(boxes().size(), 3U);
    EXPECT_NE(test::u8(boxes()[0].text).find("Cannot open ___csb__ALL2.txt"), std::string::npos)
        << test::u8(boxes()[0].text);
    EXPECT_EQ(boxes()[1].text, u"2nd pass  No good:0, No nine:0\r\n");
    EXPECT_EQ(label().substr(label().find(' ') + 1, 2), "4 ") << "every anchor aligned";
}

TEST_F(Aligner, ATestPassOfAShortTextSetsTheSmallestRange) {
    english(words(0, 150));
    bulgarian(words(0, 150));
    // The menu needs this item, because the pass writes the new range into its label.
    bg_window_.set_menu({platform::menu_command(MENU_CORPUS_RANGE, u"range")});
    find_bg_part(0, 1, 0, 0, 0, test::aligner_windows_now());
    // The anchors of a test pass start at 200, which a text of 150 words does not reach. The
    // largest offset therefore stays 0, and the range becomes 0 + 80.
    EXPECT_EQ(gl_CORPUS_RANGE, 80);
    EXPECT_EQ(gl_CORPUS_SKIP_CT, 12);
    const std::string nine = file("A_test9.txt");
    EXPECT_EQ(nine.rfind("bg/en ratio:", 0), 0U);
    EXPECT_NE(nine.find("\r\nTest: No good:0, No nine:0 Max_9_offset: 0 (off-80)"),
              std::string::npos)
        << nine;
    EXPECT_EQ(anchors_in(file("A_test.txt")), std::vector<int>{});
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_NE(test::u8(boxes()[0].text).find("Test: Max_9_offset: 0 (new: 80)"), std::string::npos);
    const platform::MenuItem* item = platform::find_menu_item(bg_window_.menu(), MENU_CORPUS_RANGE);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(test::u8(item->label), "Въведи обхват на търсене 80");
}

TEST_F(Aligner, ATestPassFollowsTheDriftAndCoversItAtTheEnd) {
    english(words(0, 450));
    // The translation runs 120 words late: every anchor's middle lies 120 after its place.
    bulgarian(words(900, 120) + " " + words(0, 450));
    find_bg_part(0, 1, 0, 0, 0, test::aligner_windows_now());
    // This file lists each anchor once, while A_test.txt also keeps the narrowed attempt at anchor
    // 400 that missed.
    EXPECT_EQ(anchors_in(file("A_test_once.txt")), (std::vector<int>{200, 400}));
    // Anchor 200 is expected at 253 and found at 308 (its middle 67 later): the range becomes
    // 367, and the search of anchor 400 narrowed after it misses and is made again in full.
    const std::string main = file("A_test.txt");
    // The translation is 120 words late, so the window of anchor 200 starts at 188 + 120 = 308.
    // Its middle is 320, and 320 - 253 gives the offset of 67.
    EXPECT_NE(main.find("1  200  bg:308  mid:253 "), std::string::npos) << main;
    EXPECT_NE(main.find("2  400  bg:"), std::string::npos);
    EXPECT_NE(main.find("--(0.0<6.25)"), std::string::npos);
    EXPECT_NE(main.find("2  400  bg:508  mid:507 "), std::string::npos);
    EXPECT_NE(file("A_test9.txt").find(" 200  bg:308"), std::string::npos);
    // The largest offset sets the range. Anchor 400 is off by only 508 + 12 - 507 = 13, so the 67
    // of anchor 200 counts, with 80 added.
    EXPECT_EQ(gl_CORPUS_RANGE, 67 + 80);
    EXPECT_EQ(gl_CORPUS_SKIP_CT, 12);
}

TEST_F(Aligner, AFolderPairThatDriftsTooFarFailsAndKeepsTheRange) {
    // Anchor 200 of 260 English words is expected at 20,000 of 26,000 Bulgarian tokens; the
    // middle of its window (188 to 212) stands 10,001 tokens earlier.
    std::string en;
    for (int i = 0; i < 260; ++i) en += (i ? " w" : "w") + std::to_string(1000 + i);
    english(en);
    const auto centre = static_cast<int>(26'000 * (200.0 / 260));
    std::string bg;
    for (int i = 0; i < 26'000; ++i) {
        // j is the number of the English word to place at i. With the centre at 20,000 the 25
        // matching words start at 9,987, where j is 188, and their middle is 9,999. Every other
        // place gets "zz", which matches nothing.
        const int j = i - (centre - 10'001 - 12) + 188;
        if (!bg.empty()) bg += ' ';
        bg += j >= 188 && j <= 212 ? "w" + std::to_string(1000 + j) : std::string("zz");
    }
    bulgarian(bg);
    gl_CORPUS_LIMITED = 0;
    gl_dir_res = folder_.path().string();
    std::FILE* report = std::fopen((folder_.path() / "__report.txt").c_str(), "wb");
    ASSERT_NE(report, nullptr);
    gl_fl_stat = report;
    find_bg_part(0, 1, 1, 1, 0, test::aligner_windows_now());
    // The global is cleared before the file is closed, so it never refers to a closed file. The
    // report is read only after the close, when everything written to it has reached the disk.
    gl_fl_stat = nullptr;
    std::fclose(report);
    const std::string text = file("__report.txt");
    EXPECT_NE(text.find("\r\nFAILED - OFFSET TOO BIG: 10001 (> 10'000)\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\nTest time: "), std::string::npos);
    EXPECT_EQ(gl_CORPUS_RANGE, 2000);
    EXPECT_EQ(gl_CORPUS_SKIP_CT, 12);
    EXPECT_TRUE(exists("A_test__full.000001.txt"));
    // The failed test pass ends the work on this pair, so the analysis that would write this file
    // does not start.
    EXPECT_FALSE(exists("csb__ALL2.000001.txt")) << "no analysis pass";
    EXPECT_TRUE(boxes().empty());
}

// ---- the current-position mode's progress and the maintainer's debug files ----

// A label that keeps every text it was given.
class RecordingLabel : public platform::Window {
public:
    using Window::Window;
    // The text is passed on to the base class as well, so the label still has its latest caption
    // while the list keeps the earlier ones.
    void set_caption(std::u16string_view text) override {
        shown.push_back(utf16_to_cp1251(std::u16string(text)));
        Window::set_caption(text);
    }
    std::vector<std::string> shown;
};

TEST_F(Aligner, TheCaretModeShowsHowFarTheScanOfALongRangeHasGone) {
    english(words(0, 30));
    bulgarian(words(0, 700));
    const int n = static_cast<int>(sen_count(sen_bulgarian));
    ASSERT_EQ(n, 701) << "700 words and the last token without one";
    RecordingLabel label{&bg_window_, 1305, platform::Kind::label};
    hBgTextLabel = &label;
    right_.set_selection(0, 0);
    find_bg_part(1, 0, 0, 0, 0, test::aligner_windows_now());
    // The first token's range is its first 2,000 tokens, the whole text: told before the tokens
    // 0, 100, ... 700, then the anchor's own line.
    ASSERT_EQ(label.shown.size(), 9U);
    EXPECT_EQ(label.shown[0], "0.00%  0 / 701 0.000% file:701   0 | 0 701 | ");
    EXPECT_EQ(label.shown[6],
              "85.59%  600 / 701 0.000% file:701   0 | 0 701 | " + std::string(20, '\x95'))
        << "four bullets a percent, 340 less 320";
    EXPECT_EQ(label.shown[7].substr(0, 20), "99.86%  700 / 701 0.");
    EXPECT_EQ(label.shown[8].rfind("ratio:0.000% ", 0), 0U) << label.shown[8];

    // The list is emptied so that the loop below looks only at the texts of the whole-text run.
    label.shown.clear();
    find_bg_part(0, 0, 0, 0, 0, test::aligner_windows_now());
    for (const std::string& t : label.shown)
        EXPECT_EQ(t.find(" file:"), std::string::npos) << "a whole-text run tells no scan: " << t;
}

TEST_F(Aligner, TheCaretModeWritesTheDebugFilesOnlyWhenTheMaintainerSwitchesThemOn) {
    MiniCorpus::file("c_c11", "dog", "куче");
    MiniCorpus::file("c_az11", "walk", "ходя");
    MiniCorpus::file("c_adj11", "fast", "бърз");
    MiniCorpus::file("c_se11", "wash", "мия се");
    MiniCorpus::file("c_c12", "cat", "котка");
    MiniCorpus::file("c_prep11", "and", "и");
    test::TestList types{{"cat", "41"}};
    types.install(b_glob[LIST_B_ENGLISH_TYPES]);
    english("p1 dog walk fast wash cat and p2");
    bulgarian("p1 dog walk fast wash cat and p2 q1 q2");
    // Maintainer mode needs OPT_REGKEY to equal the maintainer code, so the call sets both. It
    // also sets the selection anew, so that each run starts from the word "walk".
    const auto run = [&](bool maintainer, int debug) {
        OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
        OP[OPT_REGKEY].value = maintainer ? 4711 : 0;
        gl_CORPUS_DEBUG_FILES = static_cast<std::int8_t>(debug);
        right_.set_selection(sen_right.floor[2].offset, sen_right.floor[2].offset + 4);
        find_bg_part(1, 0, 0, 0, 0, test::aligner_windows_now());
    };
    // The two runs that must write nothing come first, because they are checked by the folder
    // being empty; after the third run it no longer is.
    run(true, 0);
    EXPECT_TRUE(fs::is_empty(folder_.path())) << "switched off";
    run(false, 1);
    EXPECT_TRUE(fs::is_empty(folder_.path())) << "outside maintainer mode";

    run(true, 1);
    // The values the noun, verb, adjective and reflexive treatments left to the generic one, and
    // the paradigm the English types force; the preposition's value is generic from the start.
    EXPECT_EQ(file("_____A.txt"), cp("- N dog  куче\r\n- walk  ходя\r\n- AD fast  бърз\r\n"
                                     "- SE wash  мия се\r\nN1 SWITCH cat  котка 41\r\n"));
    const std::vector<std::string> candidates = lines_of(file("_____A20.txt"));
    ASSERT_GT(candidates.size(), 8U) << "the window's 8 words and the Bulgarian candidates";
    EXPECT_EQ(candidates[0], "1 and  1c");
    EXPECT_EQ(std::count_if(candidates.begin(), candidates.end(),
                            [](const std::string& l) { return l.ends_with(cp(" ходя  1c")); }),
              1);
    EXPECT_TRUE(exists("_____A21.txt"));
    // W = 8: the windows ending at the 8th, 9th and 10th token.
    EXPECT_EQ(file("_____A2000.txt"), "8. (7) 8.0 8.0 \r\n9. (8) 7.0 8.0 \r\n10. (9) 6.0 8.0 \r\n");

    // The files are removed first, so that one found afterwards could only come from the next run.
    // The debug switch and maintainer mode are still on, which leaves the mode of the call as the
    // only difference.
    for (const char* name : {"_____A.txt", "_____A20.txt", "_____A21.txt", "_____A2000.txt"})
        fs::remove(folder_.path() / name);
    find_bg_part(0, 0, 0, 0, 0, test::aligner_windows_now());
    EXPECT_FALSE(exists("_____A.txt")) << "only the current-position mode writes them";
}

}  // namespace
