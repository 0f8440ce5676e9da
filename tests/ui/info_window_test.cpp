// SPDX-License-Identifier: GPL-2.0-or-later
// The info window beside the text window: its place, its panes' info_lookups and its closing.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "platform/memory_pane.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/find_replace.h"
#include "ui/format_menu.h"
#include "ui/info_window.h"
#include "ui/result_clicks.h"
#include "ui/window_state.h"

namespace {

// Checks the info window's placement as pure arithmetic, then opens the window with ID_INFO and
// follows its panes, fonts, clicks and closing through the global handles. The fixture swaps the
// lookup hook for a counter, so a click is judged by whether it starts a lookup. The closing tests
// vary which of the other windows are visible, since that decides whether closing the info window
// also closes the text window or ends the program.
TEST(InfoWindowPlace, RightOfTheTextWindowsWidthAndNarrowerOnAWideDesktop) {
    struct Case {
        const char* name;
        int width;
        int height;
        std::optional<int> text_window;
        platform::Rect expected;
    };
    // With a text window the left edge is its width less 8: 1000 gives 992. The width is what
    // remains of the desktop less 2, plus 8 on the narrower ones: 1280 - 1000 - 2 + 8 = 286 and
    // 1520 - 760 - 2 + 8 = 766, but 1536 - 768 - 2 = 766.
    const Case cases[] = {
        {"no text window", 1280, 1024, std::nullopt, {785, 81, 492, 870}},
        {"a text window 1,000 wide", 1280, 1024, 1000, {992, 81, 286, 870}},
        {"a wide desktop: no extra pixels", 1536, 1024, 768, {760, 81, 766, 870}},
        {"a narrower desktop: 8 extra pixels", 1520, 1024, 760, {752, 81, 766, 870}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(info_window_place(c.width, c.height, c.text_window), c.expected);
    }
}

// Lives outside the fixture because the free function below has no access to a test object.
int info_lookups = 0;
void info_counting_lookup(platform::Pane*, int caller) {
    // A lookup arriving with another caller's number fails whichever test is running.
    EXPECT_EQ(caller, INFO_LOOKUP_CALLER);
    ++info_lookups;
}

class InfoWindow : public test::TextWindowTest {
protected:
    void SetUp() override {
        TextWindowTest::SetUp();
        open_text_window(false);
        // The counter outlives a single test, so it starts again from 0 here and the order of the
        // tests does not matter.
        info_lookups = 0;
        click_hook.GetCleanToken = info_counting_lookup;
    }
};

TEST_F(InfoWindow, TheButtonOpensOneWindowWithTwoPanesSplitByTheRow) {
    hBig->command(ID_INFO);
    platform::Window* first = hInfo;
    hBig->command(ID_INFO);
    ASSERT_TRUE(platform::is_window(hInfo));
    // The second command must find the window already open and keep it, not build another.
    EXPECT_EQ(hInfo, first);
    EXPECT_EQ(hInfo->caption(), u"инфо");
    EXPECT_TRUE(hInfo->visible());
    const platform::Rect top = hInfoReTop->geometry();
    const platform::Rect bottom = hInfoReBot->geometry();
    EXPECT_EQ(top.y, 0);
    // The cast drops the fraction: a client height of 401 gives 240 for the upper pane, and the
    // lower one then starts at 243 after a gap of 3.
    EXPECT_EQ(top.height, static_cast<int>(hInfo->client_rect().height * 0.6));
    EXPECT_EQ(bottom.y, top.height + 3);
    EXPECT_EQ(hInfoReTop->event_mask(), platform::EVENT_MOUSE);
}

// Each pane's font from the info face and its own size (0 or less: the default), medium weight;
// "Шрифт на текущия панел" on a pane starts from that pane's font and replaces it alone.
TEST_F(InfoWindow, ThePanesFontsComeFromTheOptionsAndTheFormatMenuReplacesOne) {
    struct Case {
        std::string_view face;
        std::int8_t top;
        std::int8_t bottom;
        platform::Font expected_top;
        platform::Font expected_bottom;
    };
    const Case cases[] = {
        {"Arial", 12, 9, {u"Arial", 12, 500}, {u"Arial", 9, 500}},
        {"", 0, -3, {u"Microsoft Sans Serif", 10, 500}, {u"Microsoft Sans Serif", 10, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected_top.points);
        // An open info window would be reused by ID_INFO and keep the fonts of the previous case,
        // so it is removed before the options change.
        reset_info_window();
        OP[OPT_FONT_NAME_INFO].str = c.face;
        gl_FONT_SIZE_INFO_TOP = c.top;
        gl_FONT_SIZE_INFO_BOT = c.bottom;
        hBig->command(ID_INFO);
        EXPECT_EQ(hInfoReTop->font(), c.expected_top);
        EXPECT_EQ(hInfoReBot->font(), c.expected_bottom);
        EXPECT_EQ(hFontInfoTop, c.expected_top);
        EXPECT_EQ(hFontInfoBot, c.expected_bottom);
    }
    const platform::Font window_font = hFont;
    const platform::Font chosen{u"Liberation Serif", 14, 400};
    hReFocus = hInfoReBot;
    test::mem().script_fonts({chosen});
    hBig->command(ID_PANE_FONT);
    ASSERT_EQ(test::mem().font_dialogs().size(), 1u);
    // The lower pane still has the font from the last case of the loop, where size -3 fell back to
    // 10, and the dialog has to start from it.
    EXPECT_EQ(test::mem().font_dialogs()[0], (platform::Font{u"Microsoft Sans Serif", 10, 500}));
    EXPECT_EQ(hInfoReBot->font(), chosen);
    EXPECT_EQ(hFontInfoBot, chosen);
    EXPECT_EQ(hInfoReTop->font(), hFontInfoTop) << "only the focused pane";
    EXPECT_EQ(hFont, window_font) << "the window's font stays";
}

TEST_F(InfoWindow, APlainClickStartsNoLookupButMakesThePaneTheTarget) {
    hBig->command(ID_INFO);
    hInfoReTop->set_text(u"дума и друга");
    auto& top = static_cast<platform::MemoryPane&>(*hInfoReTop);
    // Cleared first, so that the pane found here after the click can only have been put there by
    // the click.
    hReFocus = nullptr;
    // The caret already stands where the click lands, so the selection does not change and no
    // lookup may follow.
    top.set_selection(2, 2);
    top.user_clicks(2);
    EXPECT_EQ(info_lookups, 0);
    EXPECT_EQ(hReFocus, hInfoReTop);
    top.user_presses(0);
    // Dragging from 0 to 4 selects "дума". The count is read after the release and must be exactly
    // one.
    top.user_drags_to(4);
    top.user_releases();
    EXPECT_EQ(info_lookups, 1) << "a drag that changed the selection looks the word up";
}

TEST_F(InfoWindow, ClosingItWithTheTextWindowHiddenClosesTheTextWindowToo) {
    hBig->command(ID_INFO);
    // The focus handle points into the window about to close. It has to become null, or later
    // commands would use a destroyed pane.
    hReFocus = hInfoReBot;
    hBig->set_visible(true);
    hInfo->request_close();
    EXPECT_FALSE(platform::is_window(hInfo));
    EXPECT_EQ(hReFocus, nullptr);
    EXPECT_TRUE(platform::is_window(hBig)) << "a visible text window stays";
    // The window is opened again because the first close destroyed it. The only difference in the
    // second round is that the text window is hidden.
    hBig->command(ID_INFO);
    hBig->set_visible(false);
    hInfo->request_close();
    EXPECT_FALSE(platform::is_window(hBig));
}

TEST_F(InfoWindow, ClosingItWithTheTextAndMainWindowsHiddenEndsTheProgram) {
    create_main_window();
    hBig->command(ID_INFO);
    hBig->set_visible(false);
    // A visible main window would be a different case, so the test stops here if that precondition
    // does not hold.
    ASSERT_FALSE(hMain->visible());
    hInfo->request_close();
    EXPECT_FALSE(platform::is_window(hBig));
    EXPECT_FALSE(platform::is_window(hMain));
    // Comparing the whole list also shows that the exit was requested once, not once for each
    // window closed.
    EXPECT_EQ(test::mem().exit_codes(), std::vector<int>{0});
}

TEST_F(InfoWindow, TheProgramsEndTakesTheInfoAndFindWindowsWithIt) {
    create_main_window();
    hBig->command(ID_INFO);
    hBig->command(ID_FIND_REPLACE);
    ASSERT_TRUE(platform::is_window(hInfo) && platform::is_window(hRepl));
    hBig->request_close();  // the main window is hidden: the program ends
    EXPECT_EQ(hInfo, nullptr);
    EXPECT_EQ(hRepl, nullptr);
    // The pane must be gone together with the window that held it.
    EXPECT_FALSE(platform::is_window(hInfoReTop));
    EXPECT_EQ(test::mem().exit_codes(), std::vector<int>{0});
}

}  // namespace
