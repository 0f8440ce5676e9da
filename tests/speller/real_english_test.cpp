// SPDX-License-Identifier: GPL-2.0-or-later
// The English suggestion generator on the real English lists of the start folder: common English
// misspellings of one edit get their word among the first suggestions.
#include "foundation/store/word_lists.h"
#include "speller/suggest_en.h"
#include "tests/speller/english_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Measures how well suggest_en does on the real English lists. Set-up points the global list
// descriptors at records the fixture owns; the test then runs thirty misspellings one by one, and
// place_of looks for the intended word in the global spelling_sh, which holds the result of the
// latest call only.
class RealEnglishList : public test::EnglishTest {
protected:
    void SetUp() override {
        EnglishTest::SetUp();
        load(m_glob[LIST_WL_ENGLISH], english_);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing list is not
        // reported as thirty missed words.
        ASSERT_GT(m_glob[LIST_WL_ENGLISH].count, 50'000) << "run: ninja start_folder";
        load(b_glob[LIST_B_CORPUS], corpus_);
    }

    template <class Desc>
    static void load(Desc& d, std::vector<arl_rec>& records) {
        records.resize(400'000);
        // The packed file is read by a name relative to the data folder.
        const std::filesystem::path outer = std::filesystem::current_path();
        std::filesystem::current_path(SLOVO_START_ALT);
        const int n = fl_to_list(
            records, std::string(d.name) + ".txt",
            {.sorted = true, .digits = true, .packed = true, .limit = PoolLimit::settings});
        // The current folder belongs to the whole process, so it is put back for whatever runs
        // next.
        std::filesystem::current_path(outer);
        d.items = records.data();
        // The vector keeps its full size; only the first n records are filled, so the count comes
        // from the reader. Resizing the vector later would leave d.items dangling.
        d.count = n;
    }

    // The place of `meant` among the short forms of spelling_sh, a note after it left out; -1
    // when it is not there.
    static int place_of(const std::string& meant) {
        const std::string_view all = spelling_sh;
        int place = 0;
        for (std::size_t from = 0; from < all.size(); ++place) {
            const std::size_t bar = all.find(" | ", from);
            std::string_view entry =
                all.substr(from, bar == std::string_view::npos ? bar : bar - from);
            // Without a note find gives npos, and substr then keeps the whole entry.
            entry = entry.substr(0, entry.find(" ("));
            if (entry == meant) return place;
            // The last entry has no bar after it. Going on would wrap npos + 3 round to 2 and
            // search the same text again without end.
            if (bar == std::string_view::npos) break;
            from = bar + 3;
        }
        return -1;
    }

    std::vector<arl_rec> english_, corpus_;
};

TEST_F(RealEnglishList, CommonMisspellingsGetTheirWordAmongTheFirstThree) {
    struct Case {
        const char* typed;
        const char* meant;
    };
    const Case cases[] = {
        {"recieve", "receive"},
        {"untill", "until"},
        {"wich", "which"},
        {"adress", "address"},
        {"beleive", "believe"},
        {"seperate", "separate"},
        {"occured", "occurred"},
        {"truely", "truly"},
        {"goverment", "government"},
        {"enviroment", "environment"},
        {"definately", "definitely"},
        {"accomodate", "accommodate"},
        {"begining", "beginning"},
        {"beacuse", "because"},
        {"calender", "calendar"},
        {"comming", "coming"},
        {"existance", "existence"},
        {"freind", "friend"},
        {"grammer", "grammar"},
        {"wierd", "weird"},
        {"neccessary", "necessary"},
        {"succesful", "successful"},
        {"arguement", "argument"},
        {"posession", "possession"},
        {"thier", "their"},
        {"acheive", "achieve"},
        {"occurence", "occurrence"},
        {"embarass", "embarrass"},
        {"independant", "independent"},
        {"persistant", "persistent"},
    };
    int among_three = 0;
    std::string misses;
    for (const Case& c : cases) {
        suggest_en(c.typed);
        const int place = place_of(c.meant);
        // The lower bound matters: -1, for a word not found, is also below 3.
        if (place >= 0 && place < 3)
            ++among_three;
        else
            misses += std::string(c.typed) + ": " + spelling_sh.substr(0, 120) + "\n";
    }
    // Up to three of the thirty may miss; the message shows what each of those got.
    EXPECT_GE(among_three, 27) << misses;
}

}  // namespace
