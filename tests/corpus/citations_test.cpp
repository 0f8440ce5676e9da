// SPDX-License-Identifier: GPL-2.0-or-later
// The citation searches over small sentence tables of their own, with the candidate sets the
// fixtures file and the real morphology of the start folder: the walk (caps, files, summaries,
// cancellation), the marks of the English search and the Bulgarian search's two layouts.
#include "corpus/citation_marks.h"
#include "corpus/citation_search.h"
#include "corpus/citations.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/store/word_store.h"
#include "foundation/text/collectors.h"
#include "platform/backend.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/literals.h"
#include "tests/support/mini_corpus.h"
#include "tests/support/test_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace {

using test::cp;
using test::u16;
using test::u8;
using Strings = std::vector<std::string>;

// Colour values keep red in the low byte, green in the middle and blue in the high one: ORANGE
// 0x00AAFF is red FF, green AA, blue 00. Written in the usual red-first order, the colour checks
// below would compare against the wrong colours.
constexpr std::uint32_t RED_CAP = 0x0000FF;
constexpr std::uint32_t ORANGE = 0x00AAFF;
constexpr std::uint32_t DARK_ORANGE = 0x007FFF;
constexpr std::uint32_t DARK_RED = 0x000090;
constexpr std::uint32_t RED = 0x2A00FF;
constexpr std::uint32_t VIOLET = 0xFF2AD4;
constexpr std::uint32_t GREY = 0x878787;
constexpr std::uint32_t NEAR_BLACK = 0x010101;
constexpr std::uint32_t BLUE = 0xFF3800;
constexpr std::uint32_t SKY_BLUE = 0xFFAA00;
constexpr std::uint32_t DARK_BLUE = 0xB34517;
constexpr std::uint32_t GREEN = 0x00C000;
constexpr std::uint32_t DARK_GREEN = 0x006800;

// A sentence pair as the aligner keys it: corpus file, sentence, the English sentence (blanks are
// written '_'), its mark, the Bulgarian side (nullptr: none) and its mark. UTF-8.
struct pair_in {
    // Both numbers go into the key in hexadecimal, so file 72 reads 048 and sentence 10 reads 00a.
    // In a raw table they are ignored, because `en` already carries whatever key the test wants.
    int file;
    int sentence;
    const char* en;
    const char* bg;
    // The mark is kept apart from the text and shows up only in the pane, which is why expected
    // lines end in a dot that no `en` or `bg` holds. A mark of 0 adds no character.
    char en_end = '.';
    char bg_end = '.';
};

// {1, 10, "The house"} becomes "001.00a_The_house". The pane shows the blanks again, so the same
// pair is expected there as "001.00a The house.".
std::string key_of(const pair_in& p) {
    char head[16];
    std::snprintf(head, sizeof head, "%03x.%03x_", static_cast<unsigned>(p.file),
                  static_cast<unsigned>(p.sentence));
    std::string en = head + std::string(p.en);
    std::replace(en.begin(), en.end(), ' ', '_');
    return en;
}

