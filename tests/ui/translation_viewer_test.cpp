// SPDX-License-Identifier: GPL-2.0-or-later
// The translation viewer: a long RTF text in two panes, the layout, the web searches of
// "G" and "Gb", word wrap, undo and redo, and its find-and-replace window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/find_replace.h"
#include "ui/translation_viewer.h"
#include "ui/web_search.h"
#include "ui/window_state.h"

namespace {

// Leading blanks are skipped before the word is taken, but a leading line end is not: "   първа
// втора" gives "първа", while "\r\nдума" gives an empty view, just as a text of blanks alone does.
TEST(ViewerFirstWord, TheTextUpToItsFirstBlankOrLineEnd) {
    struct Case {
        const char* name;
        std::u16string_view text;
        std::u16string_view expected;
    };
    const Case cases[] = {
        {"two words", u"първа втора", u"първа"},
        {"leading blanks", u"   първа втора", u"първа"},
        {"a line end first", u"ред\r\nвтори ред", u"ред"},
        {"one word", u"дума", u"дума"},
        {"blanks only", u"    ", u""},
        {"a line end at the start", u"\r\nдума", u""},
    };
    // SCOPED_TRACE puts the case's name into a failure message, which would otherwise show only
    // the two texts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(viewer_first_word(c.text), c.expected);
    }
}

// Plain RTF of a two-paragraph Cyrillic text, as a checked text saved as RTF would be.
const std::string RTF_TEXT =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
    "\\'cf\\'fa\\'f0\\'e2\\'e0 \\'e4\\'f3\\'ec\\'e0\\par "
    "\\'c2\\'f2\\'ee\\'f0\\'e0 \\'e4\\'f3\\'ec\\'e0\\par }";

// Texts handed to the scanned-page hook, in call order. It has to live at namespace scope because
// the hook's lambda captures nothing, and since it outlives a single test, SetUp empties it.
std::vector<std::u16string> viewer_pages_shown;

class TranslationViewer : public test::TextWindowTest {
protected:
    // The base SetUp runs first because it sets the data folder the text window is opened with.
    // The window opens in normal mode, so a test that wants maintainer mode has to set the two
    // codes itself. The hook then records the page text and ignores its second argument.
    void SetUp() override {
        TextWindowTest::SetUp();
        open_text_window(false);
        viewer_pages_shown.clear();
        scanned_page_hook.show_nov = [](std::u16string_view text, int) {
            viewer_pages_shown.emplace_back(text);
        };
    }
    // The empty RTF brings up the viewer without loading a text, since an empty text leaves the
    // panes as they are. The two panes can then be given different contents, which a real text
    // never does because it goes into both.
    void show(std::u16string_view left, std::u16string_view right) {
        show_in_viewer("", u" Big");
        hTranReLeft->set_text(left);
        hTranReRight->set_text(right);
    }
    // Looks the control up through hTran at the time of the call, so the viewer must have been
    // shown before.
    platform::Window* button(int id) { return hTran->child(id); }
};

