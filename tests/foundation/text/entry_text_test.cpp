// SPDX-License-Identifier: GPL-2.0-or-later
// Stored definitions as they are shown: sense and group numbers, origin labels removed.
#include "foundation/text/entry_text.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/base/options.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/state.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"

namespace {

// The text code keeps shared state, and one test below sets the global gl_MAX_DEFINITION_LENGTH,
// so SetUp prepares the state and the letter tables again before each test.
class EntryText : public test::StateTest<reset_text_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
    }
};

TEST_F(EntryText, SenseAndGroupMarksBecomeNumbers) {
    std::string ten_groups;
    // Ten groups, because the tenth is the first to come out with a question mark, as "X?.". The
    // blank after the last "g" is kept, which is why the expected text ends in one.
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
        // A leftover value, so that the rows expecting "" prove that the output is emptied, not
        // just left alone, when there is no mark.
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
    // labels_found counts labels, not places: "a [B] b [B] c" loses the label twice but changes
    // buffer once.
    const Case cases[] = {
        {"word [BULK] (M) meaning (E)", "word meaning", 3},
        {"house (M2) (M3) home", "house home", 2},
        {" [AUTO] lead", "lead", 1},
        {"no label (M1) [BUL]", "no label (M1) [BUL]", 0},
        {"a [B] b [B] c", "a b c", 1},
        // A label that is the whole text stays: the text would be empty without it.
        {" (M)", " (M)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text, spare;
        std::string* other = nullptr;
        std::string& result = remove_bulk_labelA(text, spare, other);
        EXPECT_EQ(result, c.shown);
        // With three labels the text goes from text to spare, back to text and on to spare, so an
        // odd count ends in spare and an even one in text. other has to name the buffer that was
        // not returned.
        EXPECT_EQ(&result, c.labels_found % 2 == 0 ? &text : &spare);
        EXPECT_EQ(other, c.labels_found % 2 == 0 ? &spare : &text);

        std::u16string wide = test::u16(c.text), wide_spare;
        std::u16string* wide_other = nullptr;
        std::u16string& wide_result = remove_bulk_labelW(wide, wide_spare, wide_other);
        EXPECT_EQ(wide_result, test::u16(c.shown));
        EXPECT_NE(wide_other, &wide_result);
    }
}

TEST_F(EntryText, EveryBlankSenseMarkStartsANumberedLine) {
    // The blank before "#" turns into the line break, so a mark without one is not counted: in "#a
    // # b" the first mark stays as text and the second becomes 1. A mark with nothing after it, as
    // in " #", leaves the result empty.
    const struct {
        const char* src;
        const char16_t* out;
    } cases[] = {
        {"run # move fast # flee", u"run\n1. move fast\n2. flee"},
        {"#a # b", u"#a\n1. b"},
        {"# lead", u""},  // no blank before the mark
        {"", u""},
        {" #", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src);
        std::u16string out = u"old";
        make_numberedW(test::u16(c.src), out);
        EXPECT_EQ(out, c.out);
    }
}

// A text of `length` bytes whose senses start every ten bytes: "# sense.. # sense.. ".
std::string senses_of(std::size_t length) {
    // The pattern is ten bytes long, so the marks stand at 0, 10, 20 and so on. The loop may
    // overshoot, and the resize trims the last sense to give the exact length.
    std::string text;
    while (text.size() < length) text += "# sense.. ";
    text.resize(length);
    return text;
}

TEST_F(EntryText, ALongDefinitionIsCutBeforeItsNextSense) {
    constexpr std::size_t max = 8000;
    // limit is how far the search for the next sense may go. In the row with five "x" in front the
    // marks move to 8005, the cut falls on the blank at 8004, and of 8105 bytes 101 are reported
    // as cut.
    const struct {
        const char* name;
        std::string text;
        std::size_t limit;
        std::string shown;
    } cases[] = {
        {"exactly the maximum is whole", std::string(8000, 'a'), 8000, std::string(8000, 'a')},
        {"a tail of 20 bytes goes without a marker", std::string(8020, 'a'), 8000,
         std::string(8000, 'a')},
        {"a tail of 21 bytes gets the marker", std::string(8021, 'a'), 8000,
         std::string(8000, 'a') + " [21 CHARS CUT]"},
        {"no sense before the end leaves it whole", std::string(8020, 'a'), 9000,
         std::string(8020, 'a')},
        // The senses start at 8005, 8015, ...: the cut goes on to the blank before "#".
        {"the cut falls before the next sense", "xxxxx" + senses_of(8100), 9000,
         "xxxxx" + senses_of(7999) + " [101 CHARS CUT]"},
        {"a written sense number counts", std::string(8003, 'a') + " 2. two" + std::string(40, 'b'),
         9000, std::string(8003, 'a') + " [47 CHARS CUT]"},
        {"\"2.5\" is no sense number", std::string(8003, 'a') + " 2.5" + std::string(40, 'b'), 9000,
         std::string(8003, 'a') + " 2.5" + std::string(40, 'b')},
        {"the scan stops at the limit", std::string(9500, 'a') + " # b", 8100,
         std::string(8100, 'a') + " [1404 CHARS CUT]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shortened_definition(c.text, max, c.limit), c.shown);
    }
    EXPECT_EQ(shortened_definition(std::string(9000, 'a'), 0, 8000).size(), 9000u)
        << "0 switches cutting off";
}

TEST_F(EntryText, ACutInPlaceIsUndoneByteForByte) {
    // The in-place cut takes no maximum as an argument, so it is set through this global. It must
    // match the 8000 passed to shortened_definition below, or the two texts could differ.
    gl_MAX_DEFINITION_LENGTH = 8000;
    for (const std::size_t length : {8010u, 30'000u, 1'200'000u, 12'000'000u}) {
        SCOPED_TRACE(length);
        std::string value(length, 'q');
        for (std::size_t i = 0; i < length; i += 7) value[i] = static_cast<char>('a' + i % 26);
        const std::string before = value;
        {
            // The inner block ends the life of the cut before the last comparison. The destructors
            // run in reverse order, so the refused cut goes first and must leave the bytes for the
            // first one to put back.
            scoped_definition_cut cut(value.data(), DEFINITION_CUT_LIMIT);
            EXPECT_TRUE(cut.cut());
            const std::string_view shown(value.c_str());
            EXPECT_EQ(shown, shortened_definition(before, 8000, DEFINITION_CUT_LIMIT));
            // A second cut while the first is in force would overwrite its saved bytes.
            scoped_definition_cut nested(value.data(), DEFINITION_CUT_LIMIT);
            EXPECT_TRUE(nested.refused());
            EXPECT_EQ(std::string_view(value.c_str()), shown);
        }
        EXPECT_EQ(value, before);
    }
    // 100 bytes are below the maximum of 8000, so nothing is cut, the record says none, and
    // restoring from such a record must change nothing.
    std::string value(100, 'a');
    defcut record;
    shorten_definition(value.data(), record, DEFINITION_CUT_LIMIT);
    EXPECT_EQ(record.mode, cut_mode::none);
    restore_definition(record);
    EXPECT_EQ(value, std::string(100, 'a'));
}

}  // namespace
