// SPDX-License-Identifier: GPL-2.0-or-later
// The Options menu and the option boxes of the text window: each flips its copy with its mark or
// box, the few extras, the focus, and that none of them checks the text.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "platform/pane.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/menus.h"
#include "ui/options_menu.h"
#include "ui/window_state.h"
#include "ui/windows.h"

namespace {

using platform::MenuItem;

constexpr int ID_TREAT_AS_UNKNOWN = 9850;
constexpr int ID_WRAP_BOX = 1243;
constexpr int ID_COLOR_RARE_BOX = 1268;
constexpr int ID_RARE_LEGEND = 1270;

// The three ranges are closed and leave gaps at 9821 to 9825 and 9830 to 9847. So 9820 and 9826
// pass, while 9822 fails all three tests.
bool in_options_ranges(int id) {
    return (id >= 9806 && id <= 9820) || (id >= 9826 && id <= 9829) || (id >= 9848 && id <= 9922);
}

// The text window of the Bulgarian edition; checks of the text pane are counted, not run.
class OptionsMenu : public test::TextWindowTest {
protected:
    // The handler added under the text pane's id only raises checks_. It captures this, so the
    // count belongs to the fixture of the running test.
    void open(bool maintainer) {
        open_text_window(maintainer);
        text_window_commands().add(ID_TEXT_PANE, [this] { ++checks_; });
    }
    // The menu bar as it is with every list loaded.
    void full_menu(bool maintainer) {
        MenuContext c;
        c.maintainer = maintainer;
        // Answering true for every name keeps any entry that depends on a loaded list from being
        // held back.
        c.loaded = [](std::string_view) { return true; };
        // A name without a copy reads as 0, so the builder sees it as switched off instead of
        // failing.
        c.copy = [](std::string_view name) { return copy_by_name(name).value_or(0); };
        hBig->set_menu(build_text_window_menu(c));
    }
    // The tests call this again after each choice instead of keeping the pointer, so they read the
    // state the choice left behind.
    const MenuItem* entry(int id) { return platform::find_menu_item(hBig->menu(), id); }
    // A cast to a reference throws std::bad_cast when the pane is of another type, so a wrong
    // backend ends the test at once instead of giving a null pointer.
    platform::MemoryPane& text_pane() { return dynamic_cast<platform::MemoryPane&>(*hBigReRight); }

    // GoogleTest builds a new fixture object for each test, so the count starts at 0 every time.
    int checks_ = 0;
};

TEST_F(OptionsMenu, EveryItemOfTheMaintainersMenuFlipsItsCopyAndMarkTogether) {
    open(true);
    // This has to come before full_menu, which builds the entries from the copies. With 0 here the
    // case item would be greyed and would ignore the choices below.
    gl_TREAT_AS_UNKNOWN = 1;  // 9851 is chosen too
    full_menu(true);
    std::map<int, std::string_view> copies;
    // Keyed by id, so a repeated id in the table would shrink the map and upset the size
    // comparison further down.
    for (const option_item& i : option_items()) copies[i.id] = i.copy;
    const MenuItem* options = nullptr;
    for (const MenuItem& m : hBig->menu()) {
        if (m.label == u"Опции") options = &m;
    }
    ASSERT_NE(options, nullptr);
    std::vector<int> ids;
    // A lambda cannot name itself, so it is handed to itself as self. Only command entries give an
    // id, but the walk goes down into the children of every entry, whatever its type.
    const auto collect = [&ids](const platform::Menu& menu, auto&& self) -> void {
        for (const MenuItem& item : menu) {
            if (item.type == MenuItem::Type::command) ids.push_back(item.id);
            self(item.items, self);
        }
    };
    collect(options->items, collect);
    EXPECT_EQ(ids.size(), copies.size()) << "the whole tree is built";
    const std::u16string report = u"the last report";
    hBigReLeft->set_text(report);

    for (int id : ids) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(copies.contains(id));
        ASSERT_TRUE(text_window_commands().has(id));
        std::int8_t* flag = option_flag(copies[id]);
        ASSERT_NE(flag, nullptr);
        const std::int8_t before = *flag;
        const bool mark = entry(id)->checked;
        ASSERT_EQ(mark, before != 0) << "the window shows the copy";
        hBig->choose_menu_item(id);
        // The expected value comes from the state before the choice: a copy of 0 must become 1,
        // and a nonzero one 0.
        EXPECT_EQ(*flag, before != 0 ? 0 : 1);
        EXPECT_EQ(entry(id)->checked, *flag != 0);
        // The second choice puts the option back, so later ids meet the menu as it was built. This
        // matters for an option that greys another entry.
        hBig->choose_menu_item(id);
        EXPECT_EQ(*flag, before);
        EXPECT_EQ(entry(id)->checked, mark);
    }
    EXPECT_EQ(checks_, 0) << "no option checks the text";
    EXPECT_EQ(hBigReLeft->text(), report);
}

