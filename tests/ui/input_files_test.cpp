// SPDX-License-Identifier: GPL-2.0-or-later
// The Input dialog's decisions without its window: the ending table, the analysis count line, the
// checks of OK, and "add", "load" and "save" on the editing files of a temporary data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <string>
#include <vector>

#include "foundation/base/options.h"
#include "ui/window_handles.h"
#include "foundation/files/run_counter.h"
#include "foundation/files/safe_save.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/paradigm_table.h"
#include "tests/support/temp_folder.h"
#include "ui/input_files.h"
#include "ui/state.h"

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::u16;
using test::u8_of_cp;

// The letters before an ending count as well as the ending: "зуфтел" gets type 31 while "зутел"
// gets nothing, and "зуфлица" gets 41 while "зуфица" gets nothing. Capitals give the same answer
// as small letters, and a word that fits no row, such as the empty one, yields an empty type.
TEST(InputEndingGuess, TheFirstFittingRowOfTheTableProposesTheType) {
    struct Case {
        const char* word;
        const char* type;
    };
    const Case cases[] = {{"зуфтел", "31"},  {"ЗУФТЕЛ", "31"},   {"зутел", ""},
                          {"зуфство", "54"}, {"зуфтво", ""},     {"зуфски", "78"},
                          {"зуфския", "47"}, {"зуфизъм", "11a"}, {"зуфяак", "14"},
                          {"зуфзяк", "14c"}, {"зуфлец", "8"},    {"зуфлин", "18"},
                          {"зуфние", "72"},  {"зуфяне", "71"},   {"зуфица", ""},
                          {"зуфлица", "41"}, {"зуфлик", "14"},   {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(ending_type_guess(cp(c.word)), c.type) << c.word;
}

// The noun is singular for a count of 1 and takes its counted form for 0 and 2. With an empty
// type, as in the call with count 0, the dash and the type are left out.
TEST(InputCountLine, OneAnalysisIsATypeAndTheFirstTypeFollows) {
    EXPECT_EQ(u8_of_cp(analysis_count_line(cp("дом"), 1, "1")), "\"дом\" се среща в 1 тип - 1");
    EXPECT_EQ(u8_of_cp(analysis_count_line(cp("къща"), 2, "41")),
              "\"къща\" се среща в 2 типа - 41");
    EXPECT_EQ(u8_of_cp(analysis_count_line(cp("зуф"), 0, "")), "\"зуф\" се среща в 0 типа");
}

// The data folder and the storage of the new-words list belong to the fixture, so an add can be
// followed on disk, in the lower pane and in the list.
class InputFiles : public test::StateTest<reset_ui_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        test::complete_paradigm_table();
        init_ascii_LETTERS_arrays(charset_settings{});
        dir_alt = u16(data_.path().string());
        // The pool holds 41 null records while the list is told it has room for 40, so one spare
        // record stays behind the last usable one.
        pool_.assign(ROOM + 1, arl_rec{nullptr, nullptr});
        b_glob_rec& d = b_glob[LIST_B_BULGARIAN_NEW];
        // The list borrows this storage: resizing pool_ after this line could move the records and
        // leave items pointing at freed memory.
        d.items = pool_.data();
        d.count = 0;
        d.room = ROOM;
    }
    void TearDown() override {
        // The step is a global, so it is cleared here too; a test that ended early after setting
        // it would otherwise carry the failure into later tests.
        gl_failing_save_step = SaveStep::none;
        StateTest::TearDown();
    }
    // The new-words list holds n words before the entry comes.
    void new_words(int n) {
        b_glob_rec& d = b_glob[LIST_B_BULGARIAN_NEW];
        // A second call starts again at record 0, so new_words(19) after new_words(2) leaves 19
        // words, not 21. The caller must keep n within the pool.
        for (int i = 0; i < n; ++i)
            pool_[static_cast<std::size_t>(i)] = {
                kept_.emplace_back("w" + std::to_string(100 + i)).c_str(), nullptr};
        d.count = n;
    }
    void add(const char* entry) {
        first_.set_text(u16(entry));
        input_add(&first_, &lower_);
    }
    // Decoding the code page bytes to UTF-8 lets the tests compare whole files with plain
    // literals, line ends included.
    std::string file(const fs::path& relative) {
        return u8_of_cp(test::read_file(data_.path() / relative));
    }
    std::vector<std::string> box_texts() {
        std::vector<std::string> out;
        for (const auto& b : boxes()) out.push_back(test::u8(b.text));
        return out;
    }

    static constexpr std::int32_t ROOM = 40;
    test::TempFolder data_{"input_files"};
    std::vector<arl_rec> pool_;
    // A list keeps its strings in place as it grows, so the c_str() pointers stored in pool_ stay
    // valid; a growing vector would move them.
    std::list<std::string> kept_;
    platform::MemoryPane first_, second_, lower_;
};

