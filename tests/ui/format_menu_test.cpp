// SPDX-License-Identifier: GPL-2.0-or-later
// The text window's case commands, its Undo, Redo and Paste buttons, and what Refresh and "clr"
// leave behind.
#include <gtest/gtest.h>

#include <string>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/ui_texts.h"
#include "ui/window_handles.h"
#include "foundation/files/run_counter.h"
#include "foundation/text/tokens.h"
#include "platform/backend.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "session/messages.h"
#include "session/option_copies.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/temp_folder.h"
#include "ui/format_menu.h"
#include "ui/state.h"
#include "ui/window_state.h"
#include "ui/windows.h"

namespace {

using test::mem;

// Exercises the case conversion by itself, then sends command ids to the text window and reads the
// outcome from the in-memory panes, the recorded boxes and the global state. The fixture registers
// its own handler under ID_TEXT_PANE, so checks_ tells how many checks a command started, not what
// a check finds. Options, messages and the window are set up before that handler, because the
// commands belong to an existing window. Pane text is put in with change events muted, which keeps
// the later counts exact.
TEST(CaseText, TheAlphabetByItsRangesAndOtherLettersByTheCaseTables) {
    // Ё (U+0401) lies outside the unbroken block from А to Я (U+0410 to U+042F), so a plain range
    // offset would miss it. The digit and the hyphen pass through unchanged.
    EXPECT_EQ(lower_case_text(u"ЖЁёAbc-1"), u"жёёabc-1");
    EXPECT_EQ(upper_case_text(u"жёЖaBc"), u"ЖЁЖABC");
    EXPECT_EQ(upper_case_text(u"ελ"), u"ελ") << "letters the code page lacks stay";
}

class FormatCommands : public test::StateTest<reset_ui_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        dir_alt = test::u16(data_.path().string());
        test::set_option("ENGLISH_VERSION", 0);
        copy_option_globals();
        gl_lang.fill(gl_LH);
        init_messages();
        create_text_window();
        // The handler captures the fixture, so it may run only while this test object lives.
        text_window_commands().add(ID_TEXT_PANE, [this] { ++checks_; });
        hReFocus = hBigReRight;
    }
    // The cast is unchecked and relies on the panes being built by the in-memory backend. It opens
    // up the simulated typing that the platform pane type does not promise.
    platform::MemoryPane& right() { return *static_cast<platform::MemoryPane*>(hBigReRight); }
    // The text pane's text, set without a check; the pane then reports its changes.
    void text(std::u16string_view t) {
        // The mask must be cleared before the text goes in. Otherwise the fill itself could count
        // as a change and the exact values expected of checks_ would be off by one.
        right().set_event_mask(0);
        right().set_text(t);
        right().set_event_mask(platform::EVENT_CHANGE);
    }

    test::TempFolder data_{"format_commands"};
    int checks_ = 0;
};

TEST_F(FormatCommands, CaseChangesTheSelectionAsOneUndoableStepWithoutACheck) {
    text(u"Днес е ХУБАВО");
    // The range is half open: positions 5 to 13 cover "е ХУБАВО", and the first letter, already
    // small, must survive the conversion.
    right().set_selection(5, 13);
    hBig->command(ID_LOWER_CASE);
    EXPECT_EQ(right().text(), u"Днес е хубаво");
    EXPECT_EQ(right().selection(), (platform::Range{5, 13}));
    EXPECT_EQ(checks_, 0);
    hBig->command(ID_UNDO_BUTTON);
    EXPECT_EQ(right().text(), u"Днес е ХУБАВО");
    hBig->command(ID_REDO_BUTTON);
    EXPECT_EQ(right().text(), u"Днес е хубаво");
    EXPECT_EQ(checks_, 0) << "undo and redo start no check";
    // Had the command left the mask at 0, later typing would start no check, so the mask has to be
    // back at its earlier value.
    EXPECT_EQ(right().event_mask(), platform::EVENT_CHANGE);
}

