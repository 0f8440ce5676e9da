// SPDX-License-Identifier: GPL-2.0-or-later
// The closing block of the English citation search on slots filled by hand, as a walk over the
// word "water" would leave them: the totals, candidate and gloss lines with their colours, the
// context lists at the top and end of the output pane, and the orphan lemmas in both panes.
#include "corpus/citation_close.h"
#include "foundation/base/options.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "platform/memory_pane.h"
#include "session/state.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/pane_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::cp;
using test::pane_lines;
using test::pane_runs;
using Counted = std::vector<std::pair<const char*, int>>;
using Lines = std::vector<std::string>;

// Fills the slot with the strings (UTF-8) and gives each its count, as a walk leaves them.
void fill(int slot, const Counted& records) {
    ResetGmake4(slot);
    for (const auto& [s, n] : records) PutInG4(slot, cp(s));
    FinishGmakeAlphaCase4(slot);
    g_rec* floor = g_floor4[static_cast<std::size_t>(slot)];
    g_rec* nd = g_nd4[static_cast<std::size_t>(slot)];
    for (g_rec* r = floor; r != nullptr && r < nd; ++r)
        for (const auto& [s, n] : records)
            if (cp(s) == r->str) r->count = static_cast<std::uint32_t>(n);
}

// Pending strings, each as often as its count: the orphan and context slots are finished by the
// closing block itself.
void put(int slot, const Counted& records) {
    ResetGmake4(slot);
    for (const auto& [s, n] : records)
        for (int i = 0; i < n; ++i) PutInG4(slot, cp(s));
}

class CitationClose : public test::StateTest<reset_session_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        sort_fixed_lists();
        set_gmake4_limits();
        gl_RTF_TOTAL_LIMIT = 500;
        for (int slot = 5; slot <= 32; ++slot) ResetGmake4(slot);
        result_.table_citations[0] = 4;
        result_.grey = 1;
        result_.found = true;
    }

    // Slots of a word with three candidates: "вода" counted twice, once shared; "течност" from an
    // ordinary set and a not set; "суша" from a not set only; "съм" a form the lines leave out.
    void water_candidates() {
        fill(5, {{"вода", 2}, {"течност", 1}, {"суша", 0}, {"съм", 0}});
        fill(18, {{"вода", 1}, {"течност", 0}, {"суша", 0}, {"съм", 0}});
        fill(21, {{"вода", 1}, {"течност", 1}, {"съм", 1}});
        fill(20, {{"течност", 1}, {"суша", 1}});
        fill(16, {{"поливане", 1}, {"вода", 1}});
        fill(23, {{"поливане", 0}, {"вода", 0}});
        fill(17, {{"пустиня", 1}});
        fill(22, {{"пустиня", 1}});
    }

    void close() {
        citation_panes panes;
        panes.output = &output_;
        panes.statistics = &statistics_;
        panes.missing = &missing_;
        close_citations_EN(cp("water"), panes, result_);
    }

    platform::MemoryPane output_;
    platform::MemoryPane statistics_;
    platform::MemoryPane missing_;
    citation_walk_result result_;
};

TEST_F(CitationClose, TheStatisticsGiveTheTotalsEachCandidateAndGlossAndTheGreyShare) {
    water_candidates();
    close();
    EXPECT_EQ(pane_lines(statistics_),
              (Lines{"3 (3-0)/4 75.00%, missing:1", "", "вода 2 50.00% (1)", "течност~ 1 25.00%",
                     "+суша 0 0.00%", "other: 1 25.00%", "", "`поливане 1", "-пустиня 1 (1)"}));
}

