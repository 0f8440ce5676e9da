// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/dictionary_merge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/files/settings.h"
#include "foundation/store/state.h"
#include "platform/program_windows.h"
#include "foundation/store/word_lists.h"
#include "platform/backend.h"
#include "platform/fatal.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "platform/message_box.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test::read_file;
using test::write_file;

// Runs merge_dictionary_additions on a base list, b_en_bg.txt, and additions, file1.txt, and
// checks what it leaves: the new list b_en_bg0.txt, the backup, the pane's text and the message
// boxes. Two lower steps also run alone: fl_to_list_plus turns a file into tagged records, and
// a_plus_b_replace writes tagged records out, one line for a key, the highest tag winning. The
// files are named without a folder, so the data folder has to be current before a merge starts.
// The pool option and the recorded boxes are shared state, set again where a test merges
// repeatedly.
struct MergedRec {
    std::string key;
    std::optional<std::string> value;
    int tag;
    bool operator==(const MergedRec&) const = default;
};

// gtest finds this overload when a comparison fails. Keys and values are turned from Windows-1251
// into UTF-8 so that the message is readable, and a missing value shows as NULL.
std::ostream& operator<<(std::ostream& os, const MergedRec& r) {
    return os << "{" << test::u8_of_cp(r.key) << ", "
              << (r.value ? test::u8_of_cp(*r.value) : "NULL"s) << ", " << r.tag << "}";
}

// The pool's records only point at their text, so they are copied into strings of their own. A
// null value becomes an empty optional, which keeps "no value" apart from "empty value".
std::vector<MergedRec> records(std::span<const arl_plus_rec> items) {
    std::vector<MergedRec> out;
    for (const arl_plus_rec& r : items)
        out.push_back({r.key, r.value ? std::optional<std::string>(r.value) : std::nullopt, r.tag});
    return out;
}

// Each test runs in a fresh data folder (current, as during the program's run) with the main
// window's long pane; the folder that was current before comes back afterwards.
class DictionaryMerge : public test::StateTest<reset_store_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        platform::main_window() = &main_;
        // Far above the record counts of the small fixtures; the tests that need another limit
        // overwrite it after this.
        OP[OPT_MAX_TOKENS_IN_ADD_DICTIONARIES].value = 1000;
    }

    // Copies a fixture folder into the data folder and makes that current.
    void use_fixture(std::string_view name) {
        // Copying a folder this way brings over the files directly in it and throws if a target
        // file is already there, so the data folder has to be free of an earlier fixture.
        fs::copy(outer_ / "fixtures" / "merge" / name, data_);
        fs::current_path(data_);
    }

    test::TempFolder temp_{"dictionary_merge_test"};
    // Members are initialised in the order they are declared: temp_ has to stay above the two
    // paths taken from it.
    const fs::path outer_ = temp_.outer();
    const fs::path data_ = temp_.path();
    platform::Window main_;
    platform::MemoryPane long_pane_;
};

TEST_F(DictionaryMerge, AdditionsReplaceBaseEntriesAndTheNewListIsWritten) {
    use_fixture("replace");
    // Read before the merge, so that the backup and the base can both be compared with the bytes
    // as they were.
    const std::string base = read_file("b_en_bg.txt");
    merge_dictionary_additions(&long_pane_);

    // Tag 6 wins (book, dog, house); keys differing only in case merge, written as the winner
    // spells them (Book → book); the later of two equal additions wins (dog); base-only keys
    // keep their values (apple, Zebra); the comment line is no entry; the last line has no
    // line end.
    EXPECT_EQ(read_file("b_en_bg0.txt"), read_file("expected_b_en_bg0.txt"));
    EXPECT_EQ(read_file("b_en_bg_OLD.txt"), base) << "the base is backed up";
    EXPECT_EQ(read_file("b_en_bg.txt"), base) << "the base itself is left alone";

    // The count is of keys written, not of records read: 7 base and 5 addition records share keys
    // and come down to 8 lines.
    EXPECT_EQ(long_pane_.text(),
              u"Creating the new file b_en_bg0.txt...8\rTotal words in the new file: 8\r\r");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, u"Done!");
    EXPECT_NE(boxes()[0].text.find(u"Rename b_en_bg0.txt to b_en_bg.txt"), std::u16string::npos);
    EXPECT_EQ(boxes()[0].owner, platform::main_window());
    EXPECT_TRUE(arl_plus.empty()) << "the pool is freed";
    EXPECT_EQ(arl2_nd, 0);
    EXPECT_EQ(fs::current_path(), data_);
}

