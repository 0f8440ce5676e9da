// SPDX-License-Identifier: GPL-2.0-or-later
// The settings dialog: the option copies it shows and applies, its number boxes, the note it keeps
// for the run; and the character table's dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "foundation/base/messages.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "platform/memory_pane.h"
#include "tests/support/message_boxes.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/context_menus.h"
#include "ui/char_table.h"
#include "ui/settings.h"
#include "ui/window_state.h"

namespace {

// settings_number yields a value only when the whole text, after trimming blanks at both ends, is
// plain digits that fit a signed 32-bit option: "  12 " gives 12, while "1 2" fails because the
// blank is inside. A sign is refused even where the number would fit, so "+5" fails like "-5".
TEST(SettingsNumber, DigitsOnlyWithinWhatTheOptionsHold) {
    struct Case {
        std::u16string_view text;
        std::optional<std::int32_t> expected;
    };
    const Case cases[] = {
        {u"0", 0},
        {u"8000", 8000},
        {u"  12 ", 12},
        {u"2147483647", 2147483647},
        {u"2147483648", std::nullopt},  // would turn negative in the option
        {u"12a", std::nullopt},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"-5", std::nullopt},
        {u"+5", std::nullopt},
        {u"1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::u8(c.text));
        EXPECT_EQ(settings_number(c.text), c.expected);
    }
}

// Puts known values in the options before a test opens the dialog, so what the boxes show and what
// OK writes back can be checked against fixed numbers. The character table's tests run on it too,
// through an alias that only gives their suite another name.
class Settings : public test::TextWindowTest {
protected:
    // The base set-up and the windows come first, then the options. The ticks are a mix of 0 and 1
    // and the two numbers differ, so a box wired to the wrong option shows up as a wrong value.
    void SetUp() override {
        TextWindowTest::SetUp();
        open_text_window_with_menus();
        gl_MAX_DEFINITION_LENGTH = 8000;
        gl_RANK_FILTER = 2;
        gl_SPELL_UPPERCASE = 0;
        gl_TEXT_COLORING = 1;
        gl_TRANSLATE_CLIPBOARD = 1;
        gl_TRANSLATE_IN_TRAY_BALLOON = 1;
        gl_PRINT_RANK_IN_ONELINE = 0;
        gl_PRINT_FILTERED = 1;
        // OkSetsThePumpInterval expects this same 1000 in respond_token when the spelling mode is
        // 0.
        OP[OPT_RESPOND_TOKEN].value = 1000;
    }
    // Looks the child up again through hSettings on every call, so it needs an open dialog;
    // closing sets hSettings to null. An id that finds no child is reported by its number.
    static platform::Window* box(int id) {
        platform::Window* w = hSettings->child(id);
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    // Opens the dialog the way a user does, by a command to the main window. ASSERT_TRUE needs a
    // void function and leaves only this helper when it fails, not the test that called it.
    static void open() {
        hMain->command(ID_OPEN_SETTINGS);
        ASSERT_TRUE(platform::is_window(hSettings));
    }
};

TEST_F(Settings, OpensWithTheOptionCopiesOnceAtATime) {
    open();
    platform::Window* first = hSettings;
    // The second command has to find the open dialog and leave hSettings alone; a second window
    // would change the pointer.
    hMain->command(ID_OPEN_SETTINGS);
    EXPECT_EQ(hSettings, first) << "one dialog at a time";
    EXPECT_EQ(hSettings->caption(), u" Settings");
    EXPECT_TRUE(hSettings->visible());
    struct Shown {
        int id;
        bool checked;
    };
    // The expected ticks mirror the 0 and 1 values given to the options in SetUp.
    for (const Shown s :
         {Shown{ID_SETTINGS_UPPERCASE, false}, Shown{ID_SETTINGS_COLOURING, true},
          Shown{ID_SETTINGS_CLIPBOARD, true}, Shown{ID_SETTINGS_BALLOON, true},
          Shown{ID_SETTINGS_RANK_IN_LINE, false}, Shown{ID_SETTINGS_FILTERED, true}}) {
        SCOPED_TRACE(s.id);
        EXPECT_EQ(box(s.id)->checked(), s.checked);
    }
    EXPECT_EQ(box(ID_SETTINGS_DEFINITION_LENGTH)->caption(), u"8000");
    EXPECT_EQ(box(ID_SETTINGS_RANK_FILTER)->caption(), u"2");
    EXPECT_EQ(box(1199)->caption(), u"Превод");
    EXPECT_EQ(box(ID_SETTINGS_CLIPBOARD)->caption(), u"Автоматичен превод на клипборда");
    EXPECT_EQ(hSettingsRe->text(), u"") << "no note kept yet";
}

// The link between the two boxes runs one way. Both start ticked; the first click clears both, and
// the second brings back the clipboard tick alone, so the balloon has to be ticked again by hand.
TEST_F(Settings, UntickingTheClipboardUnticksTheBalloonAndTickingLeavesItOff) {
    open();
    box(ID_SETTINGS_CLIPBOARD)->click();
    EXPECT_FALSE(box(ID_SETTINGS_CLIPBOARD)->checked());
    EXPECT_FALSE(box(ID_SETTINGS_BALLOON)->checked());
    box(ID_SETTINGS_CLIPBOARD)->click();
    EXPECT_TRUE(box(ID_SETTINGS_CLIPBOARD)->checked());
    EXPECT_FALSE(box(ID_SETTINGS_BALLOON)->checked());
    EXPECT_EQ(gl_TRANSLATE_CLIPBOARD, 1) << "nothing applied before OK";
}

// OK applies the settings in a fixed order and stops at the first bad number: capital letters and
// colouring, then definition length, then rank filter, then the filtered tick. What comes before
// the refused box is already in the options, what comes after is untouched. The three presses of
// OK below each get one step further.
TEST_F(Settings, ABadNumberIsNamedTheBoxResetAndTheDialogStaysWithTheTicksApplied) {
    open();
    box(ID_SETTINGS_UPPERCASE)->click();
    box(ID_SETTINGS_COLOURING)->click();
    box(ID_SETTINGS_FILTERED)->click();
    box(ID_SETTINGS_DEFINITION_LENGTH)->set_caption(u"12a");
    box(ID_SETTINGS_RANK_FILTER)->set_caption(u"5");
    box(ID_SETTINGS_OK)->click();
    ASSERT_TRUE(platform::is_window(hSettings)) << "the dialog stays open";
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0], u"Enter a number in \"Definition length\"", hSettings);
    // The refused box is refilled from the option, which still holds 8000.
    EXPECT_EQ(box(ID_SETTINGS_DEFINITION_LENGTH)->caption(), u"8000");
    EXPECT_EQ(gl_MAX_DEFINITION_LENGTH, 8000);
    EXPECT_EQ(gl_SPELL_UPPERCASE, 1) << "the capital-letter change already took effect";
    EXPECT_EQ(gl_TEXT_COLORING, 0);
    EXPECT_EQ(gl_RANK_FILTER, 2) << "the rank box comes after the refused one";
    EXPECT_EQ(gl_PRINT_FILTERED, 1);

