// SPDX-License-Identifier: GPL-2.0-or-later
// The English word searches of the corpus on a miniature catalogue and sentence tables: which sets
// and pairs each search lists, the line layout and colours, headings, and the stage text.
#include "corpus/searches.h"
#include "corpus/sets/catalogue.h"

#include "foundation/base/options.h"
#include "platform/program_windows.h"
#include "foundation/text/char_tables.h"
#include "platform/memory_pane.h"
#include "tests/corpus/mini_catalogue.h"
#include "tests/support/options.h"
#include "tests/support/pane_runs.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::cp;
using test::has_run;
using test::pane_lines;
using strings = std::vector<std::string>;

// Sets come from the miniature catalogue and sentences from `pair`. The sentence tables hold bare
// pointers, so the fixture owns the texts and records behind them for as long as a test runs.
class CorpusSearches : public test::MiniCatalogue {
protected:
    void SetUp() override {
        MiniCatalogue::SetUp();
        init_ascii_LETTERS_arrays();
        // Both switches are turned on before every test, because one test below turns them off and
        // the searches print nothing without them.
        gl_SEARCH_IN_C_WORD = 1;
        gl_SEARCH_IN_C_PART = 1;
    }
    // A sentence pair (UTF-8) into table `table` of the array.
    void pair(cs_array& tables, int table, const char* en, const char* bg, char en_end = '.',
              char bg_end = '.') {
        // A deque keeps its elements in place when it grows at the end. In a vector a short string
        // could move and leave the `c_str()` pointers of earlier records dangling.
        auto& texts = texts_.emplace_back();
        texts.first = cp(en);
        texts.second = cp(bg);
        // The table's address is the key, so the same index in two arrays, such as `cs_glob[0]`
        // and `csc_globC[0]`, gets separate records.
        auto& records = records_[&tables[static_cast<std::size_t>(table)]];
        records.push_back({texts.first.c_str(), texts.second.c_str(), en_end, bg_end});
        // The vector may have moved its records while growing, so the table's pointer is set again
        // after every addition and not just after the first.
        tables[static_cast<std::size_t>(table)].items = records.data();
        tables[static_cast<std::size_t>(table)].count = static_cast<std::int32_t>(records.size());
    }
    strings lines() const { return pane_lines(pane_); }

    platform::MemoryPane pane_;

private:
    std::deque<std::pair<std::string, std::string>> texts_;
    std::map<cs_glob_rec*, std::vector<arl3_rec>> records_;
};

TEST_F(CorpusSearches, WhichSetsEachKeySearchLists) {
    file("c_c11", "run", "тичам");            // the word itself: neither search
    file("c_c12", "Run_", "бягай");           // whole word; equal to the part searched below
    file("c_c11", "run_away", "избягвам");    // both
    file("c_c11", "rerun", "повторение");     // no whole word
    file("c_not11", "run_not", "не тичам");   // family 60: part only
    file("all_fem", "run_woman", "бегачка");  // gender list: part only
    file("hard", "run_hard", "трудно");       // hard-word set: neither
    file("c_notnot11", "run_notnot", "х");    // notnot: neither
    file("c_adj11", "run_dry");               // no translation: neither
    // The result says that something was found and is not a count: two lines are listed and it is
    // still 1. The underscore of "Run_" is printed as a blank, which together with the separator
    // makes two blanks before "бягай".
    EXPECT_EQ(search_EN_in_c_word("run", &pane_), 1);
    EXPECT_EQ(lines(), (strings{"", "11: run away избягвам", "12: Run  бягай"}));

    platform::MemoryPane partial;
    // The part is matched without regard to case but with its underscore, so "rerun" and "run" do
    // not contain it. The lines do not follow the order of filing: the gender list comes before
    // family 60.
    print_EN_in_c_partial(&partial, "RUN_");
    EXPECT_EQ(pane_lines(partial),
              (strings{"", "run_away избягвам", "run_woman бегачка", "run_not не тичам"}));
}