// Base of the walk tests and the Bulgarian ones. It owns the sentence tables that the global table
// records point into, and one pane and one label that a search writes to; a test places its
// tables, runs a search and reads the pane back as UTF-8 lines.
class Citations : public test::RealStartTest, public test::MiniCorpus {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        // The table counts are zeroed after the base set-up, so only tables a test places itself
        // hold pairs. A leftover count would also change the layout, since labels and summary
        // lines differ between one table and two.
        for (c_glob_rec& d : c_glob) d.count = 0;
        for (cs_glob_rec& d : cs_glob_bulk) d.count = 0;
        platform::memory_backend().reset();
        gl_SEARCH_IN_C_LIMITED = 1;
        gl_SEARCH_IN_C_NO_BG = 0;
        gl_RTF_FILE_LIMIT_ONE = 10;
        gl_RTF_TOTAL_LIMIT = 500;
        gl_RTF_NEIGHBOR = 1;
        gl_cancel_rtf = 0;
        // Output and statistics share one pane by default, so summary lines appear among the
        // citations in `out_`. A test that wants them apart replaces `panes_.statistics` before it
        // searches.
        panes_.output = &out_;
        panes_.statistics = &out_;
        panes_.status_label = &label_;
    }

    // Places the pairs as table t; keyed pairs unless raw (then en is the whole English side).
    void table(int t, const std::vector<pair_in>& pairs, bool raw = false) {
        // The records keep bare pointers: the strings live in `strings_` and the items in
        // `tables_`, both as long as the fixture. Calling this again for the same t replaces the
        // pairs, which lets a loop reuse one table.
        std::vector<arl3_rec>& items = tables_[static_cast<std::size_t>(t)];
        items.clear();
        for (const pair_in& p : pairs) {
            const char* en = keep(cp(raw ? std::string(p.en) : key_of(p)));
            const char* bg = p.bg != nullptr ? keep(cp(p.bg)) : nullptr;
            items.push_back({en, bg, p.en_end, p.bg_end});
        }
        cs_glob_rec& d = cs_glob_bulk[static_cast<std::size_t>(t)];
        // Taken only after the last push_back, because a growing vector moves its items and an
        // earlier pointer would dangle.
        d.items = items.data();
        d.count = static_cast<std::int32_t>(items.size());
    }
    // The pairs of files first..last, n pairs each, all holding the sentence.
    static std::vector<pair_in> files(int first, int last, int n, const char* en,
                                      const char* bg = "Къща") {
        // Both ends are included and sentences count from 1: files(1, 80, 7, ...) makes 560 pairs,
        // keyed 001.001 to 050.007 in hexadecimal.
        std::vector<pair_in> out;
        for (int f = first; f <= last; ++f)
            for (int s = 1; s <= n; ++s) out.push_back({f, s, en, bg});
        return out;
    }
    // A table 2 that holds pairs, so that the two-table layout applies.
    void second_table() { table(1, {{1, 1, "Nothing to see", "Нищо"}}); }

    int search(const char* word) {
        return search_EN_in_bulk(cp(word), panes_, EN_CITATIONS_TITLE, CITATION_LABEL_COLOUR);
    }
    int search_bg(const char* word) {
        return search_BG_in_bulk(cp(word), panes_, "--------google citations --------\n",
                                 CITATION_LABEL_COLOUR);
    }

    // Splits at the pane's '\r' line ends. The rest after the last one is added even when empty,
    // so text that ends in '\r' gives a final "" and an empty pane gives one "" rather than no
    // lines. Characters are converted one UTF-16 unit at a time, which fits the letters used here.
    static Strings lines(const platform::Pane& pane) {
        Strings out;
        std::string line;
        for (const char16_t c : pane.text()) {
            if (c == u'\r') {
                out.push_back(line);
                line.clear();
            } else {
                line += u8(std::u16string(1, c));
            }
        }
        out.push_back(line);
        return out;
    }
    static int count_of(const Strings& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    static bool has_line(const Strings& lines, const std::string& line) {
        return count_of(lines, line) > 0;
    }
    // Where the UTF-8 text stands in the pane, from position `from` on; -1 for nowhere.
    static std::int32_t at(const platform::Pane& pane, const char* utf8, std::int32_t from = 0) {
        // A `from` of -1, left by a failed lookup, turns into a huge offset at which find reports
        // nothing, so the miss is passed on as -1 instead of restarting at the top of the pane.
        const std::size_t p = pane.text().find(u16(utf8), static_cast<std::size_t>(from));
        return p == std::u16string::npos ? -1 : static_cast<std::int32_t>(p);
    }
    static std::uint32_t colour_at(const platform::Pane& pane, std::int32_t p) {
        return pane.format_at(p).colour;
    }
    std::string label() const { return u8(label_.caption()); }

    // The strings of a collector slot, finished.
    static Strings slot(int n) {
        // Finishes the slot before reading it, and then sorts by bytes, so a test's expected list
        // must be in that order whatever order the slot keeps: {"rising", "the"}, not the order in
        // the sentence.
        FinishGmakeCase4(n);
        Strings out;
        for (const g_rec& r : slot_records(n))
            if (r.str != nullptr) out.push_back(test::u8_of_cp(r.str));
        std::sort(out.begin(), out.end());
        return out;
    }
    // A result of 0 and one of -1 mean different things: 0 is a string that stands in the slot but
    // was not counted, -1 one that is not there. The slot is read as it is, without finishing it
    // first.
    static int count_in(int n, const char* utf8) {
        for (const g_rec& r : slot_records(n))
            if (r.str != nullptr && test::u8_of_cp(r.str) == utf8) return static_cast<int>(r.count);
        return -1;
    }

    // Gives a pointer that stays valid while the fixture lives, as a deque does not move its
    // elements when it grows at the end. In a vector, growth would move the strings, and short
    // ones hold their characters inside the string object itself.
    const char* keep(std::string s) { return strings_.emplace_back(std::move(s)).c_str(); }

    // Declared ahead of the pane and the label, which take its address: members are built in this
    // order and destroyed in reverse, so the window outlives both.
    platform::Window text_window_;
    platform::MemoryPane out_{&text_window_};
    platform::Window label_{&text_window_};
    citation_panes panes_;

private:
    std::deque<std::string> strings_;
    std::array<std::vector<arl3_rec>, gl_cs_bulk_ct> tables_;
};

// ---- the walk ----

TEST_F(Citations, TheEleventhPairOfAFileIsCutByOneRedMarkAndTheFileCountsAtTheCap) {
    // File 1 has eleven pairs, keyed 001.001 to 001.00b, and file 2 has one. With the cap of 10
    // from SetUp the total is 10 + 1 = 11, and the pair in file 2 shows that the walk goes on
    // after the cut.
    file("c_misc11", "house", "къща");
    std::vector<pair_in> pairs = files(1, 1, 11, "The house");
    pairs.push_back({2, 1, "The house", "Къща"});
    table(0, pairs);
    second_table();

    EXPECT_EQ(search("house"), 1);

    const Strings l = lines(out_);
    ASSERT_GE(l.size(), 5U);
    EXPECT_EQ(l[0], "The11") << "the closing block puts the words left of it at the top";
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2], "-------- citations --------");
    EXPECT_EQ(l[3], ": 001.001 The house.") << "the first table's label is empty";
    EXPECT_EQ(l[4], "Къща.");
    EXPECT_TRUE(has_line(l, ": 001.00a The house."));
    EXPECT_FALSE(has_line(l, ": 001.00b The house.")) << "the eleventh pair of the file";
    EXPECT_EQ(count_of(l, "10+"), 1);
    const auto cap = std::find(l.begin(), l.end(), "10+");
    ASSERT_NE(cap, l.end());
    // A citation takes two lines, English and then Bulgarian, so the English line of the last
    // listed pair stands two above the mark.
    EXPECT_EQ(*(cap - 2), ": 001.00a The house.");
    EXPECT_EQ(*(cap + 1), ": 002.001 The house.");
    const std::int32_t p = at(out_, "10+");
    EXPECT_EQ(out_.format_at(p).colour, RED_CAP);
    EXPECT_FALSE(out_.format_at(p).bold);
    // Read as table 1, two files with citations, one of them at the cap of 10, the largest number
    // in a file being 10, in file 001, and 11 in total.
    EXPECT_TRUE(has_line(l, "1  2 files, 10:1 max:10 id:001 tot:11"));
    EXPECT_TRUE(has_line(l, "2  0 files, 10:0 max:0 id: tot:0"));
    EXPECT_EQ(colour_at(out_, at(out_, "1  2 files")), NEAR_BLACK);
    // The label holds one text at a time, so what is left after the search is the summary of the
    // last table walked.
    EXPECT_EQ(label(), "2  0 files, 10:0 max:0 id: tot:0");
    EXPECT_EQ(fg_rtf_running, 0);
}

