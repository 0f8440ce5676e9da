// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/ocr_check.h"

#include "foundation/store/word_store.h"
#include "foundation/text/tokens.h"
#include "platform/memory_pane.h"
#include "tests/speller/speller_fixture.h"
#include "tests/support/pane_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

class OcrCheckTest : public SpellerTest {
protected:
    void SetUp() override {
        SpellerTest::SetUp();
        set_gmake4_limits();
        main_.install(b_glob[LIST_B_BULGARIAN]);
    }
    void TearDown() override {
        sen_floorR = sen_ndR = nullptr;
        SpellerTest::TearDown();
    }
    // The words of the checked text, in the right pane's token array.
    void text(std::initializer_list<const char*> words) {
        for (const char* w : words) words_.push_back(cp(w));
        for (const std::string& w : words_) records_.push_back({w.c_str(), "", 0});
        sen_floorR = records_.data();
        sen_ndR = records_.data() + records_.size();
    }
    TestList main_{{"папа", "1"}, {"лапа", "2"}, {"пала", "3"},
                   {"пара", "4"}, {"лара", "5"}, {"лак", "6"}};
    std::vector<std::string> words_;
    std::vector<sen_rec> records_;
    platform::MemoryPane pane_;
};

TEST_F(OcrCheckTest, ReportsWordsThatBecomeOtherWords) {
    // "пак" is not a word of the list: never reported, though "лак" is.
    text({"папа", "Пара", "папа", "пак", "папа"});
    check_ocr_char(&pane_, cp("п")[0], cp("л")[0]);
    EXPECT_EQ(pane_lines(pane_), (std::vector<std::string>{
                                     "потенциални грешки: п -> л",
                                     "(без подробен списък, виж обобщението по-долу)",
                                     "",
                                     "ОБОБЩЕНИЕ НА 2 ПОТЕНЦИАЛНИ ГРЕШКИ: П -> Л (4 срещания):",
                                     "",
                                     "1. папа  3 -> лапа | пала",
                                     "2. Пара  1 -> Лара",
                                     "",
                                 }));
    const std::vector<std::string> runs = pane_runs(pane_);
    for (const char* run : {"FF00FF b:потенциални грешки: п -> л", "080808:1. ", "2A00FF b:папа",
                            "FF0000:  3", "FF55FF b:Пара"})
        EXPECT_TRUE(has_run(runs, run)) << run << "\n" << ::testing::PrintToString(runs);
}

TEST_F(OcrCheckTest, NothingFoundWritesNothing) {
    text({"лапа", "пак"});
    check_ocr_char(&pane_, cp("п")[0], cp("л")[0]);
    EXPECT_EQ(pane_.length(), 0);
}

}  // namespace
}  // namespace test
