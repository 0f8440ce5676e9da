// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/panes/rtf.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/literals.h"

namespace {

using platform::CharFormat;
using platform::RichText;

// Checks the RTF reader and writer by comparing whole rich texts, which hold a string and one
// format per UTF-16 unit. Expected values are built by runs() from pieces of text that share a
// format, and expect_rich_text compares them with what rtf_to_rich_text returns. The writer is
// checked both by its exact output and by reading that output back. Colours keep red in the lowest
// byte and blue in the third; sizes and offsets count ten units to one RTF half-point.
constexpr std::uint32_t RED = 0x0000FF;
constexpr std::uint32_t NAVY = 0x800000;
constexpr std::uint32_t GREEN = 0x00FF00;

struct Run {
    std::u16string_view text;
    CharFormat format;
};

RichText runs(std::initializer_list<Run> list) {
    RichText content;
    for (const Run& run : list) {
        content.text += run.text;
        // One copy of the format per UTF-16 unit keeps both lists the same length; a character
        // outside the basic plane takes two.
        content.formats.insert(content.formats.end(), run.text.size(), run.format);
    }
    return content;
}

// Names the first character whose format differs, so a failure does not dump two long vectors.
void expect_rich_text(const RichText& actual, const RichText& expected) {
    EXPECT_EQ(test::u8(actual.text), test::u8(expected.text));
    // Stops the helper before the loop, which would otherwise index past the end of a short format
    // list.
    ASSERT_EQ(actual.formats.size(), actual.text.size());
    // Once the texts differ, positions no longer match and format differences would only be noise.
    if (actual.text != expected.text) return;
    for (std::size_t i = 0; i < expected.formats.size(); ++i) {
        const CharFormat& a = actual.formats[i];
        const CharFormat& e = expected.formats[i];
        if (a == e) continue;
        ADD_FAILURE() << "character " << i << ": colour " << std::hex << a.colour << " (expected "
                      << e.colour << ")" << std::dec << ", bold " << a.bold << " (" << e.bold
                      << "), size " << a.size << " (" << e.size << "), offset " << a.offset << " ("
                      << e.offset << ")";
        return;
    }
}

TEST(RtfRead, ArticleWithTablesBoldCyrillicAndUnicode) {
    const std::string_view article =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0"
        "{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}{\\f1\\froman Times New Roman;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
        "\\pard\\plain\\f0\\fs20 {\\b\\cf1 \\'e0b}\\cf2  c\\u1103?d\\par\r\n"
        "\\fs24\\up6 e}";
    const CharFormat navy{.colour = NAVY};
    expect_rich_text(rtf_to_rich_text(article),
                     runs({{u"аb", {.colour = RED, .bold = true}},
                           {u" cяd\r", navy},
                           {u"e", {.colour = NAVY, .size = 240, .offset = 60}}}));
}

TEST(RtfRead, SymbolsDestinationsAndPlain) {
    struct Case {
        const char* name;
        std::string rtf;
        RichText expected;
    };
    // In the picture case \bin2 takes the next two bytes, } and {, as data. The y therefore still
    // belongs to the skipped picture, and the brace after it closes the group; a reader that
    // counted the data braces would lose its place.
    const std::vector<Case> cases = {
        {"control symbols and named characters",
         "{\\rtf1 \\\\\\{\\}\\~\\_\\-\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote"
         "\\bullet\\tab\\line x}",
         runs({{u"\\{}\u00A0\u2011—–‘’“”•\t\rx", {}}})},
        {"skipped destinations, with braces inside \\bin data",
         "{\\rtf1{\\*\\generator w{x};}{\\stylesheet{\\s0 Normal;}}{\\info{\\title t}}"
         "{\\pict\\bin2 }{y}{\\header h}{\\footer f}a}",
         runs({{u"a", {}}})},
        {"a skipped group cannot start a colour table",
         "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\x{\\colortbl ;\\red0\\green255"
         "\\blue0;}}\\cf1 a}",
         runs({{u"a", {.colour = RED}}})},
        {"\\plain resets, a group restores",
         "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\b\\cf1\\fs30\\dn4 a{\\plain b}c\\plain d"
         "\\up0\\dn0 e}",
         runs({{u"a", {.colour = RED, .bold = true, .size = 300, .offset = -40}},
               {u"b", {}},
               {u"c", {.colour = RED, .bold = true, .size = 300, .offset = -40}},
               {u"de", {}}})},
        {"source line breaks ignored, raw bytes as Windows-1251, one blank eaten",
         "{\\rtf1 a\r\nb\n\\b0  c\xe0\xff}", runs({{u"ab cая", {}}})},
        {"a backslash before a source line break is a line end", "{\\rtf1 a\\\nb}",
         runs({{u"a\rb", {}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_rich_text(rtf_to_rich_text(c.rtf), c.expected);
    }
}

TEST(RtfRead, UnicodeFallbackLengthIsGroupScoped) {
    struct Case {
        const char* name;
        std::string_view rtf;
        RichText expected;
    };
    const std::vector<Case> cases = {
        {"two-character fallback, a \\'hh counts as one", "{\\rtf1\\uc2 a\\u1103\\'e0\\'e1b}",
         runs({{u"aяb", {}}})},
        {"a group's \\uc ends with the group",
         "{\\rtf1\\uc2 {\\uc1 \\u1103?c}\\u1103xyd{\\uc0 \\u1103e}}", runs({{u"яcяdяe", {}}})},
        {"a control word in the fallback counts as one and is not obeyed",
         "{\\rtf1\\uc2 \\u1103\\par?x}", runs({{u"яx", {}}})},
        {"a brace ends the fallback", "{\\rtf1\\uc2 \\u1103?{\\b b}}",
         runs({{u"я", {}}, {u"b", {.bold = true}}})},
        {"negative values are signed 16-bit", "{\\rtf1 \\u-3?\\u-10179?\\u-8704?}",
         runs({{u"\uFFFD\U0001F600", {}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_rich_text(rtf_to_rich_text(c.rtf), c.expected);
    }
}

TEST(RtfRead, MalformedInputGivesTheTextReadSoFar) {
    struct Case {
        const char* name;
        std::string_view rtf;
        RichText expected;
    };
    // The largest size or offset that can come out: the clamped parameter in half-points, times
    // ten.
    constexpr std::int32_t most = RTF_PARAM_LIMIT * 10;
    // A control word that runs into the end of the input is not obeyed, as it may be cut short: a
    // final \par gives no line end, while \par with a blank after it does. \cf0 means the default
    // colour even when the table fills entry 0, and an index outside the table gives the default
    // too.
    const std::vector<Case> cases = {
        {"cut in a control word", "{\\rtf1 ab\\par cd\\pa", runs({{u"ab\rcd", {}}})},
        {"cut after a whole control word", "{\\rtf1 ab\\par", runs({{u"ab", {}}})},
        {"cut in \\'e", "{\\rtf1 x\\'e", runs({{u"x", {}}})},
        {"cut in \\u12", "{\\rtf1 x\\u12", runs({{u"x", {}}})},
        {"cut in a negative parameter", "{\\rtf1 x\\dn-", runs({{u"x", {}}})},
        {"cut after a backslash", "{\\rtf1 x\\", runs({{u"x", {}}})},
        {"cut in the colour table", "{\\rtf1{\\colortbl ;\\red255\\gr", {}},
        {"missing closing braces", "{\\rtf1 {\\b ab{\\i c", runs({{u"abc", {.bold = true}}})},
        {"stray closing brace ends the document", "{\\rtf1 a}}b}", runs({{u"a", {}}})},
        {"closing brace before any group", "}{\\rtf1 a}", runs({{u"a", {}}})},
        {"\\cf99 beyond the table and \\cf0",
         "{\\rtf1{\\colortbl\\red0\\green255\\blue0;\\red255\\green0\\blue0;}\\cf99 a\\cf1 b"
         "\\cf0 c\\cf-1 d}",
         runs({{u"a", {}}, {u"b", {.colour = RED}}, {u"cd", {}}})},
        {"huge parameters are clamped",
         "{\\rtf1\\fs99999999999 a\\up99999999999 b\\dn99999999999 c\\u99999999999?d"
         "\\red99999999999\\uc99999999999 e}",
         runs({{u"a", {.size = most}},
               {u"b", {.size = most, .offset = most}},
               {u"c\uFFFDde", {.size = most, .offset = -most}}})},
        {"bad hex digits are dropped", "{\\rtf1 \\'zz\\'4g}", runs({{u"zzg", {}}})},
        {"empty input", "", {}},
        {"plain text without RTF", "hello, world", runs({{u"hello, world", {}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_rich_text(rtf_to_rich_text(c.rtf), c.expected);
    }
}

// Regression: every "{" made a group of its own, so ten million of them took hundreds of
// megabytes; past the depth limit braces are only counted.
TEST(RtfRead, GroupsDeeperThanTheLimitReadAsTextOfTheDeepestGroup) {
    // One below, at and one above the limit catch an off-by-one; the large depths show that the
    // cost stays bearable.
    for (const std::size_t depth : {RTF_MAX_DEPTH - 1, RTF_MAX_DEPTH, RTF_MAX_DEPTH + 1,
                                    std::size_t{100'000}, std::size_t{10'000'000}}) {
        SCOPED_TRACE(depth);
        // Bold is switched on just above the limit and off again far below it.
        const std::string rtf = "{\\rtf1 a" + std::string(depth - 1, '{') + "\\b x" +
                                std::string(depth - 1, '}') + "\\b0 y}";
        const platform::RichText got = rtf_to_rich_text(rtf);
        EXPECT_EQ(got.text, u"axy");
        ASSERT_EQ(got.formats.size(), 3u);
        EXPECT_TRUE(got.formats[1].bold);
        EXPECT_FALSE(got.formats[2].bold);
    }
    // Unclosed, as a damaged file has them: the text still comes out.
    const platform::RichText got =
        rtf_to_rich_text("{\\rtf1 " + std::string(10'000'000, '{') + "z");
    EXPECT_EQ(got.text, u"z");
}

TEST(RtfWrite, RoundTripKeepsTextAndFormats) {
    struct Case {
        const char* name;
        RichText content;
    };
    // Sizes and offsets here are multiples of ten, so rounding to half-points loses nothing and
    // the content can be compared exactly. The control character case passes its length, 6,
    // because the text holds a NUL.
    const std::vector<Case> cases = {
        {"plain text", runs({{u"plain text.", {}}})},
        {"mixed colours and bold", runs({{u"red ", {.colour = RED}},
                                         {u"bold", {.colour = RED, .bold = true}},
                                         {u" navy", {.colour = NAVY}},
                                         {u" green", {.colour = GREEN, .bold = true}},
                                         {u" red again", {.colour = RED}},
                                         {u" auto", {}}})},
        {"sizes and offsets up and down", runs({{u"big", {.size = 320}},
                                                {u"2", {.size = 160, .offset = 60}},
                                                {u"i", {.size = 160, .offset = -40}},
                                                {u"tiny", {.size = 10}},
                                                {u"x", {}}})},
        {"Cyrillic", runs({{u"Ёжът, ѝ „ще“ — №5", {}}})},
        {"characters outside the code page",
         runs({{u"ɔ æ ≈ \U0001F600 \u2011 \uFFFD", {.colour = NAVY}}})},
        {"line ends and tabs", runs({{u"one\rtwo\t2\r\r", {}}, {u"\r", {.bold = true}}})},
        {"backslash and braces", runs({{u"\\{a}\\\\}{", {}}})},
        {"control characters of the code page",
         runs({{std::u16string_view(u"a\0\n\x1f\x7f\u0098", 6), {}}})},
        {"empty text", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string rtf = rich_text_to_rtf(c.content);
        for (const char byte : rtf) {
            // The output must be pure ASCII, so Cyrillic and other characters have to be written
            // as escapes, not as raw bytes.
            ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << rtf;
        }
        expect_rich_text(rtf_to_rich_text(rtf), c.content);
    }
}

TEST(RtfWrite, WritesHeaderColourTableAndEscapes) {
    // Colours are numbered by first use after the empty entry 0: red is 1, navy is 2, and the last
    // run uses 1 again. U+FFFD is 65533, written as the signed 16-bit value -3. A change of format
    // restates colour, bold, size and offset together, so no run leans on the one before it.
    const RichText content = runs({{u"a\u0430\uFFFD\r", {}},
                                   {u"{", {.colour = RED, .bold = true}},
                                   {u"}", {.colour = NAVY}},
                                   {u"\\", {.colour = RED}}});
    EXPECT_EQ(rich_text_to_rtf(content),
              "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}"
              "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
              "\\cf0\\b0\\fs20\\up0 a\\'e0\\u-3?\\par\n"
              "\\cf1\\b\\fs20\\up0 \\{\\cf2\\b0\\fs20\\up0 \\}\\cf1\\b0\\fs20\\up0 \\\\}");
}

TEST(RtfWrite, RoundsSizesAndOffsetsToHalfPoints) {
    struct Case {
        std::int32_t size;
        std::int32_t offset;
        const char* words;
        CharFormat read_back;
    };
    const std::vector<Case> cases = {
        {204, 4, "\\fs20\\up0 ", {.size = 200, .offset = 0}},
        {205, 15, "\\fs21\\up2 ", {.size = 210, .offset = 20}},
        {196, -15, "\\fs20\\dn2 ", {.size = 200, .offset = -20}},
        {200, -14, "\\fs20\\dn1 ", {.size = 200, .offset = -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const std::string rtf =
            rich_text_to_rtf(runs({{u"x", {.size = c.size, .offset = c.offset}}}));
        EXPECT_NE(rtf.find(c.words), std::string::npos) << rtf;
        // The second comparison uses the rounded format, not the one written, since the lost units
        // cannot come back.
        expect_rich_text(rtf_to_rich_text(rtf), runs({{u"x", c.read_back}}));
    }
}

}  // namespace
