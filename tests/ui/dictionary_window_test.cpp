// SPDX-License-Identifier: GPL-2.0-or-later
// The dictionary window against the in-memory platform layer: its creation and layout, the live
// lookup of its two boxes, the search log, the clipboard and the tray icon, its right click, its
// close, the big view and cancel, and the scanned dictionary pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/end/word_lookup.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "ui/window_handles.h"
#include "ui/speech_commands.h"
#include "foundation/files/output_files.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "session/messages.h"
#include "session/option_copies.h"
#include "session/startup.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/options.h"
#include "tests/support/paradigm_table.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"
#include "tests/ui/real_start_fixture.h"
#include "ui/check_path.h"
#include "ui/context_menus.h"
#include "ui/dictionary_window.h"
#include "ui/input_dialog.h"
#include "ui/menus.h"
#include "ui/scanned_pages.h"
#include "ui/state.h"
#include "ui/templates.h"
#include "ui/translation_viewer.h"
#include "ui/type_chooser.h"
#include "ui/windows.h"

namespace dictionary_window_tests {
namespace {

namespace fs = std::filesystem;
using platform::MemoryPane;
using platform::Rect;
using test::mem;

// Nonzero number that set_maintainer writes into both option records, so that the two agree while
// maintainer mode is on.
constexpr std::int32_t MAINTAINER_CODE = 4711;

// What the engine was handed, run by run.
struct engine_call {
    platform::Pane* source;
    // Copied at the moment of the call, so a later change to the pane cannot alter what a test
    // compares.
    std::u16string text;
    platform::Pane* report;
    platform::Window* label;
};
// At namespace scope because the recording engine is a free function with no access to the
// fixture. SetUp empties it for each test, and some tests empty it again halfway to count only the
// later runs.
std::vector<engine_call> calls;
// What the fake engine does to the source while it runs.
bool engine_moves_caret = false;

// Takes the engine's place in check_engine. It writes nothing to the report pane or the label and
// returns a default outcome, so any text that changes during a test comes from the window's own
// code.
check_outcome recording_engine(platform::Pane* source, platform::Pane* report,
                               platform::Window* label, std::string&, std::int8_t, std::u16string*,
                               std::string*, std::int8_t, std::string_view, const check_windows&) {
    // Recorded before the caret is moved, so the entry shows the source as the window handed it
    // over.
    calls.push_back({source, source->text(), report, label});
    // Spoils the selection and the scroll position on purpose, so that a test can tell whether the
    // caller puts both back after the run.
    if (engine_moves_caret) {
        source->set_selection(0, 0);
        source->scroll_to_top();
    }
    return {};
}

// Both records change together: the same nonzero code in each means on, and 0 in each means off. A
// test calls this through settle, before the window is created.
void set_maintainer(bool on) {
    OPCOMMON[OPTC_MAINTAINER_CODE].value = on ? MAINTAINER_CODE : 0;
    OP[OPT_REGKEY].value = on ? MAINTAINER_CODE : 0;
}

// A dictionary of one entry while it lives: the text window's item 9823 is there for it.
struct installed_dictionary {
    test::TestList list{{"cat", "котка"}};
    // Initialised before the constructor's body runs, so it holds the slot's previous content and
    // not the test list.
    b_glob_rec kept = b_glob[LIST_B_EN_BG];
    installed_dictionary() { list.install(b_glob[LIST_B_EN_BG]); }
    // The body of a destructor runs before the members are destroyed, so the slot is back to its
    // former content while list still exists.
    ~installed_dictionary() { b_glob[LIST_B_EN_BG] = kept; }
    // Not copyable, because each copy would write its kept record back into the same global slot
    // when it ended.
    installed_dictionary(const installed_dictionary&) = delete;
    installed_dictionary& operator=(const installed_dictionary&) = delete;
};

// The cast is unchecked. It holds only because these tests run on the in-memory platform layer,
// whose panes are MemoryPane objects; it gives access to the simulated user actions such as
// typing, dropping files and double clicks.
MemoryPane& memory(platform::Pane* pane) { return *static_cast<MemoryPane*>(pane); }

// No window exists after SetUp. Each test creates its own with create_main_window, which leaves
// room to change options and files first, since much of the window's face is settled at creation.
class DictionaryWindow : public test::StateTest<reset_ui_state> {
protected:
    void SetUp() override {
        // The base goes first, so that the folder, the engine and the options below are set on top
        // of the state it leaves.
        StateTest::SetUp();
        calls.clear();
        engine_moves_caret = false;
        // Points the program at the temporary folder, which is why files written under data_, such
        // as search_log.txt, input_tokens.txt and DIC/1, are the ones the window finds.
        dir_alt = test::u16(data_.path().string());
        init_ascii_LETTERS_arrays(charset_settings{});
        check_engine = recording_engine;
        // The default is an ordinary user without the spell checker. A test that needs another
        // mode calls settle again before it creates the window.
        settle(false, 0);
    }
    // The maintainer code and the spell checker option are written before copy_option_globals, so
    // that the copies are made from the new values. START_DICTIONARY_EDIT_MODE can still be set
    // after this call, as the edit mode tests do, provided the window has not been created yet.
    void settle(bool maintainer, int spell_checker) {
        set_maintainer(maintainer);
        test::set_option("SPELL_CHECKER", spell_checker);
        copy_option_globals();
        gl_lang.fill(gl_LH);
        init_messages();
    }
    // Needs a live hMain. The result is null when the window has no control of that number, which
    // the template test relies on.
    platform::Window* item(int id) { return hMain->child(id); }
    // The user types the text into the box, replacing what it held.
    static void type_into(platform::Pane* box, std::u16string_view text) {
        box->set_selection(0, -1);
        memory(box).user_types(text);
    }
    // Sets the box's text without telling its owner.
    static void set_text_of(platform::Pane& box, std::u16string_view text) {
        const std::uint32_t mask = box.set_event_mask(0);
        box.set_text(text);
        box.set_event_mask(mask);
    }
    fs::path log_path() const { return data_.path() / "search_log.txt"; }

