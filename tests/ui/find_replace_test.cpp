// SPDX-License-Identifier: GPL-2.0-or-later
// The find-and-replace window over the text window's right pane: Find Next, Replace, Replace
// all, the word number in its label, its place on the desktop and its openers.
#include <gtest/gtest.h>

#include <string>

#include "foundation/base/ui_texts.h"
#include "ui/window_handles.h"
#include "foundation/text/tokens.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/context_menus.h"
#include "ui/find_replace.h"

namespace {

// Opens the text window with a short text and the find window over it, then lets the tests call
// the repl_ functions directly. Each call works from the selection in the right pane and leaves
// its match there, so the selection serves both as the starting point and as the result; the label
// and the message boxes carry the reports.
class FindReplace : public test::TextWindowTest {
protected:
    void SetUp() override {
        TextWindowTest::SetUp();
        open_text_window(false);
        hBigReRight->set_event_mask(0);  // no check runs on the texts of these tests
        // The matches lie at 0 to 3, 6 to 9 and, with a capital, 12 to 15; the positions in the
        // tests count from this text.
        hBigReRight->set_text(u"кот и кот и Кот");
        hBigReRight->set_selection(0, 0);
        hBig->command(ID_FIND_REPLACE);
        ASSERT_TRUE(platform::is_window(hRepl));
        // Filled after the window is opened, because the opening command can itself put the
        // selected text into the find box.
        hReplReFind->set_text(u"кот");
        hReplReRepl->set_text(u"котка");
    }
    static platform::Range found() { return hBigReRight->selection(); }
    static std::u16string label() { return hReplLab->caption(); }
};

TEST_F(FindReplace, FindNextWalksTheMatchesAndReportsNotFoundWithTheStartBackAtZero) {
    repl_find_next();
    EXPECT_EQ(found(), (platform::Range{0, 3}));
    repl_find_next();
    EXPECT_EQ(found(), (platform::Range{6, 9}));
    // From the match at 6 just "Кот" is left, which differs in case. The search fails, the old
    // selection stays, and gl_repl_start goes back to 0, so the next search begins at the top.
    hReplCase->set_checked(true);
    repl_find_next();
    EXPECT_EQ(found(), (platform::Range{6, 9}));
    EXPECT_EQ(label(), u"Надолу не е намерено.");
    EXPECT_EQ(gl_repl_start, 0);
    hReplCase->set_checked(false);
    repl_find_next();  // something is still selected: the search starts at the top again
    EXPECT_EQ(found(), (platform::Range{0, 3}));
    repl_find_next();
    repl_find_next();
    EXPECT_EQ(found(), (platform::Range{12, 15})) << "another case matches with Match case off";
}

TEST_F(FindReplace, ReplaceChangesOnlyASelectionEqualToTheFindTextInOneUndoStep) {
    repl_find_next();
    // Selects "и", which is not the find text. The first Replace therefore changes nothing and
    // moves on to 6 to 9; the second finds "кот" selected and replaces it.
    hBigReRight->set_selection(4, 5);
    repl_replace();
    EXPECT_EQ(hBigReRight->text(), u"кот и кот и Кот");
    EXPECT_EQ(found(), (platform::Range{6, 9})) << "it just finds the next";
    repl_replace();
    EXPECT_EQ(hBigReRight->text(), u"кот и котка и Кот");
    // "котка" is two characters longer than "кот", so the last match has moved from 12 to 14.
    EXPECT_EQ(found(), (platform::Range{14, 17}));
    ASSERT_TRUE(hBigReRight->undo());
    EXPECT_EQ(hBigReRight->text(), u"кот и кот и Кот");
}

TEST_F(FindReplace, ReplaceAllFromTheMiddleAsksAndTheSecondPassStopsWhereTheFirstBegan) {
    // The caret stands after the first match, so the pass to the end replaces the two at 6 and 12.
    // Yes starts a second pass from the top for the one at 0.
    hBigReRight->set_selection(5, 5);
    test::mem().script_answers({platform::IDYES});
    repl_replace_all();
    // The second pass must stop at the old starting point. Going on, it would find the "кот"
    // inside each new "котка" and lengthen it to "коткака".
    EXPECT_EQ(hBigReRight->text(), u"котка и котка и котка");
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].text,
              u"Брой замени от позиция 5 до края: 2" + std::u16string(gl_lang[86]));
    EXPECT_EQ(boxes()[0].style, platform::MB_ICONQUESTION | platform::MB_YESNO);
    EXPECT_EQ(boxes()[1].text, u"Брой замени в останалата част от текста: 1");
    EXPECT_EQ(boxes()[1].caption, u"Done!");
    EXPECT_EQ(label(), u"Брой замени в останалата част от текста: 1");
}

