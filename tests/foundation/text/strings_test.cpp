// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/strings.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/text/char_tables.h"
#include "foundation/text/state.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"

namespace {

using test::cp;
// The value expected from a search that finds nothing. npos is the largest std::size_t for both
// std::string and std::u16string, so the byte tests and the wide tests can share it.
constexpr std::size_t none = std::string::npos;

// Fixture for the tests below. The base class set-up runs first and the letter tables are then
// filled from default charset_settings, so each test starts with the same tables.
class StringUtilities : public test::StateTest<reset_text_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
    }
};

TEST_F(StringUtilities, CleaningInPlace) {
    using Clean = void (*)(std::string&);
    // The four cleaners share one signature, so a single loop can run them all through a function
    // pointer.
    const struct {
        const char* name;
        Clean clean;
        std::string in, out;
    } cases[] = {
        {"extra spaces squeezed", remove_extra_spaces, "   a  b ", "a b"},
        {"extra spaces: only spaces", remove_extra_spaces, "   ", ""},
        {"extra spaces: a no-break space is no space", remove_extra_spaces, "a\xA0 b", "a\xA0 b"},
        {"ends: inner run kept", remove_extra_spaces_ends, "  a   b  ", "a   b"},
        {"ends: only spaces", remove_extra_spaces_ends, "    ", ""},
        {"ends: nothing to drop", remove_extra_spaces_ends, "a b", "a b"},
        {"leading only", remove_leading_spaces, "   a  b ", "a  b "},
        {"leading: only spaces", remove_leading_spaces, "  ", ""},
        {"EOL: CR becomes a space", replace_EOLs_with_spaces, "a\rb", "a b"},
        {"EOL: hyphenated word joins up", replace_EOLs_with_spaces, cp("пре-\rход"), cp("пре-ход")},
        {"EOL: spaces around the break squeezed", replace_EOLs_with_spaces, " a \r\r b ", "a b"},
        {"EOL: LF is left", replace_EOLs_with_spaces, "a\nb", "a\nb"},
        {"EOL: a lone CR", replace_EOLs_with_spaces, "\r", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cleaners change their argument, so each works on a copy of the const table entry.
        std::string s = c.in;
        c.clean(s);
        EXPECT_EQ(s, c.out);
    }

    std::string s = cp("а-б-в");
    remove_char(s, '-');
    EXPECT_EQ(s, cp("абв"));
    // The next checks share w, so their order matters: the first call takes only the last bar, a
    // character that is absent changes nothing, and remove_charW then removes the bar still left.
    std::u16string w = u"a|b|c";
    remove_charW_last(w, u'|');
    EXPECT_EQ(w, u"a|bc");
    remove_charW_last(w, u'x');
    EXPECT_EQ(w, u"a|bc");
    remove_charW(w, u'|');
    EXPECT_EQ(w, u"abc");
}

TEST_F(StringUtilities, NthWordOfADefinition) {
    const struct {
        const char* name;
        int n;
        std::string text;
        std::size_t cap;
        int result_a;     // Get_Nth_TokenA
        // The offset counts bytes, one to a letter in the strings cp makes. In „виж „дума“ тук“
        // the second word starts at 5, since the blank is at 3 and the skipped quote at 4. When
        // the word does not exist the result is -1.
        int result_a2;    // Get_Nth_TokenA2: the word's offset
        std::string out;  // what both write
    } cases[] = {
        {"first word", 1, cp("куче котка"), 64, 1, 0, cp("куче")},
        {"second word", 2, cp("куче котка"), 64, 1, 5, cp("котка")},
        {"a comma ends the word", 1, cp("куче, котка"), 64, 1, 0, cp("куче")},
        {"two spaces make an empty word", 2, "a  b", 64, 1, 2, ""},
        {"leading quotes skipped", 2, cp("виж „дума“ тук"), 64, 1, 5, cp("дума")},
        {"straight quotes skipped and end the word", 1, "\"word\" x", 64, 1, 1, "word"},
        {"cut to cap - 1", 1, "abcdef", 4, 1, 0, "abc"},
        {"one word, the second asked", 2, cp("„дума"), 64, 0, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the message boxes of the previous case, so that the count below belongs to this
        // case alone.
        platform::memory_backend().reset();
        std::string out, out2;
        EXPECT_EQ(Get_Nth_TokenA(c.n, c.text, out, c.cap), c.result_a);
        EXPECT_EQ(Get_Nth_TokenA2(c.n, c.text, out2, c.cap), c.result_a2);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(out2, c.out);
        // A word that is not there raises one box in each of the two functions, hence two; a word
        // that is found raises none, even when it is empty or cut.
        EXPECT_EQ(boxes().size(), c.result_a == 0 ? 2u : 0u);
    }
    // Reads a box left by the loop's last case. A case that asks for too many words must therefore
    // stay last in the table, or there would be no box to look at here.
    const auto& box = boxes().front();
    EXPECT_EQ(box.text, u"Няма толкова думи в дефиницията. Опитайте пак.");
    EXPECT_EQ(box.caption, u"Oops!");
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.style & platform::MB_ICONS, platform::MB_ICONERROR);
}

TEST_F(StringUtilities, NthWordOfAWideDefinitionKeepsItsQuotes) {
    std::u16string out;
    EXPECT_EQ(Get_Nth_Token(2, u"виж „дума“, тук", out, 64), 1);
    EXPECT_EQ(out, u"„дума“");
    // The failed call returns 0 and leaves out as the previous call filled it, so the old word is
    // expected again.
    EXPECT_EQ(Get_Nth_Token(3, u"a b", out, 64), 0);
    EXPECT_EQ(out, u"„дума“");
    EXPECT_EQ(boxes().size(), 1u);
}

// The count is the number of gaps plus one, where a gap is any unbroken run of blanks and
// underscores. Gaps at the ends count too: "a b " has two and gives 3, " a" gives 2, and an empty
// text gives 1.
TEST_F(StringUtilities, WordCountTakesARunOfGapsAsOne) {
    const struct {
        std::string s;
        int count;
    } cases[] = {
        {"", 1}, {"a", 1}, {"a b", 2}, {"a__b c", 3}, {"a _ b", 2}, {"a b ", 3}, {" a", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(GetWordCountA(c.s), c.count);
    }
}

TEST_F(StringUtilities, CaseInsensitiveSearches) {
    using Search = std::size_t (*)(std::string_view, std::string_view);
    const Search any = my_strcasestr, word = my_strcasestr_word,
                 no_hyphen = my_strcasestr_word_no_hyphen;
    // The blank is at 1020 and the match takes 1021 and 1022, which is the last place inside the
    // first 1,023 characters.
    const std::string far = std::string(1020, 'x') + cp(" та");
    // Two more fillers move the match to 1023 and 1024, just past the part that is searched.
    const std::string too_far = std::string(1022, 'x') + cp(" та");
    const struct {
        const char* name;
        Search search;
        std::string text, pattern;
        std::size_t at;
    } cases[] = {
        {"inside a word", any, cp("пета"), cp("та"), 2},
        {"case ignored both ways", any, cp("в МОСКВА"), cp("москва"), 2},
        {"absent", any, "abc", "x", none},
        {"empty pattern at the start", any, "abc", "", 0},
        {"word after и and a space", word, cp("и та"), cp("та"), 2},
        {"not inside пета", word, cp("пета"), cp("та"), none},
        {"search goes on past a rejected one", word, cp("пета та"), cp("та"), 5},
        {"a letter after rejects", word, cp("тази"), cp("та"), none},
        {"word at the very start", word, cp("Та е"), cp("та"), 0},
        {"a hyphen is no letter", word, cp("пет-та"), cp("та"), 4},
        {"a hyphen before rejects", no_hyphen, cp("пет-та"), cp("та"), none},
        {"a hyphen after rejects", no_hyphen, cp("та-ка"), cp("та"), none},
        {"no hyphen, found", no_hyphen, cp("пет та"), cp("та"), 4},
        {"inside the first 1,023 characters", word, far, cp("та"), 1021},
        {"past the first 1,023 characters", any, too_far, cp("та"), none},
        // An empty pattern used to stall the whole-word search at its first rejection.
        {"empty pattern, no whole word", word, "ab cd", "", none},
        {"empty pattern in an empty text", word, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.search(c.text, c.pattern), c.at);
    }
}

TEST_F(StringUtilities, WhiteSpaceTests) {
    const std::string nbsp = "\xA0";
    const struct {
        std::string s;
        // Expected results of white_only, white_only_plus, white_comma_only, strict_quote and
        // has_nl, in that order. An empty string passes only the comma test.
        int white, plus, comma, quote, nl;
    } cases[] = {
        {"", 0, 0, 1, 0, 0},       {" ", 1, 1, 1, 0, 0},   {" \r\n" + nbsp, 1, 1, 1, 0, 1},
        {"\t", 0, 0, 0, 0, 0},     {" , ", 0, 0, 1, 0, 0}, {" \x84", 0, 1, 0, 1, 0},  // blank, „
        {"\x93 ", 0, 1, 0, 1, 0},                                                     // “, blank
        {" \"", 0, 1, 0, 1, 0},    {" _", 0, 1, 0, 0, 0},  {"| ", 0, 1, 0, 0, 0},
        {"\x92 ", 0, 1, 0, 0, 0},   // ’, blank
        {"\x84 ", 0, 0, 0, 0, 0},   // an opening quote before the blank
        {" \x84 ", 0, 0, 0, 0, 0},  // three characters
        {"-", 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The strings hold code page bytes, so they are turned into UTF-8 for the failure message.
        SCOPED_TRACE(test::u8_of_cp(c.s));
        EXPECT_EQ(white_only(c.s), c.white);
        EXPECT_EQ(white_only_plus(c.s), c.plus);
        EXPECT_EQ(white_comma_only(c.s), c.comma);
        EXPECT_EQ(strict_quote(c.s), c.quote);
        EXPECT_EQ(has_nl(c.s), c.nl);
    }
}

// Bits are numbered from 1, lowest bit of each byte first: bit n is in byte (n - 1) / 8 at
// position (n - 1) % 8. Bit 9 thus gives 0x01 in the second byte, while bits 1 and 8 make 0x81 in
// the first. The setter returns the address of the byte it changed.
TEST_F(StringUtilities, BitsInAByteString) {
    std::array<std::uint8_t, 2> bytes{};
    EXPECT_EQ(set_bit_in_string(bytes, 9), &bytes[1]);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 2>{0x00, 0x01}));
    set_bit_in_string(bytes, 1);
    set_bit_in_string(bytes, 8);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 2>{0x81, 0x01}));
    EXPECT_EQ(read_bit_in_string(bytes, 8), 1);
    EXPECT_EQ(read_bit_in_string(bytes, 7), 0);
    EXPECT_EQ(read_bit_in_string(bytes, 9), 1);
    // Bits past the bytes change and find nothing.
    EXPECT_EQ(set_bit_in_string(bytes, 17), nullptr);
    // Zero is out of range as well, because the numbering starts at 1.
    EXPECT_EQ(set_bit_in_string(bytes, 0), nullptr);
    EXPECT_EQ(read_bit_in_string(bytes, 17), 0);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 2>{0x81, 0x01}));
}

