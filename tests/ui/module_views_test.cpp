// SPDX-License-Identifier: GPL-2.0-or-later
// The Modules menu of the text window: the machine-translation, context and Bulgarian-text views
// with the windows they open, the titles and the options they switch off and give back, the
// English test and the speech-text sub-menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/text/tokens.h"
#include "platform/backend.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "session/startup.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/check_path.h"
#include "ui/machine_window.h"
#include "ui/menus.h"
#include "ui/module_views.h"
#include "ui/splitters.h"
#include "ui/window_state.h"

namespace {

using platform::MenuItem;

// ---- the state machine alone ----

struct ViewsCase {
    const char* name;
    // Applied from left to right, each to the state the one before it left.
    std::vector<ViewCommand> commands;
    bool maintainer;
    // 1 means that the user's choice is back, 0 that a view still holds the search off.
    std::int8_t punctuation_after;
    // 0 is the user's choice here, 1 the value a view forces.
    std::int8_t print_down_after;
    bool machine_window_after;
};

TEST(ViewStates, TheUsersPunctuationAndInfoPaneChoicesComeBackWhateverTheOrder) {
    using C = ViewCommand;
    // What can go wrong is a second view saving the value the first one forced. In the first case
    // machine translation turns punctuation from 1 to 0 and context then finds that 0; if it saved
    // it as the user's choice, switching both off would end with 0 and not 1. The cases vary the
    // order of the views and the way they end.
    const ViewsCase cases[] = {
        {"machine, context, context off, machine off",
         {C::machine_translation, C::show_context, C::show_context, C::machine_translation},
         false,
         1,
         0,
         false},
        {"context, machine, machine off, context off",
         {C::show_context, C::machine_translation, C::machine_translation, C::show_context},
         false,
         1,
         0,
         false},
        {"context, corpus, corpus off, context off",
         {C::show_context, C::corpus_translation, C::corpus_translation, C::show_context},
         false,
         1,
         0,
         false},
        {"corpus, context, context off, corpus off",
         {C::corpus_translation, C::show_context, C::show_context, C::corpus_translation},
         false,
         1,
         0,
         false},
        {"maintainer mode: machine, context, machine off, context off",
         {C::machine_translation, C::show_context, C::machine_translation, C::show_context},
         true,
         1,
         0,
         false},
        {"context, then its window's close box",
         {C::show_context, C::machine_window_closed},
         false,
         1,
         0,
         false},
        {"machine and context, then the close box",
         {C::machine_translation, C::show_context, C::machine_window_closed},
         false,
         1,
         0,
         false},
        // The Bulgarian-text window's view goes on: its settings stay forced.
        {"context and corpus, then the close box",
         {C::show_context, C::corpus_translation, C::machine_window_closed},
         false,
         0,
         1,
         false},
        {"corpus off while the machine-translation window is open",
         {C::machine_translation, C::corpus_translation, C::corpus_translation},
         false,
         0,
         1,
         true},
    };
    for (const ViewsCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewState s;
        // The value in force and the saved one start equal, as when no view is on. The info pane
        // choice keeps its default 0 in both.
        s.check_punctuation = 1;
        s.check_punctuation_save = 1;
        s.text_coloring = true;
        for (const ViewCommand command : c.commands) {
            const ViewStep step = next_views(s, command, c.maintainer);
            // next_views returns a new state and leaves s alone, so the result has to be carried
            // into the next step.
            s = step.state;
            // The window lives exactly while a view that shows in it is on.
            if (command != C::corpus_translation) {
                EXPECT_EQ(s.machine_window, s.machine_translation || s.show_context);
            }
        }
        EXPECT_EQ(s.check_punctuation, c.punctuation_after);
        EXPECT_EQ(s.print_down, c.print_down_after);
        EXPECT_EQ(s.machine_window, c.machine_window_after);
    }
}

// Machine translation outranks context while both are on, for both windows. Switching it off while
// context stays on brings the context titles back and not the plain one.
TEST(ViewStates, TheTitlesFollowWhichViewsAreOn) {
    ViewState s;
    ViewStep step = next_views(s, ViewCommand::show_context, false);
    EXPECT_EQ(step.text_title, TextTitle::context);
    EXPECT_EQ(step.machine_title, MachineTitle::context);
    step = next_views(step.state, ViewCommand::machine_translation, false);
    EXPECT_EQ(step.text_title, TextTitle::machine);
    EXPECT_EQ(step.machine_title, MachineTitle::machine);
    step = next_views(step.state, ViewCommand::machine_translation, false);
    EXPECT_EQ(step.text_title, TextTitle::context);
    EXPECT_EQ(step.machine_title, MachineTitle::context);
    // The search in a Bulgarian translation leaves the titles alone.
    step = next_views(step.state, ViewCommand::corpus_translation, false);
    // An empty optional means that the caption on show is to be left as it is, which differs from
    // asking for the default title.
    EXPECT_FALSE(step.text_title.has_value());
    EXPECT_FALSE(step.machine_title.has_value());
}

// ---- on the text window ----

std::unique_ptr<platform::Window> bgtext_window;
// These counters and the list of modes are globals because the hooks set in open() capture
// nothing. SetUp clears them, since they outlive a test.
int english_tests_opened = 0;
int english_tests_closed = 0;
std::vector<int> new_text_modes;

// The text window of the Bulgarian edition with the corpus and speech lists as if loaded, the
// user's punctuation search on and the info in the left pane; checks of the text pane are counted,
// not run.
class ModulesMenu : public test::TextWindowTest {
protected:
    void SetUp() override {
        TextWindowTest::SetUp();
        bgtext_window.reset();
        english_tests_opened = english_tests_closed = 0;
        new_text_modes.clear();
    }
    void TearDown() override {
        // The window is released before the base fixture takes the rest down.
        bgtext_window.reset();
        TextWindowTest::TearDown();
    }
    // Called by each test and not from SetUp, because the maintainer choice has to be known when
    // the text window is made.
    void open(bool maintainer) {
        open_text_window(maintainer);
        // Three different titles let the caption checks tell which view is in charge.
        KIVtitleS = u"Правописна проверка";
        KIVtitleM = u"Машинен превод на текста";
        KIVtitleM2 = u"Контекст на думите";
        // The saved values are what the views give back at their end, so they are set with the
        // values in force; otherwise a test would get back a leftover.
        gl_CHECK_PUNCTUATION = gl_CHECK_PUNCTUATION_save = 1;
        gl_PRINT_DOWN = gl_PRINT_DOWN_save = 0;
        // The flag and the box are set together, because the views change both and the tests check
        // both.
        gl_TEXT_COLORING = 1;
        hBigColoring->set_checked(true);
        MenuContext c;
        c.maintainer = maintainer;
        c.loaded = [](std::string_view) { return true; };
        c.copy = [](std::string_view name) { return copy_by_name(name).value_or(0); };
        hBig->set_menu(build_text_window_menu(c));
        text_window_commands().add(ID_TEXT_PANE, [this] { ++checks_; });
        // The hook must set hBgText itself, since the tests look for the window through that
        // pointer. Returning true reports that a window came.
        open_bgtext_window = [](bool) {
            bgtext_window = platform::create_window(nullptr, platform::Kind::dialog, 124, u"");
            hBgText = bgtext_window.get();
            return true;
        };
        close_bgtext_window = [] {
            // The pointer is cleared before the window goes, so it never names a destroyed one.
            hBgText = nullptr;
            bgtext_window.reset();
        };
        // Counts the request but opens nothing and returns false, so hTest stays null unless a
        // test sets it.
        open_english_test = [] {
            ++english_tests_opened;
            return false;
        };
        close_english_test = [] { ++english_tests_closed; };
        check_path_hook.new_text = [](int mode) {
            new_text_modes.push_back(mode);
            return false;
        };
    }
    // A missing item fails the test and counts as unmarked, so an EXPECT_FALSE on the mark alone
    // would not hide it.
    bool mark(int id) {
        const MenuItem* item = platform::find_menu_item(hBig->menu(), id);
        EXPECT_NE(item, nullptr) << id;
        return item != nullptr && item->checked;
    }
    void choose(int id) { hBig->choose_menu_item(id); }

