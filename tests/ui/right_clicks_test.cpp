// SPDX-License-Identifier: GPL-2.0-or-later
// The text window's right clicks on an in-memory window: the panes' menu and the cancel of a
// citation search, quick sizes, half-and-half panes, the cancel label, the second templates of
// the web buttons and the translation line of the selection.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/mini_corpus.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "session/messages.h"
#include "session/option_copies.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/options.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/context_menus.h"
#include "ui/result_clicks.h"
#include "ui/right_clicks.h"
#include "ui/state.h"
#include "ui/web_search.h"
#include "ui/window_state.h"
#include "ui/windows.h"

namespace {

using test::cp;
using test::mem;

constexpr int RC_COLORING_BOX = 1265;

TEST(QuickWindowSize, ThreeDesktopWidthsThreeSizes) {
    // The first three sizes are two thirds of the width, rounded down: 1280 gives 853, 1536 gives
    // 1024 and 1920 gives 1280. The last row shows that this is no general rule: 1366 would give
    // 910 but gets the 1280 by 720 size.
    const std::pair<int, platform::Rect> cases[] = {
        {1280, {0, 0, 853, 480}},
        {1536, {0, 0, 1024, 576}},
        {1920, {0, 0, 1280, 720}},
        {1366, {0, 0, 1280, 720}},
    };
    for (const auto& [width, size] : cases) EXPECT_EQ(quick_window_size(width), size) << width;
}

TEST(TranslationKey, ASelectionBecomesTheCorpusKeyOfALatinText) {
    // A run of blanks, tabs and line ends inside the selection becomes one underscore, and those
    // at its ends are dropped. The result has to start with a Latin letter, otherwise the key is
    // empty. The byte \x92 is the typographic apostrophe of CP1251 and becomes the plain one.
    const struct {
        const char* name;
        std::string selection;
        std::string key;
        // Tells the refusal for two tabs apart from the other empty keys, because the Info button
        // has a message for this case alone.
        bool double_tab;
    } cases[] = {
        {"blanks squeezed into underscores", "  give \r\n up  ", "give_up", false},
        {"a tab is a blank", "give\tup", "give_up", false},
        {"the typographic apostrophe", "don\x92t", "don't", false},
        {"two tabs make no key", "give\t\tup", "", true},
        {"a Cyrillic start makes no key", cp("дай up"), "", false},
        {"a digit start makes no key", "2 up", "", false},
        {"blanks only", "   ", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const translation_key k = translation_key_of(c.selection);
        EXPECT_EQ(k.key, c.key);
        EXPECT_EQ(k.double_tab, c.double_tab);
    }
}

TEST(TranslationLine, ALongLineEndsAfterItsLastWholeTranslation) {
    const std::string word(300, 'x');
    // Four words of 300 bytes and three separators of 2 bytes make 1206. The cut removes the last
    // word together with the comma before it and leaves 904 bytes; the semicolon further in stays.
    const std::string line = word + ", " + word + "; " + word + ", " + word;  // 1206 bytes
    EXPECT_EQ(cut_translation_line(line), word + ", " + word + "; " + word);
    EXPECT_EQ(cut_translation_line(word), word);
    // The limit is inclusive: a line of exactly this length is returned whole. One byte more and
    // it must be cut, but without a separator there is no place to cut it, so the result is empty.
    const std::string fits(TRANSLATION_LINE_MAX, 'y');
    EXPECT_EQ(cut_translation_line(fits), fits);
    EXPECT_EQ(cut_translation_line(fits + "z"), "") << "no whole translation fits";
}

class RightClicks : public test::TextWindowTest {
protected:
    void SetUp() override {
        TextWindowTest::SetUp();
        open_text_window_with_menus();
        // Gives the text pane's id a command that does nothing, so the tests can raise it without
        // further effect.
        text_window_commands().add(ID_TEXT_PANE, [] {});
    }
    platform::MemoryPane& right() { return *static_cast<platform::MemoryPane*>(hBigReRight); }
    // Looks the control up by its id in the text window. Declaring this overload hides the base
    // class's right_click for windows, which the using declaration below brings back.
    void right_click(int id) { TextWindowTest::right_click(hBig->child(id)); }
    using TextWindowTest::right_click;
    // The text goes in first because the positions refer to it. An end of -1 selects through to
    // the end of the text. hReFocus then names the pane whose selection the buttons work on, as a
    // click of the user in that pane would.
    void select(std::u16string_view text, std::int32_t start, std::int32_t end) {
        right().set_text(text);
        right().set_selection(start, end);
        hReFocus = hBigReRight;
    }
};

TEST_F(RightClicks, EachPaneShowsTheGeneralMenuAndBecomesTheTarget) {
    for (platform::Pane* pane : {hBigReLeft, hBigReRight, hBigReBot}) {
        SCOPED_TRACE(pane->id());
        // Clearing the target and the recorded popups on each pass makes the checks speak for this
        // pane alone; without the reset the popup count would grow from 1 to 3.
        hReFocus = nullptr;
        mem().reset();
        right_click(pane);
        ASSERT_EQ(mem().popups().size(), 1u);
        EXPECT_EQ(mem().popups()[0].menu.size(), hMenuPopupAll.size());
        EXPECT_EQ(hReFocus, pane);
    }
}

TEST_F(RightClicks, TheTextPaneCancelsARunningCitationSearchInsteadOfAMenu) {
    // Stands for a citation search in progress; no search runs here, so the test sees just the
    // request to cancel.
    fg_rtf_running = 1;
    hReFocus = hBigReLeft;
    right_click(hBigReRight);
    EXPECT_TRUE(mem().popups().empty());
    EXPECT_EQ(hBigLabel->caption(), u"CANCELED!");
    EXPECT_EQ(gl_cancel_rtf, 1);
    // The pane becomes the target even though it shows no menu.
    EXPECT_EQ(hReFocus, hBigReRight);
    right_click(hBigReLeft);
    // A total of 1 also confirms that the click on the text pane added no popup.
    EXPECT_EQ(mem().popups().size(), 1u) << "the other panes keep their menu";
    // Nothing finishes the pretended search, so the test takes the flag back itself.
    fg_rtf_running = 0;
}

TEST_F(RightClicks, GtrGivesTheQuickSizeOfTheDesktop) {
    for (const int width : {1280, 1536, 1920}) {
        SCOPED_TRACE(width);
        // The height is 1000 on each pass, so the different window heights can come only from the
        // width.
        mem().desktop = {0, 0, width, 1000};
        right_click(ID_TRANSLATE);
        const platform::Rect size = quick_window_size(width);
        EXPECT_EQ(hBig->geometry().width, size.width);
        EXPECT_EQ(hBig->geometry().height, size.height);
    }
    EXPECT_TRUE(mem().opened().empty()) << "no translation is asked for";
}

TEST_F(RightClicks, ColouringGivesTheResultPaneHalfTheWidth) {
    hBig->set_geometry({0, 0, 1200, 700});
    // Starts well away from one half, and size_big lays the panes out by it, so that the width
    // measured next is the narrow one.
    gl_big_left_ratio = 0.2;
    size_big(hBig);
    const int before = hBigReLeft->geometry().width;
    const bool box_was = hBig->child(RC_COLORING_BOX)->checked();
    right_click(RC_COLORING_BOX);
    EXPECT_EQ(gl_big_left_ratio, 0.5);
    // The span from the left edge of the result pane to the right edge of the text pane includes
    // the gap between them, which is why half of it is compared with a tolerance of 4.
    const int both = hBigReRight->geometry().right() - hBigReLeft->geometry().x;
    EXPECT_NEAR(hBigReLeft->geometry().width, both / 2, 4);
    EXPECT_GT(hBigReLeft->geometry().width, before);
    EXPECT_EQ(hBig->child(RC_COLORING_BOX)->checked(), box_was) << "the box itself stays";
}

TEST_F(RightClicks, RefreshLooksTheTextPaneUpWithCode16WhileTheIncrementalFlagIsOn) {
    // Static so that the lambda can reach it without a capture; it then outlives the test, so it
    // is cleared before use.
    static std::vector<std::pair<int, int>> seen;
    seen.clear();
    click_hook.GetCleanToken = [](platform::Pane* pane, int code) {
        EXPECT_EQ(pane, hBigReRight);
        // Records the flag at the moment of the call. It must be 1 during the lookup and 0 again
        // once the click is over, which a check after the click alone could not show.
        seen.emplace_back(code, gl_inc_method);
    };
    right_click(1263);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{16, 1}}));
    EXPECT_EQ(gl_inc_method, 0);
    EXPECT_TRUE(mem().popups().empty());
}

