// SPDX-License-Identifier: GPL-2.0-or-later
// The panes' right-click menus: the two menus built from the menu tree, the characters they
// insert, and their commands on an in-memory text window: the clipboard, Clear, red, Undo, the
// web search through the clipboard and the three saves with their boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/files/output_names.h"
#include "foundation/files/safe_save.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "session/messages.h"
#include "session/option_copies.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/context_menus.h"
#include "ui/menus.h"
#include "ui/state.h"
#include "ui/text_files.h"
#include "ui/web_search.h"
#include "ui/window_state.h"
#include "ui/windows.h"

namespace {

namespace fs = std::filesystem;
using platform::Menu;
using platform::MenuItem;
using test::cp;
using test::mem;

// The entries of a menu as ids, a separator as 0 and a sub-menu as -1.
std::vector<int> cm_shape(const Menu& menu) {
    // Labels and states are left out, so the order and the separators of a whole menu can be
    // compared as one list of numbers.
    std::vector<int> out;
    for (const MenuItem& item : menu) {
        if (item.type == MenuItem::Type::separator)
            out.push_back(0);
        else if (item.type == MenuItem::Type::submenu)
            out.push_back(-1);
        else
            out.push_back(item.id);
    }
    return out;
}

// Builds a menu without a window. The loaded callback answers for the index lists: with audio set
// it reports the one named here and no other.
Menu cm_menu(bool general, bool maintainer, bool audio = false) {
    MenuContext c;
    c.maintainer = maintainer;
    c.general_menu = general;
    c.loaded = [audio](std::string_view name) { return audio && name == "b_english_ao1"; };
    return build_context_menu(c);
}

// The two sub-menus of characters and the separator after them.
const std::vector<int> CM_HEAD = {-1, -1, 0};
const std::vector<int> CM_EDITING = {8084, 8085, 8086, 8088, 8089, 8090, 8093, 8091, 8092,
                                     8094, 8095, 8096, 8097, 0,    8098, 0,    8099, 0};
// The three saves, a separator, then Undo and Redo.
const std::vector<int> CM_SAVES_AND_UNDO = {8100, 8101, 8102, 0, 8103, 8104};

// Puts the blocks one after the other, so that an expectation shows which block is added or absent
// in a menu.
std::vector<int> cm_joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The maintainer's four items depend on both flags, so the general menu drops them for other users
// and the edit menu has none even for the maintainer. Item 8250 with its separator is in the edit
// menu alone.
TEST(ContextMenuModels, TheGeneralMenuBeginsWithTheMaintainersItemsAndOnlyTheEditMenuShowsBig) {
    EXPECT_EQ(cm_shape(cm_menu(true, true)),
              cm_joined({{8119, 8087, 8120, 8121}, CM_HEAD, CM_EDITING, CM_SAVES_AND_UNDO}));
    EXPECT_EQ(cm_shape(cm_menu(true, false)), cm_joined({CM_HEAD, CM_EDITING, CM_SAVES_AND_UNDO}));
    EXPECT_EQ(cm_shape(cm_menu(false, true)),
              cm_joined({CM_HEAD, CM_EDITING, {8250, 0}, CM_SAVES_AND_UNDO}));
    EXPECT_EQ(cm_shape(cm_menu(false, false, true)),
              cm_joined({CM_HEAD, {8200}, CM_EDITING, {8250, 0}, CM_SAVES_AND_UNDO}))
        << "the audio item only with an audio index list";
    // The four maintainer's items take the indexes 0 to 3 here, which puts the sub-menus at 4 and
    // 5 and not at 0 and 1.
    const Menu general = cm_menu(true, true);
    EXPECT_EQ(general[0].label, u"`\tударение (grave accent, x60)");
    EXPECT_EQ(general[4].label, u"Вмъкни специален знак или символ");
    EXPECT_EQ(general[5].label, u"Вмъкни руска буква (э, ы, ё)");
}

// The separators count as entries, so a label's index includes them: items[7] of the first
// sub-menu is 8110, behind five characters and two separators.
TEST(ContextMenuModels, TheSubMenusHoldTheCharactersInOrderWithTheirSeparators) {
    const Menu menu = cm_menu(false, false);
    EXPECT_EQ(cm_shape(menu[0].items),
              (std::vector<int>{8106, 8105, 0,    8107, 8108, 0,    8109, 8110, 0,    8111, 0,
                                8113, 8112, 8114, 0,    8115, 8116, 8117, 8118, 0,    8122, 8119,
                                8123, 8124, 0,    8128, 8129, 8130, 8131, 8132, 8125, 8126, 8127}));
    EXPECT_EQ(cm_shape(menu[1].items), (std::vector<int>{8133, 8134, 8135, 8136, 8137, 8138}));
    EXPECT_EQ(menu[0].items[1].label, u"\u2014\tдълго тире (em dash, U+2014, x97)");
    EXPECT_EQ(menu[0].items[7].label,
              u"\u201D\tзатваряща кавичка /анг./ (горна дясна, U+201D, x94)");
    EXPECT_EQ(menu[1].items[4].label, u"\u0401\tьо (U+0401, xA8)");
}

// The answer 0 means that the id inserts nothing. It covers commands inside the range, such as
// 8087 and 8104, as well as 8139, which lies just past its end.
TEST(ContextMenuModels, EachCharacterItemInsertsItsCharacter) {
    const std::pair<int, char16_t> cases[] = {
        {8105, u'\u2014'}, {8106, u'\u2013'}, {8107, u'\u201E'}, {8110, u'\u201D'},
        {8119, u'`'},      {8120, u'\''},     {8121, u'^'},      {8123, u'\u00AD'},
        {8124, u'\u00A0'}, {8128, u'\u045D'}, {8130, u'\u00A9'}, {8137, u'\u0401'},
        {8138, u'\u0451'}, {8087, 0},         {8104, 0},         {8139, 0},
    };
    for (const auto& [id, c] : cases) EXPECT_EQ(context_menu_character(id), c) << id;
}

// A text with a space is put between %22 marks so that it is searched as a phrase; a single word
// is not. The characters are sent as percent-coded UTF-8, so д takes six characters, %D0%B4.
TEST(ContextSearchAddress, APhraseIsQuotedAWordIsNotAndBulgarianPagesAreAsked) {
    const std::u16string head = u"https://www.google.com/search?&hl=en&q=";
    const std::u16string two = u"%D0%B4%D0%B2%D0%B5%20%D0%B4%D1%83%D0%BC%D0%B8";
    EXPECT_EQ(context_search_address(u"две думи", false), head + u"%22" + two + u"%22");
    EXPECT_EQ(context_search_address(u"word", false), head + u"word");
    EXPECT_EQ(context_search_address(u"word", true), head + u"word&lr=lang_bg");
    // The longest selection tried: 1023 letters at six characters each make 6138, and with the 39
    // of the head the address has 6177.
    EXPECT_LE(context_search_address(std::u16string(1023, u'я'), false).size(), SEARCH_ADDRESS_MAX);
}

// ---- the commands on a text window ----

class ContextMenus : public test::TextWindowTest {
protected:
    // Opens the text window with its menus and a start folder of its own. The pane's change
    // command gets a handler that notes the text, so a test can tell whether a command would have
    // started a check.
    void SetUp() override {
        TextWindowTest::SetUp();
        // The saves join the folder and the file name directly, so it has to end in a slash.
        start_dir = test::u16(start_.path().string()) + u"/";
        open_text_window_with_menus();
        text_window_commands().add(ID_TEXT_PANE, [this] { checked.push_back(right().text()); });
    }
    platform::MemoryPane& right() { return *static_cast<platform::MemoryPane*>(hBigReRight); }
    fs::path in_start(const char* name) const { return start_.path() / name; }
    std::u16string path16(const fs::path& p) const { return test::u16(p.string()); }
    // Looks through all the boxes since the last reset, as "Done!" may come before or after
    // another one.
    bool done_shown() const {
        for (const auto& b : boxes())
            if (b.caption == u"Done!") return true;
        return false;
    }

