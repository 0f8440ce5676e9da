// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/suggestion_guess.h"

#include "foundation/base/options.h"
#include "speller/state.h"
#include "speller/word_check.h"
#include "tests/stress/word/stress_word_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using test::cp;
using test::u8_of_cp;

// The suggestion text the check writes (Windows-1251), and what it saw of gl_ALLWAYS_SUGGEST.
std::string fixed_text;
// Neither option value, so a check that did not run cannot pass for one that saw 0 or 1.
int always_seen = -1;
int checks = 0;

// Takes the place of the real check: it ignores the word and annotates with fixed_text, so each
// test decides which candidates the guess sees.
std::int32_t fixed_check(std::string_view, std::span<char> text, lensug_result&) {
    always_seen = gl_ALLWAYS_SUGGEST;
    ++checks;
    return put_annotation(fixed_text, text);
}

// Drives the guess through its two steps: a candidate from the suggestion text with a known stress
// lends its syllable to the word, and failing that the word's ending decides. Only чета and мира
// have a listed stress, so the candidates that succeed are their forms.
class SuggestionGuess : public test::StressWordTest {
protected:
    void SetUp() override {
        StressWordTest::SetUp();
        // Lemma data shorter than 100 bytes is refused: the adverbs fill it up.
        load(
            "чета 145az\nмира 41\nвчера 188\nднес 188\nутре 188\nсега 188\nпосле 188\nвинаги "
            "188\nникога 188\nвсякога 188\n");
        lists_.put(LIST_B_STRESS_FILE3, {{"чета_145az", "чет`а"}, {"мира_41", "м`ира"}});
        // The guess reaches its check through this pointer. TearDown has to put get_lensug back,
        // or later tests in the same program would get the canned text.
        gl_suggestion_check = fixed_check;
        always_seen = -1;
        checks = 0;
    }
    void TearDown() override {
        gl_suggestion_check = get_lensug;
        gl_ALLWAYS_SUGGEST = 0;
        StressWordTest::TearDown();
    }
    unsigned guess(const char* word, const char* text) {
        fixed_text = cp(text);
        return guess_stress_from_suggestion(cp(word));
    }
};

