// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/tokeniser.h"

#include "engine/state.h"

#include "foundation/store/word_store.h"
#include "foundation/text/tokens.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/message_boxes.h"
#include "tests/support/test_list.h"

#include <string>

namespace {

using test::cp;
using test::u16;
using Tokens = std::vector<std::pair<std::string, std::string>>;

// Checks how a run cuts a pane's text into tokens, each a separator followed by a word and the
// word's offset. A test puts text in a pane and calls tokenise() or full_check(), then reads the
// result between tok_floor and tok_end, directly or through stored(). The right pane fills the
// array at sen_floorR and other panes the small one at sen_floor, so tok_floor tells which array
// the last run used. The limits of both arrays, the boxes shown and the stress mode flags are
// checked here too.
class Tokeniser : public test::EngineTest {
protected:
    // The tokens of a tokenise-only run on the right pane (its array) and on another pane (the
    // small array): both arrays cut alike.
    void expect_tokens(const char* text, const Tokens& expected) {
        for (platform::MemoryPane* pane : {&right, &other}) {
            SCOPED_TRACE(pane == &right ? "right-pane array" : "small array");
            put(*pane, text);
            tokenise(*pane);
            EXPECT_EQ(tok_floor, pane == &right ? sen_floorR : sen_floor);
            EXPECT_EQ(stored(), expected);
        }
    }
    test::TestList bulgarian_{{"т.е.", std::nullopt}};
    test::TestList english_{{"'tis", std::nullopt}, {"e.g.", std::nullopt}};
};

TEST_F(Tokeniser, CutsWordsAsTheirMarksAndTheListsSay) {
    const struct {
        const char* name;
        bool lists;
        const char* text;
        Tokens tokens;
    } cases[] = {
        {"т.е. in list 11 keeps its final full stop", true, "т.е. да", {{"", "т.е."}, {" ", "да"}}},
        {"т.е. not in list 11 gives it to the separator",
         false,
         "т.е. да",
         {{"", "т.е"}, {". ", "да"}}},
        {"a year keeps its final full stop", false, "1990г. е", {{"", "1990г."}, {" ", "е"}}},
        {"a number never does", false, "3.14.", {{"", "3.14"}, {".", ""}}},
        {"an English abbreviation of the lists", true, "e.g. x", {{"", "e.g."}, {" ", "x"}}},
        {"single inner apostrophes stay", false, "rock'n'roll", {{"", "rock'n'roll"}}},
        {"two apostrophes end the word", false, "rock''roll", {{"", "rock"}, {"''", "roll"}}},
        {"goin' keeps its apostrophe", false, "goin' home", {{"", "goin'"}, {" ", "home"}}},
        {"boys' keeps it", false, "boys' toys", {{"", "boys'"}, {" ", "toys"}}},
        {"other trailing marks leave", false, "дума' и", {{"", "дума"}, {"' ", "и"}}},
        {"a listed word keeps its leading apostrophe", true, "'tis", {{"", "'tis"}}},
        {"an unlisted one gives it to the separator", false, "'tis", {{"'", "tis"}}},
        {"a curly leading apostrophe is written plain", false, "\xE2\x80\x98tis", {{"'", "tis"}}},
        {"one-letter tags are separators",
         false,
         "а<b>в</i>г",
         {{"", "а"}, {"<b>", "в"}, {"</i>", "г"}}},
        {"inner marks between letters stay",
         false,
         "а,б в:г д?",
         {{"", "а,б"}, {" ", "в:г"}, {" ", "д"}, {"?", ""}}},
        {"a decimal comma stays", false, "3,5,", {{"", "3,5"}, {",", ""}}},
        {"a stress mark at a hyphen stays", false, "по-`ала", {{"", "по-`ала"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the lists are installed and in each round: the first two cases have
        // the same text and differ only in the lists, so a list left over from the first would
        // break the second.
        fresh_run();
        if (c.lists) {
            bulgarian_.install(b_glob[LIST_B_BULGARIAN]);
            english_.install(b_glob[LIST_B_EN_BG]);
        }
        expect_tokens(c.text, c.tokens);
    }
}

TEST_F(Tokeniser, KeepsALeadingStressMarkInStressFormsOnly) {
    put(right, "`ала");
    tokenise(right);
    EXPECT_EQ(stored(), (Tokens{{"", "`ала"}}));
    // The same text runs three times and only the kind of run changes. Outside stress mode a full
    // check moves the mark to the separator and writes it as a plain apostrophe; with
    // gl_STRESS_MODE at 1 the word keeps it.
    full_check(right);
    EXPECT_EQ(stored(), (Tokens{{"'", "ала"}}));
    gl_STRESS_MODE = 1;
    full_check(right);
    EXPECT_EQ(stored(), (Tokens{{"", "`ала"}}));
}

TEST_F(Tokeniser, RecordsOffsetsInThePaneCountingLeadingBlanks) {
    put(right, "  едно\rдве");
    tokenise(right);
    // Offsets count characters of the pane, not UTF-8 bytes: two blanks put едно at 2, its four
    // letters and the line end put две at 7, and the text ends at 10.
    ASSERT_EQ(tok_end - tok_floor, 2);
    EXPECT_EQ(tok_floor[0].offset, 2);
    EXPECT_EQ(tok_floor[1].offset, 7);
    EXPECT_EQ(tok_end->offset, 10);  // the end record: the end of the text
}

TEST_F(Tokeniser, WarnsOfSoftHyphensOncePerRun) {
    gl_lang[LANG_SOFT_HYPHENS] = u"меки тирета";
    put(right,
        "ед\xC2\xAD"
        "но дв\xC2\xAD"
        "е");
    for (int run = 1; run <= 2; ++run) {
        tokenise(right);
        // The text has two soft hyphens in two words, yet each run adds one box. The boxes of both
        // runs add up, so their number equals the run's.
        ASSERT_EQ(boxes().size(), static_cast<std::size_t>(run));
        test::expect_error_box(boxes().back(), u"меки тирета", nullptr);
    }
}

TEST_F(Tokeniser, StoresTheFirst511CharactersOfALongWord) {
    put(right, std::string(600, 'a') + " b");
    tokenise(right);
    // The 89 characters past the 511th are dropped and do not become a token of their own, so b is
    // still the second word.
    ASSERT_EQ(stored_words().size(), 2u);
    EXPECT_EQ(stored_words()[0], std::string(511, 'a'));
    EXPECT_EQ(stored_words()[1], "b");
}

TEST_F(Tokeniser, GathersAnyLongSeparatorAndStoresItsFirst511Characters) {
    put(right, "a" + std::string(20'000, ' ') + "b");
    tokenise(right);
    ASSERT_EQ(tok_end - tok_floor, 2);
    EXPECT_EQ(std::string(tok_floor[1].sep), std::string(511, ' '));
    // The offset comes from the text and not from the stored lengths: one letter and all 20,000
    // blanks lie before b, though the separator keeps just 511 of them.
    EXPECT_EQ(tok_floor[1].offset, 20'001);
}

TEST_F(Tokeniser, TheSmallArrayStores2000TokensAnd10EndRecords) {
    std::string text;
    for (int i = 0; i < 2'500; ++i) text += "w ";
    put(lookup_copy, text);
    tokenise(lookup_copy);
    ASSERT_EQ(tok_floor, sen_floor);
    // The text has 2,500 words, so the last 500 are not stored. The end records still give 5,000,
    // the end of the whole text (2,500 times two characters), and not 4,000, where storing
    // stopped.
    EXPECT_EQ(tok_end - tok_floor, 2'000);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(tok_end[i].word, glZero);
        EXPECT_EQ(tok_end[i].sep, glZero);
        EXPECT_EQ(tok_end[i].offset, 5'000);
    }
}

// A full right-pane array used to end the program (exit code -1), and the user's unsaved text
// with it.
TEST_F(Tokeniser, AFullRightPaneArrayEndsTheRunNotTheProgram) {
    // Puts a blank between words but none at the end. A last blank would be stored as a token with
    // an empty word, and the number of tokens would no longer equal the number of words.
    const auto text_of = [](int words) {
        std::string text;
        for (int i = 0; i < words; ++i) text += i == 0 ? "w" : " w";
        return text;
    };
    // The right array takes MAX_WORDS_IN_FILE less 2,048 tokens, here 5,000 - 2,048 = 2,952.
    // Exactly that many fit without a box; one more brings the error.
    put(right, text_of(2'952));
    tokenise(right);
    EXPECT_EQ(tok_end - tok_floor, 2'952);
    EXPECT_TRUE(boxes().empty());

    put(right, text_of(2'953));
    const std::u16string pane_text = right.text();
    EXPECT_NO_THROW(tokenise(right));
    EXPECT_EQ(tok_end - tok_floor, 2'952);
    // The tokens that fitted stay stored and are closed by an end record, so code that walks up to
    // tok_end still finds a proper end after the error.
    EXPECT_EQ(tok_end->word, glZero);
    ASSERT_EQ(boxes().size(), 1u);
    test::expect_error_box(boxes()[0],
                           u"The option \"MAX_WORDS_IN_FILE\" (5000) is not big enough. Put a "
                           u"bigger value in settings.txt and try again.\r\n",
                           &main_);
    EXPECT_EQ(right.text(), pane_text);
    EXPECT_EQ(gl_translate_text_running, 0);
}

TEST_F(Tokeniser, CollectsWordsOutsideTheCodePageInUtf8) {
    put(right, "ωmega и");
    std::u16string textW;
    full_check(right, &textW);
    // The ω has no place in the code page, so 0x7F stands for it in the stored word. The wide text
    // handed to full_check() is what lets the list below have the real letter back.
    EXPECT_EQ(stored_words(), (std::vector<std::string>{"\x7Fmega", "и"}));
    tok_to_g4(9);
    // Of the two stored words just the one with a character outside the code page is collected; и
    // is left out.
    ASSERT_EQ(g_nd4[9] - g_floor4[9], 1);
    EXPECT_STREQ(g_floor4[9]->str, "ωmega");
}

// In stress mode the separators of the right pane open and close direct speech (a long dash after a
// line end) and quotation marks; the flags hold what the last separator said.
TEST_F(Tokeniser, StressModeFollowsDirectSpeechAndQuotationMarks) {
    gl_STRESS_MODE = 1;
    const struct {
        const char* text;
        std::int8_t speech;
        std::int8_t quotes;
    } cases[] = {
        {"Каза:\r\n— Ела тук", 1, 0},
        {"Каза:\r\n— Ела тук\r\nИ дойде", 0, 0},
        {"Каза „ела", 0, 1},
        {"Каза „ела“ и", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        put(right, c.text);
        tokenise(right);
        EXPECT_EQ(in_direct_speech, c.speech);
        EXPECT_EQ(in_quotation_marks, c.quotes);
    }
    // Outside stress mode the flags are not followed.
    gl_STRESS_MODE = 0;
    in_direct_speech = in_quotation_marks = 0;
    // This text set the speech flag to 1 in stress mode, so the 0 below comes from the mode and
    // not from the text.
    put(right, cases[0].text);
    tokenise(right);
    EXPECT_EQ(in_direct_speech, 0);
}

}  // namespace
