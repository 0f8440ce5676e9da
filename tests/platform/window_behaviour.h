// SPDX-License-Identifier: GPL-2.0-or-later
// tests/platform/window_behaviour.h: what every half's windows, controls, menus and accelerators
// must do, run against each half of the layer.
//
// A half provides Traits with: `Holder` (installs its backend while it lives), and the user's
// acts: `click(Holder&, Window&)`, `choose(Holder&, Window&, int id)` (a menu entry) and
// `press(Holder&, Window& focus, int key, std::uint32_t modifiers)`, and the mouse on a
// dialog's client area: `mouse(Holder&, Window& dialog, const MouseEvent&)`; a half may also check
// what the user sees of the pointer and the focus rectangles with `shows(Holder&, Window& dialog)`;
// a right click at a point of a control's client area: `right_click(Holder&, Window& control, int
// x, int y)`, and the entry the user picks from the next popup menu: `pick(Holder&, int id)`;
// typing into an edit box in place of its text: `type(Holder&, Window& edit, std::u16string_view)`;
// a click on a list box's line, with Ctrl or without: `select(Holder&, Window& list, int index,
// bool ctrl)`, and a double click on one: `double_click(Holder&, Window& list, int index)`; and
// time passing for the window's timers: `let_timers_run(Holder&, Window&, int ms)`; the user
// moving the keyboard focus into an edit box: `focus(Holder&, Window& edit)`.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/focus.h"
#include "platform/pane.h"
#include "platform/window.h"

namespace platform::behaviour {

template <typename Traits>
class WindowBehaviour : public ::testing::Test {
protected:
    typename Traits::Holder holder;
    std::vector<int> commands;