    // Second press: 300 is accepted and stays applied although the rank box then fails. That box
    // goes back to 2, not to the 5 typed earlier, because 5 never reached the option.
    box(ID_SETTINGS_DEFINITION_LENGTH)->set_caption(u"300");
    box(ID_SETTINGS_RANK_FILTER)->set_caption(u"x");
    box(ID_SETTINGS_OK)->click();
    ASSERT_EQ(boxes().size(), 2u);
    test::expect_error_box(boxes()[1], u"Enter a number in \"Rank Filter\"", hSettings);
    EXPECT_EQ(gl_MAX_DEFINITION_LENGTH, 300);
    EXPECT_EQ(box(ID_SETTINGS_RANK_FILTER)->caption(), u"2");

    // Third press: both numbers are good, so the last tick is applied as well and the dialog
    // closes, leaving hSettings null.
    box(ID_SETTINGS_RANK_FILTER)->set_caption(u"7");
    box(ID_SETTINGS_OK)->click();
    EXPECT_FALSE(platform::is_window(hSettings));
    EXPECT_EQ(hSettings, nullptr);
    EXPECT_EQ(gl_RANK_FILTER, 7);
    EXPECT_EQ(gl_PRINT_FILTERED, 0);
}

// OK writes respond_token from the spelling mode: 10000 for mode 1 and 1000 for mode 0. It also
// carries the clipboard tick over to the box in the text window, so the two places agree.
TEST_F(Settings, OkSetsThePumpIntervalByTheActiveWindowAndTheTextWindowsClipboardBox) {
    struct Case {
        std::int8_t spelling_mode;
        std::int32_t expected;
    };
    for (const Case c : {Case{1, 10000}, Case{0, 1000}}) {
        SCOPED_TRACE(c.spelling_mode);
        gl_SPELLING_MODE = c.spelling_mode;
        // Cleared in each round so that the value found afterwards can only have come from this
        // round's OK.
        respond_token = 0;
        open();
        box(ID_SETTINGS_CLIPBOARD)->click();
        box(ID_SETTINGS_OK)->click();
        EXPECT_EQ(respond_token, c.expected);
    }
    EXPECT_EQ(gl_TRANSLATE_CLIPBOARD, 1) << "flipped twice";
    EXPECT_TRUE(hBig->child(ID_CLIPBOARD)->checked());
    // The third flip takes the clipboard option from 1 to 0, and the text window's box has to
    // follow. The balloon went off with the first flip and was not ticked again.
    open();
    box(ID_SETTINGS_CLIPBOARD)->click();
    box(ID_SETTINGS_OK)->click();
    EXPECT_EQ(gl_TRANSLATE_CLIPBOARD, 0);
    EXPECT_EQ(gl_TRANSLATE_IN_TRAY_BALLOON, 0);
    EXPECT_FALSE(hBig->child(ID_CLIPBOARD)->checked());
}