    // The right pane's text at the time of each change notification, oldest first.
    std::vector<std::u16string> checked;
    // Where a save goes when no file was dropped.
    test::TempFolder start_{"context_menus_start"};
    // Holds the dropped files. A save that belongs beside its file must show up here and not in
    // the start folder.
    test::TempFolder files_{"context_menus_files"};
};

TEST_F(ContextMenus, ClearRunsNoCheckAndClearPasteChecksThePastedText) {
    right().set_text(u"стар текст");
    // Setting the text has itself sent a notification, which must not count against Clear.
    checked.clear();
    hBig->command(ID_CM_CLEAR);
    EXPECT_EQ(right().text(), u"");
    EXPECT_TRUE(checked.empty()) << "Clear starts no check";
    right().set_text(u"стар текст");
    checked.clear();
    platform::set_clipboard_text(u"нов текст");
    hBig->command(ID_CM_CLEAR_PASTE);
    EXPECT_EQ(right().text(), u"нов текст");
    ASSERT_FALSE(checked.empty());
    // The last entry is compared, since clearing and pasting may each send a notification and the
    // final text is what matters.
    EXPECT_EQ(checked.back(), u"нов текст");
}

// The selection from 5 to 8 is "две", its end not included. The characters at 4 and 8 are the
// spaces around it and must keep their colour, which shows that neither edge is off by one.
TEST_F(ContextMenus, ColorRedColoursOnlyTheSelectionAndStartsNoCheck) {
    right().set_text(u"едно две три");
    right().set_selection(5, 8);
    checked.clear();
    hBig->command(ID_CM_RED);
    EXPECT_EQ(right().format_at(5).colour, CONTEXT_RED);
    EXPECT_EQ(right().format_at(7).colour, CONTEXT_RED);
    EXPECT_NE(right().format_at(8).colour, CONTEXT_RED);
    EXPECT_NE(right().format_at(4).colour, CONTEXT_RED);
    EXPECT_TRUE(checked.empty());
}

// The selected space is replaced by the no-break space of item 8124. The undo list is emptied
// first, so that an entry found afterwards could only come from the insertion.
TEST_F(ContextMenus, ACharacterReplacesTheSelectionWithoutAnUndoStep) {
    right().set_text(u"а б");
    right().clear_undo();
    right().set_selection(1, 2);
    checked.clear();
    hBig->command(8124);
    EXPECT_EQ(right().text(), u"а\u00A0б");
    EXPECT_FALSE(right().can_undo());
    EXPECT_EQ(checked.size(), 1u) << "the change notification runs as usual";
    EXPECT_EQ(hReFocus, hBigReRight);
}

// The whole text is selected, so a Clear or Cut that slipped through would show at once. The ids
// at both edges are tried while there is a target pane; the two valid commands are then tried
// without one.
TEST_F(ContextMenus, IdsOutsideTheRangeAndNoTargetDoNothing) {
    right().set_text(u"текст");
    right().set_selection(0, -1);
    for (int id : {8083, 8139}) ContextMenu(id);
    hReFocus = nullptr;
    ContextMenu(ID_CM_CLEAR);
    ContextMenu(ID_CM_CUT);
    EXPECT_EQ(right().text(), u"текст");
    EXPECT_FALSE(mem().clipboard_text().has_value());
}

// The clipboard watcher looks a copied text up when this flag is true. Cut and Copy lower it so
// that the program's own copy is not translated; the copy meant for translation leaves it raised.
TEST_F(ContextMenus, CutAndCopyAreTheProgramsOwnCopiesTheWatcherSkips) {
    right().set_text(u"една дума");
    right().set_selection(5, 9);
    hBig->command(ID_CM_COPY);
    EXPECT_FALSE(isCopyTranslate_gl);
    EXPECT_EQ(mem().clipboard_text(), u"дума");
    // Raised first, so that the false seen afterwards is the work of Cut.
    isCopyTranslate_gl = true;
    hBig->command(ID_CM_CUT);
    EXPECT_FALSE(isCopyTranslate_gl);
    EXPECT_EQ(right().text(), u"една ");
    isCopyTranslate_gl = true;
    right().set_selection(0, 4);
    hBig->command(ID_CM_COPY_TRANSLATE);
    EXPECT_TRUE(isCopyTranslate_gl) << "a copy to translate is looked up";
    EXPECT_EQ(mem().clipboard_text(), u"една");
    // The copy for translation also moves the target to the short translation pane, so later
    // context commands act there.
    EXPECT_EQ(hReFocus, hAddReShort);
}

// The backend keeps each menu as it was shown, so the state of Undo can be read afterwards. Redo
// is not greyed even on a fresh pane.
TEST_F(ContextMenus, UndoIsGreyedOnAFreshPaneAndEnabledAfterTyping) {
    right().set_text(u"");
    // Setting the text may leave an undo step of its own, so the list is emptied to get a pane
    // with nothing to take back.
    right().clear_undo();
    right_click(hBigReRight);
    ASSERT_EQ(mem().popups().size(), 1u);
    EXPECT_FALSE(platform::find_menu_item(mem().popups()[0].menu, ID_CM_UNDO)->enabled);
    EXPECT_TRUE(platform::find_menu_item(mem().popups()[0].menu, ID_CM_REDO)->enabled);
    right().user_types(u"дума");
    // The choice is answered in advance: the right click shows the menu, gets Undo and carries it
    // out before it returns.
    mem().script_popups({ID_CM_UNDO});
    right_click(hBigReRight);
    ASSERT_EQ(mem().popups().size(), 2u);
    EXPECT_TRUE(platform::find_menu_item(mem().popups()[1].menu, ID_CM_UNDO)->enabled);
    EXPECT_EQ(right().text(), u"") << "the chosen Undo took the typing back";
}

// The range from 4 to 12 is "две_думи". Its underscore becomes a space, which makes it a phrase
// and puts it in quotes; "виж" stays a plain word, and the second command adds the limit to
// Bulgarian pages.
TEST_F(ContextMenus, CopyAndGoogleSearchesTheSelectionThroughTheClipboard) {
    const std::u16string head = u"https://www.google.com/search?&hl=en&q=";
    right().set_text(u"виж две_думи тук");
    right().set_selection(4, 12);
    hBig->command(ID_CM_SEARCH);
    right().set_selection(0, 3);
    hBig->command(ID_CM_SEARCH_BG);
    ASSERT_EQ(mem().opened().size(), 2u);
    EXPECT_EQ(mem().opened()[0], head + u"%22%D0%B4%D0%B2%D0%B5%20%D0%B4%D1%83%D0%BC%D0%B8%22");
    EXPECT_EQ(mem().opened()[1], head + u"%D0%B2%D0%B8%D0%B6&lr=lang_bg");
}

// The commands take their text from the pane in hReFocus. The translation pane outlives the text
// window, so the search must not depend on hBig being there.
TEST_F(ContextMenus, TheButtonCommandsSearchFromAnyPaneEvenWithNoTextWindow) {
    hMain->set_visible(true);
    text_window_close();
    ASSERT_FALSE(platform::is_window(hBig));
    ASSERT_TRUE(platform::is_window(hAddReShort));
    hAddReShort->set_text(u"кот");
    hAddReShort->set_selection(0, -1);
    hReFocus = hAddReShort;
    ContextMenu(ID_CM_ENCYCLOPEDIA);
    ContextMenu(ID_CM_WIKI_DICTIONARY);
    ASSERT_EQ(mem().opened().size(), 2u);
    EXPECT_EQ(mem().opened()[0], u"https://en.wikipedia.org/wiki/%D0%BA%D0%BE%D1%82");
    EXPECT_EQ(mem().opened()[1], u"https://en.wiktionary.org/wiki/%D0%BA%D0%BE%D1%82");
}

// A text read from an 8-bit file changes its encoding on the way out, so it gets the EF BB BF
// mark. One that was already UTF-8 without a mark is written back byte for byte.
TEST_F(ContextMenus, SaveAllAsUtf8MarksATextFromAnEightBitFileOnly) {
    const struct {
        const char* name;
        std::string bytes;
        std::string saved;
    } cases[] = {
        {"8-bit", cp("Днес\r\n"), "\xEF\xBB\xBFДнес\r\n"},
        {"unmarked UTF-8", "Днес е хубаво.\n", "Днес е хубаво.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path from = files_.path() / "текст.txt";
        test::write_file(from, c.bytes);
        ASSERT_TRUE(dropped_file(hBigReRight, path16(from)));
        // The context commands need a target pane, and the save takes the text and the file name
        // that belong to it.
        hReFocus = hBigReRight;
        hBig->command(ID_CM_SAVE_UTF8);
        EXPECT_EQ(test::read_file(files_.path() / "FIXED_текст.txt"), c.saved);
        ASSERT_FALSE(boxes().empty());
        EXPECT_EQ(boxes().back().caption, u"Done!");
        EXPECT_NE(boxes().back().text.find(u"FIXED_текст.txt"), std::u16string::npos);
        // Empties the boxes, so that the "Done!" found in the next round is its own.
        mem().reset();
    }
}

// The pane ends its lines with \r and the file gets \n. An empty pane is saved as well: the file
// is cut to nothing and the box is shown, so the old text does not stay on disk.
TEST_F(ContextMenus, WithNoFileTheAnsiSaveWritesFixedTxtInTheStartFolderEvenWhenEmpty) {
    right().set_text(u"ред\rвтори");
    hBig->command(ID_CM_SAVE_ANSI);
    EXPECT_EQ(test::read_file(in_start("FIXED.txt")), cp("ред\nвтори"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, std::u16string(gl_lang[140]) + u" " + start_dir + u"FIXED.txt");
    EXPECT_EQ(boxes()[0].owner, nullptr);
    EXPECT_EQ(boxes()[0].style, platform::MB_OK | platform::MB_ICONINFORMATION);
    mem().reset();
    right().set_text(u"");
    hBig->command(ID_CM_SAVE_ANSI);
    EXPECT_EQ(test::read_file(in_start("FIXED.txt")), "");
    EXPECT_TRUE(done_shown());
}

// The save that cannot be made says so and never "Done!", and the older file stays.
TEST_F(ContextMenus, ASaveThatCannotBeMadeSaysWhyAndNotDone) {
    // The older file shows that a failed save leaves the target as it was.
    test::write_file(in_start("FIXED.txt"), "old");
    right().set_text(u"нов");
    // The save is made to fail once on opening and once on writing. Both commands are tried at
    // each step, which makes two boxes a round.
    for (const SaveStep step : {SaveStep::open, SaveStep::write}) {
        SCOPED_TRACE(static_cast<int>(step));
        gl_failing_save_step = step;
        hBig->command(ID_CM_SAVE_ANSI);
        hBig->command(ID_CM_SAVE_RTF);
        // Reset before the checks, so that a failed assertion cannot leave the failing step set
        // for the tests that follow.
        gl_failing_save_step = SaveStep::none;
        EXPECT_FALSE(done_shown());
        ASSERT_EQ(boxes().size(), 2u);
        EXPECT_EQ(boxes()[0].caption, u"Oops!");
        EXPECT_NE(boxes()[0].text.find(u"Cannot"), std::u16string::npos);
        EXPECT_EQ(test::read_file(in_start("FIXED.txt")), "old");
        // The RTF file did not exist before, so a failed save must not leave an empty or
        // half-written one.
        EXPECT_FALSE(fs::exists(in_start("FILE.rtf")));
        mem().reset();
    }
}

// With no dropped file the RTF goes to the start folder. Once a file is dropped, the ANSI save and
// the log go beside it under the prefixes "FIXED_" and "LOG_".
TEST_F(ContextMenus, TheRtfSaveAndTheCorrectionLogGoWhereTheyBelong) {
    right().set_text(u"текст");
    hBig->command(ID_CM_SAVE_RTF);
    EXPECT_EQ(test::read_file(in_start("FILE.rtf")).rfind("{\\rtf", 0), 0u);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, std::u16string(gl_lang[140]) + u" " + start_dir + u"FILE.rtf");

    const fs::path from = files_.path() / "a.txt";
    test::write_file(from, "text\r\n");
    ASSERT_TRUE(dropped_file(hBigReRight, path16(from)));
    hReFocus = hBigReRight;
    // The log is written along with the ANSI save when this option is on. It names the dropped
    // file, then gives the collected corrections, a rule and their number, which is 1 because both
    // counters are set to 1.
    gl_SPELL_CHECKER_LOG = 1;
    gl_log = cp("грешка -> грешки");
    gl_log_ct = gl_log_ct2 = 1;
    hBig->command(ID_CM_SAVE_ANSI);
    EXPECT_EQ(test::read_file(files_.path() / "FIXED_a.txt"), "text\r\n");
    // The log is in code page 1251, so both sides are turned into UTF-8 for the comparison.
    EXPECT_EQ(test::u8_of_cp(test::read_file(files_.path() / "LOG_a.txt")),
              test::u8_of_cp(gl_dropped) +
                  "\r\n\r\nгрешка -> грешки\r\n--------\r\n1 коригирани грешки\r\n");
}

// Ctrl+S wrote "FIXED_<name>" while the menu named it as "Запиши": one key, one command.
TEST_F(ContextMenus, CtrlSIsTheFileMenusSaveAndCtrlFFinds) {
    // The left pane is the target when the key is pressed, yet the save has to take the text
    // pane's file and leave the target on that pane.
    const fs::path from = files_.path() / "b.txt";
    test::write_file(from, cp("Днес\r\n"));
    ASSERT_TRUE(dropped_file(hBigReRight, path16(from)));
    hReFocus = hBigReLeft;
    const auto keys = accelerator_table(false);
    // Installs the program's own key table and sends its commands to the main window, so the test
    // covers the whole way from the key to the file.
    mem().set_accelerators({keys.begin(), keys.end()}, [](int id) { hMain->command(id); });
    // Answers the save dialog in advance; the dialog proposes the dropped file's name, and the
    // chosen one is used.
    mem().script_files({path16(files_.path() / "saved.txt")});
    EXPECT_TRUE(mem().press_key('S', platform::MOD_CTRL));
    ASSERT_EQ(mem().file_dialogs().size(), 1u);
    EXPECT_TRUE(mem().file_dialogs()[0].second.save);
    EXPECT_EQ(mem().file_dialogs()[0].second.proposed_name, u"b.txt");
    EXPECT_EQ(test::read_file(files_.path() / "saved.txt"), cp("Днес\r\n"));
    EXPECT_FALSE(fs::exists(files_.path() / "FIXED_b.txt"));
    EXPECT_EQ(hReFocus, hBigReRight);
    int finds = 0;
    // Counts the requests for the find window, since the two keys are expected to end in the same
    // command.
    text_window_commands().add(1241, [&finds] { ++finds; });
    hMain->command(ID_FIND_KEY);
    hMain->command(ID_REPLACE_KEY);
    EXPECT_EQ(finds, 2) << "Ctrl+F and Ctrl+R send Find+replace to the text window";
}

// The right click must move the target to the clicked pane before the chosen command runs.
// Otherwise Select all would act on the right pane, which is the target beforehand.
TEST_F(ContextMenus, TheChosenCommandActsOnThePaneThatWasRightClicked) {
    hBigReBot->set_text(u"долен панел");
    right().set_text(u"горен");
    hReFocus = hBigReRight;
    mem().script_popups({ID_CM_SELECT_ALL});
    right_click(hBigReBot);
    EXPECT_EQ(hReFocus, hBigReBot);
    // "долен панел" has 5 + 1 + 5 = 11 characters, so the range covers the whole text.
    EXPECT_EQ(hBigReBot->selection(), (platform::Range{0, 11}));
    EXPECT_EQ(right().selection(), (platform::Range{0, 0}));
    ASSERT_EQ(mem().popups().size(), 1u);
    EXPECT_EQ(mem().popups()[0].owner, hBig);
}

}  // namespace
