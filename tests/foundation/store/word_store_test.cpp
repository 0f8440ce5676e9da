// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/word_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/store/builtin_data.h"
#include "foundation/store/codec.h"
#include "foundation/store/packed_check.h"
#include "foundation/store/ready_lists.h"
#include "foundation/files/settings.h"
#include "foundation/store/state.h"
#include "foundation/store/word_lists.h"
#include "platform/fatal.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Options the store reads by number.
constexpr int FIRST_LOAD_SWITCH = OPT_LOAD_ENGLISH_RTF;  // ... LOAD_AUDIO8
// load_everything steps from the first switch to this one by number, so the load switches must
// stay numbered without a gap. The switched-off cases further down name the same run as options 7
// to 12.
constexpr int LAST_LOAD_SWITCH = OPT_LOAD_AUDIO8;

// Large enough for a plain run of one-record lists. The spare rooms of the b_glob lists alone take
// 7 × 5,000 + 3 × 50,000 = 185,000 records, and the 635 corpus sets take 101 each, about 64,000
// more. A bigger spare room in the store may need a bigger number here.
constexpr std::int32_t POOL = 300'000;
// Sentence pairs live in a pool of their own, counted apart from POOL. In a plain run a table of
// one pair takes 101 places, its pair and 100 spare ones.
constexpr std::int32_t SENTENCE_POOL = 40'000;

using test::write_file;

// The fixtures folder, found from the folder the tests start in (tests/foundation/store).
fs::path fixtures_folder;

// The check on the text is not a fatal one: on a missing fixture the test is marked failed but
// goes on with an empty string, so later failures in the same test may only follow from this one.
std::string store_fixture(std::string_view name) {
    std::string text = test::read_file(fixtures_folder / name);
    EXPECT_FALSE(text.empty()) << "run from tests/foundation/store, where the fixtures are";
    return text;
}

// Writes straight into the option table, without reading a settings file, so a change counts from
// the next fill_arl_arrays on.
void set_option(int number, std::int32_t value) {
    OP[static_cast<std::size_t>(number)].value = value;
}

// The store's globals, a data folder of its own as the current folder, pools sized as start-up
// sizes them.
class WordStore : public test::StateTest<reset_store_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // Tests ask for fixtures after the current folder has moved to the data folder, so the
        // path is built from the outer folder and kept in a global that store_fixture can reach.
        fixtures_folder = temp_.outer() / "fixtures" / "store";
        fs::current_path(data_);
        size_pools(POOL, SENTENCE_POOL);
    }

    // Sets the two size options and the two pools together. They have to agree, because the error
    // for a full pool quotes the option's value. Tests that reset the store and load again call
    // this in between.
    static void size_pools(std::int32_t records, std::int32_t pairs) {
        set_option(OPT_MAX_TOKENS_IN_ALL_DICTIONARIES, records);
        set_option(OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES, pairs);
        // The assignment blanks the whole pool, not just its new part. Tests that expect a null
        // key in a record not yet read depend on no text of an earlier load being left there.
        arl.assign(static_cast<std::size_t>(records), arl_rec{});
        arl3.assign(static_cast<std::size_t>(pairs), arl3_rec{});
        // arl_nd and arl3_nd are the indexes of the next free record in their pools. At 0 the next
        // load starts with the pool's first record.
        arl_nd = 0;
        arl3_nd = 0;
    }

    // Turns on the run of numbered switches and the Bulgarian-English pairs. Other options, such
    // as OPT_LOAD_BG, keep the value they have. A test that wants one list off must clear its
    // switch after this call, or the loop sets it again.
    static void load_everything() {
        for (int n = FIRST_LOAD_SWITCH; n <= LAST_LOAD_SWITCH; ++n) set_option(n, 1);
        set_option(OPT_LOAD_B_BULGARIAN_ENGLISH, 1);
    }

    // Must stay declared before data_: members are initialized in order of declaration, and data_
    // takes its path from this object.
    test::TempFolder temp_{"word_store_test"};
    const fs::path data_ = temp_.path();
};

// Every list of the store gets a file whose one record names the list, as the run reads it: plain
// files (maintainer runs; corpus folder "c") or packed ones (normal runs; corpus folder "__c").
// The lists the user edits are written plain only, since every run reads them plain.
void write_one_record_per_list(const fs::path& data, int packed) {
    // Writes the same text in one of two forms. For the name b_capit the plain file is
    // b_capit.txt, and the packed one is _b_capit.d with the text inside a container.
    const auto put = [&](const fs::path& folder, std::string_view name, const std::string& text,
                         bool plain) {
        if (plain)
            write_file(folder / (std::string(name) + ".txt"), text);
        else
            write_file(folder / ("_" + std::string(name) + ".d"), pack_container(text));
    };
    // The corpus sets and the sentence tables go into this subfolder, the b_glob and m_glob lists
    // into the data folder itself. A file put on the wrong side would not be found where the load
    // looks for it.
    const fs::path corpus = data / (packed ? "__c" : "c");
    for (int n = 0; n < B_GLOB_CT; ++n) {
        // These lists get their plain file even when packed is 1. The last condition takes a whole
        // run of list numbers, so a list added between the two ends counts as a user list here
        // too.
        const bool user_list =
            n == LIST_B_BULGARIAN_CUSTOM || n == LIST_B_S_LOG2 || n == LIST_B_S_LOG_CONC ||
            (n >= LIST_B_ENGLISH_TESTED_EASY && n <= LIST_B_ENGLISH_TESTED_SESSION_HARD);
        // Key and value both carry the list's number: list 11 gets the record "key_b11 11". A list
        // loaded at the wrong index therefore shows up by its first key.
        put(data, b_glob[n].name, "key_b" + std::to_string(n) + " " + std::to_string(n) + "\r\n",
            packed == 0 || user_list);
    }
    // The key is made from the name and not from the index, because from 25 on two entries share
    // one file name: 25 and 26 both read "a". The second write then puts the same text in the file
    // again, and both entries can expect the same key.
    for (int n = 0; n < M_GLOB_CT; ++n)
        put(data, m_glob[n].name, "key_" + std::string(m_glob[n].name) + "\n", packed == 0);
    for (int n = 0; n < C_GLOB_CT; ++n)
        put(corpus, c_glob[n].name, "key_c" + std::to_string(n) + " " + test::cp("стойност") + "\n",
            packed == 0);
    // Numbers the tables across the bulk tables and the arrays, starting at 0. expect_layout
    // counts the same way, so the order of the loops below and of those in expect_layout must stay
    // equal.
    int t = 0;
    const auto put_table = [&](const cs_glob_rec& d) {
        put(corpus, d.name,
            "Sentence_" + std::to_string(t++) + ". " + test::cp("Изречение.") + "\n", packed == 0);
    };
    for (const cs_glob_rec& d : cs_glob_bulk) put_table(d);
    for (cs_array* tables : cs_arrays_in_order())
        for (const cs_glob_rec& d : *tables) put_table(d);
}

// Gives an empty string for a list that was not loaded or has no records, so a comparison fails
// with a readable message and no null pointer is followed. The auto parameter lets it serve the
// b_glob, c_glob and m_glob descriptors alike.
std::string first_key(const auto& d) {
    return d.items == nullptr || d.count == 0 ? "" : std::string(d.items[0].key);
}