TEST_F(RightClicks, TheUpperLabelTogglesTheCancel) {
    // One click sets the flag and the caption together and the next takes both back, so the label
    // tells whether a cancel is pending.
    right_click(1276);
    EXPECT_EQ(gl_cancel, 1);
    EXPECT_EQ(hBigLabelUp->caption(), u"(cancel)");
    right_click(1276);
    EXPECT_EQ(gl_cancel, 0);
    EXPECT_EQ(hBigLabelUp->caption(), u"");
}

TEST_F(RightClicks, AHiddenFilingButtonDoesNothing) {
    platform::Window* capitalize = hBig->child(1295);
    ASSERT_NE(capitalize, nullptr);
    ASSERT_FALSE(capitalize->visible()) << "the filing buttons are hidden outside maintainer mode";
    // A known target, so that a click which did move it would be noticed.
    hReFocus = hBigReLeft;
    right_click(capitalize);
    EXPECT_EQ(hReFocus, hBigReLeft);
    EXPECT_EQ(hReFocusPrev, nullptr);
}

TEST_F(RightClicks, AWebButtonSearchesThroughItsSecondTemplate) {
    select(u"виж тук", 0, 3);
    // The selection takes the place of XXXXX as percent-encoded UTF-8. Each of the three letters
    // of "виж" is two bytes, so six escapes follow, beginning with %D0%B2 for "в".
    OP[OPT_LINKBACK2].str = "https://video.test/results?q=XXXXX";
    right_click(ID_SEARCH_NEWSPAPER);
    ASSERT_EQ(mem().opened().size(), 1u);
    EXPECT_EQ(mem().opened()[0], u"https://video.test/results?q=%D0%B2%D0%B8%D0%B6");

    // One selected letter is too little to search for and is answered like a missing selection.
    select(u"виж тук", 0, 1);
    right_click(ID_SEARCH_NEWSPAPER);
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0], u"Първо изберете текст!", nullptr);

    select(u"виж тук", 0, 3);
    OP[OPT_LINKBACK2].str = "";
    right_click(ID_SEARCH_NEWSPAPER);
    ASSERT_EQ(boxes().size(), 2u);
    test::expect_error_box(
        boxes()[1], u"No link associated with this button, please put some link in settings.txt",
        nullptr);
    // Still the one address from the first click: neither refusal opened anything.
    EXPECT_EQ(mem().opened().size(), 1u);
}

