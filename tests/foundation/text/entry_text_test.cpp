// SPDX-License-Identifier: GPL-2.0-or-later
// Stored definitions as they are shown: sense and group numbers, origin labels removed.
#include "foundation/text/entry_text.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/char_tables.h"
#include "foundation/text/state.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"

namespace {

class EntryText : public test::StateTest<reset_text_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
    }
};

TEST_F(EntryText, SenseAndGroupMarksBecomeNumbers) {
    std::string ten_groups;
    for (int i = 0; i < 10; ++i) ten_groups += "@ g ";
    struct Case {
        std::string src;
        std::string out;
    };
    const Case cases[] = {
        {"@ # one # two @ # three", "I. 1. one 2. two II. 1. three"},
        {"# a # b # c", "1. a 2. b 3. c"},
        {"@ a @ b", "I. a II. b"},
        // Any "@" starts the count again, even one that is no group mark.
        {"# a @b # c", "1. a @b 1. c"},
        {ten_groups, "I. g II. g III. g IV. g V. g VI. g VII. g VIII. g IX. g X?. g "},
        // No mark: the caller shows the source.
        {"plain text", ""},
        {"#a @b", ""},
        {"ends in #", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.src);
        std::string out = "old";
        number_signs_to_numbers(c.src, out);
        EXPECT_EQ(out, c.out);
    }
}

TEST_F(EntryText, OriginLabelsAreRemovedIntoEitherBuffer) {
    struct Case {
        std::string text;
        std::string shown;
        int labels_found;  // each found label moves the text to the other buffer
    };
    const Case cases[] = {
        {"word [BULK] (M) meaning (E)", "word meaning", 3},
        {"house (M2) (M3) home", "house home", 2},
        {" [AUTO] lead", "lead", 1},
        {"no label (M1) [BUL]", "no label (M1) [BUL]", 0},
        {"a [B] b [B] c", "a b c", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text, spare;
        std::string* other = nullptr;
        std::string& result = remove_bulk_labelA(text, spare, other);
        EXPECT_EQ(result, c.shown);
        EXPECT_EQ(&result, c.labels_found % 2 == 0 ? &text : &spare);
        EXPECT_EQ(other, c.labels_found % 2 == 0 ? &spare : &text);

        std::u16string wide = test::u16(c.text), wide_spare;
        std::u16string* wide_other = nullptr;
        std::u16string& wide_result = remove_bulk_labelW(wide, wide_spare, wide_other);
        EXPECT_EQ(wide_result, test::u16(c.shown));
        EXPECT_NE(wide_other, &wide_result);
    }
}

}  // namespace
