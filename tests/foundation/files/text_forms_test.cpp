// SPDX-License-Identifier: GPL-2.0-or-later
// The form of a text file's bytes, the bytes read as text, and a pane's text written back whole.
#include "foundation/files/text_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/literals.h"

namespace {

using namespace std::string_literals;
using test::cp;

TEST(TextForms, RecognisesTheEncodingAndTheLineEnds) {
    // The flags can overlap: marked English text is both utf8 and ansi, since nothing but ASCII
    // follows the mark. A UTF-16 mark is reported in utf16 and leaves bom false. Bytes that break
    // off inside a UTF-8 sequence, as in "caf\xC3", are taken for code page text. The Windows-1251
    // row has one CR LF and one LF and is reported as crlf.
    const struct {
        const char* name;
        std::string bytes;
        Utf16Mark utf16;
        bool bom, utf8, rtf, ansi;
        LineEnds ends;
    } cases[] = {
        {"a mark and Cyrillic", "\xEF\xBB\xBF" + std::string("Днес\r\n"), Utf16Mark::none, true,
         true, false, false, LineEnds::crlf},
        {"a mark and English", "\xEF\xBB\xBFHello", Utf16Mark::none, true, true, false, true,
         LineEnds::none},
        {"unmarked Cyrillic UTF-8", "Ако отиде и види\n", Utf16Mark::none, false, true, false,
         false, LineEnds::lf},
        {"unmarked café naïve", "caf\xC3\xA9 na\xC3\xAFve\r", Utf16Mark::none, false, true, false,
         false, LineEnds::cr},
        {"RTF", "{\\rtf1\\ansi hello}", Utf16Mark::none, false, false, true, false, LineEnds::none},
        {"RTF without its backslash", "{rtf1 hello}", Utf16Mark::none, false, false, true, false,
         LineEnds::none},
        {"Windows-1251", cp("Днес е хубаво\r\nи\n"), Utf16Mark::none, false, false, false, true,
         LineEnds::crlf},
        {"pure ASCII", "plain text\n", Utf16Mark::none, false, false, false, true, LineEnds::lf},
        {"broken UTF-8", "caf\xC3", Utf16Mark::none, false, false, false, true, LineEnds::none},
        // The line ends of UTF-16 are its units: the byte 0A of "\u0A0D" is no line end.
        {"UTF-16 LE",
         "\xFF\xFE"
         "a\0\r\0\n\0"s,
         Utf16Mark::le, false, false, false, false, LineEnds::crlf},
        {"UTF-16 BE",
         "\xFE\xFF"
         "\0a\0\n\x0A\x0D"s,
         Utf16Mark::be, false, false, false, false, LineEnds::lf},
        {"a UTF-16 mark alone", "\xFF\xFE", Utf16Mark::le, false, false, false, false,
         LineEnds::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The form is found from the bytes alone, without a file name or a hint from the caller.
        const text_form f = recognise_text_form(c.bytes);
        EXPECT_EQ(f.utf16, c.utf16);
        EXPECT_EQ(f.bom, c.bom);
        EXPECT_EQ(f.utf8, c.utf8);
        EXPECT_EQ(f.rtf, c.rtf);
        EXPECT_EQ(f.ansi, c.ansi);
        EXPECT_EQ(f.line_ends, c.ends);
    }
}

TEST(TextForms, ReadsTheTextAndCountsWhatWillNotComeBack) {
    // undecoded counts the bad spots that became U+FFFD in reading: FF, C0 and AF make three,
    // while a U+FFFD that the file itself holds is not counted. After a cut E0, the valid
    // character that follows must still be read, so the count is 1. A lone surrogate is kept as it
    // is and counts as no loss.
    const struct {
        const char* name;
        std::string bytes;
        std::u16string text;
        std::size_t undecoded;
        bool mixed;
    } cases[] = {
        {"NUL in 8-bit text", "ab\0cd efg"s, u"ab\0cd efg"s, 0, false},
        {"every byte of the code page", "\x98\xFF\x00\x7F"s, u"\u0098я\0\u007F"s, 0, false},
        {"UTF-16 LE with its mark", "\xFF\xFE\x34\x04\0\0\r\0\n\0"s, u"д\0\r\n"s, 0, false},
        {"UTF-16 BE with its mark", "\xFE\xFF\x04\x34\xD8\x3D\xDE\x00"s, u"д😀", 0, false},
        {"UTF-16 with an odd last byte", "\xFF\xFE\x41\0\x42"s, u"A\uFFFD", 1, false},
        {"a lone surrogate stays", "\xFF\xFE\x00\xD8"s, std::u16string(1, char16_t(0xD800)), 0,
         false},
        // Three bytes that are not UTF-8, and a U+FFFD the file holds itself.
        {"UTF-8 with invalid bytes", "Мама отиде и види \xFF\xC0\xAF и \xEF\xBF\xBD",
         u"Мама отиде и види \uFFFD\uFFFD\uFFFD и \uFFFD", 3, false},
        {"a cut sequence before a valid U+FFFD", "\xEF\xBB\xBF\xE0\xEF\xBF\xBD", u"\uFFFD\uFFFD", 1,
         false},
        {"CR LF and LF", "a\r\nb\nc", u"a\r\nb\nc", 0, true},
        {"CR and CR LF", "a\r\r\nb", u"a\r\r\nb", 0, true},
        {"only CR LF", "a\r\nb\r\n", u"a\r\nb\r\n", 0, false},
        {"RTF is the pane's to read", "{\\rtf1 a\r\nb\n}", u"", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const decoded_text d = decode_text_file(c.bytes);
        EXPECT_EQ(d.text, c.text) << test::u8(d.text);
        EXPECT_EQ(d.undecoded, c.undecoded);
        EXPECT_EQ(d.mixed_line_ends, c.mixed);
        // Either fault is enough to say no: a replaced byte cannot be written back, and mixed line
        // ends would come back as one kind.
        EXPECT_EQ(d.comes_back_whole(), c.undecoded == 0 && !c.mixed);
    }
}

// A pane text with NUL characters was cut at the first one.
TEST(TextForms, ATextIsSavedWholeWithItsNulsInEveryForm) {
    // Written with designated initialisers, so the flags that are not named stay at their
    // defaults.
    const save_flags crlf{.crlf = true};
    const save_flags lf{};
    // The pane ends its lines with a bare CR, and the flags choose what is written for it. With a
    // UTF-16 mark and no flag it becomes LF, with crlf it becomes CR LF, and with cr it stays.
    // UTF-16 without a mark is written little-endian with CR LF even though the crlf flag is not
    // set. In the first row the pane's CR turns into 0D 0A and the Cyrillic letter into the single
    // byte E4.
    const struct {
        const char* name;
        std::u16string pane;
        SaveForm form;
        save_flags flags;
        std::string bytes;
    } cases[] = {
        {"Windows-1251", u"ab\0cd\rд"s, SaveForm::windows1251, crlf, "ab\0cd\r\n\xE4"s},
        {"UTF-8 of an 8-bit file",
         u"ab\0cd"s,
         SaveForm::utf8,
         {.ansi = true},
         "\xEF\xBB\xBF"
         "ab\0cd"s},
        {"unmarked UTF-16: CR LF, little-endian", u"a\0\rд"s, SaveForm::utf16, lf,
         "a\0\0\0\r\0\n\0\x34\x04"s},
        {"UTF-16 LE with its mark and LF",
         u"a\0\r"s,
         SaveForm::utf16,
         {.utf16 = Utf16Mark::le},
         "\xFF\xFE"
         "a\0\0\0\n\0"s},
        {"UTF-16 BE with its mark and CR LF",
         u"д\r"s,
         SaveForm::utf16,
         {.crlf = true, .utf16 = Utf16Mark::be},
         "\xFE\xFF\x04\x34\0\r\0\n"s},
        {"UTF-16 BE with lone CRs",
         u"a\r"s,
         SaveForm::utf16,
         {.cr = true, .utf16 = Utf16Mark::be},
         "\xFE\xFF\0a\0\r"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are strings with a length, so the bytes after a NUL are compared too.
        EXPECT_EQ(encode_saved_text(c.pane, c.form, c.flags), c.bytes);
    }
}

}  // namespace
