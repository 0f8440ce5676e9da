// SPDX-License-Identifier: GPL-2.0-or-later
#include "speech/piece_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/state.h"
#include "foundation/store/word_store.h"
#include "speech/state.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/test_list.h"

namespace {

// Checks the compact codes for numbers and the packed lists of piece names, mostly by a round
// trip. The aliasN functions wrap the encoders, and the compress and decompress functions are
// tested on strings alone. The WordPieces tests then install such packed values in a list, where
// uncompress_audio82 looks a key up and expands it. An entry there may build on the entry before
// it, so the order of the keys matters.
void reset_speech_and_lists() {
    reset_speech_state();
    reset_foundation_state();
}

using Codes = test::StateTest<reset_speech_and_lists>;

std::string alias252(std::uint32_t n) {
    char out[ALIAS_ROOM];
    // The encoder returns the length of the code, and the string is built from pointer and length,
    // so nothing here depends on a closing zero byte.
    return {out, static_cast<std::size_t>(make_alias252(n, out))};
}
std::string alias8(std::uint32_t n) {
    char out[ALIAS_ROOM];
    return {out, static_cast<std::size_t>(make_alias8(n, out))};
}
std::string alias9(std::uint32_t n) {
    char out[ALIAS_ROOM];
    return {out, static_cast<std::size_t>(make_alias9(n, out))};
}

TEST_F(Codes, Alias252WritesLeastSignificantDigitFirstAndSkipsLineBytes) {
    // A digit is written as its value plus 1, with 10, 13 and 32 stepped over: 8 is byte 9, 9 is
    // byte 11, 11 is byte 14 and 29 is byte 33. 252 is 0 + 1 x 252, so its digits 0 and 1 become
    // 01 02. The last row is 252^4 - 1, the largest four-byte code.
    const struct {
        std::uint32_t n;
        std::string code;
    } cases[] = {{0, "\x01"},
                 {8, "\x09"},
                 {9, "\x0B"},
                 {10, "\x0C"},
                 {11, "\x0E"},
                 {28, "\x1F"},
                 {29, "\x21"},
                 {251, "\xFF"},
                 {252, std::string("\x01\x02")},
                 {4'032'758'015u, "\xFF\xFF\xFF\xFF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(alias252(c.n), c.code);
        EXPECT_EQ(decompress_alias252(c.code), c.n);
    }
}

TEST_F(Codes, Alias252DigitsNeverBreakALineOrEndAtABlank) {
    std::set<unsigned char> bytes;
    for (std::uint32_t d = 0; d < alias252_ct; ++d) {
        const std::string code = alias252(d);
        ASSERT_EQ(code.size(), 1u) << d;
        bytes.insert(static_cast<unsigned char>(code[0]));
        EXPECT_EQ(decompress_alias252(code), d);
    }
    // A set drops duplicates, so the full size proves that no two digits share a byte. Taking the
    // four forbidden values from 256 leaves exactly 252.
    EXPECT_EQ(bytes.size(), alias252_ct);
    for (unsigned char forbidden : {0, 10, 13, 32}) EXPECT_EQ(bytes.count(forbidden), 0u);
}

TEST_F(Codes, Alias252OfFiveBytesDecodesToZero) {
    // Four digits already reach 4,032,758,015, close to the 32-bit limit, so a fifth is refused
    // with 0. That is also the value of the valid code "\x01", so the result alone does not tell a
    // caller that the code was bad.
    EXPECT_EQ(decompress_alias252("\x02\x02\x02\x02\x02"), 0u);
    EXPECT_EQ(decompress_alias252(""), 0u);
}

TEST_F(Codes, NameCodes) {
    // alias8 has 148 symbols, so 147 is the last single one and 148 becomes "01", lowest digit
    // first. alias9 has one symbol fewer: "\" and "`" each stand one place lower, and two-symbol
    // codes begin at 147.
    EXPECT_EQ(alias8(0), "0");
    EXPECT_EQ(alias8(35), "Z");
    EXPECT_EQ(alias8(36), "\x80");
    EXPECT_EQ(alias8(147), "`");
    EXPECT_EQ(alias8(148), "01");
    EXPECT_EQ(alias8(146), "\\");
    EXPECT_EQ(alias8(145), "|");
    EXPECT_EQ(alias9(145), "\\");
    EXPECT_EQ(alias9(146), "`");
    EXPECT_EQ(alias9(147), "01");
    EXPECT_EQ(alias8(148u * 148u * 148u * 148u), "00001");
}

// The codes are the keys of a list compared without regard to case: two codes that met as equal
// would hand one piece's clip to another.
TEST_F(Codes, EveryNameCodeFindsItselfInAWordList) {
    test::TestList list;
    std::vector<std::string> codes;
    // With 148 symbols this makes 299 codes: all the single ones and the first 151 pairs, enough
    // for pairs that differ in either place.
    for (std::uint32_t n = 0; n < 2 * alias8_ct + 3; ++n) codes.push_back(alias8(n));
    for (const std::string& code : codes) {
        EXPECT_EQ(code.find_first_of(" /"), std::string::npos) << code;
        list.add(code, code);
    }
    list.install(descriptor(LIST_B_ENGLISH_AO8));
    for (const std::string& code : codes) {
        const auto value = list_entry_value(LIST_B_ENGLISH_AO8, code);
        ASSERT_TRUE(value.has_value()) << test::u8_of_cp(code);
        // The value stored is the code itself, so a lookup that lands on another entry shows which
        // code it was confused with.
        EXPECT_EQ(*value, code) << test::u8_of_cp(code);
    }
}

TEST(PieceLists, RunCompressionBothWays) {
    // Neighbouring names of equal length are written without blanks and closed by a marker: "/"
    // for two characters, otherwise a byte holding the length. "ab cd efg h" becomes "abcd/",
    // "efg" with byte 3 and "h" with byte 1. The literals are split because a hex escape would
    // swallow a following "b" or "c".
    const struct {
        const char* name;
        std::string expanded;
        std::string packed;
    } cases[] = {
        {"mixed lengths", "ab cd efg h", "abcd/efg\x03h\x01"},
        {"one run", "ma ma na", "mamana/"},
        {"single letters", "a b c", "abc\x01"},
        {"length back and forth", "a bc d",
         "a\x01"
         "bc/d\x01"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old content proves that the result replaces the string and is not appended to it,
        // even for an empty list.
        std::string out = "stale";
        compress_audio_parts(c.expanded, out);
        EXPECT_EQ(out, c.packed);
        EXPECT_TRUE(decompress_audio_parts(c.packed, out));
        EXPECT_EQ(out, c.expanded);
    }
}

TEST(PieceLists, ExpansionEdges) {
    // A run must divide evenly by its marker: "abc/" has three bytes for names of two, "abcd" four
    // for names of three. On false the names read before the bad run stay in the output, so the
    // return value has to be checked.
    const struct {
        const char* name;
        std::string packed;
        bool whole;
        std::string expanded;
    } cases[] = {
        {"an empty run", "\x01", true, ""},
        {"bytes after the last marker are ignored", "ab/cd", true, "ab"},
        {"a run of three not a multiple of two", "abc/", false, ""},
        {"good names kept before a bad run", "ab/abcd\x03", false, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "stale";
        EXPECT_EQ(decompress_audio_parts(c.packed, out), c.whole);
        EXPECT_EQ(out, c.expanded);
    }
}

TEST(PieceLists, LongNamesTakeTheMarkerOfOne) {
    std::string out;
    compress_audio_parts("abcd ef", out);
    EXPECT_EQ(out,
              "abcd\x01"
              "ef/");
    // The round trip does not restore "abcd": its marker 1 makes it read as four names of one
    // letter. Names must have at most three characters to survive.
    std::string back;
    decompress_audio_parts(out, back);
    EXPECT_EQ(back, "a b c d ef");
}

class WordPieces : public test::StateTest<reset_speech_and_lists> {
protected:
    void install(const std::vector<std::pair<std::string, std::string>>& entries) {
        for (const auto& [key, value] : entries) list_.add(key, value);
        list_.install(descriptor(LIST_B_ENGLISH_AO82));
    }
    test::TestList list_;
};

TEST_F(WordPieces, PlainAndDeltaEntries) {
    // A value that begins with "/" builds on the expanded entry before it. In these rows a bare
    // "/" or byte 1 keeps all its names, and a larger byte n keeps the first n - 1; a blank and a
    // packed run may follow. "kb" keeps 2 of the names of "ka", "kc" adds "xy" to that, and "ke"
    // keeps 1. "nb" asks for 8 names of an empty entry and just gets "q".
    install({{"ka", "abcd/efg\x03h\x01"},
             {"kb", "/\x03"},
             {"kc", "/\x01 xy/"},
             {"kd", "/"},
             {"ke", "/\x02"},
             {"ma", "mamana/"},
             {"mb", "/\x03 xy/"},
             {"mc", "/\x01"},
             {"na", "\x01"},
             {"nb", "/\x09 q\x01"}});
    const struct {
        const char* key;
        const char* expanded;
    } cases[] = {
        {"ka", "ab cd efg h"}, {"kb", "ab cd"},    {"kc", "ab cd xy"},
        {"kd", "ab cd xy"},    {"ke", "ab"},       {"ma", "ma ma na"},
        {"mb", "ma ma xy"},    {"mc", "ma ma xy"}, {"na", ""},
        {"nb", "q"},           {"KC", "ab cd xy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::string out = "stale";
        EXPECT_EQ(uncompress_audio82(c.key, out), 1);
        EXPECT_EQ(out, c.expanded);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WordPieces, AnAbsentWordOrAnEmptyListGivesMinusOneQuietly) {
    std::string out = "stale";
    EXPECT_EQ(uncompress_audio82("ka", out), -1);
    install({{"ka", "ab/"}});
    EXPECT_EQ(uncompress_audio82("kz", out), -1);
    EXPECT_EQ(uncompress_audio82("", out), -1);
    // For a word that is not there the output stays as it was, unlike a broken list, which empties
    // it.
    EXPECT_EQ(out, "stale");
    EXPECT_TRUE(boxes().empty());
}

// A delta entry at the head of the list has no pieces to build on; a bad run would cut names in
// the middle. Either used to walk off the list or hand out wrong pieces.
TEST_F(WordPieces, BrokenListsGiveMinusOneAndOneBox) {
    // "aa" has nothing before it to build on and "ba" has a run that does not divide; "ab" and
    // "bb" fail because they build on those. "ca" is good, so "cb" fails by its own run only.
    install({{"aa", "/\x02"},
             {"ab", "/\x02 xy/"},
             {"ba", "abc/"},
             {"bb", "/\x01"},
             {"ca", "ab/"},
             {"cb", "/\x01 abc/"}});
    for (const char* key : {"aa", "ab", "ba", "bb", "cb"}) {
        SCOPED_TRACE(key);
        test::mem().reset();
        std::string out = "stale";
        EXPECT_EQ(uncompress_audio82(key, out), -1);
        EXPECT_TRUE(out.empty());
        ASSERT_EQ(boxes().size(), 1u);
        test::expect_error_box(boxes()[0], u"Broken piece list: " + test::u16(key), nullptr);
    }
}

TEST_F(WordPieces, ALongListComesBackWhole) {
    std::string names;
    for (int i = 0; i < 2'500; ++i) {
        if (i > 0) names += ' ';
        // The numbers 148 to 1,147 all give two-symbol codes, so the 2,500 names pack into a
        // single run. With 2,499 blanks the text has 7,499 characters.
        names += alias8(static_cast<std::uint32_t>(148 + i % 1'000));
    }
    ASSERT_GT(names.size(), 5'000u);
    std::string packed;
    compress_audio_parts(names, packed);
    install({{"long", packed}, {"longer", "/\x01 zz/"}});
    std::string out;
    EXPECT_EQ(uncompress_audio82("long", out), 1);
    EXPECT_EQ(out, names);
    EXPECT_EQ(uncompress_audio82("longer", out), 1);
    EXPECT_EQ(out, names + " zz");
}

}  // namespace