TEST_F(DictionaryMerge, InputsAlreadyInOrderAreNotSortedAndTheAdditionStillWins) {
    use_fixture("in_order");
    merge_dictionary_additions(&long_pane_);
    EXPECT_EQ(read_file("b_en_bg0.txt"), read_file("expected_b_en_bg0.txt"));
}

TEST_F(DictionaryMerge, NothingHappensWithoutAdditions) {
    fs::current_path(data_);
    write_file("b_en_bg.txt", "apple x\r\n");
    // The order of the two passes matters: the first runs with no file1.txt at all, and the second
    // then creates an empty one in the same folder.
    for (const bool empty_file : {false, true}) {
        SCOPED_TRACE(empty_file ? "empty file1.txt" : "no file1.txt");
        if (empty_file) write_file("file1.txt", "");
        merge_dictionary_additions(&long_pane_);
        EXPECT_FALSE(fs::exists("b_en_bg0.txt"));
        EXPECT_FALSE(fs::exists("b_en_bg_OLD.txt"));
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(long_pane_.text(), u"");
    }
}

TEST_F(DictionaryMerge, MissingBaseIsCreatedEmptyAndTheAdditionsAreWrittenSorted) {
    fs::current_path(data_);
    write_file("file1.txt", "zeta z\nalpha a\n");
    testing::internal::CaptureStderr();
    merge_dictionary_additions(&long_pane_);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\nCannot open b_en_bg.txt\n"), std::string::npos) << err;
    EXPECT_TRUE(fs::exists("b_en_bg.txt"));
    EXPECT_EQ(read_file("b_en_bg.txt"), "");
    // Lines are joined with CR LF whatever the input used, and none follows the last one.
    EXPECT_EQ(read_file("b_en_bg0.txt"), "alpha a\r\nzeta z");
}

TEST_F(DictionaryMerge, ProgressCountMovesEveryTenThousandLinesAndMessagesGetThrough) {
    fs::current_path(data_);
    std::string base;
    // Six-digit numbers from 100000 to 124999 have the same width, so the order of the text is the
    // order of the numbers and the base is already sorted.
    for (int i = 0; i < 25'000; ++i) base += "w" + std::to_string(100'000 + i) + " v\r\n";
    write_file("b_en_bg.txt", base);
    // This key is in the base too: 25,001 records are read but the total written stays 25,000.
    write_file("file1.txt", "w100000 new\n");
    OP[OPT_MAX_TOKENS_IN_ADD_DICTIONARIES].value = 30'000;

    // Every change of the pane is seen; the count is what follows the "..." of the first line.
    std::vector<std::u16string> counts;
    long_pane_.set_event_mask(platform::EVENT_CHANGE);
    long_pane_.set_listener([&counts](platform::Pane& pane, platform::PaneEvent) {
        const std::u16string text = pane.text();
        const std::size_t dots = text.find(u"...");
        if (dots == std::u16string::npos) return;
        // Takes what stands between the dots and the carriage return. While there is no carriage
        // return yet, find gives npos, the length becomes huge, and substr takes the rest of the
        // text.
        const std::u16string count = text.substr(dots + 3, text.find(u'\r') - dots - 3);
        // Changes that leave the count as it was add nothing, so the list holds just the steps.
        if (counts.empty() || counts.back() != count) counts.push_back(count);
    });
    bool message_got_through = false;
    // Posted before the merge starts, it can only have run by the check below if the merge lets
    // waiting events through while it works.
    platform::post_event([&message_got_through] { message_got_through = true; });

    merge_dictionary_additions(&long_pane_);
    // The last number is no multiple of 10,000: the final total is shown as well as the steps.
    EXPECT_EQ(counts, (std::vector<std::u16string>{u"0", u"10000", u"20000", u"25000"}));
    EXPECT_TRUE(long_pane_.text().ends_with(u"...25000\rTotal words in the new file: 25000\r\r"));
    EXPECT_TRUE(message_got_through);
    const std::string merged = read_file("b_en_bg0.txt");
    EXPECT_TRUE(merged.starts_with("w100000 new\r\nw100001 v\r\n"));
    EXPECT_TRUE(merged.ends_with("\r\nw124999 v"));
}