TEST_F(CitationClose, TheStatisticsLinesAreColouredByPart) {
    water_candidates();
    close();
    const Lines runs = pane_runs(statistics_);
    const Lines expected = {
        "FF3800:3 (3-0)/4 75.00%, missing:1",
        "000000:\\n\\n",
        "010101:вода ",
        "277ABD:2",
        "010101: ",
        "FF3800:50.00% (1)",
        "000000:\\n",
        "010101:течност~ ",
        "277ABD:1",
        "010101: ",
        "FF3800:25.00%",
        "000000:\\n",
        // a count of 0 leaves the share near-black
        "010101:+суша ",
        "277ABD:0",
        "010101: 0.00%",
        "000000:\\n",
        "010101:other: ",
        "2A00FF:1",
        "010101: 25.00%",
        "000000:\\n\\n",
        "010101:`поливане ",
        "277ABD:1",
        "000000:\\n",
        "010101:-пустиня ",
        "277ABD:1",
        "010101: ",
        "FF3800:(1)",
        "000000:\\n",
    };
    EXPECT_EQ(runs, expected);
}

TEST_F(CitationClose, NoCitationsGiveZeroSharesNotADivisionByZero) {
    result_ = {};
    fill(5, {{"вода", 0}});
    close();
    EXPECT_EQ(pane_lines(statistics_),
              (Lines{"0 (0-0)/0 0.00%, missing:0", "", "вода 0 0.00%", "other: 0 0.00%", ""}));
}

TEST_F(CitationClose, AFrequentLemmaIsListedOnlyAboveTheEleventhOfTheTotalLimit) {
    struct row {
        int count;
        const char* all_line;
    };
    for (const row& r : {row{45, "река3"}, row{46, "човек46 река3"}}) {
        SCOPED_TRACE(r.count);
        output_.set_text(u"");
        missing_.set_text(u"");
        // "той" is a pronoun and never listed
        put(14, {{"човек", r.count}, {"той", 5}, {"река", 3}});
        put(15, {{"река", 2}});
        close();
        const Lines lines = pane_lines(output_);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[lines.size() - 3],
                  "---Orphan bg words (in all and in the gray citations only):");
        EXPECT_EQ(lines[lines.size() - 2], r.all_line);
        EXPECT_EQ(lines.back(), "река2 ");
    }
}

TEST_F(CitationClose, TheOrphanBlockGoesToBothPanesAndTheMissingPaneWaitsAtTheGreyLine) {
    water_candidates();
    put(14, {{"река", 3}, {"пустиня", 2}});
    put(15, {{"пустиня", 1}});
    missing_.set_text(test::u16("earlier grey citation\r"));
    close();
    // a lemma that is also a notnot gloss carries "-"
    const Lines block = {"", "---Orphan bg words (in all and in the gray citations only):",
                         "река3 -пустиня2", "-пустиня1 "};
    EXPECT_EQ(pane_lines(missing_),
              (Lines{"earlier grey citation", block[0], block[1], block[2], block[3]}));
    const Lines out = pane_lines(output_);
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ(Lines(out.end() - 4, out.end()), block);
    const std::int32_t grey_at =
        missing_.length() - static_cast<std::int32_t>(test::u16("-пустиня1 ").size());
    EXPECT_EQ(missing_.selection(), (platform::Range{grey_at, grey_at}));
    const Lines runs = pane_runs(missing_);
    EXPECT_EQ(Lines(runs.end() - 2, runs.end()),
              (Lines{"B34517:река3 -пустиня2\\n", "FFAA00:-пустиня1 "}));
}

TEST_F(CitationClose, WithoutOrphansNoBlockIsWritten) {
    water_candidates();
    put(14, {{"той", 4}});
    close();
    EXPECT_EQ(missing_.length(), 0);
    for (const std::string& l : pane_lines(output_)) EXPECT_EQ(l.find("Orphan"), std::string::npos);
}

