// SPDX-License-Identifier: GPL-2.0-or-later
// The dictionary window's editing workbench against the in-memory platform layer: the input list
// taken into the lookup boxes with its web searches, the lines taken brought back, the panes
// cleared, the search in every definition or headword, the word files and the Export, and the
// web-search buttons of the window's left edge.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/workbench.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/files/run_counter.h"
#include "foundation/files/safe_save.h"
#include "foundation/store/dictionary_merge.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "session/messages.h"
#include "session/option_copies.h"
#include "tests/support/files.h"
#include "tests/support/common_settings.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/options.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"
#include "ui/check_path.h"
#include "ui/dictionary_window.h"
#include "ui/dictionary_workbench.h"
#include "ui/state.h"
#include "ui/web_search.h"
#include "ui/windows.h"

namespace dictionary_workbench_tests {
namespace {

namespace fs = std::filesystem;
using test::mem;
using test::u16;

// SetUp stores this one number in both OPCOMMON[OPTC_MAINTAINER_CODE] and OP[OPT_REGKEY], so the
// two agree in every test here. A test that reads settings afterwards has to store both again.
constexpr std::int32_t MAINTAINER_CODE = 4711;

// What the engine was asked to look up, box by box.
std::vector<std::u16string> looked_up;
// Takes the place of check_engine. It notes the text of the source pane and returns a default
// outcome without touching the target pane, so what a test finds in the panes does not come from a
// lookup.
check_outcome recording_engine(platform::Pane* source, platform::Pane*, platform::Window*,
                               std::string&, std::int8_t, std::u16string*, std::string*,
                               std::int8_t, std::string_view, const check_windows&) {
    looked_up.push_back(source->text());
    return {};
}

// The scanned pages asked for.
std::vector<std::pair<std::u16string, int>> pages_asked;

// A dictionary installed as b_en_bg while it lives.
struct installed_dictionary {
    // Held as a member, so that the entries live as long as the record installed from them.
    test::TestList list;
    // Copied before the constructor body runs, so it holds the record as it was before install
    // changes it. Moving this copy after the install would make the destructor put the test list
    // back.
    b_glob_rec kept = b_glob[LIST_B_EN_BG];
    explicit installed_dictionary(test::TestList l) : list(std::move(l)) {
        list.install(b_glob[LIST_B_EN_BG]);
    }
    // Puts the former record back, also when a failed ASSERT leaves the test early, so that the
    // next test does not see this dictionary.
    ~installed_dictionary() { b_glob[LIST_B_EN_BG] = kept; }
    // A copy would carry its own kept record, and its destructor would take the dictionary away
    // while the first object still needs it.
    installed_dictionary(const installed_dictionary&) = delete;
    installed_dictionary& operator=(const installed_dictionary&) = delete;
};

// Builds the main window in the memory platform for each test, with the lookups and the scanned
// pages replaced by recorders. The tests press buttons through click and then read the panes, the
// message boxes and the opened addresses.
class Workbench : public test::StateTest<reset_ui_state> {
protected:
    // The order matters: the base class goes first, the options are written before
    // copy_option_globals, and the window is created when the folder, the engine and the messages
    // are in place.
    void SetUp() override {
        StateTest::SetUp();
        // The two recorders are globals that outlive a test, so they are emptied here; otherwise a
        // count such as pages_asked.size() would include earlier tests.
        looked_up.clear();
        pages_asked.clear();
        // The window's file commands work in this folder, which is why WordFiles can read their
        // results through data_.
        dir_alt = u16(data_.path().string());
        init_ascii_LETTERS_arrays(charset_settings{});
        check_engine = recording_engine;
        OPCOMMON[OPTC_MAINTAINER_CODE].value = MAINTAINER_CODE;
        OP[OPT_REGKEY].value = MAINTAINER_CODE;
        test::set_option("START_DICTIONARY_EDIT_MODE", 1);
        copy_option_globals();
        gl_lang.fill(gl_LH);
        init_messages();
        create_main_window();
        // Set after create_main_window, so this recorder is the hook in place when a test starts,
        // whatever creating the window did to it.
        scanned_page_hook.show_nov = [](std::u16string_view word, int list) {
            pages_asked.emplace_back(std::u16string(word), list);
        };
    }
    platform::Window* item(int id) { return hMain->child(id); }
    // Sends the command straight to the window and does not look at the enabled state of the
    // button, so a test can also run the command of a button that is greyed out.
    void click(int id) { hMain->command(id); }
    static void set_input_list(std::u16string_view text) { hAddReShort2->set_text(text); }

