// SPDX-License-Identifier: GPL-2.0-or-later
// The custom word list from the text window's buttons, in a temporary data folder: the selection
// becomes a word, refusals leave list and file alone, the file is rewritten whole with every word,
// a failed write keeps the old file, and emptying keeps numbered backups and empties the list only
// once its file is empty.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/options.h"
#include "ui/window_handles.h"
#include "foundation/files/run_counter.h"
#include "foundation/files/safe_save.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "session/messages.h"
#include "session/option_copies.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/options.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"
#include "ui/custom_words.h"
#include "ui/state.h"
#include "ui/windows.h"

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::mem;
using test::u16;
using test::u8;
using test::u8_of_cp;

// Presses the text window's custom-word buttons on the in-memory platform and compares three
// results after each press: the list in memory, the bytes of its file and the message boxes. The
// fixture points dir_alt at a temporary folder, lays the list record over its own pool and opens
// the window. listed() then brings list and file to the same state, add() selects a text and
// clicks, and words() and file() read both back as UTF-8. Boxes pile up in the platform until
// mem().reset(), so a case that counts them resets first.
constexpr std::int32_t ROOM = 8;
// The name is relative to the data folder. A backup puts an underscore and a six-digit number
// before the extension, as in b_bulgarian_custom_000001.txt.
constexpr std::string_view LIST_FILE = "b_bulgarian_custom.txt";

// Starts with a blank of its own, and the tests put another after the closing quote, so the
// expected box text has two blanks behind the word.
const std::u16string ADDED = u" е добавена успешно в потребителския списък с български думи.";
const std::u16string NOTHING_TO_SHOW =
    u"Потребителският речник с български думи е празен.\r\nМоже да добавяте текущите думи с "
    u"бутончето \"добави\".";
const std::u16string REALLY_EMPTY =
    u"Наистина ли искате да изтриете всички думи от потребителския речник (ще се запази копие)?";
// Ends without a blank or a file name; the tests append both, since the number in the name changes
// with each emptying.
const std::u16string EMPTIED =
    u"Речникът е изпразнен успешно. Копие на предишния речник е запазено във файла";

class CustomWords : public test::StateTest<reset_ui_state> {
protected:
    // dir_alt is set after the base's set-up, on top of whatever state that leaves, and before
    // settle() opens the window.
    void SetUp() override {
        StateTest::SetUp();
        dir_alt = u16(data_.path().string());
        settle(false);
    }
    // Clears the failing step here as well, because an ASSERT that leaves a test early would
    // otherwise carry the failure into the next test.
    void TearDown() override {
        gl_failing_save_step = SaveStep::none;
        StateTest::TearDown();
    }
    // The option copies, texts and lists as start-up leaves them in either edition, the text
    // window open and nothing shown yet.
    void settle(bool english) {
        // The option has to be set before copy_option_globals(), which hands the options' values
        // on to the globals; a later change would not reach the copies.
        test::set_option("ENGLISH_VERSION", english ? 1 : 0);
        copy_option_globals();
        gl_lang.fill(gl_LH);
        init_messages();
        init_ascii_LETTERS_arrays(charset_settings{});
        main_.install(b_glob[LIST_B_BULGARIAN]);
        english_.install(m_glob[LIST_WL_ENGLISH]);
        // One record more than the room the list is told of: with ROOM 8 the pool has 9, all null.
        // d.items points into this vector, so the pool must not be resized without setting d.items
        // again.
        pool_.assign(ROOM + 1, arl_rec{nullptr, nullptr});
        b_glob_rec& d = b_glob[LIST_B_BULGARIAN_CUSTOM];
        d.items = pool_.data();
        d.count = 0;
        d.room = ROOM;
        create_text_window();
        // An empty handler for the text pane's command, so that command does no work of its own in
        // these tests.
        text_window_commands().add(ID_TEXT_PANE, [] {});
        // Drops whatever the platform recorded while the window was opened, so that a test which
        // never resets still counts only its own boxes.
        mem().reset();
    }

