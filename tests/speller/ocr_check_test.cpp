// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/ocr_check.h"

#include "foundation/store/word_store.h"
#include "foundation/text/tokens.h"
#include "platform/memory_pane.h"
#include "tests/speller/real_lists.h"
#include "tests/speller/speller_fixture.h"
#include "tests/support/files.h"
#include "tests/support/pane_runs.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace test {
namespace {

// Runs the search for listed words that become other listed words when one letter replaces
// another, and compares all it writes to a memory pane with the expected lines. The checked words
// are not arguments: a test points the globals sen_floorR and sen_ndR at its own records before
// calling check_ocr_char. One fixture installs a six-word list, the other uses the real main list
// with the built-in letter pairs.
class OcrCheckTest : public SpellerTest {
protected:
    void SetUp() override {
        SpellerTest::SetUp();
        set_gmake4_limits();
        main_.install(b_glob[LIST_B_BULGARIAN]);
    }
    // The records die with the test, so the globals must not keep pointing at them.
    void TearDown() override {
        sen_floorR = sen_ndR = nullptr;
        SpellerTest::TearDown();
    }
    // The words of the checked text, in the right pane's token array.
    void text(std::initializer_list<const char*> words) {
        for (const char* w : words) words_.push_back(cp(w));
        // A separate loop, since a record holds only a pointer to its word's characters and words_
        // may move its strings while it grows. Call this once per test: a second call would add
        // the earlier words again.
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
    // cp gives one byte per letter, so [0] is the whole letter; in UTF-8 it would be half.
    check_ocr_char(&pane_, cp("п")[0], cp("л")[0]);
    // "папа" stands three times and "Пара" once: two words, 4 occurrences. Replacing the first or
    // the second "п" of "папа" gives "лапа" or "пала"; "Пара" matches the small-letter "лара" and
    // its suggestion keeps the capital.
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
    // Each word fails differently: "лапа" is listed but would become "лала", which is not; "пак"
    // would become the listed "лак" but is not listed itself.
    text({"лапа", "пак"});
    check_ocr_char(&pane_, cp("п")[0], cp("л")[0]);
    EXPECT_EQ(pane_.length(), 0);
}

// The letter pairs built into the program, on the real main list: loaded in the order of their
// source, and run as the text check runs them, one check per pair.
class OcrCheckRealLists : public RealMainList {
protected:
    void SetUp() override {
        RealMainList::SetUp();
        set_gmake4_limits();
        load_builtin(LIST_B_BULGARIAN_TWO_LETTERS);
    }
    void TearDown() override {
        sen_floorR = sen_ndR = nullptr;
        RealMainList::TearDown();
    }
};

TEST_F(OcrCheckRealLists, TheBuiltInPairsKeepTheirOrderAndFindAHiddenConfusion) {
    std::vector<std::string> source;
    std::istringstream lines(read_file(SLOVO_BUILTIN_LISTS "/b_bulgarian_two_letters.txt"));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t hash = line.find('#');
        // Only rows with a note after them count: "т г # note" gives "т=г", while a line without #
        // or beginning with it is skipped.
        if (hash == std::string::npos || line.find_first_not_of(' ') == hash) continue;
        std::istringstream words(line.substr(0, hash));
        std::string key, value;
        words >> key >> value;
        source.push_back(key + "=" + value);
    }
    std::vector<std::string> loaded;
    for (const arl_rec& r : list_records(b_glob[LIST_B_BULGARIAN_TWO_LETTERS]))
        loaded.push_back(u8_of_cp(r.key) + "=" + (r.value ? u8_of_cp(r.value) : "NULL"));
    ASSERT_EQ(source.size(), 14u) << "seven pairs, each way";
    EXPECT_EQ(loaded, source);

    // "тора" (the manure) and "гора" (a forest) are both words: a page's "гора" read as "тора"
    // hides among correct words. No other pair touches the letters of "тора".
    const std::string word = cp("тора");
    std::vector<sen_rec> records = {{word.c_str(), "", 0}};
    sen_floorR = records.data();
    sen_ndR = records.data() + records.size();
    platform::MemoryPane pane;
    // All pairs share one pane, so the single block expected below also shows that the others
    // wrote nothing.
    for (const arl_rec& r : list_records(b_glob[LIST_B_BULGARIAN_TWO_LETTERS]))
        if (r.value != nullptr) check_ocr_char(&pane, r.key[0], r.value[0]);
    EXPECT_EQ(pane_lines(pane), (std::vector<std::string>{
                                    "потенциални грешки: т -> г",
                                    "(без подробен списък, виж обобщението по-долу)",
                                    "",
                                    "ОБОБЩЕНИЕ НА 1 ПОТЕНЦИАЛНИ ГРЕШКИ: Т -> Г (1 срещания):",
                                    "",
                                    "1. тора  1 -> гора",
                                    "",
                                }));
}

}  // namespace
}  // namespace test
