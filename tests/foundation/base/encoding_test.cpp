// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/base/encoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <random>
#include <string>

namespace {

// The C library's own CP1251 converter, an independent check of our table.
char16_t system_cp1251(unsigned char byte) {
    // UTF-16LE is named with its byte order so that no byte order mark is put before the
    // character.
    iconv_t cd = iconv_open("UTF-16LE", "CP1251");
    // 0xFFFF is no character and no byte of the code page stands for it, so it can mark a failure
    // here and below.
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0xFFFF;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    // iconv moves the pointers it is given, so it gets copies, and out still points to the first
    // byte afterwards.
    char* pin = in;
    char* pout = reinterpret_cast<char*>(out);
    size_t nin = 1, nout = sizeof out;
    const size_t r = iconv(cd, &pin, &nin, &pout, &nout);
    // Closed before the result is looked at, so the failing return does not leak the descriptor.
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return 0xFFFF;
    // Puts the low byte first: 0xC6 gives the bytes 16 04, which make 0x0416, "Ж".
    return static_cast<char16_t>(out[0] | (out[1] << 8));
}

TEST(Encoding, TableAgreesWithTheSystemConverterOnEveryDefinedByte) {
    // Probes with a plain letter. Without a converter each comparison would see 0xFFFF and fail
    // for a reason that has nothing to do with the table.
    if (system_cp1251('A') != u'A') GTEST_SKIP() << "no CP1251 converter on this machine";
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b) {
        if (b == CP1251_UNDEFINED) continue;
        SCOPED_TRACE(b);
        EXPECT_EQ(cp1251_to_utf16(static_cast<unsigned char>(b)),
                  system_cp1251(static_cast<unsigned char>(b)));
    }
}

TEST(Encoding, EveryByteSurvivesTheRoundTripThroughUtf16AndUtf8) {
    // Includes the zero byte, so a conversion that stopped at a terminator would fail the size
    // check below.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::u16string wide = cp1251_to_utf16(all);
    ASSERT_EQ(wide.size(), 256u);
    EXPECT_EQ(utf16_to_cp1251(wide), all);
    EXPECT_EQ(utf8_to_cp1251(cp1251_to_utf8(all)), all);
    EXPECT_EQ(utf8_to_utf16(utf16_to_utf8(wide)), wide);
}

TEST(Encoding, UndefinedByteIsCarriedAsC1Control) {
    // Byte 0x98 has no character in Windows-1251. It is carried as U+0098, whose UTF-8 form is C2
    // 98, so that text with this byte still survives a round trip.
    EXPECT_EQ(cp1251_to_utf16(0x98), u'\u0098');
    EXPECT_EQ(utf16_to_cp1251(u'\u0098'), 0x98);
    EXPECT_EQ(cp1251_to_utf8("\x98"), "\xC2\x98");
}

TEST(Encoding, CharactersOutsideTheCodePageFollowTheBestFitRule) {
    // A character gives one byte, also where it stands for two letters: "æ" becomes "a", not "ae".
    // A surrogate pair is one character and gives one "?", while each lone surrogate gives its
    // own.
    const struct {
        const char* name;
        std::u16string in;
        std::string out;
    } cases[] = {
        {"latin with acute", u"café", "cafe"},
        {"latin extended", u"ŁódźŠŽ", "LodzSZ"},
        {"sharp s and ligature", u"ßæŒ", "saO"},
        {"not a letter", u"×÷", "??"},
        {"hyphens and minus", u"a\u2010b\u2011c\u2212d", "a-b-c-d"},
        {"figure dash and bar", u"\u2012\u2015", "\x96\x97"},
        {"wide spaces", u"\u2003\u2009\u202F", "   "},
        {"primes", u"\u2032\u2033", "'\""},
        {"phonetic letters", u"ɔʃ", "??"},
        {"greek", u"θ", "?"},
        {"surrogate pair is one mark", u"a\U0001F600b", "a?b"},
        {"lone surrogates", std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)}, "a?b?"},
        {"cyrillic kept", u"Жълт", "\xC6\xFA\xEB\xF2"},
        {"euro and numero kept", u"€№", "\x88\xB9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf16_to_cp1251(c.in), c.out);
    }
}

