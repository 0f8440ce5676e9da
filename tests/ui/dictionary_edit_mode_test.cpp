// SPDX-License-Identifier: GPL-2.0-or-later
// The dictionary window's menu bar, Dictionary Edit Mode, the insertion and editing buttons, the
// fix of an entry and the window's keys, on the in-memory platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/files/output_files.h"
#include "foundation/panes/pane_text.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "morphology/paradigms.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "session/messages.h"
#include "session/option_copies.h"
#include "session/startup.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/options.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"
#include "ui/check_path.h"
#include "ui/dictionary_menus.h"
#include "ui/dictionary_window.h"
#include "ui/entry_buttons.h"
#include "ui/menus.h"
#include "ui/state.h"
#include "ui/window_state.h"
#include "ui/windows.h"

namespace dictionary_edit_mode_tests {
namespace {

namespace fs = std::filesystem;
using platform::MemoryPane;
using platform::Menu;
using platform::MenuItem;
using test::mem;

// Works the dictionary window through its menu items, buttons and commands and compares panes,
// selections, clipboard, boxes and files with what is expected. settle() sets the options and
// copies them to the globals, and must run before create_main_window(), since the window takes its
// starting face from them. edit_window() does both for a maintainer in edit mode and can choose
// the pane that insertions go to. Answers for dialogs and popups are scripted before the command
// that uses them. Some tests skip the window and call the functions behind it, such as
// dictionary_insertion() and cut_word(), directly.
constexpr std::int32_t MAINTAINER_CODE = 4711;

// Takes the place of the check engine and returns an empty outcome, so no test here depends on
// real checking. Its parameters have to match the check_engine pointer it is assigned to.
check_outcome no_engine(platform::Pane*, platform::Pane*, platform::Window*, std::string&,
                        std::int8_t, std::u16string*, std::string*, std::int8_t, std::string_view,
                        const check_windows&) {
    return {};
}

class DictionaryEditMode : public test::StateTest<reset_ui_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        dir_alt = test::u16(data_.path().string());
        init_ascii_LETTERS_arrays(charset_settings{});
        check_engine = no_engine;
        settle(false, 0);
    }
    static void settle(bool maintainer, int edit_mode) {
        // Maintainer mode needs the same non-zero number in the option and in the key. Zero in
        // both is equal as well, yet does not count, as the test with the setting at 1 outside
        // maintainer mode shows.
        OPCOMMON[OPTC_MAINTAINER_CODE].value = maintainer ? MAINTAINER_CODE : 0;
        OP[OPT_REGKEY].value = maintainer ? MAINTAINER_CODE : 0;
        test::set_option("START_DICTIONARY_EDIT_MODE", edit_mode);
        // Has to follow the three settings above, because the globals are copies and would keep
        // the old values.
        copy_option_globals();
        gl_lang.fill(gl_LH);
        init_messages();
    }
    // The window of a maintainer in Dictionary Edit Mode, the focus in the pane of that handle.
    static void edit_window(platform::Pane* const* focus = nullptr) {
        // focus is the address of a handle, not the pane itself: the handle gets its pane only in
        // create_main_window(), so a pane passed by value would be read too early.
        settle(true, 1);
        create_main_window();
        if (focus == nullptr) return;
        SetFocusKIV(*focus);
        // Both are set: SetFocusKIV moves the focus, while hReFocus names the pane that the
        // insertion commands write to.
        hReFocus = *focus;
    }
    static std::vector<std::u16string> bar_labels() {
        std::vector<std::u16string> labels;
        for (const MenuItem& m : hMain->menu()) labels.push_back(m.label);
        return labels;
    }
    static const MenuItem* bar_menu(std::u16string_view label) {
        for (const MenuItem& m : hMain->menu()) {
            if (m.label == label) return &m;
        }
        return nullptr;
    }
    static std::u16string edit_mode_item() {
        const MenuItem* item = platform::find_menu_item(hMain->menu(), ID_EDIT_MODE);
        // An item that is not in the menu yields "(none)", which makes a failed comparison
        // readable and avoids reading through a null pointer.
        return item != nullptr ? item->label : u"(none)";
    }
    static bool any_edit_control_visible() {
        for (const int id : dictionary_edit_group_ids()) {
            if (hMain->child(id)->visible()) return true;
        }
        return false;
    }
    static void set_quietly(platform::Pane* pane, std::u16string_view text) {
        // With the event mask at 0 the pane reports no change, so filling it does not set off the
        // handlers that react to typing. The old mask is put back afterwards, since later steps
        // may need those reports.
        const std::uint32_t mask = pane->set_event_mask(0);
        pane->set_text(text);
        pane->set_event_mask(mask);
    }