    // The list holds these words (UTF-8, in list order) and its file says so.
    void listed(std::initializer_list<const char*> words) {
        std::string file;
        b_glob_rec& d = b_glob[LIST_B_BULGARIAN_CUSTOM];
        // Only the count goes back to zero; records behind it keep their old keys. The words must
        // be given in sorted order and number no more than ROOM, as nothing here sorts or checks
        // them.
        d.count = 0;
        for (const char* w : words) {
            pool_[static_cast<std::size_t>(d.count++)] = {kept_.emplace_back(cp(w)).c_str(),
                                                          nullptr};
            file += cp(w) + "\r\n";
        }
        // Written for an empty list too, which leaves a file of zero bytes; a test that wants no
        // file has to remove it.
        test::write_file(data_.path() / LIST_FILE, file);
    }
    // The words of the list in list order (UTF-8).
    static std::vector<std::string> words() {
        std::vector<std::string> out;
        for (const arl_rec& r : list_records(b_glob[LIST_B_BULGARIAN_CUSTOM]))
            out.push_back(u8_of_cp(r.key));
        return out;
    }
    std::string file(std::string_view name = LIST_FILE) const {
        return u8_of_cp(test::read_file(data_.path() / name));
    }
    bool exists(std::string_view name) const { return fs::exists(data_.path() / name); }

    // The user selects the whole text of the text pane and presses a button.
    static void select(std::u16string_view text) {
        hBigReRight->set_text(text);
        // The range 0 to -1 selects the whole text, and for an empty text leaves nothing selected.
        hBigReRight->set_selection(0, -1);
        hReFocus = hBigReRight;
    }
    // The click runs the button's handler before it returns, so the tests can look at list, file
    // and boxes on the next line.
    static void press(int id) { hBig->child(id)->click(); }
    static void add(std::u16string_view selection) {
        select(selection);
        press(ID_ADD_CUSTOM_WORD);
    }
    static void expect_box(const platform::MessageBoxRecord& box, std::u16string_view text,
                           std::u16string_view caption, const platform::Window* owner,
                           std::uint32_t style) {
        EXPECT_EQ(box.text, std::u16string(text)) << u8(box.text);
        EXPECT_EQ(box.caption, std::u16string(caption));
        EXPECT_EQ(box.owner, owner);
        EXPECT_EQ(box.style, style);
    }
    static void expect_done_box(const platform::MessageBoxRecord& box, std::u16string_view text) {
        expect_box(box, text, u"Done!", hBig, platform::MB_OK | platform::MB_ICONINFORMATION);
    }

    test::TempFolder data_{"custom_words"};
    // The one word of the main Bulgarian list, which the refusal of "Ябълка" depends on; english_
    // does the same for "Apple" in the English edition.
    test::TestList main_{{"ябълка", std::nullopt}};
    test::TestList english_{{"apple", std::nullopt}};
    std::vector<arl_rec> pool_;
    // Owns the strings whose c_str() the records point to. A deque leaves its elements in place
    // when it grows at the end; a vector could move short strings and leave the earlier keys
    // dangling.
    std::deque<std::string> kept_;
};

TEST_F(CustomWords, TheButtonsAndTheStatisticsCommandAreActive) {
    for (int id : {ID_ADD_CUSTOM_WORD, ID_SHOW_CUSTOM_WORDS, ID_ERASE_CUSTOM_WORDS})
        EXPECT_TRUE(hBig->child(id)->enabled()) << id;
    EXPECT_TRUE(platform::find_menu_item(hBig->menu(), 9805)->enabled);
}

