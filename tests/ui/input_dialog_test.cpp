// SPDX-License-Identifier: GPL-2.0-or-later
// The Input dialog over the in-memory platform layer: opened by the text window with its
// selection, one at a time; the type proposal; the refusals of OK; the pair count lines; the
// chooser on the first box; and its closing.
#include <gtest/gtest.h>

#include <string>

#include "ui/window_handles.h"
#include "ui/speech_commands.h"
#include "foundation/text/char_tables.h"
#include "platform/memory_backend.h"
#include "tests/support/literals.h"
#include "tests/support/paradigm_table.h"
#include "tests/ui/real_start_fixture.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/context_menus.h"
#include "ui/dictionary_window.h"
#include "ui/input_dialog.h"
#include "ui/type_chooser.h"
#include "ui/windows.h"

namespace {

using test::mem;
using test::u8;

// Drives the Input dialog through its text boxes, type boxes and buttons, and reads the results
// from the same controls and the recorded message boxes. The first fixture has a complete paradigm
// table but an empty word store, so types come from word endings and counts are 0. It opens the
// dialog from the text window's selection. The second fixture works over the real start lists,
// where known words give their stored type and a Latin word its entry. Both build the type chooser
// before the dialog opens, and share the global window handles and hReFocus.
class InputDialog : public test::TextWindowTest {
protected:
    void SetUp() override {
        TextWindowTest::SetUp();
        test::complete_paradigm_table();
        init_ascii_LETTERS_arrays(charset_settings{});
        open_text_window_with_menus();
        build_type_chooser();
    }
    // The text window's pane holds the text, the word selected, and 9824 comes.
    void open_with(std::u16string_view text, std::u16string_view word) {
        hBigReRight->set_text(text);
        // The word must occur in the text. Otherwise find returns npos, which the cast turns into
        // -1, and the selection would be meaningless.
        const auto at = static_cast<std::int32_t>(text.find(word));
        hBigReRight->set_selection(at, at + static_cast<std::int32_t>(word.size()));
        hReFocus = hBigReRight;
        hBig->command(ID_INPUT_DIALOG);
    }
    // Turns the box texts into UTF-8, so they can be compared with plain literals and are readable
    // when a test fails.
    std::vector<std::string> box_texts() {
        std::vector<std::string> out;
        for (const auto& b : boxes()) out.push_back(u8(b.text));
        return out;
    }
};

TEST_F(InputDialog, NineEightTwoFourOpensOneDialogWithTheSelectedWordAndAProposedType) {
    open_with(u"Един учител дойде.", u"учител");
    ASSERT_TRUE(platform::is_window(hInput));
    EXPECT_EQ(hInput->caption(), u" Input");
    EXPECT_EQ(hInputRe1->text(), u"учител");
    EXPECT_EQ(platform::focused_window(), hInputRe2);
    // Unknown to the empty store: the ending proposes the type.
    EXPECT_EQ(hInputEdit1->caption(), u"31");
    EXPECT_EQ(hInputEdit2->caption(), u"31");
    platform::Window* first = hInput;
    // A second request while the dialog is open leaves it alone: the first word stays, although
    // another one is now selected.
    open_with(u"Друг текст.", u"текст");
    EXPECT_EQ(hInput, first);
    EXPECT_EQ(hInputRe1->text(), u"учител");
    // Points the focus at a pane of the dialog, so that closing has to clear it along with the
    // handles.
    hReFocus = hInputRe2;
    hInput->request_close();
    // Events are pumped before the handles are read, so that work queued by the close request has
    // run.
    platform::pump_events(-1);
    EXPECT_EQ(hInput, nullptr);
    EXPECT_EQ(hInputRe1, nullptr);
    EXPECT_EQ(hReFocus, nullptr);
}

TEST_F(InputDialog, OkRefusesAnEmptyOrUnknownTypeAndAnEmptyWord) {
    open_with(u"Един учител дойде.", u"учител");
    struct Case {
        std::u16string type, word;
        const char* box;
    };
    // The last case has a type that exists, so the refusal can only be due to the empty word.
    const Case cases[] = {{u"", u"учител", "Полето е празно, въведете тип (напр. 173da_ )"},
                          {u"99zz", u"учител", "Не съществува тип \"99zz\""},
                          {u"31", u"", "Полето на първата дума е празно! Въведете дума!"}};
    for (const Case& c : cases) {
        // Clears the box of the previous case, so one box is expected every time.
        mem().reset();
        // The dialog reacts at once to a change in the word box. The type is therefore set
        // afterwards, so that OK meets the value of the case.
        hInputRe1->set_text(c.word);
        hInputEdit1->set_caption(c.type);
        hInput->command(IDC_INPUT_OK);
        EXPECT_EQ(box_texts(), std::vector<std::string>{c.box}) << c.box;
        ASSERT_EQ(boxes().size(), 1U);
        EXPECT_EQ(boxes()[0].caption, u"Oops!");
    }
}

TEST_F(InputDialog, TwoWordsListTheirAnalysisCounts) {
    open_with(u"Един учител дойде.", u"учител");
    // No button is pressed: the change of text alone fills the lower pane, with one line for each
    // word, ended by a carriage return.
    hInputRe1->set_text(u"дом къща");
    EXPECT_EQ(u8(hInputReDown->text()), "\"дом\" се среща в 0 типа\r\"къща\" се среща в 0 типа\r");
    mem().reset();
    // The no-break space looks like an ordinary one on screen, so the dialog reports it in a box.
    hInputRe1->set_text(u"дом\u00A0 къща");
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Non-breaking space \"xA0\" found, fix it!"});
}