TEST_F(OptionsMenu, TheTableHoldsTheOptionsTreeWithinItsRangesAndEveryCopyIsAByte) {
    std::set<int> seen;
    for (const option_item& i : option_items()) {
        SCOPED_TRACE(i.id);
        EXPECT_TRUE(in_options_ranges(i.id));
        // The insert reports false for an id already in the set, which is how a duplicate row
        // shows up.
        EXPECT_TRUE(seen.insert(i.id).second) << "once";
        EXPECT_NE(option_flag(i.copy), nullptr) << i.copy;
    }
    for (int id : {9826, 9851, 9870, 9886, 9905, 9922, 9859}) EXPECT_TRUE(seen.contains(id)) << id;
    // These ids lie in the gaps between the ranges that in_options_ranges accepts.
    for (int id : {9821, 9822, 9830, 9823}) EXPECT_FALSE(seen.contains(id)) << "Modules: " << id;
}

TEST_F(OptionsMenu, PunctuationAndInfoDownSetTheirSavedCopiesAndInfoDownLaysOutAgain) {
    open(false);
    for (const int id : {ID_CHECK_PUNCTUATION, ID_PRINT_DOWN}) {
        // References picked by id let one loop body drive both options and write straight to the
        // real copies.
        std::int8_t& flag = id == ID_CHECK_PUNCTUATION ? gl_CHECK_PUNCTUATION : gl_PRINT_DOWN;
        std::int8_t& saved =
            id == ID_CHECK_PUNCTUATION ? gl_CHECK_PUNCTUATION_save : gl_PRINT_DOWN_save;
        SCOPED_TRACE(id);
        // The flag as the user left it, then as a view forced it against the saved choice.
        for (const auto& [was, saved_was] :
             {std::pair{0, 0}, std::pair{1, 1}, std::pair{0, 1}, std::pair{1, 0}}) {
            flag = static_cast<std::int8_t>(was);
            saved = static_cast<std::int8_t>(saved_was);
            // Writing the flag does not touch the menu, so the mark is set by hand to start in
            // step with it.
            hBig->set_menu_checked(id, was != 0);
            hBig->choose_menu_item(id);
            EXPECT_EQ(flag, 1 - was);
            // The saved copy must take the flag's new value, not flip on its own. From flag 0 and
            // saved 1 both end as 1; flipping the saved one would give 0.
            EXPECT_EQ(saved, flag);
            EXPECT_EQ(entry(id)->checked, flag != 0);
        }
    }
    hBig->set_geometry({0, 0, 1190, 832});
    const platform::Rect laid_out = hBigReLeft->geometry();
    // The pane is pushed out of place on purpose. It can only match the recorded rectangle again
    // if the choice lays the window out.
    hBigReLeft->set_geometry({0, 0, 5, 5});
    hBig->choose_menu_item(ID_PRINT_DOWN);
    EXPECT_EQ(hBigReLeft->geometry(), laid_out);
}

TEST_F(OptionsMenu, FrequencyListOfAllWordsGreysItsCaseItemAndKeepsItsCopy) {
    open(false);
    gl_TREAT_AS_UNKNOWN = 1;
    full_menu(false);
    ASSERT_TRUE(entry(ID_TREAT_AS_UNKNOWN_CASE)->enabled);
    hBig->choose_menu_item(ID_TREAT_AS_UNKNOWN_CASE);
    // Taken after one flip, so the later comparisons guard a value the user chose.
    const std::int8_t kept = gl_TREAT_AS_UNKNOWN_CASE;
    hBig->choose_menu_item(ID_TREAT_AS_UNKNOWN);
    EXPECT_EQ(gl_TREAT_AS_UNKNOWN, 0);
    EXPECT_FALSE(entry(ID_TREAT_AS_UNKNOWN_CASE)->enabled);
    EXPECT_EQ(gl_TREAT_AS_UNKNOWN_CASE, kept);
    hBig->choose_menu_item(ID_TREAT_AS_UNKNOWN_CASE);
    EXPECT_EQ(gl_TREAT_AS_UNKNOWN_CASE, kept) << "a greyed item does nothing";
    hBig->choose_menu_item(ID_TREAT_AS_UNKNOWN);
    EXPECT_TRUE(entry(ID_TREAT_AS_UNKNOWN_CASE)->enabled);
    EXPECT_EQ(gl_TREAT_AS_UNKNOWN_CASE, kept);
}

TEST_F(OptionsMenu, OnlyTheWordSelectionItemsLeaveTheFocus) {
    open(false);
    struct Case {
        int id;
        bool leaves;
    };
    for (const Case c : {Case{9905, true}, Case{9904, true}, Case{9807, false}, Case{9870, false},
                         Case{9806, false}}) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(entry(c.id), nullptr);
        // Each case starts from the bottom pane, so a focus moved by the case before cannot decide
        // the result.
        SetFocusKIV(hBigReBot);
        hBig->choose_menu_item(c.id);
        EXPECT_EQ(platform::focused_window(), c.leaves ? hBigReBot : hBigReRight);
        // hReFocus must agree with the platform's own focus: the bottom pane for 9905, the text
        // pane for 9807.
        EXPECT_EQ(hReFocus, c.leaves ? hBigReBot : hBigReRight);
    }
}

