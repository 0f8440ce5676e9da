// SPDX-License-Identifier: GPL-2.0-or-later
// The per-word check of words with something else among their Bulgarian letters: Latin letters
// that look like Cyrillic ones, digits written for letters, numbers joined to their endings.
#include "speller/word_repairs.h"

#include "foundation/text/char_tables.h"
#include "tests/speller/word_check_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;

// Runs single words through the Bulgarian word check and compares the whole answer: suggestion
// text, colour, known flag and length. Each test lays out a table of Case rows for expect_cases,
// which relies on the lists SetUp has installed in b_glob. In these tables 0x20C000 goes with a
// suggestion or a correct second part, 0x080808 with "no suggestions".
struct Case {
    const char* name;
    const char* word;
    const char* text;
    std::uint32_t colour;
    int known;
};

class WordRepairs : public test::WordCheckTest {
protected:
    // The text is compared as UTF-8, but the length counts code-page bytes: " -> 5-ти" has length
    // 8, although it takes 10 bytes in UTF-8.
    static void expect_cases(std::span<const Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ": " + c.word);
            const test::checked r = check(c.word);
            EXPECT_EQ(r.text, c.text);
            EXPECT_EQ(r.result.colour, c.colour);
            EXPECT_EQ(r.result.known, c.known);
            EXPECT_EQ(r.length, static_cast<std::int32_t>(cp(c.text).size()));
        }
    }

    void SetUp() override {
        WordCheckTest::SetUp();
        // "годишен" is in this list and in the main one, and "5годишн" is expected to become
        // "5-годишен", with a hyphen. "къща" is not in this list, and "5къщаа" gets a blank
        // instead.
        second_part_.install(b_glob[LIST_B_BULGARIAN_SECONDPART]);
        main_.add(cp("годишен"), cp("4107"));
        main_.install(b_glob[LIST_B_BULGARIAN]);
        misspelling_.add(cp("д'ржава"), cp("държава"));
        misspelling_.install(b_glob[LIST_B_BULGARIAN_MISSPELLING]);
    }

    test::TestList second_part_{
        {"ти", std::nullopt}, {"та", std::nullopt}, {"годишен", std::nullopt}};
};

TEST_F(WordRepairs, LatinLookalikesAreReadAsCyrillic) {
    // Must come before the checks of words that contain \x7F, both in the table and below it.
    ascii_valid[0x7F] = 1;
    const Case cases[] = {
        {"main list", "мaмa", " -> мама (mixed Cyrillic 2 Latin 2)", 0x20C000, 0},
        {"misspelling, capital", "Къштa", " -> Къща (mixed Cyrillic 4 Latin 1)", 0x20C000, 0},
        {"misspelling without value", "кyштa", " -> кушта (mixed Cyrillic 3 Latin 2)", 0x20C000, 0},
        {"full-form table", "домa", " -> дома (mixed Cyrillic 3 Latin 1)", 0x20C000, 0},
        {"generator", "шапкаa", " -> шапка | шапката (mixed Cyrillic 5 Latin 1)", 0x20C000, 0},
        {"with a character of no code page", "къ\x7Fщa",
         " -> къща (mixed Cyrillic 3 Latin 1 Unicode 1)", 0x20C000, 0},
        {"nothing", "zzzz", " -> no suggestions (mixed Latin 4)", 0x080808, 0},
    };
    expect_cases(cases);
    EXPECT_EQ(check("мaмa").result.has_latin, 1);
    // Bulgarian letters and the mark of a lost character make a Bulgarian word.
    const test::checked lost = check("къ\x7Fща");
    // With no Latin letter in the word the answer has no "mixed" counts, and the colour differs
    // from that of the repaired words above.
    EXPECT_EQ(lost.text, " -> къща");
    EXPECT_EQ(lost.result.colour, 0x007F00u);
}

TEST_F(WordRepairs, DigitsForLettersAndNumbersWithEndings) {
    // A leading 6 can stand for a letter or be a number: "6апка" gives "шапка", but "6ти" must
    // give "6-ти". Known is 1 just for the two words typed correctly, "6-ти" and "5-ти".
    const Case cases[] = {
        {"6 for ш", "6апка", " -> шапка", 0x20C000, 0},
        {"4 for ч", "о4и", " -> очи", 0x20C000, 0},
        {"6т for щ", "6тастие", " -> щастие", 0x20C000, 0},
        {"capitals beside capitals", "6АПКА", " -> ШАПКА", 0x20C000, 0},
        {"hyphen after the digit", "6-ти", " (correct second part)", 0x20C000, 1},
        {"ending after 6", "6ти", " -> 6-ти", 0x20C000, 0},
        {"ending of list 16", "5ти", " -> 5-ти", 0x20C000, 0},
        {"correct second part", "5-ти", " (correct second part)", 0x20C000, 1},
        {"second part a word", "5-къща", " -> no suggestions (incorrect second part)", 0x080808, 0},
        {"second part fixed", "5-къщаа", " -> 5-къща | къщата (second part fixed)", 0x20C000, 0},
        {"second part not found", "5-жжж", " -> no suggestions (second part not found)", 0x080808,
         0},
        {"a word after a number", "5къща", " -> 5 къща", 0x20C000, 0},
        {"an ending suggested", "5годишн", " -> 5-годишен", 0x20C000, 0},
        {"a word suggested", "5къщаа", " -> 5 къща | къщата", 0x20C000, 0},
        {"year", "1999г", " -> 1999 г.", 0x20C000, 0},
        {"no ending", "5жжж", " -> no suggestions (incorrect num+Cyrillic)", 0x080808, 0},
    };
    expect_cases(cases);
    // Words that begin with 4 keep it; a number too large for a year gets no year form.
    EXPECT_EQ(check("4апка").text.find("чапка"), std::string::npos);
    // Only the absence of the year form is fixed here; what else the answer holds is left open.
    EXPECT_EQ(check("10000г").text.find("10000 г."), std::string::npos);
}

TEST_F(WordRepairs, OtherMixesAreRepairedStepByStep) {
    // The counts are of the word as typed, without hyphen or apostrophe: "5-тu" is one Cyrillic
    // letter, one Latin and one digit. "д'ржaва" takes two steps: the Latin letter is replaced
    // first, which gives the misspelling that SetUp maps to "държава".
    const Case cases[] = {
        {"look-alikes and a digit", "6aпкa", " -> шапка (mixed Cyrillic 2 Latin 2 digits 1)",
         0x20C000, 0},
        {"second part after the repair", "5-тu",
         " -> 5-ти (correct second part, mixed Cyrillic 1 Latin 1 digits 1)", 0x20C000, 0},
        {"second part a word", "5-къщa",
         " -> 5-къща (incorrect second part, mixed Cyrillic 3 Latin 1 digits 1)", 0x20C000, 0},
        {"ending after a number", "5тa", " -> 5-та", 0x20C000, 0},
        {"ending after 6 kept", "6тa", " -> 6-та", 0x20C000, 0},
        {"misspelling after the repair", "д'ржaва", " -> държава (mixed Cyrillic 5 Latin 1)",
         0x20C000, 0},
        {"Russian letter", "мыло", " -> no suggestions (mixed Cyrillic 3 Russian 1)", 0x080808, 0},
    };
    expect_cases(cases);
}

}  // namespace