// What the whole load must look like: every list at its number, each slice right after the one
// before it, spare room as the run's kind gives it.
void expect_layout(int packed) {
    // The place where the next list must start. It moves on by the room of each loaded list, so
    // the loops below check that the slices follow one another without gap or overlap and without
    // relying on fixed addresses.
    const arl_rec* next = arl.data();
    for (int n = 0; n < B_GLOB_CT; ++n) {
        SCOPED_TRACE(testing::Message() << "b_glob " << n << " " << b_glob[n].name);
        const b_glob_rec& d = b_glob[n];
        // A file was written for this list as for the others, and the load must still leave it
        // alone. It takes no room, so next stays where it was and the following list is expected
        // at the same place.
        if (n == LIST_B_TRANS) {
            EXPECT_EQ(d.items, nullptr);
            EXPECT_EQ(d.count, 0);
            continue;
        }
        EXPECT_EQ(d.items, next);
        // The fatal check leaves expect_layout at once, since first_key and the position of the
        // next list make little sense after a wrong count. The calling test still runs on.
        ASSERT_EQ(d.count, 1);
        // The sorted pair list is a copy of the unsorted one. Its first key must be that of the
        // unsorted list's file, although a file with a key of its own number was written as well.
        const int from = n == LIST_B_BULGARIAN_ENGLISH ? LIST_B_BULGARIAN_ENGLISH_UNSORTED : n;
        EXPECT_EQ(first_key(d), "key_b" + std::to_string(from));
        // Spare records that follow a list's own, for additions during the run. With one record,
        // list 13 has a room of 5,001, list 15 one of 50,001, and a list without spare room
        // exactly 1. These numbers do not depend on the kind of run.
        const int spare = (n == 13 || n == 14 || (n >= 106 && n <= 110)) ? 5000
                          : (n == 15 || n == 44 || n == 46)              ? 50000
                                                                         : 0;
        EXPECT_EQ(d.room, 1 + spare);
        // Steps over the room and not the count, since the spare records belong to the list
        // before. List 14 is thus expected 5,001 records after list 13, not one record after it.
        next = d.items + d.room;
    }
    // For the corpus sets and the sentence tables the spare room does depend on the run: 20
    // records in a packed run, 100 in a plain one.
    const int corpus_spare = packed ? 20 : 100;
    for (int n = 0; n < C_GLOB_CT; ++n) {
        SCOPED_TRACE(testing::Message() << "c_glob " << n << " " << c_glob[n].name);
        EXPECT_EQ(c_glob[n].items, next);
        EXPECT_EQ(c_glob[n].count, 1);
        EXPECT_EQ(first_key(c_glob[n]), "key_c" + std::to_string(n));
        EXPECT_EQ(c_glob[n].room, 1 + corpus_spare);
        next = c_glob[n].items + c_glob[n].room;
    }
    // The m_glob lists come last in the record pool, after the corpus sets, although their files
    // are in the data folder beside those of b_glob.
    for (int n = 0; n < M_GLOB_CT; ++n) {
        SCOPED_TRACE(testing::Message() << "m_glob " << n << " " << m_glob[n].name);
        EXPECT_EQ(m_glob[n].items, next);
        EXPECT_EQ(first_key(m_glob[n]), "key_" + std::string(m_glob[n].name));
        EXPECT_EQ(m_glob[n].room, 1 + (packed ? 20 : 500));
        next = m_glob[n].items + m_glob[n].room;
    }
    // The next free index must lie behind the spare room of the last list, not just behind its
    // last record.
    EXPECT_EQ(arl_nd, next - arl.data());

    // The sentence tables are checked in the same way in their own pool, so the walk starts again
    // from that pool's first pair.
    const arl3_rec* next3 = arl3.data();
    int t = 0;
    const auto check_table = [&](const cs_glob_rec& d) {
        SCOPED_TRACE(testing::Message() << "sentence table " << d.name);
        EXPECT_EQ(d.items, next3);
        // Inside the lambda a fatal check leaves only the lambda. t and next3 are then not moved
        // on, so the tables after a bad one fail as well; the first failure reported is the one to
        // look at.
        ASSERT_EQ(d.count, 1);
        // The file has "Sentence_0." with a full stop, while the pair holds "Sentence_0": the
        // final mark is split off from the sentence when the table is read.
        EXPECT_EQ(std::string(d.items[0].en), "Sentence_" + std::to_string(t++));
        EXPECT_EQ(d.room, 1 + corpus_spare);
        next3 = d.items + d.room;
    };
    // The bulk tables take the front of the pool and the arrays follow in the order of
    // cs_arrays_in_order, the same order in which their files were written.
    for (const cs_glob_rec& d : cs_glob_bulk) check_table(d);
    for (cs_array* tables : cs_arrays_in_order())
        for (const cs_glob_rec& d : *tables) check_table(d);
    EXPECT_EQ(arl3_nd, next3 - arl3.data());
}

TEST_F(WordStore, EveryListLoadsAtItsNumberInBothKindsOfRun) {
    for (const int packed : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "packed " << packed);
        // The two kinds of run get folders of their own, run0 and run1, so that a packed run
        // cannot pass by picking up plain files of the round before.
        const fs::path data = data_ / ("run" + std::to_string(packed));
        write_one_record_per_list(data, packed);
        fs::current_path(data);
        // Twice, with a reset between: nothing of the first load may leak into the second.
        for (int round = 0; round < 2; ++round) {
            reset_store_state();
            size_pools(POOL, SENTENCE_POOL);
            load_everything();
            // Reads the corpus files in a subfolder, which is why the current folder is checked
            // again once it returns.
            fill_arl_arrays(packed);
            expect_layout(packed);
            EXPECT_EQ(fs::current_path(), data) << "the data folder is current again";
            // The flag stays 0 because c or __c exists under the data folder. The test without a
            // corpus folder expects 1.
            EXPECT_EQ(gl_fg_c_folder_missing, 0);
        }
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_F(WordStore, ListFourteenStartsFiveThousandRecordsAfterListThirteen) {
    write_file("b_bulgarian_custom.txt", "a\nb\nc\n");
    write_file("b_bulgarian_custom2.txt", "x\n");
    write_file("b_S_log2.txt", "p\nq\n");
    write_file("b_S_log3.txt", "r\n");
    for (const int packed : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "packed " << packed);
        reset_store_state();
        size_pools(POOL, SENTENCE_POOL);
        fill_arl_arrays(packed);
        // List 13 has three records here, so its spare room begins after them: 3 + 5,000 = 5,003
        // records from its start to the start of list 14. List 44 has two, which puts list 45 at 2
        // + 50,000 = 50,002.
        EXPECT_EQ(b_glob[14].items, b_glob[13].items + 3 + 5000);
        EXPECT_EQ(b_glob[45].items, b_glob[44].items + 2 + 50000);
        EXPECT_EQ(b_glob[13].count, 3);
        EXPECT_EQ(b_glob[13].room, 5003);
    }
}

// A normal run used to read the tested-word lists packed, so the vocabulary test's first addition
// wrote a file without the words of earlier runs.
TEST_F(WordStore, TestedWordListsAreReadFromTheirPlainFilesInEveryRun) {
    write_file("b_english_tested_easy.txt", "fish 2\r\nwater 1\r\n");
    write_file("b_english_tested_session_hard.txt", "person\r\n");
    // Only the .txt files exist here. The packed round passes only if it reads these lists from
    // them too.
    for (const int packed : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "packed " << packed);
        reset_store_state();
        size_pools(POOL, SENTENCE_POOL);
        fill_arl_arrays(packed);
        ASSERT_EQ(b_glob[LIST_B_ENGLISH_TESTED_EASY].count, 2);
        EXPECT_STREQ(b_glob[LIST_B_ENGLISH_TESTED_EASY].items[0].value, "2");
        ASSERT_EQ(b_glob[LIST_B_ENGLISH_TESTED_SESSION_HARD].count, 1);
        // A line with nothing but a key gives a null value, not an empty string. Code that reads
        // values has to test for that, as english_type_value below does.
        EXPECT_EQ(b_glob[LIST_B_ENGLISH_TESTED_SESSION_HARD].items[0].value, nullptr);
        // No file was written for this list. It still gets its full spare room, 0 + 5,000, so that
        // words can be added to a list that starts out empty.
        EXPECT_EQ(b_glob[LIST_B_ENGLISH_TESTED_SESSION].room, 5000);
    }
}

TEST_F(WordStore, EnglishEditionLoadsOnlyItsOwnLists) {
    write_one_record_per_list(data_, 0);
    load_everything();
    // Set after load_everything on purpose: the switches are on and the files are there, so what
    // stays empty does so because of the edition and nothing else.
    gl_ENGLISH_VERSION = 1;
    fill_arl_arrays(0);
    for (int n = 0; n < B_GLOB_CT; ++n) {
        SCOPED_TRACE(b_glob[n].name);
        const bool loads = n == 13 || n == 99 || n == 101;
        EXPECT_EQ(b_glob[n].count, loads ? 1 : 0);
        // A list the edition leaves out has a null place, not an empty slice of the pool.
        EXPECT_EQ(b_glob[n].items == nullptr, !loads);
    }
    for (const c_glob_rec& d : c_glob) EXPECT_EQ(d.count, 0) << d.name;
    for (const cs_glob_rec& d : cs_glob_bulk) EXPECT_EQ(d.count, 0) << d.name;
    for (cs_array* tables : cs_arrays_in_order())
        for (const cs_glob_rec& d : *tables) EXPECT_EQ(d.count, 0) << d.name;
    // With no sentence table loaded, not even spare room may be taken from the sentence pool.
    EXPECT_EQ(arl3_nd, 0);
    // The first 25 lists of m_glob load in this edition. Those from 25 on, which read the files
    // "a" and "b", do not.
    for (int n = 0; n < M_GLOB_CT; ++n) EXPECT_EQ(m_glob[n].count, n < 25 ? 1 : 0) << n;
    EXPECT_EQ(gl_fg_c_folder_missing, 0);
}