TEST(Encoding, Utf8DecodingReplacesEveryInvalidByte) {
    // Each invalid byte gives its own U+FFFD, not one for the whole sequence: F4 90 80 80 would be
    // U+110000 and yields four. The literal "a\x80" is split from "b" because the hex escape would
    // otherwise take the "b" as a further digit.
    const struct {
        const char* name;
        std::string in;
        std::u16string out;
    } cases[] = {
        {"valid mixed", "a\xD0\xB0\xE2\x82\xAC\xF0\x9F\x98\x80", u"aа€\U0001F600"},
        {"stray continuation",
         "a\x80"
         "b",
         u"a\uFFFDb"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"cut sequence at end", "a\xE2\x82", u"a\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"empty", "", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8_to_utf16(c.in), c.out);
    }
}

// The UTF-8 conversions of the code page go directly, without a UTF-16 copy between: they must
// give what the way through UTF-16 gives, byte for byte. Every byte and every pair of bytes, the
// encoding of every code point (each followed by a byte that cuts or continues it), and random
// byte strings rich in leading and continuing bytes.
TEST(Encoding, DirectUtf8ConversionsGiveWhatTheWayThroughUtf16Gives) {
    // The reference: the longer way, built from the two conversions the other tests check by
    // themselves.
    const auto through_utf16 = [](std::string_view utf8) {
        return utf16_to_cp1251(utf8_to_utf16(utf8));
    };
    // Differences are counted and only the first text is kept, so a fault that touches many of the
    // more than a million inputs gives one short message.
    std::size_t differ = 0;
    std::string first;
    // Uses the same bytes twice, once read as UTF-8 and once as Windows-1251, so both directions
    // are checked on each input.
    const auto compare = [&](const std::string& text) {
        const bool same = utf8_to_cp1251(text) == through_utf16(text) &&
                          cp1251_to_utf8(text) == utf16_to_utf8(cp1251_to_utf16(text));
        if (!same && differ++ == 0) first = text;
    };
    for (int a = 0; a < 256; ++a) {
        compare(std::string(1, static_cast<char>(a)));
        for (int b = 0; b < 256; ++b) compare({static_cast<char>(a), static_cast<char>(b)});
    }
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        // Surrogates are not characters and have no valid UTF-8 form.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::u16string unit;
        if (cp < 0x10000) {
            unit = {static_cast<char16_t>(cp)};
        } else {
            // Splits a code point above U+FFFF into its surrogate pair. For U+1F600 the rest is
            // 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200, give DE00.
            unit = {static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)),
                    static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
        }
        const std::string utf8 = utf16_to_utf8(unit);
        compare(utf8 + "a");
        // Replaces the last byte by a continuing one. E2 82 AC becomes E2 82 B0, another complete
        // sequence; a one-byte character leaves only the stray B0.
        compare(utf8.substr(0, utf8.size() - 1) + "\xB0");
    }
    // The fixed seed gives the same strings on each run, so a failure can be repeated.
    std::mt19937 random(20261214);
    const std::string bytes = "aZ \x80\x8F\x90\xBF\xC0\xC2\xD0\xDF\xE0\xE2\xED\xEF\xF0\xF4\xF5\xFF";
    for (int n = 0; n < 200'000; ++n) {
        // Lengths run from 1 to 12 bytes, enough for several whole or cut sequences in one string.
        std::string text(1 + random() % 12, '\0');
        for (char& c : text) c = bytes[random() % bytes.size()];
        compare(text);
    }
    // PrintToString escapes bytes that cannot be printed, so the failing input can be read from
    // the message.
    EXPECT_EQ(differ, 0u) << "first: " << testing::PrintToString(first);
}

TEST(Encoding, LoneSurrogateBecomesReplacementInUtf8) {
    // The expected bytes EF BF BD are U+FFFD. The same kind of input gives "?" on the way to the
    // code page, which has no replacement character.
    const std::u16string lone{u'x', char16_t(0xDC01)};
    EXPECT_EQ(utf16_to_utf8(lone), "x\xEF\xBF\xBD");
}

}  // namespace
