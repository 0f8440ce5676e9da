// SPDX-License-Identifier: GPL-2.0-or-later
// The English lookup blocks on a recording pane: the grouped forms, the statistics and bulk lines,
// the reverse Bulgarian-English entries, the order of the short and full blocks, the information
// window's refill and the engine's hook.
#include "dictionary/lookup_blocks.h"

#include "dictionary/grouped_forms.h"
#include "engine/check_hooks.h"
#include "engine/translate_text.h"
#include "foundation/base/options.h"
#include "ui/window_handles.h"
#include "tests/dictionary/lookup_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::cp;
using test::has_run;
using strings = std::vector<std::string>;

// Starts with three output flags on; the tests below clear one or another to keep that part out of
// the lines they compare.
class LookupBlocks : public test::LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        gl_PRINT_C_SYNSETS = 1;
        gl_PRINT_ALL_EN_FORMS = 1;
        gl_SEARCH_ENG_IN_UNSORTED = 1;
    }
};

TEST_F(LookupBlocks, GroupedFormsWithTheirSummariesRanksAndMarks) {
    // ~runned is dropped. run stands in LIST_B_ENGLISH_AO0, hard and hard3 and gets the letters
    // ZHh; ran stands in none of them and gets none. running has no rank, which shows as (-en),
    // and its whole line is grey.
    list(LIST_B_ENGLISH_GROUPED, {{"run", "+ran ~runned running"}});
    list(LIST_B_ENGLISH_BULGARIAN, {{"ran", "тичах"}});
    list(LIST_B_ENGLISH_AO0, {{"run", "1"}});
    rank("run", "100");
    rank("ran", "900");
    file("c_c11", "run", "тичам");
    file("hard", "run", "тичам");
    file("hard3", "run", "тичам");
    print_all_eng_forms(&pane_, "run");
    EXPECT_EQ(lines(), (strings{"", " run  тичам n; 100 ZHh", " ran  900 -- тичах ",
                                " running  (-en) -- "}));
    EXPECT_EQ(runs(), (strings{"000000: ", "FF3800 b:run", "010101:  тичам n; 100 ZHh",
                               "000000: ", "FFAA00 b:ran", "010101:  900 -- ", "878787:тичах ",
                               "000000: ", "878787:running  (-en) -- "}));
}

