// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/user_list_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/store/state.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::string_literals;

// One bad byte in a hand-edited list used to cost every word of it: the good lines must come
// through as they stand, line ends and order kept, and each bad one must be named.
TEST(UserListCheck, GoodLinesAreKeptAndEachBadLineIsNamed) {
    const std::string word = test::cp("дума");
    const struct {
        const char* name;
        std::string text;
        std::string good;
        std::vector<std::string> faults;
    } cases[] = {
        {"sound, CR LF, form feed and tab",
         word + "\r\na\tb\r\n\f\r\n",
         word + "\r\na\tb\r\n\f\r\n",
         {}},
        {"empty", "", "", {}},
        {"a NUL in the middle line",
         "one\ntw\0o\nthree\n"s,
         "one\nthree\n",
         {"byte 0x00 on line 2"}},
        {"bad first line", "\x01one\r\ntwo\r\n", "two\r\n", {"byte 0x01 on line 1"}},
        {"bad last line without its line end", "one\ntwo\x1f", "one\n", {"byte 0x1F on line 2"}},
        {"only the first bad byte of a line is named",
         "a\x02\x03\nb\n",
         "b\n",
         {"byte 0x02 on line 1"}},
        {"several bad lines, empty lines counted",
         "\x0b\n\nok\n\x1b\n",
         "\nok\n",
         {"byte 0x0B on line 1", "byte 0x1B on line 4"}},
        {"every line bad", "\x01\n\x02", "", {"byte 0x01 on line 1", "byte 0x02 on line 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SortedListLines sorted = sort_list_lines(c.text);
        EXPECT_EQ(sorted.good, c.good);
        EXPECT_EQ(sorted.faults, c.faults);
        EXPECT_EQ(user_list_fault(c.text).has_value(), !c.faults.empty());
    }
}

// A list of random bytes has a bad line in every few: the box names the first ones and counts the
// rest instead of growing past the screen.
class SetAside : public test::StateTest<reset_store_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        std::filesystem::current_path(temp_.path());
    }
    test::TempFolder temp_{"user_list_check_test"};
};

TEST_F(SetAside, ABoxNamesTheFirstBadLinesAndCountsTheRest) {
    std::string text;
    for (int line = 1; line <= 23; ++line) text += line % 2 == 0 ? "good\n" : "bad\x01\n";
    test::write_file("list.txt", text);
    EXPECT_TRUE(set_aside_damaged_user_list("list"));
    std::string named;
    for (int line = 1; line <= 19; line += 2)
        named += (line == 1 ? "" : ", ") + std::string("byte 0x01 on line ") + std::to_string(line);
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0],
                           test::u16("The word list list.txt is damaged (" + named +
                                     " and 2 more lines): those lines are not used, the other "
                                     "lines are. The file as it was is kept as "
                                     "list_damaged_000001.txt."),
                           nullptr);
    std::string good;
    for (int n = 0; n < 11; ++n) good += "good\n";
    EXPECT_EQ(test::read_file("list.txt"), good);
    EXPECT_EQ(test::read_file("list_damaged_000001.txt"), text);
    EXPECT_FALSE(set_aside_damaged_user_list("list")) << "the list is sound now";
}

}  // namespace