TEST_F(OptionsMenu, EachBoxSetsItsCopyFromItsStateAndFocusesTheTextPane) {
    open(false);
    struct Case {
        int id;
        std::int8_t* copy;
    };
    const Case cases[] = {
        {1015, &gl_SPELL_UPPERCASE}, {1246, &gl_REAL_TIME},         {1247, &gl_TRANSLATE_CLIPBOARD},
        {1265, &gl_TEXT_COLORING},   {1267, &gl_PARSE_LATIN_WORDS}, {1268, &gl_COLOR_RARE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        platform::Window* box = hBig->child(c.id);
        ASSERT_TRUE(box->enabled());
        // Two clicks take the box through both states, whichever it starts in.
        for (int round = 0; round < 2; ++round) {
            SetFocusKIV(hBigReLeft);
            box->click();
            EXPECT_EQ(*c.copy, box->checked() ? 1 : 0);
            EXPECT_EQ(platform::focused_window(), hBigReRight);
        }
    }
    EXPECT_EQ(checks_, 0);
}

TEST_F(OptionsMenu, TypingChecksOnlyWhileRealTimeIsTicked) {
    open(false);
    platform::Window* box = hBig->child(ID_REAL_TIME);
    // Clicking only when unticked gives a known start, and goes through the box's own handler so
    // that the copy follows.
    if (!box->checked()) box->click();
    text_pane().user_types(u"а");
    EXPECT_EQ(checks_, 1);
    box->click();
    EXPECT_EQ(gl_REAL_TIME, 0);
    text_pane().user_types(u"б");
    text_pane().user_types(u"в");
    // The count stays at 1 from the first letter, although two more were typed.
    EXPECT_EQ(checks_, 1) << "no check while unticked";
    box->click();
    EXPECT_EQ(checks_, 1) << "ticking checks nothing by itself";
    text_pane().user_types(u"г");
    EXPECT_EQ(checks_, 2);
    // Letters typed while unticked still reach the pane; only their checks are left out.
    EXPECT_EQ(hBigReRight->text(), u"абвг");
}

TEST_F(OptionsMenu, RareWordsShowsAndHidesItsLegend) {
    open(false);
    platform::Window* legend = hBig->child(ID_RARE_LEGEND);
    // The legend can only be tested for hiding from a ticked box, so an unticked one is clicked
    // first.
    if (!hBig->child(ID_COLOR_RARE_BOX)->checked()) hBig->child(ID_COLOR_RARE_BOX)->click();
    ASSERT_TRUE(legend->visible());
    hBig->child(ID_COLOR_RARE_BOX)->click();
    EXPECT_FALSE(legend->visible());
    hBig->child(ID_COLOR_RARE_BOX)->click();
    EXPECT_TRUE(legend->visible());
}

TEST_F(OptionsMenu, WordWrapOnlyWrapsTheTextPane) {
    open(false);
    platform::Window* wrap = hBig->child(ID_WRAP_BOX);
    // Both must be on at the start, because the first click is expected to turn wrapping off.
    ASSERT_TRUE(wrap->checked() && hBigReRight->wrap());
    SetFocusKIV(hBigReLeft);
    wrap->click();
    EXPECT_FALSE(hBigReRight->wrap());
    EXPECT_TRUE(hBigReBot->wrap()) << "the bottom pane keeps its own";
    EXPECT_EQ(platform::focused_window(), hBigReLeft) << "the focus stays";
    wrap->click();
    EXPECT_TRUE(hBigReRight->wrap());
}

TEST_F(OptionsMenu, OnSwitchesTheResultPanesNotificationsAndMirrorsTheActiveFlag) {
    open(false);
    platform::Window* on = hBig->child(ID_ACTIVE);
    ASSERT_TRUE(on->enabled());
    for (int round = 0; round < 2; ++round) {
        SetFocusKIV(hBigReRight);
        on->click();
        EXPECT_EQ(gl_BIG_ACTIVE, on->checked() ? 1 : 0);
        const std::uint32_t mask = hBigReLeft->event_mask();
        if (on->checked()) {
            // Each bit is tested alone, so further bits in the mask are allowed while ticked.
            // Unticked, the whole mask must be 0.
            for (const std::uint32_t bit : {platform::EVENT_CHANGE, platform::EVENT_SELECTION,
                                            platform::EVENT_MOUSE, platform::EVENT_DROP_FILES})
                EXPECT_NE(mask & bit, 0u) << bit;
        } else {
            EXPECT_EQ(mask, 0u);
        }
        EXPECT_EQ(platform::focused_window(), hBigReLeft);
    }
}

}  // namespace
