// SPDX-License-Identifier: GPL-2.0-or-later
// The status line of a selected phrase or sentence, from the corpus the build makes in the start
// folder.
#include "dictionary/phrase_status.h"
#include "tests/dictionary/selection_fixture.h"
#include "tests/support/start_store.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

using test::u16;

class RealStatusLine : public test::SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        outer_ = fs::current_path();
        test::load_start_store(SLOVO_START_FOLDER, 1);
        right_text("Do you want to continue? Добър ден. Qwzx vbnm.");
    }
    void TearDown() override {
        fs::current_path(outer_);
        SelectionTest::TearDown();
    }
    fs::path outer_;
};

TEST_F(RealStatusLine, ASelectedQuestionShowsItsTranslation) {
    select_text(right, "Do you want to continue?");
    EXPECT_EQ(status.caption(), u16("(?) Искате ли да продължите?"));
    // The shipped settings load the English audio sets, so the selection is spoken first.
    ASSERT_EQ(call_names(), (std::vector<std::string>{"audio", "entry1"}));
    EXPECT_EQ(calls().back().word, "Do_you_want_to_continue?") << "the key that goes on";
}

TEST_F(RealStatusLine, ACyrillicKeyKeepsItsBlanksAndAnUnknownOneTheLine) {
    status.set_caption(u"before");
    gl_SEARCH_IN_BULK_BG = 1;
    select_text(right, "Добър ден");
    EXPECT_EQ(calls().back().word, "Добър ден");
    select_text(right, "Qwzx vbnm.");
    EXPECT_EQ(status.caption(), u"before");
}

TEST_F(RealStatusLine, TheInfoWindowGetsASentenceButNotADictionaryWord) {
    open_info();
    select_text(right, "Do you want to continue?");
    EXPECT_EQ(hInfoReTop->text(), u16("(?) Искате ли да продължите?"))
        << "the English block leaves the top pane alone";
    EXPECT_EQ(gl_info_printed, 1);
}

}  // namespace