TEST_F(FindReplace, ReplaceAllUpwardsAlsoReplacesTheMatchAtTheVeryStart) {
    hBigReRight->set_text(u"кот и кот");
    // Puts the caret at the end of the text, position 9 in the message below. Going up from there
    // covers the whole text, so there is no question about a remaining part.
    hBigReRight->set_selection(-1, -1);
    hReplUp->set_checked(true);
    repl_replace_all();
    EXPECT_EQ(hBigReRight->text(), u"котка и котка");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"Брой замени от позиция 9 до началото: 2");
    EXPECT_EQ(boxes()[0].caption, u"Done!");
}

TEST_F(FindReplace, ReplaceAllWithAnEmptyFindBoxReplacesNothingAndReportsZero) {
    // An empty find text would match at every position without moving on, so the command has to
    // end with a count of zero.
    hReplReFind->set_text(u"");
    repl_replace_all();
    EXPECT_EQ(hBigReRight->text(), u"кот и кот и Кот");
    EXPECT_EQ(label(), u"Брой замени от позиция 0 до края: 0");
    EXPECT_TRUE(boxes().empty()) << "from position 0 no box";
}

TEST_F(FindReplace, TheWordNumberOfACaretAndOfAMatch) {
    smakeR();
    // The tokens start at 1, 5 and 7, counted from one, as the words of "кот и кот" do. Word
    // numbers count from zero, so the third word is 2.
    sen_put(sen_right, " ", "kot", 1);
    sen_put(sen_right, " ", "i", 5);
    sen_put(sen_right, " ", "kot", 7);
    EXPECT_EQ(caret_word_number(8), 2) << "the caret in the third word";
    EXPECT_EQ(caret_word_number(0), -1) << "before the first word";
    EXPECT_EQ(repl_word_number(7), 2);
    EXPECT_EQ(repl_word_number(6), 1);
    EXPECT_EQ(repl_word_number(0), -1);
    EXPECT_EQ(repl_word_number(9), 3) << "past the last token: the token count";
    // Bringing the end down to the floor empties the list. The result is then 0, not the -1 that
    // stands for a place before the first word.
    sen_right.nd = sen_right.floor;
    EXPECT_EQ(caret_word_number(8), 0) << "no tokens";
}