    // Counts the checks of the text pane; switching views must leave it at 0.
    int checks_ = 0;
};

TEST_F(ModulesMenu, MachineAndContextViewsShareOneWindowAndGiveBackTheUsersChoices) {
    open(false);
    choose(ID_MACHINE_TRANSLATION);
    ASSERT_TRUE(platform::is_window(hMachine));
    EXPECT_TRUE(hMachine->visible());
    EXPECT_EQ(hMachine->caption(), u"Машинен превод");
    EXPECT_EQ(hBig->caption(), KIVtitleM);
    EXPECT_EQ(KIVtitleCurrentBig, KIVtitleM);
    EXPECT_FALSE(hBigColoring->checked());
    EXPECT_EQ(gl_TEXT_COLORING, 0);
    // The menu mark and the flag are checked separately, because they are two stores that have to
    // agree.
    EXPECT_FALSE(mark(ID_CHECK_PUNCTUATION));
    EXPECT_EQ(gl_CHECK_PUNCTUATION, 0);
    EXPECT_TRUE(mark(ID_MACHINE_TRANSLATION));
    EXPECT_EQ(gl_MACHINE_TRANSLATION, 1);
    EXPECT_FALSE(platform::is_window(hInfo)) << "the info window opens only in maintainer mode";
    EXPECT_EQ(platform::focused_window(), hBigReRight);

    // The pointer is kept to prove that the second view reuses the window and does not make a new
    // one.
    platform::Window* window = hMachine;
    choose(ID_SHOW_CONTEXT);
    EXPECT_EQ(hMachine, window) << "one window for both views";
    EXPECT_EQ(hMachine->caption(), u"Машинен превод");
    EXPECT_EQ(hBig->caption(), KIVtitleM);
    // The context view brings the info window in ordinary mode too and forces the info into the
    // bottom pane, which machine translation alone did not do.
    EXPECT_TRUE(platform::is_window(hInfo));
    EXPECT_EQ(gl_PRINT_DOWN, 1);
    EXPECT_TRUE(mark(ID_PRINT_DOWN));

    // Context is still on, so the window stays and takes the context title, and the punctuation
    // search stays off.
    choose(ID_MACHINE_TRANSLATION);
    ASSERT_TRUE(platform::is_window(hMachine));
    EXPECT_EQ(hMachine->caption(), u"Контекст");
    EXPECT_EQ(hBig->caption(), KIVtitleM2);
    EXPECT_EQ(KIVtitleCurrentBig, KIVtitleM2);
    EXPECT_EQ(gl_CHECK_PUNCTUATION, 0);

    // The last view that uses the window ends here: the window is destroyed, its handle becomes
    // null and the saved choices return.
    choose(ID_SHOW_CONTEXT);
    EXPECT_FALSE(platform::is_window(hMachine));
    EXPECT_EQ(hMachine, nullptr);
    EXPECT_EQ(hBig->caption(), KIVtitleS);
    EXPECT_EQ(KIVtitleCurrentBig, KIVtitleS);
    EXPECT_EQ(gl_CHECK_PUNCTUATION, 1) << "the second view did not save the forced 0";
    EXPECT_TRUE(mark(ID_CHECK_PUNCTUATION));
    EXPECT_EQ(gl_PRINT_DOWN, 0);
    EXPECT_FALSE(mark(ID_PRINT_DOWN));
    EXPECT_TRUE(hBigColoring->checked());
    EXPECT_EQ(gl_TEXT_COLORING, 1);
    EXPECT_EQ(checks_, 0) << "switching views checks nothing";
}

TEST_F(ModulesMenu, AnInfoPaneChoiceMadeDuringTheContextViewOutlivesIt) {
    open(false);
    choose(ID_SHOW_CONTEXT);
    // The forced value must be in place first, or the two toggles below would start from 0 and
    // prove something else.
    ASSERT_EQ(gl_PRINT_DOWN, 1);
    // Off, then on again: the user wants the info in the bottom pane from now on.
    choose(ID_PRINT_DOWN);
    choose(ID_PRINT_DOWN);
    EXPECT_EQ(gl_PRINT_DOWN, 1);
    // The value in force went 1, 0, 1 and looks untouched, but the saved one has moved from 0 to
    // 1. Ending the view restores from the saved one, so the info stays in the bottom pane.
    EXPECT_EQ(gl_PRINT_DOWN_save, 1);
    choose(ID_SHOW_CONTEXT);
    EXPECT_EQ(gl_PRINT_DOWN, 1);
    EXPECT_TRUE(mark(ID_PRINT_DOWN));
}

TEST_F(ModulesMenu, TheWindowsCloseBoxEndsBothViewsAndGivesBackTheUsersChoices) {
    open(false);
    choose(ID_MACHINE_TRANSLATION);
    choose(ID_SHOW_CONTEXT);
    ASSERT_TRUE(platform::is_window(hMachine));
    // The focus is put on a pane inside the window that is about to go; a handle left here would
    // point to a destroyed pane.
    hReFocus = hMachineRe;
    // Takes the way of the close box and not of the menu, so the marks, flags, titles and saved
    // choices of both views have to be put right from here.
    hMachine->request_close();
    EXPECT_EQ(hMachine, nullptr);
    EXPECT_EQ(hMachineRe, nullptr);
    EXPECT_EQ(hReFocus, nullptr);
    EXPECT_FALSE(mark(ID_MACHINE_TRANSLATION));
    EXPECT_FALSE(mark(ID_SHOW_CONTEXT));
    EXPECT_EQ(gl_MACHINE_TRANSLATION, 0);
    EXPECT_EQ(gl_SHOW_CONTEXT, 0);
    EXPECT_EQ(hBig->caption(), KIVtitleS);
    EXPECT_EQ(KIVtitleCurrentBig, KIVtitleS);
    EXPECT_EQ(gl_CHECK_PUNCTUATION, 1);
    EXPECT_TRUE(mark(ID_CHECK_PUNCTUATION));
    EXPECT_EQ(gl_PRINT_DOWN, 0);
    EXPECT_FALSE(mark(ID_PRINT_DOWN));
    EXPECT_TRUE(hBigColoring->checked());
    // The views start again from the user's choices.
    choose(ID_SHOW_CONTEXT);
    // A second round on and off shows that the close box left the saved values correct and not
    // only the values in force.
    choose(ID_SHOW_CONTEXT);
    EXPECT_EQ(gl_CHECK_PUNCTUATION, 1);
    EXPECT_EQ(gl_PRINT_DOWN, 0);
}

TEST_F(ModulesMenu, TheCloseBoxLeavesTheBulgarianTextViewsSettingsForced) {
    open(false);
    sen_floor2 = nullptr;
    // Making the token array beforehand lets the view start without the question that the test of
    // a null sen_floor2 meets.
    smake2();
    choose(ID_SHOW_CONTEXT);
    choose(ID_CORPUS_TRANSLATION);
    ASSERT_TRUE(platform::is_window(hBgText));
    // This ends the context view but not the Bulgarian-text one, which forces the same two
    // settings. Giving them back now would undo them under a view that is still on.
    hMachine->request_close();
    EXPECT_EQ(gl_CHECK_PUNCTUATION, 0);
    EXPECT_FALSE(mark(ID_CHECK_PUNCTUATION));
    EXPECT_EQ(gl_PRINT_DOWN, 1);
    EXPECT_TRUE(platform::is_window(hBgText));
    EXPECT_TRUE(mark(ID_CORPUS_TRANSLATION));
    // Its own end gives them back.
    choose(ID_CORPUS_TRANSLATION);
    EXPECT_FALSE(platform::is_window(hBgText));
    EXPECT_EQ(hBgText, nullptr);
    EXPECT_EQ(gl_CHECK_PUNCTUATION, 1);
    EXPECT_EQ(gl_PRINT_DOWN, 0);
    EXPECT_EQ(hBig->caption(), KIVtitleS);
}

TEST_F(ModulesMenu, InMaintainerModeTheViewsSwitchOffTheRealTimeAndClipboardChecks) {
    open(true);
    // Boxes and flags are both switched on first, so that the view has something to switch off.
    for (const int id : {ID_REAL_TIME, ID_CLIPBOARD}) hBig->child(id)->set_checked(true);
    gl_REAL_TIME = gl_TRANSLATE_CLIPBOARD = 1;
    choose(ID_SHOW_CONTEXT);
    EXPECT_FALSE(hBig->child(ID_REAL_TIME)->checked());
    EXPECT_FALSE(hBig->child(ID_CLIPBOARD)->checked());
    EXPECT_EQ(gl_REAL_TIME, 0);
    EXPECT_EQ(gl_TRANSLATE_CLIPBOARD, 0);
    EXPECT_TRUE(platform::is_window(hInfo));
    EXPECT_TRUE(hBigColoring->checked()) << "the colouring stays in maintainer mode";
    // Unlike the punctuation search, the two checks are not given back when the view ends; the
    // user has to switch them on again.
    choose(ID_SHOW_CONTEXT);
    EXPECT_TRUE(hBigColoring->checked());
    EXPECT_EQ(gl_REAL_TIME, 0) << "nothing turns them on again";
}

TEST_F(ModulesMenu, TheBulgarianTextSearchAsksBeforeMakingItsTokenArray) {
    open(false);
    // A null array is what brings the question; the answer has to be scripted before the menu
    // choice, which shows the box at once.
    sen_floor2 = nullptr;
    test::mem().script_answers({platform::IDNO});
    choose(ID_CORPUS_TRANSLATION);
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(boxes()[0].text, LOAD_SMAKE2_QUESTION);
    EXPECT_EQ(boxes()[0].caption, u"Warning!");
    // After No nothing may have changed: the mark, the flag, the window, the punctuation search
    // and the array are all as before. A mark left on would claim a view that never started.
    EXPECT_FALSE(mark(ID_CORPUS_TRANSLATION));
    EXPECT_EQ(gl_CORPUS_TRANSLATION, 0);
    EXPECT_EQ(hBgText, nullptr);
    EXPECT_EQ(gl_CHECK_PUNCTUATION, 1);
    EXPECT_TRUE(mark(ID_CHECK_PUNCTUATION));
    EXPECT_EQ(sen_floor2, nullptr);

    test::mem().script_answers({platform::IDYES});
    // Kept before the choice, since this view leaves the title of the text window alone, unlike
    // the other two.
    const std::u16string title = hBig->caption();
    choose(ID_CORPUS_TRANSLATION);
    EXPECT_NE(sen_floor2, nullptr);
    EXPECT_TRUE(mark(ID_CORPUS_TRANSLATION));
    EXPECT_TRUE(platform::is_window(hBgText));
    EXPECT_TRUE(platform::is_window(hInfo));
    EXPECT_EQ(hBig->caption(), title) << "the title stays";
    EXPECT_EQ(gl_PRINT_DOWN, 1);
    // This view has a window of its own and must not bring up the machine-translation one.
    EXPECT_FALSE(platform::is_window(hMachine));
}

TEST_F(ModulesMenu, TheEnglishTestOpensAndClosesOnlyWhatIsThere) {
    open(false);
    choose(ID_ENGLISH_TEST);
    // The mark follows the choice and not the result: the hook returned false and no window came,
    // yet the item is marked.
    EXPECT_TRUE(mark(ID_ENGLISH_TEST));
    EXPECT_EQ(english_tests_opened, 1);
    // No window came: off only flips the mark.
    choose(ID_ENGLISH_TEST);
    EXPECT_FALSE(mark(ID_ENGLISH_TEST));
    EXPECT_EQ(english_tests_closed, 0);
    // An open test window is not opened again, and off closes it.
    auto window = platform::create_window(nullptr, platform::Kind::dialog, 132, u"");
    // The test owns the window and lends it to hTest, which makes the code see a test window that
    // is already open.
    hTest = window.get();
    choose(ID_ENGLISH_TEST);
    EXPECT_EQ(english_tests_opened, 1);
    choose(ID_ENGLISH_TEST);
    EXPECT_EQ(english_tests_closed, 1);
    // Cleared before the local window is destroyed at the end of the test.
    hTest = nullptr;
}

TEST_F(ModulesMenu, SpeechTogglesFlipFlagAndMarkAndTheCopiesLeaveTheFocus) {
    open(false);
    gl_STRESS_MODE = 0;
    // The mark is brought in line with the flag, so the first choice switches the mode on whatever
    // the default was.
    hBig->set_menu_checked(ID_STRESS_MODE, false);
    // The focus record names the left pane, so the check for the right pane below shows that the
    // toggle moves the focus there.
    hReFocus = hBigReLeft;
    choose(ID_STRESS_MODE);
    EXPECT_EQ(gl_STRESS_MODE, 1);
    EXPECT_TRUE(mark(ID_STRESS_MODE));
    for (const int id : STRESS_BUTTONS) EXPECT_TRUE(hBig->child(id)->visible()) << id;
    EXPECT_EQ(platform::focused_window(), hBigReRight);
    choose(ID_STRESS_MODE);
    EXPECT_EQ(gl_STRESS_MODE, 0);
    for (const int id : STRESS_BUTTONS) EXPECT_FALSE(hBig->child(id)->visible()) << id;

    const struct {
        int id;
        std::int8_t* flag;
    } toggles[] = {{9831, &gl_AUTO_STRESS},
                   {9837, &gl_OLD_GERG},
                   {9836, &gl_STRESS_SILENT},
                   {9843, &gl_STRESS_COLORING_CONCAT},
                   {9845, &gl_REMOVE_STRESS_AND_PHRASES}};
    // The starting mark is read for each toggle and not assumed; one choice has to turn both the
    // mark and the flag to its opposite.
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.id);
        const bool was = mark(t.id);
        choose(t.id);
        EXPECT_EQ(*t.flag != 0, !was);
        EXPECT_EQ(mark(t.id), !was);
    }

    // The focus starts in the left pane and has to be there still after both commands, while the
    // stress toggle above moved it to the right one. The first command passes mode 0 and the
    // second mode 1.
    SetFocusKIV(hBigReLeft);
    choose(ID_NEW_TEXT_NUMBERS);
    choose(ID_NEW_TEXT_ABBREVIATIONS);
    EXPECT_EQ(new_text_modes, (std::vector<int>{0, 1}));
    EXPECT_EQ(platform::focused_window(), hBigReLeft);
    EXPECT_EQ(checks_, 0);
}

TEST_F(ModulesMenu, ClosingTheTextWindowTakesTheMachineTranslationWindowWithIt) {
    open(false);
    choose(ID_SHOW_CONTEXT);
    ASSERT_TRUE(platform::is_window(hMachine));
    // The window was opened through the text window's menu and shares its views, so closing the
    // text window must also leave hMachine null and not pointing to a window that is gone.
    text_window_close();
    EXPECT_EQ(hMachine, nullptr);
}

}  // namespace