TEST_F(CustomWords, ASelectionBecomesOneWordAndTheFileIsWrittenAnew) {
    // Exactly the longest word allowed; the refusal test uses one character more, so the two
    // together pin the limit.
    const std::u16string longest(CUSTOM_WORD_MAX_CHARS, u'я');
    const struct {
        std::u16string selection;
        std::u16string word;
        std::size_t boxes = 1;  // the hyphen, not a letter, is asked about first
    } cases[] = {
        {u" а", u"а"},                  // two characters, one of them a blank
        {u"дума ", u"дума"},            // the trailing blank goes
        {u"\r  слово\r", u"слово"},     // line breaks become blanks
        {u"пре-\rчка", u"пре-чка", 2},  // a line break after a hyphen joins the word
        {u"таб\t", u"таб"},             // so does any other control character
        {longest, longest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(u8(c.word));
        // Every case starts from an empty list and an empty file, so the expected file is the new
        // word and CR LF alone.
        listed({});
        mem().reset();
        add(c.selection);
        EXPECT_EQ(words(), std::vector<std::string>{u8(c.word)});
        EXPECT_EQ(file(), u8(c.word) + "\r\n");
        ASSERT_EQ(boxes().size(), c.boxes);
        // The last box is the one compared, because "пре-чка" gets the question first and "Done!"
        // second. No answer is scripted for that question, and the word is still added.
        expect_done_box(boxes().back(), u"\"" + c.word + u"\" " + ADDED);
        EXPECT_EQ(hReFocus, hBigReRight) << "the focus goes back to the pane";
    }
}

// The length is judged on the raw selection: " а" has two characters and is accepted elsewhere,
// while "а" alone is refused. Two blanks pass that length but leave no word, and get the same box.
// "Дума" against the listed "дума" shows that case is ignored in the comparison.
TEST_F(CustomWords, RefusalsLeaveTheListAndItsFileAlone) {
    const std::u16string too_long(CUSTOM_WORD_MAX_CHARS + 1, u'я');
    const struct {
        std::u16string selection;
        std::u16string box;
        bool owned;
    } cases[] = {
        {u"", u"Първо изберете дума.", false},
        {u"а", u"Първо изберете дума.", false},
        {u"  ", u"Първо изберете дума.", false},
        {too_long, u"Текстът е твърде дълъг, опитайте отново!", false},
        {u"две думи", u"Текстът съдържа интервали, не може да го добавите!", false},
        {u"Дума",
         u"\"Дума\" вече съществува в потребителски списък. Няма нужда да се добавя отново.", true},
        {u"Ябълка",
         u"\"Ябълка\" съществува в основния списък с български думи. Няма нужда да се добавя в "
         u"потребителския.",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(u8(c.selection));
        listed({"дума"});
        mem().reset();
        add(c.selection);
        EXPECT_EQ(words(), std::vector<std::string>{"дума"});
        EXPECT_EQ(file(), "дума\r\n");
        ASSERT_EQ(boxes().size(), 1u);
        // Only the two refusals that name a word already listed are owned by the text window; the
        // others have no owner.
        test::expect_error_box(boxes()[0], c.box, c.owned ? hBig : nullptr);
    }
}

TEST_F(CustomWords, ALatinWordAsksFirstOutsideTheEnglishEdition) {
    // Answers are scripted before the click, as the question is asked and answered inside it.
    mem().script_answers({platform::IDNO});
    add(u"word");
    ASSERT_EQ(boxes().size(), 1u);
    expect_box(boxes()[0],
               u"\"word\" съдържа некирилски символи. Наистина ли искате да я добавите?",
               u"Warning!", hBig, platform::MB_ICONQUESTION | platform::MB_YESNO);
    EXPECT_TRUE(words().empty());
    // listed() is not called before this point, so the file could only come from the program
    // itself.
    EXPECT_FALSE(exists(LIST_FILE));

    mem().reset();
    mem().script_answers({platform::IDYES});
    add(u"word");
    EXPECT_EQ(words(), std::vector<std::string>{"word"});
    EXPECT_EQ(boxes().size(), 2u);

    // The English edition asks nothing; its texts read "-", and its main lists are English.
    reset_ui_state();
    // reset_ui_state() has just cleared the state, so the data folder is set again before settle()
    // opens a window for the English edition.
    dir_alt = u16(data_.path().string());
    settle(true);
    listed({});
    add(u"word");
    EXPECT_EQ(words(), std::vector<std::string>{"word"});
    ASSERT_EQ(boxes().size(), 1u);
    expect_done_box(boxes()[0], u"\"word\" -");
    mem().reset();
    add(u"Apple");
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0], u"\"Apple\" -", hBig);
}

// The words are added as явор, ясен, акация, yet акация ends up first: each goes to its sorted
// place, and the file follows the list instead of growing at its end.
TEST_F(CustomWords, TheFileHoldsEveryWordInListOrderWithCrLf) {
    listed({"бор", "дъб"});
    for (const char16_t* w : {u"явор", u"ясен", u"акация"}) add(w);
    EXPECT_EQ(file(), "акация\r\nбор\r\nдъб\r\nявор\r\nясен\r\n");
    EXPECT_EQ(words(), (std::vector<std::string>{"акация", "бор", "дъб", "явор", "ясен"}));
}

