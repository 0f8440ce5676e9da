// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/char_case.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/char_tables.h"
#include "foundation/text/state.h"
#include "tests/support/literals.h"

namespace {

using test::cp;

// Checks character class tests, case changes and small text helpers by comparing their results
// with tables of literal inputs. The functions under test read letter tables held outside the
// fixture, so each test starts by clearing that state and building the tables from default charset
// settings, and ends by clearing it again. Non-ASCII input goes through cp or is written as raw
// byte escapes, because the functions work on single-byte text and not on UTF-8.
class CharCase : public testing::Test {
protected:
    void SetUp() override {
        // The reset comes first so that the tables are built on cleared state; in the opposite
        // order it would undo the initialization.
        reset_text_state();
        init_ascii_LETTERS_arrays(charset_settings{});
    }
    void TearDown() override { reset_text_state(); }
};

// These predicates judge the string as a whole, so one character outside the accepted set turns
// the result to 0. Empty input has no common answer: the digit, number and English tests shown
// here differ from cyrillic_conson_only and is_all_upper, which give 1 for it.
TEST_F(CharCase, WholeStringPredicates) {
    using Test = int (*)(std::string_view);
    // The dash rows split their literals after the byte escape because a hex escape takes in all
    // hex digits that follow; unsplit, the digits of 2000 would become part of it.
    const struct {
        const char* name;
        Test test;
        std::string s;
        // Compared by equality, so a predicate that returned some other nonzero value for true
        // would fail.
        int expected;
    } cases[] = {
        {"digits only: a hyphen alone", IsDigitsOnly, "-", 1},
        {"digits only: 1990-2000", IsDigitsOnly, "1990-2000", 1},
        {"digits only: empty", IsDigitsOnly, "", 0},
        {"digits only: a letter", IsDigitsOnly, "12a", 0},
        {"strict digits: a hyphen alone", IsDigitsOnlyStrict, "-", 0},
        {"strict digits", IsDigitsOnlyStrict, "0123456789", 1},
        {"number: time", IsNumber, "12:30", 1},
        {"number: decimal comma", IsNumber, "3,5", 1},
        {"number: en dash range", IsNumber,
         "1990\x96"
         "2000",
         1},
        {"number: em dash is no number", IsNumber,
         "1990\x97"
         "2000",
         0},
        {"number: empty", IsNumber, "", 0},
        {"Bulgarian only", IsCyrrilicOnlyStrict, cp("Ъгъл"), 1},
        {"Bulgarian only: ы is Russian", IsCyrrilicOnlyStrict, cp("мы"), 0},
        {"Bulgarian only: hyphen", IsCyrrilicOnlyStrict, cp("по-добре"), 0},
        {"Bulgarian and hyphens", IsCyrrilicOnlyHyp, cp("по-добре"), 1},
        {"Bulgarian and hyphens: Latin", IsCyrrilicOnlyHyp, cp("по-good"), 0},
        {"consonants: empty", cyrillic_conson_only, "", 1},
        {"consonants, hyphen, stress mark", cyrillic_conson_only, cp("вз-г`"), 1},
        {"consonants: a vowel", cyrillic_conson_only, cp("взя"), 0},
        {"English: apostrophe alone", HasEnglishCharsOnly, "'", 0},
        {"English: don’t", HasEnglishCharsOnly, "don\x92t", 1},
        {"English: stress mark and hyphen", HasEnglishCharsOnly, "we`ll-known", 1},
        {"English: full stop refused", HasEnglishCharsOnly, "etc.", 0},
        {"English with full stop", HasEnglishCharsOnlyFullstop, "etc.", 1},
        {"English with full stop: 7F refused", HasEnglishCharsOnlyFullstop, "na\x7Fve", 0},
        {"English, full stop, unknown character", HasEnglishCharsOnlyFullstopUnicode, "na\x7Fve.",
         1},
        {"English: Cyrillic", HasEnglishCharsOnly, cp("aб"), 0},
        {"all upper: digits", is_all_upper, "123", 1},
        {"all upper: empty", is_all_upper, "", 1},
        {"all upper: Cyrillic", is_all_upper, cp("ABC-ДЕ"), 1},
        {"all upper: one small letter", is_all_upper, cp("МОСКВа"), 0},
        {"all lower", is_all_lower, cp("москва 1"), 1},
        {"all lower: a capital", is_all_lower, cp("Москва"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.test(c.s), c.expected);
    }
}

// One matching character anywhere is enough here, so each yes string may mix members with other
// characters, while its no string holds none.
TEST_F(CharCase, SomeMemberPredicates) {
    using Test = int (*)(std::string_view);
    const struct {
        const char* name;
        Test test;
        // Several pairs mark a border of the set: y counts as a Latin vowel but z does not, and in
        // "-7" it is the digit that matches, since "-_" gives 0.
        std::string yes, no;
    } cases[] = {
        {"Cyrillic, Russian too", HasCyrrilic, cp("abы"), "abc"},
        {"Cyrillic without Russian", HasCyrrilicNoRus, cp("xж"), cp("xы")},
        {"Cyrillic vowel", HasCyrrilicVowel, cp("мъ"), cp("мн")},
        {"stressable vowel", HasCyrrilicVowelStress, cp("э"), cp("й")},
        {"Cyrillic consonant", HasCyrrilicConsonant, cp("аб"), cp("ая")},
        {"other Slavic letter", HasSlav, "\xBE", cp("ж")},
        {"Latin", HasLatin, cp("жz"), cp("жж1")},
        {"Latin vowel", HasLatinVowel, "xy", "xz"},
        {"letter or digit", HasLatinCyrillicRusDigit, "-7", "-_"},
        {"digit", HasDigit, "a1", "ab"},
        {"line break", HasNL, "a\r", "a\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.test(c.yes), 1);
        EXPECT_EQ(c.test(c.no), 0);
        // With no characters there can be no match, so empty input must give 0 for every row.
        EXPECT_EQ(c.test(""), 0);
    }
}

TEST_F(CharCase, OtherTests) {
    const struct {
        std::string s;
        // Mixing is judged within a word: a space separates "ab жк" into two plain words, but a
        // hyphen does not separate "no-ток".
        int mixed;
    } mixed[] = {
        {cp("кoтка"), 1},  // a Latin o between Cyrillic letters
        {cp("Wordж"), 1}, {cp("ab жк"), 0}, {cp("no-ток"), 1}, {cp("NO-ток"), 1},
        {cp("no-"), 0},   {"no-go", 0},     {"x", 0},
    };
    for (const auto& c : mixed) {
        // Converted back to UTF-8 so that a failure message shows readable text.
        SCOPED_TRACE(test::u8_of_cp(c.s));
        EXPECT_EQ(HasMidexcCyrrilicLatin(c.s), c.mixed);
    }
    EXPECT_EQ(FirstNonDigit("123abc"), 3u);
    // When all characters are digits the result is the string's length, not a special "not found"
    // value.
    EXPECT_EQ(FirstNonDigit("123"), 3u);
    EXPECT_EQ(FirstNonDigit(""), 0u);
    // The longest unbroken run counts: "взгляд" opens with four consonants before the vowel. A
    // hyphen or stress mark ends a run, so "вз-гвр" gives 3, not 5.
    EXPECT_EQ(cyrillic_conson_max_continuous(cp("взгляд")), 4);
    EXPECT_EQ(cyrillic_conson_max_continuous(cp("вз-гвр")), 3);
    EXPECT_EQ(cyrillic_conson_max_continuous(cp("вз`г")), 2);
    EXPECT_EQ(cyrillic_conson_max_continuous(""), 0);
    EXPECT_EQ(ByteToHexLabel(0xC0), "C0");
    EXPECT_EQ(ByteToHexLabel(0x0A), "0A");
    EXPECT_EQ(ByteToHexLabel(0xFF), "FF");
}

// The word sets the case of a list of alternatives separated by "|". A word without small letters,
// even "2024", makes the whole list capital; a capital first letter raises only the start of each
// alternative. The three variants differ on purpose in the table: the first leaves "`ала" alone
// where the others step over the stress mark, and the second ignores a Latin capital in "Abc".
TEST_F(CharCase, SuggestionsFollowTheWordsCase) {
    const std::string list = cp("москва | `ала | ябълка");
    const struct {
        const char* name;
        std::string word;
        std::string suggestion;   // capitalize_suggestion
        std::string suggestion2;  // capitalize_suggestion2, in place
        std::string suggestion3;  // capitalize_suggestion3, in place
    } cases[] = {
        {"capital first letter", cp("Москва"), cp("Москва | `ала | Ябълка"),
         cp("Москва | `Ала | Ябълка"), cp("Москва | `Ала | Ябълка")},
        {"Latin, all upper", "ABC", cp("МОСКВА | `АЛА | ЯБЪЛКА"), cp("МОСКВА | `АЛА | ЯБЪЛКА"),
         cp("МОСКВА | `АЛА | ЯБЪЛКА")},
        {"digits only: no small letter", "2024", cp("МОСКВА | `АЛА | ЯБЪЛКА"),
         cp("МОСКВА | `АЛА | ЯБЪЛКА"), cp("МОСКВА | `АЛА | ЯБЪЛКА")},
        {"Latin capital first", "Abc", cp("Москва | `ала | Ябълка"), list,
         cp("Москва | `Ала | Ябълка")},
        {"stress mark first", cp("`ала"), list, list, list},
        {"stressed, capital first", cp("Мо`сква"), cp("Москва | `ала | Ябълка"),
         cp("Москва | `Ала | Ябълка"), cp("Москва | `Ала | Ябълка")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(capitalize_suggestion(c.word, list), c.suggestion);
        // The in-place variants overwrite their argument, so each gets a fresh copy and list stays
        // intact for the next row.
        std::string s2 = list;
        capitalize_suggestion2(c.word, s2);
        EXPECT_EQ(s2, c.suggestion2);
        std::string s3 = list;
        capitalize_suggestion3(c.word, s3);
        EXPECT_EQ(s3, c.suggestion3);
    }
    std::string mixed = cp("МоСКВА | АЛА");
    // A word in small letters also lowers capitals already in the list, which the rows above
    // cannot show because their list starts out in small letters.
    capitalize_suggestion3(cp("дума"), mixed);
    EXPECT_EQ(mixed, cp("москва | ала"));
}

TEST_F(CharCase, AlternativeStartsAndCuts) {
    std::string s = cp("`ала | `бала|x");
    capitalize_all_first2(s);
    EXPECT_EQ(s, cp("`Ала | `Бала|x"));  // the letter two places after the last "|" is past the end
    lowercase_all_first2(s);
    EXPECT_EQ(s, cp("`ала | `бала|x"));
    // The stress mark is the last character, so stepping over it finds no letter; the string must
    // keep its length and its end unchanged.
    std::string ends_in_mark = "a | `";
    capitalize_all_first2(ends_in_mark);
    EXPECT_EQ(ends_in_mark, "A | `");

    const std::string long_text = std::string(600, 'a');
    // The forms that return a new string shorten long input to CAPITALIZE_CUT characters, so 600
    // has to exceed that limit for the cut to show. The in-place form below keeps all 600.
    EXPECT_EQ(capitalize_all(long_text), std::string(CAPITALIZE_CUT, 'A'));
    EXPECT_EQ(capitalize_all_first(long_text), "A" + std::string(CAPITALIZE_CUT - 1, 'a'));
    std::string in_place = long_text;
    capitalize_all2(in_place);
    EXPECT_EQ(in_place, std::string(600, 'A'));
    // The letters of the other Slavic alphabets and Ё change case too.
    EXPECT_EQ(capitalize_all(cp("ёђ")), cp("ЁЂ"));
}

}  // namespace