// Line ends differ between the two places: the kept note has CR LF, while the pane gives back a
// single CR after reopening. Comparing the two strings directly would therefore fail for a note of
// more than one line.
TEST_F(Settings, TheNoteIsKeptForTheRunAndAnEmptyOneDiscardsIt) {
    open();
    hSettingsRe->set_text(u"първи ред\r\nвтори ред");
    box(ID_SETTINGS_OK)->click();
    EXPECT_EQ(gl_belezhnik, u"първи ред\r\nвтори ред") << "kept with CR LF";
    open();
    EXPECT_EQ(hSettingsRe->text(), u"първи ред\rвтори ред");
    // This edit is dropped by Cancel, so the note from the earlier OK has to survive unchanged.
    hSettingsRe->set_text(u"друго");
    box(ID_SETTINGS_CANCEL)->click();
    EXPECT_FALSE(platform::is_window(hSettings));
    EXPECT_EQ(gl_belezhnik, u"първи ред\r\nвтори ред") << "Cancel keeps nothing";
    open();
    hSettingsRe->set_text(u"");
    box(ID_SETTINGS_OK)->click();
    EXPECT_TRUE(gl_belezhnik.empty());
}

TEST_F(Settings, AClickInTheNoteMakesItTheTargetAndClosingForgetsIt) {
    open();
    hSettingsRe->set_text(u"бележка");
    // user_clicks belongs to the in-memory pane, so the cast holds only on the in-memory platform
    // these tests run on.
    static_cast<platform::MemoryPane*>(hSettingsRe)->user_clicks(3);
    EXPECT_EQ(hReFocus, hSettingsRe);
    hSettings->request_close();
    EXPECT_FALSE(platform::is_window(hSettings));
    // The pane goes away with the dialog, so a target left in hReFocus would point at a dead pane
    // and later edit commands would act on it.
    EXPECT_EQ(hReFocus, nullptr);
    EXPECT_EQ(gl_TRANSLATE_CLIPBOARD, 1);
}

