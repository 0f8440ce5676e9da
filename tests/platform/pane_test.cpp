// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/memory_pane.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct Recorder {
    std::vector<PaneEvent> events;
    void attach(Pane& pane) {
        pane.set_listener([this](Pane&, PaneEvent e) { events.push_back(e); });
    }
    int count(PaneEvent e) const {
        int n = 0;
        for (PaneEvent x : events) n += x == e;
        return n;
    }
};

TEST(MemoryPane, ReplacingTheSelection) {
    const struct {
        const char* name;
        std::u16string before;
        std::int32_t start, end;
        std::u16string insert;
        std::u16string after;
        Range caret;
    } cases[] = {
        {"insert at caret", u"abcd", 2, 2, u"XY", u"abXYcd", {4, 4}},
        {"replace middle", u"abcd", 1, 3, u"Z", u"aZd", {2, 2}},
        {"reversed ends", u"abcd", 3, 1, u"Z", u"aZd", {2, 2}},
        {"-1 -1 appends", u"abcd", -1, -1, u"!", u"abcd!", {5, 5}},
        {"end -1 reaches the end", u"abcd", 2, -1, u"Z", u"abZ", {3, 3}},
        {"ends past the text are clamped", u"abcd", 9, 12, u"Z", u"abcdZ", {5, 5}},
        {"delete with empty text", u"abcd", 0, 4, u"", u"", {0, 0}},
        {"CR LF becomes one character", u"ab", 1, 1, u"x\r\ny", u"ax\ryb", {4, 4}},
        {"lone LF becomes CR", u"", 0, 0, u"x\ny\n", u"x\ry\r", {4, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPane pane;
        pane.set_text(c.before);
        pane.set_selection(c.start, c.end);
        pane.replace_selection(c.insert, false);
        EXPECT_EQ(pane.text(), c.after);
        EXPECT_EQ(pane.selection(), c.caret);
        EXPECT_EQ(pane.length(), static_cast<std::int32_t>(c.after.size()));
    }
}

TEST(MemoryPane, WholeTextUsesLoneCrAndCountsEachLineEndOnce) {
    MemoryPane pane;
    pane.set_text(u"one\r\ntwo\nthree\rfour");
    EXPECT_EQ(pane.text(), u"one\rtwo\rthree\rfour");
    EXPECT_EQ(pane.length(), 18);
    EXPECT_EQ(pane.text_range(4, 7), u"two");
    EXPECT_EQ(pane.text_range(14, -1), u"four");
}

TEST(MemoryPane, FormatsMoveWithTheirTextWhenTextIsInsertedBefore) {
    MemoryPane pane;
    pane.set_text(u"red blue");
    CharFormat red;
    red.colour = 0x0000FF;
    red.bold = true;
    pane.set_format(0, 3, FORMAT_COLOUR | FORMAT_BOLD, red);
    pane.set_selection(0, 0);
    pane.replace_selection(u">> ", false);
    EXPECT_EQ(pane.text(), u">> red blue");
    // The inserted text takes the format of the first character: it was put at position 0.
    EXPECT_EQ(pane.format_at(3).colour, 0x0000FFu);
    EXPECT_EQ(pane.format_at(5).colour, 0x0000FFu);
    EXPECT_TRUE(pane.format_at(5).bold);
    EXPECT_EQ(pane.format_at(6), CharFormat{});
    EXPECT_EQ(pane.format_at(7), CharFormat{});
}

TEST(MemoryPane, AppendedTextTakesTheFormatOfTheCharacterBefore) {
    MemoryPane pane;
    pane.set_text(u"ab");
    CharFormat green;
    green.colour = 0x007F00;
    pane.set_format(1, 2, FORMAT_COLOUR, green);
    pane.set_selection(-1, -1);
    pane.replace_selection(u"c", false);
    EXPECT_EQ(pane.format_at(2).colour, 0x007F00u);
    EXPECT_EQ(pane.format_at(0).colour, 0u);
}

TEST(MemoryPane, FormatMaskAppliesOnlyTheNamedMembers) {
    MemoryPane pane;
    pane.set_text(u"abc");
    CharFormat big;
    big.colour = 0x123456;
    big.bold = true;
    big.size = 400;
    big.offset = -100;
    pane.set_format(0, 3, FORMAT_SIZE | FORMAT_OFFSET, big);
    EXPECT_EQ(pane.format_at(1).size, 400);
    EXPECT_EQ(pane.format_at(1).offset, -100);
    EXPECT_EQ(pane.format_at(1).colour, 0u);
    EXPECT_FALSE(pane.format_at(1).bold);
    pane.set_format(1, 1, FORMAT_BOLD, big);  // empty range: nothing
    EXPECT_FALSE(pane.format_at(1).bold);
}

TEST(MemoryPane, EventMaskSendsOrSilencesNotifications) {
    const struct {
        const char* name;
        std::uint32_t mask;
        int changes;
        int selections;
    } cases[] = {
        {"mask 0 sends nothing", 0, 0, 0},
        {"change only", EVENT_CHANGE, 3, 0},
        {"selection only", EVENT_SELECTION, 0, 3},
        {"both", EVENT_CHANGE | EVENT_SELECTION, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPane pane;
        pane.set_text(u"hello");
        Recorder rec;
        rec.attach(pane);
        EXPECT_EQ(pane.set_event_mask(c.mask), 0u);
        pane.set_selection(1, 3);                         // selection
        pane.replace_selection(u"X", false);              // change and selection
        pane.set_format(0, 2, FORMAT_BOLD, CharFormat{true, true});  // change
        pane.set_selection(0, 0);                         // selection
        pane.set_text(u"hello");                          // change (selection already 0, 0)
        EXPECT_EQ(rec.count(PaneEvent::change), c.changes);
        EXPECT_EQ(rec.count(PaneEvent::selection), c.selections);
    }
}

TEST(MemoryPane, SettingTheSameSelectionSendsNoNotification) {
    MemoryPane pane;
    pane.set_text(u"abc");
    pane.set_selection(1, 2);
    Recorder rec;
    rec.attach(pane);
    pane.set_event_mask(EVENT_SELECTION);
    pane.set_selection(2, 1);
    EXPECT_TRUE(rec.events.empty());
}

TEST(MemoryPane, OnlyUndoableChangesCanBeUndone) {
    MemoryPane pane;
    pane.set_text(u"base");
    CharFormat blue;
    blue.colour = 0xFF0000;
    pane.set_format(0, 4, FORMAT_COLOUR, blue);
    pane.set_selection(4, 4);
    pane.replace_selection(u" one", true);
    pane.set_selection(0, 4);
    pane.replace_selection(u"BASE", true);
    EXPECT_EQ(pane.text(), u"BASE one");

    ASSERT_TRUE(pane.undo());
    EXPECT_EQ(pane.text(), u"base one");
    EXPECT_EQ(pane.selection(), (Range{0, 4}));
    EXPECT_EQ(pane.format_at(0).colour, 0xFF0000u);  // the restored text has its old format
    ASSERT_TRUE(pane.undo());
    EXPECT_EQ(pane.text(), u"base");
    EXPECT_FALSE(pane.undo());

    pane.replace_selection(u"!", true);
    pane.set_selection(-1, -1);
    pane.replace_selection(u"?", false);
    EXPECT_FALSE(pane.can_undo());
    EXPECT_FALSE(pane.undo());
    EXPECT_EQ(pane.text(), u"base!?");
}

TEST(MemoryPane, WholeTextReplacementClearsUndo) {
    MemoryPane pane;
    pane.user_types(u"typed");
    ASSERT_TRUE(pane.can_undo());
    pane.set_text(u"new");
    EXPECT_FALSE(pane.can_undo());
    pane.user_types(u"x");
    pane.set_rich_text(RichText{u"rich", std::vector<CharFormat>(4)});
    EXPECT_FALSE(pane.can_undo());
}

TEST(MemoryPane, ReadOnlyStopsTheUserButNotTheProgram) {
    MemoryPane pane;
    pane.set_read_only(true);
    EXPECT_FALSE(pane.user_types(u"user"));
    EXPECT_EQ(pane.text(), u"");
    pane.replace_selection(u"program", false);
    EXPECT_EQ(pane.text(), u"program");
}

TEST(MemoryPane, RedrawOffRepaintsOnceWhenSwitchedOn) {
    MemoryPane pane;
    const int before = pane.repaint_count();
    pane.set_redraw(false);
    for (int i = 0; i < 50; ++i) {
        pane.set_selection(-1, -1);
        pane.replace_selection(u"line\r", false);
    }
    EXPECT_EQ(pane.repaint_count(), before);
    pane.set_redraw(true);
    EXPECT_EQ(pane.repaint_count(), before + 1);
    pane.replace_selection(u"x", false);
    EXPECT_EQ(pane.repaint_count(), before + 2);
}

TEST(MemoryPane, RichTextReplacementKeepsFormatsInStepWithCrLf) {
    MemoryPane pane;
    CharFormat bold;
    bold.bold = true;
    pane.set_rich_text(RichText{u"a\r\nb", {CharFormat{}, CharFormat{}, CharFormat{}, bold}});
    EXPECT_EQ(pane.text(), u"a\rb");
    EXPECT_TRUE(pane.format_at(2).bold);
    EXPECT_FALSE(pane.format_at(0).bold);
}

TEST(MemoryPane, ScrollingAndHiddenSelection) {
    MemoryPane pane;
    pane.set_text(u"1\r2\r3\r4");
    pane.scroll_to_end();
    EXPECT_EQ(pane.first_visible_line(), 3);
    pane.scroll_to_top();
    EXPECT_EQ(pane.first_visible_line(), 0);
    pane.hide_selection(true);
    pane.set_selection(0, 1);
    EXPECT_TRUE(pane.selection_hidden());
    EXPECT_EQ(pane.selection(), (Range{0, 1}));
}

TEST(Window, DestroyedWindowFailsTheHandleTestAndLosesFocus) {
    Window* gone = nullptr;
    {
        Window dialog;
        MemoryPane pane(&dialog, 1179);
        EXPECT_EQ(dialog.child(1179), &pane);
        EXPECT_EQ(dialog.child(1), nullptr);
        set_focus(&pane);
        EXPECT_TRUE(pane.has_focus());
        gone = &pane;
        EXPECT_TRUE(is_window(gone));
    }
    EXPECT_FALSE(is_window(gone));
    EXPECT_EQ(focused_window(), nullptr);
    set_focus(gone);
    EXPECT_EQ(focused_window(), nullptr);
}

}  // namespace
}  // namespace platform