TEST_F(StringUtilities, ReplacingSubstrings) {
    const struct {
        const char* name;
        std::string source, pattern, replacement;
        std::string all;   // replace_substring and replace_substring_inside
        // Empty when the pattern does not occur, whereas the functions that replace every
        // occurrence then return the source unchanged.
        std::string once;  // replace_substring_once
    } cases[] = {
        {"every occurrence", "a-b-c", "-", "+", "a+b+c", "a+b-c"},
        {"absent: a copy, once: empty", "abc", "x", "y", "abc", ""},
        {"source shorter than the pattern", "ab", "abc", "y", "ab", ""},
        {"occurrences do not overlap", "aaaa", "aa", "b", "bb", "baa"},
        {"replaced by nothing", "a, b", ", ", "", "ab", "ab"},
        {"empty pattern occurs nowhere", "abc", "", "y", "abc", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(replace_substring(c.source, c.pattern, c.replacement), c.all);
        EXPECT_EQ(replace_substring_once(c.source, c.pattern, c.replacement), c.once);
        // The in-place version is run only where the replacement is no longer than the pattern, so
        // the result never outgrows the source. It returns the new length.
        if (c.replacement.size() <= c.pattern.size()) {
            std::string buffer = c.source;
            EXPECT_EQ(replace_substring_inside(buffer, c.pattern, c.replacement), c.all.size());
            EXPECT_EQ(buffer, c.all);
        }
        // Widening byte by byte is right only because the table is plain ASCII; a Cyrillic code
        // page byte would not become its letter.
        const std::u16string src(c.source.begin(), c.source.end());
        const std::u16string pat(c.pattern.begin(), c.pattern.end());
        const std::u16string rep(c.replacement.begin(), c.replacement.end());
        const bool replaced = !c.once.empty() || (c.source != c.all);
        const std::u16string all(c.all.begin(), c.all.end());
        // With nothing to replace, replace_substringW gives an empty string and
        // replace_substringW2 a copy of the source.
        EXPECT_EQ(replace_substringW(src, pat, rep), replaced ? all : u"");
        EXPECT_EQ(replace_substringW2(src, pat, rep), all);
        // Filled beforehand to show that a search without a match empties dest instead of leaving
        // the old text.
        std::u16string dest = u"old";
        const std::size_t at = replace_substring_onceW(src, dest, pat, rep);
        EXPECT_EQ(dest, std::u16string(c.once.begin(), c.once.end()));
        // The result is the offset of the first occurrence in the source, 1 for "a-b-c". The empty
        // pattern needs the check on once, since std::string::find would report it at 0.
        EXPECT_EQ(at, c.once.empty() ? none : c.source.find(c.pattern));
    }
}

TEST_F(StringUtilities, SearchAddressFromATemplate) {
    // How the callers fill a LINK template and encode the search text.
    std::u16string url =
        replace_substringW(u"https://www.google.com/search?q=XXXXX", u"XXXXX", u"ад,\rрай");
    // The encoding steps use replace_substringW2 because it keeps the address when the character
    // is absent; replace_substringW would return an empty string for a search text without a line
    // break or comma.
    url = replace_substringW2(url, u"\r", u"%0A");
    url = replace_substringW2(url, u",", u"%2C");
    EXPECT_EQ(url, u"https://www.google.com/search?q=ад%2C%0Aрай");
}

}  // namespace
