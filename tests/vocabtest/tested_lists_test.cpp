// SPDX-License-Identifier: GPL-2.0-or-later
// The tested-word lists and their files, the answer check against the corpus sets, and the range
// file of the test window.
#include "vocabtest/tested_lists.h"

#include "tests/support/message_boxes.h"
#include "tests/vocabtest/vocabtest_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using test::cp;

// Exercises counted word lists, the judging of an answer against the corpus sets, and the saving
// and loading of a number range. The list tests call add_to_tested and erase_english_tested, then
// compare the entries in b_glob with the bytes of the file in the temporary data folder, because
// memory and disk have to agree. The answer tests file translations into numbered sets before they
// ask check_in_c_unchanged. The range tests move numbers between two edit boxes and
// test_range.txt.
constexpr int SESSION = LIST_B_ENGLISH_TESTED_SESSION;
constexpr int SESSION_EASY = LIST_B_ENGLISH_TESTED_SESSION_EASY;
constexpr int SESSION_HARD = LIST_B_ENGLISH_TESTED_SESSION_HARD;
constexpr const char* SESSION_FILE = "b_english_tested_session.txt";
constexpr const char* SESSION_HARD_FILE = "b_english_tested_session_hard.txt";

class TestedLists : public test::VocabTest {
protected:
    // An entry put into the list as a loaded file would have it.
    static void preload(int list, const char* key, const char* value) {
        b_glob_rec& d = b_glob[static_cast<std::size_t>(list)];
        // Appends without checking the room, sorting or writing a file, so a test passes its keys
        // already in list order.
        d.items[d.count++] = {key, value};
    }
};

TEST_F(TestedLists, AFirstWordMakesAOneLineFile) {
    add_to_tested("fish", SESSION);
    EXPECT_EQ(data_file(SESSION_FILE), "fish 1\r\n");
    ASSERT_EQ(b_glob[SESSION].count, 1);
    EXPECT_STREQ(b_glob[SESSION].items[0].value, "1");
}

TEST_F(TestedLists, OnlyTheFirstWordOfTheTextIsAddedAndTheTextStaysAsItWas) {
    // All three texts come down to the word fish, so one entry reaches 3 and "stew" gets no line.
    for (const char* text : {"  fish\r\n", "\tfish stew", "fish"}) {
        SCOPED_TRACE(text);
        const std::string before = text;
        std::string given = text;
        add_to_tested(given, SESSION);
        EXPECT_EQ(given, before);
    }
    EXPECT_EQ(data_file(SESSION_FILE), "fish 3\r\n");
}

TEST_F(TestedLists, ATextWithoutAWordAddsAndWritesNothing) {
    for (const char* text : {"", "   ", " \t "}) add_to_tested(text, SESSION);
    EXPECT_EQ(b_glob[SESSION].count, 0);
    // Not even an empty file may appear, which data_file alone could not show, since it returns an
    // empty string for a missing file too.
    EXPECT_FALSE(data_file_exists(SESSION_FILE));
}

TEST_F(TestedLists, CountsIgnoreCaseAndTheFileIsInListOrder) {
    // The letters arrive as c, a, b and are written sorted. The three spellings of fish share one
    // entry, which keeps the first spelling, "Fish", and counts 3.
    for (const char* word : {"c", "a", "b", "Fish", "fish", "FISH"}) add_to_tested(word, SESSION);
    EXPECT_EQ(data_file(SESSION_FILE), "a 1\r\nb 1\r\nc 1\r\nFish 3\r\n");
}

TEST_F(TestedLists, CountsGrowPastADigitAndStopTheProgramAboveTheLimit) {
    preload(SESSION, "fish", "9");
    // 999999 is the highest count accepted: it may stay in the list, but one more addition ends
    // the program.
    preload(SESSION, "salt", "999999");
    add_to_tested("fish", SESSION);
    EXPECT_STREQ(b_glob[SESSION].items[0].value, "10");
    // Adding fish writes the whole list, the untouched salt entry included. This copy later shows
    // that the refused addition changed nothing on disk.
    const std::string before = data_file(SESSION_FILE);
    ASSERT_EQ(before, "fish 10\r\nsalt 999999\r\n");
    try {
        add_to_tested("salt", SESSION);
        // FAIL returns from the test, so the checks after the try block run only once the exit has
        // been caught.
        FAIL() << "the program goes on";
    } catch (const platform::FatalExit& e) {
        EXPECT_EQ(e.code, -1);
    }
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0], u"Token count in set_id is too big, now exiting", nullptr);
    EXPECT_EQ(data_file(SESSION_FILE), before);
    EXPECT_STREQ(b_glob[SESSION].items[1].value, "999999");
}