    // GoogleTest builds a new fixture object for each test, so each one gets its own TempFolder
    // object, made before SetUp reads its path.
    test::TempFolder data_{"dictionary_workbench"};
};

// ---- the input list ----

TEST_F(Workbench, PlusWordTakesTheFirstWordAndPlusTheWholeLine) {
    set_input_list(u"run fast\r\nwalk");
    click(ID_ADD_ADDWORD);
    EXPECT_EQ(hAddReShort->text(), u"run");
    EXPECT_EQ(hAddReShortCopy->text(), u"run");
    // The whole first line leaves the list although just its first word was taken. The rest ends
    // in a single \r, even though the text put in had no break after "walk".
    EXPECT_EQ(hAddReShort2->text(), u"walk\r");
    EXPECT_EQ(mem().clipboard_text(), std::optional<std::u16string>(u"run"));
    // fg_from_add has to be back at 0 once the command is over; the other commands that take or
    // file an entry are checked for the same.
    EXPECT_EQ(fg_from_add, 0);
    EXPECT_EQ(hReFocus, hAddReShort);

    // The list is filled again so that both buttons start from the same two lines and differ just
    // in what reaches hAddReShort.
    set_input_list(u"run fast\r\nwalk");
    click(ID_ADD_ADDLINE);
    EXPECT_EQ(hAddReShort->text(), u"run fast");
    // The line goes whole into the first box, but the second box gets its first word, since that
    // is what is looked up and searched.
    EXPECT_EQ(hAddReShortCopy->text(), u"run");
    EXPECT_EQ(hAddReShort2->text(), u"walk\r");
    EXPECT_EQ(looked_up.back(), u"run") << "the second box looks its word up";
    EXPECT_TRUE(mem().opened().empty()) << "no search box is ticked";
}

TEST_F(Workbench, TheTakenLineShowsItsIpaLettersAndTheLastLineEmptiesTheList) {
    set_input_list(test::u16("fish [fi§] риба"));
    click(ID_ADD_ADDLINE);
    EXPECT_EQ(hAddReShort->text(), u"fish [fi\u0283] риба");
    // Taking the last line leaves no \r behind, unlike the list that still holds a line and ends
    // in one.
    EXPECT_EQ(hAddReShort2->text(), u"");
    click(ID_ADD_ADDLINE);
    EXPECT_EQ(hAddReShort->text(), u"fish [fi\u0283] риба") << "an empty list takes nothing";
}

TEST_F(Workbench, PrevBringsBackTheLineBeforeAndRestoreTheLastOne) {
    // Both lines are taken before going back, so "two b" is the last line and "one a" the one
    // before it. Each step back or forth also puts the first word of the line on the clipboard:
    // "one", then "two".
    set_input_list(u"one a\r\ntwo b\r\n");
    click(ID_ADD_ADDLINE);
    click(ID_ADD_ADDLINE);
    EXPECT_EQ(hAddReShort->text(), u"two b");
    click(ID_ADD_RESTORE_PREVIOUS);
    EXPECT_EQ(hAddReShort->text(), u"one a");
    EXPECT_EQ(mem().clipboard_text(), std::optional<std::u16string>(u"one"));
    click(ID_ADD_RESTORE_RESTORE);
    EXPECT_EQ(hAddReShort->text(), u"two b");
    EXPECT_EQ(mem().clipboard_text(), std::optional<std::u16string>(u"two"));
    EXPECT_EQ(fg_from_add, 0);
}

// The Edit Mode buttons that type what the list gave: "rest" the last line taken, "prev" the one
// before it, "alt" the word last taken, into the pane in focus.
TEST_F(Workbench, TheTakenLinesAndWordAreTypedIntoTheFocusedPane) {
    set_input_list(u"run fast\r\nwalk");
    click(ID_ADD_ADDLINE);
    click(ID_ADD_ADDLINE);
    // Taking a line moves hReFocus to the Add box, so the test points it at the target pane by
    // hand before the buttons type into it.
    hReFocus = hAddReSaved;
    hAddReSaved->set_text(u"");
    click(1170);
    EXPECT_EQ(hAddReSaved->text(), u"walk");
    // Emptied between the clicks, so that each check sees just what its own button typed.
    hAddReSaved->set_text(u"");
    click(1169);
    EXPECT_EQ(hAddReSaved->text(), u"run fast");
    hAddReSaved->set_text(u"");
    click(1091);
    // The button adds fixed words around the word last taken, with a blank in front, so that it
    // can follow text already in the pane.
    EXPECT_EQ(hAddReSaved->text(), u" alt. spelling of walk (M)");
}

TEST_F(Workbench, TheTickedBoxesOpenTheirSearchesInOrder) {
    for (const int id :
         {ID_ADD_AUTO_INTERNET_ONELOOK, ID_ADD_AUTO_INTERNET_WIKTIONARY,
          ID_ADD_AUTO_INTERNET_GOOGLE, ID_ADD_AUTO_INTERNET_GOOGLE_BG, ID_ADD_AUTO_INTERNET_E})
        item(id)->set_checked(true);
    // Every XXXXX of a template is filled, not just the first: both a= and b= receive the word in
    // the result below.
    OP[OPT_LINKAUTO1].str = "https://example.org/?a=XXXXX&b=XXXXX";
    set_input_list(u"ice_cream cone\r\n");
    click(ID_ADD_ADDWORD);
    // The underscore that joins the words of a headword stays in the OneLook and Wiktionary
    // addresses. For Google and the template it becomes a blank, written %20. Google also gets the
    // words between %22 quotes, as ice_cream stands for more than one word; a single word such as
    // "cat" goes there without them.
    const std::vector<std::u16string> opened = {
        u"https://www.onelook.com/?w=ice_cream",
        u"https://en.wiktionary.org/wiki/ice_cream",
        u"https://www.google.com/search?&hl=en&q=%22ice%20cream%22",
        u"https://www.google.com/search?&hl=en&q=%22ice%20cream%22&lr=lang_bg",
        u"https://example.org/?a=ice%20cream&b=ice%20cream",
    };
    EXPECT_EQ(mem().opened(), opened);
}

TEST_F(Workbench, AnAutomaticTemplateThatIsNoWebAddressIsRefused) {
    item(ID_ADD_AUTO_INTERNET_E)->set_checked(true);
    // With nothing but the placeholder in the template, the word itself becomes the whole address.
    // The check on http and https looks at the filled result, so the message quotes the word in
    // its encoded form, %2Fetc%2Fpasswd.
    OP[OPT_LINKAUTO1].str = "XXXXX";
    set_input_list(u"/etc/passwd\r\n");
    click(ID_ADD_ADDWORD);
    EXPECT_TRUE(mem().opened().empty());
    ASSERT_EQ(boxes().size(), 1U);
    test::expect_error_box(
        boxes()[0], u"Only http and https addresses are opened, not \"%2Fetc%2Fpasswd\".", nullptr);
}

// Ten panes are given text and nine are expected empty, so the test also fails if the command
// clears one pane too many.
TEST_F(Workbench, ClrEmptiesTheNinePanesAndTheLabel) {
    for (platform::Pane* p :
         {hAddReShort, hAddReShort2, hAddReShort3, hAddReShortCopy, hAddReDictionary, hAddReSaved,
          hAddReHyphen, hAddReLong, hAddReBg, hAddReInputFile})
        p->set_text(u"text");
    click(ID_ADD_CLEAR);
    for (platform::Pane* p : {hAddReShort, hAddReShort2, hAddReShort3, hAddReShortCopy,
                              hAddReDictionary, hAddReSaved, hAddReHyphen, hAddReLong, hAddReBg})
        EXPECT_EQ(p->text(), u"");
    EXPECT_EQ(hAddReInputFile->text(), u"text") << "the batch input file stays";
    EXPECT_EQ(hAddLabel->caption(), u"");
    EXPECT_EQ(hReFocus, hAddReShort);
}

TEST_F(Workbench, Clr2KeepsTheFirstWordAndOpensItsPage) {
    // The leading blanks are skipped and the word ends at the next blank, so the transcription and
    // the translation go: "  house  [haus] къща" becomes "house".
    hAddReShort->set_text(u"  house  [haus] къща");
    click(ID_ADD_CLEAR_SHORT2);
    EXPECT_EQ(hAddReShort->text(), u"house");
    ASSERT_EQ(pages_asked.size(), 1U);
    // The page is asked for with the cut word, not with the former text of the box, and with list
    // number 0.
    EXPECT_EQ(pages_asked[0], std::make_pair(std::u16string(u"house"), 0));
    EXPECT_EQ(hReFocus, hAddReShort);
}

// ---- the search ----

TEST_F(Workbench, AnEmptySearchBoxIsReportedAndAShortOneDoesNothing) {
    // The three-letter text searched for below is itself a headword here. If the pane still says
    // "kept", it is because the search did not run, not because there was nothing to find.
    const installed_dictionary dictionary(test::TestList{{"abc", "abc"}});
    click(ID_MULTISEARCH);
    ASSERT_EQ(boxes().size(), 1U);
    test::expect_error_box(boxes()[0], EMPTY_SEARCH_BOX, hMain);
    hAddReDictionary->set_text(u"kept");
    hAddReShortCopy->set_text(u"abc");
    click(ID_MULTISEARCH);
    EXPECT_EQ(hAddReDictionary->text(), u"kept");
    // Still the one box from the empty search: a text that is too short is passed over without a
    // message. Four characters, as in the next tests, are enough.
    EXPECT_EQ(boxes().size(), 1U);
}

TEST_F(Workbench, AHeadwordSearchListsAndColoursTheMatches) {
    const installed_dictionary dictionary(
        test::TestList{{"cat", "котка"}, {"concatenate", std::nullopt}, {"dog", "куче"}});
    // The text searched for has to lie inside the headword, not the other way round: "cats" is in
    // neither "cat" nor "concatenate", so just the closing line is written.
    hAddReShortCopy->set_text(u"cats");
    click(ID_MULTISEARCH_TOKEN);
    EXPECT_EQ(hAddReDictionary->text(), u"\rDONE, 0 found in 0 headwords\r\r");
    hAddReShortCopy->set_text(u"cate");
    click(ID_MULTISEARCH_TOKEN);
    // This entry has no definition, so the headword is listed alone, without a blank after it.
    EXPECT_EQ(hAddReDictionary->text(), u"concatenate\r\rDONE, 1 found in 1 headwords\r\r");
    // Position 3 is where "cate" begins in "concatenate": c, o and n take 0 to 2. A match on part
    // of a headword gets the part colour, not the one for exact matches.
    const platform::CharFormat blue = hAddReDictionary->format_at(3);
    EXPECT_EQ(blue.colour, MULTI_PART_COLOUR);
    EXPECT_TRUE(blue.bold);
}

TEST_F(Workbench, ADefinitionSearchMarksEveryMatchRed) {
    const installed_dictionary dictionary(
        test::TestList{{"one", "abcd and abcd"}, {"two", "nothing"}});
    // Typed in capitals to show that the case is ignored: the definition holds "abcd".
    hAddReShortCopy->set_text(u"ABCD");
    click(ID_MULTISEARCH);
    // The first number counts matches and the second headwords: two hits in the one definition
    // give "2 found in 1 headwords".
    EXPECT_EQ(hAddReDictionary->text(), u"one abcd and abcd\r\rDONE, 2 found in 1 headwords\r\r");
    // The headword "one" and its blank take 0 to 3, so the first match starts at 4; "abcd and " is
    // nine characters, so the second starts at 13. Position 9 is the "and" between them and must
    // stay plain.
    for (const std::int32_t at : {4, 13}) {
        EXPECT_EQ(hAddReDictionary->format_at(at).colour, MULTI_EXACT_COLOUR) << at;
        EXPECT_TRUE(hAddReDictionary->format_at(at).bold) << at;
    }
    EXPECT_FALSE(hAddReDictionary->format_at(9).bold);
}

// ---- the word files ----

class WordFiles : public Workbench {
protected:
    fs::path data(std::string_view name) const { return data_.path() / name; }
    // Gives the bytes as they lie on disk, so expected Cyrillic text has to go through test::cp
    // first, while the panes are compared with UTF-16.
    std::string bytes(std::string_view name) const { return test::read_file(data(name)); }
    void compose(std::string_view utf8) { hAddReShort->set_text(u16(utf8)); }
};

TEST_F(WordFiles, KeepFilesTheNormalisedEntryWithASnapshotAndKeepsTheBox) {
    compose("big  deal [big 'di:l] голяма работа");
    click(ID_ADD_ADD_KEEP);
    // The two blanks inside the headword become one underscore. Blanks inside the brackets and in
    // the translation stay, since the headword ends at the bracket.
    EXPECT_EQ(bytes("file1.txt"), test::cp("big_deal [big 'di:l] голяма работа"));
    // The snapshot is a copy of the whole word file after the write, not of the new entry alone,
    // so the second one below holds both entries.
    EXPECT_EQ(bytes("file1/file1_000001.txt"), bytes("file1.txt"));
    EXPECT_EQ(hAddReShort->text(), u16("big  deal [big 'di:l] голяма работа"));
    EXPECT_EQ(hAddReSaved->text(), u16("big_deal [big 'di:l] голяма работа"));
    EXPECT_EQ(fg_from_add, 0);

    // The plain Add, unlike the Keep button, goes on to the next line of the list, so the list
    // needs lines before the click.
    set_input_list(u"dog пес\r\nfox\r\n");
    compose("cat [k\u00e6t] котка");
    click(ID_ADD_ADD);
    // The new entry is joined with \r\n and the file has no break at its end. The letter æ is
    // written as є, the substitute that stands for it in the file's code page.
    EXPECT_EQ(bytes("file1.txt"),
              test::cp("big_deal [big 'di:l] голяма работа\r\ncat [kєt] котка"));
    EXPECT_EQ(bytes("file1/file1_000002.txt"), bytes("file1.txt"));
    EXPECT_EQ(hAddReShort->text(), u"dog пес") << "add1 takes the next line";
    EXPECT_EQ(hAddReShort2->text(), u"fox\r");
}

TEST_F(WordFiles, AddTwoFilesIntoFile2AndSwitchesTheButtonPairs) {
    // At the start the buttons of file 1 are on and those of file 2 off. The pair follows the file
    // whose text hAddReSaved shows, so filing into file 2 turns both pairs round.
    EXPECT_TRUE(item(ID_ADD_SAVE_FILE1)->enabled());
    EXPECT_FALSE(item(ID_ADD_SAVE_FILE2)->enabled());
    compose("look up [luk ap] търся");
    click(ID_ADD_ADD_ALTERNATIVE_KEEP);
    EXPECT_EQ(bytes("file2.txt"), "look_up [luk ap] " + test::cp("търся"));
    EXPECT_TRUE(fs::exists(data("file2/file2_000001.txt")));
    EXPECT_EQ(hAddReSaved->text(), u16("look_up [luk ap] търся"));
    EXPECT_FALSE(fs::exists(data("file1.txt")));
    EXPECT_FALSE(item(ID_ADD_SAVE_FILE1)->enabled());
    EXPECT_FALSE(item(ID_ADD_EMPTY_FILE1)->enabled());
    EXPECT_TRUE(item(ID_ADD_SAVE_FILE2)->enabled());
    EXPECT_TRUE(item(ID_ADD_EMPTY_FILE2)->enabled());
}

TEST_F(WordFiles, AnEmptyBoxOrARefusedShortEntryWritesNothing) {
    click(ID_ADD_ADD_KEEP);
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(boxes()[0].text, u"Enter a new word in the Add box, then click Add");
    compose("cat");
    // The answer has to be scripted before the click, because the box is answered while the
    // command runs.
    mem().script_answers({platform::IDNO});
    click(ID_ADD_ADD_KEEP);
    ASSERT_EQ(boxes().size(), 2U);
    EXPECT_EQ(boxes()[1].text, u"cat is too short. Are you sure you want to add it?");
    EXPECT_EQ(boxes()[1].caption, u"Oops!");
    // After No nothing may be left behind: no entry, no snapshot, and fg_from_add back at 0 as
    // after a finished command.
    EXPECT_EQ(bytes("file1.txt"), "");
    EXPECT_FALSE(fs::exists(data("file1/file1_000001.txt")));
    EXPECT_EQ(fg_from_add, 0);
}

TEST_F(WordFiles, TheSnapshotTakesTheFirstFreeNumber) {
    // Number 2 is left free between 1 and 3. The snapshot must fill this gap, not continue at 4,
    // and must not overwrite a file already there.
    for (const char* name : {"file1/file1_000001.txt", "file1/file1_000003.txt"})
        test::write_file(data(name), "old");
    compose("house къща");
    click(ID_ADD_ADD_KEEP);
    EXPECT_EQ(bytes("file1/file1_000002.txt"), test::cp("house къща"));
    EXPECT_EQ(bytes("file1/file1_000003.txt"), "old");
}

TEST_F(WordFiles, AFailedWriteLeavesNoSnapshot) {
    // On Linux /dev/full can be opened, but writing to it fails with errno 28. The failure
    // therefore comes at the write and not at the open.
    fs::create_symlink("/dev/full", data("file1.txt"));
    compose("house къща");
    click(ID_ADD_ADD_KEEP);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().text,
              u"Cannot write to file1.txt, reason: No space left on device, (errno = 28)\n");
    // The snapshot comes after a successful write, so here not even its folder is made. The typed
    // entry stays in the box and can be filed again.
    EXPECT_FALSE(fs::exists(data("file1")));
    EXPECT_EQ(hAddReShort->text(), u"house къща");
}

TEST_F(WordFiles, SaveWritesTheSubstitutesAndLoadShowsThemAsIpaOnlyForFile1) {
    hAddReSaved->set_text(u"fish [fi\u0283] риба");
    click(ID_ADD_SAVE_FILE1);
    // The pane shows U+0283 but the file holds its substitute §. Loading file 1 turns it back;
    // loading file 2 shows the § as it is stored.
    EXPECT_EQ(bytes("file1.txt"), test::cp("fish [fi§] риба"));
    test::write_file(data("file2.txt"), test::cp("fish [fi§] риба"));
    click(ID_ADD_LOAD_FILE2);
    EXPECT_EQ(hAddReSaved->text(), u16("fish [fi§] риба"));
    EXPECT_TRUE(item(ID_ADD_SAVE_FILE2)->enabled());
    EXPECT_FALSE(item(ID_ADD_SAVE_FILE1)->enabled());
    click(ID_ADD_LOAD_FILE1);
    EXPECT_EQ(hAddReSaved->text(), u"fish [fi\u0283] риба");
    EXPECT_TRUE(item(ID_ADD_SAVE_FILE1)->enabled());
    // No question about unsaved text came up: the text had been saved before the first load, and
    // had itself been loaded before the second.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WordFiles, Save2AsksFirstAndNoWritesNothing) {
    test::write_file(data("file2.txt"), "kept");
    hAddReSaved->set_text(u"new");
    // The command works although file 2's Save button is off at the start, as click goes past the
    // button. The question comes before the file is touched, so No leaves "kept" in it.
    mem().script_answers({platform::IDNO});
    click(ID_ADD_SAVE_FILE2);
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(boxes()[0].text, u"Saving in FILE2.txt, are you sure?");
    EXPECT_EQ(boxes()[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_EQ(bytes("file2.txt"), "kept");
    mem().script_answers({platform::IDYES});
    click(ID_ADD_SAVE_FILE2);
    EXPECT_EQ(bytes("file2.txt"), "new");
}

TEST_F(WordFiles, SavingAnEmptyPaneOverTextAsksAndAnEmptyFileDoesNot) {
    click(ID_ADD_SAVE_FILE1);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(bytes("file1.txt"), "");
    // Written behind the window's back: the second click has to look at the file on disk to see
    // that it now holds text that saving the empty pane would lose.
    test::write_file(data("file1.txt"), "kept");
    mem().script_answers({platform::IDCANCEL});
    click(ID_ADD_SAVE_FILE1);
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(boxes()[0].text,
              u"No text to add, so saving will empty the ADD file (not empty!) "
              u"file1.txt without backup!");
    EXPECT_EQ(bytes("file1.txt"), "kept");
}

TEST_F(WordFiles, AFailedSaveLeavesTheOldFileWhole) {
    test::write_file(data("file1.txt"), "old line");
    hAddReSaved->set_text(u"new line");
    // Makes the save fail at its write step, without a full disk. The old line must survive, so
    // the new text may not be written over it in place.
    gl_failing_save_step = SaveStep::write;
    click(ID_ADD_SAVE_FILE1);
    // Reset before the checks: a failing ASSERT leaves the test at once, and the global would then
    // make saves in later tests fail too.
    gl_failing_save_step = SaveStep::none;
    EXPECT_EQ(bytes("file1.txt"), "old line");
    ASSERT_FALSE(boxes().empty());
    EXPECT_NE(boxes().back().text.find(u"Cannot save file1.txt"), std::u16string::npos)
        << test::u8(boxes().back().text);
}

TEST_F(WordFiles, EmptyingBacksUpIntoTheFirstFreeNumber) {
    test::write_file(data("file1.txt"), "a line");
    // As with the snapshots, the gap at number 2 is used and the backups already there are not
    // overwritten.
    for (const char* name : {"file1_OLD/file1_000001.txt", "file1_OLD/file1_000003.txt"})
        test::write_file(data(name), "old");
    hAddReSaved->set_text(u"a line");
    click(ID_ADD_EMPTY_FILE1);
    EXPECT_EQ(bytes("file1_OLD/file1_000002.txt"), "a line");
    EXPECT_EQ(bytes("file1.txt"), "");
    EXPECT_EQ(hAddReSaved->text(), u"");
    // The name of the backup is reported in a pane, not in a message box, so emptying a file that
    // can be backed up runs without a stop.
    EXPECT_EQ(hAddReLong->text(), u"backup copy created: file1_000002.txt\r");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WordFiles, EmptyingMakesAMissingBackupFolderAndRefusesAnEmptyFile) {
    test::write_file(data("file2.txt"), "x");
    click(ID_ADD_EMPTY_FILE2);
    EXPECT_EQ(bytes("file2_OLD/file2_000001.txt"), "x");
    EXPECT_FALSE(fs::exists(data("file2_000001.txt"))) << "never in the data folder";
    // The first click has left file 2 empty, so the second one has nothing to back up. It must
    // refuse and keep the typed text, which is in no file yet.
    hAddReSaved->set_text(u"typed");
    click(ID_ADD_EMPTY_FILE2);
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(boxes()[0].text,
              u"Nothing to do. The file is already empty. The text you entered is not yet saved");
    EXPECT_EQ(hAddReSaved->text(), u"typed");
}

TEST_F(WordFiles, LoadingOverUnsavedTextAsksFirst) {
    test::write_file(data("file1.txt"), "from the file");
    hAddReSaved->set_text(u"typed");
    mem().script_answers({platform::IDNO});
    click(ID_ADD_LOAD_FILE1);
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(boxes()[0].text, u"The pane holds unsaved text. Load anyway?");
    EXPECT_EQ(hAddReSaved->text(), u"typed");
    mem().script_answers({platform::IDYES});
    click(ID_ADD_LOAD_FILE1);
    EXPECT_EQ(hAddReSaved->text(), u"from the file");
    // The third load brings no question, so the count stays at two: one box for each of the first
    // two loads.
    click(ID_ADD_LOAD_FILE1);
    EXPECT_EQ(boxes().size(), 2U) << "what was loaded counts as saved";
}

// ---- the Export ----

TEST_F(WordFiles, ExportPutsFile1sEntriesOverTheDictionarysAndKeepsTheLaterOfTwo) {
    const std::string base = test::cp("cat котка\r\ndog куче\r\nfox лисица");
    test::write_file(data("b_en_bg.txt"), base);
    // The additions are unsorted, differ in case and hold "cat" twice. In the result they are
    // sorted in; "Dog пес" replaces "dog куче" and brings its own capital; of the two cats the
    // later, "cat коте", wins; "fox" has no addition and stays.
    test::write_file(data("file1.txt"),
                     test::cp("Dog пес\r\ncat котенце\r\nant мравка\r\ncat коте"));
    click(ID_EXPORT);
    EXPECT_EQ(bytes("b_en_bg0.txt"), test::cp("ant мравка\r\ncat коте\r\nDog пес\r\nfox лисица"));
    // The dictionary itself is not changed: the merged list goes into b_en_bg0.txt and a copy of
    // the present one into b_en_bg_OLD.txt. The closing message tells the user how to complete the
    // process.
    EXPECT_EQ(bytes("b_en_bg_OLD.txt"), base);
    EXPECT_EQ(bytes("b_en_bg.txt"), base);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().caption, u"Done!");
    EXPECT_TRUE(boxes().back().text.starts_with(u"Done!\r\n\r\nTo complete the process"));
    EXPECT_TRUE(hAddReLong->text().starts_with(
        u"Creating a backup copy of the replaced file b_en_bg_OLD.txt\r"));
    EXPECT_TRUE(arl_plus.empty()) << "the pool is freed";
}

TEST_F(WordFiles, ExportWithoutAdditionsOrWithoutTheListWritesNothing) {
    click(ID_EXPORT);
    ASSERT_EQ(boxes().size(), 1U);
    test::expect_error_box(boxes()[0], u"Nothing to export. The file file1.txt is empty.", hMain);
    // Text typed but not saved is no addition. Export reads file1.txt, so it refuses again, this
    // time with a reminder about the pane.
    hAddReSaved->set_text(u"typed");
    click(ID_EXPORT);
    ASSERT_EQ(boxes().size(), 2U);
    EXPECT_EQ(boxes()[1].text,
              u"Nothing to export. The file file1.txt is empty. The text you "
              u"entered is not yet saved");
    // Now there is an addition but no dictionary to merge it into. The open fails with errno 2
    // before anything is written, so neither the backup nor the result exists.
    test::write_file(data("file1.txt"), "cat x");
    click(ID_EXPORT);
    ASSERT_EQ(boxes().size(), 3U);
    test::expect_error_box(
        boxes()[2],
        u"Nothing exported. Cannot open b_en_bg.txt, reason: No such file or directory, (errno = "
        u"2)\n",
        hMain);
    EXPECT_FALSE(fs::exists(data("b_en_bg0.txt")));
    EXPECT_FALSE(fs::exists(data("b_en_bg_OLD.txt")));
}

// ---- the web-search buttons ----

class WebButtons : public Workbench {
protected:
    // The pane takes the focus with the text and the selection.
    static void focus(platform::Pane* pane, std::u16string_view text, std::int32_t start = 0,
                      std::int32_t end = 0) {
        pane->set_text(text);
        SetFocusKIV(pane);
        // Set last, so that the range is counted in the new text. With the default 0, 0 there is a
        // caret at the start and no selection.
        pane->set_selection(start, end);
    }
};

TEST_F(WebButtons, TheQueryIsTheSelectionOrAFirstWord) {
    focus(hAddReShort3, u"  house  cat\rmouse");
    click(ID_ADD_ONELOOK);
    hAddReShort->set_text(u"dog [dog] куче");
    // Positions 6 to 8 select "ca". Two characters are not used as a query, so the first word of
    // the Add box, "dog", is searched instead.
    focus(hAddReShort3, u"house cat", 6, 8);
    click(ID_ADD_ONELOOK);
    // The selection 3 to 18 is "ice_cream  cone". The underscore and the two blanks each turn into
    // a single %20.
    focus(hAddReShort3, u"my ice_cream  cone", 3, 18);
    click(ID_ADD_WIKIPEDIA);
    // Left as they are, & would end the query and # would cut off the rest of the address, so they
    // are sent as %26 and %23.
    focus(hAddReShort3, u"a&b#c d", 0, 5);
    click(ID_ADD_GOOGLE_BG);
    // Letters outside ASCII go as the percent-coded bytes of their UTF-8 form: "н" becomes %D0%BD.
    focus(hAddReShort3, u"нова дума", 0, 9);
    click(ID_ADD_NEWSPAPER);
    const std::vector<std::u16string> opened = {
        u"https://www.onelook.com/?w=house",
        u"https://www.onelook.com/?w=dog",
        u"https://en.wikipedia.org/wiki/ice%20cream%20cone",
        u"https://www.google.com/search?&hl=en&q=%22a%26b%23c%22&lr=lang_bg",
        u"https://www.google.com/search?&hl=en&safe=off&q=%22%D0%BD%D0%BE%D0%B2%D0%B0%20%D0%B4%D1%"
        u"83%D0%BC%D0%B0%22+site%3Anytimes.com",
    };
    EXPECT_EQ(mem().opened(), opened);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WebButtons, TheProgrammableButtonsFillTheirTemplates) {
    focus(hAddReShort3, u"cat");
    OP[OPT_LINK1].str = "https://example.org/XXXXX/and/XXXXX";
    click(ID_ADD_LINK1);
    // A template without XXXXX has no place for the word. It is not opened and brings up no box
    // either: the first box below belongs to the empty template of LINK3.
    OP[OPT_LINK2].str = "https://example.org/no/placeholder";
    click(ID_ADD_LINK2);
    EXPECT_EQ(mem().opened(), std::vector<std::u16string>{u"https://example.org/cat/and/cat"});
    OP[OPT_LINK3].str = "";
    click(ID_ADD_LINK3);
    ASSERT_EQ(boxes().size(), 1U);
    test::expect_error_box(boxes()[0], NO_LINK, nullptr);
    OP[OPT_LINK4].str = "XXXXX";
    focus(hAddReShort3, u"/etc/passwd", 0, 11);
    click(ID_ADD_LINK4);
    EXPECT_EQ(mem().opened().size(), 1U) << "only http and https addresses are opened";
    ASSERT_EQ(boxes().size(), 2U);
    EXPECT_EQ(boxes()[1].text,
              u"Only http and https addresses are opened, not \"%2Fetc%2Fpasswd\".");
}

TEST_F(WebButtons, NoFocusedPaneOrAnEmptyOneOpensNothing) {
    hReFocus = nullptr;
    click(ID_ADD_GOOGLE);
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(boxes()[0].text, u"NULL hReFocus - wrong!");
    focus(hAddReShort3, u"");
    click(ID_ADD_GOOGLE);
    focus(hAddReShort3, u"   ");
    click(ID_ADD_GOOGLE);
    EXPECT_TRUE(mem().opened().empty());
    // Three clicks give two boxes: one for the missing focus, and a single one for the empty pane
    // and the pane of blanks together.
    ASSERT_EQ(boxes().size(), 2U);
    EXPECT_EQ(boxes()[1].text, gl_lang[LANG_SELECT_TEXT]);
}

TEST_F(WebButtons, TheButtonsAndTheTakenWordsSearchesGoToTheHostsOfTheSettings) {
    const test::TempFolder start("web_hosts");
    test::read_common_settings(start.path(),
                               "DICTIONARY_SEARCH_HOST https://words.example.org\r\n"
                               "WIKI_DICTIONARY_HOST ftp://wiki.example.org\r\n"
                               "WEB_SEARCH_HOST http://search.example.org/\r\n");
    // Stored again after the settings are read, so that the two codes agree whatever the reading
    // left in the options.
    OPCOMMON[OPTC_MAINTAINER_CODE].value = MAINTAINER_CODE;
    OP[OPT_REGKEY].value = MAINTAINER_CODE;
    for (const int id : {ID_ADD_AUTO_INTERNET_ONELOOK, ID_ADD_AUTO_INTERNET_WIKTIONARY,
                         ID_ADD_AUTO_INTERNET_GOOGLE_BG})
        item(id)->set_checked(true);
    set_input_list(u"cat\r\n");
    click(ID_ADD_ADDWORD);
    focus(hAddReShort3, u"dog");
    click(ID_ADD_GOOGLE);
    click(ID_ADD_WIKTIONARY);
    // The slash at the end of the search host is not doubled before "search". The ticked box sends
    // the single word "cat" bare, while the button puts "dog" between %22 quotes.
    const std::vector<std::u16string> opened = {
        u"https://words.example.org/?w=cat",
        u"http://search.example.org/search?&hl=en&q=cat&lr=lang_bg",
        u"http://search.example.org/search?&hl=en&q=%22dog%22",
    };
    EXPECT_EQ(mem().opened(), opened);
    // The ftp host is refused once for the ticked box and once for the button. The refusal does
    // not stop the searches after it: the Google address of "cat" is still opened.
    ASSERT_EQ(boxes().size(), 2U);
    test::expect_error_box(
        boxes()[0],
        u"Only http and https addresses are opened, not \"ftp://wiki.example.org/wiki/cat\".",
        nullptr);
    test::expect_error_box(
        boxes()[1],
        u"Only http and https addresses are opened, not \"ftp://wiki.example.org/wiki/dog\".",
        nullptr);
}

TEST_F(WebButtons, CtrlEnterIsTheFirstButtonInMaintainerMode) {
    focus(hAddReShort3, u"house");
    // The key has a command of its own, but it must lead to the same address as the OneLook
    // button. The maintainer codes set in SetUp agree, as this mode needs.
    click(ID_ADD_ONELOOK_KEY);
    EXPECT_EQ(mem().opened(), std::vector<std::u16string>{u"https://www.onelook.com/?w=house"});
}

}  // namespace
}  // namespace dictionary_workbench_tests
