// SPDX-License-Identifier: GPL-2.0-or-later
// tests/platform/pane_behaviour.h: what every pane must do, run against each half of the layer.
//
// A half provides Traits with: `Holder` (owns one pane and whatever it needs; `Pane& pane()`),
// `static void type(Holder&, std::u16string_view)`, the user typing at the caret, `static void
// click(Holder&, std::int32_t)`, a left click on a character, `static void
// double_click(Holder&, std::int32_t)`, a left double click on a character, and `static void
// drop_files(Holder&, const std::vector<std::u16string>&)`, files dropped on the pane.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/pane.h"

namespace platform::behaviour {

// Keeps the events in the order they came, so a test can check either a count or the exact
// sequence.
struct Recorder {
    std::vector<PaneEvent> events;
    void attach(Pane& pane) {
        // The listener holds a pointer to this recorder, so the recorder must stay where it is for
        // as long as the pane may still notify it.
        pane.set_listener([this](Pane&, PaneEvent e) { events.push_back(e); });
    }
    int count(PaneEvent e) const {
        int n = 0;
        // The comparison adds 1 when it holds and 0 when it doesn't.
        for (PaneEvent x : events) n += x == e;
        return n;
    }
};

// Googletest builds a new fixture for each test, so each starts with its own holder and pane. The
// base class depends on Traits, so the tests must reach these helpers through this->.
template <typename Traits>
class PaneBehaviour : public ::testing::Test {
protected:
    typename Traits::Holder holder;
    Pane& pane() { return holder.pane(); }
    void type(std::u16string_view text) { Traits::type(holder, text); }
    void click(std::int32_t pos) { Traits::click(holder, pos); }
    void double_click(std::int32_t pos) { Traits::double_click(holder, pos); }
    void drop_files(const std::vector<std::u16string>& paths) { Traits::drop_files(holder, paths); }
};

// Only declares the suite. The tests run once a source that includes this header instantiates the
// suite with its own Traits.
TYPED_TEST_SUITE_P(PaneBehaviour);

// Positions are half-open ranges, and the caret ends up, with nothing selected, just after the
// inserted text. In the CR LF case "x\r\ny" is stored as three characters, so inserting it at 1
// leaves the caret at 1 + 3 = 4.
TYPED_TEST_P(PaneBehaviour, ReplacingTheSelection) {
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
        {"replace across a line end", u"ab\rcd", 1, 4, u"-", u"a-d", {2, 2}},
        {"cyrillic", u"дума", 2, 2, u"ъ", u"дуъма", {3, 3}},
    };
    // The cases share one pane, so set_text must fully replace what the case before left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pane& pane = this->pane();
        pane.set_text(c.before);
        pane.set_selection(c.start, c.end);
        pane.replace_selection(c.insert, false);
        EXPECT_EQ(pane.text(), c.after);
        EXPECT_EQ(pane.selection(), c.caret);
        // The length is that of the stored text, after line ends are converted, with no extra
        // closing line end counted.
        EXPECT_EQ(pane.length(), static_cast<std::int32_t>(c.after.size()));
    }
}