TEST_F(FormatCommands, ASelectionOfNothingOrOf4096CharactersIsRefused) {
    text(std::u16string(5'000, u'а'));
    // 4,095 characters still pass. Position 4,094 is the last one selected and turns into "А",
    // while 4,095 lies just outside and stays "а".
    right().set_selection(0, 4'095);
    hBig->command(ID_UPPER_CASE);
    EXPECT_EQ(right().text().substr(4'094, 2), u"Аа");
    right().set_selection(0, 4'096);
    hBig->command(ID_LOWER_CASE);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"Избраният текст е твърде дълъг (> 4096 символа). Опитайте пак.");
    // Equal ends are a bare caret, which gets its own message. The boxes pile up over the test,
    // hence the second entry.
    right().set_selection(3, 3);
    hBig->command(ID_LOWER_CASE);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, u"Не сте избрали текст. Опитайте пак.");
    right().user_types(u"x");
    EXPECT_EQ(checks_, 1) << "typing afterwards still checks";
}

TEST_F(FormatCommands, PasteChecksTheClipboardAsANewText) {
    text(u"старо");
    // The old report, log and log count are filled with leftovers first, so that finding them
    // empty afterwards shows the paste cleared them.
    hBigReLeft->set_text(u"доклад");
    gl_log = "x";
    gl_log_ct = 3;
    platform::set_clipboard_text(u"Нов текст.");
    hBig->command(ID_PASTE_BUTTON);
    EXPECT_EQ(right().text(), u"Нов текст.");
    EXPECT_EQ(hBigReLeft->text(), u"");
    EXPECT_EQ(fg_from_clipboard, 1);
    EXPECT_TRUE(gl_log.empty());
    EXPECT_EQ(gl_log_ct, 0);
    EXPECT_EQ(checks_, 1);
}

TEST_F(FormatCommands, ClearEmptiesTheTokensAndKeepsAStandingCancel) {
    smakeR();
    sen_put(sen_right, "", "дума", 0);
    // Without a token in the list beforehand, the count of 0 after the command would prove
    // nothing.
    ASSERT_EQ(sen_count(sen_right), 1);
    gl_cancel = 1;
    hBigLabelUp->set_caption(u"(cancel)");
    hBig->command(ID_CLEAR);
    EXPECT_EQ(sen_count(sen_right), 0);
    EXPECT_EQ(hBigLabelUp->caption(), u"");
    // The caption goes but the flag stays: clearing the window must not revoke a cancel that was
    // already asked for.
    EXPECT_EQ(gl_cancel, 1);
}

TEST_F(FormatCommands, RefreshChecksAndFocusesTheReportOrInStressModeThePaneLastUsed) {
    hBig->command(1263);
    EXPECT_EQ(checks_, 1);
    EXPECT_EQ(hReFocus, hBigReLeft);
    gl_STRESS_MODE = 1;
    // The bottom pane differs both from the fixture's starting focus and from the report pane that
    // a normal refresh picks, so an unwanted move would show.
    hReFocus = hBigReBot;
    hBig->command(1263);
    EXPECT_EQ(checks_, 2);
    EXPECT_EQ(hReFocus, hBigReBot);
}

TEST_F(FormatCommands, TheFontsOfTheWindowAndOfOnePane) {
    const platform::Font big{u"DejaVu Serif", 16, 400};
    const platform::Font small{u"DejaVu Sans", 9, 700};
    const platform::Font window_font = hFont;
    // An empty optional plays the user cancelling the font dialog.
    mem().script_fonts({std::nullopt});
    hBig->command(ID_FONT);
    EXPECT_EQ(hFont, window_font) << "a cancelled dialog changes nothing";
    mem().script_fonts({big});
    hBig->command(ID_FONT);
    EXPECT_EQ(hFont, big);
    for (platform::Pane* p : {hBigReLeft, hBigReRight, hBigReBot}) EXPECT_EQ(p->font(), big);

    // The bottom pane's 8 points, then its own dialog starts from the font it kept.
    const platform::Font bottom = hFontBot;
    // This changes the pane's font but not hFontBot, which is why the pane's own dialog below
    // still opens with the font saved one line earlier.
    hBig->command(ID_BOTTOM_SIZE_8);
    EXPECT_EQ(hBigReBot->font().points, 8);
    hReFocus = hBigReBot;
    mem().script_fonts({small});
    hBig->command(ID_PANE_FONT);
    // The cancelled dialog counts too: cancelled, big, small. The pane's dialog is therefore at
    // index 2.
    ASSERT_EQ(mem().font_dialogs().size(), 3u);
    EXPECT_EQ(mem().font_dialogs()[2], bottom);
    EXPECT_EQ(hBigReBot->font(), small);
    EXPECT_EQ(hFontBot, small);
    EXPECT_EQ(hBigReRight->font(), big) << "only the focused pane";
}

TEST_F(FormatCommands, MinPutsTheShownWindowsAway) {
    create_main_window();
    hBig->set_visible(true);
    // One window shown and one hidden tell apart minimising what is visible from minimising
    // everything.
    hMain->set_visible(false);
    hBig->child(ID_MINIMISE_LABEL)->click();
    EXPECT_TRUE(hBig->minimised());
    EXPECT_FALSE(hMain->minimised()) << "a hidden window stays as it is";
}

}  // namespace