TEST_F(Citations, ATableThatReachedTheTotalCapAtAFileChangeStopsWithAnOrangeMark) {
    file("c_misc11", "house", "къща");
    // 7 citations a file: 497 after file 71, 504 after file 72, the cap seen at file 73.
    table(0, files(1, 80, 7, "The house"));
    table(1, files(1, 1, 2, "The house"));

    search("house");

    const Strings l = lines(out_);
    EXPECT_EQ(count_of(l, "500+++"), 1);
    EXPECT_EQ(colour_at(out_, at(out_, "500+++")), ORANGE);
    // The keys are hexadecimal: 048 is file 72, the last one listed, and 049 is file 73, where the
    // total of 504 is found to have passed 500.
    EXPECT_TRUE(has_line(l, ": 048.007 The house.")) << "the cap is tested only at a file change";
    EXPECT_FALSE(has_line(l, ": 049.001 The house."));
    // The "+" after the table number marks a table that was not walked to its end. The total is 72
    // x 7 = 504, and no file reached 10. Table 2 starts its own total at 0, so it reports 2 and
    // not 506.
    EXPECT_TRUE(has_line(l, "1+ 72 files, 10:0 max:7 id:001 tot:504"));
    EXPECT_TRUE(has_line(l, "2  1 files, 10:0 max:2 id:001 tot:2")) << "the next table is walked";
    EXPECT_TRUE(has_line(l, "2: 001.002 The house."));
}

TEST_F(Citations, WithTheCapsOffEveryPairIsListedAndTheFileStillCountsAtTheCap) {
    file("c_misc11", "house", "къща");
    gl_SEARCH_IN_C_LIMITED = 0;
    // Set far below the 22 citations on purpose: with the caps off, the total limit must not stop
    // the walk either.
    gl_RTF_TOTAL_LIMIT = 4;
    table(0, files(1, 2, 11, "The house"));
    second_table();

    search("house");

    const Strings l = lines(out_);
    EXPECT_TRUE(has_line(l, ": 001.00b The house."));
    EXPECT_TRUE(has_line(l, ": 002.00b The house."));
    EXPECT_EQ(count_of(l, "10+"), 0);
    EXPECT_EQ(count_of(l, "4+++"), 0);
    // Both files reach the threshold of 10, hence 10:2, although nothing was cut. Their maximum of
    // 11 is a tie, and the id stays with the file that came first.
    EXPECT_TRUE(has_line(l, "1  2 files, 10:2 max:11 id:001 tot:22"));
}

TEST_F(Citations, AStatisticsPaneOfItsOwnTakesTheSummariesAndIsEmptiedFirst) {
    file("c_misc11", "house", "къща");
    table(0, files(1, 1, 1, "The house"));
    second_table();
    platform::MemoryPane statistics(&text_window_);
    // Old text in the pane proves that it is emptied; were it only added to, the first expected
    // line would begin with these words.
    statistics.set_text(u"old statistics");
    panes_.statistics = &statistics;

    search("house");

    // the closing block's statistics follow the summaries
    EXPECT_EQ(lines(statistics),
              (Strings{"", "1  1 files, 10:0 max:1 id:001 tot:1", "", "",
                       "2  0 files, 10:0 max:0 id: tot:0", "", "1 (1-0)/1 100.00%, missing:0", "",
                       "къща 1 100.00%", "other: 0 0.00%", "", ""}));
    const Strings l = lines(out_);
    EXPECT_TRUE(has_line(l, ": 001.001 The house."));
    EXPECT_FALSE(has_line(l, "1  1 files, 10:0 max:1 id:001 tot:1"));
}

TEST_F(Citations, OnlyAWholeWordWithoutAHyphenIsACitation) {
    struct row {
        const char* en;  // the whole English side
        const char* bg;
        bool listed;
    };
    // The rows that differ by a detail matter most. A comma or the end of the text bounds a word,
    // a hyphen does not, and case makes no difference. "well" and "WELL" are the whole text with
    // no key before them and are not listed, while "001.006_well" is. The last row fails for its
    // missing Bulgarian side alone.
    const row rows[] = {
        {"001.001_It_is_well_known", "Добре е", true},
        {"001.002_It_is_well-known", "Известно е", false},
        {"001.003_Well,_I_see", "Е, разбирам", true},
        {"001.004_The_well-being", "Благото", false},
        {"001.005_farewell", "Сбогом", false},
        {"001.006_well", "Добре", true},
        {"well", "Добре", false},
        {"WELL", "Добре", false},
        {"001.007_well_enough", nullptr, false},
    };
    std::vector<pair_in> pairs;
    for (const row& r : rows) pairs.push_back({0, 0, r.en, r.bg});
    table(0, pairs, true);
    second_table();

    EXPECT_EQ(search("well"), 1);

    const Strings l = lines(out_);
    for (const row& r : rows) {
        SCOPED_TRACE(r.en);
        // Rebuilds the pane's line from the row: "001.006_well" becomes ": 001.006 well.", with
        // the first table's empty label in front and the default mark at the end.
        std::string shown = ": " + std::string(r.en) + ".";
        std::replace(shown.begin(), shown.end(), '_', ' ');
        EXPECT_EQ(has_line(l, shown), r.listed);
    }
}