// Whichever line end comes in, one CR is stored: 3 + 1 + 3 + 1 + 5 = 13 characters, with "two" at
// 4 and "three" at 8.
TYPED_TEST_P(PaneBehaviour, PositionsCountEachLineEndOnce) {
    const struct {
        const char* name;
        std::u16string in;
    } cases[] = {
        {"CR", u"one\rtwo\rthree"}, {"CR LF", u"one\r\ntwo\r\nthree"}, {"LF", u"one\ntwo\nthree"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pane& pane = this->pane();
        pane.set_text(c.in);
        EXPECT_EQ(pane.text(), u"one\rtwo\rthree");
        EXPECT_EQ(pane.length(), 13);
        EXPECT_EQ(pane.text_range(4, 7), u"two");
        EXPECT_EQ(pane.text_range(3, 4), u"\r");
        EXPECT_EQ(pane.text_range(8, -1), u"three");
        // Selections must count as text_range does. If CR LF counted as two here, 8 would fall at
        // the end of "two" instead of at the start of "three".
        pane.set_selection(8, 8);
        pane.replace_selection(u"3 ", false);
        EXPECT_EQ(pane.text_range(8, 10), u"3 ");
    }
}

// The range from 1 up to 7 covers both line ends, at 2 and 5, which must take the format like any
// other character. Positions 0 and 7 are the untouched neighbours that would show a range one too
// wide.
TYPED_TEST_P(PaneBehaviour, FormatOfARangeReadsBackAtEachPosition) {
    Pane& pane = this->pane();
    pane.set_text(u"ab\rcd\ref");
    CharFormat f;
    f.colour = 0x2A55FF;
    f.bold = true;
    f.underline = true;
    f.italic = true;
    f.size = 240;
    f.offset = -100;
    pane.set_format(1, 7,
                    FORMAT_COLOUR | FORMAT_BOLD | FORMAT_UNDERLINE | FORMAT_ITALIC | FORMAT_SIZE |
                        FORMAT_OFFSET,
                    f);
    for (std::int32_t i = 0; i < pane.length(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pane.format_at(i), (i >= 1 && i < 7) ? f : CharFormat{});
    }
    // The other fields of only_colour hold their defaults, but the mask leaves them out, so bold
    // and size from the first call must survive.
    CharFormat only_colour;
    only_colour.colour = 0x00007F;
    pane.set_format(2, 4, FORMAT_COLOUR, only_colour);
    EXPECT_EQ(pane.format_at(3).colour, 0x00007Fu);
    EXPECT_TRUE(pane.format_at(3).bold);
    EXPECT_EQ(pane.format_at(3).size, 240);
    // A default field under its mask bit is a real setting: italic is switched off at 2 and 3.
    // Position 4 is outside the range and stays italic.
    CharFormat upright;
    pane.set_format(2, 4, FORMAT_ITALIC, upright);
    EXPECT_FALSE(pane.format_at(3).italic);
    EXPECT_TRUE(pane.format_at(3).underline);
    EXPECT_TRUE(pane.format_at(4).italic);
}

// A colouring applies few formats over and over, under different masks: each character reads
// back what was applied to it, the same format under a narrower mask setting less, and a format
// applied again after many others in between setting the same as the first time.
TYPED_TEST_P(PaneBehaviour, EachFormatAppliedReadsBackUnderItsOwnMask) {
    Pane& pane = this->pane();
    pane.set_text(std::u16string(60, u'x'));
    CharFormat red;
    red.colour = 0x0000FF;
    red.bold = true;
    red.underline = true;
    // One format goes in under three masks. Something remembered by the format alone, without its
    // mask, would give the wrong fields to the second or third character.
    pane.set_format(0, 1, FORMAT_COLOUR, red);
    pane.set_format(1, 2, FORMAT_COLOUR | FORMAT_BOLD, red);
    pane.set_format(2, 3, FORMAT_COLOUR | FORMAT_UNDERLINE, red);
    CharFormat colour_only;
    colour_only.colour = 0x0000FF;
    CharFormat bold = colour_only;
    bold.bold = true;
    CharFormat underlined = colour_only;
    underlined.underline = true;
    EXPECT_EQ(pane.format_at(0), colour_only);
    EXPECT_EQ(pane.format_at(1), bold);
    EXPECT_EQ(pane.format_at(2), underlined);
    // Twenty colours twice over, each time on other characters.
    for (int round = 0; round < 2; ++round) {
        // The first round fills positions 10 to 29, the second 30 to 49, with the same twenty
        // formats. The colours run from 0x010101 to 0x141414, and each third one is bold.
        for (std::uint32_t i = 0; i < 20; ++i) {
            CharFormat f;
            f.colour = 0x010101 * (i + 1);
            f.bold = (i % 3) == 0;
            const std::int32_t at = 10 + round * 20 + static_cast<std::int32_t>(i);
            pane.set_format(at, at + 1, FORMAT_COLOUR | FORMAT_BOLD, f);
        }
    }
    for (std::int32_t at = 10; at < 50; ++at) {
        SCOPED_TRACE(at);
        // Turns a position back into its format number, whichever round wrote it: 33 gives (33 -
        // 10) % 20 = 3, so colour 0x040404 and bold.
        const auto i = static_cast<std::uint32_t>((at - 10) % 20);
        EXPECT_EQ(pane.format_at(at).colour, 0x010101 * (i + 1));
        EXPECT_EQ(pane.format_at(at).bold, (i % 3) == 0);
    }
    // The first position after the last one coloured, which shows that nothing spilled over the
    // end.
    EXPECT_EQ(pane.format_at(50), CharFormat{});
}

// Inserted text takes the format of the character before it; at position 0 there is none, so it
// takes that of the character after it.
TYPED_TEST_P(PaneBehaviour, FormatsStayWithTheirTextAndNewTextInheritsTheOneBefore) {
    Pane& pane = this->pane();
    pane.set_text(u"red blue");
    CharFormat red;
    red.colour = 0x0000FF;
    pane.set_format(0, 3, FORMAT_COLOUR, red);
    pane.set_selection(4, 4);
    pane.replace_selection(u">>", false);  // after a blank of the default format
    EXPECT_EQ(pane.text(), u"red >>blue");
    EXPECT_EQ(pane.format_at(4), CharFormat{});
    pane.set_selection(3, 3);
    pane.replace_selection(u"!", false);  // after the red d
    EXPECT_EQ(pane.format_at(3).colour, 0x0000FFu);
    pane.set_selection(0, 0);
    pane.replace_selection(u"#", false);  // at 0: the format of the first character
    EXPECT_EQ(pane.text(), u"#red! >>blue");
    // The insertions have moved the text: "#" is at 0, the red "d" now at 3 and the "b" of "blue"
    // at 8. The formats must have moved with the characters.
    EXPECT_EQ(pane.format_at(0).colour, 0x0000FFu);
    EXPECT_EQ(pane.format_at(3).colour, 0x0000FFu);
    EXPECT_EQ(pane.format_at(8), CharFormat{});
}

// The steps are the same under each mask, so the counts differ by the mask alone. The replacement,
// the format and the new text are the three changes. The selection moves to 1-3, to the caret at 2
// after the "X", and to 0; the last set_text finds it at 0 already.
TYPED_TEST_P(PaneBehaviour, NotificationsFollowTheEventMask) {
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
        Pane& pane = this->pane();
        // Switches off the mask of the case before, so that preparing the text tells nobody. It
        // also fixes the old mask that the next set_event_mask must return as 0.
        pane.set_event_mask(0);
        pane.set_text(u"hello");
        Recorder rec;
        rec.attach(pane);
        EXPECT_EQ(pane.set_event_mask(c.mask), 0u);
        pane.set_selection(1, 3);
        pane.replace_selection(u"X", false);
        CharFormat bold;
        bold.bold = true;
        pane.set_format(0, 2, FORMAT_BOLD, bold);
        pane.set_selection(0, 0);
        pane.set_text(u"hello");
        EXPECT_EQ(rec.count(PaneEvent::change), c.changes);
        EXPECT_EQ(rec.count(PaneEvent::selection), c.selections);
        // The recorder ends with this pass of the loop while the pane lives on. Without this the
        // pane would keep a listener pointing at a dead object.
        pane.set_listener(nullptr);
    }
}

