// SPDX-License-Identifier: GPL-2.0-or-later
// The user's lists of the checker in a temporary data folder: new words, stress entries and
// context-stress entries are added in memory, the file is written at once with its backup, the
// user's answers are scripted, and a full list or an unwritable folder refuses without harm.
#include "speller/user_lists.h"

#include "foundation/files/run_counter.h"
#include "foundation/files/safe_save.h"
#include "foundation/store/user_lists.h"
#include "platform/message_box.h"
#include "tests/speller/speller_fixture.h"
#include "tests/support/files.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using test::cp;
using test::u16;
using test::u8;
using test::u8_of_cp;

namespace fs = std::filesystem;

// The stress-log adder as it stands when no other stress source knows the word.
int add_to_log2(std::string_view text, std::string_view value, std::uint8_t backup,
                platform::Window* status_line = nullptr) {
    return add_to_log2_unless_known(text, value, backup, {}, status_line);
}

// The lists under test are carved from one block of 13 records, as neighbours: new words at 0 to
// 3, one foreign record at 4, b_S_log2 at 5 to 8 and b_S_log_conc at 9 to 12. An insert past the
// room of the new words would land on the record at 4, where a test can see it.
class UserLists : public test::SpellerTest {
protected:
    void SetUp() override {
        SpellerTest::SetUp();
        dir_alt = folder_.path().u16string();
        main_.install(b_glob[LIST_B_BULGARIAN]);
        // b_glob keeps raw pointers into this vector once place has run, so it is sized here and
        // must not grow later.
        pool_.assign(POOL, arl_rec{nullptr, nullptr});
        place(LIST_B_BULGARIAN_NEW, 0, NEW_ROOM);
        // The next list of the pool, which a full list must never write into.
        place(LIST_B_BULGARIAN_SECONDPART, NEW_ROOM, 1);
        neighbour_ = cp("ти");
        pool_[NEW_ROOM] = {neighbour_.c_str(), nullptr};
        b_glob[LIST_B_BULGARIAN_SECONDPART].count = 1;
        place(LIST_B_S_LOG2, NEW_ROOM + 1, STRESS_ROOM);
        place(LIST_B_S_LOG_CONC, NEW_ROOM + 1 + STRESS_ROOM, STRESS_ROOM);
    }
    void TearDown() override {
        // A test may have taken away the write permission; without it back, the files in the
        // temporary folder could not be deleted.
        fs::permissions(folder_.path(), fs::perms::owner_all);
        SpellerTest::TearDown();
    }

    void place(int list, std::size_t at, std::int32_t room) {
        b_glob_rec& d = b_glob[static_cast<std::size_t>(list)];
        d.items = pool_.data() + at;
        d.count = 0;
        d.room = room;
    }
    // The keys of a list, and their values after a blank, in list order (UTF-8).
    static std::vector<std::string> entries(int list) {
        std::vector<std::string> out;
        for (const arl_rec& r : list_records(b_glob[static_cast<std::size_t>(list)]))
            out.push_back(u8_of_cp(r.key) + (r.value ? " " + u8_of_cp(r.value) : ""));
        return out;
    }
    std::string file(std::string_view name) const {
        return u8_of_cp(test::read_file(folder_.path() / name));
    }
    void write(std::string_view name, std::string_view utf8) const {
        test::write_file(folder_.path() / name, cp(utf8));
    }
    static const std::vector<platform::MessageBoxRecord>& boxes() {
        return platform::memory_backend().boxes();
    }
    static std::vector<std::string> box_texts() {
        std::vector<std::string> out;
        for (const auto& b : platform::memory_backend().boxes()) out.push_back(u8(b.text));
        return out;
    }
    static void answer(std::vector<int> answers) {
        platform::memory_backend().script_answers(std::move(answers));
    }

    static constexpr std::int32_t NEW_ROOM = 4;
    static constexpr std::int32_t STRESS_ROOM = 4;
    static constexpr std::size_t POOL = NEW_ROOM + 1 + 2 * STRESS_ROOM;