TEST_F(CustomWords, AFullListRefusesTheWord) {
    listed({"бор"});
    // With one word and a room of one the list is full, while the pool behind it still has real
    // records. A write past the room would therefore show in pool_[1] instead of hitting foreign
    // memory.
    b_glob[LIST_B_BULGARIAN_CUSTOM].room = 1;
    add(u"дъб");
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(
        boxes()[0], u"\"дъб\" не може да се добави: списъкът b_bulgarian_custom е пълен.", nullptr);
    EXPECT_EQ(file(), "бор\r\n");
    EXPECT_EQ(pool_[1].key, nullptr) << "nothing written past the list's room";
}

TEST_F(CustomWords, AFailedWriteKeepsTheOldFileAndTakesTheWordBack) {
    for (const SaveStep step : {SaveStep::open, SaveStep::write, SaveStep::rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        listed({"бор", "явор"});
        mem().reset();
        gl_failing_save_step = step;
        add(u"дъб");
        gl_failing_save_step = SaveStep::none;
        EXPECT_EQ(file(), "бор\r\nявор\r\n");
        EXPECT_EQ(words(), (std::vector<std::string>{"бор", "явор"}));
        ASSERT_EQ(boxes().size(), 1u) << "the failure's box, and no \"Done!\"";
        EXPECT_EQ(boxes()[0].caption, u"Oops!");
        // A failure at the open step is reported as "Cannot open", one at the write or rename step
        // as "Cannot save".
        EXPECT_TRUE(boxes()[0].text.starts_with(step == SaveStep::open ? u"\r\nCannot open"
                                                                       : u"\r\nCannot save"))
            << u8(boxes()[0].text);
        // The new text goes to the list file's name plus ".tmp" before it replaces the old file,
        // and that temporary file must not be left behind after a failure.
        EXPECT_FALSE(exists(std::string(LIST_FILE) + ".tmp"));
    }
    // The program goes on, and the next word is written with all the others.
    add(u"дъб");
    // Had "дъб" stayed in the list after a failed save, this addition would be refused as a
    // duplicate and the file would keep two words.
    EXPECT_EQ(file(), "бор\r\nдъб\r\nявор\r\n");
}

TEST_F(CustomWords, ShowListsTheWordsInTheResultPane) {
    // The focus is put on another pane beforehand, so that a change made by the button would be
    // seen.
    hReFocus = hBigReBot;
    press(ID_SHOW_CUSTOM_WORDS);
    ASSERT_EQ(boxes().size(), 1u);
    expect_box(boxes()[0], NOTHING_TO_SHOW, u"", hBig, platform::MB_OK | platform::MB_ICONERROR);

    mem().reset();
    hBigReLeft->set_text(u"стар отчет");
    listed({"бор", "дъб"});
    press(ID_SHOW_CUSTOM_WORDS);
    EXPECT_TRUE(boxes().empty());
    // The old report is replaced, not added to, and the pane ends each word with a single CR where
    // the file has CR LF.
    EXPECT_EQ(hBigReLeft->text(), u"бор\rдъб\r");
    EXPECT_EQ(hReFocus, hBigReBot);
}

TEST_F(CustomWords, EmptyingKeepsNumberedBackups) {
    listed({"бор", "дъб"});
    mem().script_answers({platform::IDYES});
    press(ID_ERASE_CUSTOM_WORDS);
    ASSERT_EQ(boxes().size(), 2u);
    expect_box(boxes()[0], REALLY_EMPTY, u"", nullptr,
               platform::MB_ICONQUESTION | platform::MB_YESNO);
    expect_done_box(boxes()[1], EMPTIED + u" b_bulgarian_custom_000001.txt");
    EXPECT_TRUE(words().empty());
    EXPECT_EQ(file(), "");
    EXPECT_EQ(file("b_bulgarian_custom_000001.txt"), "бор\r\nдъб\r\n");

    add(u"явор");
    // Clears the boxes of the first emptying and of the addition, so the two counted below belong
    // to the second emptying.
    mem().reset();
    mem().script_answers({platform::IDYES});
    press(ID_ERASE_CUSTOM_WORDS);
    EXPECT_EQ(file("b_bulgarian_custom_000002.txt"), "явор\r\n");
    EXPECT_EQ(file("b_bulgarian_custom_000001.txt"), "бор\r\nдъб\r\n");
    EXPECT_EQ(file(), "");
    ASSERT_EQ(boxes().size(), 2u);
    expect_done_box(boxes()[1], EMPTIED + u" b_bulgarian_custom_000002.txt");
}

TEST_F(CustomWords, AnExistingFirstBackupMakesTheFirstEmptyingTheSecond) {
    test::write_file(data_.path() / "b_bulgarian_custom_000001.txt", "older");
    listed({"бор"});
    // Called directly, the function asks nothing: the tests below count a single box after such a
    // call. The question belongs to the button.
    erase_custom_word(hBig);
    EXPECT_EQ(file("b_bulgarian_custom_000001.txt"), "older");
    EXPECT_EQ(file("b_bulgarian_custom_000002.txt"), "бор\r\n");
}

TEST_F(CustomWords, EmptyingAnsweredNoChangesNothing) {
    listed({"бор"});
    mem().script_answers({platform::IDNO});
    hReFocus = hBigReBot;
    press(ID_ERASE_CUSTOM_WORDS);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(words(), std::vector<std::string>{"бор"});
    EXPECT_EQ(file(), "бор\r\n");
    EXPECT_FALSE(exists("b_bulgarian_custom_000001.txt"));
    EXPECT_EQ(hReFocus, hBigReBot);
}

TEST_F(CustomWords, EmptyingAnEmptyOrMissingFileSaysSoAndMakesNoBackup) {
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing);
        listed({});
        // listed({}) has just written an empty file; removing it gives the other case, and neither
        // may end with a backup.
        if (missing) fs::remove(data_.path() / LIST_FILE);
        mem().reset();
        erase_custom_word(hBig);
        ASSERT_EQ(boxes().size(), 1u);
        test::expect_error_box(boxes()[0], u"Речникът е празен.", hBig);
        EXPECT_FALSE(exists("b_bulgarian_custom_000001.txt"));
        EXPECT_EQ(exists(LIST_FILE), !missing) << "no file is made";
    }
}