// A new pane starts with nothing switched on: the first typing is recorded nowhere, though no mask
// has been set yet.
TYPED_TEST_P(PaneBehaviour, UsersTypingNotifiesOnlyWhenTheMaskSaysSo) {
    Pane& pane = this->pane();
    Recorder rec;
    rec.attach(pane);
    this->type(u"ab");
    EXPECT_TRUE(rec.events.empty());
    pane.set_event_mask(EVENT_CHANGE);
    this->type(u"c");
    EXPECT_EQ(pane.text(), u"abc");
    // How many change events one typed character brings is left open; at least one must come.
    EXPECT_GE(rec.count(PaneEvent::change), 1);
    EXPECT_EQ(rec.count(PaneEvent::selection), 0);
}

// The second argument of replace_selection says whether the change can be undone. A change that
// can't be undone also drops the steps before it, so " two" can no longer be taken back, and undo
// returns false without touching the text.
TYPED_TEST_P(PaneBehaviour, UndoRestoresAnUndoableChangeAndNotAnOtherOne) {
    Pane& pane = this->pane();
    pane.set_text(u"base");
    pane.set_selection(-1, -1);
    pane.replace_selection(u" one", true);
    EXPECT_EQ(pane.text(), u"base one");
    ASSERT_TRUE(pane.can_undo());
    ASSERT_TRUE(pane.undo());
    EXPECT_EQ(pane.text(), u"base");

    pane.set_selection(-1, -1);
    pane.replace_selection(u" two", true);
    pane.set_selection(-1, -1);
    pane.replace_selection(u"!", false);  // not undoable: the history is gone
    EXPECT_FALSE(pane.can_undo());
    EXPECT_FALSE(pane.undo());
    EXPECT_EQ(pane.text(), u"base two!");
}

// Four steps go in, the format being one of them, and come back out in reverse order. Neighbouring
// insertions are not merged: " two" goes without " one".
TYPED_TEST_P(PaneBehaviour, EachUndoableChangeIsUndoneOnItsOwn) {
    Pane& pane = this->pane();
    pane.set_text(u"base");
    CharFormat bold;
    bold.bold = true;
    pane.set_format(0, 2, FORMAT_BOLD, bold);
    pane.set_selection(-1, -1);
    pane.replace_selection(u" one", true);
    pane.set_selection(-1, -1);
    pane.replace_selection(u" two", true);
    pane.set_selection(1, 3);
    pane.replace_selection(u"AS", true);
    EXPECT_EQ(pane.text(), u"bASe one two");

    ASSERT_TRUE(pane.undo());
    EXPECT_EQ(pane.text(), u"base one two");
    ASSERT_TRUE(pane.undo());
    EXPECT_EQ(pane.text(), u"base one");
    ASSERT_TRUE(pane.undo());
    EXPECT_EQ(pane.text(), u"base");
    EXPECT_TRUE(pane.format_at(0).bold);
    // The fourth undo changes no text, only the format, which shows that set_format adds a step of
    // its own.
    ASSERT_TRUE(pane.undo());
    EXPECT_FALSE(pane.format_at(0).bold);
}

// Redo runs through the undone steps in the order they were first made, and returns false once
// none is left.
TYPED_TEST_P(PaneBehaviour, RedoMakesTheUndoneStepsAgainUntilANewChange) {
    Pane& pane = this->pane();
    pane.set_text(u"base");
    pane.set_selection(-1, -1);
    pane.replace_selection(u" one", true);
    pane.set_selection(1, 3);
    pane.replace_selection(u"AS", true);
    EXPECT_FALSE(pane.can_redo());
    ASSERT_TRUE(pane.undo());
    ASSERT_TRUE(pane.undo());
    EXPECT_EQ(pane.text(), u"base");
    ASSERT_TRUE(pane.redo());
    EXPECT_EQ(pane.text(), u"base one");
    ASSERT_TRUE(pane.redo());
    EXPECT_EQ(pane.text(), u"bASe one");
    EXPECT_FALSE(pane.redo());
    // Leaves one step that could be redone, so that the new change below has something to forget.
    ASSERT_TRUE(pane.undo());
    pane.set_selection(0, 0);
    pane.replace_selection(u">", true);
    EXPECT_FALSE(pane.can_redo()) << "a new change forgets what could be redone";
    EXPECT_EQ(pane.text(), u">base one");
}