TEST_F(RightClicks, InfoAppendsTheTranslationLineOfALatinSelection) {
    gl_PRINT_DOWN = 1;
    // The translation line is the summary without tags, rank or the not sets.
    test::MiniCorpus corpus;
    // Two entries under the same key, so the line has to join both translations, with a comma
    // between them.
    corpus.file("c_c11", "give_up", "предавам се");
    corpus.file("c_c12", "give_up", "отказвам се");
    hBigReBot->set_text(u"преди");
    // Positions 5 to 13 cover "give  up" without the full stop. The two blanks become one
    // underscore, which makes the key "give_up".
    select(u"They give  up.", 5, 13);
    right_click(ID_INFO);
    const std::u16string line = u"предавам се, отказвам се";
    // The line is added behind the 5 characters already there and closed with two line ends. The
    // selection starts at 5 and covers the new line without those ends.
    EXPECT_EQ(hBigReBot->text(), u"преди" + line + u"\r\r");
    EXPECT_EQ(hBigReBot->selection(), (platform::Range{5, 5 + static_cast<int>(line.size())}));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(RightClicks, InfoRefusesNoSelectionATabbedOneOnceAndACyrillicKey) {
    gl_PRINT_DOWN = 1;
    // Start and end are equal, so there is a caret but no selected text.
    select(u"текст", 2, 2);
    right_click(ID_INFO);
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0], u"Не сте избрали текст. Опитайте пак.", hBig);

    select(u"a\t\tb", 0, -1);
    // The second click on the same selection is refused silently, so the two clicks add one box to
    // the first.
    right_click(ID_INFO);
    right_click(ID_INFO);
    ASSERT_EQ(boxes().size(), 2u) << "the double tab is told once a run";
    test::expect_error_box(boxes()[1], u"Повече от една табулация! Оправете текста и опитайте пак.",
                           hBig);

    hBigReBot->set_text(u"");
    select(u"дай up", 0, -1);
    right_click(ID_INFO);
    EXPECT_EQ(hBigReBot->text(), u"") << "a key must begin with a Latin letter";
    // The count is unchanged: this refusal writes nothing and tells the user nothing.
    EXPECT_EQ(boxes().size(), 2u);

    // "give up" would make a valid key, so the option being off is what keeps the pane empty.
    gl_PRINT_DOWN = 0;
    select(u"give up", 0, -1);
    right_click(ID_INFO);
    EXPECT_EQ(hBigReBot->text(), u"") << "nothing to show it in";
}

}  // namespace
