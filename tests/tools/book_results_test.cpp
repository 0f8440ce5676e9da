// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/book_results.h"
#include "tests/tools/text_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/files/folders.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/test_list.h"
#include "tests/support/temp_folder.h"
#include "platform/memory_pane.h"
#include "platform/window.h"
#include "tools/book_runs.h"
#include "tools/state.h"
#include "tools/text_study.h"

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::names_in;

// Checks what is saved once a book has been run: copies of the book filed by its share of
// unrecognised words, the panes as text and RTF, and snippets of listed words. The functions under
// test take the result folder, the book's name and its open stream from globals, so this fixture
// fills those in and the derived fixtures add panes, or word lists and bucket streams, after
// calling its SetUp. The tests then read back the folders, the collector slots and the message
// boxes.
class BookResults : public test::StateTest<reset_tools_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        set_gmake4_limits();
        gl_dir_res = results_.path().string();
        gl_fn_bulk3 = "book.txt";
        // An unnamed temporary file, so the book itself adds no entry to the folder listings
        // compared below; closing it deletes it.
        gl_fl_bulk3 = std::tmpfile();
        std::fputs("the whole book", gl_fl_bulk3);
        // Leaves the stream four bytes into the text. A copy that began at the current position
        // would lack "the ", and a copy that did not restore the position would be noticed by the
        // ftell check.
        std::fseek(gl_fl_bulk3, 4, SEEK_SET);
    }
    void TearDown() override {
        std::fclose(gl_fl_bulk3);
        // The global is cleared with the close, so nothing run later finds a closed stream in it.
        gl_fl_bulk3 = nullptr;
        StateTest::TearDown();
    }
    test::TempFolder results_{"book_results"};
};

// The cases sit on both sides of the points where the naming changes: 504 still names itself while
// 505 falls into "501", and 4999 gives "4901" while 5000 gives "5000". The name is not always a
// lower bound, since 7 gives "10" and 2000 gives "2001", and from 22000 up the name stays the
// same.
TEST_F(BookResults, BucketNamesFollowTheCount) {
    const struct {
        std::uint32_t count;
        const char* name;
    } cases[] = {{0, "4"},         {1, "4"},         {2, "2"},         {5, "6"},
                 {7, "10"},        {50, "50"},       {51, "51"},       {149, "101"},
                 {424, "424"},     {504, "504"},     {505, "501"},     {1999, "1951"},
                 {2000, "2001"},   {4999, "4901"},   {5000, "5000"},   {9999, "9000"},
                 {11000, "10000"}, {21999, "20000"}, {22000, "22000"}, {99999, "22000"}};
    for (const auto& c : cases) EXPECT_EQ(made_folder_from_part_size(c.count), c.name) << c.count;
}