TEST_F(InputFiles, OkNeedsAKnownTypeAndAWord) {
    EXPECT_EQ(u8_of_cp(check_ok("", u"лъч").refusal),
              "Полето е празно, въведете тип (напр. 173da_ )");
    EXPECT_EQ(u8_of_cp(check_ok("99zz", u"лъч").refusal), "Не съществува тип \"99zz\"");
    EXPECT_EQ(u8_of_cp(check_ok("7", u"").refusal),
              "Полето на първата дума е празно! Въведете дума!");
    // The row numbers depend on the completed paradigm table: type 7 stands in row 18 and
    // UNCLASSIFIED in row 503.
    const ok_check ok = check_ok("7", u"лъч");
    EXPECT_TRUE(ok.refusal.empty());
    EXPECT_EQ(ok.row, 18);
    EXPECT_EQ(check_ok("UNCLASSIFIED", u"лъч").row, 503);
}

TEST_F(InputFiles, AddAppendsTheEntryAndBacksTheFileUpInNumberedCopies) {
    add("зуфтел 31");
    EXPECT_EQ(file("file2.txt"), "зуфтел 31");
    EXPECT_EQ(file("file2/file2_000001.txt"), "зуфтел 31");
    // Outer spaces are dropped and the inner run shrinks to one, so this is stored as "зуфски 78".
    // The line end goes between two entries, with none after the last.
    add("  зуфски   78 ");
    EXPECT_EQ(file("file2.txt"), "зуфтел 31\r\nзуфски 78");
    EXPECT_EQ(file("file2/file2_000002.txt"), "зуфтел 31\r\nзуфски 78");
    EXPECT_EQ(file("file2/file2_000001.txt"), "зуфтел 31");
    // The pane separates lines with a lone \r where the file has \r\n.
    EXPECT_EQ(test::u8(lower_.text()), "зуфтел 31\rзуфски 78");
    EXPECT_FALSE(fs::exists(data_.path() / "file3.txt"));
    // front() is evaluated only when the check fails, and then there is at least one text to show.
    EXPECT_TRUE(boxes().empty()) << box_texts().front();
}

TEST_F(InputFiles, AStressedEntryGoesToFile3AndIsBackedUpOnEveryTwentiethNewWord) {
    // Two words before the entry are far from a multiple of 20, so file3.txt is written without a
    // backup folder.
    new_words(2);
    add("зуфт`ел 31");
    EXPECT_EQ(file("file3.txt"), "зуфт`ел 31");
    EXPECT_FALSE(fs::exists(data_.path() / "file3"));
    EXPECT_FALSE(fs::exists(data_.path() / "file2.txt"));
    // With 19 words in the list the next entry becomes the 20th, which triggers the first backup.
    // The copy holds both entries because file3.txt was not touched by refilling the list.
    new_words(19);
    add("зуфск`и 78");
    EXPECT_EQ(b_glob[LIST_B_BULGARIAN_NEW].count, 20);
    EXPECT_EQ(file("file3.txt"), "зуфт`ел 31\r\nзуфск`и 78");
    EXPECT_EQ(file("file3/file3_000001.txt"), "зуфт`ел 31\r\nзуфск`и 78");
}

TEST_F(InputFiles, AnEntryWithoutATypeOrTextIsRefusedAndWritesNothing) {
    struct Case {
        const char* entry;
        const char* box;
    };
    const Case cases[] = {{"зуфтел", "Type missing, press \"OK\" first to add the type.\n"},
                          {"   ", "Enter a new word in the Add box, then click Add"}};
    for (const Case& c : cases) {
        // The reset drops the boxes of the previous case, so the comparison below sees one refusal
        // at a time.
        platform::memory_backend().reset();
        add(c.entry);
        EXPECT_EQ(box_texts(), std::vector<std::string>{c.box});
    }
    platform::memory_backend().reset();
    const std::string longer(1024, 'x');
    add(longer.c_str());
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Text too long!"});
    EXPECT_FALSE(fs::exists(data_.path() / "file2.txt"));
}

