// SPDX-License-Identifier: GPL-2.0-or-later
// The Bulgarian-text window: its opening from the Modules menu and its closing, the settings and
// values of its right clicks and Options menu, its toggles, its Start-menu guards and the
// tokenising of its text, which waits for Refresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/tokens.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "platform/pane.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/bgtext_window.h"
#include "ui/menus.h"
#include "ui/module_views.h"
#include "ui/window_handles.h"
#include "ui/window_state.h"

namespace {

using test::u16;
using test::u8;

// The left edge is the desktop's x plus a twelfth of its width, rounded down, and the bottom edge
// lies 40 pixels above the desktop's bottom. For the first desktop that gives 1920 / 12 = 160 and
// 1040 - 40 - 300 = 700. The second one starts at y 30, so its bottom is 30 + 994 = 1024: x is
// 1280 / 12 = 106 and y is 1024 - 40 - 260 = 724.
TEST(BgtextWindowPlace, LeftEdgeAtATwelfthOfTheDesktopBottomFortyPixelsAboveIts) {
    EXPECT_EQ(bgtext_window_place({0, 0, 1920, 1040}, {0, 0, 700, 300}),
              (platform::Rect{160, 700, 700, 300}));
    EXPECT_EQ(bgtext_window_place({0, 30, 1280, 994}, {0, 0, 640, 260}),
              (platform::Rect{106, 724, 640, 260}));
}

// Drives the window through its global handles, as a user would: a test calls open(), puts text in
// a pane, sends a command or a right click, then reads the message boxes, menu marks and gl_
// variables that result. Those handles and variables are shared by the whole program, so a test
// that opens the window twice calls reset_ui_state() before the second open().
class BgtextWindow : public test::TextWindowTest {
protected:
    void SetUp() override {
        TextWindowTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        set_gmake4_limits();
        // Far above what the tests here need, whose texts give at most 8 tokens.
        test::set_option("MAX_WORDS_IN_FILE", 5'000);
    }
    // The text window of a normal run (or the maintainer's) with the hooks start-up installs.
    void open(bool maintainer = false) {
        // The context menus and the text window come first, then the two hooks through which the
        // Modules item opens and closes this window. A failed ASSERT in this helper ends open()
        // only, and the calling test goes on after it.
        build_context_menus();
        open_text_window(maintainer);
        open_bgtext_window = create_bgtext_window;
        close_bgtext_window = close_bgtext;
        ASSERT_TRUE(create_bgtext_window(true));
        ASSERT_TRUE(platform::is_window(hBgText));
        ASSERT_NE(hBgTextRe, nullptr);
        ASSERT_NE(hBgTextLabel, nullptr);
    }
    // Looks the entry field up on each call, so it follows a window that was closed and made
    // again. hBgText must be open.
    static platform::Pane& field() {
        return *dynamic_cast<platform::Pane*>(hBgText->child(ID_BGTEXT_FILTER));
    }
    // Gives null when the menu bar has no item with this id, which the tests use to prove an item
    // absent. Marks and labels are read through a new lookup after each command instead of a kept
    // pointer.
    static const platform::MenuItem* item(int id) {
        return platform::find_menu_item(hBgText->menu(), id);
    }
};

TEST_F(BgtextWindow, OpensTitledWithItsMenuBarAndTheValuesInTheOptionsItems) {
    open();
    EXPECT_EQ(hBgText->caption(), u"Български текст");
    EXPECT_TRUE(hBgText->visible());
    ASSERT_EQ(hBgText->menu().size(), 3u);
    EXPECT_EQ(hBgText->menu()[0].label, u"Файл");
    EXPECT_EQ(hBgText->menu()[1].label, u"Старт");
    EXPECT_EQ(hBgText->menu()[2].label, u"Опции");
    ASSERT_NE(item(ID_BGTEXT_SET_RANGE), nullptr);
    // The label ends in the present value, 2000, not in the default of 1000 that the message boxes
    // quote.
    EXPECT_EQ(u8(item(ID_BGTEXT_SET_RANGE)->label), "Въведи обхват на търсене 2000");
    EXPECT_EQ(u8(item(ID_BGTEXT_SET_STEP)->label), "Въведи стъпка 12");
    EXPECT_EQ(u8(item(ID_BGTEXT_SET_FILE_INDEX)->label), "Въведи пореден файлов индекс 1");
    EXPECT_TRUE(item(ID_BGTEXT_UNDERLINE)->checked);
    EXPECT_TRUE(item(ID_BGTEXT_COLOR)->checked);
    EXPECT_TRUE(item(ID_BGTEXT_LIMITED)->checked);
    EXPECT_FALSE(item(ID_BGTEXT_MAXTWO)->checked);
    EXPECT_TRUE(hBgText->child(ID_BGTEXT_FAST)->checked());
    // With change notices off, typing in the pane reports nothing, so the text waits for Refresh.
    EXPECT_EQ(hBgTextRe->event_mask() & platform::EVENT_CHANGE, 0u);
}

TEST_F(BgtextWindow, TheDebugItemAndItsSeparatorAreTheMaintainersOnly) {
    open(false);
    EXPECT_EQ(item(ID_BGTEXT_DEBUG_FILES), nullptr);
    const platform::Menu& options = hBgText->menu()[2].items;
    // Without the debug item the menu must not end in a separator with nothing below it.
    EXPECT_NE(options.back().type, platform::MenuItem::Type::separator);
    close_bgtext();
    reset_ui_state();
    open(true);
    ASSERT_NE(item(ID_BGTEXT_DEBUG_FILES), nullptr);
    EXPECT_FALSE(item(ID_BGTEXT_DEBUG_FILES)->checked);
    // Fetched again because the earlier reference belonged to the menu of the window just closed.
    const platform::Menu& maintainer_options = hBgText->menu()[2].items;
    // Keeps the index size() - 2 below from wrapping round on a menu that is too short.
    ASSERT_GE(maintainer_options.size(), 2u);
    EXPECT_EQ(maintainer_options[maintainer_options.size() - 2].type,
              platform::MenuItem::Type::separator);
}

TEST_F(BgtextWindow, TheCorpusDictionaryEndsTheMaintainersStartMenuAndWorksThroughAWordList) {
    open(false);
    EXPECT_EQ(item(ID_BGTEXT_CORPUS_DICTIONARY), nullptr);
    close_bgtext();
    reset_ui_state();
    open(true);
    const platform::Menu& start = hBgText->menu()[1].items;
    ASSERT_GE(start.size(), 2u);
    EXPECT_EQ(start.back().id, ID_BGTEXT_CORPUS_DICTIONARY);
    EXPECT_EQ(u8(start.back().label), "Корпусен речник от списък с думи");
    EXPECT_EQ(start[start.size() - 2].type, platform::MenuItem::Type::separator);

    const std::filesystem::path list = data_.path() / "words.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the command reads it.
    std::ofstream(list, std::ios::binary) << "water\r\n";
    // The answer has to be queued before the command, which asks for the file while it runs.
    test::mem().script_files({list.u16string()});
    hBgText->command(ID_BGTEXT_CORPUS_DICTIONARY);
    ASSERT_EQ(test::mem().file_dialogs().size(), 1u);
    EXPECT_EQ(test::mem().file_dialogs()[0].first, hBgText);
    // The result folder is the list's full name with "_res" added, extension included: words.txt
    // gives words.txt_res.
    EXPECT_TRUE(std::filesystem::exists(data_.path() / "words.txt_res" / "_summary.txt"));

    // No list chosen: nothing is made.
    std::filesystem::remove_all(data_.path() / "words.txt_res");
    // An empty answer stands for a cancelled dialog. The folder of the first run is removed
    // beforehand, or the check below would find that one.
    test::mem().script_files({std::nullopt});
    hBgText->command(ID_BGTEXT_CORPUS_DICTIONARY);
    EXPECT_FALSE(std::filesystem::exists(data_.path() / "words.txt_res"));
}

// Each line gives a name, its default in brackets and the present value. Only the range differs
// from its default here, 2000 against 1000.
TEST_F(BgtextWindow, ARightClickOnTheStatusLineShowsTheFiveSettings) {
    open();
    right_click(hBgTextLabel);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().caption, u"Settings");
    EXPECT_EQ(u8(boxes().back().text),
              "CORPUS_RANGE (1000): 2000\nCORPUS_SKIP_CT (12): 12\nCORPUS_FAST_RANGE (40): 40\n"
              "CORPUS_WIDE (12): 12\nCORPUS_GOOD_TRESHOLD (6): 6");
}

TEST_F(BgtextWindow, TheEntryFieldSetsAValueFromItsLeadingDigitsOrSaysWhyNot) {
    // One row per way of setting a value. Digits are read up to the first other character, so
    // "12abc" gives 12, and a number too large stops at 2147483647. An empty field, a leading
    // letter and a minus sign are refused, and those rows expect the value the setting already
    // had.
    struct Case {
        const char* name;
        const char* typed;
        int menu;         // a menu command, or 0
        int right_click;  // a control right-clicked, or 0
        const char* box;
        const char* caption;
        // An address, since the variable is read only after the command has run.
        const std::int32_t* setting;
        std::int32_t value;
        // The menu item whose label must show the value, or 0 where the row checks no label.
        int item;
        const char* item_label;
    };
    const Case cases[] = {
        {"trailing letters", "12abc", ID_BGTEXT_SET_STEP, 0, "new STEP (default: 12): 12", "Done!",
         &gl_CORPUS_SKIP_CT, 12, ID_BGTEXT_SET_STEP, "Въведи стъпка 12"},
        {"an empty field", "", ID_BGTEXT_SET_STEP, 0, "Полето е празно", "Oops!",
         &gl_CORPUS_SKIP_CT, 12, ID_BGTEXT_SET_STEP, "Въведи стъпка 12"},
        {"a letter first", "x1", ID_BGTEXT_SET_RANGE, 0, "Not a number!", "Oops!", &gl_CORPUS_RANGE,
         2000, ID_BGTEXT_SET_RANGE, "Въведи обхват на търсене 2000"},
        {"a minus sign", "-5", ID_BGTEXT_SET_RANGE, 0, "Not a number!", "Oops!", &gl_CORPUS_RANGE,
         2000, 0, nullptr},
        {"past the largest value", "99999999999", ID_BGTEXT_SET_RANGE, 0,
         "new RANGE (default: 1000): 2147483647", "Done!", &gl_CORPUS_RANGE, 2147483647,
         ID_BGTEXT_SET_RANGE, "Въведи обхват на търсене 2147483647"},
        {"a range of 0", "0", ID_BGTEXT_SET_RANGE, 0, "new RANGE (default: 1000): 0", "Done!",
         &gl_CORPUS_RANGE, 0, ID_BGTEXT_SET_RANGE, "Въведи обхват на търсене 0"},
        {"a file index", "26", ID_BGTEXT_SET_FILE_INDEX, 0, "New file index: 26  (hex: 1a)",
         "Done!", &gl_CORPUS_FILE_INDEX, 26, ID_BGTEXT_SET_FILE_INDEX,
         "Въведи пореден файлов индекс 26"},
        {"Start", "300", 0, ID_BGTEXT_START, "new RANGE (default: 1000): 300", "Done!",
         &gl_CORPUS_RANGE, 300, ID_BGTEXT_SET_RANGE, "Въведи обхват на търсене 300"},
        {"All", "7", 0, ID_BGTEXT_ALL, "new SKIP (default 12): 7", "Done!", &gl_CORPUS_SKIP_CT, 7,
         ID_BGTEXT_SET_STEP, "Въведи стъпка 7"},
        {"Stop", "55", 0, ID_BGTEXT_STOP, "new FAST_RANGE (default 40): 55", "Done!",
         &gl_CORPUS_FAST_RANGE, 55, 0, nullptr},
        {"fast", "9", 0, ID_BGTEXT_FAST, "new CORPUS_WIDE (default 12): 9", "Done!",
         &gl_CORPUS_WIDE, 9, 0, nullptr},
        {"Refresh", "4", 0, ID_BGTEXT_REFRESH, "new GOOD_TRESHOLD (default 6): 4", "Done!",
         &gl_CORPUS_GOOD_TRESHOLD, 4, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lets open() build the window anew for each row.
        reset_ui_state();
        open();
        // The field is filled first because the command or right click takes its value from there.
        field().set_text(u16(c.typed));
        if (c.menu != 0) hBgText->command(c.menu);
        if (c.right_click != 0) right_click(hBgText->child(c.right_click));
        ASSERT_FALSE(boxes().empty());
        EXPECT_EQ(u8(boxes().back().text), c.box);
        EXPECT_EQ(u8(boxes().back().caption), c.caption);
        EXPECT_EQ(*c.setting, c.value);
        if (c.item != 0) {
            ASSERT_NE(item(c.item), nullptr);
            EXPECT_EQ(u8(item(c.item)->label), c.item_label);
        }
    }
}

// The array setting is checked before the file. No file is open in either half, yet with
// LOAD_SMAKE2 at 0 the complaint is about SMAKE2.
TEST_F(BgtextWindow, TheStartMenuWantsTheBulgarianArraySettingAndALoadedFile) {
    open();
    hBgText->command(ID_BGTEXT_TEST_LOADED);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().back().text, u"No file is open!\n");
    EXPECT_EQ(boxes().back().caption, u"Oops!");
    EXPECT_NE(boxes().back().style & platform::MB_ICONERROR, 0u);

    test::set_option("LOAD_SMAKE2", 0);
    for (int id :
         {ID_BGTEXT_TEST_LOADED, ID_BGTEXT_RUN_LOADED, ID_BGTEXT_TEST_TREE, ID_BGTEXT_RUN_TREE}) {
        SCOPED_TRACE(id);
        const std::size_t before = boxes().size();
        hBgText->command(id);
        // Exactly one more box: the command stops at the first failed guard and does not go on to
        // complain about the file.
        ASSERT_EQ(boxes().size(), before + 1);
        EXPECT_EQ(boxes().back().text, u"SMAKE2 not loeaded, change the option and try again!");
        // The tree commands are refused before they ask for a folder.
        EXPECT_TRUE(test::mem().folder_dialogs().empty());
    }
}

TEST_F(BgtextWindow, YesToTheColouringQuestionSwitchesColouringAndUnderliningOff) {
    open();
    smake2();
    // Queued ahead, because the question is put and answered inside the command.
    test::mem().script_answers({platform::IDYES});
    hBgText->command(ID_BGTEXT_RUN_LOADED);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(u8(boxes()[0].text),
              "Оцветяването е включено и процесът ще е бавен. Искате ли го изключите?");
    // The question belongs to a pane of the text window, not to hBgText.
    EXPECT_EQ(boxes()[0].owner, hBigReRight);
    EXPECT_EQ(gl_CORPUS_COLOR, 0);
    EXPECT_EQ(gl_CORPUS_UNDERLINE, 0);
    EXPECT_FALSE(item(ID_BGTEXT_COLOR)->checked);
    EXPECT_FALSE(item(ID_BGTEXT_UNDERLINE)->checked);
    // No question while the colouring is off.
    hBgText->command(ID_BGTEXT_RUN_LOADED);
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(BgtextWindow, AToggleFlipsItsMarkAndItsFlag) {
    open();
    for (int id : {ID_BGTEXT_MAXTWO, ID_BGTEXT_STRICT_NOUN, ID_BGTEXT_LIMITED}) {
        SCOPED_TRACE(id);
        // The old mark is read first because the items do not start alike: ID_BGTEXT_LIMITED
        // starts ticked and ID_BGTEXT_MAXTWO does not. One flip therefore leaves gl_CORPUS_LIMITED
        // at 0 and gl_CORPUS_MAXTWO at 1.
        const bool before = item(id)->checked;
        hBgText->command(id);
        EXPECT_EQ(item(id)->checked, !before);
    }
    EXPECT_EQ(gl_CORPUS_MAXTWO, 1);
    EXPECT_EQ(gl_CORPUS_STRICT_NOUN, 1);
    EXPECT_EQ(gl_CORPUS_LIMITED, 0);
    // Unlike the menu items, the check box is changed before its command is sent, and the flag
    // ends at 0 to match it.
    hBgText->child(ID_BGTEXT_FAST)->set_checked(false);
    hBgText->command(ID_BGTEXT_FAST);
    EXPECT_EQ(gl_CORPUS_ACTIVE, 0);
}

TEST_F(BgtextWindow, TypingTokenisesNothingUntilRefreshWhichKeepsTheSelection) {
    open();
    smake2();
    hBgTextRe->set_text(u"Книгата е на масата. Прозорецът е отворен.");
    EXPECT_EQ(sen_count(sen_bulgarian), 0);
    hBgTextRe->set_selection(3, 7);
    hBgText->command(ID_BGTEXT_REFRESH);
    // The count is one more than the number of words: 7 words here give 8, and the 4 words used in
    // other tests give 5. Empty text gives 0.
    EXPECT_EQ(sen_count(sen_bulgarian), 8);
    EXPECT_EQ(hBgTextRe->selection(), (platform::Range{3, 7}));
    EXPECT_TRUE(hBgText->child(ID_BGTEXT_REFRESH)->enabled());
    // rfind with position 0 matches only at the start, so this asks for the prefix and leaves the
    // rest of the line open.
    EXPECT_EQ(u8(hBgTextLabel->caption()).rfind("100.00%", 0), 0u) << u8(hBgTextLabel->caption());
    // Refresh must leave the notices off, as they were when the window opened.
    EXPECT_EQ(hBgTextRe->event_mask() & platform::EVENT_CHANGE, 0u);

    // Deleted without Refresh, the text is still the array's; with Refresh the array is empty.
    hBgTextRe->set_text(u"");
    EXPECT_EQ(sen_count(sen_bulgarian), 8);
    hBgText->command(ID_BGTEXT_REFRESH);
    EXPECT_EQ(sen_count(sen_bulgarian), 0);
}

TEST_F(BgtextWindow, AChangeNoticeAfterAPrintIsIgnoredOnce) {
    open();
    smake2();
    hBgTextRe->set_text(u"Книгата е на масата.");
    // The flag uses up one request: the first Refresh clears it and tokenises nothing, and the
    // second one does the work.
    gl_info_printed = 1;
    hBgText->command(ID_BGTEXT_REFRESH);
    EXPECT_EQ(gl_info_printed, 0);
    EXPECT_EQ(sen_count(sen_bulgarian), 0);
    hBgText->command(ID_BGTEXT_REFRESH);
    EXPECT_EQ(sen_count(sen_bulgarian), 5);
}

TEST_F(BgtextWindow, ClosingUnticksTheModuleAndReopeningShowsAnEmptyPane) {
    // open() is not used, because the window has to be opened by the menu command for the module's
    // flag and tick to be set.
    build_context_menus();
    open_text_window(false);
    // The Modules item shows once the corpus sets have loaded.
    MenuContext c;
    // Reports each set as loaded, whatever its name, so that the menu is built with the module's
    // item.
    c.loaded = [](std::string_view) { return true; };
    c.copy = [](std::string_view name) { return copy_by_name(name).value_or(0); };
    hBig->set_menu(build_text_window_menu(c));
    open_bgtext_window = create_bgtext_window;
    close_bgtext_window = close_bgtext;
    smake2();
    hBig->command(ID_CORPUS_TRANSLATION);
    ASSERT_TRUE(platform::is_window(hBgText));
    EXPECT_EQ(gl_CORPUS_TRANSLATION, 1);
    EXPECT_TRUE(platform::find_menu_item(hBig->menu(), ID_CORPUS_TRANSLATION)->checked);
    hBgTextRe->set_text(u"Книгата е на масата.");
    hBgText->command(ID_BGTEXT_REFRESH);
    ASSERT_EQ(sen_count(sen_bulgarian), 5);

    hBgText->request_close();
    EXPECT_EQ(hBgText, nullptr);
    EXPECT_EQ(hBgTextRe, nullptr);
    EXPECT_EQ(gl_CORPUS_TRANSLATION, 0);
    EXPECT_FALSE(platform::find_menu_item(hBig->menu(), ID_CORPUS_TRANSLATION)->checked);
    // The tokens are not the window's own: they outlive it, and the reopened window shows an empty
    // pane while the array still holds 5 until the next Refresh.
    EXPECT_EQ(sen_count(sen_bulgarian), 5);

    hBig->command(ID_CORPUS_TRANSLATION);
    ASSERT_TRUE(platform::is_window(hBgText));
    EXPECT_EQ(hBgTextRe->length(), 0);
    EXPECT_EQ(sen_count(sen_bulgarian), 5);
}

TEST_F(BgtextWindow, ThePaneFillsTheWindowBetweenStartAndTheStatusLine) {
    open();
    hBgText->set_geometry({0, 0, 900, 500});
    // Called directly to lay the parts out for the new size. The status line sits 2 pixels above
    // the bottom, and the pane takes what is left between it and Start, with a gap of 2 pixels at
    // each end.
    size_bgtext(hBgText);
    const platform::Rect client = hBgText->client_rect();
    const platform::Rect label = hBgTextLabel->geometry();
    const platform::Rect pane = hBgTextRe->geometry();
    const platform::Rect start = hBgText->child(ID_BGTEXT_START)->geometry();
    EXPECT_EQ(label.bottom(), client.height - 2);
    EXPECT_EQ(pane.x, label.x);
    EXPECT_EQ(pane.y, start.bottom() + 2);
    EXPECT_EQ(pane.right(), client.right() - 2);
    EXPECT_EQ(pane.bottom() + 2, label.y);
}

TEST_F(BgtextWindow, AnOpenedOrDroppedFileIsTokenisedAndNamedInTheTitle) {
    open();
    smake2();
    const std::filesystem::path file = data_.path() / "превод.txt";
    std::ofstream(file, std::ios::binary) << "Книгата е на масата.";
    // Until a file has been opened the dialog starts in the home folder.
    const char* home = std::getenv("HOME");
    // Copied into a string because setenv below may invalidate the pointer that getenv returned.
    const std::string saved_home = home != nullptr ? home : "";
    ASSERT_EQ(setenv("HOME", data_.path().c_str(), 1), 0);
    // With no file name held here, the dialog is given the home folder to start in.
    gl_dropped.clear();
    test::mem().script_files({file.u16string()});
    hBgText->command(ID_BGTEXT_OPEN_FILE);
    ASSERT_EQ(test::mem().file_dialogs().size(), 1u);
    EXPECT_EQ(test::mem().file_dialogs()[0].first, hBgText);
    EXPECT_EQ(test::mem().file_dialogs()[0].second.folder, data_.path().u16string());
    EXPECT_EQ(u8(hBgTextRe->text()), "Книгата е на масата.");
    EXPECT_EQ(hBgText->caption(), u" " + file.u16string());
    // Opening a file tokenises it at once, with no Refresh.
    EXPECT_EQ(sen_count(sen_bulgarian), 5);

    // A file dropped on the pane replaces the text and its tokens.
    const std::filesystem::path dropped = data_.path() / "друг.txt";
    std::ofstream(dropped, std::ios::binary) << "Прозорецът е отворен.";
    // The cast reaches the memory backend's own pane type, which can act out a user's drop.
    dynamic_cast<platform::MemoryPane&>(*hBgTextRe).user_drops_files({dropped.u16string()});
    EXPECT_EQ(u8(hBgTextRe->text()), "Прозорецът е отворен.");
    // 4, not 5 + 4 = 9: the dropped file's tokens replace the earlier ones.
    EXPECT_EQ(sen_count(sen_bulgarian), 4);
    EXPECT_EQ(hBgText->caption(), u" " + dropped.u16string());

    // The text window's clear names no file once the Bulgarian pane is empty too.
    hBig->command(ID_CLEAR);
    // The title stays while the Bulgarian pane still has text. Only the second clear, after the
    // pane is emptied, brings back the plain title and blanks the status line.
    EXPECT_EQ(hBgText->caption(), u" " + dropped.u16string());
    hBgTextRe->set_text(u"");
    hBig->command(ID_CLEAR);
    EXPECT_EQ(hBgText->caption(), u"Български текст");
    EXPECT_EQ(hBgTextLabel->caption(), u"");

    // Once a file has been opened the dialog starts where it chooses.
    test::mem().script_files({std::nullopt});
    // The dialog is cancelled, but its request is still recorded, and that is what the checks
    // below read.
    hBgText->command(ID_BGTEXT_OPEN_FILE);
    ASSERT_EQ(test::mem().file_dialogs().size(), 2u);
    EXPECT_TRUE(test::mem().file_dialogs()[1].second.folder.empty());
    setenv("HOME", saved_home.c_str(), 1);
}

TEST_F(BgtextWindow, AllDoesNothingWithoutTheMachineTranslationWindowAndStopSetsCancel) {
    open();
    smake2();
    hBgText->command(ID_BGTEXT_ALL);
    EXPECT_TRUE(boxes().empty());
    hBgText->command(ID_BGTEXT_STOP);
    // The flag is set even though no run is in progress.
    EXPECT_EQ(gl_cancel, 1);
}

TEST_F(BgtextWindow, TheTestRunOfTheLoadedTextsWritesBesideTheFileIntoItsResultFolder) {
    open();
    smake2();
    const std::filesystem::path pair = data_.path() / "pair";
    std::filesystem::create_directories(pair);
    // Set directly in place of opening a file. Only the folder exists on disk, and BG_text.txt
    // itself is never written.
    gl_dropped = (pair / "BG_text.txt").string();
    const std::filesystem::path before = std::filesystem::current_path();
    hBgText->command(ID_BGTEXT_TEST_LOADED);
    // The result folder is named after the file's folder and stands next to it: pair/BG_text.txt
    // leads to pair_res, not to a folder inside pair.
    const std::string result = (data_.path() / "pair_res").string();
    EXPECT_TRUE(std::filesystem::is_directory(result));
    EXPECT_EQ(gl_dir_res, result);
    // The only box is the notice of where the result goes. Colouring is on when the window opens,
    // yet the test run does not ask about it as ID_BGTEXT_RUN_LOADED does.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(u8(boxes()[0].text), "The result will be written in \"" + result + "\".\n");
    EXPECT_EQ(boxes()[0].caption, u"In a few moments..");
    // The working folder belongs to the whole process, so a run that left it changed would shift
    // relative paths for whatever comes next.
    EXPECT_EQ(std::filesystem::current_path(), before);
}

}  // namespace