    test::TempFolder data_{"dictionary_edit_mode"};
};

// ---- the menu bar ----

TEST_F(DictionaryEditMode, TheInsertMenuHoldsEveryLabelInItsColumns) {
    MenuContext context;
    context.maintainer = true;
    const Menu bar = build_dictionary_menu(context);
    ASSERT_EQ(bar.size(), 6u);
    EXPECT_EQ(bar[0].label, u"Insert");
    EXPECT_EQ(bar[1].label, u"Edit");
    const struct {
        // One row for each submenu of Insert, in menu order: its label, its number of items and
        // the id of the item that opens a second column.
        std::u16string_view label;
        std::size_t items;
        int column_from;  // 0: one column
    } subs[] = {{u"POS", 36, 0},      {u"Начин", 21, 0},  {u"Област", 76, 8878},
                {u"Chars", 18, 8945}, {u"Връзки", 16, 0}, {u"Чуждици", 21, 0}};
    ASSERT_EQ(bar[0].items.size(), std::size(subs));
    for (std::size_t i = 0; i < std::size(subs); ++i) {
        const MenuItem& sub = bar[0].items[i];
        SCOPED_TRACE(test::u8(std::u16string(subs[i].label)));
        EXPECT_EQ(sub.label, subs[i].label);
        EXPECT_EQ(sub.items.size(), subs[i].items);
        // Exactly the item whose id is column_from may carry the break. With 0 no item matches, so
        // a submenu of one column fails if any of its items has a break.
        for (const MenuItem& item : sub.items)
            EXPECT_EQ(item.column_break, item.id == subs[i].column_from) << item.id;
    }
    // The fifteenth item of Chars is two code units, the letter ъ followed by a combining grave
    // accent; the two must stay together and in this order.
    EXPECT_EQ(bar[0].items[3].items[14].label, u"ъ\u0300");
    std::vector<int> view;
    for (const MenuItem& item : bar[2].items) view.push_back(item.id);
    EXPECT_EQ(view, (std::vector<int>{9771, 9772, 9773}));
    context.maintainer = false;
    EXPECT_EQ(build_dictionary_menu(context)[2].items.size(), 2u);
}

// ---- Dictionary Edit Mode ----

TEST_F(DictionaryEditMode, AMaintainerSwitchesBackAndForthToTheStartingFace) {
    settle(true, 0);
    create_main_window();
    // Five menus without "Insert"; switching the mode on puts "Insert" in front of them, and
    // switching it off takes it away again.
    EXPECT_EQ(bar_labels(),
              (std::vector<std::u16string>{u"Edit", u"View", u"Format", u"Tools", u"Help"}));
    EXPECT_EQ(edit_mode_item(), EDIT_MODE_OFF_TEXT);
    EXPECT_FALSE(any_edit_control_visible());

    hMain->choose_menu_item(ID_EDIT_MODE);
    EXPECT_TRUE(dictionary_edit_mode());
    EXPECT_EQ(bar_labels().front(), u"Insert");
    EXPECT_EQ(edit_mode_item(), EDIT_MODE_ON_TEXT);
    // Every control of the group has to be visible here, whereas any_edit_control_visible() is
    // already true for a single one. The two checks together catch a group that is switched only
    // in part.
    for (const int id : dictionary_edit_group_ids()) EXPECT_TRUE(hMain->child(id)->visible()) << id;

    hMain->choose_menu_item(ID_EDIT_MODE);
    EXPECT_FALSE(dictionary_edit_mode());
    EXPECT_EQ(bar_labels().front(), u"Edit");
    EXPECT_EQ(edit_mode_item(), EDIT_MODE_OFF_TEXT);
    EXPECT_FALSE(any_edit_control_visible());
}

TEST_F(DictionaryEditMode, OutsideMaintainerModeTheSwitchIsNotOfferedWhateverTheSetting) {
    for (const int setting : {0, 1}) {
        SCOPED_TRACE(setting);
        // The window of the previous round goes with the state, and settle() then supplies the
        // options anew before the next window is made.
        reset_ui_state();
        settle(false, setting);
        create_main_window();
        // An ASSERT, because the next line reads through this pointer.
        ASSERT_NE(bar_menu(u"View"), nullptr);
        EXPECT_EQ(bar_menu(u"View")->items.size(), 2u);
        EXPECT_EQ(bar_menu(u"Insert"), nullptr);
        EXPECT_FALSE(any_edit_control_visible());
    }
}