    test::TempFolder folder_{"user_lists"};
    test::TestList main_{{"дом", "10"}, {"къща", "20"}};
    std::vector<arl_rec> pool_;
    // Owns the bytes behind the key at pool_[NEW_ROOM]; the record stores just the pointer.
    std::string neighbour_;
};

TEST_F(UserLists, NewWordsOfThreeLinesSkipOneOfTheMainList) {
    write("b_bulgarian_new.txt", "старо\r\n");
    // The first word of each line is taken: leading blanks are skipped and "още" is ignored. A
    // word of the main list is reported and left out, yet it does not turn the result into 0.
    EXPECT_EQ(add_multi_new(cp("кьоше\r\n  дом още\r\nбалкон\n")), 1);
    EXPECT_EQ(entries(LIST_B_BULGARIAN_NEW), (std::vector<std::string>{"балкон", "кьоше"}));
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0],
                           u16("\"дом\" съществува в основния списък с български думи. Няма нужда "
                               "да се добавя в потребителския."),
                           nullptr);
    // The file is rewritten from memory: "старо" was on disk and not in the list, so it survives
    // in the backup alone. A save after each word would have put "кьоше" into the backup.
    EXPECT_EQ(file("b_bulgarian_new.txt"), "балкон\r\nкьоше\r\n");
    // Written once: the backup is the file from before the call.
    EXPECT_EQ(file("b_bulgarian_new_old.txt"), "старо\r\n");
    EXPECT_FALSE(fs::exists(folder_.path() / "b_bulgarian_new.txt.tmp"));
}

TEST_F(UserLists, NewWordsWithAStressMarkAreAddedEvenFromTheMainList) {
    // дом has no mark of its own and is in the main list; the mark in "къ`ща" lifts that check for
    // the whole text, so both are added without a box.
    EXPECT_EQ(add_multi_new(cp("дом\nкъ`ща")), 1);
    EXPECT_EQ(entries(LIST_B_BULGARIAN_NEW), (std::vector<std::string>{"дом", "къ`ща"}));
    EXPECT_TRUE(boxes().empty());
    // No old file: no backup.
    EXPECT_FALSE(fs::exists(folder_.path() / "b_bulgarian_new_old.txt"));
}

TEST_F(UserLists, ANewWordAlreadyListedGivesZeroWhileTheOthersAreAdded) {
    add_multi_new(cp("балкон"));
    platform::memory_backend().reset();
    // The duplicate is found regardless of case. Unlike a word of the main list, it makes the
    // result 0, even though кьоше is added in the same call.
    EXPECT_EQ(add_multi_new(cp("БАЛКОН\nкьоше")), 0);
    EXPECT_EQ(entries(LIST_B_BULGARIAN_NEW), (std::vector<std::string>{"балкон", "кьоше"}));
    EXPECT_EQ(box_texts(), (std::vector<std::string>{
                               "\"БАЛКОН\" вече съществува в потребителски списък. Няма нужда да "
                               "се добавя отново."}));
    EXPECT_EQ(add_multi_new(""), 0);
}