TEST_F(Citations, AWordNoPairHoldsGivesNoHeadingAndResultZero) {
    // The heading comes only with a first citation, but the summary of a walked table is written
    // even when it found nothing, with an empty file id.
    table(0, files(1, 2, 1, "The house"));
    second_table();
    EXPECT_EQ(search("garden"), 0);
    const Strings l = lines(out_);
    EXPECT_FALSE(has_line(l, "-------- citations --------"));
    EXPECT_TRUE(has_line(l, "1  0 files, 10:0 max:0 id: tot:0"));
}

TEST_F(Citations, AnEmptyFirstTableLeavesThePanesAlone) {
    out_.set_text(u"kept");
    // The second table does hold the word, so the result of 0 shows that an empty first table ends
    // the search before any other is looked at.
    table(1, files(1, 1, 1, "The house"));
    EXPECT_EQ(search("house"), 0);
    EXPECT_EQ(out_.text(), u"kept");
    EXPECT_EQ(fg_rtf_running, 0);
}

TEST_F(Citations, OneTableAloneGivesUnlabelledCitationsAndTheFilesReadInTheSummary) {
    file("c_misc11", "house", "къща");
    // Files 1 to 12 hold the word and 13 to 40 do not, which gives 12/40. The second number is
    // taken from the file number in the key, 028 hexadecimal for file 40, and is not a tally of
    // files. With one table the ": " label is dropped as well.
    std::vector<pair_in> pairs = files(1, 12, 1, "The house");
    for (const pair_in& p : files(13, 40, 1, "A garden", "Градина")) pairs.push_back(p);
    table(0, pairs);

    search("house");

    const Strings l = lines(out_);
    EXPECT_TRUE(has_line(l, "001.001 The house."));
    EXPECT_TRUE(has_line(l, "12/40 files, 10:0 max:1 id:001 tot:12"));
}

TEST_F(Citations, AFirstDotBeyondTheFileIdBufferMakesEachTableOneFile) {
    file("c_misc11", "house", "къща");
    // The first '.' stands at byte 24: too far for a file id of at most 19 bytes.
    table(0,
          {{0, 0, "A_house_without_any_key.", "Къща"},
           {0, 0, "Another_house.here", "Къща"},
           {0, 0, "One_more_house.", "Къща"}},
          true);
    second_table();

    search("house");

    const Strings l = lines(out_);
    // The first pair decides for the whole table. The second has its dot at byte 14, well within
    // reach, and still starts no new file, so all three citations count for one file with an empty
    // id.
    EXPECT_TRUE(has_line(l, "1  1 files, 10:0 max:3 id: tot:3"));
    EXPECT_EQ(label(), "2  0 files, 10:0 max:0 id: tot:0");
}

TEST_F(Citations, AFileIdOfNineteenHexDigitsCountsAsTheLargestFileNumber) {
    file("c_misc11", "house", "къща");
    // The id fills the 19 bytes exactly and is shown whole, while its value is far beyond 32 bits
    // and is held at 2147483647. One pair is enough to show that the number comes from the id.
    table(0, {{0, 0, "fffffffffffffffffff.001_The_house", "Къща"}}, true);

    search("house");

    EXPECT_TRUE(
        has_line(lines(out_), "1/2147483647 files, 10:0 max:1 id:fffffffffffffffffff tot:1"));
}

TEST_F(Citations, ACancelRequestMadeBeforeTheSearchStopsItAtTheFirstFile) {
    file("c_misc11", "house", "къща");
    table(0, files(1, 2, 1, "The house"));
    table(1, files(1, 1, 1, "The house"));
    // The request is set before the search and still counts, so a search does not clear the flag
    // when it starts. It has to clear it when it ends, or the next search would stop at its first
    // file too.
    gl_cancel_rtf = 1;

    EXPECT_EQ(search("house"), 0);

    const Strings l = lines(out_);
    EXPECT_TRUE(has_line(l, "1+ 0 files, 10:0 max:0 id: tot:0"));
    EXPECT_FALSE(has_line(l, "2: 001.001 The house.")) << "no further table is read";
    EXPECT_EQ(label(), "file:0") << "the label keeps its last progress text";
    EXPECT_EQ(gl_cancel_rtf, 0);
    EXPECT_EQ(fg_rtf_running, 0);
}

TEST_F(Citations, EscPressedDuringTheSearchStopsItAtTheNextPumpedFile) {
    file("c_misc11", "house", "къща");
    table(0, files(1, 8, 1, "The house"));
    // Posted, not called: the function runs when the walk pumps events, which is how it can see
    // the running flag at 1. A walk that did not pump would list all eight files.
    platform::post_event([] {
        EXPECT_EQ(fg_rtf_running, 1);
        gl_cancel_rtf = 1;
    });

    search("house");

    const Strings l = lines(out_);
    EXPECT_TRUE(has_line(l, "004.001 The house."));
    EXPECT_FALSE(has_line(l, "005.001 The house.")) << "events are pumped at file 5";
    // With one table there is no table number, so the "+" of an unfinished walk stands first. File
    // 5 is where the walk stopped, and it counts neither as cited nor as read.
    EXPECT_TRUE(has_line(l, "+4/4 files, 10:0 max:1 id:001 tot:4"));
    EXPECT_EQ(fg_rtf_running, 0);
    EXPECT_EQ(gl_cancel_rtf, 0);
}