TEST_F(WordStore, SwitchedOffListsAreEmptyAndFindNothing) {
    write_one_record_per_list(data_, 0);
    // One switch and the lists it governs, given as indexes into b_glob and m_glob. A switch may
    // govern several lists that are not neighbours: option 9 turns off 79, 83 and 84.
    struct Case {
        const char* name;
        int option;
        std::vector<int> b_lists;
        std::vector<int> m_lists;
    };
    const Case cases[] = {
        {"OPT_LOAD_B_CORPUS", OPT_LOAD_B_CORPUS, {3}, {}},
        {"OPT_LOAD_B_BULGARIAN", OPT_LOAD_B_BULGARIAN, {11}, {}},
        {"LOAD_ENGLISH_RTF", 7, {89}, {}},
        {"LOAD_BULGARIAN_RTF", 8, {90}, {}},
        {"LOAD_ENGLISH_AUDIO0", 9, {79, 83, 84}, {}},
        {"LOAD_ENGLISH_AUDIO1", 10, {80}, {}},
        {"LOAD_ENGLISH_AUDIO2", 11, {81}, {}},
        {"LOAD_AUDIO8", 12, {87, 88}, {}},
        {"OPT_LOAD_WL_ENGLISH2", OPT_LOAD_WL_ENGLISH2, {}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_store_state();
        size_pools(POOL, SENTENCE_POOL);
        load_everything();
        // Has to come after load_everything, which would turn options 7 to 12 on again, and before
        // the load, which reads the switch.
        set_option(c.option, 0);
        fill_arl_arrays(0);
        for (const int n : c.b_lists) {
            EXPECT_EQ(b_glob[n].count, 0) << n;
            // A list behind one of these switches has a null place. find_in_list must cope with
            // that and answer null, so callers need not know whether a list was switched off.
            EXPECT_EQ(b_glob[n].items, nullptr) << n;
            EXPECT_EQ(find_in_list(b_glob[n], "key_b" + std::to_string(n)), nullptr) << n;
        }
        for (const int n : c.m_lists) {
            EXPECT_EQ(m_glob[n].count, 0) << n;
            EXPECT_EQ(find_in_list(m_glob[n], "key_" + std::string(m_glob[n].name)), nullptr) << n;
        }
        // A switched-off list takes no room: the next loaded list starts where it would have.
        for (const int n : c.b_lists) {
            // The check needs a loaded neighbour on both sides. With option 9 off, list 79 is
            // checked between 78 and 80, while 83 and 84 are passed over because each is the
            // other's empty neighbour. The range test comes first so that the last list does not
            // index past the array.
            if (n + 1 >= B_GLOB_CT || b_glob[n + 1].items == nullptr ||
                b_glob[n - 1].items == nullptr)
                continue;
            EXPECT_EQ(b_glob[n + 1].items, b_glob[n - 1].items + b_glob[n - 1].room) << n;
        }
        EXPECT_NE(find_in_list(b_glob[LIST_B_EASY], "KEY_B1"), nullptr)
            << "found without regard to case";
    }
}

TEST_F(WordStore, UnsortedListsKeepFileOrderAndListSeventySixIsTheirSortedCopy) {
    // One fixture, with the keys zebra, apple, Mango, apple in that order, goes into three files,
    // so the differences checked below come from how each list is read and not from its text.
    write_file("b_bulgarian_english_unsorted.txt", store_fixture("english_unsorted.txt"));
    write_file("b_bulgarian_two_letters.txt", store_fixture("english_unsorted.txt"));
    write_file("a.txt", store_fixture("english_unsorted.txt"));
    // Without this switch lists 75 and 76 are left empty, as a later test checks, and there would
    // be nothing to compare.
    set_option(OPT_LOAD_B_BULGARIAN_ENGLISH, 1);
    // The notice about an unsorted file goes to stderr. It is captured around the load alone, so
    // that its whole text can be compared.
    testing::internal::CaptureStderr();
    fill_arl_arrays(0);
    const std::string notices = testing::internal::GetCapturedStderr();

    // Writes a record as key=value and a missing value as NULL, so that a key without a value and
    // one with an empty value would look different.
    const auto keys = [](const auto& d) {
        std::vector<std::string> out;
        for (const arl_rec& r : list_records(d))
            out.push_back(std::string(r.key) + "=" + (r.value ? r.value : "NULL"));
        return out;
    };
    const std::vector<std::string> file_order = {
        "zebra=" + test::cp("зебра"), "apple=" + test::cp("ябълка"), "Mango=" + test::cp("манго"),
        "apple=" + test::cp("алое")};
    // Keys are compared without regard to case, which puts Mango between apple and zebra. The two
    // apple records have equal keys, and their values decide: the one that came last in the file
    // moves to the front.
    const std::vector<std::string> sorted = {
        "apple=" + test::cp("алое"), "apple=" + test::cp("ябълка"), "Mango=" + test::cp("манго"),
        "zebra=" + test::cp("зебра")};
    EXPECT_EQ(keys(b_glob[LIST_B_BULGARIAN_ENGLISH_UNSORTED]), file_order);
    EXPECT_EQ(keys(b_glob[LIST_B_BULGARIAN_TWO_LETTERS]), file_order);
    EXPECT_EQ(keys(m_glob[26]), file_order);
    EXPECT_EQ(keys(b_glob[LIST_B_BULGARIAN_ENGLISH]), sorted);
    EXPECT_EQ(keys(m_glob[25]), sorted);
    // The whole text is compared, so a second notice would fail the test. Lists read in file order
    // give none, and neither does the making of list 76. The brackets name the first neighbouring
    // pair found out of order.
    EXPECT_EQ(notices, "a.txt NOT SORTED, sorting (zebra > apple)\r\n")
        << "only the sorted read of a.txt is checked";

    // The copy shares the strings of list 75 and has a slice of its own right after it.
    const b_glob_rec& from = b_glob[LIST_B_BULGARIAN_ENGLISH_UNSORTED];
    const b_glob_rec& to = b_glob[LIST_B_BULGARIAN_ENGLISH];
    EXPECT_EQ(to.items, from.items + from.room);
    // This compares the pointers, not the letters. zebra is first in the file and last in the
    // sorted copy, and both records must point to the same string.
    EXPECT_EQ(to.items[3].key, from.items[0].key);
    // Four records and no spare ones: the copy has no room for additions.
    EXPECT_EQ(to.room, 4);
}

// List 76 is in the order a stable sort by key and value gives, where the keys share their first
// bytes, end within them or differ only in case, and where equal records keep the file order.
TEST_F(WordStore, ListSeventySixKeepsTheStableOrderOfKeysThatShareTheirFirstBytes) {
    write_file("b_bulgarian_english_unsorted.txt",
               test::cp("abcdeZ 1\r\nabcde 2\r\nABCDEa 3\r\nabcd 4\r\nabcde\r\nApple x\r\n"
                        "apple X\r\napple\r\nabcdea 0\r\nяке 5\r\nёж 1\r\nЁж 0\r\n"));
    set_option(OPT_LOAD_B_BULGARIAN_ENGLISH, 1);
    fill_arl_arrays(0);
    std::vector<std::string> got;
    for (const arl_rec& r : list_records(b_glob[LIST_B_BULGARIAN_ENGLISH]))
        got.push_back(test::u8_of_cp(std::string(r.key) + "=" + (r.value ? r.value : "NULL")));
    // A shorter key comes before a longer one that begins with it, and a missing value before any
    // other. abcdea and ABCDEa are equal keys, so 0 goes before 3. "Apple x" and "apple X" are
    // equal in key and value once case is ignored, and so they keep the order of the file.
    const std::vector<std::string> expected = {"abcd=4",   "abcde=NULL", "abcde=2",    "abcdea=0",
                                               "ABCDEa=3", "abcdeZ=1",   "apple=NULL", "Apple=x",
                                               "apple=X",  "Ёж=0",       "ёж=1",       "яке=5"};
    EXPECT_EQ(got, expected);
}

TEST_F(WordStore, WithoutTheEnglishPairsSwitchBothPairListsAreEmptySlices) {
    write_file("b_bulgarian_english_unsorted.txt", store_fixture("english_unsorted.txt"));
    fill_arl_arrays(0);
    // The file is there but the switch is not set. Unlike the lists in the switched-off test,
    // which have a null place, these two have a place in the pool with no room. A null test on
    // items does not tell whether these lists were loaded.
    for (const int n : {LIST_B_BULGARIAN_ENGLISH_UNSORTED, LIST_B_BULGARIAN_ENGLISH}) {
        EXPECT_EQ(b_glob[n].count, 0);
        EXPECT_NE(b_glob[n].items, nullptr) << "an empty slice at the pool's next free record";
        EXPECT_EQ(b_glob[n].room, 0);
    }
    EXPECT_EQ(b_glob[LIST_B_BULGARIAN_ENGLISH].items,
              b_glob[LIST_B_BULGARIAN_ENGLISH_UNSORTED].items);
}

// Neither c nor __c exists here. The corpus sets and tables are then looked for in the data
// folder, and their room is the count plus one, where it would otherwise be the count plus 100 or
// 20.
TEST_F(WordStore, MissingCorpusFolderGivesOneSpareRecordAndReadsTheDataFolder) {
    write_file("c_c11.txt", "another two\nkey one\n");
    write_file("cs_11.txt", "Hello. " + test::cp("Здравей.") + "\n");
    for (const int packed : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "packed " << packed);
        reset_store_state();
        size_pools(POOL, SENTENCE_POOL);
        // The packed files are added just before the packed round. The plain round has already run
        // by then and saw plain files alone.
        if (packed) {
            write_file("_c_c11.d", pack_container("another two\nkey one\n"));
            write_file("_cs_11.d", pack_container("Hello. " + test::cp("Здравей.") + "\n"));
        }
        fill_arl_arrays(packed);
        EXPECT_EQ(gl_fg_c_folder_missing, 1);
        EXPECT_EQ(c_glob[0].count, 2);
        // The key is the first word of the line, "another"; "two" is its value. The search ignores
        // case here as in the other lists.
        EXPECT_NE(find_in_list(c_glob[0], "ANOTHER"), nullptr);
        EXPECT_EQ(cs_glob[0].count, 1);
        // Fatal checks, so that one wrong rule for the spare room stops the test at the first set
        // and does not print a failure for hundreds of them.
        for (const c_glob_rec& d : c_glob) ASSERT_EQ(d.room, d.count + 1) << d.name;
        for (const cs_glob_rec& d : cs_glob_bulk) ASSERT_EQ(d.room, d.count + 1) << d.name;
        for (cs_array* tables : cs_arrays_in_order())
            for (const cs_glob_rec& d : *tables) ASSERT_EQ(d.room, d.count + 1) << d.name;
        EXPECT_EQ(fs::current_path(), data_);
    }
}