TEST_F(CorpusSearches, ShortWordsAreNotSearchedAndSwitchesOffSilenceTheSearches) {
    file("c_c11", "a_b", "а б");
    file("c_c11", "ab_cd", "аб вг");
    file("c_c11", "abcd_x", "абвг");
    EXPECT_EQ(search_EN_in_c_word("a", &pane_), 0) << "one letter";
    EXPECT_EQ(search_EN_in_c_word("", &pane_), 0);
    // "abcd_x" does contain "abc", so the silence comes from the length of the word and not from a
    // lack of hits. The same holds for "a" and the key "a_b".
    print_EN_in_c_partial(&pane_, "abc") /* three letters */;
    EXPECT_EQ(pane_.length(), 0);
    EXPECT_EQ(search_EN_in_c_word("ab", &pane_), 1) << "two letters are enough";
    print_EN_in_c_partial(&pane_, "abcd");
    // The second search adds to the pane after the first one's lines, and each block starts with
    // an empty line.
    EXPECT_EQ(lines(), (strings{"", "11: ab cd аб вг", "", "abcd_x абвг"}));

    platform::MemoryPane off;
    // The words are the two that have just been found, so an empty pane can only come from the
    // switches.
    gl_SEARCH_IN_C_WORD = 0;
    gl_SEARCH_IN_C_PART = 0;
    EXPECT_EQ(search_EN_in_c_word("ab", &off), 0);
    print_EN_in_c_partial(&off, "abcd");
    EXPECT_EQ(off.length(), 0);
}

TEST_F(CorpusSearches, AWholeWordLineColoursLabelKeyMatchAndTranslation) {
    file("c_adj21", "quick_and_dirty", "набързо");
    // The word is given in capitals, but the line shows the key's own spelling. The bold run
    // covers the match alone, and the rest of the key stays plain in the same colour.
    ASSERT_EQ(search_EN_in_c_word("DIRTY", &pane_), 1);
    // Family 7 of even synset: light green label; the match bold in the key's colour.
    EXPECT_EQ(test::pane_line_runs(pane_),
              (strings{"00E000:a21:", "010101: quick and ", "010101 b:dirty", "FF3800: набързо"}));
}

TEST_F(CorpusSearches, SearchLabelsLeaveTheLookupsExtraFamiliesPlain) {
    struct row {
        int family;
        int synset;
        std::uint32_t colour;
    };
    // Families 8, 9 and 43-48 keep the common colour here, unlike the word lookup's lines.
    const row rows[] = {{0, 1, 0xFF3800},  {4, 2, 0xFFAA00},  {7, 2, 0x00E000},  {8, 1, 0x277ABD},
                        {9, 1, 0x277ABD},  {10, 1, 0x277ABD}, {13, 1, 0x0000FF}, {13, 2, 0x6565FF},
                        {14, 3, 0x007FFF}, {15, 2, 0x008CC0}, {24, 1, 0x557FFF}, {6, 2, 0xFF00AB},
                        {43, 1, 0x277ABD}, {46, 1, 0x277ABD}, {48, 1, 0x277ABD}};
    // Family 13 appears twice because its colour depends on the synset: 0x0000FF for 1 and
    // 0x6565FF for 2. Families 43, 46 and 48 sample both ends and the middle of their range.
    for (const row& r : rows) {
        SCOPED_TRACE(r.family);
        EXPECT_EQ(family_label_colour(r.family, r.synset, label_use::search), r.colour);
    }
}

TEST_F(CorpusSearches, SentencesEqualToTheWordComeUnderTheirOwnHeading) {
    // The stored sentence equals the searched word apart from case, which puts it under the "whole
    // sentence" heading. The question below merely contains the word and goes under "sentence".
    pair(cs_glob, 0, "Continue", "Продължи");
    pair(csq_glob, 1, "Do_you_want_to_continue", "Искате ли да продължите", '?', '?');
    pair(cs_glob, 2, "Discontinued", "Спряно");      // not a whole word
    pair(cs_glob, 3, "continue_later", "", '.', 0);  // no Bulgarian sentence
    // A final mark of 0 means that the translation has none, so the expected line ends in
    // "продължите" with nothing after it.
    pair(csc_globC, 0, "If_you_continue", "Ако продължите", ',', 0);
    ASSERT_EQ(search_EN_in_c_word("continue", &pane_), 1);
    // The labels are read from the tables, so the expected lines hold whatever text the tables
    // carry there.
    const std::string normal = std::string(cs_glob[0].label);
    const std::string question = std::string(csq_glob[1].label);
    const std::string comma = std::string(csc_globC[0].label);
    EXPECT_EQ(lines(), (strings{"", "-------- whole sentence --------",
                                normal + ": Continue. Продължи.", "-------- sentence --------",
                                question + ": Do you want to continue? Искате ли да продължите?",
                                "", "----- sentence (comma) -----",
                                comma + ": If you continue, Ако продължите"}));
    const strings runs = test::pane_line_runs(pane_);
    EXPECT_TRUE(has_run(runs, "878787:-------- sentence --------"));
    EXPECT_TRUE(has_run(runs, "277ABD:" + question + ":"));
    EXPECT_TRUE(has_run(runs, "010101 b:continue"));
    EXPECT_TRUE(has_run(runs, "010101:?")) << "the English mark with its sentence";
    EXPECT_TRUE(has_run(runs, "0000FF:" + comma + ":"));
}