TEST_F(TranslationViewer, ARealRtfTextGoesIntoBothPanesWithItsSizeInTheStatusLine) {
    // These three start out non-zero so that the zeros expected further down prove that loading a
    // text resets them.
    gl_search_start = 17;
    gl_0D0A = 1;
    gl_fg_ansi = 1;
    show_in_viewer(RTF_TEXT, u" Translation");
    ASSERT_TRUE(platform::is_window(hTran));
    EXPECT_TRUE(hTran->visible());
    EXPECT_EQ(hTran->caption(), u" Translation");
    EXPECT_EQ(hTran->geometry().x, 40);
    EXPECT_EQ(hTran->geometry().y, 20);
    // The pane ends a paragraph with a single \r, so the two \par of the RTF give two \r and no
    // \n.
    EXPECT_EQ(hTranReRight->text(), u"Първа дума\rВтора дума\r");
    EXPECT_EQ(hTranReLeft->text(), hTranReRight->text());
    EXPECT_EQ(hTranReLeft->selection(), (platform::Range{0, 0}));
    // The status line shows the length of the RTF source in bytes, not the number of characters
    // visible in the pane. The digits are ASCII, so copying them one by one into a UTF-16 string
    // is enough.
    const std::string size = std::to_string(RTF_TEXT.size());
    EXPECT_EQ(hTran->child(ID_TRAN_LABEL)->caption(), std::u16string(size.begin(), size.end()));
    EXPECT_NE(hTranReRight->event_mask() & platform::EVENT_CHANGE, 0U);
    EXPECT_EQ(gl_search_start, 0);
    EXPECT_EQ(gl_0D0A, 0);
    EXPECT_EQ(gl_fg_ansi, 0);
    EXPECT_EQ(gl_bigtop, VIEWER_TOP);
    EXPECT_TRUE(hTran->child(ID_TRAN_WRAP)->checked());
    EXPECT_FALSE(button(ID_TRAN_NOV)->visible()) << "\"N\" is the maintainer's";

    // A second text replaces both panes and leaves the viewer where the user put it.
    hTran->set_geometry({300, 200, 900, 600});
    show_in_viewer("{\\rtf1\\ansi x\\par }", u" Big");
    EXPECT_EQ(hTran->geometry().x, 300);
    EXPECT_EQ(hTranReLeft->text(), u"x\r");
    EXPECT_EQ(hTran->caption(), u" Big");
    // An empty text leaves the panes and the status line as they are.
    show_in_viewer("", u" Translation");
    EXPECT_EQ(hTranReRight->text(), u"x\r");
}

TEST_F(TranslationViewer, TheLayoutAndTheNarrowLeftPane) {
    show(u"", u"");
    hTran->set_geometry({40, 20, 1000, 700});
    size_tran();
    const platform::Rect label = hTran->child(ID_TRAN_LABEL)->geometry();
    EXPECT_EQ(label.x, 24);
    EXPECT_EQ(label.y, 681);
    // Control positions are relative to the viewer. The left pane ends at 24 + 370 = 394 and the
    // right one starts 3 further on at 397, ending at 997, which is 3 short of the width of 1000.
    // Both end at 40 + 636 = 676, 5 above the label.
    EXPECT_EQ(hTranReLeft->geometry(), (platform::Rect{24, 40, 370, 636}));
    EXPECT_EQ(hTranReRight->geometry(), (platform::Rect{397, 40, 600, 636}));
    // The click lays the panes out again by itself, with no call of size_tran here. The left pane
    // gives up 150 of its width and the right one gains it: 247 + 750 is still 997.
    button(ID_TRAN_NARROW)->click();
    EXPECT_EQ(hTranReLeft->geometry(), (platform::Rect{24, 40, 220, 636}));
    EXPECT_EQ(hTranReRight->geometry(), (platform::Rect{247, 40, 750, 636}));
}

