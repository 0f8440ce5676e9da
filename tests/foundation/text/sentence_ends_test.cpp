// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/sentence_ends.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/char_tables.h"
#include "foundation/text/state.h"
#include "tests/support/literals.h"

namespace {

using test::cp;

// The functions under test belong to code with global state, so each test starts from a reset and
// leaves one behind for whatever runs next in the same program.
class SentenceEnds : public testing::Test {
protected:
    void SetUp() override {
        reset_text_state();
        // The letter tables are filled after the reset, so that the reset cannot undo them.
        init_ascii_LETTERS_arrays(charset_settings{});
    }
    void TearDown() override { reset_text_state(); }
};

TEST_F(SentenceEnds, LineBreakSummary) {
    // Exactly one of the four flags is set in each row. A CR LF pair wins over a single CR:
    // "\r\n\r" counts as crlf with two CRs, while "\n\r" holds no such pair and counts as cr_only.
    // cr_count adds up the CRs, paired or not.
    const struct {
        std::string sep;
        std::uint8_t lf_only, cr_only, crlf, no_break;
        std::int32_t cr_count;
    } cases[] = {
        {"\r\n", 0, 0, 1, 0, 1}, {"\n\n", 1, 0, 0, 0, 0},       {" ", 0, 0, 0, 1, 0},
        {"", 0, 0, 0, 1, 0},     {"\r\r", 0, 1, 0, 0, 2},       {"\r\n\r", 0, 0, 1, 0, 2},
        {"\n\r", 0, 1, 0, 0, 1}, {". \r\n\r\n", 0, 0, 1, 0, 2},
    };
    for (const auto& c : cases) {
        // PrintToString shows CR, LF and TAB as escapes. Printed raw, the rows could hardly be
        // told apart in a failure message.
        SCOPED_TRACE(testing::PrintToString(c.sep));
        empty_info info;
        // Stale values on purpose: the call has to overwrite the count and clear no_break, not
        // build on what the caller left there.
        info.cr_count = 99;
        info.no_break = 1;
        GetEmptyInfo(info, c.sep);
        EXPECT_EQ(info.lf_only, c.lf_only);
        EXPECT_EQ(info.cr_only, c.cr_only);
        EXPECT_EQ(info.crlf, c.crlf);
        EXPECT_EQ(info.no_break, c.no_break);
        EXPECT_EQ(info.cr_count, c.cr_count);
    }
}

TEST_F(SentenceEnds, EndOfSentence) {
    // Bytes: „ 84, … 85, “ 93, ” 94, — 97, » BB.
    const struct {
        const char* name;
        // The text between two words, in single-byte code. When adding a row, mind that a hex
        // escape swallows the hex digits after it: "\x85a" is not the byte 85 followed by an "a".
        std::string sep;
        // Many rows differ from a neighbour in one sign: a comma in place of the full stop turns 1
        // into 0, and ">" with a TAB ends a sentence while ">" with a blank does not. Length
        // counts as well: 30 blanks are a gap, 31 an end.
        int end;
    } cases[] = {
        {"empty", "", 0},
        {"31 blanks: too long for a gap between words", std::string(31, ' '), 1},
        {"30 blanks", std::string(30, ' '), 0},
        {"1: full stop and blank", ". ", 1},
        {"1: comma and blank", ", ", 0},
        {"1: semicolon ends too", "; ", 1},
        {"1: end mark and line break", "!\r", 1},
        {"1: end mark and ”", ".\x94", 1},
        {"1: end mark and straight quote", "?\"", 1},
        {"1: end mark and a letter-like byte", ".x", 0},
        {"2: end mark, CR, TAB", "?\r\t", 1},
        {"3: bracket, end mark, blank", "). ", 1},
        {"3: bracket, comma, blank", "), ", 0},
        {"4: dash between blanks", " \x97 ", 1},
        {"4: hyphen between blanks", " - ", 0},
        {"5: star, end mark, blank", "*. ", 1},
        {"5: ”, end mark, blank", "\x94! ", 1},
        {"6: ?! and blank", "?! ", 1},
        {"6: !? and blank", "!? ", 1},
        {"7: ! … blank", "!\x85 ", 1},
        {"8: end mark, line break, hyphen, blank", ".\r- ", 1},
        {"9: end mark, line break, blank, hyphen", ".\n -", 1},
        {"10: end mark, blank, dash, blank", ". \x97 ", 1},
        {"11: end mark, “, blank, „", ".\x93 \x84", 1},
        {"12: ?!! and blank", "?!! ", 1},
        {"12: closing quote, ?, …, blank", "\xBB?\x85 ", 1},
        {"12: three marks, no blank", "?!!x", 0},
        {"13: ? … blank, longer", "?\x85  ", 1},
        {"14: quote, star, full stop, blank", "\"*. ", 1},
        {"15: end mark, apostrophe, blank", ".' ", 1},
        {"15: end mark, straight quote, blank", "!\" ", 1},
        {"16: full stop and bracket", ".)", 1},
        {"17: bracket before the line break", "]\r", 1},
        {"17: underline before the line break", "_\n", 1},
        {"17: … before CR LF", "\x85\r\n", 1},
        {"17: comma before the line break", ",\r", 0},
        {"18: bracket, blank, line break", "] \r", 1},
        {"18: comma, blank, line break", ", \r", 0},
        {"19: a dash anywhere", "\x97", 1},
        {"20: CR CR", "\r\r", 1},
        {"20: LF LF", "\n\n", 1},
        {"20: CR LF CR LF", "\r\n\r\n", 1},
        {"20: one CR after a plain word", "\r", 0},
        {"20: blank and CR LF", " \r\n", 0},
        {"20: > before the line break", ">\r", 1},
        {"20: $ before the line break", "$\n", 1},
        {"21: closing quote, end mark, blank", "\xBB. ", 1},
        {"22: end mark, quote, end mark, blank", ".\";  ", 1},
        {"23: end mark, quote, underline, line break", "!\xBB_\r", 1},
        {"24: full stop, quote, underline, blank", ".\xBB_ ", 1},
        {"24: comma, quote, underline, blank", ",\xBB_ ", 0},
        {"25: end mark, “, line break", ".\x93\r", 1},
        {"26: full stop, “, blank", ".\x93 ", 1},
        {"26: comma, “, blank", ",\x93 ", 0},
        {"27: ! “ full stop", "!\x93.", 1},
        {"28: end mark, blank, „", ". \x84", 1},
        {"28: end mark, blank, bracket", "? (", 1},
        {"28: end mark, blank, underline", ": _", 1},
        {"29: end mark, star, blank", ".* ", 1},
        {"30: …, blank, dash", "\x85 \x97", 1},
        {"31: underline after an end mark", "?_", 1},
        {"31: underline first", "_.", 0},
        {"32: underline, end mark, blank", "_. ", 1},
        {"33: underline, bracket, line break", "_]\r", 1},
        {"34: », end mark, “, longer", "\xBB.\x93 ", 1},
        {"34: », end mark, “ alone", "\xBB.\x93", 0},
        {"35: [* and blank", " [* ", 1},
        {"36: > and TAB", ">\t", 1},
        {"36: > and blank", "> ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The exact value is compared, so the function must return 1 and not just something other
        // than 0.
        EXPECT_EQ(IsEndOfSentence(c.sep), c.end);
    }
}

TEST_F(SentenceEnds, EndOfSentenceWithANewLine) {
    // Narrower than the test above: ".\r\n\t" passes, but a second TAB, a run of three CRs or a
    // blank after the TAB fails. ";" and ":" before the line break do not count here, although ";
    // " ends a sentence for IsEndOfSentence.
    const struct {
        std::string sep;
        int end;
    } cases[] = {
        {".\r", 1},     {"!\n", 1},      {"?\r\t", 1},
        {".\r\n", 1},   {".\r\n\t", 1},  {".\r\r\r", 0},
        {".\r\t\t", 0}, {";\r", 0},      {":\r\n", 0},
        {". ", 0},      {".", 0},        {"", 0},
        {"\r\n", 0},    {".\r\n\t ", 0}, {"." + std::string(200, '\r'), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.sep));
        EXPECT_EQ(IsEndOfSentenceNewLine(c.sep), c.end);
    }
    // A question mark, a CR and a TAB end a sentence for both tests.
    EXPECT_EQ(IsEndOfSentence("?\r\t"), 1);
}

}  // namespace