    test::TempFolder data_{"dictionary_window"};
};

TEST_F(DictionaryWindow, TheProgrammableButtonsTakeTheirCaptionsFromTheirSettings) {
    const struct {
        int id;
        int option;
        std::u16string_view by_default;
        std::string_view set_to;
    } buttons[] = {
        {1167, OPT_LINKL1, u"ME", "L1"},
        {1140, OPT_LINKL2, u"AH", "L2"},
        {1138, OPT_LINKL3, u"OX", "L3"},
        {1162, OPT_LINKL4, u"ur", "L4"},
    };
    // The first round uses the state left by SetUp; the second starts over and gives each button
    // its own caption, for example "L1" for 1167 in place of "ME".
    for (const bool set : {false, true}) {
        SCOPED_TRACE(set ? "set" : "by default");
        if (set) {
            // Drops the first round's window and state, which is why settle has to run again
            // before the second window is made.
            reset_ui_state();
            settle(false, 0);
            // Set before create_main_window, because the captions are taken from the options while
            // the window is being built.
            for (const auto& b : buttons) OP[static_cast<std::size_t>(b.option)].str = b.set_to;
        }
        create_main_window();
        for (const auto& b : buttons)
            EXPECT_EQ(item(b.id)->caption(), set ? test::u16(b.set_to) : b.by_default) << b.id;
    }
}

TEST_F(DictionaryWindow, TheTemplateHoldsEveryControlItsWindowNames) {
    create_main_window();
    for (const int id : dictionary_edit_group_ids()) EXPECT_NE(item(id), nullptr) << id;
    for (const int id : {1047, 1079, 1061, 1048, 1043, 1095, 1050, 1111, 1051, 1109, 1148, 1296,
                         1110, 1059, 1297, 1077, 1078, 1099, 1101, 1184, 1178, 1171, 1131, 1133,
                         1134, 1136, 1137, 1139, 1141, 1142, 1161, 1163, 1167, 1140, 1138, 1162})
        EXPECT_NE(item(id), nullptr) << id;
    // Two names for one window: code that uses hAdd works on the main window.
    EXPECT_EQ(hAdd, hMain);
    EXPECT_EQ(hAddReShort, item(1047));
    EXPECT_EQ(hAddReDictionary, item(1061));
    EXPECT_EQ(hAddLabel, item(1148));
    EXPECT_EQ(item(1167)->caption(), u"ME") << "the programmable buttons' captions";
    // The tooltips carry the file names that the buttons work on, so they are filled in by the
    // program and not only by the template.
    EXPECT_EQ(item(1044)->tooltip(), u"add to file1.txt (F12)");
    EXPECT_EQ(item(1076)->tooltip(), u" load file2.txt");
    EXPECT_EQ(hAddReDictionary->background(), bkgcolor1);
    EXPECT_EQ(hAddReShort3->background(), bkgcolor3);
    EXPECT_EQ(hAddReHyphen->background(), bkgcolor2);
    EXPECT_TRUE(hAddReDictionary->read_only());
    EXPECT_TRUE(hAddReShortCopy->single_line());
    EXPECT_TRUE(hAddReInputFile->single_line());
    EXPECT_FALSE(hAddReShort->single_line());
    // A new window starts with the lookup box as the pane that focus-dependent commands act on.
    EXPECT_EQ(hReFocus, hAddReShort);
}

TEST_F(DictionaryWindow, TheNormalFaceHidesTheWorkbenchAndWidensTheNotesPane) {
    create_main_window();
    for (const int id : dictionary_edit_group_ids()) EXPECT_FALSE(item(id)->visible()) << id;
    EXPECT_FALSE(hAddReShort2->visible());
    EXPECT_FALSE(item(ID_BROWSE_INPUT_FILE)->enabled());
    EXPECT_FALSE(item(ID_AUDIO_BUTTON)->visible()) << "no English audio is loaded";
    // The notes pane's left edge moves to 2 pixels after the browse button, over the space of the
    // hidden input list. The right click test depends on this overlap.
    EXPECT_EQ(hAddReHyphen->geometry().x, item(ID_BROWSE_INPUT_FILE)->geometry().right() + 2);
    // The template gives places in dialog units, which depend on the font, so they are converted
    // to pixels before the comparison. The pane then sits 13 pixels higher than its template
    // place.
    const Rect saved = dialog_to_pixels(control_of(TEMPLATE_DICTIONARY, 1043)->place, mem().font);
    EXPECT_EQ(hAddReSaved->geometry().y, saved.y - 13);
    EXPECT_EQ(hMain->geometry().x, 0);
    EXPECT_EQ(hMain->geometry().y, 0);
}

TEST_F(DictionaryWindow, AMaintainerStartsInEditModeWithTheInputList) {
    // The file has to exist before the window is created, because the list is loaded then. It is
    // written in the program's code page with \r\n line ends, while the pane reports each line end
    // as a single \r.
    test::write_file(data_.path() / "input_tokens.txt", test::cp("дума\r\nword\r\n"));
    settle(true, 0);
    test::set_option("START_DICTIONARY_EDIT_MODE", 1);
    create_main_window();
    for (const int id : dictionary_edit_group_ids()) EXPECT_TRUE(item(id)->visible()) << id;
    EXPECT_EQ(hAddReShort2->text(), u"дума\rword\r");
    // The notes pane keeps its template x for a maintainer, since the input list beside it is
    // visible and needs its room.
    const Rect notes = dialog_to_pixels(control_of(TEMPLATE_DICTIONARY, 1095)->place, mem().font);
    EXPECT_EQ(hAddReHyphen->geometry().x, notes.x) << "the maintainer's notes pane stays";
}

TEST_F(DictionaryWindow, AMaintainersEmptyInputListSaysHowToFillIt) {
    settle(true, 0);
    create_main_window();
    // Creating the window makes the missing file, and as the new file has no words the pane shows
    // the instructions instead.
    EXPECT_TRUE(fs::exists(data_.path() / "input_tokens.txt")) << "made when missing";
    EXPECT_TRUE(hAddReShort2->text().starts_with(u"<drag and drop a file here>"));
    EXPECT_FALSE(item(1064)->visible()) << "edit mode is not asked for";
}

TEST_F(DictionaryWindow, TheLayoutSplitsTheWidthAndTheHeight) {
    create_main_window();
    hMain->set_geometry({0, 0, 1200, 800});
    // Lays the controls out for the new size directly, so the checks below do not depend on a size
    // event being delivered.
    size_add(hMain);
    const Rect client = hMain->client_rect();
    const Rect saved = hAddReSaved->geometry();
    const int width = client.right() - saved.x;
    // The left column gets 65 percent of the span from the saved pane's left edge to the client's
    // right edge, cut to whole pixels: a span of 1001 gives 650. The cast has to match the
    // layout's own rounding for the equality below to hold.
    const int left = static_cast<int>(width * 0.65);
    EXPECT_EQ(saved.width, left);
    for (platform::Pane* p : {hAddReShort, hAddReShort3, hAddReHyphen})
        EXPECT_EQ(p->geometry().right(), saved.x + left);
    EXPECT_EQ(saved.height, static_cast<int>((client.bottom() - 3 - saved.y) * 0.67));
    EXPECT_EQ(hAddReBg->geometry().y, hAddReLong->geometry().y);
    EXPECT_GT(hAddReBg->geometry().y, saved.bottom());
    EXPECT_LE(hAddReBg->geometry().right(), hAddReLong->geometry().x);
    EXPECT_EQ(hAddReLong->geometry().right(), saved.x + left);
    const Rect dictionary = hAddReDictionary->geometry();
    EXPECT_GT(dictionary.x, saved.x + left);
    // The pane ends 45 pixels above the bottom and the label starts at 42, which leaves a gap of 3
    // pixels between them.
    EXPECT_EQ(dictionary.bottom(), client.bottom() - 45);
    EXPECT_EQ(hAddLabel->geometry().y, client.bottom() - 42);
    EXPECT_EQ(hAddReShortCopy->geometry().x, dictionary.x);
    // The buttons of the row follow box 1079 in their order.
    int x = hAddReShortCopy->geometry().right();
    // Each button has to start no further left than the one before it; the first is measured from
    // the right edge of the copy box. The last button, 1184, is then held inside the client area.
    for (const int id : {1101, 1099, 1078, 1077, 1184}) {
        EXPECT_GE(item(id)->geometry().x, x) << id;
        x = item(id)->geometry().x;
    }
    EXPECT_LE(item(1184)->geometry().right(), client.right());
}

// ---- the live lookup ----

TEST_F(DictionaryWindow, ANonLatinTextGoesIntoTheSecondBoxWithoutASecondLookup) {
    struct row {
        std::u16string typed;
        bool copied;
    };
    // 1024 characters, one more than the longest text that is still copied: the row cut to 1023
    // goes into the second box and the full one does not.
    const std::u16string long_text(1'024, u'ж');
    // Leading spaces do not prevent the copy, but Latin text alone or after a space, a quote or a
    // line end does. A Latin part joined by a hyphen, as in котка-cat, is still copied.
    const std::vector<row> rows = {
        {u"котка", true},       {u"  котка", true},
        {u"cat", false},        {u"котка cat", false},
        {u"котка\"cat", false}, {u"котка\rcat", false},
        {u"котка-cat", true},   {long_text.substr(0, 1'023), true},
        {long_text, false},
    };
    create_main_window();
    for (const row& r : rows) {
        calls.clear();
        // A known old text makes a box that was left alone distinguishable from one that was
        // written or emptied.
        set_text_of(*hAddReShortCopy, u"старо");
        type_into(hAddReShort, r.typed);
        // Exactly one run, also for the rows that are copied, shows that writing the second box
        // does not count as typing in it.
        ASSERT_EQ(calls.size(), 1u) << test::u8(r.typed);
        EXPECT_EQ(calls[0].source, hAddReShort);
        EXPECT_EQ(calls[0].report, hAddReDictionary);
        EXPECT_EQ(calls[0].label, hAddLabel);
        std::u16string expected = r.typed;
        // The copy loses its leading spaces, so two spaces and котка arrive as котка. Every row
        // has a character other than a space, so the search finds a position.
        expected.erase(0, expected.find_first_not_of(u' '));
        EXPECT_EQ(hAddReShortCopy->text(), r.copied ? expected : u"старо") << test::u8(r.typed);
    }
}

TEST_F(DictionaryWindow, TheSpellCheckerEditionNeverWritesTheSecondBox) {
    settle(false, 1);
    create_main_window();
    set_text_of(*hAddReShortCopy, u"старо");
    type_into(hAddReShort, u"котка");
    EXPECT_EQ(hAddReShortCopy->text(), u"старо");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DictionaryWindow, AnIWithAGraveAccentIsWrittenBackOnceWithoutALoop) {
    create_main_window();
    // The text is и, the combining accent, a space, л and и: five characters, so a caret at the
    // end reads {5, 5}. The box is rewritten during the lookup, and a second entry in calls would
    // mean that this rewrite had started another one.
    type_into(hAddReShort, u"и\u0300 ли");
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(hAddReShort->text(), u"и\u0300 ли");
    EXPECT_EQ(hAddReShort->selection(), (platform::Range{5, 5}));
    // The rewrite must not throw away the user's undo history.
    EXPECT_TRUE(hAddReShort->can_undo());
}

TEST_F(DictionaryWindow, EmptyingTheBoxRunsNoEngineAndOnlyEmptiesTheBalloon) {
    create_main_window();
    // A balloon needs both the icon and the option, so both are switched on before typing.
    gl_icon_exists = mem().add_tray_icon([](platform::TrayEvent) {}) ? 1 : 0;
    gl_TRANSLATE_IN_TRAY_BALLOON = 1;
    type_into(hAddReShort, u"котка");
    // Forgets the run for котка, so the check below covers only the emptying.
    calls.clear();
    type_into(hAddReShort, u"");
    EXPECT_TRUE(calls.empty());
    // The list covers the whole test. Typing котка added nothing to it, as the fake engine yields
    // no translation, and emptying the box added exactly one empty message.
    EXPECT_EQ(mem().tray_messages(), std::vector<std::u16string>{u""});
    EXPECT_TRUE(item(ID_BIG_TRANS)->enabled());
}

TEST_F(DictionaryWindow, TheTypingBoxKeepsItsCaretAndFirstLine) {
    create_main_window();
    std::u16string lines;
    for (int i = 0; i < 60; ++i) lines += u"ред\r";
    set_text_of(*hAddReShort, lines);
    hAddReShort->set_selection(100, 100);
    hAddReShort->scroll_lines(25);
    // Sends the caret to 0 and the view to the top during the run, so the positions checked below
    // can only be right if the window restores them.
    engine_moves_caret = true;
    // Typed directly and not through type_into, which would select and replace all sixty lines.
    // The caret moves from 100 to 101.
    memory(hAddReShort).user_types(u"х");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(hAddReShort->selection(), (platform::Range{101, 101}));
    EXPECT_EQ(hAddReShort->first_visible_line(), 25);
    EXPECT_TRUE(item(ID_BIG_TRANS)->enabled()) << "enabled again after the run";
}

TEST_F(DictionaryWindow, TypingInTheSecondBoxLooksUpItsOwnText) {
    create_main_window();
    // Filled silently, so the single run counted below belongs to the second box.
    set_text_of(*hAddReShort, u"първо");
    type_into(hAddReShortCopy, u"куче");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].source, hAddReShortCopy);
    EXPECT_EQ(calls[0].text, u"куче");
    EXPECT_EQ(hAddReShort->text(), u"първо");
}

// ---- the search log ----

TEST_F(DictionaryWindow, WithoutASearchLogNothingIsLoggedEvenAfterItAppears) {
    create_main_window();
    // Whether there is a log is decided when the window is created. A file that appears later is
    // left alone, both by the searches and at close.
    EXPECT_EQ(nologfile_fg, 1);
    EXPECT_EQ(hAddReDictionary->text(), u"");
    test::write_file(log_path(), "");
    write_search_log("house");
    write_search_log("mouse");
    hMain->request_close();
    EXPECT_EQ(test::read_file(log_path()), "");
}

TEST_F(DictionaryWindow, TheSearchLogIsShownAndTheLastExactSearchWrittenAtClose) {
    std::string lines = std::string(SEARCH_LOG_HEADER);
    for (int i = 0; i < 40; ++i) lines += "word" + std::to_string(i) + "\r\n";
    test::write_file(log_path(), lines);
    create_main_window();
    EXPECT_EQ(nologfile_fg, 0);
    EXPECT_TRUE(hAddReDictionary->text().starts_with(u"//RECENT SEARCHES:\r\rword0\r"));
    EXPECT_TRUE(hAddReDictionary->line_in_view(41)) << "scrolled to its end";
    EXPECT_FALSE(hAddReDictionary->line_in_view(0));
    // Each call replaces the search kept before it, and nothing reaches the file until the window
    // closes. Of "hou" and "house" only the second is therefore added after word39.
    write_search_log("hou");
    write_search_log("house");
    hMain->request_close();
    EXPECT_FALSE(platform::is_window(hMain));
    const std::string log = test::read_file(log_path());
    EXPECT_TRUE(log.ends_with("word39\r\nhouse\r\n")) << log;
}

TEST_F(DictionaryWindow, AKeptSearchOfTwoCharactersIsNeverWritten) {
    test::write_file(log_path(), std::string(SEARCH_LOG_HEADER));
    create_main_window();
    // Two characters are too few to be logged, so the file still holds only its header after the
    // close.
    write_search_log("ho");
    hMain->request_close();
    EXPECT_EQ(test::read_file(log_path()), std::string(SEARCH_LOG_HEADER));
}

// ---- the clipboard and the tray icon ----

TEST_F(DictionaryWindow, ACopiedTextFillsTheLookupBoxWhenThisWindowWasUsedLast) {
    create_main_window();
    platform::set_clipboard_listener(clipboard_changed);
    gl_TRANSLATE_CLIPBOARD = 1;
    // Activation marks this window as the one used last, which decides where the next copied text
    // goes.
    hMain->activated(true);
    EXPECT_EQ(gl_SPELLING_MODE, 0);

    // False marks the next clipboard change as the program's own copy. The test does not set it
    // back, yet the copy after that is taken, so the mark covers a single change.
    isCopyTranslate_gl = false;
    platform::set_clipboard_text(u"собствен");
    // The clipboard notification is delivered by the event loop, so nothing would have happened
    // yet without pumping it.
    platform::pump_events(-1);
    EXPECT_EQ(hAddReShort->text(), u"") << "the program's own copy is not taken";
    EXPECT_TRUE(calls.empty());

    platform::set_clipboard_text(u"котка");
    platform::pump_events(-1);
    EXPECT_EQ(hAddReShort->text(), u"котка");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].source, hAddReShort);
    // One alert in the whole test: the skipped copy did not draw attention to the window, the
    // accepted one did.
    EXPECT_EQ(mem().alerts(), std::vector<platform::Window*>{hMain});
}

TEST_F(DictionaryWindow, TheTextWindowUsedLastTakesOneCopyAndDrawsTheEye) {
    create_main_window();
    create_text_window();
    gl_TRANSLATE_CLIPBOARD = 1;
    // With this option on, the first copy that is taken switches clipboard translation off, so the
    // second one must not replace the first.
    gl_AUTO_CLIPBOARD_DISABLE = 1;
    fg_run_first = 0;
    hBig->activated(true);
    platform::set_clipboard_text(u"първи");
    // Called directly because this test registers no clipboard listener.
    clipboard_changed();
    platform::set_clipboard_text(u"втори");
    clipboard_changed();
    EXPECT_EQ(hBigReRight->text(), u"първи");
    EXPECT_EQ(hAddReShort->text(), u"");
    EXPECT_EQ(mem().alerts().front(), hBig);
}

TEST_F(DictionaryWindow, HoveringShowsTheLastTranslationOnlyWithBalloonsOn) {
    create_main_window();
    gl_icon_exists = mem().add_tray_icon(tray_event) ? 1 : 0;
    // Eleven characters and 300 more make 311, over the limit of a balloon; the message is cut to
    // 255. The text is held in the program's code page and converted on its way to the tray.
    balloon = test::cp("котка - cat") + std::string(300, 'x');
    gl_TRANSLATE_IN_TRAY_BALLOON = 0;
    mem().tray(platform::TrayEvent::hover);
    EXPECT_TRUE(mem().tray_messages().empty());
    gl_TRANSLATE_IN_TRAY_BALLOON = 1;
    mem().tray(platform::TrayEvent::middle_click);
    ASSERT_EQ(mem().tray_messages().size(), 1u);
    EXPECT_EQ(mem().tray_messages()[0].size(), 255u);
    EXPECT_TRUE(mem().tray_messages()[0].starts_with(u"котка - cat"));
}

TEST_F(DictionaryWindow, TheTraysRightClickHidesAndShowsTheWindow) {
    create_main_window();
    create_live_window();
    hMain->set_visible(true);
    tray_event(platform::TrayEvent::right_click);
    EXPECT_FALSE(hMain->visible());
    // The button's caption names what the next click will do, so it reads "Show Main" while the
    // window is hidden. The tray, the live window and the main window's own button all have to
    // keep it in step.
    EXPECT_EQ(hLive->child(ID_LIVE_SHOW_MAIN)->caption(), u"Show Main");
    tray_event(platform::TrayEvent::right_click);
    EXPECT_TRUE(hMain->visible());
    EXPECT_GT(hMain->raise_count(), 0);
    EXPECT_EQ(item(ID_SHOW_MAIN_BUTTON)->caption(), u"Hide Main");
    EXPECT_EQ(hLive->child(ID_LIVE_SHOW_MAIN)->caption(), u"Hide Main");

    hLive->child(ID_LIVE_SHOW_MAIN)->click();
    EXPECT_FALSE(hMain->visible());
    hLive->child(ID_LIVE_SHOW_MAIN)->click();
    EXPECT_TRUE(hMain->visible());
    item(ID_SHOW_MAIN_BUTTON)->click();
    EXPECT_FALSE(hMain->visible());
    EXPECT_EQ(hLive->child(ID_LIVE_SHOW_MAIN)->caption(), u"Show Main");
}

TEST_F(DictionaryWindow, TheTextWindowsItemShowsAndHidesTheWindowWithItsTrayIcon) {
    // Must exist before the text window is created, because the menu item checked here is present
    // only with a dictionary installed.
    const installed_dictionary dictionary;
    create_main_window();
    create_text_window();
    create_live_window();
    ASSERT_NE(platform::find_menu_item(hBig->menu(), ID_DICTIONARY_WINDOW), nullptr);
    EXPECT_TRUE(platform::find_menu_item(hBig->menu(), ID_DICTIONARY_WINDOW)->enabled);
    // The same item switches both ways: the first choice brings up the window, its tray icon and
    // the check mark, the second takes the window and the icon away.
    hBig->choose_menu_item(ID_DICTIONARY_WINDOW);
    EXPECT_TRUE(hMain->visible());
    EXPECT_TRUE(mem().tray_icon_shown());
    EXPECT_EQ(gl_icon_exists, 1);
    EXPECT_EQ(hLive->child(ID_LIVE_SHOW_MAIN)->caption(), u"Hide Main");
    EXPECT_TRUE(platform::find_menu_item(hBig->menu(), ID_DICTIONARY_WINDOW)->checked);
    hBig->choose_menu_item(ID_DICTIONARY_WINDOW);
    EXPECT_FALSE(hMain->visible());
    EXPECT_FALSE(mem().tray_icon_shown());
    EXPECT_EQ(hLive->child(ID_LIVE_SHOW_MAIN)->caption(), u"Show Main");
}

// ---- closing ----

TEST_F(DictionaryWindow, ClosingHidesWhileTheTextWindowIsOpenAndEndsOtherwise) {
    const installed_dictionary dictionary;
    create_main_window();
    create_text_window();
    hMain->set_visible(true);
    // Set by hand to what choosing the menu item would have left, together with the visible window
    // and the icon, so the close has something to undo.
    hBig->set_menu_checked(ID_DICTIONARY_WINDOW, true);
    gl_icon_exists = mem().add_tray_icon(tray_event) ? 1 : 0;
    // Gives hReFocus a pane, so that the null after closing shows the window let go of it.
    SetFocusKIV(hAddReShort3);
    hMain->request_close();
    EXPECT_TRUE(platform::is_window(hMain));
    EXPECT_FALSE(hMain->visible());
    EXPECT_FALSE(mem().tray_icon_shown());
    EXPECT_EQ(hReFocus, nullptr);
    ASSERT_NE(platform::find_menu_item(hBig->menu(), ID_DICTIONARY_WINDOW), nullptr);
    EXPECT_FALSE(platform::find_menu_item(hBig->menu(), ID_DICTIONARY_WINDOW)->checked);
    // With the text window open, closing only hides the main window and the program goes on.
    // Closing the text window then destroys the hidden one and ends the program once, with code 0.
    EXPECT_TRUE(mem().exit_codes().empty());
    hBig->request_close();
    EXPECT_FALSE(platform::is_window(hMain)) << "the text window ends the hidden main window";
    EXPECT_EQ(mem().exit_codes(), std::vector<int>{0});
}

// ---- the right click ----

TEST_F(DictionaryWindow, TheRightClickTakesTheVisiblePaneOverTheHiddenInputList) {
    create_main_window();
    // A one-item menu filled in here, since this test does not call build_context_menus.
    hMenuPopupEdit = {platform::menu_command(ID_CM_SELECT_ALL, u"Select All")};
    hAddReHyphen->set_text(u"бележки");
    mem().script_popups({ID_CM_SELECT_ALL});
    // The hidden list still has its rectangle, and the widened notes pane lies over it. The point
    // is inside both, so a hit test that ignored visibility could choose the hidden pane.
    const Rect list = hAddReShort2->screen_rect();
    hMain->context_menu(list.x + 2, list.y + 2);
    EXPECT_EQ(hReFocus, hAddReHyphen);
    ASSERT_EQ(mem().popups().size(), 1u);
    // The chosen command is carried out by the event loop, so the selection is checked only after
    // pumping. The text has seven characters, hence {0, 7}.
    platform::pump_events(-1);
    EXPECT_EQ(hAddReHyphen->selection(), (platform::Range{0, 7}));

    const Rect dictionary = hAddReDictionary->screen_rect();
    hMain->context_menu(dictionary.x + 5, dictionary.y + 5);
    EXPECT_EQ(hReFocus, hAddReDictionary);
    const Rect outside = item(1296)->screen_rect();
    hMain->context_menu(outside.x + 1, outside.y + 1);
    EXPECT_EQ(hReFocus, hAddReDictionary) << "a point on no pane changes nothing";
}

TEST_F(DictionaryWindow, InEditModeTheMButtonInsertsIntoThePreviousPane) {
    settle(true, 0);
    test::set_option("START_DICTIONARY_EDIT_MODE", 1);
    create_main_window();
    hAddReShort3->set_text(u"дума");
    // Puts the caret after the word, so the inserted text is appended to it.
    hAddReShort3->set_selection(-1, -1);
    SetFocusKIV(hAddReShort3);
    const Rect m = item(ID_INSERT_M)->screen_rect();
    hMain->context_menu(m.x + 1, m.y + 1);
    // The click on the button must not make the button the target: the pane focused before it
    // receives the text, and no menu opens.
    EXPECT_EQ(hReFocus, hAddReShort3);
    EXPECT_EQ(hAddReShort3->text(), u"дума (M2)");
    EXPECT_TRUE(mem().popups().empty());
}

// In Dictionary Edit Mode a right click in the lookup box offers the chooser: a paradigm prints the
// box's word in it, an id past the table does nothing, and "ДРУГ ТИП" opens the Input dialog once.
TEST_F(DictionaryWindow, InEditModeTheLookupBoxChooserPrintsAParadigmAndOpensTheInputDialog) {
    // The table comes first, then the context menus, then the chooser, so that the menu tested
    // here is ready before the right click.
    test::complete_paradigm_table();
    build_context_menus();
    build_type_chooser();
    settle(true, 0);
    test::set_option("START_DICTIONARY_EDIT_MODE", 1);
    create_main_window();
    set_text_of(*hAddReShort, u"учител");
    // Answers the next popup with the entry for type 18, as if the user had picked it.
    mem().script_popups({IncID(18)});
    const Rect box = hAddReShort->screen_rect();
    hMain->context_menu(box.x + 2, box.y + 2);
    ASSERT_EQ(mem().popups().size(), 1u);
    EXPECT_EQ(mem().popups().back().menu, hMenuPopupBgType);
    platform::pump_events(-1);
    const std::u16string forms = hAddReShort->text();
    // A search backwards from position 0 can match only there, so this checks that the text begins
    // with the word and its type number.
    EXPECT_EQ(forms.rfind(u"учител 7\r", 0), 0u) << test::u8(forms);
    EXPECT_NE(forms.find(u"учителите"), std::u16string::npos);

    hMain->command(8760);
    EXPECT_EQ(hAddReShort->text(), forms) << "8760 names no paradigm";
    EXPECT_FALSE(platform::is_window(hInput));
    hMain->command(ID_OTHER_TYPE);
    ASSERT_TRUE(platform::is_window(hInput));
    // The box now holds many lines of forms, but the dialog receives only the word from its start.
    EXPECT_EQ(hInputRe1->text(), u"учител");
    platform::Window* dialog = hInput;
    // A second command while the dialog is open has to keep the same window and not create
    // another.
    hMain->command(ID_OTHER_TYPE);
    EXPECT_EQ(hInput, dialog);
    EXPECT_EQ(hInputRe1->text(), u"учител");
}

TEST_F(DictionaryWindow, OutsideEditModeTheLookupBoxShowsTheEditMenu) {
    test::complete_paradigm_table();
    build_context_menus();
    build_type_chooser();
    create_main_window();
    // The answer 0 closes the menu without a choice, so only the menu that was offered is tested.
    mem().script_popups({0});
    const Rect box = hAddReShort->screen_rect();
    hMain->context_menu(box.x + 2, box.y + 2);
    ASSERT_EQ(mem().popups().size(), 1u);
    EXPECT_EQ(mem().popups().back().menu, hMenuPopupEdit);
}

// ---- dropped files ----

TEST_F(DictionaryWindow, AFileDroppedOnTheLookupBoxIsLookedUpOrGoesToTheTextWindow) {
    test::write_file(data_.path() / "a.txt", test::cp("котка"));
    const std::u16string path = test::u16((data_.path() / "a.txt").string());
    create_main_window();
    memory(hAddReShort).user_drops_files({path});
    EXPECT_EQ(hAddReShort->text(), u"котка");
    EXPECT_EQ(calls.size(), 1u);

    create_text_window();
    // Both modes are switched on, so the zeros below show that the drop turned them off. With a
    // text window open the file goes to its right pane, and the Active box is checked in their
    // place.
    gl_REAL_TIME = 1;
    gl_TRANSLATE_CLIPBOARD = 1;
    calls.clear();
    memory(hAddReShort).user_drops_files({path});
    EXPECT_EQ(hBigReRight->text(), u"котка");
    EXPECT_TRUE(hBig->child(ID_ACTIVE)->checked());
    EXPECT_FALSE(hBig->child(ID_REAL_TIME)->checked());
    EXPECT_EQ(gl_REAL_TIME, 0);
    EXPECT_EQ(gl_TRANSLATE_CLIPBOARD, 0);
}

TEST_F(DictionaryWindow, ADoubleClickOnTheLookupBoxIsTheFixCommand) {
    create_main_window();
    std::vector<int> commands;
    // Replaces the window's own handler, so the fix command is recorded and not carried out.
    hMain->set_command_handler([&commands](int id) { commands.push_back(id); });
    hAddReShort->set_text(u"котка");
    memory(hAddReShortCopy).user_double_clicks(1);
    EXPECT_TRUE(commands.empty()) << "only the lookup box";
    memory(hAddReShort).user_double_clicks(1);
    EXPECT_EQ(commands, std::vector<int>{ID_FIX});
}

TEST_F(DictionaryWindow, AFileDroppedOnTheInputListReplacesItsText) {
    test::write_file(data_.path() / "list.txt", test::cp("едно\r\nдве\r\n"));
    settle(true, 0);
    create_main_window();
    // Any position other than 0 would do: it shows that a new list starts its search from the top.
    gl_search_start = 5;
    memory(hAddReShort2).user_drops_files({test::u16((data_.path() / "list.txt").string())});
    EXPECT_EQ(hAddReShort2->text(), u"едно\rдве\r");
    EXPECT_EQ(gl_search_start, 0);
    // A file that cannot be opened must leave the former list in place and not empty it.
    memory(hAddReShort2).user_drops_files({test::u16((data_.path() / "none.txt").string())});
    EXPECT_EQ(hAddReShort2->text(), u"едно\rдве\r") << "a file that cannot be opened";
}

// ---- big view, cancel, speak ----

TEST_F(DictionaryWindow, CancelSetsTheFlagAndNeverClearsIt) {
    create_main_window();
    // Starting from both 0 and 1 shows that the click sets the flag and does not toggle it.
    for (const std::int8_t before : {0, 1}) {
        gl_cancel = before;
        item(ID_GLOBAL_CANCEL)->click();
        EXPECT_EQ(gl_cancel, 1);
    }
}

TEST_F(DictionaryWindow, BigShowsTheWordFilePaneInTheViewer) {
    create_main_window();
    item(ID_BIG_TRANS)->click();
    ASSERT_TRUE(platform::is_window(hTran));
    EXPECT_EQ(hTran->caption(), u" Translation");
    EXPECT_EQ(hTranReRight->text(), u"");

    hAddReSaved->set_text(u"house - къща");
    // Moved by hand, so that the second click can show that it fills the existing viewer without
    // placing it anew.
    hTran->set_geometry({300, 200, 800, 600});
    item(ID_BIG_TRANS)->click();
    EXPECT_EQ(hTranReRight->text(), u"house - къща");
    EXPECT_EQ(hTranReLeft->text(), u"house - къща");
    EXPECT_EQ(hTran->geometry().x, 300) << "kept where the user put it";
    EXPECT_TRUE(item(ID_BIG_TRANS)->enabled());

    SetFocusKIV(hAddReShort3);
    hAddReShort3->set_text(u"друго");
    // Unlike the button, which shows the saved pane, this command shows the pane that has the
    // focus, under another caption.
    hMain->command(ID_SHOW_BIG);
    EXPECT_EQ(hTran->caption(), u" Big");
    EXPECT_EQ(hTranReRight->text(), u"друго");
}

TEST_F(DictionaryWindow, DecliningTheSizeWarningLeavesTheViewerAlone) {
    create_main_window();
    hAddReSaved->set_text(std::u16string(2'100'000, u'a'));
    // Answers the size question with No. The viewer is then not created, and the button has to be
    // enabled again on this early way out as well.
    mem().script_answers({platform::IDNO});
    item(ID_BIG_TRANS)->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"Warning!");
    EXPECT_TRUE(boxes()[0].text.starts_with(u"This is a huge text ("));
    EXPECT_FALSE(platform::is_window(hTran));
    EXPECT_TRUE(item(ID_BIG_TRANS)->enabled());
}