TEST_F(Citations, TheCurrentFileStartsAfreshInEveryTable) {
    file("c_misc11", "house", "къща");
    // The same file id ends table 1 and begins table 2: counted in each once.
    table(0, files(1, 1, 2, "The house"));
    table(1, files(1, 1, 3, "The house"));

    search("house");

    const Strings l = lines(out_);
    EXPECT_TRUE(has_line(l, "1  1 files, 10:0 max:2 id:001 tot:2"));
    EXPECT_TRUE(has_line(l, "2  1 files, 10:0 max:3 id:001 tot:3"));
}

TEST_F(Citations, TheProgressLabelShowsEachFileChange) {
    file("c_misc11", "house", "къща");
    std::vector<pair_in> pairs = {{1, 1, "A garden", "Градина"},
                                  {2, 1, "The house", "Къща"},
                                  {2, 2, "The house", "Къща"},
                                  {3, 1, "A garden", "Градина"}};
    table(0, pairs);
    second_table();
    std::vector<std::string> seen;
    // Puts both callbacks into one list, so the comparison checks their order as well as their
    // values. The label is read inside the callback, which shows that the progress text is already
    // written when the listener is told.
    class recorder : public citation_listener {
    public:
        explicit recorder(platform::Window& l, std::vector<std::string>& s) : label_(l), seen_(s) {}
        void file_finished(int n, int c, int t) override {
            seen_.push_back(u8(label_.caption()) + " | " + std::to_string(n) + " " +
                            std::to_string(c) + " " + std::to_string(t));
        }
        void table_finished(const citation_table_summary& s, int grey, int two) override {
            seen_.push_back(s.line + " | " + std::to_string(grey) + " " + std::to_string(two));
        }

    private:
        platform::Window& label_;
        std::vector<std::string>& seen_;
    } listener(label_, seen);
    // Calls the steps itself instead of the whole search: the slots are prepared for the word
    // first, then the walk runs with a setup of its own, here with a cap of 6 that returns in the
    // summaries as "6:0".
    prepare_citation_slots(cp("house"));
    citation_walk_setup setup;
    setup.heading = EN_CITATIONS_TITLE;
    setup.interactive = false;
    setup.file_cap = 6;
    setup.listener = &listener;

    const citation_walk_result r = walk_citations_EN(cp("house"), panes_, setup);

    // Only file 2 is reported as finished, since files 1 and 3 have no citation. Its numbers are
    // file 2, 2 citations and a total of 2.
    EXPECT_EQ(seen,
              (Strings{"1 file:2, 2, tot:2 | 2 2 2", "1  1 files, 6:0 max:2 id:002 tot:2 | 0 0",
                       "2  0 files, 6:0 max:0 id: tot:0 | 0 0"}));
    ASSERT_EQ(r.tables.size(), 2U);
    // Counts up to file 3, the last in the table, although only file 2 was cited.
    EXPECT_EQ(r.tables[0].files_read, 3);
    EXPECT_EQ(r.table_citations[0], 2);
    EXPECT_TRUE(r.found);
    EXPECT_TRUE(r.last_table_complete);
}

// ---- the marks ----

class CitationMarks : public Citations {
protected:
    // The sets are arranged to meet each marking rule. "house" and "home" share both candidates;
    // "cat" has one gloss of each kind, with "котка" in an ordinary set and a not set; "dog" has
    // the same word in an ordinary, a not and a not-real set; "big" serves as a neighbour with a
    // single candidate.
    void SetUp() override {
        Citations::SetUp();
        file("c_misc11", "house", "къща");
        file("c_misc12", "house", "дом");
        file("c_misc11", "home", "къща");
        file("c_misc12", "home", "дом");
        file("c_misc11", "cat", "котка");
        file("c_not11", "cat", "заек");
        file("c_not12", "cat", "котка");
        file("c_notnot11", "cat", "лъв");
        file("c_notreal11", "cat", "мишка");
        // The lemma list makes "съм" itself a candidate of "am".
        file("c_misc11", "am", "съм");
        lemmas_.add(cp("съм"), cp("съм"));
        lemmas_.install(b_glob[LIST_B_BULGARIAN_LEMMA]);
        file("c_misc11", "big", "голям");
        file("c_misc11", "dog", "куче");
        file("c_not11", "dog", "куче");
        file("c_notreal11", "dog", "куче");
        second_table();
    }
    // The colour of the first and of the last character of the n-th occurrence of the word in
    // the Bulgarian line after the English line that holds `english`.
    std::pair<std::uint32_t, std::uint32_t> ends_of(const char* english, const char* word) {
        // The lookup starts at the English text and takes the first hit from there, because the
        // same word may stand higher up, in the lists at the top or in an earlier citation. Both
        // ends are read since a match may be coloured in two parts.
        const std::int32_t line = at(out_, english);
        const std::int32_t p = at(out_, word, line);
        EXPECT_GE(line, 0) << english;
        EXPECT_GE(p, 0) << word;
        const auto n = static_cast<std::int32_t>(u16(word).size());
        return {colour_at(out_, p), colour_at(out_, p + n - 1)};
    }

    test::TestList lemmas_;
};