TEST_F(CustomWords, AFailedEmptyingKeepsTheListSoTheNextAdditionLosesNothing) {
    // The backup cannot be made.
    listed({"бор", "дъб"});
    gl_failing_save_step = SaveStep::open;
    erase_custom_word(hBig);
    gl_failing_save_step = SaveStep::none;
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.starts_with(u"\r\nCannot open")) << u8(boxes()[0].text);
    EXPECT_FALSE(exists("b_bulgarian_custom_000001.txt"));
    EXPECT_EQ(words(), (std::vector<std::string>{"бор", "дъб"}));
    EXPECT_EQ(file(), "бор\r\nдъб\r\n");

    // The backup is made, the list's file cannot be emptied: a folder stands where its new text
    // would be written.
    mem().reset();
    // The injected failure would already stop the backup. A folder named like the temporary file
    // blocks only the list's own save, so the backup succeeds and the emptying fails after it.
    fs::create_directory(data_.path() / (std::string(LIST_FILE) + ".tmp"));
    erase_custom_word(hBig);
    ASSERT_EQ(boxes().size(), 1u) << "the failure's box, and no \"Done!\"";
    EXPECT_EQ(boxes()[0].caption, u"Oops!");
    EXPECT_EQ(file("b_bulgarian_custom_000001.txt"), "бор\r\nдъб\r\n");
    EXPECT_EQ(file(), "бор\r\nдъб\r\n");
    EXPECT_EQ(words(), (std::vector<std::string>{"бор", "дъб"}));

    fs::remove(data_.path() / (std::string(LIST_FILE) + ".tmp"));
    add(u"явор");
    // Three words prove that the list was kept: had it been emptied after the failed save, this
    // rewrite would leave only "явор" in the file.
    EXPECT_EQ(file(), "бор\r\nдъб\r\nявор\r\n");
}

}  // namespace
