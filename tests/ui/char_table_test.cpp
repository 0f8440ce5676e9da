// SPDX-License-Identifier: GPL-2.0-or-later
// The texts of the character table: the code list, the UTF-8 table and the collected codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/message_box.h"
#include "tests/support/foundation_test.h"
#include "ui/char_table.h"
#include "ui/state.h"

namespace {

using CharTable = test::StateTest<reset_ui_state>;

// A line is the code in upper-case hexadecimal without padding, the decimal value, then a name for
// a control code or the character and a space. So 31 gives "(1F)  31  Unit Separator", and 32 ends
// in four spaces: two separators, the space itself and the closing one. Codes from 128 up are read
// as code page 1251, hence 192 is А and 255 is я.
TEST(AsciiList, EachCodeWithItsHexadecimalValueAndNameOrCharacter) {
    struct Case {
        int code;
        std::u16string_view expected;
    };
    const Case cases[] = {{0, u"(0)  0  Null character"},
                          {9, u"(9)  9  Horizontal Tab (\\t)"},
                          {31, u"(1F)  31  Unit Separator"},
                          {32, u"(20)  32    "},
                          {65, u"(41)  65  A "},
                          {127, u"(7F)  127  Delete"},
                          {192, u"(C0)  192  А "},
                          {255, u"(FF)  255  я "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ascii_list_line(c.code), c.expected);
    }
}

// The lead bytes C2 to DF with 64 continuation bytes apiece make 30 * 64 = 1920 two-byte
// sequences.
TEST(Utf8Table, RunsFromC280ToDFBFOneLineAPair) {
    const std::u16string text = utf8_table_text();
    std::size_t lines = 0;
    // The search resumes two characters on, past the line end just found, or it would find the
    // same one for ever.
    for (std::size_t at = text.find(u"\r\n"); at != std::u16string::npos;
         at = text.find(u"\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, static_cast<std::size_t>(UTF8_TABLE_LINES));
    EXPECT_EQ(text.substr(0, 11), std::u16string(u"C2 80   \u0080\r\n"));
    EXPECT_TRUE(text.ends_with(u"DF BF   \u07FF\r\n"));
    EXPECT_NE(text.find(u"D0 90   А\r\n"), std::u16string::npos);
}

// Zero is refused with an error and left out of the result; the space is warned about but kept.
// The boxes come in the order of the codes.
TEST_F(CharTable, AddingZeroAndSpaceGivesOneErrorAndOneWarning) {
    const std::array<int, 3> codes = {0, 65, 32};
    EXPECT_EQ(ascii_add_codes(u"", codes), u"65 32 ");
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].text, u"Zero is not allowed!");
    EXPECT_EQ(boxes()[0].style, platform::MB_ICONERROR);
    EXPECT_EQ(boxes()[1].caption, u"WARNING!");
}

}  // namespace