TEST_F(CitationMarks, EachKindOfMatchHasItsColour) {
    // Sentence 001.001 holds "house" and "home", 001.002 only "house": the same "къща" is a shared
    // candidate in the first and a plain one in the second. The other files hold one sentence for
    // each remaining word.
    table(0, {{1, 1, "The house is a home", "Къща и дом"},
              {1, 2, "The house", "Една къща"},
              {2, 1, "The cat", "Заек котка лъв мишка"},
              {3, 1, "I am here", "Тук съм"},
              {4, 1, "The dog", "Куче"}});
    struct row {
        const char* word;
        const char* english;
        const char* bulgarian;
        std::uint32_t first;
        std::uint32_t last;
    };
    const row rows[] = {
        {"house", "001.001", "Къща", DARK_ORANGE, DARK_ORANGE},  // home has it too
        {"house", "001.001", "дом", ORANGE, ORANGE},             // the second shared one
        {"house", "001.002", "къща", RED, RED},
        {"cat", "002.001", "Заек", DARK_RED, DARK_RED},   // only from a not set
        {"cat", "002.001", "котка", DARK_RED, RED},       // from a not set and an ordinary one
        {"cat", "002.001", "лъв", VIOLET, NEAR_BLACK},    // a notnot gloss: its first part
        {"cat", "002.001", "мишка", NEAR_BLACK, VIOLET},  // a not-real gloss: its last part
        {"dog", "004.001", "Куче", RED, VIOLET},          // a not set's and a not-real gloss
        {"am", "003.001", "съм", GREY, GREY},             // a form of "съм" counts for nothing
    };
    gl_RTF_NEIGHBOR = 0;  // "home" would mark its own candidates
    for (const char* word : {"house", "cat", "dog", "am"}) {
        // Rows are checked right after the search for their own word, because the next search
        // fills the pane with other citations.
        search(word);
        for (const row& r : rows) {
            if (std::string(r.word) != word) continue;
            SCOPED_TRACE(std::string(r.word) + " " + r.bulgarian);
            const auto [first, last] = ends_of(r.english, r.bulgarian);
            EXPECT_EQ(first, r.first);
            EXPECT_EQ(last, r.last);
        }
    }
}

TEST_F(CitationMarks, TheFoundWordIsDarkBlueBoldInTheBlueEnglishLine) {
    table(0, {{1, 1, "The big house", "Голям къща"}});
    gl_RTF_NEIGHBOR = 0;
    search("house");
    const std::int32_t p = at(out_, ": 001.001");
    // Looked up from the citation on, to pass by any earlier text. The blank just before the word
    // is checked too, so that neither the bold nor the colour may start one character early.
    const std::int32_t w = at(out_, "house", p);
    EXPECT_EQ(colour_at(out_, p), 0xBD7ABDU);
    EXPECT_EQ(colour_at(out_, p + 2), BLUE);
    EXPECT_EQ(colour_at(out_, w), DARK_BLUE);
    EXPECT_TRUE(out_.format_at(w).bold);
    EXPECT_FALSE(out_.format_at(w - 1).bold);
    EXPECT_EQ(colour_at(out_, at(out_, "big", p)), BLUE) << "no neighbour work at RTF_NEIGHBOR 0";
}

TEST_F(CitationMarks, ASearchCountsEachCandidateOncePerCitation) {
    table(0, {{1, 1, "The cat", "котка котка котка"},
              {1, 2, "The cat", "заек котка мишка лъв"},
              {1, 3, "The cat", "Нищо"}});
    prepare_citation_slots(cp("cat"));
    citation_walk_setup setup;
    setup.heading = EN_CITATIONS_TITLE;
    const citation_walk_result r = walk_citations_EN(cp("cat"), panes_, setup);

    // "котка" gets 2, one for each sentence that has it, although the first repeats it three
    // times. The second sentence also has "заек", which makes it the one citation with two
    // candidates; "лъв" and "мишка" go to slots of their own. The third has nothing and is the
    // grey one.
    EXPECT_EQ(count_in(CITATION_SLOT_CANDIDATES, "котка"), 2);
    EXPECT_EQ(count_in(CITATION_SLOT_CANDIDATES, "заек"), 1);
    EXPECT_EQ(count_in(CITATION_SLOT_NOTNOT, "лъв"), 1);
    EXPECT_EQ(count_in(CITATION_SLOT_NOT_REAL, "мишка"), 1);
    EXPECT_EQ(r.two_candidate, 1);
    EXPECT_EQ(r.grey, 1);
    EXPECT_EQ(r.table_citations[0], 3);
}

TEST_F(CitationMarks, AThirdDifferentCandidateIsMarkedButNotCounted) {
    file("c_misc13", "cat", "коте");
    table(0, {{1, 1, "The cat", "котка заек коте"}});
    prepare_citation_slots(cp("cat"));
    citation_walk_setup setup;
    walk_citations_EN(cp("cat"), panes_, setup);
    EXPECT_EQ(count_in(CITATION_SLOT_CANDIDATES, "котка"), 1);
    EXPECT_EQ(count_in(CITATION_SLOT_CANDIDATES, "заек"), 1);
    // The 0 says that "коте" is in the slot but was not counted: it is the third different
    // candidate in the sentence, and two are counted for a citation. Its colour is that of any
    // ordinary candidate.
    EXPECT_EQ(count_in(CITATION_SLOT_CANDIDATES, "коте"), 0);
    EXPECT_EQ(ends_of("001.001", "коте").first, RED);
}

TEST_F(CitationMarks, MatchesBeyondTheHundredthOfACitationAreAllMarked) {
    std::string many;
    for (int i = 0; i < 150; ++i) many += "къща ";
    table(0, {{1, 1, "The house", many.c_str()}});
    search("house");
    const std::int32_t line = at(out_, "001.001");
    std::int32_t p = line;
    int red = 0;
    for (int i = 0; i < 150; ++i) {
        // Going on from p + 1 steps past the last hit; from p itself the same word would be found
        // 150 times. The word has four letters, so p + 3 below is its last one.
        p = at(out_, "къща", p + 1);
        ASSERT_GE(p, 0);
        if (colour_at(out_, p) == RED && colour_at(out_, p + 3) == RED) ++red;
    }
    EXPECT_EQ(red, 150);
}