TEST_F(InputDialog, TheFirstBoxOffersTheChooserAndOtherTypeOrUnknownIdsChangeNothing) {
    open_with(u"Един учител дойде.", u"учител");
    // Opening the dialog has already proposed a type. Both boxes are emptied so that any type an
    // ignored id might set would show.
    hInputEdit1->set_caption(u"");
    hInputEdit2->set_caption(u"");
    const std::u16string lower = hInputReDown->text();
    for (const int id : {ID_OTHER_TYPE, 8760, 8799}) {
        hInput->command(id);
        EXPECT_EQ(hInputRe1->text(), u"учител") << id;
        EXPECT_EQ(hInputReDown->text(), lower) << id;
        EXPECT_EQ(hInputEdit1->caption(), u"") << id;
    }
    // The scripted menu answers with item 8270, and the chooser writes its type, 7, into both type
    // boxes.
    mem().script_popups({8270});
    right_click(hInputRe1);
    ASSERT_FALSE(mem().popups().empty());
    EXPECT_EQ(mem().popups().back().menu, hMenuPopupBgType);
    // The right click also moves the focus to the clicked box.
    EXPECT_EQ(hReFocus, hInputRe1);
    EXPECT_EQ(hInputEdit1->caption(), u"7");
    EXPECT_EQ(hInputEdit2->caption(), u"7");
    // An answer of 0 means that nothing was picked. The lower pane offers the general menu instead
    // of the type chooser.
    mem().script_popups({0});
    right_click(hInputReDown);
    EXPECT_EQ(mem().popups().back().menu, hMenuPopupAll);
}

TEST_F(InputDialog, TheOkRowSitsAtTheBottomAndTheLowerPaneFillsTheRest) {
    open_with(u"Един учител дойде.", u"учител");
    hInput->set_geometry({0, 0, 600, 500});
    // Called directly after the new geometry, so the layout under test is the one for this size.
    size_input(hInput);
    const platform::Rect client = hInput->client_rect();
    const platform::Rect ok = hInput->child(IDC_INPUT_OK)->geometry();
    const platform::Rect no_split = hInput->child(IDC_INPUT_OK_NO_SPLIT)->geometry();
    const platform::Rect cancel = hInput->child(IDC_INPUT_CANCEL)->geometry();
    const platform::Rect add = hInput->child(IDC_INPUT_ADD)->geometry();
    EXPECT_EQ(ok.x, 2);
    EXPECT_EQ(ok.bottom(), client.height - 4);
    // The buttons run from left to right with 2 pixels between them: the left margin of 2, the
    // width of OK and another 2 give ok.width + 4.
    EXPECT_EQ(no_split.x, ok.width + 4);
    EXPECT_EQ(cancel.x, ok.width + 4 + no_split.width + 2);
    const platform::Rect down = hInputReDown->geometry();
    EXPECT_EQ(down.y, add.bottom() + 1);
    EXPECT_EQ(down.width, client.width - 4);
    // OK ends 4 pixels above the client's lower edge, so 2 pixels stay free between pane and
    // button. In a client 500 high with a button of 24, OK spans 472 to 496 and the pane ends at
    // 470.
    EXPECT_EQ(down.bottom(), client.height - ok.height - 6);
}