TEST_F(CorpusSearches, NoHitPrintsNothingAtAll) {
    // The tables and the set hold something to search, so the silence is that of a search without
    // a hit and not of empty data.
    pair(cs_glob, 0, "Nothing_here", "Нищо");
    file("c_c11", "something", "нещо");
    EXPECT_EQ(search_EN_in_c_word("absent", &pane_), 0);
    print_EN_in_c_partial(&pane_, "absent");
    // The sentence search is also called directly, with the length of the word (6) and the two
    // headings as arguments. A heading must wait for its first hit, or "=" would show up in the
    // pane.
    EXPECT_EQ(search_EN_in_c_sentence("absent", 6, &pane_, cs_glob, cse_glob, csq_glob, csc_glob,
                                      "=\n", "~\n", 0x277ABD),
              0);
    EXPECT_EQ(pane_.length(), 0);
}

TEST_F(CorpusSearches, TranslationsWithTheSourceOfTheirStressedForm) {
    file("c_c11", "dog", "куче");
    file("c_c12", "dog", "пес");
    file("c_adj11", "dog", "кучешки");
    file("c_adv11", "dog", "по кучешки");
    file("all_fem", "dog", "кучка");  // never listed
    // "куче" is found in this list and is shown unchanged with the source "bg". "по кучешки" is in
    // none of the three lists, so it is repeated without a source.
    test::TestList bulgarian{{"куче", "5"}};
    bulgarian.install(b_glob[LIST_B_BULGARIAN]);
    // "кучешки" has an entry without a value here, and no line with that word is expected in the
    // result.
    test::TestList single{{"пес", "пе`с"}, {"кучешки", std::nullopt}};
    single.install(b_glob[LIST_B_S_SINGLE]);
    // The stress is written differently from the one in single, so a lookup that went on to this
    // list would show in the output.
    test::TestList log{{"пес", "пЕс"}};  // after single: never read for "пес"
    log.install(b_glob[LIST_B_S_LOG]);
    ASSERT_EQ(search_EN_BG_pairs("dog", &pane_), 1);
    EXPECT_EQ(lines(),
              (strings{"", "куче куче, bg", "пес пе`с, single", "", "по кучешки по кучешки"}));
    const strings runs = test::pane_line_runs(pane_);
    EXPECT_TRUE(has_run(runs, "010101:пес"));
    EXPECT_TRUE(has_run(runs, "FF3800:пе`с, single"));
    EXPECT_EQ(search_EN_BG_pairs("d", &pane_), 0);
}

TEST_F(CorpusSearches, TheStageGoesToTheTestWindowOrTheTextWindow) {
    file("c_c11", "stage_word", "етап");
    platform::Window big;
    platform::Window label(&big, 1179);
    platform::text_window() = &big;
    platform::status_window() = &label;
    // `pane_` has no parent window, so the stage text goes to the status window set above.
    search_EN_in_c_word("stage", &pane_);
    EXPECT_EQ(test::u8(label.caption()), "1: whole English word in all c files");

    platform::Window test_window;
    platform::Window stage(&test_window, TEST_STAGE_CONTROL);
    platform::MemoryPane test_pane(&test_window);
    // The pane's parent has a stage control, and the text goes there. The label still shows the
    // stage of the first search, so the second did not write to both.
    print_EN_in_c_partial(&test_pane, "stage");
    EXPECT_EQ(test::u8(stage.caption()), "2: partial English word in all c files");
    EXPECT_EQ(test::u8(label.caption()), "1: whole English word in all c files");
    // The globals point to windows that are local to this test and must not outlive them.
    platform::text_window() = nullptr;
    platform::status_window() = nullptr;
}

}  // namespace