TEST_F(SuggestionGuess, TheCandidatesOwnStressCarriesOver) {
    // Stage 2 would give the second syllable to every word here: the first comes from the
    // candidate мира (м`ира).
    const struct {
        const char* why;
        const char* word;
        const char* text;
        // The stressed syllable, counted from 1.
        unsigned expected;
    } cases[] = {
        {"same syllable count, several letters differ", "лоро", " -> мира", 1},
        {"a phrase is passed over", "кира", " -> ми ра | мира", 1},
        {"a phrase with a note is passed over", "кира", " -> ми ра (рядко) |  мира", 1},
        {"the candidate's note does not matter", "кира", " -> мира (рядко)", 1},
        {"an unknown candidate leaves it to the ending; a third is never looked at", "кира",
         " -> ми ра | дира | мира", 2},
        {"a note where an alternative should begin ends the search", "кира",
         " -> ми ра | (бележка) | мира", 2},
        {"no suggestions go to the ending rules", "кира", " -> no suggestions (мира)", 2},
        {"a note alone goes to the ending rules", "кира", " (мира)", 2},
        {"an empty text goes to the ending rules", "кира", "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(guess(c.word, c.text), c.expected);
    }
}

// The syllable is counted in the word, not in the candidate, so a vowel gained or lost before the
// stress shifts it. чтете lacks the first е of чет`ете, and 2 becomes 1; чеета has one vowel more
// than чет`а, and 2 becomes 3. Where the candidate is refused, as for миратаоо and четхте, the
// number comes from the ending rules.
TEST_F(SuggestionGuess, AOneLetterDifferenceMovesTheStressOverIt) {
    // мирата is stressed on its first syllable, четат and четете on their second.
    const struct {
        const char* why;
        const char* word;
        const char* text;
        unsigned expected;
    } cases[] = {
        {"a vowel the candidate lacks, after its stressed vowel", "мираота", " -> мирата", 1},
        {"truncated: the word has one letter more at the end", "миратао", " -> мирата", 1},
        {"a length difference of two is no candidate", "миратаоо", " -> мирата", 3},
        {"inserted before the stressed vowel: one syllable towards the start", "чтете",
         " -> четете", 1},
        {"deleted before the stressed vowel: one syllable towards the end", "чеета", " -> чета", 3},
        {"deleted at the stressed vowel: one syllable towards the end", "четеа", " -> чета", 3},
        {"appended: the stress stays", "чет", " -> чета", 1},
        {"inserted at the stressed vowel: one syllable on", "мрата", " -> мирата", 2},
        {"inserted after the stressed vowel: the stress stays", "мирта", " -> мирата", 1},
        {"replaced after the stressed vowel: the stress stays", "мирнта", " -> мирата", 1},
        {"replaced before it, the word shorter by a syllable", "чттете", " -> четете", 1},
        {"the stressed vowel itself replaced: no candidate", "четхте", " -> четете", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(guess(c.word, c.text), c.expected);
    }
    // Neither an accepted nor a refused candidate may raise a message box.
    EXPECT_TRUE(test::boxes().empty());
}

// логически has four syllables, so 4 - 2 = 2. машинките counts as three instead of four, and the
// middle of three is 2. карасон also ends in -он, so -сон has to take precedence. коида has five
// bytes and gets 3 - 2 = 1, while оида with four bytes falls to the middle of its three syllables,
// 2.
TEST_F(SuggestionGuess, EndingsDecideWithoutACandidate) {
    const struct {
        const char* why;
        const char* word;
        unsigned expected;
    } cases[] = {
        {"-ически: n - 2", "логически", 2},
        {"-ите counts one syllable less before the middle is chosen", "машинките", 2},
        {"two syllables with a second ъ after a consonant: the first", "пясък", 1},
        {"-он: the last", "макарон", 3},
        {"-сон: the middle", "карасон", 2},
        {"дю anywhere: the last", "дюканджия", 4},
        {"four syllables without a row: the third", "маргарина", 3},
        {"the third moved off ъ", "барабъник", 2},
        {"no vowel: the first", "пст", 1},
        {"one syllable", "кит", 1},
        {"-оида lowers by two from five bytes on", "коида", 1},
        {"a word of the bare ending is too short for it", "оида", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(guess(c.word, " -> no suggestions"), c.expected);
    }
}

TEST_F(SuggestionGuess, TheOptionIsSetForTheCheckAndRestoredAndGlSugKeepsTheText) {
    // Both starting values are tried, because with 1 alone a missing restore would go unseen.
    for (const std::int8_t before : {std::int8_t{0}, std::int8_t{1}}) {
        gl_ALLWAYS_SUGGEST = before;
        EXPECT_EQ(guess("лоро", " -> мира | мир"), 1U);
        EXPECT_EQ(always_seen, 1);
        EXPECT_EQ(gl_ALLWAYS_SUGGEST, before);
        EXPECT_EQ(u8_of_cp(glSug.data()), " -> мира | мир");
    }
    // One check per guess, however many candidates the text offers.
    EXPECT_EQ(checks, 2);
}

// The result tells whether a mark was placed. The empty word gives 0 and must also clear the
// п`ясък left in the output by the call before.
TEST_F(SuggestionGuess, TheOuterOperationMarksTheWholeWord) {
    fixed_text = cp(" -> no suggestions");
    std::string out;
    EXPECT_EQ(guess_stress_from_suggestion_outer(cp("пясък"), out), 1);
    EXPECT_EQ(u8_of_cp(out), "п`ясък");
    EXPECT_EQ(guess_stress_from_suggestion_outer("", out), 0);
    EXPECT_EQ(out, "");
}

}  // namespace