TEST_F(UserLists, AFullListRefusesAndItsNeighbourIsUnchanged) {
    // Four words fill the list to NEW_ROOM; the next one has no record left.
    EXPECT_EQ(add_multi_new(cp("а1\nа2\nа3\nа4")), 1);
    const std::string before = file("b_bulgarian_new.txt");
    platform::memory_backend().reset();
    EXPECT_EQ(add_multi_new(cp("а5")), 0);
    EXPECT_EQ(b_glob[LIST_B_BULGARIAN_NEW].count, NEW_ROOM);
    EXPECT_EQ(u8_of_cp(pool_[NEW_ROOM].key), "ти");
    EXPECT_EQ(b_glob[LIST_B_BULGARIAN_SECONDPART].count, 1);
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(
        boxes()[0], u16("\"а5\" не може да се добави: списъкът b_bulgarian_new е пълен."), nullptr);
    EXPECT_EQ(file("b_bulgarian_new.txt"), before);

    // The stress list at its room refuses before it asks.
    for (const char* w : {"б1", "б2", "б3", "б4"}) add_to_log_conc(cp(w), cp("б`"), 0, nullptr);
    platform::memory_backend().reset();
    // The rooms are separate: b_S_log2 still takes a word while b_S_log_conc is full. Its question
    // may leave a box behind, which is why the check below reads the last one.
    EXPECT_EQ(add_to_log2(cp("в1"), cp("в`1"), 1), 1);
    EXPECT_EQ(add_to_log_conc(cp("б5"), cp("б`"), 0, nullptr), 0);
    EXPECT_EQ(box_texts().back(), "\"б5\" не може да се добави: списъкът b_S_log_conc е пълен.");
}

TEST_F(UserLists, AnUnwritableDataFolderKeepsTheOldFileAndTheProgramGoesOn) {
    write("b_bulgarian_new.txt", "старо\r\n");
    write("b_bulgarian_new_old.txt", "по-старо\r\n");
    fs::permissions(folder_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // The superuser writes into any folder: names taken by folders stand in for its protection.
    if (::geteuid() == 0) {
        fs::permissions(folder_.path(), fs::perms::owner_all);
        // A folder that holds the name of the temporary file makes opening it fail. For the new
        // words the backup's name is blocked; for b_S_log2, which is saved without a backup here,
        // it is the name of the list's own file.
        for (const char* name : {"b_bulgarian_new_old.txt.tmp", "b_S_log2.txt.tmp"})
            fs::create_directory(folder_.path() / name);
    }
    const fs::path outer = fs::current_path();
    EXPECT_EQ(add_multi_new(cp("кьоше")), 0);
    // The 0 reports the failed save, not a refused word: the entry stays in memory, and a later
    // successful save writes it.
    EXPECT_EQ(entries(LIST_B_BULGARIAN_NEW), (std::vector<std::string>{"кьоше"}));
    ASSERT_EQ(boxes().size(), 1u);
    // The text is compared up to the point where "b_bulgarian_new.txt" and
    // "b_bulgarian_new_old.txt" part, so either name may appear.
    EXPECT_TRUE(u8(boxes()[0].text).starts_with("\r\nCannot open b_bulgarian_new"))
        << u8(boxes()[0].text);
    EXPECT_EQ(boxes()[0].caption, u"Oops!");
    EXPECT_EQ(file("b_bulgarian_new.txt"), "старо\r\n");
    EXPECT_EQ(fs::current_path(), outer);

    answer({platform::IDYES});
    EXPECT_EQ(add_to_log2(cp("дума"), cp("ду`ма"), 0), 0);
    EXPECT_EQ(entries(LIST_B_S_LOG2), (std::vector<std::string>{"дума ду`ма"}));
    EXPECT_TRUE(u8(boxes().back().text).starts_with("\r\nCannot open b_S_log2.txt"));
    EXPECT_FALSE(fs::exists(folder_.path() / "b_S_log2.txt"));
    EXPECT_EQ(fs::current_path(), outer);
}

// A save used to be flushed but never synced, a failed close did not stop the rename, and the
// backup was rewritten in place: now a save failing at any step leaves the list's file and its
// backup byte for byte.
TEST_F(UserLists, ASaveFailingAtAnyStepLeavesTheFileAndItsBackupAsTheyWere) {
    const struct {
        const char* name;
        SaveStep step;
    } steps[] = {{"open", SaveStep::open},
                 {"write", SaveStep::write},
                 {"sync", SaveStep::sync},
                 {"close", SaveStep::close},
                 {"rename", SaveStep::rename}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        platform::memory_backend().reset();
        // The word stays in memory after a failed save, so without emptying the list the second
        // round would stop at the duplicate and attempt no save.
        b_glob[LIST_B_BULGARIAN_NEW].count = 0;
        write("b_bulgarian_new.txt", "старо\r\n");
        write("b_bulgarian_new_old.txt", "по-старо\r\n");
        gl_failing_save_step = s.step;
        EXPECT_EQ(add_multi_new(cp("кьоше")), 0);
        gl_failing_save_step = SaveStep::none;
        EXPECT_EQ(file("b_bulgarian_new.txt"), "старо\r\n");
        EXPECT_EQ(file("b_bulgarian_new_old.txt"), "по-старо\r\n");
        // The two entries are the list's file and its backup, both written above; a leftover .tmp
        // file would make three.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()),
                  2)
            << "no temporary file is left";
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_TRUE(u8(boxes()[0].text).starts_with("\r\nCannot "));
    }
    // кьоше of the last failed round is still in the list, so one good save writes both words and
    // moves the old file into the backup.
    EXPECT_EQ(add_multi_new(cp("балкон")), 1);
    EXPECT_EQ(file("b_bulgarian_new.txt"), "балкон\r\nкьоше\r\n") << "what stayed in memory";
    EXPECT_EQ(file("b_bulgarian_new_old.txt"), "старо\r\n");
}