TYPED_TEST_P(PaneBehaviour, UsersTypingIsUndoableAndWholeTextClearsUndo) {
    Pane& pane = this->pane();
    pane.set_text(u"x");
    // Typing goes in at the caret, so the caret must first be put after the "x".
    pane.set_selection(-1, -1);
    this->type(u"yz");
    EXPECT_EQ(pane.text(), u"xyz");
    ASSERT_TRUE(pane.can_undo());
    // One undo takes back both "y" and "z": characters typed together form one step.
    pane.undo();
    EXPECT_EQ(pane.text(), u"x");
    // Gives the history a step again; otherwise the check after set_text would pass with nothing
    // to clear.
    this->type(u"q");
    pane.set_text(u"new");
    EXPECT_FALSE(pane.can_undo());
}

// Read-only binds typing, while replace_selection still works as a call from the program.
TYPED_TEST_P(PaneBehaviour, ReadOnlyStopsTheUserButNotTheProgram) {
    Pane& pane = this->pane();
    pane.set_read_only(true);
    this->type(u"user");
    EXPECT_EQ(pane.text(), u"");
    pane.replace_selection(u"program", false);
    EXPECT_EQ(pane.text(), u"program");
    EXPECT_TRUE(pane.read_only());
}

// Going to -1 -1 drops the selection from 2 to 5, so nothing of "first" is replaced. The second
// replacement relies on the caret the first one left. The text grows from 17 to 20, then to 21
// because CR LF is stored as one character.
TYPED_TEST_P(PaneBehaviour, AppendingWithASelectionInTheMiddleLeavesTheCaretAtTheEnd) {
    Pane& pane = this->pane();
    pane.set_text(u"first line\rsecond");
    pane.set_selection(2, 5);
    pane.set_selection(-1, -1);
    pane.replace_selection(u"abc", false);
    pane.replace_selection(u"\r\n", false);
    EXPECT_EQ(pane.text(), u"first line\rsecondabc\r");
    EXPECT_EQ(pane.selection(), (Range{21, 21}));
}

TYPED_TEST_P(PaneBehaviour, RedrawOffRepaintsOnceWhenSwitchedOn) {
    Pane& pane = this->pane();
    // Only the difference is checked, since the pane may have been painted before the test began.
    const int before = pane.repaint_count();
    pane.set_redraw(false);
    for (int i = 0; i < 20; ++i) {
        pane.set_selection(-1, -1);
        pane.replace_selection(u"line\r", false);
    }
    // Forty calls that would each touch the display have added no repaint; switching redraw on
    // then makes up for them with exactly one.
    EXPECT_EQ(pane.repaint_count(), before);
    EXPECT_FALSE(pane.redraw());
    pane.set_redraw(true);
    EXPECT_EQ(pane.repaint_count(), before + 1);
}

// While redraw is off (a check colouring the text) the selection is the program's last one, a
// replacement's caret, or where the user clicked meanwhile, and it stays so when redraw is back.
TYPED_TEST_P(PaneBehaviour, WithRedrawOffTheSelectionIsTheLastOneSetAndStaysWhenItIsOn) {
    const struct {
        const char* name;
        std::int32_t start, end;
        Range selected;
        std::u16string after;
        Range caret;
    } cases[] = {
        {"reversed ends", 3, 1, {1, 3}, u"aZd", {2, 2}},
        {"-1 -1 is the end", -1, -1, {4, 4}, u"abcdZ", {5, 5}},
        {"ends past the text are clamped", 9, 12, {4, 4}, u"abcdZ", {5, 5}},
    };
    Pane& pane = this->pane();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pane.set_text(u"abcd");
        pane.set_redraw(false);
        pane.set_selection(c.start, c.end);
        // Colouring between setting the selection and reading it must not move it. The braces set
        // only the first field of CharFormat, the colour.
        pane.set_format(0, 2, FORMAT_COLOUR, CharFormat{0x0000FF});
        EXPECT_EQ(pane.selection(), c.selected);
        pane.replace_selection(u"Z", false);
        EXPECT_EQ(pane.text(), c.after);
        EXPECT_EQ(pane.selection(), c.caret);
        pane.set_redraw(true);
        // Switching redraw on must not bring back the selection from before it was switched off.
        EXPECT_EQ(pane.selection(), c.caret);
    }
    pane.set_text(u"first line\rsecond");
    pane.set_redraw(false);
    pane.set_selection(0, 5);
    // The click falls in the second line, which starts at 11, and must win over the selection from
    // 0 to 5 that the program set just before.
    this->click(13);
    EXPECT_EQ(pane.selection(), (Range{13, 13}));
    pane.set_redraw(true);
    EXPECT_EQ(pane.selection(), (Range{13, 13}));
    pane.set_redraw(false);
    // The program's selection must in turn win over the earlier click: 6 to 10 is "line" in "first
    // line".
    pane.set_selection(6, 10);
    pane.set_redraw(true);
    EXPECT_EQ(pane.text_range(pane.selection().start, pane.selection().end), u"line");
}