TEST_F(DictionaryWindow, SpeakHandsTheFocusedPaneOn) {
    // Static, so the lambda can reach it without a capture. It is cleared on the next line because
    // a static keeps its value if the test runs again in the same process.
    static platform::Pane* spoken = nullptr;
    spoken = nullptr;
    GetCleanTokenAudio = [](platform::Pane* pane) { spoken = pane; };
    create_main_window();
    SetFocusKIV(hAddReShort3);
    gl_from_audio_button = 0;
    hMain->command(ID_AUDIO_BUTTON);
    EXPECT_EQ(spoken, hAddReShort3);
    EXPECT_EQ(gl_from_audio_button, 1);
}

// ---- the status label on the real start folder ----

class RealDictionaryWindow : public test::RealStartTest {};

TEST_F(RealDictionaryWindow, TheStatusLabelCountsTheDictionary) {
    int words = 0, one = 0, underscore = 0, hyphen = 0;
    for (const arl_rec& r : list_records(b_glob[LIST_B_EN_BG])) {
        const std::string key(r.key);
        ++words;
        const bool u = key.find('_') != std::string::npos;
        const auto h = std::count(key.begin(), key.end(), '-');
        // The groups are not a partition of the words: a key with an underscore and one hyphen
        // counts in both of the last two, while a key with two hyphens and no underscore counts in
        // none.
        one += !u && h == 0 ? 1 : 0;
        underscore += u ? 1 : 0;
        hyphen += h == 1 ? 1 : 0;
    }
    // Pins the size of the word list in the real start folder, so this number has to change
    // whenever that list does.
    EXPECT_EQ(words, 28383);
    create_main_window();
    const std::string expected = "en_bg: " + std::to_string(words) + " words, one " +
                                 std::to_string(one) + ", _ " + std::to_string(underscore) +
                                 ", - " + std::to_string(hyphen) + ", " + std::to_string(arl_nd);
    EXPECT_EQ(hAddLabel->caption(), test::u16(expected));
    for (const int id : dictionary_edit_group_ids()) EXPECT_FALSE(hMain->child(id)->visible());
    EXPECT_EQ(hAddReHyphen->geometry().x,
              hMain->child(ID_BROWSE_INPUT_FILE)->geometry().right() + 2);
}

