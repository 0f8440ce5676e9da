// SPDX-License-Identifier: GPL-2.0-or-later
// The comma inside a compound conjunction that ends in "че": which conjunctions each walk knows,
// what stops them, the order of their findings and the marks in the checked text.
#include "engine/punctuation/compound_commas.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/finding_colour.h"
#include "foundation/base/options.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/literals.h"

namespace {

// Stands before the findings in each expected report that is not empty. A text without findings
// gets no heading either, so those rows expect "" and not found("").
constexpr std::string_view HEADING = "излишни запетаи в сложен съюз\r";

// The checked text lies in the pane right and the report is written to left. The tests compare the
// whole text of left, and the colouring test reads the formats in right.
class CompoundCommas : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // One switch lets the category run at all, the other lets it mark the checked text; the
        // last two tests turn them off one at a time.
        gl_FIND_COMMA = 1;
        gl_TEXT_COLORING = 1;
    }

    // What the category writes for the text, in UTF-8.
    std::string report(std::string_view utf8) {
        // Called for case after case within one test, and the whole pane is returned, so each call
        // has to start from an empty report.
        reporter_context ctx = tokenised_context(right, utf8);
        write_category(ctx, compound_conjunction_commas(ctx));
        return test::u8(left.text());
    }

    // Each line passed in brings its own "\r"; the one added here is the empty line after the
    // category.
    static std::string found(std::string_view lines) {
        return std::string(HEADING) + std::string(lines) + "\r";
    }
};

// The suggestion drops the comma and a blank before it, so "и , че" becomes "и че", and the letter
// case is kept. A bar leaves the finding but takes away its suggestion, whereas a line break
// anywhere in the conjunction suppresses the finding.
TEST_F(CompoundCommas, EachWalkFindsItsConjunctionAndNothingElse) {
    const struct {
        const char* name;
        const char* text;
        std::string report;
    } cases[] = {
        {"four words", "Казах го, благодарение на това, че дойде.",
         found("благодарение на това, че -> благодарение на това че\r")},
        {"two words", "Знам и, че дойде.", found("и, че -> и че\r")},
        {"three words", "Ще остана в случай, че вали.", found("в случай, че -> в случай че\r")},
        {"four words, any second word", "Не дойде по тази причина, че валеше.",
         found("по тази причина, че -> по тази причина че\r")},
        {"поради, any second word and причина", "Стана поради една причина, че закъсня.",
         found("поради една причина, че -> поради една причина че\r")},
        {"any case", "Остана В Случай, ЧЕ вали.", found("В Случай, ЧЕ -> В Случай ЧЕ\r")},
        {"a blank before the comma stays in the found text", "Знам и , че дойде.",
         found("и , че -> и че\r")},
        {"a separator with a bar has no suggestion", "Знам и |, че дойде.",
         found("и |, че -> no suggestions\r")},
        {"a bar inside the conjunction", "Остана в | случай, че вали.",
         found("в | случай, че -> no suggestions\r")},
        {"the comma and a line break", "Тръгна въпреки,\rче валеше.", ""},
        {"a line break inside the conjunction", "Остана в\rслучай, че вали.", ""},
        {"a line break among four words", "Не дойде по тази\rпричина, че валеше.", ""},
        {"no comma", "Знам и че дойде.", ""},
        {"a word that closes no conjunction", "Казах, че ще дойде.", ""},
        {"a Latin word before it", "Знам OK, че дойде.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(report(c.text), c.report) << c.text;
    }
}

TEST_F(CompoundCommas, TheFindingsOfAWalkComeBeforeThoseOfTheNext) {
    // The text has the three-word conjunction first, then the two-word and the four-word one. The
    // report has them as two, three and four words, so the order is that of the walks and not of
    // the text.
    EXPECT_EQ(report("Ще дойда в случай, че мога, и, че искам, благодарение на това, че съм тук."),
              found("и, че -> и че\r"
                    "в случай, че -> в случай че\r"
                    "благодарение на това, че -> благодарение на това че\r"));
}

// The two- and three-word walks need three records, the four-word walk four: the conjunction
// that fills a text of two records is not looked at.
TEST_F(CompoundCommas, AShortTextIsNotWalked) {
    // The full stop alone makes the difference to the next line: it adds the record that the
    // two-word walk needs.
    EXPECT_EQ(report("и, че"), "");
    EXPECT_EQ(report("и, че."), found("и, че -> и че\r"));
    EXPECT_EQ(report("в случай, че."), found("в случай, че -> в случай че\r"));
}

TEST_F(CompoundCommas, TheCommaBeforeЧеIsUnderlinedAndЧеColouredInTheCheckedText) {
    const std::string text = "Казах го, благодарение на това, че дойде.";
    report(text);
    // An offset in UTF-16 units, as the pane counts. In "това, че" the character at che - 1 is the
    // blank and the one at che - 2 is the comma, so the underline is expected on the blank only.
    const auto che = static_cast<std::int32_t>(test::u16(text).find(u"че"));
    const platform::CharFormat before = right.format_at(che - 1);
    EXPECT_EQ(before.colour, COLOUR_TEXT_MARK);
    EXPECT_TRUE(before.underline);
    for (const std::int32_t at : {che, che + 1}) {
        EXPECT_EQ(right.format_at(at).colour, COLOUR_TEXT_MARK);
        EXPECT_FALSE(right.format_at(at).underline);
    }
    EXPECT_FALSE(right.format_at(che - 2).underline);
    // The colour must end with the second letter of "че" and not run on into the blank after it.
    EXPECT_NE(right.format_at(che + 2).colour, COLOUR_TEXT_MARK);

    // The same text is reported again with colouring off. The underline of the first run must be
    // gone too, so the formats have to start afresh with each call.
    gl_TEXT_COLORING = 0;
    report(text);
    EXPECT_FALSE(right.format_at(che - 1).underline);
}

TEST_F(CompoundCommas, NothingWithoutTheOption) {
    // The text is one that the table above finds, so the empty report can only come from the
    // option.
    gl_FIND_COMMA = 0;
    EXPECT_EQ(report("Казах го, благодарение на това, че дойде."), "");
}

}  // namespace