// Covers a book without words too, where the share cannot be had by dividing: the printed share is
// then 0000, and one unrecognised word still moves the copy from few1 to few4.
TEST_F(BookResults, TheShareOfUnrecognisedWordsPicksTheBucket) {
    const struct {
        std::int32_t unrecognised;
        std::int32_t words;
        // The share in units of one per 100,000: 5 of 10,000 words is 50, printed 0050. Half of
        // the words would be 50,000, which is held at 9999 to keep four digits.
        const char* fixed;
        const char* bucket;  // none: ""
    } cases[] = {{0, 0, "0000", "few1"},      {1, 0, "0000", "few4"},
                 {5, 10'000, "0050", "few4"}, {6, 10'000, "0060", ""},
                 {0, 10'000, "0000", "few1"}, {50'000, 100'000, "9999", ""}};
    const fs::path outer = fs::current_path();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.unrecognised) + " of " + std::to_string(c.words));
        // The folders of the case before are removed, or its copies would be counted with the new
        // ones.
        for (const char* f : {"all", "few1", "few2", "few3", "few4"})
            fs::remove_all(results_.path() / f);
        // With -1, 0 and -1 the expected names have no "(sum..._max...)" part; the next test
        // passes real values and gets it.
        save_from_bulk_LEFT_missing(c.unrecognised, c.words, -1, 0, -1);
        char u[16];
        std::snprintf(u, sizeof u, "%04d", c.unrecognised % 10'000);
        const std::string first = std::string("fixed") + c.fixed + "_" + u + "_book.txt";
        // u keeps the last four digits, so 50,000 unrecognised words would turn into 0000. The
        // names are therefore compared for smaller counts alone, while the buckets are checked in
        // each case.
        if (c.unrecognised < 10'000) {
            EXPECT_EQ(
                names_in(results_.path() / "all"),
                (std::set<std::string>{first, std::string(u) + "_fixed" + c.fixed + "_book.txt"}));
        }
        // An empty bucket name matches none of the four folders, so such a case demands that all
        // of them stay without a file.
        for (const char* f : {"few1", "few2", "few3", "few4"})
            EXPECT_EQ(names_in(results_.path() / f).size(), std::string(f) == c.bucket ? 1u : 0u)
                << f;
        // The call may work inside the result folder but has to return to the folder it started
        // from; save_from_bulk_LEFT, tested below, does not.
        EXPECT_EQ(fs::current_path(), outer);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(BookResults, TheRecordsTheReportAndTheLogOfAllWords) {
    // The length of "the whole book"; it comes back as sz:14 in the two record names.
    gl_flsz_bulk3 = 14;
    std::FILE* report = std::tmpfile();
    gl_fl_stat = report;
    // 12 and 7 come back as sum0012 and max007, and 400 as all00400. The shares follow from the
    // 10,000 words: 3 give fixed0030 and 400 give all-fixed4000.
    save_from_bulk_LEFT_missing(3, 10'000, 12, 7, 400);
    gl_fl_stat = nullptr;
    // Stops the test when the slot does not hold exactly one record, since the next lines read
    // through its floor pointer.
    ASSERT_EQ(g_nd4[BOOK_SLOT_WORDS] - g_floor4[BOOK_SLOT_WORDS], 1);
    EXPECT_EQ(test::u8_of_cp(g_floor4[BOOK_SLOT_WORDS]->str),
              "(думи10000_sz:14_WordLen:0.00)_book.txt");
    // The numbers are crossed over: the record named after the word count carries the unrecognised
    // words as its count, and the other record carries the word count.
    EXPECT_EQ(g_floor4[BOOK_SLOT_WORDS]->count, 3u);
    EXPECT_EQ(test::u8_of_cp(g_floor4[BOOK_SLOT_UNRECOGNISED]->str),
              "(непозн:3_sz:14_WordLen:0.00)_book.txt");
    EXPECT_EQ(g_floor4[BOOK_SLOT_UNRECOGNISED]->count, 10'000u);
    // Besides going back to the start, this is the positioning step that C requires between
    // writing a stream and reading it.
    std::rewind(report);
    char line[128] = {};
    ASSERT_NE(std::fgets(line, sizeof line, report), nullptr);
    std::fclose(report);
    EXPECT_EQ(test::u8_of_cp(line), "думи:10000 непозн:3 average WordLen:0.00\r\n");
    EXPECT_EQ(names_in(results_.path() / "all"),
              (std::set<std::string>{"fixed0030_0003(sum0012_max007)_book.txt",
                                     "0003(sum0012_max007)_fixed0030_book.txt"}));
    EXPECT_EQ(names_in(results_.path() / "log_all"),
              (std::set<std::string>{"all00400_(missing0003_fixed0030)_book.txt",
                                     "all-fixed4000_all00400_(missing0003_fixed0030)_book.txt"}));
    // The copy has the full text although the stream stood at offset 4 when the call was made.
    EXPECT_EQ(test::read_file(results_.path() / "log_all" /
                              "all-fixed4000_all00400_(missing0003_fixed0030)_book.txt"),
              "the whole book");
    EXPECT_EQ(std::ftell(gl_fl_bulk3), 4) << "the book's stream stays where it was";
}

}  // namespace

namespace {

// Adds the left and right panes. The saving function finds them through the global handles, so
// these must point at this fixture's own members.
class PaneResults : public BookResults {
protected:
    void SetUp() override {
        BookResults::SetUp();
        hBigReLeft = &left_;
        hBigReRight = &right_;
    }
    // Declared before the panes because they take its address, and members are constructed in the
    // order of declaration.
    platform::Window big_;
    platform::MemoryPane left_{&big_, 1001};
    platform::MemoryPane right_{&big_, 1000};
};

// The pane holds a bare CR between lines; the two flags decide what the text file gets instead.
TEST_F(PaneResults, ThePanesAreSavedWithTheLineEndsOfTheBook) {
    // Omega has no place in Windows-1251, so the text file is expected to hold the byte 7F for it.
    left_.set_text(u"ред\rдруг \u03A9");
    const struct {
        const char* name;
        // With both flags at 0 the file is written with LF.
        int crlf, cr;
        const char* text;
    } cases[] = {{"CR LF", 1, 0, "ред\r\nдруг \x7F"},
                 {"CR", 0, 1, "ред\rдруг \x7F"},
                 {"LF", 0, 0, "ред\nдруг \x7F"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gl_0D0A = static_cast<std::int8_t>(c.crlf);
        gl_0D = static_cast<std::int8_t>(c.cr);
        save_from_bulk_LEFT(test_text_window());
        EXPECT_EQ(test::read_file(results_.path() / "book.txt.txt"), cp(c.text));
        EXPECT_TRUE(test::read_file(results_.path() / "book.txt.rtf").starts_with("{\\rtf"));
    }
    EXPECT_EQ(fs::current_path(), results_.path()) << "the result folder stays current";
    // The right pane has not been saved so far; its file appears below, after gl_STRESS_MODE is
    // set.
    EXPECT_FALSE(fs::exists(results_.path() / "book.txt_RIGHT.txt"));

    left_.set_text(u"");
    right_.set_text(u"текст");
    gl_STRESS_MODE = 1;
    save_from_bulk_LEFT(test_text_window());
    // An empty left pane still replaces the files of the last case. The RTF file becomes empty as
    // well, without even the RTF opening.
    EXPECT_EQ(test::read_file(results_.path() / "book.txt.txt"), "");
    EXPECT_EQ(test::read_file(results_.path() / "book.txt.rtf"), "");
    EXPECT_EQ(test::read_file(results_.path() / "book.txt_RIGHT.txt"), cp("текст"));
}

// Gives the snippet writer a stream for each bucket and two word lists, and reads back what it
// wrote.
class Snippets : public BookResults {
protected:
    void SetUp() override {
        BookResults::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        test::set_option("MAX_WORDS_IN_FILE", 50'000);
        for (std::FILE*& f : gl_fl_bulk3_XXX) f = std::tmpfile();
        // An alias becomes A followed by the number passed in, so the expected snippet can spell
        // it out as A7.
        make_alias9 = [](std::int32_t n) { return "A" + std::to_string(n); };
        fl_ct_global = 7;
    }
    void TearDown() override {
        for (std::FILE*& f : gl_fl_bulk3_XXX) std::fclose(f);
        BookResults::TearDown();
    }
    // Every line written to the bucket files, in UTF-8, and how many files got any.
    std::vector<std::string> lines(int* files = nullptr) {
        std::vector<std::string> out;
        int used = 0;
        for (std::FILE* f : gl_fl_bulk3_XXX) {
            // The stream was last written to, so it is flushed and rewound before reading. A line
            // longer than the buffer would come back as two entries.
            std::fflush(f);
            std::rewind(f);
            char line[1024];
            bool any = false;
            while (std::fgets(line, sizeof line, f) != nullptr) {
                out.push_back(test::u8_of_cp(line));
                any = true;
            }
            used += any ? 1 : 0;
        }
        if (files != nullptr) *files = used;
        return out;
    }
    // The value held for a word given in UTF-8. A missing word and a word without a value both
    // give "(none)", so a comparison fails plainly instead of reading through null.
    static std::string value(int list, const char* key) {
        const arl_rec* r = find_in_list(m_glob[static_cast<std::size_t>(list)], cp(key));
        return r == nullptr || r->value == nullptr ? std::string("(none)") : std::string(r->value);
    }
    // The 7 does not survive a run: the writer replaces it with its count for the word.
    test::TestList a_{{"дума", "7"}};
    // The word's budget: two snippets may be written before it reaches 0.
    test::TestList b_{{"дума", "2"}};
};

// Three occurrences meet a budget of 2. Two lines are written and the budget falls to 0, while the
// count in the first list still reaches 3.
TEST_F(Snippets, AWordGetsSnippetsWhileItsBudgetLasts) {
    a_.install(m_glob[FIRST_WORK_LIST]);
    b_.install(m_glob[FIRST_WORK_LIST + 2]);
    std::string text = cp("Една дума. Друга дума тук. Трета дума там.");
    // Cuts the text into the tokens that save_from_bulk_a, which takes no arguments, then works
    // from.
    translate4(text, nullptr, 4, test_text_window());
    save_from_bulk_a();
    int files = 0;
    const std::vector<std::string> got = lines(&files);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(files, 1) << "one word, one bucket";
    EXPECT_TRUE(got[0].starts_with("дума|A7/Една |дума|")) << got[0];
    EXPECT_TRUE(got[0].ends_with("\r\n"));
    EXPECT_EQ(value(FIRST_WORK_LIST, "дума"), "3");
    EXPECT_EQ(value(FIRST_WORK_LIST + 2, "дума"), "0");
}

// The budget of 1000 outlasts the 250 occurrences, so the limit of 200 is what stops the writer:
// 1000 - 200 leaves 800.
TEST_F(Snippets, AWordStopsAt200SnippetsABook) {
    test::TestList budget{{"дума", "1000"}};
    a_.install(m_glob[FIRST_WORK_LIST]);
    budget.install(m_glob[FIRST_WORK_LIST + 2]);
    std::string text;
    for (int i = 0; i < 250; ++i) text += cp("дума ");
    translate4(text, nullptr, 4, test_text_window());
    save_from_bulk_a();
    EXPECT_EQ(lines().size(), 200u);
    EXPECT_EQ(value(FIRST_WORK_LIST, "дума"), "200");
    EXPECT_EQ(value(FIRST_WORK_LIST + 2, "дума"), "800");
    // The same tokens saved again stand for another book. Another 200 are taken from the budget,
    // which carries over: 800 - 200 is 600.
    save_from_bulk_a();
    EXPECT_EQ(value(FIRST_WORK_LIST + 2, "дума"), "600") << "the count starts again per book";
}

// The lists are expected to hold the same words. Here the text's word is in the first list alone,
// so no snippet is written and one box reports the mismatch.
TEST_F(Snippets, AWordOfTheFirstListMissingFromTheSecondIsReported) {
    test::TestList other{{"дом", "5"}};
    a_.install(m_glob[FIRST_WORK_LIST]);
    other.install(m_glob[FIRST_WORK_LIST + 2]);
    std::string text = cp("дума");
    translate4(text, nullptr, 4, test_text_window());
    save_from_bulk_a();
    EXPECT_TRUE(lines().empty());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"a.txt and b.txt not identical");
}

}  // namespace