TEST_F(TranslationViewer, GAndGbSearchTheSelectionOrAFirstWord) {
    struct Case {
        const char* name;
        int button;
        std::u16string_view left;
        std::u16string_view right;
        platform::Range selection;
        std::u16string_view address;
    };
    // The address shows what became of the selection. In the first case two selected characters
    // are too few, so "лява" comes from the left pane. In the third, characters 0 to 11 are
    // "stress test", and two words are sent in quotes (%22) where a single word is not. The
    // underscore case ends up quoted for the same reason, as "ice cream".
    const Case cases[] = {
        {"two characters: the left pane's first word",
         ID_TRAN_SEARCH,
         u"лява страна",
         u"дясна страна",
         {0, 2},
         u"https://www.google.com/search?&hl=en&q=%D0%BB%D1%8F%D0%B2%D0%B0"},
        {"nothing selected: the pane's own first word",
         ID_TRAN_SEARCH,
         u"лява страна",
         u"  дясна страна",
         {3, 3},
         u"https://www.google.com/search?&hl=en&q=%D0%B4%D1%8F%D1%81%D0%BD%D0%B0"},
        {"two words on Bulgarian pages",
         ID_TRAN_SEARCH_BG,
         u"",
         u"stress test here",
         {0, 11},
         u"https://www.google.com/search?&hl=en&q=%22stress%20test%22&lr=lang_bg"},
        {"stress marks of a Cyrillic word go",
         ID_TRAN_SEARCH,
         u"",
         u"дума`та",
         {0, 7},
         u"https://www.google.com/search?&hl=en&q=%D0%B4%D1%83%D0%BC%D0%B0%D1%82%D0%B0"},
        {"a Latin word keeps its apostrophe",
         ID_TRAN_SEARCH,
         u"",
         u"don't",
         {0, 5},
         u"https://www.google.com/search?&hl=en&q=don%27t"},
        {"underscores are blanks",
         ID_TRAN_SEARCH,
         u"",
         u"ice_cream",
         {0, 9},
         u"https://www.google.com/search?&hl=en&q=%22ice%20cream%22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list of opened addresses, so that the count of 1 below belongs to this case
        // alone.
        test::mem().reset();
        show(c.left, c.right);
        hTranReRight->set_selection(c.selection.start, c.selection.end);
        // The search buttons work on the pane hReFocus points to, so it is set by hand before the
        // click.
        hReFocus = hTranReRight;
        button(c.button)->click();
        ASSERT_EQ(test::mem().opened().size(), 1U);
        EXPECT_EQ(test::mem().opened()[0], c.address);
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_F(TranslationViewer, BlanksAskForATextAndAnEmptyPaneOrNoPaneDoNothing) {
    show(u"", u"    ");
    hReFocus = hTranReRight;
    button(ID_TRAN_SEARCH)->click();
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(boxes()[0].text, VIEWER_SELECT_TEXT);
    EXPECT_EQ(boxes()[0].caption, u"Oops!");
    // The left pane is empty, and after it no pane is set at all. Neither click adds a box, so the
    // count below is still the 1 from the pane of blanks.
    hReFocus = hTranReLeft;
    button(ID_TRAN_SEARCH_BG)->click();
    hReFocus = nullptr;
    button(ID_TRAN_SEARCH)->click();
    EXPECT_EQ(boxes().size(), 1U);
    EXPECT_TRUE(test::mem().opened().empty());
}

TEST_F(TranslationViewer, WrapUndoRedoAndClear) {
    show(u"ляв", u"десен");
    // user_types belongs to the in-memory pane, not to the general interface. The cast to a
    // reference throws if the pane is of another kind.
    auto& right = dynamic_cast<platform::MemoryPane&>(*hTranReRight);
    EXPECT_TRUE(hTranReRight->wrap());
    button(ID_TRAN_WRAP)->click();
    EXPECT_FALSE(hTranReRight->wrap());
    EXPECT_TRUE(hTranReLeft->wrap()) << "the left pane is not affected";
    button(ID_TRAN_WRAP)->click();
    EXPECT_TRUE(hTranReRight->wrap());

    int changes = 0;
    hTranReRight->set_listener([&changes](platform::Pane&, platform::PaneEvent e) {
        if (e == platform::PaneEvent::change) ++changes;
    });
    // Position 5 is the end of "десен", so the typed text is appended, and a single undo takes all
    // of it back.
    right.set_selection(5, 5);
    right.user_types(u" текст");
    // Typing may have been counted, so the counter starts again and covers only the undo and the
    // redo.
    changes = 0;
    button(ID_TRAN_UNDO)->click();
    EXPECT_EQ(hTranReRight->text(), u"десен");
    button(ID_TRAN_REDO)->click();
    EXPECT_EQ(hTranReRight->text(), u"десен текст");
    EXPECT_EQ(changes, 0) << "undo and redo report no change";

    button(ID_TRAN_CLEAR)->click();
    EXPECT_EQ(hTranReLeft->text(), u"");
    EXPECT_EQ(hTranReRight->text(), u"");
    EXPECT_EQ(hReFocus, hTranReRight);
}

TEST_F(TranslationViewer, FindAndReplaceStandsRightAndSearchesTheViewersPane) {
    show(u"", u"котка и куче, котка");
    hTranReRight->set_selection(0, 0);
    hReFocus = hTranReRight;
    button(ID_TRAN_FIND)->click();
    ASSERT_TRUE(platform::is_window(hRepl));
    EXPECT_EQ(hRepl->caption(), u"Търсене");
    const platform::Rect r = hRepl->geometry();
    // The right edge stands at 1920 - 50 = 1870 whatever the window's width, and the top at 346,
    // as the division drops the remainder.
    EXPECT_EQ(r.x, 1920 - r.width - 50);
    EXPECT_EQ(r.y, 1040 / 3);
    EXPECT_EQ(hRepl->style() & platform::STYLE_TOPMOST, 0U);
    EXPECT_EQ(hReplLab->caption(), u"позиция: 0");
    EXPECT_EQ(platform::focused_window(), hReplReFind);

    // The main window's pane holds the same word, so a search that went to the wrong pane would
    // move its selection and be noticed.
    hBigReRight->set_text(u"котка в текста на прозореца");
    hReplReFind->set_text(u"котка");
    hRepl->child(ID_REPL_FIND_NEXT)->click();
    hRepl->child(ID_REPL_FIND_NEXT)->click();
    // The text has "котка" at 0 to 5 and again at 14 to 19, the end not included; the second click
    // has to land on the later one.
    EXPECT_EQ(hTranReRight->selection(), (platform::Range{14, 19}));
    EXPECT_EQ(hBigReRight->selection(), (platform::Range{0, 0}));
    // The window goes with the viewer.
    viewer_close();
    EXPECT_FALSE(platform::is_window(hRepl));
    EXPECT_EQ(hTran, nullptr);
}

TEST_F(TranslationViewer, InMaintainerModeNShowsTheScannedPageOfAShortSelection) {
    // SetUp left both values at zero. They get the same non-zero code before the viewer is shown,
    // because the visibility of "N" is checked right after that.
    OPCOMMON[OPTC_MAINTAINER_CODE].value = MAINTAINER_CODE_OF_TESTS;
    OP[OPT_REGKEY].value = MAINTAINER_CODE_OF_TESTS;
    show(u"", u"ду`ма  и още");
    EXPECT_TRUE(button(ID_TRAN_NOV)->visible());
    EXPECT_EQ(button(ID_TRAN_SEARCH)->tooltip(), u"Търси избраната дума в Google");
    hReFocus = hTranReRight;
    // Characters 0 to 8 are "ду`ма  и". The page is asked for as "дума и": the stress mark is
    // dropped and the two blanks become one.
    hTranReRight->set_selection(0, 8);
    button(ID_TRAN_NOV)->click();
    EXPECT_EQ(viewer_pages_shown, (std::vector<std::u16string>{u"дума и"}));
    // A selection of 64 characters or more shows nothing.
    hTranReRight->set_text(std::u16string(70, u'а'));
    // 64 is the shortest length that is refused; the count stays at the 1 left by the earlier
    // click.
    hTranReRight->set_selection(0, 64);
    button(ID_TRAN_NOV)->click();
    EXPECT_EQ(viewer_pages_shown.size(), 1U);
    // Closing forgets a focused pane of the viewer.
    viewer_close();
    // hReFocus pointed to the right pane, which goes with the viewer, so keeping it would leave a
    // dangling pointer.
    EXPECT_EQ(hReFocus, nullptr);
    EXPECT_EQ(hTranReRight, nullptr);
}

}  // namespace
