// SPDX-License-Identifier: GPL-2.0-or-later
// tests/speller/real_lists.h: the real main list and full-form table of the start folder the build
// makes, and the lists built into the program, for the tests on real words.
#pragma once
#include "foundation/store/builtin_data.h"
#include "foundation/store/word_lists.h"
#include "morphology/full_forms.h"
#include "tests/speller/speller_fixture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace test {

class RealMainList : public SpellerTest {
protected:
    void SetUp() override {
        SpellerTest::SetUp();
        records_.resize(1'200'000);
        const int n = fl_to_list(records_, SLOVO_START_ALT "/b_bulgarian.txt",
                                 {.sorted = true, .digits = true, .limit = PoolLimit::settings});
        ASSERT_GT(n, 500'000) << "run: ninja start_folder";
        b_glob[LIST_B_BULGARIAN].items = records_.data();
        b_glob[LIST_B_BULGARIAN].count = n;
        load_bgmul(SLOVO_START_ALT);
        ASSERT_GT(bgmul_ct, 0);
    }

    // The corpus list b_bulgarian_corpus of the start folder, as start-up loads it beside the main
    // list.
    void load_corpus_list() {
        corpus_records_.resize(200'000);
        const int n = fl_to_list(corpus_records_, SLOVO_START_ALT "/b_bulgarian_corpus.txt",
                                 {.digits = true, .limit = PoolLimit::settings});
        ASSERT_GT(n, 40'000) << "run: ninja start_folder";
        b_glob[LIST_B_BULGARIAN_CORPUS].items = corpus_records_.data();
        b_glob[LIST_B_BULGARIAN_CORPUS].count = n;
    }

    // Loads list `list` from the data built into the program, as a data folder without its file
    // does.
    void load_builtin(int list) {
        register_builtin_lists();
        const TempFolder empty("builtin_list");
        std::filesystem::current_path(empty.path());
        std::vector<arl_rec>& records = builtin_records_.emplace_back(10'000);
        b_glob_rec& d = b_glob[static_cast<std::size_t>(list)];
        const int n =
            fl_to_list(records, std::string(d.name) + ".txt",
                       {.sorted = d.sorted == 1, .digits = true, .limit = PoolLimit::settings});
        d.items = records.data();
        d.count = n;
    }

    std::vector<arl_rec> records_;
    std::vector<arl_rec> corpus_records_;
    std::vector<std::vector<arl_rec>> builtin_records_;
};

}  // namespace test