// Lines 0 to 199 "line", line 200 "last".
inline std::u16string two_hundred_lines() {
    std::u16string text;
    for (int i = 0; i < 200; ++i) text += u"line\r";
    // The last line has no line end after it, so 200 is the number of the last line and no empty
    // line follows.
    return text + u"last";
}

// Seeing one end of the text must exclude the other, so the 201 lines have to be more than the
// view holds.
TYPED_TEST_P(PaneBehaviour, ScrollingToTheEndShowsTheLastLine) {
    Pane& pane = this->pane();
    pane.set_text(two_hundred_lines());
    EXPECT_TRUE(pane.line_in_view(0));
    pane.scroll_to_end();
    EXPECT_TRUE(pane.line_in_view(200));
    EXPECT_FALSE(pane.line_in_view(0));
    pane.scroll_to_top();
    EXPECT_TRUE(pane.line_in_view(0));
    EXPECT_FALSE(pane.line_in_view(200));
}

// The view's last line follows the text through appended lines, a replacement that removes line
// ends and its undo.
TYPED_TEST_P(PaneBehaviour, ScrollingToTheEndFollowsEveryChangeOfTheLines) {
    Pane& pane = this->pane();
    // "first" and each later "\rline" are five characters long, so the text of line i ends at 5 +
    // 5 * i. The range removed further down depends on this.
    pane.set_text(u"first");
    for (int i = 1; i <= 150; ++i) {
        pane.set_selection(-1, -1);
        pane.replace_selection(u"\rline", true);
        pane.scroll_to_end();
        // The assertion ends the test at the first line that fails, rather than repeating the
        // failure for the rest.
        ASSERT_TRUE(pane.line_in_view(i)) << i;
    }
    ASSERT_FALSE(pane.line_in_view(0));
    // Lines 1 to 100 go: the last line is now line 50.
    pane.set_selection(5, 5 + 100 * 5);
    pane.replace_selection(u"", true);
    pane.scroll_to_end();
    EXPECT_TRUE(pane.line_in_view(50));
    ASSERT_TRUE(pane.undo());
    pane.scroll_to_end();
    EXPECT_TRUE(pane.line_in_view(150));
    EXPECT_FALSE(pane.line_in_view(50));
}

// A report written with redraw off, each line appended, the view sent to the end and the caret
// put just after the line's start, shows what it would have shown written with redraw on, and
// so does a caret put back in its first lines at the end.
TYPED_TEST_P(PaneBehaviour, AReportWrittenWithRedrawOffEndsInTheViewItWouldHaveWithItOn) {
    const struct {
        const char* name;
        int lines;
        std::int32_t last_caret;  // -1: none
    } cases[] = {
        {"the view at the end", 200, -1},
        {"the caret back in line 12", 200, 12 * 8 + 1},
        {"fewer lines than the view", 3, 1},
    };
    Pane& pane = this->pane();
    // Writes the same report with redraw on or off and returns the first visible line with the
    // selection, so two runs can be compared as one value.
    const auto write = [&](bool redraw, int lines, std::int32_t last_caret) {
        // Both runs use the same pane, so the empty text is what gives them the same start, with
        // the view at the top.
        pane.set_text(u"");
        if (!redraw) pane.set_redraw(false);
        for (int i = 0; i < lines; ++i) {
            pane.set_selection(-1, -1);
            // -1 -1 has been turned into a real position by now, so reading the selection back
            // gives the start of the line about to be written.
            const std::int32_t start = pane.selection().start;
            pane.replace_selection(u"finding\r", false);
            pane.scroll_to_end();
            // Moves the caret away from the end, which is why each pass begins by going back
            // there. One past the start is still inside the line.
            pane.set_selection(start + 1, start + 1);
        }
        // Comes while redraw is still off in the second run, after the last scroll to the end, so
        // the view must follow the later of the two requests.
        if (last_caret >= 0) pane.set_selection(last_caret, last_caret);
        if (!redraw) pane.set_redraw(true);
        return std::pair{pane.first_visible_line(), pane.selection()};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The run with redraw on is the reference, so the test needs no fixed line numbers, which
        // would depend on the height of the view.
        const auto on = write(true, c.lines, c.last_caret);
        EXPECT_EQ(write(false, c.lines, c.last_caret), on);
    }
    // A new text's view is at the top, whatever the one before asked for.
    pane.set_text(two_hundred_lines());
    pane.set_redraw(false);
    // A scroll asked for while redraw is off must be dropped when a new text is set, not carried
    // out on that text later.
    pane.scroll_to_end();
    pane.set_text(two_hundred_lines());
    pane.set_redraw(true);
    EXPECT_TRUE(pane.line_in_view(0));
}