// The measuring line bounds the list: with long lemmas, entries stop once it passes 179
// characters, although the shown line would have room.
TEST_F(CitationClose, TheMeasuringLineEndsTheOrphanList) {
    Counted many;
    const char* lemmas[] = {"превъзпитание",    "електрификация", "самоусъвършенстване",
                            "противопоставяне", "неравноправие",  "взаимоотношение",
                            "преразпределение", "пренасочване",   "задълбочаване",
                            "благоустройство",  "възстановяване", "осъвременяване"};
    int n = 30;
    for (const char* l : lemmas) many.push_back({l, n--});
    put(14, many);
    citation_totals totals;
    totals.first_table = 4;
    const orphan_list list = orphan_list_of(14, false, cp("water"), totals);
    EXPECT_EQ(list.records.size(), std::size(lemmas));
    EXPECT_EQ(list.measure.rfind(cp("030_water  4(100)(0) превъзпитание30"), 0), 0u);
    int fitted = 0;
    for (const orphan_record& r : list.records) fitted += r.fitted ? 1 : 0;
    EXPECT_GT(fitted, 0);
    EXPECT_LT(fitted, static_cast<int>(std::size(lemmas)));
    // the last entry was added while the measuring line was still within the bound
    std::string before = list.measure;
    before.resize(before.rfind(' '));
    EXPECT_LE(before.size(), ORPHAN_MEASURE_LIMIT);
    EXPECT_GT(list.measure.size(), ORPHAN_MEASURE_LIMIT);
    EXPECT_LT(list.line.size(), list.measure.size());
}

TEST_F(CitationClose, TheContextListsStandAtTheTopAndTheEndOfTheOutputPane) {
    const char* left[] = {"cold",     "fresh", "hot",     "clean", "salt",    "deep",  "running",
                          "drinking", "warm",  "sea",     "tap",   "boiling", "still", "muddy",
                          "holy",     "heavy", "mineral", "rain",  "shallow", "dirty", "pure"};
    Counted seven = {{"cold", 3}};
    for (std::size_t i = 1; i < std::size(left); ++i) seven.push_back({left[i], 1});
    put(7, seven);
    put(8, {{"supply", 2}, {"level", 1}});
    put(12, {{"supply_system", 1}});
    output_.set_text(test::u16("citations\r"));
    close();
    const Lines out = pane_lines(output_);
    ASSERT_GE(out.size(), 7u);
    // 16 record positions at the top, 20 at the end, the count after a word met more than once
    // the words met once follow in alphabetical order
    std::vector<std::string> once(std::begin(left) + 1, std::end(left));
    std::sort(once.begin(), once.end());
    std::string top = "cold3";
    for (std::size_t i = 0; i < 15; ++i) top += " " + once[i];
    std::string end = "cold3";
    for (std::size_t i = 0; i < 19; ++i) end += " " + once[i];
    EXPECT_EQ(out[0], top);
    EXPECT_EQ(out[1], "supply2 level");
    EXPECT_EQ(out[2], "citations");
    EXPECT_EQ(out[3], "");  // the statistics went to a pane of their own
    EXPECT_EQ(out[4], "Context words - one left/right, 2nd+3rd count left/right, two left/right:");
    EXPECT_EQ(out[5], end);
    EXPECT_EQ(out[6], "supply2 level");
    EXPECT_EQ(out[7], "supply_system");
    const Lines runs = pane_runs(output_);
    EXPECT_EQ(runs[0], "B34517:" + top + "\\n");
    EXPECT_EQ(runs[1], "FFAA00:supply2 level\\n");
    EXPECT_EQ(runs.back(), "FF2AD4:supply_system\\n");
}

TEST_F(CitationClose, WithoutCitationsInTheFirstTableTheContextTitleIsLeftOut) {
    result_.table_citations = {};
    result_.table_citations[1] = 2;
    put(8, {{"supply", 1}});
    close();
    EXPECT_EQ(pane_lines(output_), (Lines{"supply", "", "supply"}));
}

TEST_F(CitationClose, AListLineIsCutAtAWholeEntry) {
    Counted words;
    const std::string long_word(28, 'w');
    std::vector<std::string> keep;
    for (int i = 0; i < 20; ++i) keep.push_back(long_word + std::to_string(i % 10) + char('a' + i));
    for (const std::string& w : keep) words.push_back({w.c_str(), 1});
    put(7, words);
    FinishGmakeCase4(7);
    const std::string line = slot_list_line(7, 20, 200);
    EXPECT_LE(line.size(), 200u);
    EXPECT_EQ(line.back(), '\r');
    EXPECT_EQ(line.size(), 6u * 31);  // whole entries of 30 letters and a blank
}

}  // namespace