TEST_F(UserLists, OnlyTheFirstNewStressEntryOfARunAsksAndChangesAlwaysAsk) {
    platform::Window big;
    platform::Window status(&big, STATUS_LINE_CONTROL);
    answer({platform::IDYES});
    // The first word of the text is the key; "и още" is dropped. This is the first new entry of
    // the run, so it needs the scripted yes.
    EXPECT_EQ(add_to_log2(cp("дума  и още"), cp("ду`ма"), 1, &status), 1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(u8(boxes()[0].text),
              "(ИЗВЕЖДА СЕ САМО ВЕДНЪЖ НА СЕСИЯ) Искате ли да добавите \"дума\" във файла с "
              "потребителски ударения?\r\n\r\nБрой думи във файла: 0");
    EXPECT_EQ(boxes()[0].caption, u"Warning!");
    EXPECT_EQ(boxes()[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_EQ(boxes()[0].owner, nullptr);
    EXPECT_EQ(u8(status.caption()), "дума ду`ма 1");

    // No answer is scripted and the number of boxes stays 1: a second new word goes in unasked.
    EXPECT_EQ(add_to_log2(cp("вода"), cp("во`да"), 1), 1);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(file("b_S_log2.txt"), "вода во`да\r\nдума ду`ма\r\n");
    EXPECT_EQ(file("b_S_log2_old.txt"), "дума ду`ма\r\n");

    // A different value for a word already listed asks again, outside the once-per-run rule. After
    // a no the old value stays, so the same call can be repeated with a yes.
    answer({platform::IDNO});
    EXPECT_EQ(add_to_log2(cp("дума"), cp("дума`"), 1), 0);
    EXPECT_TRUE(
        u8(boxes().back().text).starts_with("Искате ли да актуализирате \"дума\" във файла"));
    answer({platform::IDYES});
    EXPECT_EQ(add_to_log2(cp("дума"), cp("дума`"), 1), 1);
    EXPECT_EQ(entries(LIST_B_S_LOG2), (std::vector<std::string>{"вода во`да", "дума дума`"}));
    EXPECT_TRUE(u8(boxes().back().text).starts_with("Искате ли да актуализирате"));
}

TEST_F(UserLists, TheSameStressValueChangesNothing) {
    answer({platform::IDYES});
    add_to_log2(cp("дума"), cp("ду`ма"), 1);
    // The file gets a text no save would produce; finding it intact proves that nothing was
    // written.
    write("b_S_log2.txt", "как си го оставил\r\n");
    // With a yes ready, the 0 cannot come from a declined question.
    answer({platform::IDYES});
    // Word and value are compared regardless of case: "ДУ`МА" equals the stored "ду`ма".
    EXPECT_EQ(add_to_log2(cp("ДУМА"), cp("ДУ`МА"), 1), 0);
    EXPECT_EQ(file("b_S_log2.txt"), "как си го оставил\r\n");

    add_to_log_conc(cp("1_на_брега"), cp("на` брега"), 1, nullptr);
    write("b_S_log_conc.txt", "как си го оставил\r\n");
    EXPECT_EQ(add_to_log_conc(cp("1_на_брега"), cp("на` брега"), 1, nullptr), 0);
    EXPECT_EQ(box_texts().back(), "\"1_на_брега\" Вече съществува в S_log_conc!");
    EXPECT_EQ(file("b_S_log_conc.txt"), "как си го оставил\r\n");
}

TEST_F(UserLists, WithoutBackupTheOldCopyStaysAsItWas) {
    write("b_S_log_conc.txt", "старо\r\n");
    write("b_S_log_conc_old.txt", "по-старо\r\n");
    // Backup is 0, so the file is replaced and the older copy is not touched. An entry without a
    // value becomes a line holding the key alone.
    EXPECT_EQ(add_to_log_conc(cp("1_на_брега"), "", 0, nullptr), 1);
    EXPECT_EQ(file("b_S_log_conc.txt"), "1_на_брега\r\n");
    EXPECT_EQ(file("b_S_log_conc_old.txt"), "по-старо\r\n");
    // No status line given: none is shown; no question for context entries.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(UserLists, AStressEntryKnownToAnotherSourceIsRefused) {
    EXPECT_EQ(add_to_log2_unless_known(cp("дом"), cp("до`м"), 1, cp("до`м (бг)"), nullptr), 0);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{
                               "Думата е открита в друг сет, не може да се добави към log2: до`м "
                               "(бг)"}));
    EXPECT_EQ(b_glob[LIST_B_S_LOG2].count, 0);
}

TEST_F(UserLists, OnlyANewStressEntryAsksTheOtherSourcesUnlessSuggestionsAreForced) {
    // The key is the first word of the first line: "  дом и още" followed by a second line gives
    // "дом".
    EXPECT_EQ(stress_log_word(cp("  дом и още\r\nвтори")), cp("дом"));
    EXPECT_TRUE(stress_log_asks_other_sources(cp("дом")));
    answer({platform::IDYES});
    ASSERT_EQ(add_to_log2(cp("дом"), cp("до`м"), 1), 1);
    EXPECT_FALSE(stress_log_asks_other_sources(cp("дом"))) << "already an entry";
    gl_ALLWAYS_SUGGEST = 1;
    // къща is no entry and would otherwise be asked about; the setting alone turns the answer to
    // false.
    EXPECT_FALSE(stress_log_asks_other_sources(cp("къща")));
}

TEST_F(UserLists, PastTheWarningCountEveryNewStressEntryWarnsAndStays) {
    std::vector<arl_rec> big_pool(STRESS_LOG_WARNING + 2, arl_rec{nullptr, nullptr});
    const std::string key = cp("а");
    // The records share one key, since the test needs the count and not distinct words; "я1" sorts
    // behind them.
    for (std::int32_t i = 0; i < STRESS_LOG_WARNING; ++i) big_pool[i] = {key.c_str(), nullptr};
    b_glob_rec& d = b_glob[LIST_B_S_LOG_CONC];
    d.items = big_pool.data();
    d.count = STRESS_LOG_WARNING;
    // Two records above the count, so the add meets the warning and not the full-list refusal.
    d.room = STRESS_LOG_WARNING + 2;
    EXPECT_EQ(add_to_log_conc(cp("я1"), cp("я`"), 0, nullptr), 1);
    EXPECT_EQ(d.count, STRESS_LOG_WARNING + 1);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{
                               "\"я1\" Вече 49900 конкатенации! Увеличи твърдия лимит от 50000 "
                               "думи на stress_log_conc в кода!"}));
}

}  // namespace
