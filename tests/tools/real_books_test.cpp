// SPDX-License-Identifier: GPL-2.0-or-later
// The classification of real Bulgarian prose against the word lists the build writes into the
// start folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bench/fortunes.h"
#include "foundation/base/encoding.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/tokens.h"
#include "tests/support/literals.h"
#include "tests/support/foundation_test.h"
#include "tests/support/options.h"
#include "tests/support/start_store.h"
#include "tools/state.h"
#include "tests/tools/text_window.h"
#include "tools/text_study.h"

namespace {

// Loads the start folder's word lists into the store for each test. The current folder is noted
// before the loading and put back before the base class ends, so a change made in between does not
// reach later tests.
class RealBooks : public test::StateTest<reset_tools_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        outer_ = std::filesystem::current_path();
        test::load_start_store(SLOVO_START_FOLDER, 1);
        init_ascii_LETTERS_arrays(charset_settings{});
        set_gmake4_limits();
        test::set_option("MAX_WORDS_IN_FILE", 200'000);
    }
    void TearDown() override {
        std::filesystem::current_path(outer_);
        StateTest::TearDown();
    }
    std::filesystem::path outer_;
};

TEST_F(RealBooks, BulgarianProseGetsNoClassificationName) {
    const std::string prose = bench::read_fortunes();
    if (prose.empty()) GTEST_SKIP() << "fortunes-bg is not installed";
    // The study gets the prose twice: in the code page, where a character it lacks becomes
    // MISSING_CHAR, and in UTF-16, where the character can still be read.
    const std::u16string wide = utf8_to_utf16(prose);
    std::string text = utf16_to_cp1251_default(wide, MISSING_CHAR);
    gl_fn_bulk3_W = u"fortunes.txt";
    std::u16string name;
    translate4(text, &wide, STUDY_CLASSIFY, test_text_window(), nullptr, &name);
    // An empty name alone would prove little, since a text with nothing to count gets one too. The
    // token count shows that the prose was really cut and read.
    EXPECT_GT(sen_count(sen_right), 5'000) << "the whole prose was counted";
    EXPECT_EQ(name, u"") << test::u8(name);
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