TYPED_TEST_P(PaneBehaviour, ScrollingByLinesStopsAtBothEnds) {
    Pane& pane = this->pane();
    pane.set_text(two_hundred_lines());
    pane.scroll_lines(100);
    EXPECT_TRUE(pane.line_in_view(100));
    EXPECT_FALSE(pane.line_in_view(99));
    EXPECT_EQ(pane.first_visible_line(), 100);
    pane.scroll_lines(-40);
    EXPECT_EQ(pane.first_visible_line(), 60);
    EXPECT_TRUE(pane.line_in_view(60));
    EXPECT_FALSE(pane.line_in_view(59));
    pane.scroll_lines(-100);
    EXPECT_TRUE(pane.line_in_view(0)) << "stops at the top";
    pane.scroll_lines(1'000);
    EXPECT_TRUE(pane.line_in_view(200)) << "stops at the end";
}

// A long text is reached to its end and deep into it as soon as it is set, though the editor
// lays it out a piece at a time as it shows it.
TYPED_TEST_P(PaneBehaviour, ALongTextIsScrolledThroughAtOnceAfterItIsSet) {
    Pane& pane = this->pane();
    constexpr int LINES = 5'000;
    std::u16string text;
    for (int i = 0; i < LINES; ++i) text += u"a line of a long text\r";
    pane.set_text(text + u"last");
    pane.scroll_to_end();
    // Lines count from 0 and "last" comes after 5,000 line ends, so its number is LINES itself.
    EXPECT_TRUE(pane.line_in_view(LINES));
    EXPECT_FALSE(pane.line_in_view(LINES / 2));
    pane.set_text(text + u"last");
    pane.scroll_lines(4'000);
    EXPECT_EQ(pane.first_visible_line(), 4'000);
    EXPECT_TRUE(pane.line_in_view(4'000));
}

// The count of visible lines is what the view holds: scrolled by it, the last line seen before is
// out of view and the top line is one past it.
TYPED_TEST_P(PaneBehaviour, TheVisibleLinesAreTheLinesTheViewHolds) {
    Pane& pane = this->pane();
    pane.set_text(two_hundred_lines());
    const std::int32_t n = pane.visible_lines();
    // At least two lines are needed for n - 2 to be a line number, and fewer than 150 keep n + 1
    // well inside the 201 lines.
    ASSERT_GE(n, 2);
    ASSERT_LT(n, 150);
    pane.scroll_to_top();
    // Lines n - 1 and n are left unchecked, so a line only partly shown at the lower edge may
    // count either way.
    EXPECT_TRUE(pane.line_in_view(n - 2));
    EXPECT_FALSE(pane.line_in_view(n + 1));
    pane.scroll_lines(n);
    EXPECT_EQ(pane.first_visible_line(), n);
    EXPECT_FALSE(pane.line_in_view(n - 2));
}

// The undoable insertion gives the history something to lose. Clearing it must leave that
// insertion in the text, and undo must then report false.
TYPED_TEST_P(PaneBehaviour, ClearingUndoKeepsTheText) {
    Pane& pane = this->pane();
    pane.set_text(u"ab");
    pane.set_selection(2, 2);
    pane.replace_selection(u"c", true);
    ASSERT_TRUE(pane.can_undo());
    pane.clear_undo();
    EXPECT_FALSE(pane.can_undo());
    EXPECT_FALSE(pane.undo());
    EXPECT_EQ(pane.text(), u"abc");
}

TYPED_TEST_P(PaneBehaviour, RichTextInAndOut) {
    Pane& pane = this->pane();
    CharFormat bold;
    bold.bold = true;
    bold.colour = 0x007F00;
    // There is one format for each character, the line end included, so three characters take
    // three formats.
    const RichText content{u"а\rб", {bold, CharFormat{}, bold}};
    pane.set_rich_text(content);
    EXPECT_EQ(pane.rich_text(), content);
    // Four formats come in for four characters, but CR LF becomes one. The formats must shrink
    // with the text, so the fourth, bold, belongs to the "y" now at 2.
    pane.set_rich_text(RichText{u"x\r\ny", {CharFormat{}, CharFormat{}, CharFormat{}, bold}});
    EXPECT_EQ(pane.text(), u"x\ry");
    EXPECT_EQ(pane.format_at(2), bold);
}

// Hiding changes only what is shown: the selection can still be set and read back while it is
// hidden.
TYPED_TEST_P(PaneBehaviour, HiddenSelectionStaysSelected) {
    Pane& pane = this->pane();
    pane.set_text(u"hello");
    pane.hide_selection(true);
    pane.set_selection(1, 4);
    EXPECT_TRUE(pane.selection_hidden());
    EXPECT_EQ(pane.selection(), (Range{1, 4}));
    EXPECT_EQ(pane.text_range(pane.selection().start, pane.selection().end), u"ell");
    pane.hide_selection(false);
    EXPECT_FALSE(pane.selection_hidden());
}

TYPED_TEST_P(PaneBehaviour, FocusGoesToThePane) {
    Pane& pane = this->pane();
    set_focus(&pane);
    EXPECT_TRUE(pane.has_focus());
    // A null pane takes the focus away from the one that has it.
    set_focus(nullptr);
    EXPECT_FALSE(pane.has_focus());
}

// The mask decides only what is told, not what happens: without the mouse bit the click still
// moves the caret to 3.
TYPED_TEST_P(PaneBehaviour, LeftButtonIsToldAroundTheCaretMoveUnderItsMaskBit) {
    Pane& pane = this->pane();
    pane.set_text(u"first line\rsecond");
    Recorder r;
    r.attach(pane);
    pane.set_event_mask(EVENT_SELECTION);
    this->click(3);
    EXPECT_EQ(r.count(PaneEvent::button_down) + r.count(PaneEvent::button_up), 0);
    EXPECT_EQ(pane.selection(), (Range{3, 3}));
    // The first click may have recorded its selection event, which would spoil the exact sequence
    // checked next.
    r.events.clear();
    pane.set_event_mask(EVENT_MOUSE | EVENT_SELECTION);
    this->click(13);
    // A listener hears of the press while the old caret is still in place, and of the release
    // after it has moved. The click goes to 13 rather than 3 so that there is a move to tell.
    EXPECT_EQ(r.events, (std::vector<PaneEvent>{PaneEvent::button_down, PaneEvent::selection,
                                                PaneEvent::button_up}));
    EXPECT_EQ(pane.selection(), (Range{13, 13}));
}

// A half may report other button events of a double click as it likes; only the single
// double_click and the release at the end are fixed.
TYPED_TEST_P(PaneBehaviour, ADoubleClickIsToldOnceUnderTheMouseBit) {
    Pane& pane = this->pane();
    pane.set_text(u"first line");
    Recorder r;
    r.attach(pane);
    pane.set_event_mask(EVENT_SELECTION);
    this->double_click(3);
    EXPECT_EQ(r.count(PaneEvent::double_click), 0);
    r.events.clear();
    pane.set_event_mask(EVENT_MOUSE);
    this->double_click(3);
    EXPECT_EQ(r.count(PaneEvent::double_click), 1);
    EXPECT_EQ(r.events.back(), PaneEvent::button_up) << "the release comes last";
}

// Without its mask bit the drop tells the listener nothing. With it there is exactly one event for
// both files, and no change event although that bit is on too.
TYPED_TEST_P(PaneBehaviour, DroppedFilesReachTheOwnerAndLeaveTheTextAlone) {
    Pane& pane = this->pane();
    pane.set_text(u"text");
    Recorder r;
    r.attach(pane);
    const std::vector<std::u16string> paths = {u"/tmp/a книга.txt", u"/tmp/b.rtf"};
    pane.set_event_mask(EVENT_CHANGE);
    this->drop_files(paths);
    EXPECT_TRUE(r.events.empty());
    pane.set_event_mask(EVENT_CHANGE | EVENT_DROP_FILES);
    this->drop_files(paths);
    EXPECT_EQ(r.events, (std::vector<PaneEvent>{PaneEvent::drop_files}));
    // The event carries no paths; the listener asks the pane for them, and they come in the order
    // they were dropped.
    EXPECT_EQ(pane.dropped_files(), paths);
    EXPECT_EQ(pane.text(), u"text");
}

TYPED_TEST_P(PaneBehaviour, AFormattedReplacementIsOneUndoStep) {
    Pane& pane = this->pane();
    pane.set_text(u"една дума тук");
    pane.clear_undo();
    CharFormat green;
    green.colour = 0x00A900;
    // "дума" is at 5 to 8. The blank at 9 must keep its colour, which shows that the format ends
    // with the inserted word.
    pane.set_selection(5, 9);
    pane.replace_selection_formatted(u"лума", true, FORMAT_COLOUR | FORMAT_BOLD, green);
    EXPECT_EQ(pane.text(), u"една лума тук");
    EXPECT_EQ(pane.format_at(5).colour, 0x00A900u);
    EXPECT_EQ(pane.format_at(8).colour, 0x00A900u);
    EXPECT_EQ(pane.format_at(9).colour, 0u);
    ASSERT_TRUE(pane.undo());
    EXPECT_EQ(pane.text(), u"една дума тук");
    EXPECT_EQ(pane.format_at(5).colour, 0u);
    // One undo took back both the word and its colour and left no step over, so the two were
    // stored as one.
    EXPECT_FALSE(pane.can_undo());
}

// A step opened by begin_undo_step gathers the changes up to its matching end_undo_step. Pairs may
// be nested, and only the outermost end closes the step.
TYPED_TEST_P(PaneBehaviour, AnUndoStepTakesBackItsReplacementAndColouringTogether) {
    Pane& pane = this->pane();
    pane.set_text(u"една дума");
    pane.set_selection(-1, -1);
    this->type(u" here");
    CharFormat red;
    red.colour = 0x0000FF;
    red.bold = true;

    pane.begin_undo_step();
    pane.set_selection(5, 9);
    pane.replace_selection(u"ду`ма", true);
    pane.begin_undo_step();  // nested: part of the outer step
    // The whole text is set to the default colour first and the word coloured afterwards. In the
    // other order the word would lose its red.
    pane.set_format(0, pane.length(), FORMAT_COLOUR, CharFormat{});
    pane.end_undo_step();
    pane.clear_undo();  // a check's emptying of the history leaves an open step alone
    // The new word has five characters where the old one had four, so it ends before 10. This call
    // comes after the inner end and the clearing, and must still join the outer step.
    pane.set_format(5, 10, FORMAT_COLOUR | FORMAT_BOLD, red);
    pane.end_undo_step();
    EXPECT_EQ(pane.text(), u"една ду`ма here");
    EXPECT_EQ(pane.format_at(5), red);

    ASSERT_TRUE(pane.undo()) << "the whole step at once";
    EXPECT_EQ(pane.text(), u"една дума here");
    EXPECT_EQ(pane.format_at(5), CharFormat{});
    // The typing came before the step was opened, yet it can still be undone, so clear_undo inside
    // an open step kept the earlier history too.
    ASSERT_TRUE(pane.undo()) << "the typing before the step is its own step";
    EXPECT_EQ(pane.text(), u"една дума");
    EXPECT_FALSE(pane.can_undo());

    pane.begin_undo_step();
    pane.end_undo_step();
    EXPECT_FALSE(pane.can_undo()) << "an empty step adds none";
    pane.clear_undo();
    pane.set_selection(-1, -1);
    pane.replace_selection(u"!", true);
    pane.clear_undo();
    EXPECT_FALSE(pane.can_undo()) << "with no step open the history goes";
}

TYPED_TEST_P(PaneBehaviour, CutCopyAndPasteGoThroughTheClipboard) {
    Pane& pane = this->pane();
    pane.set_text(u"първи ред\rвтори");
    pane.clear_undo();
    // From 6 up to 12 is "ред", the line end and "вт", so the selection runs across two lines.
    pane.set_selection(6, 12);
    pane.copy();
    EXPECT_EQ(clipboard_text(), std::u16string(u"ред\r\nвт")) << "a line end goes out as CR LF";
    EXPECT_EQ(pane.text(), u"първи ред\rвтори");
    pane.cut();
    EXPECT_EQ(pane.text(), u"първи ори");
    EXPECT_TRUE(pane.can_undo()) << "a cut is undone as typing is";
    pane.set_selection(0, 5);
    // Replaces "първи" with the text that was cut, so paste puts its text over the selection as
    // typing would.
    pane.paste();
    EXPECT_EQ(pane.text(), u"ред\rвт ори") << "the pasted CR LF is one line end";
    pane.set_selection(3, 3);
    pane.copy();
    EXPECT_EQ(clipboard_text(), std::u16string(u"ред\r\nвт"))
        << "an empty selection copies nothing";
    pane.set_read_only(true);
    // The clipboard still holds text at this point, so it is the read-only state that stops the
    // paste, not a lack of anything to paste.
    pane.set_selection(0, 3);
    pane.cut();
    pane.paste();
    EXPECT_EQ(pane.text(), u"ред\rвт ори") << "a read-only pane keeps its text";
    pane.set_read_only(false);
    // The clipboard does not belong to the pane and may outlast this test, so it is emptied for
    // those that follow.
    clear_clipboard();
}

// Googletest needs the name of each TYPED_TEST_P in this list, and reports an error for a test
// that is defined but not listed. A new test therefore needs its name added here.
REGISTER_TYPED_TEST_SUITE_P(
    PaneBehaviour, CutCopyAndPasteGoThroughTheClipboard, ReplacingTheSelection,
    PositionsCountEachLineEndOnce, FormatOfARangeReadsBackAtEachPosition,
    EachFormatAppliedReadsBackUnderItsOwnMask,
    FormatsStayWithTheirTextAndNewTextInheritsTheOneBefore, NotificationsFollowTheEventMask,
    UsersTypingNotifiesOnlyWhenTheMaskSaysSo, UndoRestoresAnUndoableChangeAndNotAnOtherOne,
    EachUndoableChangeIsUndoneOnItsOwn, RedoMakesTheUndoneStepsAgainUntilANewChange,
    UsersTypingIsUndoableAndWholeTextClearsUndo, ReadOnlyStopsTheUserButNotTheProgram,
    AppendingWithASelectionInTheMiddleLeavesTheCaretAtTheEnd, RedrawOffRepaintsOnceWhenSwitchedOn,
    WithRedrawOffTheSelectionIsTheLastOneSetAndStaysWhenItIsOn, ScrollingToTheEndShowsTheLastLine,
    ScrollingToTheEndFollowsEveryChangeOfTheLines,
    AReportWrittenWithRedrawOffEndsInTheViewItWouldHaveWithItOn, ScrollingByLinesStopsAtBothEnds,
    ALongTextIsScrolledThroughAtOnceAfterItIsSet, TheVisibleLinesAreTheLinesTheViewHolds,
    ClearingUndoKeepsTheText, RichTextInAndOut, HiddenSelectionStaysSelected, FocusGoesToThePane,
    LeftButtonIsToldAroundTheCaretMoveUnderItsMaskBit, ADoubleClickIsToldOnceUnderTheMouseBit,
    DroppedFilesReachTheOwnerAndLeaveTheTextAlone, AFormattedReplacementIsOneUndoStep,
    AnUndoStepTakesBackItsReplacementAndColouringTogether);

}  // namespace platform::behaviour
