// SPDX-License-Identifier: GPL-2.0-or-later
// The main word list b_bulgarian that the build writes into the start folder: read by the list
// reader as start-up reads it, against the full-form table of the same data folder.
#include "foundation/store/ranks.h"
#include "foundation/files/settings.h"
#include "foundation/text/sort_keys.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "morphology/full_forms.h"
#include "tests/morphology/full_form_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

const fs::path data_folder = fs::path(SLOVO_START_FOLDER) / "alt";
constexpr int POOL_RECORDS = 3'000'000;

class MainWordList : public test::FullFormTest {
protected:
    void SetUp() override {
        FullFormTest::SetUp();
        outer_ = fs::current_path();
        // The reader opens list files in the current folder, which start-up makes the data folder.
        fs::current_path(data_folder);
        // Room for the plain and the packed list together; the start folder's settings give the
        // whole store's room.
        OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value = POOL_RECORDS;
        arl.resize(POOL_RECORDS);
    }
    void TearDown() override {
        fs::current_path(outer_);
        FullFormTest::TearDown();
    }

    // Reads the list, plain or packed, in its file order into the pool from arl_nd on.
    std::span<arl_rec> read(int packed) {
        const std::span<arl_rec> room = std::span(arl).subspan(static_cast<std::size_t>(arl_nd));
        const int n = fl_to_list(room, "b_bulgarian.txt", {.digits = true, .packed = packed != 0});
        arl_nd += n;
        return room.first(static_cast<std::size_t>(n));
    }
    // Reads the list as the store does in a normal run, before the full-form table is built.
    void load_as_start_up() {
        const std::span<arl_rec> list = read(1);
        b_glob[LIST_B_BULGARIAN].items = list.data();
        b_glob[LIST_B_BULGARIAN].count = static_cast<std::int32_t>(list.size());
        load_bgmul(data_folder);
    }

private:
    fs::path outer_;
};

TEST_F(MainWordList, HoldsEveryFormOfTheTableOnceInTheReadersOrder) {
    // A form of the table missing from the list, listed twice or out of order would make start-up
    // sort the list and the checkers fall back on the table for every word.
    load_as_start_up();
    ASSERT_GT(bgmul_ct, 0);
    EXPECT_EQ(gl_fg_bulg_cut, 0) << "the main list and the full-form table differ in size";

    const std::span<const arl_rec> list = list_records(b_glob[LIST_B_BULGARIAN]);
    ASSERT_EQ(list.size(), bgmul_bottom.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Strictly rising keys: the reader finds nothing to sort and no key twice.
        if (i > 0) {
            ASSERT_LT(compare_nocase(list[i - 1].key, list[i].key), 0)
                << test::u8_of_cp(list[i - 1].key) << " / " << test::u8_of_cp(list[i].key);
        }
        ASSERT_EQ(compare_nocase(list[i].key, bgmul_form(bgmul_bottom[i])), 0)
            << test::u8_of_cp(list[i].key) << " / " << test::u8_of_cp(bgmul_form(bgmul_bottom[i]));
    }
    EXPECT_TRUE(test::boxes().empty());
}

TEST_F(MainWordList, PackedFileHoldsThePlainList) {
    const std::span<arl_rec> plain = read(0);
    const std::span<arl_rec> packed = read(1);
    EXPECT_TRUE(test::boxes().empty()) << "an unpacked length other than the stated one";
    ASSERT_EQ(packed.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_STREQ(packed[i].key, plain[i].key);
        ASSERT_STREQ(packed[i].value ? packed[i].value : "-", plain[i].value ? plain[i].value : "-")
            << test::u8_of_cp(plain[i].key);
    }
}

TEST_F(MainWordList, TheMostFrequentFormsCarryTheirRanks) {
    load_as_start_up();
    struct Case {
        const char* word;
        int rank;  // rank5000Int
    };
    const Case cases[] = {
        // The first words of the frequency list, all forms of the table.
        {"да", 4999},
        {"е", 4998},
        {"не", 4997},
        {"се", 4996},
        {"и", 4995},
        {"на", 4994},
        {"ДА", 4999},
        // A form of the table too rare to be ranked.
        {"абаджии", 0},
        // Not a Bulgarian form.
        {"абвгдж", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(rank5000Int(test::cp(c.word)), c.rank);
    }

    // Exactly the 5,000 most frequent forms are ranked, each position once.
    std::set<int> values;
    for (const arl_rec& r : list_records(b_glob[LIST_B_BULGARIAN]))
        if (r.value != nullptr) values.insert(std::stoi(std::string(r.value)));
    ASSERT_EQ(values.size(), std::size_t{5000});
    EXPECT_EQ(*values.begin(), 1);
    EXPECT_EQ(*values.rbegin(), 5000);
}

TEST_F(MainWordList, RanksComeFromTheCorpusListFirst) {
    load_as_start_up();
    const std::span<arl_rec> room = std::span(arl).subspan(static_cast<std::size_t>(arl_nd));
    const auto read_corpus = [&](int packed) {
        return fl_to_list(room, "b_bulgarian_corpus.txt", {.digits = true, .packed = packed != 0});
    };
    ASSERT_GT(read_corpus(0), 40'000) << "the plain list";
    const int n = read_corpus(1);
    ASSERT_GT(n, 40'000);
    const std::span<const arl_rec> corpus = room.first(static_cast<std::size_t>(n));
    for (std::size_t i = 1; i < corpus.size(); ++i)
        ASSERT_LT(compare_nocase(corpus[i - 1].key, corpus[i].key), 0)
            << "the reader would sort: " << test::u8_of_cp(corpus[i - 1].key) << " / "
            << test::u8_of_cp(corpus[i].key);
    b_glob[LIST_B_BULGARIAN_CORPUS].items = room.data();
    b_glob[LIST_B_BULGARIAN_CORPUS].count = n;

    struct Case {
        const char* word;
        const char* rank;  // rank5000; empty: none
    };
    const Case cases[] = {
        // Counts of the frequency list, where the main list alone would give 4999 and 4994.
        {"да", "10989334"},
        {"На", "4491835"},
        // In the corpus, not a form of the main list.
        {"г-н", "200841"},
        // A form of the main list the corpus never saw, without a rank there.
        {"абаджии", ""},
        {"абвгдж", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string out = "stale";
        EXPECT_EQ(rank5000(test::cp(c.word), out), *c.rank != '\0' ? 1 : 0);
        EXPECT_EQ(test::u8_of_cp(out), c.rank);
    }
}

TEST_F(MainWordList, CommonWordThatIsAlsoANameIsListedAsTheCommonWord) {
    load_as_start_up();
    struct Case {
        const char* word;
        const char* key;
    };
    const Case cases[] = {
        {"роза", "роза"},  // a flower and a woman's name
        {"РОЗА", "роза"},
        {"ангел", "ангел"},  // an angel and a man's name
        {"софия", "София"},  // a name only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const arl_rec* r = find_in_list(b_glob[LIST_B_BULGARIAN], test::cp(c.word));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(std::string(r->key), test::cp(c.key));
    }
}

}  // namespace