// ---- scanned pages ----

class ScannedPages : public DictionaryWindow {};

TEST_F(ScannedPages, AWordOpensThePageItFallsOn) {
    const fs::path folder = data_.path() / "DIC" / "1";
    fs::create_directories(folder);
    // Written out of order and with a text file among them: the loaded list has to be sorted and
    // hold only the images.
    for (const char* name : {"0003 house.jpg", "0001 aback.jpg", "0002 dog.png", "notes.txt"})
        test::write_file(folder / name, "");
    // A folder with no pages, unlike DIC/3, which is not created at all. Index 0 stands for folder
    // 1, so indexes 1 and 2 lead to two different messages below.
    fs::create_directories(data_.path() / "DIC" / "2");
    load_rechnik_BAN_to_arrays_now();
    ASSERT_TRUE(nov_floor[0].has_value());
    EXPECT_EQ(*nov_floor[0],
              (std::vector<std::u16string>{u"0001 aback.jpg", u"0002 dog.png", u"0003 house.jpg"}));
    EXPECT_TRUE(gl_ban_path[0].ends_with(u"DIC/1/"));
    const scanned_page_hooks hooks = scanned_page_lists();
    EXPECT_EQ(hooks.page_count(0), 3);
    struct row {
        std::u16string word;
        std::u16string page;
    };
    // A word falls on the last page whose headword does not come after it, without regard to case:
    // elephant lies between dog and house and opens the dog page. A word before the first
    // headword, such as Aardvark, opens the first page.
    for (const row& r : std::vector<row>{{u"Aardvark", u"0001 aback.jpg"},
                                         {u"aback", u"0001 aback.jpg"},
                                         {u"DOG", u"0002 dog.png"},
                                         {u"elephant", u"0002 dog.png"},
                                         {u"zebra", u"0003 house.jpg"}}) {
        // Empties the list of opened files, so that each row finds exactly one.
        mem().reset();
        hooks.show_nov(r.word, 0);
        ASSERT_EQ(mem().opened().size(), 1u) << test::u8(r.word);
        EXPECT_EQ(mem().opened()[0], gl_ban_path[0] + r.page) << test::u8(r.word);
    }
    mem().reset();
    hooks.show_nov(u"", 0);
    EXPECT_TRUE(mem().opened().empty());

    hooks.show_nov(u"dog", 1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, u"Речникът липсва!");
    EXPECT_EQ(boxes()[0].caption, u"Oops!");
    hooks.show_nov(u"dog", 2);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, u"Папката на речника липсва!");
    EXPECT_EQ(hooks.page_count(2), 0);
}

TEST_F(ScannedPages, APageNoViewerOpensIsNamedInABox) {
    const fs::path folder = data_.path() / "DIC" / "1";
    fs::create_directories(folder);
    test::write_file(folder / "0001 aback.jpg", "");
    load_rechnik_BAN_to_arrays_now();
    mem().reset();
    // Set after the reset, so the reset cannot undo it. Opening a page now fails, and the message
    // has to name the full path.
    mem().open_result = false;
    scanned_page_lists().show_nov(u"dog", 0);
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0], u"Failed to open " + gl_ban_path[0] + u"0001 aback.jpg",
                           nullptr);
}

TEST_F(ScannedPages, ANameWithoutADotIsAllHeadword) {
    EXPECT_EQ(page_headword(u"0001 aback.jpg"), u"aback");
    EXPECT_EQ(page_headword(u"0007 котка"), u"котка");
    // A name with only a number has no headword, and the result is empty.
    EXPECT_EQ(page_headword(u"0007"), u"");
    // The position counts from 0, and кученце sorts after котка, so it lands on the second page
    // although that name has no extension.
    EXPECT_EQ(page_of_word({u"0001 a.jpg", u"0002 котка"}, u"кученце"), 1);
}

}  // namespace
}  // namespace dictionary_window_tests
