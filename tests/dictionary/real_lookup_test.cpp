// SPDX-License-Identifier: GPL-2.0-or-later
// The short English lookup block on the start folder the build makes.
#include "dictionary/lookup_blocks.h"

#include "foundation/base/options.h"
#include "foundation/state.h"
#include "foundation/text/char_tables.h"
#include "platform/memory_pane.h"
#include "tests/support/foundation_test.h"
#include "tests/support/pane_runs.h"
#include "tests/support/start_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RealLookup : public test::StateTest<reset_foundation_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // Remembered before the start store is loaded and put back in TearDown, so that a change
        // of the current folder cannot reach the next test.
        outer_ = fs::current_path();
        test::load_start_store(SLOVO_START_FOLDER, 1);
        init_ascii_LETTERS_arrays();
        gl_PRINT_C_SYNSETS = 1;
    }
    void TearDown() override {
        fs::current_path(outer_);
        StateTest::TearDown();
    }

private:
    fs::path outer_;
};

TEST_F(RealLookup, TheShortBlockOfAnAdverbListsItsCorpusLines) {
    platform::MemoryPane pane;
    print_EN_detailed_SHORTER(&pane, "aback", false, false, false);
    const std::vector<std::string> lines = test::pane_lines(pane);
    // Stops the test before the fixed indexes 0 to 3 are read from a shorter block.
    ASSERT_GE(lines.size(), 4u);
    // rfind with position 0 finds a match only at the very start, so this and the next two checks
    // test the beginning of a line and leave the citation after it free to change with the corpus.
    EXPECT_EQ(lines[0].rfind("adv11: aback заднишком", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("adv12: aback назад", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("adv21: aback отзад", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "");
    // The lines above hold text alone; the runs show that each label is also set apart from the
    // words after it.
    const std::vector<std::string> runs = test::pane_line_runs(pane);
    for (const char* label : {"277ABD:adv11:", "277ABD:adv12:", "277ABD:adv21:"})
        EXPECT_TRUE(test::has_run(runs, label)) << label;
}

}  // namespace
