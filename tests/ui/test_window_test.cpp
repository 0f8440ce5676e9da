// SPDX-License-Identifier: GPL-2.0-or-later
// The vocabulary test window over the in-memory platform: its template, its opening from the
// Modules menu and its closing, its check-box couplings, the listings and emptying of the
// tested-word lists, and its layout.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "ui/speech_commands.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "session/startup.h"
#include "tests/support/files.h"
#include "tests/support/test_list.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/dictionary_window.h"
#include "ui/context_menus.h"
#include "ui/find_replace.h"
#include "ui/result_clicks.h"
#include "ui/templates.h"
#include "ui/test_window.h"
#include "ui/window_state.h"
#include "vocabtest/test.h"
#include "vocabtest/tested_lists.h"

namespace {

// The counts pin the control table as a whole: 48 rows with an id and 8 without make 56 controls,
// so adding or removing a control means changing these numbers too.
TEST(TestWindowTemplate, HoldsTheControlsHandlesAndTooltipsOfTheWindow) {
    const template_head& head = template_of(TEMPLATE_TEST);
    EXPECT_EQ(head.width, 475);
    EXPECT_EQ(head.height, 340);
    EXPECT_EQ(head.caption, u"");
    int with_id = 0, without_id = 0, tooltips = 0, groups = 0;
    // A set keeps each handle name once, so two rows sharing one name would bring the size below
    // the number of rows that have a handle. Rows whose handle is empty or "-" stay out of it.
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
    // The window's right edge meets the desktop's: 1920 - 712 = 1208. Down the screen it is 1040 -
    // 552 - 40 = 448, and with the last argument true 1040 - 552 - 165 = 323.
    EXPECT_EQ(test_window_place(desktop, window, false), (platform::Rect{1208, 448, 712, 552}));
    EXPECT_EQ(test_window_place(desktop, window, true), (platform::Rect{1208, 323, 712, 552}));
}

class TestWindow : public test::TextWindowTest {
protected:
    // The text window comes first, because the Modules item is a command of hBig. The test window
    // is left to each test to open, so a test can set globals or word lists before that.
    void SetUp() override {
        TextWindowTest::SetUp();
        open_text_window(false);
        // A hidden text window is closed together with the test window, so it is shown here. The
        // test of that rule hides it again itself.
        hBig->set_visible(true);
        // A word shown by the test goes into the text pane; its check is not the concern here.
        text_window_commands().add(ID_TEXT_PANE, [] {});
        KIVtitleT = u"Тест";
        // The hooks are filled before a test body runs, since close_english_test is called through
        // its pointer there.
        open_english_test = open_test_window;
        close_english_test = close_test_window;
        // One pool backs the tested-word lists, and each list gets its own run of 5000 records.
        // The pool must have its full size before the loop takes addresses in it: growing it later
        // could move the records and leave items dangling. 30,000 records are enough for six
        // lists.
        arl.assign(30'000, arl_rec{});
        arl_nd = 0;
        for (int list = LIST_B_ENGLISH_TESTED_EASY; list <= LIST_B_ENGLISH_TESTED_SESSION_HARD;
             ++list) {
            b_glob_rec& d = b_glob[static_cast<std::size_t>(list)];
            // The first list starts at record 0, the second at 5000, and so on, because arl_nd
            // moves on by the room of each list.
            d.items = arl.data() + arl_nd;
            d.count = 0;
            d.room = 5000;
            arl_nd += 5000;
        }
    }
    // wl_english with the one word "fish" of rank 1, which set 0 translates.
    void TestList_words() {
        // The rank is stored as text. A test that wants these words calls this before it starts a
        // new test in the window.
        words_.add("fish", std::string("1"));
        words_.install(m_glob[LIST_WL_ENGLISH]);
        fish_.add("fish", test::cp("риба"));
        fish_.install(c_glob[0]);
    }
    // Members rather than locals of TestList_words, so both lists last as long as the test that
    // installed them.
    test::TestList words_, fish_;
    // The Modules item (the menu shows it only when the corpus sets are loaded).
    void choose_test_item() { hBig->command(ID_ENGLISH_TEST); }
    // Looks the control up in hTest, so the test window must be open before child or click is
    // used.
    static platform::Window* child(int id) { return hTest->child(id); }
    static void click(int id) { child(id)->click(); }
};

TEST_F(TestWindow, TheModulesItemOpensOneWindowAndUntickingSavesTheRangeAndClosesIt) {
    choose_test_item();
    // An assertion that ends the test, because the lines below read through hTest and its
    // controls.
    ASSERT_TRUE(platform::is_window(hTest));
    // Kept to prove that a second open brings back the same window instead of creating another.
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
    // The range makes a full round trip: typed here, written by the closer as two lines, "500" and
    // "3000", and read into the boxes of the next window.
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

// Each click toggles a box, so the state left by one step is the start of the next. The steps
// cannot be reordered without changing what is expected.
TEST_F(TestWindow, CheckBoxesCoupleAsTheWindowSays) {
    open_test_window();
    // Blind brings Sound with it: the one click sets both boxes and both globals.
    click(1331);  // Blind
    EXPECT_EQ(gl_TEST_BLIND, 1);
    EXPECT_TRUE(hTestSound->checked());
    EXPECT_EQ(gl_TEST_SOUND, 1);
    // En is ticked first so that turning Lemma only off has two boxes to clear, Blind and En. The
    // same click moves the focus to hTestReMid.
    click(1332);  // En
    click(1327);  // Lemma only off
    EXPECT_FALSE(hTestBlind->checked());
    EXPECT_FALSE(hTestBlindEn->checked());
    EXPECT_EQ(gl_TEST_BLIND + gl_TEST_BLIND_EN, 0);
    EXPECT_EQ(platform::focused_window(), hTestReMid);

    // Both panes are filled beforehand, so finding them empty after the click shows that turning
    // Show off clears them.
    hTestReBot->set_text(u"кандидати");
    hTestReLeft->set_text(u"статия");
    click(1348);  // Show off
    EXPECT_EQ(hTestReBot->background(), TEST_BOTTOM_OFF_COLOUR);
    EXPECT_EQ(hTestReBot->text(), u"");
    EXPECT_EQ(hTestReLeft->text(), u"");
    EXPECT_FALSE(hTestShowRtf->enabled());
    EXPECT_FALSE(hTestShowMoreTrans->enabled());
    // The second click brings back the colour and the enabled boxes. The texts cleared by the
    // first are not checked again.
    click(1348);
    EXPECT_EQ(hTestReBot->background(), bkgcolor3);
    EXPECT_TRUE(hTestShowRtf->enabled());

    click(1349);  // From file
    EXPECT_FALSE(hTestFrom->enabled());
    EXPECT_FALSE(hTestTo->enabled());
    click(1349);
    EXPECT_TRUE(hTestFrom->enabled());

    // The label and gl_TEST_4 move together, from 4 to 3 and back to 4.
    click(1337);
    EXPECT_EQ(hTestLabel4->caption(), u"3");
    EXPECT_EQ(gl_TEST_4, 3);
    click(1337);
    EXPECT_EQ(hTestLabel4->caption(), u"4");
    EXPECT_EQ(gl_TEST_4, 4);
}

TEST_F(TestWindow, ListButtonsShowAndEmptyTheTestedLists) {
    open_test_window();
    // A known text in the pane shows that listing empty lists opens a box and leaves the pane as
    // it was.
    hTestReBot->set_text(u"as it was");
    click(1318);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"Няма добавени думи (празен файл).");
    EXPECT_EQ(hTestReBot->text(), u"as it was");

    // Adding a word twice gives one entry with a tally. The heading counts entries, hence "H A R
    // D: 1", and the line shows the tally, hence "fish 2".
    add_to_tested("fish", LIST_B_ENGLISH_TESTED_SESSION_HARD);
    add_to_tested("fish", LIST_B_ENGLISH_TESTED_SESSION_HARD);
    click(1318);
    EXPECT_EQ(hTestReBot->text(), u"H A R D: 1\r1. fish 2\r\rE A S Y: 0\r\rA L L: 0\r");

    add_to_tested("salt", LIST_B_ENGLISH_TESTED_EASY);
    // With No the list and its file both stay. The file check also shows that add_to_tested has
    // already written the word to disk, as "salt 1".
    platform::memory_backend().script_answers({platform::IDNO});
    click(1328);
    EXPECT_EQ(b_glob[LIST_B_ENGLISH_TESTED_EASY].count, 1);
    EXPECT_EQ(test::read_file(data_.path() / "b_english_tested_easy.txt"), "salt 1\r\n");
    platform::memory_backend().script_answers({platform::IDYES});
    click(1328);
    // One Yes empties every list in the range, not just the easy one, so the loop also covers the
    // hard list that holds "fish".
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
        // The layout is worked out again for each size, from a smaller window to a large one, and
        // the same gaps in pixels must come out: 4 between the panes, 3 at the right edge and 2
        // above the status line.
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
    // Taken after the last round of the loop, so the splitter is moved in the window of 1400 by
    // 900.
    const int left_width = hTestReLeft->geometry().width;
    // A negative step widens the left pane: -120 makes it 120 pixels wider, while the gap stays at
    // 4.
    size_test_less(hTest, -120);
    EXPECT_EQ(hTestReLeft->geometry().width, left_width + 120);
    EXPECT_EQ(gl_test_splitter_width, 4);
}

TEST_F(TestWindow, ClosingWithEveryOtherWindowHiddenClosesTheTextWindowToo) {
    // Two rounds differ in one thing, whether hBig is visible. Visible, it outlives the test
    // window; hidden, it is closed along with it.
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
    // Put in so that the right click on Clear has a word to remove besides setting the size to 960
    // by 720.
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
    // The caption here is "Canceled!", while moving the mouse over the status line writes
    // "CANCELED!". The spelling tells which of the two ways set gl_cancel.
    right_click(hTestLabelBot);
    EXPECT_EQ(gl_cancel, 1);
    EXPECT_EQ(hTestLabelBot->caption(), u"Canceled!");
}

TEST_F(TestWindow, NewTestStartsTheWindowsTimersAndClearStopsThem) {
    // The lists must be in place before New test. With one word of rank 1 and the range 1 to 1,
    // the word shown can only be "fish".
    TestList_words();
    open_test_window();
    hTestFrom->set_caption(u"1");
    hTestTo->set_caption(u"1");
    click(1339);  // Consecutive
    click(1312);  // New test
    EXPECT_EQ(hTestReWord->text(), u"1  fish");
    // The values are the intervals in milliseconds: the test clock ticks about three times a
    // second, the word clock ten times.
    EXPECT_EQ(hTest->timers().at(TIMER_TEST_CLOCK), 333);
    EXPECT_EQ(hTest->timers().at(TIMER_WORD_CLOCK), 100);
    hTest->timer_tick(TIMER_WORD_CLOCK);
    // The elapsed time varies from run to run, so only the length is checked: a time written like
    // 0:00:00:000 has 11 characters.
    EXPECT_EQ(hTestClock2->caption().size(), 11u);
    click(1350);  // Clear
    EXPECT_TRUE(hTest->timers().empty());
    EXPECT_EQ(hTestReWord->text(), u"");
    EXPECT_EQ(hTestResult->caption(), u"0 / 0");
    EXPECT_EQ(hTestClock->caption(), u"0:00:00:000");
}

// The selection of the pane clicked last reaches the find box only at 2 to 127 characters, and
// the find window stands right of the test window when there is room; it goes with the window.
TEST_F(TestWindow, FindReplaceOpensBesideTheWindowWithASelectionOfTwoTo127Characters) {
    open_test_window();
    const platform::Rect desktop = platform::desktop_area();
    const platform::Rect r = hTest->geometry();
    // Moved to the desktop's corner so that there is room on the right. Without it the find window
    // might not stand 5 pixels beside this one.
    hTest->set_geometry({desktop.x, desktop.y, r.width, r.height});
    EXPECT_TRUE(hTestFind->enabled());
    // 200 characters are enough to select both 127 and 128, the two sides of the upper limit.
    hTestReBot->set_text(std::u16string(200, u'д'));
    struct Case {
        int length;
        bool reaches;
    };
    for (const Case c : {Case{1, false}, Case{2, true}, Case{127, true}, Case{128, false}}) {
        SCOPED_TRACE(c.length);
        hTestReBot->set_selection(0, c.length);
        hReFocus = hTestReBot;
        click(1326);
        ASSERT_TRUE(platform::is_window(hRepl));
        EXPECT_EQ(hRepl->caption(), u"Търсене");
        EXPECT_EQ(hReplReFind->text(), c.reaches ? std::u16string(c.length, u'д') : u"");
        EXPECT_EQ(platform::focused_window(), hReplReFind);
        EXPECT_EQ(hRepl->geometry().x, hTest->geometry().right() + 5);
        // Closed after each case, so that the next click opens the window and fills the find box
        // afresh.
        close_find_dialog();
    }
    // The edit menu's find in a pane of this window is the window's own button.
    hTestReLeft->set_text(u"вода и вода");
    hTestReLeft->set_selection(0, 4);
    hReFocus = hTestReLeft;
    ContextMenu(ID_CM_FIND);
    ASSERT_TRUE(platform::is_window(hRepl));
    EXPECT_EQ(hReplReFind->text(), u"вода");
    hTest->request_close();
    EXPECT_FALSE(platform::is_window(hRepl)) << "the find window belongs to the test window";
}

TEST_F(TestWindow, InfoOpensTheInfoWindowOnceThroughTheTextWindow) {
    open_test_window();
    // The same pointer after the second click shows that the open info window is kept and not
    // replaced.
    click(1353);
    ASSERT_TRUE(platform::is_window(hInfo));
    const platform::Window* info = hInfo;
    click(1353);
    EXPECT_EQ(hInfo, info);
}

TEST_F(TestWindow, AMouseSelectionInAPaneIsLookedUpButNotInTheAnswerBox) {
    // Static, because the hook is a lambda without captures. It is cleared at the start, since a
    // static keeps its content if the test is run again in one process.
    static std::vector<platform::Pane*> looked_up;
    looked_up.clear();
    click_hook.GetCleanToken = [](platform::Pane* pane, int) { looked_up.push_back(pane); };
    open_test_window();
    for (platform::Pane* pane : {hTestReTop, hTestReWord, hTestReLeft, hTestReBot, hTestReMid}) {
        // The simulated mouse belongs to the in-memory pane, not to the Pane interface, so the
        // cast is needed and checked.
        auto* memory = dynamic_cast<platform::MemoryPane*>(pane);
        ASSERT_NE(memory, nullptr);
        memory->set_text(u"water вода");
        // The second drag ends with the selection it began with.
        for (int twice = 0; twice < 2; ++twice) {
            // Dragging from 0 to 5 selects "water". Two equal drags must give one look-up for each
            // pane.
            memory->user_presses(0);
            memory->user_drags_to(5);
            memory->user_releases();
        }
    }
    const std::vector<platform::Pane*> expected = {hTestReTop, hTestReWord, hTestReLeft,
                                                   hTestReBot};
    EXPECT_EQ(looked_up, expected) << "a selection that did not change, and the answer box, look "
                                      "nothing up";
    // The answer box was clicked last, yet hReFocus still names the pane before it, so a click
    // there does not take over that role.
    EXPECT_EQ(hReFocus, hTestReBot);
}

TEST_F(TestWindow, TheMouseOverTheStatusLineCancelsAndTheGapDragsTheSplitter) {
    using A = platform::MouseEvent::Action;
    open_test_window();
    const platform::Rect left = hTestReLeft->geometry();
    // The gap is 4 pixels wide, so 2 to the right of the left pane is over the splitter. The move
    // must leave gl_cancel alone.
    hTest->mouse({A::move, left.right() + 2, left.y + 10, 0});
    EXPECT_EQ(gl_cancel, 0) << "over the gap, not the status line";
    // Just below the left pane already counts as the status line. No button is held: the move
    // alone cancels.
    hTest->mouse({A::move, left.right() - 1, left.bottom() + 1, 0});
    EXPECT_EQ(gl_cancel, 1);
    EXPECT_EQ(hTestLabelBot->caption(), u"CANCELED!");
    gl_cancel = 0;

    const int y = left.y + left.height / 2;
    // The press is 1 pixel into the gap and the release 61, so the pane grows by the distance
    // dragged, 60. The right pane gives up the space and keeps its 3 pixels to the edge.
    hTest->mouse({A::left_down, left.right() + 1, y, platform::MOUSE_LEFT});
    hTest->mouse({A::move, left.right() + 61, y, platform::MOUSE_LEFT});
    hTest->mouse({A::left_up, left.right() + 61, y, 0});
    EXPECT_EQ(hTestReLeft->geometry().right(), left.right() + 60);
    EXPECT_EQ(hTestReBot->geometry().x - hTestReLeft->geometry().right(), 4);
    EXPECT_EQ(gl_test_splitter_width, 4);
    EXPECT_EQ(hTest->client_rect().width - hTestReBot->geometry().right(), 3);
    EXPECT_EQ(gl_xSizing, 0);
    hTest->set_geometry({0, 0, 1000, 700});
    EXPECT_EQ(hTestReLeft->geometry().right(), left.right() + 60) << "a resize keeps the width";
}

TEST_F(TestWindow, TheMaintainerSeesTheSizesOfEveryLayoutInTheStatusLine) {
    // The window takes the maintainer's settings when these two options hold the same code. They
    // are set before it opens, because the label already differs then: "3" instead of "4".
    OPCOMMON[OPTC_MAINTAINER_CODE].value = MAINTAINER_CODE_OF_TESTS;
    OP[OPT_REGKEY].value = MAINTAINER_CODE_OF_TESTS;
    open_test_window();
    EXPECT_EQ(hTestLabel4->caption(), u"3");
    hTest->set_geometry({0, 0, 900, 650});
    EXPECT_EQ(hTestLabelBot->caption(), u"client: x900 y650  window: x900 y650");
}

TEST_F(TestWindow, TheSpeakItemPronouncesTheFocusedPaneThroughTheSpeechHook) {
    static platform::Pane* spoken = nullptr;
    spoken = nullptr;
    GetCleanTokenAudio = [](platform::Pane* pane) { spoken = pane; };
    open_test_window();
    // hReFocus decides which pane is spoken. The command itself goes to the test window and names
    // none.
    hReFocus = hTestReWord;
    hTest->command(ID_CM_AUDIO);
    EXPECT_EQ(spoken, hTestReWord);
}

}  // namespace