TEST_F(FindReplace, TheButtonPutsASelectionOfTwoTo127CharactersIntoTheFindBox) {
    struct Case {
        const char* name;
        int start;
        int end;
        std::u16string_view expected;
    };
    const Case cases[] = {{"two characters", 0, 2, u"ко"},
                          {"one character leaves the box", 0, 1, u"кот"},
                          {"a word", 6, 9, u"кот"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so that the one-character selection can be seen to leave the box
        // alone. The find window is already open, so the command fills and focuses the existing
        // box.
        hReplReFind->set_text(u"кот");
        hBigReRight->set_selection(c.start, c.end);
        hBig->command(ID_FIND_REPLACE);
        EXPECT_EQ(hReplReFind->text(), c.expected);
        EXPECT_TRUE(hReplReFind->has_focus());
    }
}

// The word lookup of a mouse selection in the text pane fills the find box while "Copy" is ticked:
// line breaks at the end cut, blanks collapsed.
TEST_F(FindReplace, WithCopyTickedAWordSelectedInTheTextGoesIntoTheFindBox) {
    gl_BIG_ACTIVE = 1;
    // "куче" is at 6 to 10, two blanks follow, and "и" ends at 13. The range 4 to 6 holds the
    // first "и" with its line break.
    hBigReRight->set_text(u"кот и\rкуче  и кот");
    // The fixture switched the pane's events off; the mouse ones are needed here, as the lookup
    // starts from the mouse and not from set_selection.
    hBigReRight->set_event_mask(platform::EVENT_MOUSE);
    auto& text = static_cast<platform::MemoryPane&>(*hBigReRight);
    struct Case {
        const char* name;
        bool copy;
        int start;
        int end;
        std::u16string_view expected;
    };
    const Case cases[] = {{"Copy off", false, 6, 10, u"кот"},
                          {"a word", true, 6, 10, u"куче"},
                          {"blanks collapsed", true, 6, 13, u"куче и"},
                          {"the line break at the end cut", true, 4, 6, u"и"},
                          {"a plain click", true, 8, 8, u"кот"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hReplReFind->set_text(u"кот");
        hReplCopy->set_checked(c.copy);
        text.set_selection(0, 0);
        // Press, drag and release play a real selection. In the last case the start and end are
        // equal, which is a plain click with nothing selected, so the box keeps its text.
        text.user_presses(c.start);
        text.user_drags_to(c.end);
        text.user_releases();
        EXPECT_EQ(hReplReFind->text(), c.expected);
    }
    gl_BIG_ACTIVE = 0;
    text.set_selection(0, 0);
    text.user_presses(0);
    text.user_drags_to(3);
    text.user_releases();
    EXPECT_EQ(hReplReFind->text(), u"кот") << "nothing while checking is off";
}

TEST_F(FindReplace, CancelClosesItAndClearsAFocusInsideIt) {
    // The focus pointer is set to a pane of the window about to close. It has to be cleared with
    // the window, or later commands would use a pane that is gone.
    hReFocus = hReplReFind;
    hRepl->command(ID_REPL_CANCEL);
    EXPECT_EQ(hRepl, nullptr);
    EXPECT_EQ(hReFocus, nullptr);
}

TEST_F(FindReplace, InMaintainerModeTheEditMenuFindsInTheFocusedPaneOfAnotherWindow) {
    // SetUp has already opened the window, so it is closed first; the checks below then see the
    // one opened from the menu.
    close_find_dialog();
    OPCOMMON[OPTC_MAINTAINER_CODE].value = MAINTAINER_CODE_OF_TESTS;
    OP[OPT_REGKEY].value = MAINTAINER_CODE_OF_TESTS;
    platform::MemoryPane other;
    other.set_text(u"куче и куче");
    other.set_selection(0, 4);
    hReFocus = &other;
    context_menu_hook.vocabulary_find();
    ASSERT_TRUE(platform::is_window(hRepl));
    EXPECT_EQ(hRepl->caption(), u"Търсене");
    EXPECT_EQ(hReplReFind->text(), u"куче");
    // Set again, so that the search works on this pane whatever opening the window did to the
    // focus.
    hReFocus = &other;
    repl_find_next();
    repl_find_next();
    EXPECT_EQ(other.selection(), (platform::Range{7, 11}));
    EXPECT_EQ(hBigReRight->selection(), (platform::Range{0, 0}));
    // The pane is a local of this test, so the global pointer must let go of it before it is
    // destroyed.
    hReFocus = nullptr;
}

TEST(FindDialogPlace, BesideTheTextWindowAndAboveOrBelowTheInfoWindow) {
    // A Rect is x, y, width and height. The dialog is 384 by 217: beside the wide window it would
    // end beyond 1280, as 970 + 384 = 1354, while beside the narrow one it fits at 805, five past
    // the edge.
    const platform::Rect desktop{0, 0, 1280, 1024};
    const platform::Rect wide{0, 0, 970, 900};
    const platform::Rect narrow{0, 0, 800, 900};
    // Above this window there are 81 rows and below it 1024 - 951 = 73, both less than the
    // dialog's 217, so it goes to the top of the desktop, at 0.
    const platform::Rect info{785, 81, 492, 870};
    // There are 300 rows above and 624 below. The dialog would fit above too, but the larger side
    // wins, so it starts at the lower edge, 300 + 100 = 400.
    const platform::Rect low_info{785, 300, 492, 100};
    struct Case {
        const char* name;
        const platform::Rect* text_window;
        const platform::Rect* info_window;
        ReplPlace expected;
    };
    const Case cases[] = {
        {"no room beside the text window", &wide, nullptr, {846, 341}},
        {"room beside the text window", &narrow, nullptr, {805, 341}},
        {"no text window", nullptr, nullptr, {846, 341}},
        {"little room above or below the info window", &narrow, &info, {805, 0}},
        {"more room below the info window", &narrow, &low_info, {805, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find_dialog_place(desktop, 384, 217, c.text_window, c.info_window), c.expected);
    }
}

}  // namespace