TEST_F(DictionaryMerge, PoolOverflowEndsTheProgramNamingTheOption) {
    // The "replace" fixture holds 7 base and 5 addition records: 12 records in all.
    struct Case {
        int limit;
        bool ends;
    };
    // The limit has to be greater than the number of records: 12 records end the program at a
    // limit of 12 and pass at 13. At 7 the base alone reaches the limit.
    for (const Case c : {Case{12, true}, Case{13, false}, Case{7, true}}) {
        SCOPED_TRACE(c.limit);
        // Step out of the data folder before it is removed, since a current folder cannot be
        // deleted on every platform; use_fixture makes the new one current again.
        fs::current_path(outer_);
        fs::remove_all(data_);
        fs::create_directories(data_);
        use_fixture("replace");
        // Drops the boxes of the pass before, which would otherwise spoil the count of one below.
        platform::memory_backend().reset();
        OP[OPT_MAX_TOKENS_IN_ADD_DICTIONARIES].value = c.limit;
        if (!c.ends) {
            merge_dictionary_additions(&long_pane_);
            EXPECT_EQ(read_file("b_en_bg0.txt"), read_file("expected_b_en_bg0.txt"));
            continue;
        }
        try {
            merge_dictionary_additions(&long_pane_);
            ADD_FAILURE() << "the merge went on";
        } catch (const platform::FatalExit& e) {
            EXPECT_EQ(e.code, -1);
        }
        ASSERT_EQ(boxes().size(), 1u);
        test::expect_error_box(
            boxes()[0],
            u"The option \"MAX_TOKENS_IN_ADD_DICTIONARIES\" (" +
                test::u16(std::to_string(c.limit)) +
                u") is not big enough. Put a bigger value in settings.txt and try again. "
                u"Now exiting...\r\n",
            platform::main_window());
        EXPECT_FALSE(fs::exists("b_en_bg0.txt"));
        EXPECT_TRUE(arl_plus.empty()) << "the pool is freed on the way out";
    }
}

TEST_F(DictionaryMerge, ReaderTagsRecordsAndSortsOnlyWhenAsked) {
    fs::current_path(data_);
    // The lines cover a plain pair, an indented comment that gives no record, a key without a
    // value, and a value whose inner blank stays while the blanks around it go.
    write_file("list.txt", test::cp("zeta зета\n  / comment\nB2B\nalpha\t  две думи  \nb2b x\n"));
    const std::vector<MergedRec> file_order = {{"zeta", test::cp("зета"), 3},
                                               {"B2B", std::nullopt, 3},
                                               {"alpha", test::cp("две думи"), 3},
                                               {"b2b", "x", 3}};
    std::vector<arl_plus_rec> items(10);

    testing::internal::CaptureStderr();
    int n = fl_to_list_plus(items, "list.txt", {.digits = true}, 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Compared before the second read, which fills the same array from its start.
    EXPECT_EQ(records(std::span(items).first(n)), file_order);

    testing::internal::CaptureStderr();
    n = fl_to_list_plus(items, "list.txt", {.sorted = true, .digits = true}, 3);
    // The timing lines come with the sorted read; the unsorted read above printed nothing.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(records(std::span(items).first(n)),
              (std::vector<MergedRec>{file_order[2], file_order[1], file_order[3], file_order[0]}))
        << "equal keys and tags keep their order";
    EXPECT_NE(err.find("End: "), std::string::npos) << err;
    EXPECT_NE(err.find("  phase time: "), std::string::npos) << err;
    EXPECT_EQ(mal_nd, 2) << "both buffers stay registered";
}

TEST_F(DictionaryMerge, ReaderWithoutDigitsEndsKeysAtADigit) {
    fs::current_path(data_);
    write_file("list.txt", "mp3 player\n");
    std::vector<arl_plus_rec> items(4);
    // Without the digits flag the 3 of "mp3" ends the key and is dropped, the blank after it is
    // skipped, and "player" becomes the value.
    const int n = fl_to_list_plus(items, "list.txt", {}, 6);
    EXPECT_EQ(records(std::span(items).first(n)), (std::vector<MergedRec>{{"mp", "player", 6}}));
}

TEST_F(DictionaryMerge, HigherTagWinsWhateverTheInputOrder) {
    char a[] = "Key", b[] = "key", c[] = "KEY", va[] = "five", vb[] = "six", vc[] = "four";
    std::vector<arl_plus_rec> items = {{"zz", nullptr, 5}, {b, vb, 6}, {a, va, 5}, {c, vc, 4}};
    fs::current_path(data_);
    // The result counts the records handed in, 4, while the file gets 2 lines: the three spellings
    // of "key" come down to the one with tag 6, and "zz" without a value is written as a bare key.
    EXPECT_EQ(a_plus_b_replace(items, "out", &long_pane_), 4);
    EXPECT_EQ(read_file("out.txt"), "key six\r\nzz");
}

TEST_F(DictionaryMerge, NoRecordsWritesNothing) {
    fs::current_path(data_);
    // An empty input returns before the file is created or the pane is touched.
    EXPECT_EQ(a_plus_b_replace({}, "out", &long_pane_), 0);
    EXPECT_FALSE(fs::exists("out.txt"));
    EXPECT_EQ(long_pane_.text(), u"");
}

}  // namespace