TEST_F(CitationMarks, AGreyCitationIsCopiedToTheMissingPane) {
    platform::Window bulgarian_window;
    platform::MemoryPane missing(&bulgarian_window);
    // Text without a line end, so the first copied citation joins it on one line. The pane stands
    // in a window of its own, which lets the test tell showing it from raising it.
    missing.set_text(u"before");
    panes_.missing = &missing;
    panes_.missing_window = &bulgarian_window;
    table(0, {{1, 1, "I am here", "Тук съм"}, {1, 2, "I am at home", "Вкъщи съм"}});

    search("am");

    // Both sentences hold "съм", but that form counts for nothing, so both citations are grey and
    // are copied.
    EXPECT_EQ(count_in(CITATION_SLOT_CANDIDATES, "съм"), 0) << "a candidate, never counted";
    EXPECT_TRUE(bulgarian_window.visible());
    EXPECT_EQ(bulgarian_window.raise_count(), 0) << "shown without being activated";
    const Strings l = lines(missing);
    ASSERT_GE(l.size(), 3U);
    EXPECT_EQ(l[0], "before: 001.001 I am here.") << "added at its end, never emptied";
    EXPECT_EQ(l[1], "Тук съм.");
    EXPECT_EQ(colour_at(missing, at(missing, "Тук")), GREY);
    EXPECT_EQ(colour_at(missing, at(missing, "am")), DARK_BLUE);
}

TEST_F(CitationMarks, WithoutBulgarianOnlyTheGreyCitationsAreShown) {
    gl_SEARCH_IN_C_NO_BG = 1;
    table(0, {{1, 1, "The house", "Къща"}, {1, 2, "A house", "Нещо"}});
    // The result is 1 although the first citation is hidden. Its "Къща" is a candidate, while
    // "Нещо" in the second is none, and this makes the second grey.
    EXPECT_EQ(search("house"), 1);
    const Strings l = lines(out_);
    EXPECT_FALSE(has_line(l, ": 001.001 The house."));
    EXPECT_TRUE(has_line(l, ": 001.002 A house."));
}