// A form with ~ is left out and + marks a form. When no form has a +, the first one kept is
// marked: ~a b c marks b, not the dropped a. A double space makes no empty item.
TEST_F(LookupBlocks, GroupItemsAndTheMarkOfTheFirst) {
    struct row {
        const char* text;
        strings forms;  // "+" before a marked form
    };
    const row rows[] = {
        {"run +ran ~runned running", {"run", "+ran", "running"}},
        {"go went gone", {"+go", "went", "gone"}},
        {"~a b +c", {"b", "+c"}},
        {"~a b c", {"+b", "c"}},
        {"be  been", {"+be", "been"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        strings got;
        for (const GroupedForm& f : grouped_forms(r.text))
            got.push_back((f.marked ? "+" : "") + std::string(f.form));
        EXPECT_EQ(got, r.forms);
    }
}

// A form can lack statistics in two ways. ran is listed without a value and leaves an empty line;
// running is not listed at all and gets -- in grey. In the second pane both run and ran have
// values.
TEST_F(LookupBlocks, GroupedFormsWithTheirStatistics) {
    list(LIST_B_ENGLISH_GROUPED, {{"run", "+ran running"}});
    list(LIST_B_STATSBG, {{"run", "бягам5"}, {"ran", std::nullopt}});
    list(LIST_B_STATSMISS, {{"run", "m1"}, {"ran", "m2"}});
    rank("run", "100");
    rank("ran", "900");
    print_all_eng_forms_statsbg(&pane_, "run");
    EXPECT_EQ(lines(), (strings{"", " run бягам5", "", " running --"}));
    EXPECT_EQ(runs(), (strings{"000000: ", "FF3800 b:run", "FF3800: бягам5",
                               "000000: ", "878787:running --"}));
    platform::MemoryPane missing;
    print_all_eng_forms_missing(&missing, "run");
    EXPECT_EQ(test::pane_lines(missing), (strings{"", " run m1", " ran m2", " running --"}));
    EXPECT_EQ(test::pane_line_runs(missing),
              (strings{"000000: ", "FF2A7F b:run", "010101: m1", "000000: ", "FF2AD4 b:ran",
                       "010101: m2", "000000: ", "878787:running --"}));
}

// The value is cut into at most six parts, each in its own colour. A bar at the very start does
// not cut, so the first part is |a, and the sixth keeps the rest with its bar, f|g.
TEST_F(LookupBlocks, ContextWordStatisticsAreSplitOnACopy) {
    list(LIST_B_STATSLR, {{"run", "|a|b|c|d|e|f|g"}});
    // The pointer and a copy are taken before the call: a split that wrote into the stored text
    // would make the two differ afterwards.
    const char* stored = find_listed(LIST_B_STATSLR, "run")->value;
    const std::string before = stored;
    print_statslr(&pane_, "run");
    EXPECT_EQ(lines(), (strings{std::string(STATSLR_HEADING), "|a", "b", "c", "d", "e", "f|g"}));
    EXPECT_EQ(runs(), (strings{"878787:" + std::string(STATSLR_HEADING), "B34517:|a", "FFAA00:b",
                               "006800:c", "00C000:d", "FF2A7F:e", "FF2AD4:f|g"}));
    EXPECT_EQ(std::string(stored), before) << "the shared value is never changed";

    platform::MemoryPane one;
    list(LIST_B_STATSLR, {{"walk", "no bars"}});
    print_statslr(&one, "walk");
    EXPECT_EQ(test::pane_line_runs(one).back(), "B34517:no bars");
}

TEST_F(LookupBlocks, AWordTheStatisticsListsLackGetsTheirNotInLines) {
    list(LIST_B_STATSMISS, {{"other", "1"}});
    list(LIST_B_STATSBG, {{"other", "1"}});
    list(LIST_B_STATSLR, {{"other", "1"}});
    print_statsmiss(&pane_, "run");
    print_statsbg(&pane_, "run");
    print_statslr(&pane_, "run");
    EXPECT_EQ(runs(), (strings{"FF3800:run (not in statsmiss)", "FF3800:run (not in statsbg)",
                               "006800:run (not in statslr)"}));
    platform::MemoryPane empty_lists;
    // An emptied list prints nothing, not even a line that the word is not in it. The lines above
    // depend on lists that hold some other word.
    list(LIST_B_STATSMISS, {});
    print_statsmiss(&empty_lists, "run");
    print_bulk(&empty_lists, "run");
    EXPECT_EQ(empty_lists.length(), 0);
}

TEST_F(LookupBlocks, ReverseEntriesThreeNumberedThenFourToALine) {
    list(LIST_B_BULGARIAN_ENGLISH, {{"куче", "dog"}});
    struct row {
        int hits;
        strings lines;
    };
    // The first three hits get a line each with both words. From the fourth on the Bulgarian word
    // is printed alone, four to a line, and each such line opens with the list position of its
    // first hit.
    const row rows[] = {
        {3, {"", "0. к0 dog", "2. к1 DOG", "4. к2 dog"}},
        {4, {"", "0. к0 dog", "2. к1 DOG", "4. к2 dog", "6. к3 "}},
        {7, {"", "0. к0 dog", "2. к1 DOG", "4. к2 dog", "6. к3 к4 к5 к6 "}},
        {8, {"", "0. к0 dog", "2. к1 DOG", "4. к2 dog", "6. к3 к4 к5 к6 ", "14. к7 "}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.hits);
        std::vector<std::pair<std::string, std::string>> entries;
        for (int i = 0; i < r.hits; ++i) {
            entries.emplace_back("к" + std::to_string(i), i == 1 ? "DOG" : "dog");
            // A cat entry after each hit makes positions and hit counts differ: hit i stands at 2
            // * i, so the eighth is numbered 14. DOG shows that case is ignored.
            entries.emplace_back("х", "cat");
        }
        unsorted_list(LIST_B_BULGARIAN_ENGLISH_UNSORTED, entries);
        platform::MemoryPane pane;
        print_all_eng_from_bulgarian_english_unsorted(&pane, "dog");
        EXPECT_EQ(test::pane_lines(pane), r.lines);
        EXPECT_EQ(pane.text().back(), platform::LINE_END) << "the open line is closed";
    }
    platform::MemoryPane coloured;
    print_all_eng_from_bulgarian_english_unsorted(&coloured, "dog");
    const strings got = test::pane_line_runs(coloured);
    EXPECT_EQ(strings(got.begin(), got.begin() + 3),
              (strings{"FF3800:0.", "010101: к0", "878787: dog"}));
    EXPECT_TRUE(has_run(got, "FF3800:14. ")) << "the position of the first of each four";

    // The list is still loaded, so the empty pane comes from the flag.
    gl_SEARCH_ENG_IN_UNSORTED = 0;
    platform::MemoryPane off;
    print_all_eng_from_bulgarian_english_unsorted(&off, "dog");
    EXPECT_EQ(off.length(), 0);
}

// Gives run a different value in each list, so the order of the lines tells which list a part came
// from. ran is in the group alone and shows how a form without data looks on the grouped lines.
class ShortBlock : public LookupBlocks {
protected:
    void SetUp() override {
        LookupBlocks::SetUp();
        list(LIST_B_STATSMISS, {{"run", "m1"}});
        list(LIST_B_STATSBG, {{"run", "бягам5"}});
        list(LIST_B_STATSLR, {{"run", "l1|l2"}});
        list(LIST_B_ENGLISH_GROUPED, {{"run", "ran"}});
        list(LIST_B_ENGLISH_BULGARIAN, {{"run", "тичане"}});
    }
};

// The last argument decides about drawing: false leaves the pane frozen, and the next test passes
// true and finds it redrawing again. m1 and бягам5 appear twice, first alone for the word and
// later on the grouped lines, where ran has --.
TEST_F(ShortBlock, EverythingInItsOrder) {
    print_EN_detailed_SHORTER(&pane_, "run", false, true, false);
    EXPECT_FALSE(pane_.redraw()) << "frozen and not thawed";
    EXPECT_EQ(lines(), (strings{"",
                                "bulk: run тичане",
                                "",
                                "missing:",
                                "m1",
                                "",
                                " run  (-en) -- тичане ",
                                " ran  (-en) -- ",
                                "",
                                "бягам5",
                                "",
                                " run бягам5",
                                " ran --",
                                "",
                                " run m1",
                                " ran --",
                                "",
                                std::string(STATSLR_HEADING),
                                "l1",
                                "l2"}));
}

// What goes is the word's own missing and Bulgarian statistics, the grouped Bulgarian statistics
// and the context words. The bulk line and the grouped translations stay.
TEST_F(ShortBlock, TheEnglishEditionKeepsOnlyTheMissingForms) {
    gl_ENGLISH_VERSION = 1;
    print_EN_detailed_SHORTER(&pane_, "run", false, true, true);
    EXPECT_TRUE(pane_.redraw());
    EXPECT_EQ(lines(), (strings{"", "bulk: run тичане", "", " run  (-en) -- тичане ",
                                " ran  (-en) -- ", "", " run m1", " ran --"}));
}

TEST_F(ShortBlock, CorpusDataWhenForcedOrWhenTheDictionaryHoldsTheWord) {
    // The hook lambdas capture nothing, so they record into a static list. It outlives the test
    // and is cleared in case the test runs again in the same process.
    static strings calls;
    calls.clear();
    check_hook.PrintH_Triple = [](platform::Pane*, std::string_view w) {
        calls.push_back("status " + std::string(w));
    };
    check_hook.print_corpus_data_Double = [](platform::Pane*, std::string_view w, bool) {
        calls.push_back("corpus " + std::string(w));
    };
    gl_PRINT_ALL_EN_FORMS = 0;
    print_EN_detailed_SHORTER(&pane_, "run", false, false, false);
    // The status is written on each call. Corpus data follow when the third argument forces them,
    // or when LIST_B_EN_BG has the word: RUN matches run there, and the hook receives it as typed.
    print_EN_detailed_SHORTER(&pane_, "run", true, false, false);
    list(LIST_B_EN_BG, {{"run", "тичам"}});
    print_EN_detailed_SHORTER(&pane_, "RUN", false, false, false);
    EXPECT_EQ(calls,
              (strings{"status run", "status run", "corpus run", "status RUN", "corpus RUN"}));
}

// walk_away is found by two searches: the word search prints it with a space and the tag 11:, the
// part search prints the key as stored and without a tag. The part search adds sidewalk but not
// walk itself.
TEST_F(LookupBlocks, TheFullBlockAddsTheSearchesAndTheReverseEntries) {
    gl_SEARCH_IN_C_WORD = 1;
    gl_SEARCH_IN_C_PART = 1;
    gl_PRINT_ALL_EN_FORMS = 0;
    file("c_c11", "walk", "ходя");
    file("c_c11", "walk_away", "тръгвам си");
    file("c_c11", "sidewalk", "тротоар");
    list(LIST_B_BULGARIAN_ENGLISH, {{"ходя", "walk"}});
    unsorted_list(LIST_B_BULGARIAN_ENGLISH_UNSORTED, {{"ходя", "walk"}});
    print_EN_detailed(&pane_, "walk", false);
    EXPECT_TRUE(pane_.redraw());
    EXPECT_EQ(lines(), (strings{"11: walk ходя", "", "", "", "11: walk away тръгвам си", "",
                                "0. ходя walk", "", "sidewalk тротоар", "walk_away тръгвам си"}));
}

TEST_F(LookupBlocks, TheBaseWordIsSearchedTooWithASeparatorAfterTheWordsOwnHits) {
    gl_SEARCH_IN_C_WORD = 1;
    gl_SEARCH_IN_C_LEMMA = 1;
    gl_PRINT_C_SYNSETS = 0;
    gl_PRINT_ALL_EN_FORMS = 0;
    // The base word is read out of the entry: pt of run sends the search on to run as well.
    list(LIST_B_EN_BG, {{"ran", "pt of run"}, {"runs", "pl. of Runs"}});
    file("c_c11", "run_away", "бягам");
    print_EN_detailed(&pane_, "ran", false);
    EXPECT_EQ(lines(), (strings{"", "", "", "11: run away бягам"}))
        << "no separator when the word itself found nothing";

    // file adds to c_c11 rather than replacing it, so run_away is still found. Now ran has a hit
    // of its own and the separator divides the two groups.
    file("c_c11", "ran_off", "избягах");
    platform::MemoryPane both;
    print_EN_detailed(&both, "ran", false);
    EXPECT_EQ(test::pane_lines(both),
              (strings{"", "", "", "11: ran off избягах", "", "------------ stem ------------",
                       "11: run away бягам"}));
    EXPECT_TRUE(has_run(test::pane_line_runs(both), "878787:------------ stem ------------"));

    // The entry names Runs, which equals runs when case is ignored, so the hit appears once and
    // without a separator.
    file("c_c11", "runs_fast", "тича бързо");
    platform::MemoryPane itself;
    print_EN_detailed(&itself, "runs", false);
    EXPECT_EQ(test::pane_lines(itself), (strings{"", "", "", "11: runs fast тича бързо"}))
        << "a base word equal to the word apart from case is not searched again";
}

TEST_F(LookupBlocks, TheInformationWindowIsRefilledOnlyWhenItExists) {
    // Filled beforehand to show whether the call empties them: without a window they keep their
    // text, with one the old text has to go.
    balloon = "old balloon";
    corpusaccrue = "old corpus";
    harddelaccrue = "old hard";
    print_in_info(hInfo, hInfoReTop, "run", {});
    EXPECT_EQ(balloon + corpusaccrue + harddelaccrue, "old balloonold corpusold hard")
        << "no window, nothing emptied";

    list(LIST_B_EN_BG, {{"run", "бягам"}});
    test::TestList english2{{"run", "(1) v # move fast"}};
    english2.install(m_glob[LIST_WL_ENGLISH2]);
    platform::Window info;
    platform::MemoryPane top(&info);
    top.set_text(u"old");
    info.set_visible(false);
    gl_PRINT_ENGLISH_ENGLISH_UP = 1;
    print_in_info(&info, &top, "run", {});
    const std::u16string text = top.text();
    const std::size_t entry = text.find(u"бягам");
    const std::size_t definition = text.find(u"Eng to Eng");
    EXPECT_EQ(text.find(u"old"), std::u16string::npos) << "the pane is refilled";
    ASSERT_NE(entry, std::u16string::npos) << test::u8(text);
    // Both positions must exist before they are compared: npos is the largest value, so a missing
    // definition would pass the order check.
    ASSERT_NE(definition, std::u16string::npos) << test::u8(text);
    EXPECT_LT(entry, definition) << "the entry lines, then the English definition";
    for (const std::string* old : {&balloon, &corpusaccrue, &harddelaccrue})
        EXPECT_EQ(old->find("old"), std::string::npos) << *old;
    EXPECT_TRUE(info.visible());
    EXPECT_TRUE(top.wrap());
    EXPECT_TRUE(top.redraw());
    EXPECT_EQ(top.selection().start, 0);
}

// The same call is made before and after the installation, so the difference comes from the hook
// alone. The tag is taken from the file name: c_adv11 gives adv11:, while c_c11 gives 11: in the
// tests above.
TEST_F(LookupBlocks, TheEngineHookGetsTheShortBlock) {
    gl_PRINT_ALL_EN_FORMS = 0;
    file("c_adv11", "aback", "заднишком");
    check_hook.print_EN_detailed_SHORTER(&pane_, "aback");
    EXPECT_EQ(pane_.length(), 0) << "the stand-in writes nothing";
    install_lookup_block_hooks();
    check_hook.print_EN_detailed_SHORTER(&pane_, "aback");
    EXPECT_EQ(lines(), (strings{"adv11: aback заднишком", ""}));
}

}  // namespace
