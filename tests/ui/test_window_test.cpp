// SPDX-License-Identifier: GPL-2.0-or-later
// The vocabulary test window over the in-memory platform: its template, its opening from the
// Modules menu and its closing, its check-box couplings, the listings and emptying of the
// tested-word lists, and its layout.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/base/run_state.h"
#include "foundation/base/window_handles.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "session/startup.h"
#include "tests/support/files.h"
#include "tests/support/test_list.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/templates.h"
#include "ui/test_window.h"
#include "ui/window_state.h"
#include "vocabtest/test.h"
#include "vocabtest/tested_lists.h"

namespace {

TEST(TestWindowTemplate, HoldsTheControlsHandlesAndTooltipsOfTheWindow) {
    const template_head& head = template_of(TEMPLATE_TEST);
    EXPECT_EQ(head.width, 475);
    EXPECT_EQ(head.height, 340);
    EXPECT_EQ(head.caption, u"");
    int with_id = 0, without_id = 0, tooltips = 0, groups = 0;
    std::set<std::string_view> handles;
    for (const control_row& row : controls_of(TEMPLATE_TEST)) {
        (row.id > 0 ? with_id : without_id) += 1;
        if (!row.tooltip.empty()) ++tooltips;
        if (row.kind == platform::Kind::group_box) ++groups;
        if (!row.handle.empty() && row.handle != "-") handles.insert(row.handle);
    }
    EXPECT_EQ(with_id, 48);
    EXPECT_EQ(without_id, 8);
    EXPECT_EQ(groups, 5);
    EXPECT_EQ(tooltips, 14);
    EXPECT_EQ(handles.size(), 48u);
    EXPECT_TRUE(handles.contains("hTestReTop"));
    EXPECT_TRUE(handles.contains("hTestLabelBot"));
}

TEST(TestWindowPlace, LowerRightOfTheDesktopFortyPixelsUpOrTheMaintainers165) {
    const platform::Rect desktop{0, 0, 1920, 1040};
    const platform::Rect window{0, 0, 712, 552};
    EXPECT_EQ(test_window_place(desktop, window, false), (platform::Rect{1208, 448, 712, 552}));
    EXPECT_EQ(test_window_place(desktop, window, true), (platform::Rect{1208, 323, 712, 552}));
}

class TestWindow : public test::TextWindowTest {
protected:
    void SetUp() override {
        TextWindowTest::SetUp();
        open_text_window(false);
        hBig->set_visible(true);
        // A word shown by the test goes into the text pane; its check is not the concern here.
        text_window_commands().add(ID_TEXT_PANE, [] {});
        KIVtitleT = u"Тест";
        open_english_test = open_test_window;
        close_english_test = close_test_window;
        arl.assign(30'000, arl_rec{});
        arl_nd = 0;
        for (int list = LIST_B_ENGLISH_TESTED_EASY; list <= LIST_B_ENGLISH_TESTED_SESSION_HARD;
             ++list) {
            b_glob_rec& d = b_glob[static_cast<std::size_t>(list)];
            d.items = arl.data() + arl_nd;
            d.count = 0;
            d.room = 5000;
            arl_nd += 5000;
        }
    }
    // wl_english with the one word "fish" of rank 1, which set 0 translates.
    void TestList_words() {
        words_.add("fish", std::string("1"));
        words_.install(m_glob[LIST_WL_ENGLISH]);
        fish_.add("fish", test::cp("риба"));
        fish_.install(c_glob[0]);
    }
    test::TestList words_, fish_;
    // The Modules item (the menu shows it only when the corpus sets are loaded).
    void choose_test_item() { hBig->command(ID_ENGLISH_TEST); }
    static platform::Window* child(int id) { return hTest->child(id); }
    static void click(int id) { child(id)->click(); }
};

TEST_F(TestWindow, TheModulesItemOpensOneWindowAndUntickingSavesTheRangeAndClosesIt) {
    choose_test_item();
    ASSERT_TRUE(platform::is_window(hTest));
    platform::Window* first = hTest;
    EXPECT_EQ(hTest->caption(), u"Тест");
    EXPECT_EQ(hTestInfo->caption(), u"инфо");
    EXPECT_EQ(hTestSeconds->caption(), u"100");
    EXPECT_EQ(hTestResult->caption(), u"0 / 0");
    EXPECT_EQ(hTestLabelCt->caption(), u"0 e:0 h:0");
    EXPECT_EQ(hTestLabel4->caption(), u"4");
    EXPECT_EQ(gl_TEST_SHORT, 1);
    EXPECT_TRUE(hTestShort->checked());
    EXPECT_EQ(platform::focused_window(), hTestNew);
    EXPECT_EQ(hTestPreset->tooltip(),
              u"Зарежда думите от файла b.txt в папката alt (опция TEST_PRESET)");
    open_test_window();
    EXPECT_EQ(hTest, first);
    hTestFrom->set_caption(u"500");
    hTestTo->set_caption(u"3000");
    // Unticking the item (a menu without the corpus sets has no mark to clear) runs the closer.
    close_english_test();
    EXPECT_FALSE(platform::is_window(hTest));
    EXPECT_EQ(test::read_file(data_.path() / "test_range.txt"), "500\n3000");
    EXPECT_TRUE(platform::is_window(hBig)) << "the text window is visible, so it stays";
    choose_test_item();
    EXPECT_EQ(hTestFrom->caption(), u"500");
    EXPECT_EQ(hTestTo->caption(), u"3000");
}

TEST_F(TestWindow, CheckBoxesCoupleAsTheWindowSays) {
    open_test_window();
    click(1331);  // Blind
    EXPECT_EQ(gl_TEST_BLIND, 1);
    EXPECT_TRUE(hTestSound->checked());
    EXPECT_EQ(gl_TEST_SOUND, 1);
    click(1332);  // En
    click(1327);  // Lemma only off
    EXPECT_FALSE(hTestBlind->checked());
    EXPECT_FALSE(hTestBlindEn->checked());
    EXPECT_EQ(gl_TEST_BLIND + gl_TEST_BLIND_EN, 0);
    EXPECT_EQ(platform::focused_window(), hTestReMid);

    hTestReBot->set_text(u"кандидати");
    hTestReLeft->set_text(u"статия");
    click(1348);  // Show off
    EXPECT_EQ(hTestReBot->background(), TEST_BOTTOM_OFF_COLOUR);
    EXPECT_EQ(hTestReBot->text(), u"");
    EXPECT_EQ(hTestReLeft->text(), u"");
    EXPECT_FALSE(hTestShowRtf->enabled());
    EXPECT_FALSE(hTestShowMoreTrans->enabled());
    click(1348);
    EXPECT_EQ(hTestReBot->background(), bkgcolor3);
    EXPECT_TRUE(hTestShowRtf->enabled());

    click(1349);  // From file
    EXPECT_FALSE(hTestFrom->enabled());
    EXPECT_FALSE(hTestTo->enabled());
    click(1349);
    EXPECT_TRUE(hTestFrom->enabled());

    click(1337);
    EXPECT_EQ(hTestLabel4->caption(), u"3");
    EXPECT_EQ(gl_TEST_4, 3);
    click(1337);
    EXPECT_EQ(hTestLabel4->caption(), u"4");
    EXPECT_EQ(gl_TEST_4, 4);
}

TEST_F(TestWindow, ListButtonsShowAndEmptyTheTestedLists) {
    open_test_window();
    hTestReBot->set_text(u"as it was");
    click(1318);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"Няма добавени думи (празен файл).");
    EXPECT_EQ(hTestReBot->text(), u"as it was");