TEST_F(TestedLists, AnEntryWithoutACountKeepsNone) {
    // An entry with a null count is not given one when its word comes again: its line stays "fish"
    // with no number, while the new word eel starts at 1.
    preload(SESSION, "fish", nullptr);
    add_to_tested("fish", SESSION);
    add_to_tested("eel", SESSION);
    EXPECT_EQ(data_file(SESSION_FILE), "eel 1\r\nfish\r\n");
}

TEST_F(TestedLists, EmptyingLeavesAnEmptyFileAndALaterWordStartsAgain) {
    add_to_tested("fish", SESSION_HARD);
    add_to_tested("salt", SESSION_HARD);
    erase_english_tested(SESSION_HARD);
    EXPECT_EQ(b_glob[SESSION_HARD].count, 0);
    // Emptying keeps the file at zero bytes. Its existence is checked separately because data_file
    // gives the same empty string for a missing file.
    EXPECT_TRUE(data_file_exists(SESSION_HARD_FILE));
    EXPECT_EQ(data_file(SESSION_HARD_FILE), "");
    add_to_tested("eel", SESSION_HARD);
    EXPECT_EQ(data_file(SESSION_HARD_FILE), "eel 1\r\n");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TestedLists, EmptyingAListWhoseFileCannotBeOpenedSaysSoAndEmptiesItInMemory) {
    add_to_tested("fish", SESSION_HARD);
    std::filesystem::remove(data_.path() / SESSION_HARD_FILE);
    // A folder under the file's name makes opening it for writing fail. The real file has to be
    // removed first, or the folder could not be created.
    std::filesystem::create_directory(data_.path() / SESSION_HARD_FILE);
    erase_english_tested(SESSION_HARD);
    EXPECT_EQ(b_glob[SESSION_HARD].count, 0);
    ASSERT_EQ(boxes().size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the system's own reason text open.
    EXPECT_EQ(
        boxes()[0].text.rfind(u"Cannot write to b_english_tested_session_hard.txt, reason: ", 0),
        0u);
}

// A full list used to take the next list's first slot for its new word.
TEST_F(TestedLists, AFullListRefusesTheWordOnceAndLeavesTheNextListAlone) {
    b_glob[SESSION].room = 2;
    // Places the next list directly behind the two slots of this one, so a third entry written
    // past the end would land on its first entry, zebra.
    b_glob[SESSION_EASY].items = b_glob[SESSION].items + 2;
    add_to_tested("a", SESSION);
    add_to_tested("b", SESSION);
    add_to_tested("zebra", SESSION_EASY);
    const arl_rec next_first = b_glob[SESSION_EASY].items[0];
    add_to_tested("c", SESSION);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"Oops!");
    EXPECT_NE(boxes()[0].text.find(u"b_english_tested_session"), std::u16string::npos);
    EXPECT_EQ(b_glob[SESSION].count, 2);
    EXPECT_EQ(data_file(SESSION_FILE), "a 1\r\nb 1\r\n");
    EXPECT_EQ(b_glob[SESSION_EASY].items[0].key, next_first.key);
    EXPECT_EQ(data_file("b_english_tested_session_easy.txt"), "zebra 1\r\n");
}

TEST_F(TestedLists, TheFilesAreWrittenInTheDataFolderAndTheCurrentFolderStays) {
    const test::TempFolder elsewhere("vocabtest_elsewhere");
    // A file opened by its bare name would now land in this other folder, which the last check
    // would reveal.
    std::filesystem::current_path(elsewhere.path());
    add_to_tested("fish", SESSION);
    erase_english_tested(SESSION_HARD);
    EXPECT_EQ(std::filesystem::current_path(), elsewhere.path());
    EXPECT_TRUE(data_file_exists(SESSION_FILE));
    EXPECT_TRUE(data_file_exists(SESSION_HARD_FILE));
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / SESSION_FILE));
}

// ---- the answer check ----

class AnswerCheck : public test::VocabTest {
protected:
    static int first_set_of_family(int family) {
        for (int set = 0; set < C_GLOB_CT; ++set)
            if (family_of(set) == family) return set;
        // ADD_FAILURE marks the test as failed without leaving it, which this function needs
        // because it returns a value; 0 is still a valid set number for the caller.
        ADD_FAILURE() << "no family " << family;
        return 0;
    }
};

