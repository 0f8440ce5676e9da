// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/book_results.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "foundation/files/folders.h"
#include "foundation/text/collectors.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"
#include "tools/state.h"
#include "tools/text_study.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> out;
    if (!fs::exists(folder)) return out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

class BookResults : public test::StateTest<reset_tools_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        set_gmake4_limits();
        gl_dir_res = results_.path().string();
        gl_fn_bulk3 = "book.txt";
        gl_fl_bulk3 = std::tmpfile();
        std::fputs("the whole book", gl_fl_bulk3);
        std::fseek(gl_fl_bulk3, 4, SEEK_SET);
    }
    void TearDown() override {
        std::fclose(gl_fl_bulk3);
        gl_fl_bulk3 = nullptr;
        StateTest::TearDown();
    }
    test::TempFolder results_{"book_results"};
};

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

TEST_F(BookResults, TheShareOfUnrecognisedWordsPicksTheBucket) {
    const struct {
        std::int32_t unrecognised;
        std::int32_t words;
        const char* fixed;
        const char* bucket;  // none: ""
    } cases[] = {{0, 0, "0000", "few1"},      {1, 0, "0000", "few4"},
                 {5, 10'000, "0050", "few4"}, {6, 10'000, "0060", ""},
                 {0, 10'000, "0000", "few1"}, {50'000, 100'000, "9999", ""}};
    const fs::path outer = fs::current_path();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.unrecognised) + " of " + std::to_string(c.words));
        for (const char* f : {"all", "few1", "few2", "few3", "few4"})
            fs::remove_all(results_.path() / f);
        save_from_bulk_LEFT_missing(c.unrecognised, c.words, -1, 0, -1);
        char u[16];
        std::snprintf(u, sizeof u, "%04d", c.unrecognised % 10'000);
        const std::string first = std::string("fixed") + c.fixed + "_" + u + "_book.txt";
        if (c.unrecognised < 10'000) {
            EXPECT_EQ(
                names_in(results_.path() / "all"),
                (std::set<std::string>{first, std::string(u) + "_fixed" + c.fixed + "_book.txt"}));
        }
        for (const char* f : {"few1", "few2", "few3", "few4"})
            EXPECT_EQ(names_in(results_.path() / f).size(), std::string(f) == c.bucket ? 1u : 0u)
                << f;
        EXPECT_EQ(fs::current_path(), outer);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(BookResults, TheRecordsTheReportAndTheLogOfAllWords) {
    gl_flsz_bulk3 = 14;
    std::FILE* report = std::tmpfile();
    gl_fl_stat = report;
    save_from_bulk_LEFT_missing(3, 10'000, 12, 7, 400);
    gl_fl_stat = nullptr;
    ASSERT_EQ(g_nd4[BOOK_SLOT_WORDS] - g_floor4[BOOK_SLOT_WORDS], 1);
    EXPECT_EQ(test::u8_of_cp(g_floor4[BOOK_SLOT_WORDS]->str),
              "(думи10000_sz:14_WordLen:0.00)_book.txt");
    EXPECT_EQ(g_floor4[BOOK_SLOT_WORDS]->count, 3u);
    EXPECT_EQ(test::u8_of_cp(g_floor4[BOOK_SLOT_UNRECOGNISED]->str),
              "(непозн:3_sz:14_WordLen:0.00)_book.txt");
    EXPECT_EQ(g_floor4[BOOK_SLOT_UNRECOGNISED]->count, 10'000u);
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
    EXPECT_EQ(test::read_file(results_.path() / "log_all" /
                              "all-fixed4000_all00400_(missing0003_fixed0030)_book.txt"),
              "the whole book");
    EXPECT_EQ(std::ftell(gl_fl_bulk3), 4) << "the book's stream stays where it was";
}

}  // namespace