TEST_F(CitationMarks, TheWordsAroundTheFoundWordFillTheContextSlots) {
    struct row {
        const char* en;
        const char* word;
        Strings left1, right1, left23, right23, left2, right2;
    };
    // Slot by slot: the next word, then the second and third words, then the two nearest joined by
    // '_'. In the last row "sun" is the fourth word and goes nowhere. In the third, the comma cuts
    // off "the", and with it the joined pair.
    const row rows[] = {
        {"I saw him", "saw", {"I"}, {"him"}, {}, {}, {}, {}},
        {"the big house", "house", {"big"}, {}, {"the"}, {}, {"the_big"}, {}},
        {"the, big house", "house", {"big"}, {}, {}, {}, {}, {}},
        {"house of the rising sun", "house", {}, {"of"}, {}, {"rising", "the"}, {}, {"of_the"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.en);
        // The table and the slots are filled anew for each row. A slot expected to be empty after
        // a row that filled it, such as the right one after "him", shows that a search does not
        // keep the context of the one before.
        table(0, {{1, 1, r.en, "Нещо"}});
        search(r.word);
        EXPECT_EQ(slot(CITATION_SLOT_LEFT1), r.left1);
        EXPECT_EQ(slot(CITATION_SLOT_RIGHT1), r.right1);
        EXPECT_EQ(slot(CITATION_SLOT_LEFT23), r.left23);
        EXPECT_EQ(slot(CITATION_SLOT_RIGHT23), r.right23);
        EXPECT_EQ(slot(CITATION_SLOT_LEFT2), r.left2);
        EXPECT_EQ(slot(CITATION_SLOT_RIGHT2), r.right2);
    }
}

TEST_F(CitationMarks, ANeighbourWhoseCandidatesOccurIsColouredWholeATriedOneByItsFirstLetter) {
    table(0, {{1, 1, "the big house old", "голям къща"}});
    search("house");
    // "big" is the word left of the found one, so the closing block also lists it at the top of
    // the pane. Starting at the citation avoids testing that copy.
    const std::int32_t line = at(out_, "001.001");
    const std::int32_t big = at(out_, "big", line);
    const std::int32_t old = at(out_, "old", line);
    EXPECT_EQ(colour_at(out_, big), DARK_GREEN);
    EXPECT_EQ(colour_at(out_, big + 2), DARK_GREEN);
    EXPECT_EQ(colour_at(out_, old), GREEN);
    EXPECT_EQ(colour_at(out_, old + 1), BLUE);
    EXPECT_EQ(colour_at(out_, at(out_, "the", line)), BLUE) << "a function word is never tried";
    // The second letter is tested, as a mark on the first letter alone would not prove that the
    // whole candidate is coloured.
    EXPECT_EQ(colour_at(out_, at(out_, "голям", line) + 1), DARK_GREEN);
}

TEST_F(CitationMarks, AtMostThreeNeighboursOfASideAreTried) {
    // None of the four has a candidate in the sentence, so a tried word shows only its green first
    // letter. "delta" stays blue because three words on its side were tried before it.
    table(0, {{1, 1, "house alpha beta gamma delta", "къща"}});
    search("house");
    const std::int32_t line = at(out_, "001.001");
    for (const char* tried : {"alpha", "beta", "gamma"}) {
        SCOPED_TRACE(tried);
        const std::int32_t p = at(out_, tried, line);
        EXPECT_EQ(colour_at(out_, p), GREEN);
        EXPECT_EQ(colour_at(out_, p + 1), BLUE);
    }
    EXPECT_EQ(colour_at(out_, at(out_, "delta", line)), BLUE);
}

// ---- the Bulgarian search ----

TEST_F(Citations, BulgarianCitationsShowTheWordLineTheHeadingAndBothSentences) {
    // The Bulgarian mark of 0 keeps the line ending at 0'0-0'0 without a dot, while the English
    // side gets its own.
    table(0, {{1, 1, "Open a new window", "10.0/3/3 Отвори нов прозорец 0'0-0'0", '.', 0}});
    second_table();

    EXPECT_EQ(search_bg("прозорец"), 1);

    // The whole pane is compared, so this also shows that the Bulgarian search writes no summaries
    // or closing lists there. The Bulgarian sentence comes first and the key stays with the
    // English one.
    const Strings l = lines(out_);
    EXPECT_EQ(
        l, (Strings{"", "прозорец:", "--------google citations --------",
                    ": 10.0/3/3 Отвори нов прозорец 0'0-0'0", "001.001 Open a new window.", ""}));
    EXPECT_EQ(colour_at(out_, at(out_, "прозорец:")), RED_CAP);
    EXPECT_EQ(colour_at(out_, at(out_, "-----")), GREY);
    const std::int32_t line = at(out_, ": 10.0");
    EXPECT_EQ(colour_at(out_, line), 0xBD7ABDU) << "the colon goes with the label";
    EXPECT_EQ(colour_at(out_, line + 2), BLUE);
    // Starts at the citation line because the word line above it has the same word, in another
    // colour.
    const std::int32_t w = at(out_, "прозорец", line);
    EXPECT_EQ(colour_at(out_, w), DARK_BLUE);
    EXPECT_TRUE(out_.format_at(w).bold);
    EXPECT_EQ(colour_at(out_, at(out_, "Open")), NEAR_BLACK);
}

TEST_F(Citations, ABulgarianWordIsFoundInsideAHyphenatedCompound) {
    table(0, {{1, 1, "Light blue", "Светло-син", '.', '.'}});
    second_table();
    // Either half of "Светло-син" is a hit, unlike in the English search, where a hyphen rules a
    // word out. "светл" is only a piece of a half and finds nothing, and that search also clears
    // what the earlier ones wrote.
    for (const char* part : {"светло", "син"}) {
        SCOPED_TRACE(part);
        EXPECT_EQ(search_bg(part), 1);
        EXPECT_TRUE(has_line(lines(out_), ": Светло-син."));
    }
    EXPECT_EQ(search_bg("светл"), 0);
    EXPECT_EQ(out_.text(), u"") << "a word no pair holds leaves the pane empty";
}

TEST_F(Citations, TheBulgarianOnlyLayoutShowsTheSentenceAloneInAlternatingColours) {
    gl_SEARCH_IN_BULK_BG_SINGLE = 1;
    table(0, {{1, 1, "Open a new window", "10.0/3/3 Отвори нов прозорец 0'0-0'0", '.', 0},
              {1, 2, "Close the window", "9.0/2/3 Затвори прозорец 0'0-0'0", '.', 0}});
    second_table();

    EXPECT_EQ(search_bg("прозорец"), 0) << "no word line is written";

    // The numbers in front of and behind the sentence are cut off, and so are the label and the
    // English side. The result is 0 with two sentences listed, so a caller cannot take it to mean
    // that nothing was found.
    EXPECT_EQ(lines(out_), (Strings{"--------google citations --------", "Отвори нов прозорец",
                                    "Затвори прозорец", ""}));
    const std::int32_t first = at(out_, "Отвори");
    const std::int32_t second = at(out_, "Затвори");
    EXPECT_EQ(colour_at(out_, first), SKY_BLUE);
    EXPECT_EQ(colour_at(out_, second), BLUE);
    const std::int32_t w = at(out_, "прозорец", first);
    EXPECT_EQ(colour_at(out_, w), DARK_BLUE);
    EXPECT_TRUE(out_.format_at(w).bold);
}

TEST_F(Citations, TheBulgarianSearchHasTheSameCapsAndCancellation) {
    std::vector<pair_in> pairs = files(1, 1, 11, "The house", "Къщата");
    pairs.push_back({2, 1, "The house", "Къщата"});
    table(0, pairs);
    search_bg("къщата");
    const Strings l = lines(out_);
    EXPECT_EQ(count_of(l, "10+"), 1);
    // There is one table here and the ": " is still written, whereas the English search leaves it
    // out in that case.
    EXPECT_TRUE(has_line(l, ": Къщата."));
    // This is the progress text from the end of file 1: ten citations, ten in total. File 2 brings
    // the eleventh, but no file follows it to cause another update, and no summary replaces the
    // text.
    EXPECT_EQ(label(), "1 file:1, 10, tot:10");

    gl_cancel_rtf = 1;
    EXPECT_EQ(search_bg("къщата"), 0);
    EXPECT_EQ(out_.text(), u"");
    EXPECT_EQ(gl_cancel_rtf, 0);
    EXPECT_EQ(fg_rtf_running, 0);
}

TEST_F(Citations, TheSearchesSilenceTheOutputPaneAndGiveItsEventsBack) {
    file("c_misc11", "house", "къща");
    table(0, files(1, 1, 1, "The house"));
    second_table();
    // The mask is set and a listener attached before both searches. A search that did not silence
    // the pane would raise `heard`, and one that did not put the mask back would fail the last
    // check, even though nothing had been heard.
    out_.set_event_mask(platform::EVENT_CHANGE | platform::EVENT_SELECTION);
    int heard = 0;
    out_.set_listener([&heard](platform::Pane&, platform::PaneEvent) { ++heard; });
    search("house");
    search_bg("къща");
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(out_.event_mask(), platform::EVENT_CHANGE | platform::EVENT_SELECTION);
}

}  // namespace
