// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up on the start folder the build assembles, with its settings: whether they fit the data as
// it stands. Each data change that outgrows a setting fails here, naming the setting and the figure
// it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/base/options.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "morphology/full_forms.h"
#include "platform/fatal.h"
#include "speller/state.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "session/startup.h"
#include "session/state.h"

namespace {

namespace fs = std::filesystem;

const fs::path START = SLOVO_START_FOLDER;
// Pools for measuring what the lists take, however small the settings.
constexpr std::int32_t AMPLE = 4'000'000;

class RealStartFolder : public test::StateTest<reset_session_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        outer_ = fs::current_path();
        fs::current_path(START);
    }
    void TearDown() override {
        fs::current_path(outer_);
        StateTest::TearDown();
    }

    // The records the whole store takes in a normal run (packed 1) or a maintainer run (plain
    // files, the maintainer's spare room), measured in pools that hold far more than the settings;
    // the data folder is current. The sentence pairs are left in arl3_nd.
    static std::int64_t store_use(int packed) {
        for (const int setting :
             {OPT_MAX_TOKENS_IN_ALL_DICTIONARIES, OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES})
            OP[static_cast<std::size_t>(setting)].value =
                std::max(2 * OP[static_cast<std::size_t>(setting)].value, AMPLE);
        arl.assign(static_cast<std::size_t>(OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value), {});
        arl3.assign(static_cast<std::size_t>(OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value),
                    {});
        arl_nd = 0;
        arl3_nd = 0;
        fill_arl_arrays(packed);
        return arl_nd;
    }

private:
    fs::path outer_;
};

TEST_F(RealStartFolder, StartsWithoutANoticeAndTheMainListMatchesTheFullFormTable) {
    try {
        start_without_windows();
    } catch (const platform::FatalExit& e) {
        const std::int64_t normal = store_use(1);
        const std::int64_t sentences = arl3_nd;
        FAIL() << "start-up ended: " << e.message << "\nthe lists take " << normal
               << " records in a normal run and " << store_use(0)
               << " in a maintainer run; the sentence tables " << sentences << " pairs";
    }
    std::string notices;
    for (const auto& b : boxes()) notices += test::u8(b.text) + "\n";
    const std::int64_t option = OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value;
    const std::int64_t normal = arl_nd;
    const std::int64_t sentences = arl3_nd;
    const std::int32_t sentence_option = OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value;
    EXPECT_TRUE(boxes().empty()) << notices
                                 << "set MAX_TOKENS_IN_ALL_DICTIONARIES in data/start/settings.txt "
                                    "to at most "
                                 << normal + SIZE_SLACK;

    EXPECT_EQ(b_glob[LIST_B_BULGARIAN].count, bgmul_ct);
    EXPECT_EQ(gl_fg_bulg_cut, 0);
    EXPECT_EQ(gl_enrank_one.value, std::string_view("5000"));
    EXPECT_EQ(fs::current_path(), START / "alt");

    // The room must also hold every list with the maintainer's spare room.
    const std::int64_t maintainer = store_use(0);
    std::printf(
        "store use: %lld records in a normal run, %lld in a maintainer run; "
        "MAX_TOKENS_IN_ALL_DICTIONARIES %lld; sentence pairs %lld of "
        "MAX_TOKENS_IN_SENTENCE_DICTIONARIES %d\n",
        static_cast<long long>(normal), static_cast<long long>(maintainer),
        static_cast<long long>(option), static_cast<long long>(sentences), sentence_option);
    EXPECT_GT(option, maintainer)
        << "set MAX_TOKENS_IN_ALL_DICTIONARIES in data/start/settings.txt to at least "
        << maintainer + 1 << " and at most " << normal + SIZE_SLACK;
}

}  // namespace