TEST_F(InputFiles, AShortEntryIsAddedOnlyWhenTheUserSaysYes) {
    platform::memory_backend().script_answers({platform::IDNO});
    add("а 1");
    // The test must stop here if no box came, because the next line indexes the first one.
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(test::u8(boxes()[0].text), "а 1 is too short. Are you sure you want to add it?");
    EXPECT_FALSE(fs::exists(data_.path() / "file2.txt"));
    platform::memory_backend().script_answers({platform::IDYES});
    add("а 1");
    EXPECT_EQ(file("file2.txt"), "а 1");
}

TEST_F(InputFiles, TheTwoHundredFiftiethBackupWarnsAndIsMade) {
    test::write_file(data_.path() / "file2.txt", "");
    fs::create_directories(data_.path() / "file2");
    // The loop makes copies 1 to 249, so the add below makes number 250. The names need the same
    // six padded digits as the real copies.
    for (int n = 1; n < 250; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "file2_%06d.txt", n);
        test::write_file(data_.path() / "file2" / name, "");
    }
    add("зуфтел 31");
    EXPECT_EQ(box_texts(),
              std::vector<std::string>{"|250 files! Getting slow, consider cleaning...|"});
    EXPECT_EQ(file("file2/file2_000250.txt"), "зуфтел 31");
}

TEST_F(InputFiles, SaveRewritesTheFileWholeOrLeavesItAsItWas) {
    test::write_file(data_.path() / "file2.txt", cp("старо 1"));
    lower_.set_text(u"зуфтел 31\rзуфски 78");
    platform::memory_backend().script_answers({platform::IDYES});
    // The second word pane is empty here, and the question names FILE2.txt; a stressed word in
    // that pane leads to file3.txt instead, as a later test shows.
    input_save(&second_, &lower_);
    EXPECT_EQ(file("file2.txt"), "зуфтел 31\r\nзуфски 78");
    EXPECT_EQ(test::u8(boxes().at(0).text), "Saving in FILE2.txt, are you sure?");

    // The save is made to fail at its write step. The old text must still be there afterwards, not
    // a cut or empty file.
    gl_failing_save_step = SaveStep::write;
    lower_.set_text(u"друго 1");
    platform::memory_backend().script_answers({platform::IDYES});
    input_save(&second_, &lower_);
    EXPECT_EQ(file("file2.txt"), "зуфтел 31\r\nзуфски 78");
    gl_failing_save_step = SaveStep::none;

    // The pane still holds "друго 1", so a save made in spite of the No would show in the file.
    platform::memory_backend().script_answers({platform::IDNO});
    input_save(&second_, &lower_);
    EXPECT_EQ(file("file2.txt"), "зуфтел 31\r\nзуфски 78");
}

TEST_F(InputFiles, SavingATextWithoutStressIntoFile3IsRefused) {
    test::write_file(data_.path() / "file3.txt", cp("зуфт`ел 31"));
    second_.set_text(u"зуфт`ел");
    // The target is file3.txt because of the stressed word above, but this text has no stress
    // mark, so the save stops even after a Yes.
    lower_.set_text(u"без ударение 1");
    platform::memory_backend().script_answers({platform::IDYES});
    input_save(&second_, &lower_);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Saving in file3.txt, are you sure?",
                                                     "SAVING IN A WRONG FILE! CANCELING..."}));
    EXPECT_EQ(file("file3.txt"), "зуфт`ел 31");
}

TEST_F(InputFiles, EmptyingANonEmptyFileAsksFirst) {
    test::write_file(data_.path() / "file2.txt", cp("старо 1"));
    // The lower pane was never filled, so two questions come: the first about saving, the second
    // about emptying the file. Cancel at the second keeps the old text.
    platform::memory_backend().script_answers({platform::IDYES, platform::IDCANCEL});
    input_save(&second_, &lower_);
    EXPECT_EQ(file("file2.txt"), "старо 1");
    platform::memory_backend().script_answers({platform::IDYES, platform::IDOK});
    input_save(&second_, &lower_);
    EXPECT_EQ(file("file2.txt"), "");
}

TEST_F(InputFiles, LoadShowsTheFileAndMakesAMissingOne) {
    test::write_file(data_.path() / "file3.txt", cp("зуфт`ел 31\r\nx 1"));
    input_load(true, &lower_);
    EXPECT_EQ(test::u8(lower_.text()), "зуфт`ел 31\rx 1");
    // With false the load turns to file2.txt, which does not exist yet: the pane loses the text of
    // file3.txt and an empty file appears.
    input_load(false, &lower_);
    EXPECT_EQ(lower_.text(), u"");
    EXPECT_TRUE(fs::exists(data_.path() / "file2.txt"));
}

}  // namespace