TEST_F(DictionaryEditMode, AMaintainerStartsInEditModeWithTheInsertMenuFirst) {
    // Without an argument the focus and hReFocus are left as the window sets them; the menu checks
    // below do not need them.
    edit_window();
    EXPECT_EQ(bar_labels().front(), u"Insert");
    EXPECT_EQ(edit_mode_item(), EDIT_MODE_ON_TEXT);
    EXPECT_TRUE(dictionary_edit_mode());
}

// ---- the insertions ----

TEST_F(DictionaryEditMode, EachInsertionIsTheTextOfItsCommand) {
    // token is the word of the lookup box and last_word the word taken before. The verb forms cut
    // a fixed ending off the token: "walked" less two letters and "walking" less three both give
    // "walk". "go" is shorter than the three letters to cut, so nothing is left and two blanks
    // stand before "(M)".
    const struct {
        const char* name;
        int command;
        std::u16string_view token;
        std::u16string_view last_word;
        std::u16string text;
        // How many characters the caret goes back from the end of the typed text. " [] " has four
        // characters, so 2 puts it between the brackets; 0 leaves it behind the text.
        int caret_back;
    } cases[] = {
        {"a label between blanks", 8804, u"", u"", u" n ", 0},
        {"a Bulgarian label", 8830, u"", u"", u" с гл. в ед.ч. ", 0},
        {"a subject label", 8923, u"", u"", u" физ. ", 0},
        {"the past of the box's word", 8836, u"walked", u"", u" @ pt/pp of walk (M)", 0},
        {"the participle of the box's word", 8837, u"walking", u"", u" @ prp of walk (M)", 0},
        {"a token shorter than its ending", 8837, u"go", u"", u" @ prp of  (M)", 0},
        {"no blank after mining", 8880, u"", u"", u" мин.", 0},
        {"the antonym leaves the caret inside", 8953, u"", u"", u" (antonym: ) ", 2},
        {"UK with the taken word", 8955, u"", u"colour", u" UK (US colour) ", 0},
        {"US spelling of the taken word", 8958, u"", u"color", u" US spelling of color (M)", 0},
        {"same as with two blanks", 8964, u"", u"", u"  same as ", 0},
        {"toponym spelt out", 8965, u"", u"", u" (toponym) ", 0},
        {"a note without a blank before", 8966, u"", u"", u"Забележка: ", 0},
        {"plural of an empty box", 1097, u"", u"", u" pl. of ", 0},
        {"plural of the box's word", 1097, u"mice", u"", u" pl. of mice", 0},
        {"alt before any taken word", 1091, u"", u"", u" alt. spelling of  (M)", 0},
        {"alt from the menu", 8956, u"", u"gray", u" alt. spelling of gray (M)", 0},
        {"th", 1067, u"", u"", u"\u03B8", 0},
        {"a stressed и", 1129, u"", u"", u"и\u0300", 0},
        {"square brackets", 1116, u"", u"", u" [] ", 2},
        {"the apostrophe's brackets", 1155, u"", u"", u" ['] ", 2},
        {"quotes", 1156, u"", u"", u" \"\" ", 2},
        {"the trademark sign", 1150, u"", u"", u"\u2122 ", 0},
        {"the box's word", 1158, u"cat", u"", u"cat", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = dictionary_insertion(c.command, {c.token, c.last_word, u"", u""});
        // An ASSERT, since the lines below read through the optional.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->text, c.text);
        EXPECT_EQ(got->caret_back, c.caret_back);
    }
    // Having no value means that nothing at all is typed, which differs from a text with a gap:
    // the alternative-spelling command without a taken word still types its frame.
    EXPECT_FALSE(dictionary_insertion(1158, {}).has_value()) << "no word, nothing typed";
    EXPECT_FALSE(dictionary_insertion(1092, {}).has_value()) << "sf without a word";
    EXPECT_FALSE(dictionary_insertion(1093, {}).has_value()) << "pf without a word";
    EXPECT_FALSE(dictionary_insertion(1092, {u"zzzq", u"", u"", u""}).has_value())
        << "sf without a stub";
    // Here command 1093 differs from 1092. Both yield nothing without a word, but for a word
    // without a stub 1093 still types its bare label.
    EXPECT_EQ(dictionary_insertion(1093, {u"zzzq", u"", u"", u""})->text, u" pref ")
        << "pf without a stub";
    EXPECT_FALSE(dictionary_insertion(8936, {}).has_value()) << "a Chars item runs its button";
    EXPECT_FALSE(dictionary_insertion(9774, {}).has_value());
    // The insertion only carries a flag for this; changing the first letter in the pane is left to
    // the code that types the text.
    EXPECT_TRUE(dictionary_insertion(1157, {})->capitalize_first);
}

TEST_F(DictionaryEditMode, OrSplitsACompoundOfTwoDictionaryWords) {
    test::TestList list{{"black", "черен"}, {"board", "дъска"}};
    // The global record will point into the local list, so it is saved here and put back at the
    // end; otherwise it would dangle once the test returns.
    const b_glob_rec kept = b_glob[LIST_B_EN_BG];
    list.install(b_glob[LIST_B_EN_BG]);
    // "blackboard" is split because both "black" and "board" are in the list. "cat" has no such
    // split and is offered whole.
    EXPECT_EQ(dictionary_insertion(1094, {u"blackboard", u"", u"", u""})->text,
              u" (or black-board) ");
    EXPECT_EQ(dictionary_insertion(1094, {u"cat", u"", u"", u""})->text, u" (or cat) ");
    b_glob[LIST_B_EN_BG] = kept;
}

TEST_F(DictionaryEditMode, ALabelReplacesTheSelectionOfTheFocusedPane) {
    edit_window(&hAddReDictionary);
    set_quietly(hAddReDictionary, u"cat котка");
    // Selects the one blank between the words. The label " n " replaces it and brings its own
    // blanks, so "cat котка" becomes "cat n котка" without doubled ones.
    hAddReDictionary->set_selection(3, 4);
    hMain->choose_menu_item(8804);
    EXPECT_EQ(hAddReDictionary->text(), u"cat n котка");
    EXPECT_EQ(platform::focused_window(), hAddReDictionary);

    // Only hReFocus changes, not the window focus, and the sign still lands in this pane: the
    // handle decides where an insertion goes.
    hReFocus = hAddReSaved;
    set_quietly(hAddReSaved, u"[sik]");
    hAddReSaved->set_selection(2, 3);
    hMain->command(1067);
    EXPECT_EQ(hAddReSaved->text(), u"[sθk]");
}

TEST_F(DictionaryEditMode, PairsLeaveTheCaretInside) {
    edit_window(&hAddReShort3);
    hMain->command(1116);
    EXPECT_EQ(hAddReShort3->text(), u" [] ");
    EXPECT_EQ(hAddReShort3->selection(), (platform::Range{2, 2}));
    set_quietly(hAddReShort3, u"");
    hMain->command(1155);
    // " ['] " has five characters and the caret goes back two, which leaves it at 3, behind the
    // apostrophe and before the closing bracket.
    EXPECT_EQ(hAddReShort3->selection(), (platform::Range{3, 3}));
    set_quietly(hAddReShort3, u"x");
    // A selection of -1 to -1 puts the caret at the end of the text, so the insertion follows the
    // "x".
    hAddReShort3->set_selection(-1, -1);
    hMain->command(8953);
    EXPECT_EQ(hAddReShort3->text(), u"x (antonym: ) ");
    // "x (antonym: ) " has 14 characters and the caret goes back two, to 12. The range from 10 up
    // to 13 is then the colon, the blank and the closing bracket, which places the caret right
    // before the bracket.
    EXPECT_EQ(hAddReShort3->text_range(hAddReShort3->selection().start - 2,
                                       hAddReShort3->selection().start + 1),
              u": )");
}

TEST_F(DictionaryEditMode, TheGeographyLabelCapitalisesThePaneFirst) {
    edit_window(&hAddReShort3);
    // The text already ends in a blank, and the result has only one between the name and the
    // label.
    set_quietly(hAddReShort3, u"sofia ");
    hAddReShort3->set_selection(-1, -1);
    hMain->command(1157);
    EXPECT_EQ(hAddReShort3->text(), u"Sofia n геогр. ");
}

TEST_F(DictionaryEditMode, ALabelButtonPopsItsMenuUpAtItsCornerAndTypesTheChoice) {
    edit_window(&hAddReShort3);
    // The choice is scripted before the click, because the popup is opened and answered inside it.
    mem().script_popups({8804});
    hMain->child(1115)->click();
    ASSERT_EQ(mem().popups().size(), 1u);
    const platform::Rect corner = hMain->child(1115)->screen_rect();
    // The menu opens ten units to the right of the button's corner and ten below it, in screen
    // coordinates.
    EXPECT_EQ(mem().popups()[0].x, corner.x + 10);
    EXPECT_EQ(mem().popups()[0].y, corner.y + 10);
    // The same number of items as the "POS" submenu of the menu bar.
    EXPECT_EQ(mem().popups()[0].menu.size(), 36u);
    EXPECT_EQ(hAddReShort3->text(), u" n ");
}

// ---- the word buttons ----

TEST_F(DictionaryEditMode, CapSwitchesTheFirstLetterAndCopiesTheWord) {
    edit_window();
    const struct {
        std::u16string box;
        std::u16string after;
    } cases[] = {{u"ябълка", u"Ябълка"}, {u"Moon", u"moon"}, {u"Ябълка е", u"ябълка е"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(test::u8(c.box));
        set_quietly(hAddReShort, c.box);
        // The caret is put inside the word, because rewriting the first letter must neither move
        // it nor leave a selection.
        hAddReShort->set_selection(2, 2);
        hMain->command(1160);
        EXPECT_EQ(hAddReShort->text(), c.after);
        EXPECT_EQ(hAddReShort->selection(), (platform::Range{2, 2}));
        // The clipboard gets only the word up to the first blank: "Ябълка е" gives "ябълка".
        // Without a blank, find() returns npos and substr() takes the whole text.
        EXPECT_EQ(platform::clipboard_text(), c.after.substr(0, c.after.find(u' ')));
        // A single undo has to bring the old text back, so the command may not split its change
        // into several steps.
        EXPECT_TRUE(hAddReShort->undo());
        EXPECT_EQ(hAddReShort->text(), c.box);
    }
    // ß has no capital that is a single character of the same kind, so it comes back unchanged.
    EXPECT_EQ(switched_case(u'ß'), u'ß');
}

// The caret counts only when it stands inside the word. In "running" a caret at 3 keeps "run"; at
// 0, at the end (7) or beyond it (12) the last letter is dropped instead. An empty word stays
// empty.
TEST_F(DictionaryEditMode, CutKeepsTheWordUpToTheCaretOrDropsItsLastLetter) {
    const struct {
        std::int32_t caret;
        std::u16string_view left;
    } cases[] = {{3, u"run"}, {0, u"runnin"}, {7, u"runnin"}, {12, u"runnin"}};
    for (const auto& c : cases) EXPECT_EQ(cut_word(u"running", c.caret), c.left) << c.caret;
    EXPECT_EQ(cut_word(u"", 0), u"");

    edit_window();
    // The whole box is replaced by the shortened first word, so " fast" goes too; one undo
    // restores both words.
    set_quietly(hAddReShort, u"running fast");
    hAddReShort->set_selection(3, 3);
    hMain->command(1177);
    EXPECT_EQ(hAddReShort->text(), u"run");
    EXPECT_TRUE(hAddReShort->undo());
    EXPECT_EQ(hAddReShort->text(), u"running fast");
}

TEST_F(DictionaryEditMode, CopyWithAnEmptyBoxLeavesTheClipboard) {
    edit_window();
    // A known text is put there first, so that a copy of an empty word would show as an
    // overwritten clipboard.
    platform::set_clipboard_text(u"kept");
    hMain->command(1164);
    EXPECT_EQ(platform::clipboard_text(), u"kept");
    set_quietly(hAddReShort, u"word more");
    hMain->command(1164);
    EXPECT_EQ(platform::clipboard_text(), u"word");
}

// ---- fix ----

TEST_F(DictionaryEditMode, FixRewritesTheBoxAsOneUndoableStep) {
    edit_window();
    hAddReShort->set_text(u"cat [kæt] ~ food.");
    // Empties the undo history, so that the undo below can only take back the command's own step
    // and not this filling of the box.
    hAddReShort->clear_undo();
    hAddReShort->set_selection(2, 2);
    hMain->child(ID_FIX)->click();
    // The "~" is replaced by the headword in capitals, the full stop at the end goes and " (M)" is
    // added, while the transcription in brackets stays as it was.
    EXPECT_EQ(hAddReShort->text(), u"cat [kæt] CAT food (M)");
    EXPECT_EQ(hAddReShort->selection(), (platform::Range{2, 2}));
    EXPECT_EQ(fg_from_add, 0);
    EXPECT_TRUE(hAddReShort->undo());
    EXPECT_EQ(hAddReShort->text(), u"cat [kæt] ~ food.");
}

TEST_F(DictionaryEditMode, FixLeavesATextWhereNothingWasFound) {
    edit_window();
    hAddReShort->set_text(u"plain  words.");
    hAddReShort->clear_undo();
    hMain->command(ID_FIX);
    EXPECT_EQ(hAddReShort->text(), u"plain  words.");
    // The text being equal is not enough: no undo step may exist either, which shows that the box
    // was not rewritten with the same text. The double blank and the full stop alone cause no
    // change.
    EXPECT_FALSE(hAddReShort->can_undo());
}

// ---- the keys ----

TEST_F(DictionaryEditMode, TheFunctionKeysTypeTheirCharacters) {
    edit_window(&hAddReShort3);
    hMain->command(40023);  // F1
    hMain->command(40032);  // F10
    hMain->command(ID_REFRESH_KEY);
    // The first sign is U+04D9, the Cyrillic schwa, not the Latin U+0259 that looks the same; the
    // other two are ð from F10 and ʌ from F5.
    EXPECT_EQ(hAddReShort3->text(), u"\u04D9\u00F0\u028C") << "F5 types ʌ without a text window";
}

TEST_F(DictionaryEditMode, F5RechecksTheTextWindowWhenItExists) {
    edit_window(&hAddReShort3);
    create_text_window();
    int checks = 0;
    // The counter is added once the text window exists and answers the text pane's command, so a
    // recheck shows as one call without any real checking.
    text_window_commands().add(ID_TEXT_PANE, [&checks] { ++checks; });
    hMain->command(ID_REFRESH_KEY);
    EXPECT_EQ(checks, 1);
    // The same key types ʌ when there is no text window, so the empty pane shows that it does one
    // or the other, not both.
    EXPECT_EQ(hAddReShort3->text(), u"");
}

TEST_F(DictionaryEditMode, EscTwiceLeavesNothingCancelledAndACitationSearchIsCancelled) {
    create_main_window();
    create_text_window();
    hMain->command(ID_CANCEL);
    // The key works as a switch: the first press sets the flag and shows the label, the second
    // clears both.
    EXPECT_EQ(gl_cancel, 1);
    EXPECT_EQ(hBigLabelUp->caption(), u"(cancel)");
    hMain->command(ID_CANCEL);
    EXPECT_EQ(gl_cancel, 0);
    EXPECT_EQ(hBigLabelUp->caption(), u"");

    // Set by hand to act as a running citation search. The key then sets gl_cancel_rtf and writes
    // to the other label.
    fg_rtf_running = 1;
    hMain->command(ID_CANCEL);
    EXPECT_EQ(hBigLabel->caption(), u"CANCELED!");
    EXPECT_EQ(gl_cancel_rtf, 1);
    EXPECT_EQ(hBigLabelUp->caption(), u"") << "the label waits while a citation search runs";
    // Put back by hand so that the pretended search does not outlast this check.
    fg_rtf_running = 0;
}

// ---- the other menu commands ----

TEST_F(DictionaryEditMode, TheFontGoesToTheTenPanes) {
    create_main_window();
    const platform::Font chosen{u"DejaVu Sans", 13, 400};
    mem().script_fonts({chosen});
    hMain->choose_menu_item(ID_DICTIONARY_FONT);
    EXPECT_EQ(hFont, chosen);
    for (platform::Pane* pane :
         {hAddReInputFile, hAddReShort, hAddReShortCopy, hAddReShort2, hAddReShort3, hAddReHyphen,
          hAddReLong, hAddReBg, hAddReDictionary, hAddReSaved})
        EXPECT_EQ(pane->font(), chosen) << pane->id();
    // An empty optional stands for a dialog that the user cancels.
    mem().script_fonts({std::nullopt});
    hMain->choose_menu_item(ID_DICTIONARY_FONT);
    EXPECT_EQ(hFont, chosen) << "a cancelled dialog changes nothing";
}

TEST_F(DictionaryEditMode, TheSearchLogIsMadeAndShownWithoutSwitchingLoggingOn) {
    create_main_window();
    ASSERT_EQ(nologfile_fg, 1) << "no log at start";
    // Written in the program's code page with CR LF; the pane shows the same line with a single
    // CR.
    test::write_file(data_.path() / "search_log.txt", test::cp("котка\r\n"));
    hMain->choose_menu_item(ID_SHOW_SEARCH_LOG);
    EXPECT_EQ(hAddReDictionary->text(), u"котка\r");
    EXPECT_EQ(nologfile_fg, 1);

    fs::remove(data_.path() / "search_log.txt");
    // A folder under the log's name cannot be opened as a file, which forces the failure.
    fs::create_directory(data_.path() / "search_log.txt");
    // Set to 0 first, since the flag was 1 all along and the switch to 1 could not be seen
    // otherwise.
    nologfile_fg = 0;
    hMain->choose_menu_item(ID_SHOW_SEARCH_LOG);
    EXPECT_EQ(nologfile_fg, 1) << "an unopenable log switches logging off";
    EXPECT_FALSE(fl_searchlog);
}

TEST_F(DictionaryEditMode, AMissingSearchLogIsMade) {
    create_main_window();
    hMain->choose_menu_item(ID_SHOW_SEARCH_LOG);
    EXPECT_TRUE(fs::exists(data_.path() / "search_log.txt"));
    EXPECT_TRUE(fl_searchlog);
}

TEST_F(DictionaryEditMode, AboutCreditsOurSourcesAndTheNewVersionSearchIsOneQuotedPhrase) {
    // The title starts with a blank, and the box text is expected to start without it.
    KIVtitle = u" Речник 1.0";
    create_main_window();
    hMain->choose_menu_item(ID_ABOUT_DICTIONARY);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"About");
    EXPECT_TRUE(boxes()[0].text.starts_with(u"Речник 1.0\n\n\nCredits:\n\n"));
    EXPECT_TRUE(boxes()[0].text.ends_with(u"\n\netc."));
    for (std::u16string_view source :
         {u"FreeDict", u"WordNet", u"bgoffice", u"SCOWL", u"FrequencyWords", u"stress seed"})
        EXPECT_NE(boxes()[0].text.find(source), std::u16string::npos);
    hMain->choose_menu_item(ID_DICTIONARY_NEW_VERSION);
    ASSERT_EQ(mem().opened().size(), 1u);
    // The phrase is URL-encoded: %22 is a double quote and + a blank, so the search is for the two
    // words as one quoted phrase.
    EXPECT_EQ(mem().opened()[0], u"https://www.google.com/search?&hl=en&q=%22Slovo+dictionary%22");
    // The host is the user's setting: anything but a web address is refused.
    OPCOMMON[OPTC_NEW_VERSION_HOST].str = "file:///tmp";
    // Clears the opened addresses and the boxes of the first part, so the checks below see only
    // the refused attempt.
    mem().reset();
    hMain->choose_menu_item(ID_DICTIONARY_NEW_VERSION);
    EXPECT_TRUE(mem().opened().empty());
    ASSERT_EQ(boxes().size(), 1u);
    // The box quotes the whole address as it was put together, the host from the option followed
    // by the usual query, and has no owner.
    test::expect_error_box(boxes()[0],
                           u"Only http and https addresses are opened, not "
                           u"\"file:///tmp/search?&hl=en&q=%22Slovo+dictionary%22\".",
                           nullptr);
}

TEST_F(DictionaryEditMode, TheSpellCheckerTakesTheBoxAndTheDictionaryPane) {
    create_main_window();
    set_quietly(hAddReShort, u"котка");
    set_quietly(hAddReDictionary, u"cat котка");
    // Measured before the hand-over, because the label of the text window must show this size and
    // not the plain number of characters.
    const std::uint32_t size = StreamCheckSize(hAddReShort);
    hMain->choose_menu_item(ID_OPEN_TEXT_WINDOW);
    ASSERT_TRUE(platform::is_window(hBig));
    // The lookup box goes to the right pane, and the dictionary pane to the left one.
    EXPECT_EQ(hBigReRight->text(), u"котка");
    EXPECT_EQ(hBigReLeft->text(), u"cat котка");
    EXPECT_EQ(hBigLabel->caption(), test::u16(std::to_string(size)));
    EXPECT_EQ(gl_BIG_ACTIVE, 1);
    EXPECT_TRUE(hBig->child(ID_ACTIVE)->checked());
}

TEST_F(DictionaryEditMode, TheSpellCheckerAsksBeforeHandingOverAHugeBox) {
    create_main_window();
    set_quietly(hAddReShort, std::u16string(2'100'000, u'a'));
    const std::uint32_t size = StreamCheckSize(hAddReShort);
    // Makes sure that the text really passes 2,097,152, which is 2 x 1024 x 1024. The size counts
    // RTF characters, so it is taken from StreamCheckSize() and not from the 2,100,000 letters.
    ASSERT_GT(size, 2'097'152U);
    // One answer for each of the two attempts, in this order.
    mem().script_answers({platform::IDNO, platform::IDYES});
    hMain->choose_menu_item(ID_OPEN_TEXT_WINDOW);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"This is a huge text (" + test::u16(std::to_string(size)) +
                                   u" RTF chars). It could take a few minutes. Should I do it?");
    EXPECT_EQ(boxes()[0].caption, u"Warning!");
    EXPECT_EQ(boxes()[0].owner, hMain);
    EXPECT_EQ(boxes()[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_FALSE(platform::is_window(hBig)) << "No hands nothing over";

    hMain->choose_menu_item(ID_OPEN_TEXT_WINDOW);
    // The boxes were not cleared in between, so two means one question for each attempt.
    EXPECT_EQ(boxes().size(), 2u);
    ASSERT_TRUE(platform::is_window(hBig));
    // After Yes the text arrives whole, without being cut at the size that raised the question.
    EXPECT_EQ(hBigReRight->length(), 2'100'000);
    EXPECT_EQ(hBigLabel->caption(), test::u16(std::to_string(size)));
}

TEST_F(DictionaryEditMode, F12FilesTheLookupBoxIntoFile1) {
    edit_window(&hAddReShort3);
    const auto keys = accelerator_table(true);
    // Connects the key table to the window's commands; without it press_key() would have no
    // command to run.
    mem().set_accelerators({keys.begin(), keys.end()}, [](int id) { hMain->command(id); });
    // The box of waiting lines. After the entry is filed its line moves into the lookup box,
    // without the line break.
    set_quietly(hAddReShort2, u"fox\r\n");
    set_quietly(hAddReShort, u"dog [dog] куче");
    // Function keys are numbered in sequence, so F1 plus 11 is F12.
    EXPECT_TRUE(mem().press_key(platform::KEY_F1 + 11, 0));
    EXPECT_EQ(test::read_file(data_.path() / "file1.txt"), test::cp("dog [dog] куче"));
    // Each filing writes the entry twice: into file1.txt and into a numbered file in the folder of
    // the same name.
    EXPECT_EQ(test::read_file(data_.path() / "file1" / "file1_000001.txt"),
              test::cp("dog [dog] куче"));
    EXPECT_FALSE(fs::exists(data_.path() / "file2.txt"));
    EXPECT_EQ(hAddReShort->text(), u"fox") << "as add1: the box takes the next line";
}

TEST_F(DictionaryEditMode, AbbPrintsTheWordUnderAbbrAndFilesItIntoFile2) {
    edit_window(&hAddReShort3);
    complete_paradigm_table();  // as start-up does: the rows' slot counts
    set_quietly(hAddReShort, u"DNA");
    hMain->child(1113)->click();
    EXPECT_EQ(test::read_file(data_.path() / "file2.txt"), "DNA abbr");
    // As with file1, a numbered copy goes into a folder named after the file. The entry ends
    // without a line break.
    EXPECT_EQ(test::read_file(data_.path() / "file2" / "file2_000001.txt"), "DNA abbr");
    EXPECT_FALSE(fs::exists(data_.path() / "file1.txt"));
}

TEST_F(DictionaryEditMode, TheBrowserFillsTheInputFileBoxWithAnExistingFile) {
    edit_window();
    const std::u16string path = test::u16((data_.path() / "words.txt").string());
    // One result for each of the three clicks: a path, a cancelled dialog and a path of 261
    // characters, which is refused as too long.
    mem().script_files({path, std::nullopt, std::u16string(261, u'a')});
    hMain->child(ID_BROWSE_INPUT_FILE)->click();
    ASSERT_EQ(mem().file_dialogs().size(), 1u);
    const platform::FileDialogRequest& request = mem().file_dialogs()[0].second;
    // The request has to be for opening a file, not for saving one.
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.filters, (std::vector<platform::FileFilter>{{u"Text Files (*.txt)", u"*.txt"},
                                                                  {u"All Files (*.*)", u"*.*"}}));
    EXPECT_EQ(request.default_suffix, u"txt");
    EXPECT_EQ(hAddReInputFile->text(), path);
    hMain->child(ID_BROWSE_INPUT_FILE)->click();
    hMain->child(ID_BROWSE_INPUT_FILE)->click();
    // Checked once after both clicks: either of them would have replaced the path if its result
    // had been taken.
    EXPECT_EQ(hAddReInputFile->text(), path) << "a cancel and a too long path change nothing";
}

}  // namespace
}  // namespace dictionary_edit_mode_tests