TEST_F(AnswerCheck, AnswersAreTranslationsWholeOrTheirBeginningWhenShortInputAllows) {
    file(0, "house", "къща");
    file(1, "big_house", "голяма къща");
    struct Case {
        const char* name;
        const char* english;
        const char* answer;
        bool short_input;
        // The fewest letters an answer needs before a beginning is enough. "къщ" has three: with a
        // minimum of 4 it is compared whole with "къща" and refused, with 3 it passes.
        std::int32_t minimum;
        int expected;
    } cases[] = {
        {"capitals", "house", "КЪЩА", false, 4, 1},
        {"short off: a beginning is refused", "house", "къщ", false, 3, 0},
        {"below the minimum it is compared whole", "house", "къщ", true, 4, 0},
        {"four letters that differ", "house", "къщи", true, 4, 0},
        {"at the minimum the beginning is enough", "house", "къщ", true, 3, 1},
        {"longer than the translation", "house", "къщата", true, 3, 0},
        {"a phrase is matched as one", "big_house", "къща", true, 3, 0},
        {"the whole phrase", "big_house", "Голяма Къща", false, 4, 1},
        {"another word", "flat", "къща", true, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The minimum is global state, so each case sets its own instead of inheriting the one
        // before.
        gl_TEST_4 = c.minimum;
        EXPECT_EQ(check_in_c_unchanged(c.english, cp(c.answer), c.short_input), c.expected);
    }
}

TEST_F(AnswerCheck, TheHardSetsTheNotnotFamilyAndTheGenderListsNeverJudge) {
    const int notnot = first_set_of_family(FAMILY_NOTNOT);
    file(SET_HARD, "house", "дом");
    file(SET_HARD3, "house", "хижа");
    file(notnot, "house", "колиба");
    file(SET_ALL_FEM, "house", "сграда");
    // An empty translation in an ordinary set must not make an empty answer correct.
    file(2, "house", "");
    for (const char* answer : {"дом", "хижа", "колиба", "сграда", ""})
        EXPECT_EQ(check_in_c_unchanged("house", cp(answer), false), 0) << answer;
    // The same key with a translation in an ordinary set is accepted, so the zeros above come from
    // the kind of set and not from an unknown word.
    file(3, "house", "постройка");
    EXPECT_EQ(check_in_c_unchanged("house", cp("постройка"), false), 1);
}

// ---- the range file ----

class TestRange : public test::VocabTest {
protected:
    // Made after the reset, which forgets every window handle.
    void SetUp() override {
        VocabTest::SetUp();
        window_ = std::make_unique<test::FakeTestWindow>();
    }
    // The reference is const, but the controls behind its pointers can still be changed, so tests
    // may set captions through it.
    const test_controls& w() const { return window_->controls; }
    std::unique_ptr<test::FakeTestWindow> window_;
};

TEST_F(TestRange, BothNumbersOrTheDefaultRangeAreWritten) {
    struct Case {
        const char16_t* from;
        const char16_t* to;
        // One unusable box discards both numbers: "500" with an empty second box gives 1 and
        // 62000, not 500 and 62000. Zero and 4294967295, the largest unsigned 32-bit value, are
        // kept.
        const char* file;
    } cases[] = {
        {u"500", u"3000", "500\n3000"},
        {u"500", u"", "1\n62000"},
        {u"x", u"3000", "1\n62000"},
        {u"0", u"4294967295", "0\n4294967295"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::u8(c.to));
        w().from->set_caption(c.from);
        w().to->set_caption(c.to);
        save_test_range_to_file(w());
        EXPECT_EQ(data_file("test_range.txt"), c.file);
    }
}

TEST_F(TestRange, ReadingFillsTheBoxesAndAMissingOrStrangeFileLeavesThem) {
    w().from->set_caption(u"7");
    w().to->set_caption(u"8");
    load_test_range_from_file(w());
    EXPECT_EQ(w().from->caption(), u"7");
    EXPECT_EQ(w().to->caption(), u"8");
    test::write_file(data_.path() / "test_range.txt", "500\n3000");
    load_test_range_from_file(w());
    EXPECT_EQ(w().from->caption(), u"500");
    EXPECT_EQ(w().to->caption(), u"3000");
    // With only one number in the file neither box changes; the first must not take 123456789
    // while the second keeps 3000.
    test::write_file(data_.path() / "test_range.txt", "123456789\n");
    load_test_range_from_file(w());
    EXPECT_EQ(w().from->caption(), u"500");
    EXPECT_EQ(w().to->caption(), u"3000");
}

TEST_F(TestRange, NothingHappensWithoutTheTestWindow) {
    w().from->set_caption(u"500");
    w().to->set_caption(u"3000");
    // The controls structure still holds its old pointers after this, so both calls must notice
    // that the window is gone before they touch a caption.
    window_->window.reset();
    save_test_range_to_file(w());
    load_test_range_from_file(w());
    EXPECT_FALSE(data_file_exists("test_range.txt"));
}

}  // namespace