// Over the lists of the start folder.
class RealInputDialog : public test::RealStartTest {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        build_context_menus();
        build_type_chooser();
        create_main_window();
        open_input_dialog(nullptr);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which would
        // otherwise use null handles.
        ASSERT_TRUE(platform::is_window(hInput));
    }
};

TEST_F(RealInputDialog, TheSecondTypeBoxTakingTheFocusFillsEachEmptyTypeBox) {
    // The blanks around the word must not stop it from being found.
    hInputRe2->set_text(u" вода ");
    // Emptied after the word is set, so that the types expected below come from the change of
    // focus.
    hInputEdit1->set_caption(u"");
    hInputEdit2->set_caption(u"");
    platform::set_focus(hInputEdit2);
    EXPECT_EQ(hReFocus, hInputEdit2);
    EXPECT_EQ(hInputEdit1->caption(), u"41");
    EXPECT_EQ(hInputEdit2->caption(), u"41");

    hInputEdit1->set_caption(u"7");
    hInputEdit2->set_caption(u"");
    platform::set_focus(hInputEdit1);
    EXPECT_EQ(hReFocus, hInputEdit1);
    // The command adds "da" to the type in the box that has the focus, so "7" becomes "7da" here
    // and "41" becomes "41da" further down.
    hInput->command(1015);
    EXPECT_EQ(hInputEdit1->caption(), u"7da") << "the first box is the focused type box";
    platform::set_focus(hInputEdit2);
    EXPECT_EQ(hInputEdit1->caption(), u"7da") << "a box holding a type keeps it";
    EXPECT_EQ(hInputEdit2->caption(), u"41");
    hInput->command(1015);
    EXPECT_EQ(hInputEdit2->caption(), u"41da");

    hInputRe2->set_text(u"зуфхрък");
    hInputEdit2->set_caption(u"");
    // The second box already has the focus, so it has to lose it first. Only then does giving it
    // back count as taking the focus.
    platform::set_focus(hInputEdit1);
    platform::set_focus(hInputEdit2);
    EXPECT_EQ(hInputEdit2->caption(), u"") << "an unknown word has no type to give";
}

TEST_F(RealInputDialog, ALatinWordShowsItsEnglishEntryFromTheStart) {
    // Old text in the lower pane shows that the entry replaces it and is not appended.
    hInputReDown->set_text(u"старо");
    hInputRe1->set_text(u"water");
    const std::u16string lower = hInputReDown->text();
    EXPECT_EQ(lower.find(u"старо"), std::u16string::npos);
    EXPECT_NE(lower.find(u"вода"), std::u16string::npos) << test::u8(lower);
    // A caret at 0 makes the entry readable from its first line rather than from its end.
    EXPECT_EQ(hInputReDown->selection(), (platform::Range{0, 0}));
}

TEST_F(RealInputDialog, TheSpeakItemPronouncesTheFocusedPaneThroughTheSpeechHook) {
    // The lambda captures nothing and can reach this variable because it is static. The
    // initialiser runs only once, so the next line clears the value again for a repeated run.
    static platform::Pane* spoken = nullptr;
    spoken = nullptr;
    GetCleanTokenAudio = [](platform::Pane* pane) { spoken = pane; };
    hInputRe1->set_text(u"вода");
    hReFocus = hInputRe1;
    hInput->command(ID_CM_AUDIO);
    EXPECT_EQ(spoken, hInputRe1);
}

}  // namespace