TEST_F(Settings, ARightClickOnTheNoteShowsTheEditMenuWhoseCommandsActOnIt) {
    open();
    hSettingsRe->set_text(u"бележка");
    // The answer is scripted before the click, because the popup takes its choice while
    // right_click is still running.
    test::mem().script_popups({ID_CM_CLEAR});
    right_click(hSettingsRe);
    ASSERT_EQ(test::mem().popups().size(), 1u);
    EXPECT_EQ(test::mem().popups()[0].menu, hMenuPopupAll);
    // The right click has to make the note the target before the command runs, since edit commands
    // act on hReFocus; otherwise the clear would hit another pane.
    EXPECT_EQ(hReFocus, hSettingsRe);
    EXPECT_EQ(hSettingsRe->text(), u"") << "the chosen command emptied the note";
    right_click(box(ID_SETTINGS_OK));
    EXPECT_EQ(test::mem().popups().size(), 1u) << "no menu outside the note";
}

using CharTableDialog = Settings;

// An item's index in the list is its code, shown in hex and then decimal: item 65 reads (41) 65.
// The second table holds the two-byte UTF-8 characters, U+0080 to U+07FF, which makes 2047 - 128 +
// 1 = 1920 lines, from C2 80 to DF BF.
TEST_F(CharTableDialog, ListsTheCodesAndTheUtf8TableOnceAtATime) {
    hMain->command(ID_OPEN_CHAR_TABLE);
    ASSERT_TRUE(platform::is_window(hAscii));
    platform::Window* first = hAscii;
    hMain->command(ID_OPEN_CHAR_TABLE);
    EXPECT_EQ(hAscii, first);
    EXPECT_EQ(hAscii->caption(), u"ASCII table");
    ASSERT_EQ(hAsciiList->items().size(), 256u);
    EXPECT_EQ(hAsciiList->items()[9], u"(9)  9  Horizontal Tab (\\t)");
    EXPECT_EQ(hAsciiList->items()[65], u"(41)  65  A ");
    const std::u16string table = hAsciiReUtf8->text();
    EXPECT_EQ(std::count(table.begin(), table.end(), platform::LINE_END), 1920);
    EXPECT_TRUE(table.starts_with(u"C2 80"));
    EXPECT_NE(table.find(u"DF BF   \u07FF\r"), std::u16string::npos);
    EXPECT_TRUE(hAsciiReUtf8->read_only());
    EXPECT_EQ(hAscii->child(ID_ASCII_COUNT)->caption(), u"count: 1920");
}

// Add walks the list from the top, not in the order of selection: 0, 65, 32 are visited as 0, 32,
// 65. Zero is refused with an error box, but the codes after it are still added, each followed by
// a blank. The ASSERT on the number of boxes guards the indexing below it.
TEST_F(CharTableDialog, AddDoubleClickAndClearCollectTheCodes) {
    hMain->command(ID_OPEN_CHAR_TABLE);
    for (const int code : {0, 65, 32}) hAsciiList->set_item_selected(code, true);
    hAscii->child(ID_ASCII_ADD)->click();
    EXPECT_EQ(hAsciiEdit->text(), u"32 65 ") << "in list order";
    ASSERT_EQ(boxes().size(), 2u) << "one error box and one warning box";
    test::expect_error_box(boxes()[0], u"Zero is not allowed!", hMain);
    EXPECT_EQ(boxes()[1].caption, u"WARNING!");
    // A double click adds its code to the text already collected and leaves that item as the only
    // one selected.
    hAsciiList->double_click(200);
    EXPECT_EQ(hAsciiEdit->text(), u"32 65 200 ");
    EXPECT_EQ(hAsciiList->selected_items(), std::vector<int>{200});
    hAscii->child(ID_ASCII_CLEAR)->click();
    EXPECT_EQ(hAsciiEdit->text(), u"");
    hAscii->child(ID_ASCII_OK)->click();
    EXPECT_FALSE(platform::is_window(hAscii));
    EXPECT_EQ(hAscii, nullptr);
}

}  // namespace