    add_to_tested("fish", LIST_B_ENGLISH_TESTED_SESSION_HARD);
    add_to_tested("fish", LIST_B_ENGLISH_TESTED_SESSION_HARD);
    click(1318);
    EXPECT_EQ(hTestReBot->text(), u"H A R D: 1\r1. fish 2\r\rE A S Y: 0\r\rA L L: 0\r");

    add_to_tested("salt", LIST_B_ENGLISH_TESTED_EASY);
    platform::memory_backend().script_answers({platform::IDNO});
    click(1328);
    EXPECT_EQ(b_glob[LIST_B_ENGLISH_TESTED_EASY].count, 1);
    EXPECT_EQ(test::read_file(data_.path() / "b_english_tested_easy.txt"), "salt 1\r\n");
    platform::memory_backend().script_answers({platform::IDYES});
    click(1328);
    for (int list = LIST_B_ENGLISH_TESTED_EASY; list <= LIST_B_ENGLISH_TESTED_SESSION_HARD; ++list)
        EXPECT_EQ(b_glob[static_cast<std::size_t>(list)].count, 0) << list;
    EXPECT_EQ(test::read_file(data_.path() / "b_english_tested_easy.txt"), "");
    EXPECT_EQ(hTestLabelCtAll->caption(), u"all-e:0 all-h:0");
}

TEST_F(TestWindow, LayoutKeepsTheGapsAtEverySize) {
    open_test_window();
    for (const platform::Rect size :
         {platform::Rect{0, 0, 700, 560}, platform::Rect{0, 0, 960, 720},
          platform::Rect{0, 0, 1400, 900}}) {
        hTest->set_geometry(size);
        size_test(hTest);
        const platform::Rect client = hTest->client_rect();
        const platform::Rect left = hTestReLeft->geometry();
        const platform::Rect bot = hTestReBot->geometry();
        EXPECT_EQ(bot.x - left.right(), 4);
        EXPECT_EQ(gl_test_splitter_width, 4);
        EXPECT_EQ(client.width - bot.right(), 3);
        EXPECT_EQ(client.width - hTestReTop->geometry().right(), 3);
        EXPECT_EQ(hTestLabelBot->geometry().bottom(), client.height);
        EXPECT_EQ(hTestLabelBot->geometry().y - left.bottom(), 2);
        EXPECT_EQ(hTestLabelBot->geometry().y - bot.bottom(), 2);
    }
    const int left_width = hTestReLeft->geometry().width;
    size_test_less(hTest, -120);
    EXPECT_EQ(hTestReLeft->geometry().width, left_width + 120);
    EXPECT_EQ(gl_test_splitter_width, 4);
}

TEST_F(TestWindow, ClosingWithEveryOtherWindowHiddenClosesTheTextWindowToo) {
    open_test_window();
    hTest->request_close();
    EXPECT_FALSE(platform::is_window(hTest));
    EXPECT_TRUE(platform::is_window(hBig));
    open_test_window();
    hBig->set_visible(false);
    hTest->request_close();
    EXPECT_FALSE(platform::is_window(hTest));
    EXPECT_FALSE(platform::is_window(hBig));
}

TEST_F(TestWindow, RightClicksOnClearTheClockAndTheStatusLineSetTheirPresets) {
    open_test_window();
    hTestReWord->set_text(u"слово");
    right_click(hTestClear);
    EXPECT_EQ(hTest->geometry().width, 960);
    EXPECT_EQ(hTest->geometry().height, 720);
    EXPECT_EQ(hTestReWord->text(), u"");
    right_click(hTestClock2);
    EXPECT_EQ(hTest->geometry(), (platform::Rect{0, 0, 806, 800}));
    EXPECT_TRUE(hTestAuto->checked());
    EXPECT_EQ(gl_TEST_AUTO, 1);
    EXPECT_EQ(hTestSeconds->caption(), u"20");
    EXPECT_EQ(gl_test_seconds, 20);
    right_click(hTestLabelBot);
    EXPECT_EQ(gl_cancel, 1);
    EXPECT_EQ(hTestLabelBot->caption(), u"Canceled!");
}

TEST_F(TestWindow, NewTestStartsTheWindowsTimersAndClearStopsThem) {
    TestList_words();
    open_test_window();
    hTestFrom->set_caption(u"1");
    hTestTo->set_caption(u"1");
    click(1339);  // Consecutive
    click(1312);  // New test
    EXPECT_EQ(hTestReWord->text(), u"1  fish");
    EXPECT_EQ(hTest->timers().at(TIMER_TEST_CLOCK), 333);
    EXPECT_EQ(hTest->timers().at(TIMER_WORD_CLOCK), 100);
    hTest->timer_tick(TIMER_WORD_CLOCK);
    EXPECT_EQ(hTestClock2->caption().size(), 11u);
    click(1350);  // Clear
    EXPECT_TRUE(hTest->timers().empty());
    EXPECT_EQ(hTestReWord->text(), u"");
    EXPECT_EQ(hTestResult->caption(), u"0 / 0");
    EXPECT_EQ(hTestClock->caption(), u"0:00:00:000");
}

}  // namespace
