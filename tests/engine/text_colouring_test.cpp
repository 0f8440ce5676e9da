// SPDX-License-Identifier: GPL-2.0-or-later
// The checked text coloured in its pane at the end of a full check.
#include "engine/end/text_colouring.h"
#include "engine/full_check.h"
#include "foundation/store/word_store.h"
#include "engine/missing_stress.h"
#include "tests/support/mini_corpus.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/message_boxes.h"
#include "tests/support/test_list.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using test::cp;
using test::u16;

// Fixture for reading colours back from a pane. It installs two small English word lists, can add
// corpus files through MiniCorpus, runs the full check on a text and then looks up the format of
// single letters. Colours are compared as plain numbers, and 0 is that of a letter left unmarked.
class TextColouring : public test::EndPhaseTest, public test::MiniCorpus {
protected:
    void SetUp() override {
        EndPhaseTest::SetUp();
        english2_.install(m_glob[LIST_WL_ENGLISH2]);
        english_.install(m_glob[LIST_WL_ENGLISH]);
    }

    void check(platform::MemoryPane& pane, std::string_view utf8) {
        put(pane, utf8);
        full_check(pane);
    }
    // The format of the letter `plus` places after the start of the first occurrence of the given
    // text. The search knows no word borders, so a test must pass a string that does not turn up
    // earlier inside another word.
    static platform::CharFormat at(const platform::MemoryPane& pane, std::string_view utf8,
                                   std::size_t plus = 0) {
        const std::size_t i = pane.text().find(u16(utf8));
        EXPECT_NE(i, std::u16string::npos) << utf8;
        return pane.format_at(static_cast<std::int32_t>(i + plus));
    }

    test::TestList english2_{{"John", std::nullopt}, {"box", std::nullopt}, {"dog", std::nullopt}};
    // The second value is the word's rank, written as text. The ranks sit on the borders of the
    // bands: 7999 is just too common to be marked and 8000 is the first that is. "oddness" has no
    // rank at all.
    test::TestList english_{{"common", "7999"},
                            {"rarely", "8000"},
                            {"dusky", "97243"},
                            {"oddness", std::nullopt},
                            {"quaint", "18005"}};
};

TEST_F(TextColouring, CorpusPhrasesTakeTheColourOfTheirLength) {
    file("c_c11", "one_two_three", "едно две три");
    file("c_c12", "alpha_beta_gamma_delta_epsilon", "алфа");
    const char* text = "one two three and alpha beta gamma delta epsilon";
    gl_COLOR_COLLOCATIONS = 1;
    // With this switch on, the three-word phrase is coloured and the five-word one is not;
    // switched off below, both are, each in the colour of its own length.
    gl_COLOR_COLLOCATIONS_UP_TO_LEN_4 = 1;
    check(right, text);
    EXPECT_EQ(at(right, "one").colour, 0x00C000u);
    EXPECT_TRUE(at(right, "one").italic);
    EXPECT_EQ(at(right, "alpha").colour, 0u) << "five words only beyond the short runs";
    gl_COLOR_COLLOCATIONS_UP_TO_LEN_4 = 0;
    check(right, text);
    EXPECT_EQ(at(right, "one").colour, 0x00C000u);
    EXPECT_EQ(at(right, "alpha").colour, 0xFFAA00u);
    // The main switch off leaves both phrases plain, which also shows that colours from the round
    // before do not survive a new check.
    gl_COLOR_COLLOCATIONS = 0;
    check(right, text);
    EXPECT_EQ(at(right, "one").colour, 0u);
    EXPECT_EQ(at(right, "alpha").colour, 0u);
}

