// SPDX-License-Identifier: GPL-2.0-or-later
// The machine-translation window: its place, its layout, its options menu, boxes, clear button,
// Refresh and the word lookups of its main pane.
#include <gtest/gtest.h>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/machine_window.h"
#include "ui/result_clicks.h"
#include "ui/window_state.h"

namespace {

TEST(MachineWindowPlace, RightEdgeOnTheDesktopsAndBottomFortyPixelsAboveIt) {
    struct Case {
        const char* name;
        platform::Rect desktop;
        platform::Rect window;
        platform::Rect expected;
    };
    // The left edge is desktop x + desktop width - window width, and the top is desktop y +
    // desktop height - 40 - window height. First case: 1920 - 390 = 1530 and 1040 - 40 - 487 =
    // 513. Second: 100 + 1280 - 400 = 980 and 30 + 994 - 40 - 500 = 484.
    const Case cases[] = {
        {"1920 x 1040", {0, 0, 1920, 1040}, {0, 0, 390, 487}, {1530, 513, 390, 487}},
        {"a desktop that does not start at 0",
         {100, 30, 1280, 994},
         {0, 0, 400, 500},
         {980, 484, 400, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(machine_window_place(c.desktop, c.window), c.expected);
    }
}

// The counter lives outside the fixture because counting_lookup is a plain function with no
// fixture object to reach; SetUp puts it back to 0.
int machine_lookups = 0;
void counting_lookup(platform::Pane*, int caller) {
    EXPECT_EQ(caller, MACHINE_LOOKUP_CALLER);
    ++machine_lookups;
}

// The machine-translation window beside a text window whose checks are counted, not run.
class MachineWindow : public test::TextWindowTest {
protected:
    void SetUp() override {
        TextWindowTest::SetUp();
        // The text window comes first, since its command for the text pane is set on the next line
        // and the machine window is then opened beside it.
        open_text_window(false);
        text_window_commands().add(ID_TEXT_PANE, [this] { ++checks_; });
        machine_lookups = 0;
        click_hook.GetCleanToken = counting_lookup;
        ASSERT_TRUE(create_machine_window(true));
        ASSERT_TRUE(platform::is_window(hMachine));
    }
    // The user's mouse actions exist on the memory pane and not on the general handle. The cast to
    // a reference throws if the pane is of another kind.
    platform::MemoryPane& pane() { return dynamic_cast<platform::MemoryPane&>(*hMachineRe); }
    // A missing item is reported as a failure and then counts as unmarked, so the null pointer is
    // never followed.
    bool mark(int id) {
        const platform::MenuItem* item = platform::find_menu_item(hMachine->menu(), id);
        EXPECT_NE(item, nullptr) << id;
        return item != nullptr && item->checked;
    }

    int checks_ = 0;
};

TEST_F(MachineWindow, StandsAtTheDesktopsLowerRightAndIsLaidOutUnderTheFilterBox) {
    const platform::Rect r = hMachine->geometry();
    EXPECT_EQ(r.right(), 1920);
    EXPECT_EQ(r.bottom(), 1000);
    EXPECT_TRUE(hMachine->visible());
    EXPECT_EQ(hMachine->caption(), u"Контекст");
    ASSERT_NE(hMachineReFilter, nullptr);

    // A fixed size followed by a direct call to the layout makes the checks independent of where
    // the window first stood. They compare with the client rectangle, which is the area the
    // children are placed in.
    hMachine->set_geometry({0, 0, 500, 400});
    size_machine(hMachine);
    const platform::Rect client = hMachine->client_rect();
    const platform::Rect filter = hMachineReFilter->geometry();
    const platform::Rect clear = hMachine->child(ID_MACHINE_CLEAR)->geometry();
    const platform::Rect label = hMachine->child(ID_MACHINE_LABEL)->geometry();
    const platform::Rect main = hMachineRe->geometry();
    EXPECT_EQ(clear.y, filter.bottom() + 2);
    EXPECT_EQ(main.x, clear.right() + 2);
    EXPECT_EQ(main.y, filter.bottom() + 2);
    EXPECT_EQ(main.right(), client.right() - 2);
    EXPECT_EQ(label.x, main.x);
    EXPECT_EQ(label.bottom(), client.height - 2);
    EXPECT_EQ(main.bottom(), label.y - 2) << "2 pixels between the pane and the status line";
}

TEST_F(MachineWindow, TheTitleAtCreationFollowsTheMachineTranslationView) {
    // The window made by SetUp has to go first, because the title is chosen when a window is
    // created.
    destroy_machine_window();
    gl_MACHINE_TRANSLATION = 1;
    create_machine_window(false);
    EXPECT_EQ(hMachine->caption(), u"Машинен превод");
    EXPECT_FALSE(hMachine->visible());
    destroy_machine_window();
    // gl_MACHINE_TRANSLATION is still 1 here, so this shows that the corpus option alone turns the
    // title back to the context one.
    OP[OPT_CORPUS_TRANSLATION].value = 1;
    create_machine_window(true);
    EXPECT_EQ(hMachine->caption(), u"Контекст");
}

TEST_F(MachineWindow, TheOptionsMenuAndTheBoxesSetTheirFlags) {
    // The flags are given opposite values before the window is made again, so the marks checked
    // below must come from the flags and not from a fixed default.
    gl_MACH_FAST = 1;
    gl_STRIP_TIMECODE = 0;
    destroy_machine_window();
    create_machine_window(true);
    EXPECT_TRUE(mark(ID_MACHINE_FAST));
    EXPECT_FALSE(mark(ID_MACHINE_STRIP_TIMECODE));
    hMachine->choose_menu_item(ID_MACHINE_FAST);
    EXPECT_EQ(gl_MACH_FAST, 0);
    EXPECT_FALSE(mark(ID_MACHINE_FAST));
    hMachine->choose_menu_item(ID_MACHINE_STRIP_TIMECODE);
    EXPECT_EQ(gl_STRIP_TIMECODE, 1);
    EXPECT_TRUE(mark(ID_MACHINE_STRIP_TIMECODE));

    platform::Window* mixed = hMachine->child(ID_MACHINE_MIXED);
    platform::Window* on = hMachine->child(ID_MACHINE_ON);
    EXPECT_EQ(mixed->caption(), u"Смесен текст");
    // The box's starting state is read and not assumed; the check is that one click turns the flag
    // to the opposite.
    const bool mixed_was = mixed->checked();
    mixed->click();
    EXPECT_EQ(gl_SHOW_PARALLEL_TRANSLATION != 0, !mixed_was);
    const bool on_was = on->checked();
    EXPECT_EQ(on_was, gl_MACHINE_ON != 0);
    on->click();
    EXPECT_EQ(gl_MACHINE_ON != 0, !on_was);
    // The flags outlive the window.
    destroy_machine_window();
    EXPECT_EQ(gl_MACHINE_ON != 0, !on_was);
    EXPECT_EQ(gl_STRIP_TIMECODE, 1);
    EXPECT_EQ(checks_, 0);
}

TEST_F(MachineWindow, RefreshChecksTheUnchangedTextAgainAndClrChecksNothing) {
    hBigReRight->set_text(u"Котката спи.");
    // Zeroed after the text is set, so the count of 2 below comes from the two clicks alone,
    // although the text did not change between them.
    checks_ = 0;
    platform::Window* refresh = hMachine->child(ID_MACHINE_REFRESH);
    refresh->click();
    refresh->click();
    EXPECT_EQ(checks_, 2);
    EXPECT_TRUE(refresh->enabled());
    EXPECT_EQ(platform::focused_window(), refresh);

    hMachineRe->set_text(u"контекст на думата");
    hMachine->child(ID_MACHINE_CLEAR)->click();
    EXPECT_EQ(hMachineRe->text(), u"");
    // Clearing must leave the pane reporting its mouse events, which the word lookup by selection
    // relies on.
    EXPECT_EQ(hMachineRe->event_mask(), platform::EVENT_MOUSE);
    EXPECT_EQ(hReFocus, hMachineRe);
    EXPECT_EQ(checks_, 2);
}

TEST_F(MachineWindow, AMouseSelectionInTheMainPaneLooksTheWordUp) {
    hMachineRe->set_text(u"дума и друга");
    // An empty selection with a click moves the focus but looks nothing up. The drag from 0 to 4
    // then selects "дума", and one lookup has been made once the button is released.
    pane().set_selection(2, 2);
    pane().user_clicks(2);
    EXPECT_EQ(machine_lookups, 0);
    EXPECT_EQ(hReFocus, hMachineRe);
    pane().user_presses(0);
    pane().user_drags_to(4);
    pane().user_releases();
    EXPECT_EQ(machine_lookups, 1);
}

TEST_F(MachineWindow, ARightClickOnEitherPaneShowsTheEditMenu) {
    build_context_menus();
    for (platform::Pane* target : {hMachineRe, hMachineReFilter}) {
        SCOPED_TRACE(target->id());
        // Cleared for each pane, so the check below cannot pass on the focus left by the previous
        // click.
        hReFocus = nullptr;
        right_click(target);
        ASSERT_FALSE(test::mem().popups().empty());
        EXPECT_EQ(hReFocus, target);
    }
}

}  // namespace