    // A shown dialog with a button, a check box, a label and a pane.
    std::unique_ptr<Window> dialog() {
        auto d = create_window(nullptr, Kind::dialog, 100, u"Прозорец");
        d->set_geometry({10, 10, 400, 300});
        d->own(create_window(d.get(), Kind::button, 1, u"Бутон"))->set_geometry({5, 5, 60, 20});
        d->own(create_window(d.get(), Kind::check_box, 2, u"Кутия"))->set_geometry({5, 30, 90, 20});
        d->own(create_window(d.get(), Kind::label, 3, u"Етикет"))->set_geometry({5, 55, 90, 20});
        d->own(create_pane(d.get(), 4))->set_geometry({5, 80, 300, 100});
        d->set_command_handler([this](int id) { commands.push_back(id); });
        d->set_visible(true);
        return d;
    }
};

TYPED_TEST_SUITE_P(WindowBehaviour);

// An edit box holds the text the user types as its caption; neither it nor a group box sends a
// command when clicked.
TYPED_TEST_P(WindowBehaviour, AnEditBoxHoldsWhatTheUserTypesAndAGroupBoxItsCaption) {
    auto d = this->dialog();
    Window* group = d->own(create_window(d.get(), Kind::group_box, 5, u"Ранг"));
    group->set_geometry({150, 5, 200, 70});
    Window* edit = d->own(create_window(d.get(), Kind::edit, 6, u"1000"));
    edit->set_geometry({160, 25, 80, 20});
    EXPECT_EQ(group->caption(), u"Ранг");
    EXPECT_EQ(edit->kind(), Kind::edit);
    EXPECT_EQ(edit->caption(), u"1000");
    TypeParam::type(this->holder, *edit, u"12a");
    EXPECT_EQ(edit->caption(), u"12a") << "the typed text replaces the old one";
    edit->set_caption(u"");
    EXPECT_EQ(edit->caption(), u"");
    TypeParam::type(this->holder, *edit, u"Кот 7");
    EXPECT_EQ(edit->caption(), u"Кот 7");
    group->set_caption(u"Превод");
    EXPECT_EQ(group->caption(), u"Превод");
    TypeParam::click(this->holder, *edit);
    TypeParam::click(this->holder, *group);
    EXPECT_TRUE(this->commands.empty());
}

// A list box with extended selection: a plain click selects one line, Ctrl adds or drops one, the
// program's own selection counts with the user's, and a double click selects its line alone and
// sends the list's id.
TYPED_TEST_P(WindowBehaviour, AListBoxSelectsAnyLinesAndADoubleClickSendsItsId) {
    auto d = this->dialog();
    Window* list = d->own(create_window(d.get(), Kind::list_box, 7, u""));
    list->set_geometry({150, 80, 200, 150});
    list->set_items({u"(0)  0  Null character", u"(41)  65  A ", u"(42)  66  B ", u"(43)  67  C "});
    ASSERT_EQ(list->items().size(), 4u);
    EXPECT_EQ(list->items()[1], u"(41)  65  A ");
    EXPECT_TRUE(list->selected_items().empty());
    list->set_item_selected(0, true);
    TypeParam::select(this->holder, *list, 2, true);
    EXPECT_EQ(list->selected_items(), (std::vector<int>{0, 2}));
    TypeParam::select(this->holder, *list, 0, true);
    EXPECT_EQ(list->selected_items(), (std::vector<int>{2}));
    TypeParam::select(this->holder, *list, 3, false);
    EXPECT_EQ(list->selected_items(), (std::vector<int>{3}));
    EXPECT_TRUE(this->commands.empty()) << "selecting sends nothing";
    list->set_item_selected(1, true);
    list->set_item_selected(9, true);  // outside the lines
    EXPECT_EQ(list->selected_items(), (std::vector<int>{1, 3}));

    TypeParam::double_click(this->holder, *list, 2);
    EXPECT_EQ(list->selected_items(), (std::vector<int>{2}));
    EXPECT_EQ(this->commands, (std::vector<int>{7}));
    list->set_items({u"едно"});
    EXPECT_TRUE(list->selected_items().empty()) << "new lines start unselected";
    EXPECT_FALSE(list->item_selected(2));
}

TYPED_TEST_P(WindowBehaviour, ControlsKeepTheirCaptionStateAndTooltip) {
    auto d = this->dialog();
    EXPECT_EQ(d->caption(), u"Прозорец");
    Window* button = d->child(1);
    Window* box = d->child(2);
    Window* label = d->child(3);
    ASSERT_TRUE(button && box && label && d->child(4));
    EXPECT_EQ(button->kind(), Kind::button);
    EXPECT_EQ(d->child(4)->kind(), Kind::pane);
    EXPECT_EQ(button->caption(), u"Бутон");
    EXPECT_EQ(label->caption(), u"Етикет");
    label->set_caption(u"(status)");
    EXPECT_EQ(label->caption(), u"(status)");
    EXPECT_TRUE(button->visible()) << "controls start shown";
    button->set_visible(false);
    EXPECT_FALSE(button->visible());
    box->set_checked(true);
    EXPECT_TRUE(box->checked());
    box->set_enabled(false);
    EXPECT_FALSE(box->enabled());
    label->set_tooltip(u"подсказка");
    EXPECT_EQ(label->tooltip(), u"подсказка");
    EXPECT_EQ(button->geometry(), (Rect{5, 5, 60, 20}));
}

TYPED_TEST_P(WindowBehaviour, AClickSendsTheControlsIdToItsWindow) {
    auto d = this->dialog();
    TypeParam::click(this->holder, *d->child(1));
    TypeParam::click(this->holder, *d->child(2));
    EXPECT_EQ(this->commands, (std::vector<int>{1, 2}));
    EXPECT_TRUE(d->child(2)->checked()) << "the box flips";
    TypeParam::click(this->holder, *d->child(2));
    EXPECT_FALSE(d->child(2)->checked());
    d->child(1)->set_enabled(false);
    TypeParam::click(this->holder, *d->child(1));
    EXPECT_EQ(this->commands.size(), 3u) << "a greyed button sends nothing";
}

TYPED_TEST_P(WindowBehaviour, MenusByIdWithMarksGreySeparatorsAndSubMenus) {
    auto d = this->dialog();
    d->set_menu({menu_submenu(u"Файл", {menu_command(11, u"Отвори\tCtrl+O"), menu_separator(),
                                        menu_submenu(u"Още", {menu_command(12, u"Дълбоко")}),
                                        menu_command(13, u"Махни")})});
    d->set_menu_checked(12, true);
    EXPECT_TRUE(find_menu_item(d->menu(), 12)->checked);
    d->set_menu_enabled(11, false);
    d->remove_menu_item(13);
    EXPECT_EQ(find_menu_item(d->menu(), 13), nullptr);
    ASSERT_EQ(d->menu()[0].items.size(), 3u);
    EXPECT_EQ(d->menu()[0].items[1].type, MenuItem::Type::separator);
    d->set_menu_label(12, u"Ново");
    EXPECT_EQ(find_menu_item(d->menu(), 12)->label, u"Ново");
    d->set_menu_checked(99, true);  // an id the menu lacks

    TypeParam::choose(this->holder, *d, 11);
    TypeParam::choose(this->holder, *d, 12);
    EXPECT_EQ(this->commands, std::vector<int>{12}) << "the greyed entry sends nothing";
}

TYPED_TEST_P(WindowBehaviour, AcceleratorsSendTheirCommandWhicheverWindowHasTheKeyboard) {
    auto d = this->dialog();
    std::vector<int> sent;
    set_accelerators({{KEY_ESCAPE, 0, 40065},
                      {'O', MOD_CTRL, 40062},
                      {KEY_F1 + 8, MOD_CTRL | MOD_ALT | MOD_SHIFT, 40052}},
                     [&sent](int id) { sent.push_back(id); });
    Window* pane = d->child(4);
    TypeParam::press(this->holder, *pane, KEY_ESCAPE, 0);
    TypeParam::press(this->holder, *pane, 'O', MOD_CTRL);
    TypeParam::press(this->holder, *pane, 'O', 0);
    TypeParam::press(this->holder, *pane, KEY_F1 + 8, MOD_CTRL | MOD_ALT | MOD_SHIFT);
    TypeParam::press(this->holder, *pane, KEY_F1 + 8, MOD_CTRL);
    EXPECT_EQ(sent, (std::vector<int>{40065, 40062, 40052}));
    set_accelerators({}, nullptr);
}

TYPED_TEST_P(WindowBehaviour, ANewSizeLaysTheWindowOutAndCloseAsksItsHandler) {
    auto d = this->dialog();
    int layouts = 0;
    d->set_resize_handler([&layouts] { ++layouts; });
    d->set_geometry({30, 30, 400, 300});
    EXPECT_EQ(layouts, 0) << "a move is no resize";
    d->set_geometry({30, 30, 500, 320});
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(d->client_rect().width, 500);
    int closes = 0;
    d->set_close_handler([&closes] { ++closes; });
    d->request_close();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(is_window(d.get())) << "only the handler destroys";
    Window* button = d->child(1);
    d.reset();
    EXPECT_FALSE(is_window(button)) << "the controls go with their window";
}

// The mouse on the background reaches the window with its key-state word; focus rectangles are
// drawn in exclusive-or; a sizing pointer lasts until the next move; one window holds the capture.
TYPED_TEST_P(WindowBehaviour, TheMouseOnTheBackgroundReachesTheWindowWithItsKeys) {
    auto d = this->dialog();
    std::vector<MouseEvent> seen;
    d->set_mouse_handler([&seen](const MouseEvent& e) { seen.push_back(e); });
    using A = MouseEvent::Action;
    const std::vector<MouseEvent> acts = {
        {A::left_down, 320, 200, MOUSE_LEFT}, {A::move, 330, 210, MOUSE_LEFT},
        {A::left_up, 330, 210, MOUSE_SHIFT},  {A::right_up, 340, 220, MOUSE_CTRL},
        {A::middle_up, 350, 230, 0},
    };
    for (const MouseEvent& e : acts) TypeParam::mouse(this->holder, *d, e);
    EXPECT_EQ(seen, acts);

    d->set_cursor(Cursor::size_we);
    TypeParam::shows(this->holder, *d);
    TypeParam::mouse(this->holder, *d, {A::move, 300, 200, 0});
    EXPECT_EQ(d->cursor(), Cursor::arrow) << "a move starts again from the arrow";

    const Rect band{100, 80, 3, 100};
    d->draw_focus_rect(band);
    d->draw_focus_rect({100, 90, 3, 100});
    d->draw_focus_rect(band);
    EXPECT_EQ(d->focus_rects(), (std::vector<Rect>{{100, 90, 3, 100}}));
    TypeParam::shows(this->holder, *d);
    d->draw_focus_rect({100, 90, 3, 100});
    EXPECT_TRUE(d->focus_rects().empty()) << "drawn twice is erased";
    TypeParam::shows(this->holder, *d);

    auto other = this->dialog();
    d->capture_mouse();
    EXPECT_EQ(mouse_capture(), d.get());
    other->capture_mouse();
    EXPECT_EQ(mouse_capture(), other.get()) << "one window at a time";
    d->release_mouse();
    EXPECT_EQ(mouse_capture(), other.get()) << "only the holder releases";
    other.reset();
    EXPECT_EQ(mouse_capture(), nullptr);
}

TYPED_TEST_P(WindowBehaviour, ARightClickAsksTheWindowForAMenuAtItsScreenPoint) {
    auto d = this->dialog();
    std::vector<std::pair<int, int>> asked;
    d->set_context_menu_handler([&asked](int x, int y) {
        asked.emplace_back(x, y);
        return true;
    });
    Window* button = d->child(1);
    Window* pane = d->child(4);
    TypeParam::right_click(this->holder, *pane, 7, 9);
    TypeParam::right_click(this->holder, *button, 3, 4);
    ASSERT_EQ(asked.size(), 2u) << "a pane and a button both ask their window";
    const Rect p = pane->screen_rect();
    const Rect b = button->screen_rect();
    EXPECT_EQ(asked[0], std::make_pair(p.x + 7, p.y + 9));
    EXPECT_EQ(asked[1], std::make_pair(b.x + 3, b.y + 4));
    EXPECT_EQ(p.x - b.x, 0) << "the controls keep their places relative to one another";
    EXPECT_EQ(p.y - b.y, 75);
    EXPECT_EQ(p.width, 300);
    EXPECT_EQ(p.height, 100);
}

TYPED_TEST_P(WindowBehaviour, APopupMenuAnswersTheChosenCommandAndNothingForAGreyedOne) {
    auto d = this->dialog();
    Menu menu = {menu_command(21, u"Копирай"), menu_separator(), menu_command(22, u"Отмени"),
                 menu_submenu(u"Знаци", {menu_command(23, u"—")})};
    menu[2].enabled = false;
    const Rect r = d->screen_rect();
    TypeParam::pick(this->holder, 21);
    EXPECT_EQ(popup_menu(d.get(), menu, r.x + 20, r.y + 20), 21);
    TypeParam::pick(this->holder, 22);
    EXPECT_EQ(popup_menu(d.get(), menu, r.x + 20, r.y + 20), 0);
    EXPECT_TRUE(this->commands.empty()) << "the owner gets no command by itself";
}

TYPED_TEST_P(WindowBehaviour, AMenuInColumnsAnswersTheChosenCommandAsAnyMenuDoes) {
    auto d = this->dialog();
    Menu menu = {menu_command(31, u"da11"), menu_command(32, u"da12"), menu_separator(),
                 menu_command(33, u"da13"), menu_command(41, u"da21"), menu_command(42, u"da22")};
    menu[4].column_break = true;
    menu[5].enabled = false;
    const Rect r = d->screen_rect();
    for (const int id : {31, 41}) {
        TypeParam::pick(this->holder, id);
        EXPECT_EQ(popup_menu(d.get(), menu, r.x + 20, r.y + 20), id);
    }
    TypeParam::pick(this->holder, 42);
    EXPECT_EQ(popup_menu(d.get(), menu, r.x + 20, r.y + 20), 0) << "a greyed item";
    EXPECT_TRUE(this->commands.empty());
}

// A running timer ticks into its window's handler with its id; a killed one stops ticking, and
// setting a timer again keeps one timer of that id.
TYPED_TEST_P(WindowBehaviour, RunningTimersTickIntoTheirWindowUntilKilled) {
    auto d = this->dialog();
    std::vector<int> ticks;
    d->set_timer_handler([&ticks](int id) { ticks.push_back(id); });
    d->set_timer(7, 20);
    d->set_timer(7, 20);
    d->set_timer(8, 20);
    EXPECT_EQ(d->timers().size(), 2u);
    TypeParam::let_timers_run(this->holder, *d, 200);
    EXPECT_NE(std::count(ticks.begin(), ticks.end(), 7), 0);
    EXPECT_NE(std::count(ticks.begin(), ticks.end(), 8), 0);
    d->kill_timer(7);
    d->kill_timer(8);
    ticks.clear();
    TypeParam::let_timers_run(this->holder, *d, 100);
    EXPECT_TRUE(ticks.empty());
    d->timer_tick(8);
    EXPECT_TRUE(ticks.empty()) << "a stopped timer's tick is not delivered";
}

// An edit box that gains the focus, from the user or from the program, tells its handler once;
// keeping the focus tells nothing more.
TYPED_TEST_P(WindowBehaviour, AnEditBoxGainingTheFocusTellsItsHandlerOnce) {
    auto d = this->dialog();
    Window* edit = d->own(create_window(d.get(), Kind::edit, 6, u""));
    edit->set_geometry({160, 25, 80, 20});
    int told = 0;
    set_focus_handler(edit, [&told] { ++told; });
    TypeParam::focus(this->holder, *edit);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(focused_window(), edit);
    set_focus(edit);
    EXPECT_EQ(told, 1) << "it kept the focus";
    set_focus(d->child(4));
    set_focus(edit);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(focused_window(), edit);
}

REGISTER_TYPED_TEST_SUITE_P(WindowBehaviour, ControlsKeepTheirCaptionStateAndTooltip,
                            AnEditBoxGainingTheFocusTellsItsHandlerOnce,
                            RunningTimersTickIntoTheirWindowUntilKilled,
                            AnEditBoxHoldsWhatTheUserTypesAndAGroupBoxItsCaption,
                            AListBoxSelectsAnyLinesAndADoubleClickSendsItsId,
                            AClickSendsTheControlsIdToItsWindow,
                            MenusByIdWithMarksGreySeparatorsAndSubMenus,
                            AcceleratorsSendTheirCommandWhicheverWindowHasTheKeyboard,
                            ANewSizeLaysTheWindowOutAndCloseAsksItsHandler,
                            TheMouseOnTheBackgroundReachesTheWindowWithItsKeys,
                            ARightClickAsksTheWindowForAMenuAtItsScreenPoint,
                            APopupMenuAnswersTheChosenCommandAndNothingForAGreyedOne,
                            AMenuInColumnsAnswersTheChosenCommandAsAnyMenuDoes);

}  // namespace platform::behaviour