TEST_F(TextColouring, PossessivesOfKnownStemsAreNotMissingWords) {
    const struct {
        const char* word;
        // The stem is sought as a whole word and in any case: "JOHN'S" finds John, while "og's"
        // does not match the tail of dog. A plural may drop "s" or "es", so "boxes'" finds box;
        // "foxes'" fails because fox is not listed.
        bool known;
    } cases[] = {{"John's", true}, {"JOHN'S", true},  {"boxes'", true}, {"foxes'", false},
                 {"dogs'", true},  {"Mary's", false}, {"dog's", true},  {"og's", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(known_possessive(c.word), c.known);
    }
}

TEST_F(TextColouring, EnglishWordsTheCorpusLacksGetTheirFirstLetterMarked) {
    gl_COLOR_MISSING = 1;
    check(right, "John's boxes' cat Paris");
    EXPECT_EQ(at(right, "John's").colour, 0u);
    EXPECT_EQ(at(right, "boxes'").colour, 0u);
    // A missing word in small letters gets a bold mark and a capitalised one another colour
    // without bold. The mark covers the first letter alone, so the second letter of "cat" stays
    // plain.
    EXPECT_EQ(at(right, "cat").colour, 0x0000E1u);
    EXPECT_TRUE(at(right, "cat").bold);
    EXPECT_EQ(at(right, "cat", 1).colour, 0u);
    EXPECT_EQ(at(right, "Paris").colour, 0x277ABDu);
    EXPECT_FALSE(at(right, "Paris").bold);
    // A word of the corpus is not marked.
    file("c_c11", "cat", "котка");
    check(right, "John's boxes' cat Paris");
    EXPECT_EQ(at(right, "cat").colour, 0u);
}

TEST_F(TextColouring, RareWordsTakeTheColourOfTheirBand) {
    const struct {
        int rank;
        // Neighbouring ranks pin the borders: 7,999 gives 0, for no colour, and 8,000 the first
        // band; 18,004 and 18,005 fall on two sides of a border, as do 97,242 and 97,243.
        std::uint32_t colour;
    } bands[] = {{7'999, 0},         {8'000, 0x007F00},  {18'004, 0x007F00}, {18'005, 0x319F71},
                 {28'008, 0xB34517}, {40'420, 0xFF9800}, {57'843, 0xFFE600}, {78'724, 0xFF0099},
                 {97'242, 0xFF0099}, {97'243, 0x6699CC}};
    for (const auto& b : bands) {
        SCOPED_TRACE(b.rank);
        EXPECT_EQ(rare_band_colour(b.rank), b.colour);
    }
    gl_COLOR_RARE = 1;
    check(right, "common rarely dusky oddness");
    EXPECT_EQ(at(right, "common", 5).colour, 0u);
    // "rarely": the second half from its fourth letter.
    EXPECT_EQ(at(right, "rarely", 2).colour, 0u);
    EXPECT_EQ(at(right, "rarely", 3).colour, 0x007F00u);
    EXPECT_TRUE(at(right, "rarely", 5).bold);
    // With an odd number of letters the half is rounded down: 5 / 2 = 2, so "dusky" is coloured
    // from its third letter.
    EXPECT_EQ(at(right, "dusky", 2).colour, 0x6699CCu);
    EXPECT_EQ(at(right, "dusky", 1).colour, 0u);
    // Listed without a rank: from the second letter.
    EXPECT_EQ(at(right, "oddness", 0).colour, 0u);
    EXPECT_EQ(at(right, "oddness", 1).colour, 0x0055FFu);
}

TEST_F(TextColouring, ALongTextAsksBeforeTheStressColouring) {
    gl_STRESS_MODE = 1;
    gl_STRESS_COLORING = 1;
    // The limit itself passes without a question; one word more brings up the box.
    for (const std::ptrdiff_t n : {std::ptrdiff_t{50'000}, std::ptrdiff_t{50'001}}) {
        SCOPED_TRACE(n);
        // Starts each round afresh, so that the boxes counted below belong to this length.
        platform::memory_backend().reset();
        std::vector<sen_rec> records(static_cast<std::size_t>(n), sen_rec{"a", " ", 0});
        // The token range is pointed straight at made-up records and the colouring is called by
        // itself, which spares loading and checking a text of fifty thousand words.
        tok_floor = records.data();
        tok_end = records.data() + records.size();
        std::string text;
        const check_windows around = windows_for(right);
        const engine_run run{&right, &left,   nullptr, text, nullptr, RunMode::full_check,
                             0,      nullptr, around};
        colour_checked_text(run);
        EXPECT_EQ(boxes().size(), n > 50'000 ? 1u : 0u);
        if (!boxes().empty()) {
            EXPECT_EQ(boxes()[0].caption, u"Warning!");
            EXPECT_NE(test::u8(boxes()[0].text).find("50001 думи! Оцветяването на ударенията"),
                      std::string::npos);
        }
    }
}

TEST_F(TextColouring, TheMainWindowsCopyPaneGetsNoWordColouring) {
    file("hard", "cat", "котка");
    file("hard", "rarely", "рядко");
    gl_COLOR_MISSING = 1;
    gl_COLOR_HARD = 1;
    gl_COLOR_RARE = 1;
    const char* text = "cat rarely";
    check(lookup_copy, text);
    EXPECT_EQ(at(lookup_copy, "cat").colour, 0u);
    EXPECT_EQ(at(lookup_copy, "rarely", 5).colour, 0u);
    EXPECT_EQ(lookup_copy.redraw(), true);
    // The same text in the right pane is the control: it does get coloured, so the plain letters
    // above come from the pane and not from a switch or list. Both words are in the hard file too,
    // yet the letters read here show the missing-word and rare-word colours.
    check(right, text);
    EXPECT_EQ(at(right, "cat").colour, 0x0000E1u);
    EXPECT_EQ(at(right, "rarely", 5).colour, 0x007F00u);
}

TEST_F(TextColouring, InStressModeNaBeforeAShortDativeIsMarked) {
    gl_STRESS_MODE = 1;
    gl_TEXT_COLORING = 1;
    check(right, "Кажи на ти, не на масата.");
    // "на" stands twice in the text, so the word after it is part of the search; the letter read
    // is the "н" of "на" itself.
    EXPECT_EQ(at(right, "на ти").colour, 0x2A00FFu);
    EXPECT_TRUE(at(right, "на ти").bold);
    EXPECT_NE(at(right, "на масата").colour, 0x2A00FFu);
}

// The colouring of a tokenised text in stress mode, the stress colouring on.
class StressColouring : public TextColouring {
protected:
    void SetUp() override {
        TextColouring::SetUp();
        gl_STRESS_MODE = 1;
        gl_STRESS_COLORING = 1;
    }
    // Runs the tokeniser and the colouring without the rest of the full check. The text must be
    // tokenised first, since the colouring walks the records between tok_floor and tok_end.
    void colour(std::string_view utf8) {
        put(right, utf8);
        tokenise(right);
        std::string text;
        const check_windows around = windows_for(right);
        const engine_run run{&right, &left,      nullptr, text, nullptr, RunMode::full_check,
                             0,      &sen_right, around};
        colour_checked_text(run);
    }
};

// A faulty entry of b_S3_prefer once stopped the colouring with a box at every occurrence.
TEST_F(StressColouring, AFaultyPreferredFormIsReportedOnceForEachWord) {
    test::TestList bulk{{"пари", std::nullopt}, {"коси", std::nullopt}, {"вода", std::nullopt}};
    // One entry of each kind: "пари" has a form without a stress mark, "коси" has no form, and
    // "вода" is sound, with the backtick standing before the stressed letter.
    test::TestList prefer{{"пари", "пари"}, {"коси", std::nullopt}, {"вода", "вод`а"}};
    bulk.install(b_glob[LIST_B_S3_BULK]);
    prefer.install(b_glob[LIST_B_S3_PREFER]);
    colour("пари коси пари вода коси пари");
    // "пари" occurs three times and "коси" twice, yet each is reported once, in the order they
    // first appear.
    ASSERT_EQ(boxes().size(), 2u);
    test::expect_error_box(boxes()[0], u"|пари| Missing stress in S3_prefer", nullptr);
    test::expect_error_box(boxes()[1], u"|коси| Missing comment in S3_prefer", nullptr);
    EXPECT_EQ(at(right, "пари").colour, 0x271FCAu);
    EXPECT_EQ(at(right, "вода", 0).colour, 0x271FCAu);
    // The backtick in "вод`а" comes after three letters, so the letter at offset 3 is the stressed
    // one and takes its own colour, while the first letter keeps that of the word.
    EXPECT_EQ(at(right, "вода", 3).colour, 0xFF0099u);
}

TEST_F(StressColouring, WordsTheStressListsMissAreMarkedFromTheirSecondLetter) {
    ResetGmake4(G4_MISSING_KNOWN);
    // The table is filled between its reset and its finish. The word goes in as capitals in
    // Windows-1251 and still matches the small letters of the text.
    PutInG4(G4_MISSING_KNOWN, cp("ВОДА"));
    FinishGmake4(G4_MISSING_KNOWN);
    colour("малко вода");
    EXPECT_EQ(at(right, "вода", 0).colour, 0u);
    EXPECT_EQ(at(right, "вода", 1).colour, 0x319F71u);
    EXPECT_TRUE(at(right, "вода", 3).bold);
    EXPECT_EQ(at(right, "малко", 1).colour, 0u);
    EXPECT_EQ(status.caption(), u"Coloring no stress: 0 / 2");
}

TEST_F(TextColouring, RedrawingIsOnAgainAtTheEnd) {
    const int before = right.repaint_count();
    gl_COLOR_MISSING = 1;
    check(right, "cat dog");
    // The exact number of repaints is left open, because the count was taken before check() put
    // the text into the pane.
    EXPECT_TRUE(right.redraw());
    EXPECT_GT(right.repaint_count(), before);
}

// The text window holds its pane's redraw through the whole check: the colouring leaves it held,
// and the pane is drawn once, when the window gives it back.
TEST_F(TextColouring, ARedrawTheCallerHoldsStaysHeldThroughTheColouring) {
    gl_COLOR_MISSING = 1;
    put(right, "cat dog");
    // Held after the text is loaded, and full_check is then called directly, as check() would load
    // the text again.
    right.set_redraw(false);
    const int before = right.repaint_count();
    full_check(right);
    EXPECT_FALSE(right.redraw());
    EXPECT_EQ(right.repaint_count(), before);
    EXPECT_EQ(at(right, "cat").colour, 0x0000E1u) << "coloured all the same";
    right.set_redraw(true);
    // Letting go of the redraw draws the pane exactly once, however many letters were coloured
    // meanwhile.
    EXPECT_EQ(right.repaint_count(), before + 1);
}

}  // namespace