TEST_F(WordStore, BadListFilesGiveEmptyOrRepairedListsAndTheLoadGoesOn) {
    write_file("b_capit.txt", "");
    write_file("b_easy.txt", store_fixture("unsorted.txt"));
    // A sound container, which is then cut in half and given an ending of its own. The plain round
    // does not look at the damaged file; the packed round must notice it and drop the list.
    const std::string packed = pack_container("one\ntwo\nthree\n");
    // A packed file cut short: the stated length cannot be reached.
    write_file("_b_en_bg.d", packed.substr(0, packed.size() / 2) + " 14");
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "packed " << kind);
        reset_store_state();
        size_pools(POOL, SENTENCE_POOL);
        // The message boxes are counted separately for each round, so those of the round before
        // must not be left over.
        platform::memory_backend().reset();
        testing::internal::CaptureStderr();
        fill_arl_arrays(kind);
        const std::string notices = testing::internal::GetCapturedStderr();
        if (kind == 1) {
            // Packed run: b_capit and b_easy have no packed file; b_en_bg is damaged.
            EXPECT_EQ(b_glob[LIST_B_CAPIT].count, 0);
            // Exactly one box, although several lists have no packed file in this round: a missing
            // file passes without a word, and a damaged one is reported.
            ASSERT_EQ(boxes().size(), 1u);
            // The box names the list by its plain file name even though the damaged file is the
            // packed one. Just the beginning is compared, because details of the damage follow in
            // the brackets.
            EXPECT_TRUE(boxes()[0].text.starts_with(u"The word list b_en_bg.txt is damaged ("))
                << test::u8(boxes()[0].text);
            EXPECT_EQ(b_glob[LIST_B_EN_BG].count, 0) << "no plain copy: nothing of it is used";
        } else {
            EXPECT_EQ(b_glob[LIST_B_CAPIT].count, 0) << "an empty file is an empty list";
            // An empty file still gives the list a place in the pool, so count and not items tells
            // that nothing was read.
            EXPECT_NE(b_glob[LIST_B_CAPIT].items, nullptr);
            EXPECT_EQ(b_glob[LIST_B_EASY].count, 3);
            EXPECT_EQ(std::string(b_glob[LIST_B_EASY].items[0].key), "alpha");
            EXPECT_EQ(notices, "b_easy.txt NOT SORTED, sorting (gamma > alpha)\r\n");
            EXPECT_EQ(b_glob[LIST_B_EN_BG].count, 0) << "a missing plain file is an empty list";
            EXPECT_TRUE(boxes().empty());
        }
        // Holds in both rounds. Whether the list was missing or damaged, the next one starts
        // directly behind the records it kept, and no place is lost to a failed read.
        EXPECT_EQ(b_glob[LIST_B_CORPUS].items,
                  b_glob[LIST_B_EN_BG].items + b_glob[LIST_B_EN_BG].count);
    }
}

TEST_F(WordStore, ListLargerThanThePoolEndsTheProgramNamingTheOption) {
    std::string big;
    // Gives word1000 to word1049. The four-digit numbers keep the lines in sorted order, so the
    // list has one thing wrong with it: 50 records for a pool of 40.
    for (int i = 0; i < 50; ++i) big += "word" + std::to_string(1000 + i) + "\n";
    write_file("b_capit.txt", big);
    // This also sets the option to 40, the number the error box must show.
    size_pools(40, SENTENCE_POOL);
    try {
        // In the tests the end of the program arrives as a FatalExit exception, which lets the
        // test look at the exit code and the box afterwards. If the load returns normally, FAIL
        // marks that as the error.
        fill_arl_arrays(0);
        FAIL() << "the pool cannot hold the list";
    } catch (const platform::FatalExit& e) {
        EXPECT_EQ(e.code, -1);
    }
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0],
                           u"The option \"MAX_TOKENS_IN_ALL_DICTIONARIES\" (40) is not big enough. "
                           u"Put a bigger value in settings.txt and try again. Now exiting...\r\n",
                           nullptr);
}

