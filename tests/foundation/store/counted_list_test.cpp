// SPDX-License-Identifier: GPL-2.0-or-later
// The counted list b_bulgarian_custom2 the aligner fills: counts by key without regard to case,
// list order, and the three limits (a count's six digits, the pool gl_custom2, the list's room),
// each of which refuses one word with a box while the program goes on.
#include "foundation/store/user_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/store/state.h"
#include "foundation/store/word_store.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"

namespace {

using test::cp;
using test::u8;
using test::u8_of_cp;

constexpr std::int32_t ROOM = 300;

class CountedList : public test::StateTest<reset_store_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        place(ROOM);
    }
    // The list's slice of ROOM records, with a record of the next list after it.
    void place(std::int32_t room) {
        pool_.assign(static_cast<std::size_t>(room) + 1, arl_rec{nullptr, nullptr});
        b_glob_rec& d = b_glob[LIST_B_BULGARIAN_CUSTOM2];
        d.items = pool_.data();
        d.count = 0;
        d.room = room;
    }
    // "key count" of every entry in list order (UTF-8).
    static std::vector<std::string> entries() {
        std::vector<std::string> out;
        for (const arl_rec& r : list_records(b_glob[LIST_B_BULGARIAN_CUSTOM2]))
            out.push_back(u8_of_cp(r.key) + " " + (r.value != nullptr ? r.value : "(none)"));
        return out;
    }
    static void count(std::string_view utf8) { add_custom_word2(cp(utf8)); }

    std::vector<arl_rec> pool_;
};

TEST_F(CountedList, CountsByKeyWithoutRegardToCaseInListOrder) {
    for (const char* w : {"дума", "аз", "Дума", "", "ДУМА", "бор", "аз"}) count(w);
    EXPECT_EQ(entries(), (std::vector<std::string>{"аз 2", "бор 1", "дума 3"}));
    EXPECT_TRUE(boxes().empty());

    erase_custom2();
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(gl_custom2_off, 0u) << "the whole pool is free again";
    count("бор");
    EXPECT_EQ(entries(), std::vector<std::string>{"бор 1"});
}

TEST_F(CountedList, ACountPassesNotSixDigitsAndTheProgramGoesOn) {
    for (long i = 0; i < GL_CUSTOM2_COUNT_MAX; ++i) count("дума");
    EXPECT_EQ(entries(), std::vector<std::string>{"дума 999999"});
    EXPECT_TRUE(boxes().empty());

    count("дума");
    EXPECT_EQ(entries(), std::vector<std::string>{"дума 999999"});
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(
        boxes()[0], u"Token count in gl_custom2 is too big, \"дума\" is not counted", nullptr);
    count("бор");
    EXPECT_EQ(entries(), (std::vector<std::string>{"бор 1", "дума 999999"}));
}

TEST_F(CountedList, AFullPoolRefusesNewKeysAndStillCountsListedOnes) {
    // Keys of 989 bytes take 997 bytes of the pool each, with their count slot.
    const auto key = [](int n) { return std::to_string(1000 + n) + std::string(985, 'w'); };
    int added = 0;
    while (boxes().empty()) add_custom_word2(key(added++));
    --added;
    const std::size_t used = gl_custom2_off;
    EXPECT_EQ(static_cast<std::size_t>(added) * (989 + 1 + GL_CUSTOM2_COUNT_SLOT), used);
    EXPECT_GT(used + 990 + GL_CUSTOM2_MARGIN, GL_CUSTOM2_SIZE) << "refused only when full";
    EXPECT_LE(used + GL_CUSTOM2_MARGIN, GL_CUSTOM2_SIZE);
    EXPECT_EQ(b_glob[LIST_B_BULGARIAN_CUSTOM2].count, added);
    test::expect_error_box(
        boxes()[0], u"gl_custom2 is too small, \"" + test::u16(key(added)) + u"\" is not counted",
        nullptr);

    add_custom_word2(key(0));
    EXPECT_EQ(gl_custom2_off, used);
    EXPECT_STREQ(find_in_list(b_glob[LIST_B_BULGARIAN_CUSTOM2], key(0))->value, "2");
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(CountedList, AFullListRefusesANewKeyWithoutTakingThePool) {
    place(2);
    for (const char* w : {"аз", "бор", "вар"}) count(w);
    EXPECT_EQ(entries(), (std::vector<std::string>{"аз 1", "бор 1"}));
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0],
                           u"\"вар\" не може да се добави: списъкът b_bulgarian_custom2 е пълен.",
                           nullptr);
    EXPECT_EQ(pool_[2].key, nullptr) << "nothing written past the list's room";
    EXPECT_EQ(gl_custom2_off, (2 + 1 + GL_CUSTOM2_COUNT_SLOT) + (3 + 1 + GL_CUSTOM2_COUNT_SLOT));
}

TEST_F(CountedList, ACountReadFromAFileIsNeverWrittenOver) {
    // Entries read with the list: their texts lie in the file's buffer, "9" in two bytes.
    const std::string keys[] = {cp("бор"), cp("дъб"), cp("ела")};
    const std::string counts[] = {"9", "999999"};
    b_glob_rec& d = b_glob[LIST_B_BULGARIAN_CUSTOM2];
    d.items[0] = {keys[0].c_str(), counts[0].c_str()};
    d.items[1] = {keys[1].c_str(), counts[1].c_str()};
    d.items[2] = {keys[2].c_str(), nullptr};
    d.count = 3;

    for (const char* w : {"бор", "дъб", "ела"}) count(w);
    EXPECT_EQ(entries(), (std::vector<std::string>{"бор 10", "дъб 999999", "ела (none)"}));
    EXPECT_EQ(counts[0], "9") << "the file's text stays as it was";
    EXPECT_EQ(d.items[0].value, gl_custom2.data()) << "the count has a slot of its own";
    EXPECT_EQ(boxes().size(), 1u) << "the count of дъб is at its limit";
}

}  // namespace