TEST_F(WordStore, SortedEnglishCopyThatDoesNotFitEndsTheProgram) {
    write_file("b_bulgarian_english_unsorted.txt", store_fixture("english_unsorted.txt"));
    set_option(OPT_LOAD_B_BULGARIAN_ENGLISH, 1);
    // Lists 13, 14 and 15 reserve 60,000 records before list 75; its 4 records fit, their copy not.
    size_pools(60'007, SENTENCE_POOL);
    try {
        fill_arl_arrays(0);
        FAIL() << "the copy of list 75 does not fit";
    } catch (const platform::FatalExit& e) {
        EXPECT_EQ(e.code, -1);
    }
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(
        boxes()[0].text.starts_with(u"The option \"MAX_TOKENS_IN_ALL_DICTIONARIES\" (60007)"));
    EXPECT_EQ(b_glob[LIST_B_BULGARIAN_ENGLISH].count, 0) << "nothing was copied past the pool";
}

// A spare room that reaches past the pool's end is cut there: an adder of the list can never
// write into memory that is not the pool's, and the next list's records end the program instead.
TEST_F(WordStore, SpareRoomStopsAtThePoolsEnd) {
    write_file("b_bulgarian_custom.txt", "a\nb\n");
    size_pools(1'000, SENTENCE_POOL);
    // The load must return normally. Lists without records that come after the pool is used up
    // take nothing from it and so do not end the program.
    fill_arl_arrays(0);
    EXPECT_EQ(b_glob[13].count, 2);
    // The lists before 13 are empty, so list 13 starts at record 0. Its 2 records and 5,000 spare
    // ones would reach record 5,002, and the room is cut to the pool's 1,000.
    EXPECT_EQ(b_glob[13].items + b_glob[13].room, arl.data() + arl.size());
    EXPECT_EQ(arl_nd, 1'000);
    // List 13 has taken the pool up to its end, so list 14 starts there with no room. It has no
    // records in this round, and so this is no error.
    EXPECT_EQ(b_glob[14].room, 0);

    reset_store_state();
    size_pools(1'000, SENTENCE_POOL);
    write_file("b_bulgarian_custom2.txt", "x\n");
    // The file of list 13 is still in the folder, so its spare room fills the pool again. The
    // single record of list 14 now finds no place, and the load has to end the program.
    EXPECT_THROW(fill_arl_arrays(0), platform::FatalExit);
}

TEST_F(WordStore, SentencePoolTooSmallEndsTheProgramNamingItsOption) {
    // With the folder in place the table is read from c and the rules for a missing corpus folder
    // do not apply.
    fs::create_directories("c");
    write_file("c/cs_11.txt", "One. " + test::cp("Едно.") + "\nTwo. " + test::cp("Две.") + "\n");
    size_pools(POOL, 2);
    EXPECT_THROW(fill_arl_arrays(0), platform::FatalExit);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(
        boxes()[0].text.starts_with(u"The option \"MAX_TOKENS_IN_SENTENCE_DICTIONARIES\" (2)"));
}

TEST_F(WordStore, BuiltInDataStandsInForMissingFiles) {
    const std::string text = test::cp("круша\nябълка 12\n");
    // hex_b keeps a bare pointer into this string. It has to live, unchanged, until the last load
    // that uses it, which is the second one at the end of the test.
    const std::string container = pack_container(text);
    register_builtin_lists();
    // The entries are set after register_builtin_lists, so that the registration cannot replace
    // them. Pointer and size are separate arrays and must be set together for the same list.
    hex_b[LIST_B_BULGARIAN] = container.c_str();
    hex_b_sz[LIST_B_BULGARIAN] = container.size();
    hex_b[LIST_B_CAPIT] = "123456789";
    // One byte short of the smallest size that counts as data. The list must come out empty, and
    // no box may call it damaged, as the last check of this half makes sure.
    hex_b_sz[LIST_B_CAPIT] = 9;
    fill_arl_arrays(1);
    EXPECT_EQ(b_glob[LIST_B_BULGARIAN].count, 2);
    // The search ignores case for Cyrillic letters too: the built-in list has the word in small
    // letters.
    const arl_rec* r = find_in_list(b_glob[LIST_B_BULGARIAN], test::cp("ЯБЪЛКА"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::string(r->value), "12");
    EXPECT_EQ(b_glob[LIST_B_CAPIT].count, 0) << "a size below 10 holds no data";
    EXPECT_EQ(b_glob[LIST_B_BULGARIAN_CUSTOM].count, 0) << "list 13 has no built-in data";
    EXPECT_TRUE(boxes().empty());

    // A file of the list wins over the built-in data.
    reset_store_state();
    size_pools(POOL, SENTENCE_POOL);
    register_builtin_lists();
    hex_b[LIST_B_BULGARIAN] = container.c_str();
    hex_b_sz[LIST_B_BULGARIAN] = container.size();
    // The file's text differs from the built-in one, so the first key tells which of the two was
    // used.
    write_file("_b_bulgarian.d", pack_container("from_file\n"));
    fill_arl_arrays(1);
    EXPECT_EQ(first_key(b_glob[LIST_B_BULGARIAN]), "from_file");
}

// ---- fix_english_types ----

int fake_find_type(std::string_view name) {
    // Stands in for the lookup that fix_english_types is given, so no paradigm data has to be
    // loaded. It turns a row's name into a number: "41" gives 103. The answer for "1" is 0, which
    // is a real result; -1 is the one that means not found.
    if (name == "1") return 0;
    if (name == "41") return 103;
    if (name == "188") return 480;
    return -1;
}

// A key that is not in the list and a key without a value both come out as "NULL". A test that has
// to tell the two apart must look at the record itself.
std::string english_type_value(std::string_view key) {
    const arl_rec* r = find_in_list(b_glob[LIST_B_ENGLISH_TYPES], key);
    return r == nullptr || r->value == nullptr ? std::string("NULL") : std::string(r->value);
}

TEST_F(WordStore, EnglishTypesBecomeParadigmNumbers) {
    write_file("b_english_types.txt",
               "bread 41 " + test::cp("хляб") + "\nhorse 1 kon of the\nkey_only\nslow 188 x\n");
    fill_arl_arrays(0);
    // Replaces the whole value by the number found for its first word. "41" and the word after it
    // become "103", and "1 kon of the" becomes "0". The call comes after the load because it
    // changes the loaded records, not the file.
    fix_english_types(fake_find_type);
    EXPECT_EQ(english_type_value("bread"), "103");
    EXPECT_EQ(english_type_value("horse"), "0");
    EXPECT_EQ(english_type_value("slow"), "480")
        << "a three-digit row over a value of the same length";
    // A record without a value has no number to look up. It is left as it is and is not reported
    // as broken.
    EXPECT_EQ(english_type_value("key_only"), "NULL");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WordStore, EnglishTypesStayAsTheyAreWithoutTheBulgarianData) {
    write_file("b_english_types.txt", "bread 41 " + test::cp("хляб") + "\nfast 188\n");
    // With this option off the values must stay as read. "fast 188" is part of the list on
    // purpose: with the option on, a value of one word ends the program, as the next test shows.
    set_option(OPT_LOAD_BG, 0);
    fill_arl_arrays(0);
    fix_english_types(fake_find_type);
    EXPECT_EQ(english_type_value("bread"), "41 " + test::cp("хляб"));
    EXPECT_EQ(english_type_value("fast"), "188");
}

TEST_F(WordStore, BrokenEnglishTypesEndTheProgram) {
    struct Case {
        const char* line;
        std::u16string box;
    };
    // The two ways a value can be wrong: it has just one word, or its first word is a name the
    // lookup answers with -1. fake_find_type does not know 999, so the second message follows.
    const Case cases[] = {
        {"fast 188", u"english_types is broken for \"fast\" (188 is only one word). Now exiting"},
        {"cat 999 cat",
         u"english_types is broken for \"cat\" (999 \u2014 type too big). Now exiting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        reset_store_state();
        size_pools(POOL, SENTENCE_POOL);
        platform::memory_backend().reset();
        // The line "apple 1 x" is a good record ahead of the bad one, so the box must name the
        // record that is at fault and not simply the first. The file is written anew for each
        // case.
        write_file("b_english_types.txt", std::string("apple 1 x\n") + c.line + "\n");
        fill_arl_arrays(0);
        try {
            fix_english_types(fake_find_type);
            FAIL() << "the program must end";
        } catch (const platform::FatalExit& e) {
            EXPECT_EQ(e.code, -1);
        }
        ASSERT_EQ(boxes().size(), 1u);
        test::expect_error_box(boxes()[0], c.box, nullptr);
    }
}

// ---- descriptors ----

TEST(StoreDescriptors, ListNumbersNamesAndFlags) {
    // These tests use no fixture class, so each has to bring the descriptors to their starting
    // state itself. They load nothing and need no pools.
    reset_store_state();
    EXPECT_EQ(b_glob[0].name, "b_capit");
    EXPECT_EQ(b_glob[11].name, "b_bulgarian");
    EXPECT_EQ(b_glob[13].name, "b_bulgarian_custom");
    EXPECT_EQ(b_glob[78].name, "b_english_types");
    EXPECT_EQ(b_glob[111].name, "b_bg_corpus_phrases");
    // The flag says whether the list is brought into sorted order when it is read. The exceptions
    // are 26 and 75, the lists another test above finds in file order.
    for (int n = 0; n < B_GLOB_CT; ++n)
        EXPECT_EQ(b_glob[n].sorted, (n == 26 || n == 75) ? 0 : 1) << b_glob[n].name;
    EXPECT_EQ(m_glob[0].name, "wl_english");
    EXPECT_EQ(m_glob[0].mark, "e");
    EXPECT_EQ(m_glob[0].label, "Eng");
    EXPECT_EQ(m_glob[5].mark, test::cp("®"));
    EXPECT_EQ(m_glob[22].mark, "m4+");
    EXPECT_EQ(m_glob[24].name, "wl_diacritic");
    // The entries from 25 on come in pairs that read one file twice, first sorted and then in file
    // order: 25 and 26 read "a", 27 and 28 read "b". They carry no mark and no label.
    for (int n = 25; n < M_GLOB_CT; ++n) {
        EXPECT_EQ(m_glob[n].name, n < 27 ? "a" : "b");
        EXPECT_EQ(m_glob[n].sorted, (n == 26 || n == 28) ? 0 : 1);
        EXPECT_EQ(m_glob[n].mark, "");
        EXPECT_EQ(m_glob[n].label, "");
    }
    EXPECT_EQ(LIST_B_BULGARIAN, 11);
    EXPECT_EQ(LIST_WL_ENGLISH, 0);
}

// The families as the corpus-set table gives them: number, first and last set.
TEST(StoreDescriptors, CorpusSetFamiliesCoverTheirIndexRanges) {
    reset_store_state();
    struct Family {
        int family, first, last;
    };
    // The rows go by index, not by family number: family 62 stands between 29 and 30. Code must
    // not assume that a higher index means a higher family.
    const Family families[] = {
        {0, 0, 41},     {1, 42, 42},    {2, 43, 43},    {3, 44, 44},    {4, 45, 45},
        {5, 46, 57},    {6, 58, 69},    {7, 70, 108},   {8, 109, 120},  {9, 121, 132},
        {10, 133, 165}, {11, 166, 180}, {12, 181, 192}, {13, 193, 234}, {14, 235, 276},
        {15, 277, 306}, {16, 307, 318}, {17, 319, 330}, {18, 331, 332}, {19, 333, 334},
        {20, 335, 336}, {21, 337, 338}, {22, 339, 342}, {23, 343, 346}, {24, 347, 359},
        {25, 360, 371}, {26, 372, 379}, {27, 380, 393}, {28, 394, 406}, {29, 407, 422},
        {62, 423, 433}, {30, 434, 441}, {31, 442, 447}, {32, 448, 455}, {33, 456, 461},
        {34, 462, 466}, {35, 467, 470}, {36, 471, 474}, {37, 475, 476}, {38, 477, 480},
        {39, 481, 481}, {40, 482, 482}, {41, 483, 483}, {42, 484, 495}, {43, 496, 505},
        {44, 506, 509}, {45, 510, 517}, {46, 518, 525}, {47, 526, 533}, {48, 534, 543},
        {49, 544, 547}, {50, 548, 551}, {51, 552, 555}, {52, 556, 559}, {53, 560, 564},
        {54, 565, 568}, {55, 569, 570}, {56, 571, 572}, {57, 573, 580}, {58, 581, 582},
        {59, 583, 584}, {60, 585, 600}, {61, 601, 608}, {63, 609, 616}, {64, 617, 625},
        {65, 626, 631}, {66, 632, 632}, {67, 633, 633}, {68, 634, 634},
    };
    int next = 0;
    for (const Family& f : families) {
        SCOPED_TRACE(testing::Message() << "family " << f.family);
        // Each family has to begin right after the last set of the one before. Together with the
        // final comparison, 634 + 1 = 635 sets, this shows that no set is left out and none is
        // counted twice.
        EXPECT_EQ(f.first, next);
        for (int i = f.first; i <= f.last; ++i)
            EXPECT_EQ(c_glob[i].family, f.family) << c_glob[i].name;
        next = f.last + 1;
    }
    EXPECT_EQ(next, C_GLOB_CT);
}

TEST(StoreDescriptors, CorpusSetNamesLabelsAndSynsets) {
    reset_store_state();
    struct Row {
        int index;
        const char* name;
        const char* label;
        int synset;
    };
    // Where a name ends in two digits, the first of them is the synset: c_c21 has 2 and c_adj53
    // has 5. Names that end in one digit or in a letter, such as c_c2 and c_adj1a, have 1, and so
    // do names without a number.
    const Row rows[] = {
        {0, "c_c11", "11", 1},
        {8, "c_c19", "19", 1},
        {9, "c_c21", "21", 2},
        {41, "c_c83", "83", 8},
        {42, "c_c2", "n2", 1},
        {45, "c_c5", "n5", 1},
        {70, "c_adj11", "a11", 1},
        {79, "c_adj1a", "a1a", 1},
        {84, "c_adj1f", "a1f", 1},
        {108, "c_adj53", "a53", 5},
        {121, "c_adj_post11", "adj_post11", 1},
        {193, "c_az11", "az11", 1},
        {235, "c_da11", "da11", 1},
        {306, "c_se36", "se36", 3},
        {331, "c_abbm11", "abbm11", 1},
        {332, "c_abbm12", "abbm12", 1},
        {342, "c_num14", "num14", 1},
        {343, "c_num21", "num21", 1},
        {347, "c_attr11", "at11", 1},
        {393, "c_interj22", "interj22", 2},
        {406, "c_pron51", "pron51", 5},
        {423, "c_notreal11", "not_real11", 1},
        {433, "c_notreal31", "not_real31", 3},
        {434, "z_name1", "name", 1},
        {435, "z_name2", "name2", 1},
        {476, "z_candidate2", "candidate2", 1},
        {480, "z_candidateM4", "candidateM4", 1},
        {481, "all_fem", "all_fem", 1},
        {484, "c_one11", "o11", 1},
        {548, "c_r_tran_us11", "r_tran_us11", 1},
        {581, "cs_1start11", "start", 1},
        {582, "cs_1start12", "start+", 1},
        {584, "cs_1end12", "end+", 1},
        {601, "c_notnot11", "not_1", 1},
        {608, "c_notnot18", "not_8", 1},
        {616, "c_error_bg18", "error_bg18", 1},
        {625, "c_error_en32", "error_en32", 3},
        {631, "c_susp_en22", "susp_en22", 2},
        {632, "hard", "hard", 1},
        {634, "hard3", "hard3", 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(c_glob[r.index].name, r.name);
        EXPECT_EQ(c_glob[r.index].label, r.label);
        EXPECT_EQ(c_glob[r.index].synset, r.synset);
        EXPECT_EQ(c_glob[r.index].sorted, 1);
    }
    // Goes over all the sets, not just the rows above, so a set with a wrongly derived synset is
    // noticed even if no row names it.
    for (const c_glob_rec& d : c_glob) {
        EXPECT_GE(d.synset, 1) << d.name;
        EXPECT_LE(d.synset, 8) << d.name;
    }
}

TEST(StoreDescriptors, SentenceTableNamesAndLabels) {
    reset_store_state();
    struct Row {
        const cs_array* array;
        int index;
        const char* name;
        const char* label;
    };
    // The index follows from the two digits of the name, nine tables to each first digit: (first -
    // 1) × 9 + second - 1. For 34 that is 2 × 9 + 3 = 21, and for 22 it is 9 + 1 = 10. The same
    // rule holds in each of the arrays named here.
    const Row rows[] = {
        {&cs_glob, 0, "cs_11", "s11"},
        {&cs_glob, 9, "cs_21", "s21"},
        {&cs_glob, 21, "cs_34", "s34"},
        {&csq_glob, 0, "csq_11", "q11"},
        {&cse_glob, 18, "cse_31", "e31"},
        {&csc_glob, 1, "csc_12", "c12"},
        {&cs_globC, 0, "cs,_11", ",s11"},
        {&csq_globC, 21, "cs,q_34", ",q34"},
        {&cse_globC, 5, "cs,e_16", ",e16"},
        {&csc_globC, 10, "cs,c_22", ",c22"},
        {&cs_cust_glob, 0, "cs_cust11", "+s11"},
        {&csq_cust_glob, 8, "csq_cust19", "+q19"},
        {&cse_cust_glob, 17, "cse_cust29", "+e29"},
        {&csc_cust_glob, 21, "csc_cust34", "+c34"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ((*r.array)[r.index].name, r.name);
        EXPECT_EQ((*r.array)[r.index].label, r.label);
    }
    // The order of this array decides where the tables lie in the sentence pool, and the helpers
    // above walk the tables by it. The checks fix its first and its twelfth entry.
    EXPECT_EQ(cs_arrays_in_order()[0], &cs_glob);
    EXPECT_EQ(cs_arrays_in_order()[11], &csc_cust_glob);
    const char* bulk[][2] = {
        {"csb_11_(9_end).1", ""}, {"csb_12_(good_9).1", "2"}, {"csb_13_(4_good).1", "3"},
        {"csb_14_(0_4).1", "4"},  {"csb_15.1", "b5"},         {"csb_16.1", "b6"},
        {"csb_17.1", "b7"},       {"csb_18.1", "b8"},         {"csb_19.1", "b9"}};
    // The bound is the store's own count, so the table above needs a row for each bulk table; with
    // too few rows the loop would read past its end.
    for (int i = 0; i < gl_cs_bulk_ct; ++i) {
        EXPECT_EQ(cs_glob_bulk[i].name, bulk[i][0]);
        EXPECT_EQ(cs_glob_bulk[i].label, bulk[i][1]);
    }
}

// The ready files a load writes, as the build's writer writes them.
void write_store_ready_file(std::string_view packed_name, const PackedSeal& seal,
                            const ListFlags& flags, std::span<const arl_rec> records,
                            std::span<const char> text) {
    // Runs as a hook during the load, with the records just read from the packed file. If no bytes
    // can be made, the fatal check leaves the function before a file is written.
    const std::optional<std::string> bytes = ready_list_bytes(records, text, seal, flags);
    ASSERT_TRUE(bytes.has_value());
    // The ready file must land beside the packed one, with .r in place of .d. The fixtures check
    // that it exists before they go on.
    write_file(ready_name_of(packed_name), *bytes);
}

// A normal start over the data folder, as the tests of what it leaves in the files start it.
class NormalStart : public WordStore {
protected:
    // The hooks are globals. If a test ends early, between setting and clearing one, this keeps
    // the tests that follow from writing ready files during their loads.
    void TearDown() override {
        on_packed_list_read = nullptr;
        on_packed_table_read = nullptr;
        WordStore::TearDown();
    }
    void start() {
        // Also puts the count of late reads back to 0, which the tests with several cases rely on
        // when they expect exactly one read per case. The options and pools are set after it and
        // before the load that reads them.
        reset_store_state();
        // A test may have moved to another folder to show that late reading does not depend on it.
        // The load looks for its files from the current folder.
        fs::current_path(data_);
        size_pools(POOL, SENTENCE_POOL);
        load_everything();
        fill_arl_arrays(1);
    }
    // Packs and seals the list `name` in the data folder as `text`, then starts once as the build
    // does, writing its ready file.
    void pack_and_make_ready(std::string_view name, std::string_view text) {
        const std::string container = pack_container(std::string(text));
        write_file(data_ / ("_" + std::string(name) + ".d"), container);
        // The seal is made from the container's bytes, not from the text inside. Whoever changes
        // the packed file has to write a new seal with it, as the cases with a longer list do.
        write_file(data_ / ("_" + std::string(name) + ".crc"), seal_text(seal_of(container)));
        // Set for this one start only. Were it left in place, later starts would write ready files
        // themselves and could hide what a test has just removed or cut.
        on_packed_list_read = write_store_ready_file;
        start();
        on_packed_list_read = nullptr;
    }
    // Every list of one record, the list `name` as `text` with its ready file, and a normal start.
    void start_with_ready_list(std::string_view name, std::string_view text) {
        // Must come before pack_and_make_ready, which replaces the one-record file of the named
        // list. The other way round the test's text would be lost.
        write_one_record_per_list(data_, 1);
        pack_and_make_ready(name, text);
        ASSERT_TRUE(fs::exists(data_ / ("_" + std::string(name) + ".r")));
        // The first start read the packed file and wrote the ready file. This second one finds the
        // ready file and can leave the list waiting, which is the state the tests begin with.
        start();
    }
};

// A change to a list's files between the start and the first use of the list, and the keys the
// list then has.
struct FileChange {
    const char* name;
    // Gets the paths of the ready file and the packed file, in this order. It is a plain function
    // pointer, so a lambda used here cannot capture anything.
    void (*change)(const fs::path& ready, const fs::path& packed);
    std::vector<std::string> keys;
};
// Leaves a file that exists but is incomplete. The late read has to notice this and turn to the
// packed list.
void cut_ready_file(const fs::path& ready, const fs::path&) {
    fs::resize_file(ready, fs::file_size(ready) / 2);
}
void remove_both(const fs::path& ready, const fs::path& packed) {
    fs::remove(ready);
    fs::remove(packed);
}

// A list the check never reads (the dictionary's grouped English forms), packed and sealed in
// the data folder beside every other list, and loaded as a normal start loads it once the build
// has written its ready file.
class ListsReadLate : public NormalStart {
protected:
    static constexpr int LATE = LIST_B_ENGLISH_GROUPED;
    static constexpr std::string_view TEXT = "apple fruit\r\nbanana fruit\r\ncherry stone\r\n";

    // A function of this name in the derived class hides the one with two parameters, so the call
    // must name the base class.
    void pack_and_make_ready() { NormalStart::pack_and_make_ready("b_english_grouped", TEXT); }
    void SetUp() override {
        NormalStart::SetUp();
        start_with_ready_list("b_english_grouped", TEXT);
    }
    // Walking list_records counts as a use of the list. The first call after a start is therefore
    // what makes the store read it, and tests check the waiting state before they call this.
    static std::vector<std::string> keys() {
        std::vector<std::string> k;
        for (const arl_rec& r : list_records(b_glob[LATE])) k.emplace_back(r.key);
        return k;
    }

    const fs::path packed_ = data_ / "_b_english_grouped.d";
    const fs::path ready_ = data_ / "_b_english_grouped.r";
    const std::vector<std::string> all_ = {"apple", "banana", "cherry"};
};

TEST_F(ListsReadLate, StartKeepsTheListsPlaceAndCountAndItsFirstUseReadsItOnce) {
    const b_glob_rec& d = b_glob[LATE];
    // Not zero while the list is still to be read. d refers to the global descriptor, so the
    // checks after the first use see its new state through the same name.
    ASSERT_NE(d.items.waiting(), 0u);
    EXPECT_EQ(d.count, 3);
    EXPECT_EQ(lists_read_late(), 0u);
    // place() gives the address without causing the read, which indexing items or walking the list
    // would not allow the test to rely on. The record is still blank, as size_pools left it.
    EXPECT_EQ(d.items.place()[0].key, nullptr) << "nothing of it read at the start";
    EXPECT_EQ(b_glob[LATE + 1].items.place(), d.items.place() + d.room) << "its slice is kept";

    // Read from any folder: the list's own folder is the one read, and the current one stays.
    const fs::path elsewhere = data_ / "elsewhere";
    fs::create_directories(elsewhere);
    fs::current_path(elsewhere);
    EXPECT_EQ(keys(), all_);
    EXPECT_EQ(std::string(list_value(LATE, "banana")), "fruit");
    EXPECT_EQ(lists_read_late(), 1u);
    EXPECT_EQ(d.items.waiting(), 0u);
    EXPECT_EQ(fs::current_path(), elsewhere);

    // A second use reads nothing again: the files may be gone by now.
    fs::remove(ready_);
    // With both files gone a second read could give nothing, so the unchanged keys show that the
    // list now comes from memory.
    fs::remove(packed_);
    EXPECT_EQ(keys(), all_);
    EXPECT_EQ(lists_read_late(), 1u);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ListsReadLate, AFileChangedSinceTheStartGivesTheListAsItsDataAreNowWithinItsRoom) {
    // Each case is applied after the start has fixed the list's place and room and before anything
    // has used the list. The room cannot grow any more at that point, whatever the files now hold.
    const FileChange cases[] = {
        {"ready file gone: the packed list",
         [](const fs::path& r, const fs::path&) { fs::remove(r); }, all_},
        {"ready file cut in place: the packed list", cut_ready_file, all_},
        {"a longer list packed since: as much of it as the room holds",
         [](const fs::path& r, const fs::path& p) {
             fs::remove(r);
             // Five records for a list that had three at the start. This list has no spare room,
             // so its room is 3: a, b and c are kept, and d and e are left out.
             const std::string longer = pack_container("a 1\r\nb 2\r\nc 3\r\nd 4\r\ne 5\r\n");
             write_file(p, longer);
             write_file(fs::path(p).replace_extension(".crc"), seal_text(seal_of(longer)));
         },
         {"a", "b", "c"}},
        {"every file gone: no records", remove_both, {}},
    };
    for (const FileChange& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // Makes sure that the list really is still unread. Otherwise the change to the files would
        // come too late and the case would prove nothing.
        ASSERT_NE(b_glob[LATE].items.waiting(), 0u);
        c.change(ready_, packed_);
        EXPECT_EQ(keys(), c.keys);
        EXPECT_LE(b_glob[LATE].count, b_glob[LATE].room);
        EXPECT_EQ(b_glob[LATE + 1].items.place(), b_glob[LATE].items.place() + b_glob[LATE].room)
            << "the next list is never written over";
        EXPECT_EQ(lists_read_late(), 1u);
        // Back as the build left them, for the next case.
        pack_and_make_ready();
    }
}

// The English definitions' list, packed and sealed in the data folder beside every other list, and
// loaded as a normal start loads it once the build has written its ready file: start-up keeps its
// keys only.
class KeysKept : public NormalStart {
protected:
    static constexpr int LIST = LIST_WL_ENGLISH2;
    static constexpr std::string_view TEXT =
        "apple (1) n # a red fruit\r\nbanana (1) n # a long fruit\r\nbanana_split (1) n\r\n"
        "cherry (1) n # a stone fruit\r\n";

    // Hides the base function of the same name, so the base class has to be named in the call.
    void pack_and_make_ready() { NormalStart::pack_and_make_ready("wl_english2", TEXT); }
    void SetUp() override {
        NormalStart::SetUp();
        start_with_ready_list("wl_english2", TEXT);
    }
    using pairs = std::vector<std::pair<std::string, std::string>>;
    // Shows a missing value as "-". The tests can then see from the result whether a list was read
    // whole or has its keys alone.
    static pairs records_of(std::span<const arl_rec> records) {
        pairs all;
        for (const arl_rec& r : records)
            all.emplace_back(r.key, r.value == nullptr ? "-" : std::string(r.value));
        return all;
    }

    const fs::path packed_ = data_ / "_wl_english2.d";
    const fs::path ready_ = data_ / "_wl_english2.r";
    // What a start that reads the list whole gives.
    const pairs all_ = {{"apple", "(1) n # a red fruit"},
                        {"banana", "(1) n # a long fruit"},
                        {"banana_split", "(1) n"},
                        {"cherry", "(1) n # a stone fruit"}};
};

TEST_F(KeysKept, StartKeepsTheKeysAndTheFirstUseOfThePlaceReadsTheListWholeOnce) {
    const m_glob_rec& d = m_glob[LIST];
    ASSERT_NE(d.items.waiting(), 0u);
    EXPECT_EQ(d.count, 4);
    // Before the first use of the place, list_keys gives the records with null values. A caller
    // that needs the values has to go through list_records.
    EXPECT_EQ(records_of(list_keys(d)),
              (pairs{{"apple", "-"}, {"banana", "-"}, {"banana_split", "-"}, {"cherry", "-"}}));
    // Keys are matched whole and without regard to case: "Banana" is held, but "banan", the
    // beginning of a key, and the empty string are not.
    for (const auto& [key, held] : {std::pair{"Banana", true},
                                    {"cherry", true},
                                    {"date", false},
                                    {"banan", false},
                                    {"", false}})
        EXPECT_EQ(list_holds_key(d, key), held) << key;
    EXPECT_EQ(lists_read_late(), 0u) << "the keys read nothing";
    EXPECT_EQ(m_glob[LIST + 1].items.place(), d.items.place() + d.room) << "its slice is kept";

    // Asking for the records, not for the keys, is what causes the list to be read.
    EXPECT_EQ(records_of(list_records(d)), all_);
    EXPECT_EQ(lists_read_late(), 1u);
    EXPECT_EQ(records_of(list_keys(d)), all_) << "the list read whole from then on";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(KeysKept, AFileChangedSinceTheStartGivesTheListAsItsDataAreNowAndTheKeysUntilThen) {
    const FileChange cases[] = {
        {"ready file cut in place: the packed list",
         cut_ready_file,
         {"apple", "banana", "banana_split", "cherry"}},
        {"a longer list packed since: as much of it as the room holds",
         [](const fs::path& r, const fs::path& p) {
             fs::remove(r);
             std::string longer;
             // Makes 26 records, a to z. The list had 4 at the start and a packed run adds 20
             // spare ones, so its room is 24: a to x fit, y and z are left out.
             for (const char c : std::string_view("abcdefghijklmnopqrstuvwxyz"))
                 longer += std::string(1, c) + " (1) n\r\n";
             write_file(p, pack_container(longer));
             write_file(fs::path(p).replace_extension(".crc"),
                        seal_text(seal_of(pack_container(longer))));
         },
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l",
          "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x"}},
        {"every file gone: no records", remove_both, {}},
    };
    for (const FileChange& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        const m_glob_rec& d = m_glob[LIST];
        ASSERT_NE(d.items.waiting(), 0u);
        c.change(ready_, packed_);
        // Asked after the files have changed and before the list is read, so the answer comes from
        // the keys kept at the start. In the longer list there is no "banana" any more, and until
        // the first use the store still says there is.
        EXPECT_TRUE(list_holds_key(d, "banana")) << "the keys start-up kept";
        std::vector<std::string> keys;
        for (const arl_rec& r : list_records(d)) keys.emplace_back(r.key);
        EXPECT_EQ(keys, c.keys);
        EXPECT_LE(d.count, d.room);
        EXPECT_EQ(m_glob[LIST + 1].items.place(), d.items.place() + d.room)
            << "the next list is never written over";
        // Once the list has been read, both calls must give the same records. The keys kept at the
        // start are no longer used, even where the new data differ from them.
        EXPECT_EQ(records_of(list_keys(d)), records_of(list_records(d)));
        EXPECT_EQ(lists_read_late(), 1u);
        pack_and_make_ready();
    }
}

// The ready files of the sentence tables a load writes, as the build's writer writes them.
void write_table_ready_file(std::string_view packed_name, const PackedSeal& seal,
                            const ListFlags& flags, std::span<const arl3_rec> records,
                            std::span<const char> text) {
    // The counterpart of write_store_ready_file for sentence pairs. The records are of another
    // type and the tables have a hook of their own, so the two functions cannot stand in for each
    // other.
    const std::optional<std::string> bytes = ready_table_bytes(records, text, seal, flags);
    ASSERT_TRUE(bytes.has_value());
    write_file(ready_name_of(packed_name), *bytes);
}

// A pair as the corpus searches read it: the two sentences and their final marks.
using pair_text = std::tuple<std::string, std::string, char, char>;

// A sentence table (the first of cs_glob), packed and sealed in the corpus folder beside every
// other list and table, and loaded as a normal start loads it once the build has written its
// ready file.
class TablesReadLate : public NormalStart {
protected:
    // The three pairs differ in their final marks, and the last Bulgarian sentence has none, so
    // that a missing mark is covered as well.
    static std::string text() {
        return "Good_morning! " + test::cp("Добро утро!") + "\r\nHow_are_you? " +
               test::cp("Как си?") + "\r\nWell. " + test::cp("Добре") + "\r\n";
    }

    // Does the work of the base function for a table: the files go into the corpus folder and the
    // table hook is set in place of the list hook.
    void pack_and_make_ready(const std::string& table) {
        const std::string container = pack_container(table);
        write_file(packed_, container);
        write_file(corpus_ / "_cs_11.crc", seal_text(seal_of(container)));
        on_packed_table_read = write_table_ready_file;
        start();
        on_packed_table_read = nullptr;
    }
    void SetUp() override {
        NormalStart::SetUp();
        write_one_record_per_list(data_, 1);
        // Follows the writing of the one-record files, because it replaces the one for cs_11. The
        // start after the check then finds the ready file and leaves the table waiting.
        pack_and_make_ready(text());
        ASSERT_TRUE(fs::exists(ready_));
        start();
    }
    static std::vector<pair_text> pairs() {
        std::vector<pair_text> all;
        for (const arl3_rec& r : list_records(cs_glob[0]))
            all.emplace_back(r.en, r.bg, r.en_end, r.bg_end);
        return all;
    }

    const fs::path corpus_ = data_ / "__c";
    const fs::path packed_ = corpus_ / "_cs_11.d";
    const fs::path ready_ = corpus_ / "_cs_11.r";
    // The mark is kept beside the sentence and not in it: "Good_morning!" becomes "Good_morning"
    // and '!'. A sentence without a mark has '\0' there, as the last pair shows.
    const std::vector<pair_text> all_ = {{"Good_morning", test::cp("Добро утро"), '!', '!'},
                                         {"How_are_you", test::cp("Как си"), '?', '?'},
                                         {"Well", test::cp("Добре"), '.', '\0'}};
};

TEST_F(TablesReadLate, StartCountsTheTableAndItsFirstUseReadsWhatAStartWithoutReadyFileReads) {
    // The table as a start reads it from its packed file.
    fs::remove(ready_);
    start();
    // Without a ready file the table is read during the start itself, so nothing is left waiting.
    // Its pairs and the pool's next free index serve as the measure for the late read.
    ASSERT_EQ(cs_glob[0].items.waiting(), 0u);
    const std::vector<pair_text> eager = pairs();
    EXPECT_EQ(eager, all_);
    const std::int32_t eager_nd = arl3_nd;

    pack_and_make_ready(text());
    start();
    const cs_glob_rec& d = cs_glob[0];
    ASSERT_NE(d.items.waiting(), 0u);
    EXPECT_EQ(d.count, 3);
    // A table left waiting must take as much of the pool as one already read; otherwise the tables
    // behind it would lie elsewhere depending on whether a ready file was found.
    EXPECT_EQ(arl3_nd, eager_nd) << "every table keeps its place and room";
    EXPECT_EQ(d.items.place()[0].en, nullptr) << "nothing of it read at the start";
    EXPECT_EQ(lists_read_late(), 0u);

    // Read from any folder: the corpus folder is the one read, and the current one stays.
    fs::current_path(data_);
    EXPECT_EQ(pairs(), eager);
    EXPECT_EQ(lists_read_late(), 1u);
    EXPECT_EQ(fs::current_path(), data_);
    EXPECT_EQ(cs_glob[1].items.place(), d.items.place() + d.room) << "its slice is kept";
    // The other tables of the start folder are read as they were.
    EXPECT_EQ(std::string(list_records(cs_glob[1]).front().bg), test::cp("Изречение"));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TablesReadLate, AFileChangedSinceTheStartGivesTheTableAsItIsNowWithinItsRoom) {
    std::string long_table;
    // Gives 40 pairs, S10 to S49, more than the room a table of three pairs has in a packed run.
    for (int i = 10; i < 50; ++i)
        long_table += "S" + std::to_string(i) + ". B" + std::to_string(i) + ".\r\n";
    struct Case {
        const char* name;
        // A std::function, unlike the plain pointer in FileChange, because the lambdas below
        // capture the paths and the long table.
        std::function<void()> change;
        std::size_t count;
    };
    const Case cases[] = {
        {"ready file gone: the packed table", [&] { fs::remove(ready_); }, 3},
        {"ready file cut in place: the packed table",
         [&] { fs::resize_file(ready_, fs::file_size(ready_) / 2); }, 3},
        {"a longer table packed since: as much of it as the room holds",
         [&] {
             fs::remove(ready_);
             const std::string longer = pack_container(long_table);
             write_file(packed_, longer);
             write_file(corpus_ / "_cs_11.crc", seal_text(seal_of(longer)));
         },
         3 + CORPUS_SPARE},
        {"every file gone: no pairs",
         [&] {
             fs::remove(ready_);
             fs::remove(packed_);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        ASSERT_NE(cs_glob[0].items.waiting(), 0u);
        // Fixes the room the longer table is measured against. It was set from the three pairs
        // counted at the start and does not follow the file.
        ASSERT_EQ(cs_glob[0].room, 3 + CORPUS_SPARE);
        c.change();
        const std::vector<pair_text> got = pairs();
        EXPECT_EQ(got.size(), c.count);
        if (c.count == 3) {
            EXPECT_EQ(got, all_);
        } else if (c.count > 3) {
            // Shows that the pairs kept are the first ones of the table. The room is 3 + 20 = 23
            // pairs, so counting from S10 the last one kept is S32.
            EXPECT_EQ(std::get<0>(got.back()), "S32");
        }
        EXPECT_EQ(cs_glob[1].items.place(), cs_glob[0].items.place() + cs_glob[0].room)
            << "the next table is never written over";
        // One read per case, also where the ready file was damaged and the packed table had to be
        // read after it.
        EXPECT_EQ(lists_read_late(), 1u);
        // Back as the build left them, for the next case.
        pack_and_make_ready(text());
    }
}

}  // namespace
