// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/reporters.h"

#include "engine/finding_colour.h"
#include "foundation/store/word_store.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/test_list.h"

#include <functional>
#include <string>

namespace {

using test::cp;
using test::u16;

// Runs the reporters of glued dashes and of small letters after a sentence end on short texts, and
// compares the report in the left pane and the underlining in the text pane. A test passes
// report() a text and a reporter; report() tokenises the text into a context and runs the reporter
// on it. call() picks that reporter by its number in the table of calls, so the case numbers
// depend on the table's order, which the last test pins in part. The lists installed in SetUp
// supply the Roman numerals and eras that some silent cases need.
class Reporters : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Underlining in the text depends on this switch; a test below turns it off and still gets
        // the report.
        gl_TEXT_COLORING = 1;
        roman_.install(b_glob[LIST_B_AUDIO_REPLACE_ROMAN]);
        // Pass 1 keeps the final full stop of the eras through the main list.
        bulgarian_.install(b_glob[LIST_B_BULGARIAN]);
    }

    // Tokenises the text of the right pane and runs the reporter on it.
    void report(const std::string& utf8, const std::function<void(reporter_context&)>& reporter,
                platform::MemoryPane* src = nullptr) {
        // The text goes into the right pane unless another one is given, as the lookup copy is
        // below.
        reporter_context ctx = tokenised_context(src == nullptr ? right : *src, utf8);
        reporter(ctx);
    }

    // Numbers run from 1 to 20 and are turned into indexes from 0, so 0 is not a valid argument.
    // The number is captured by value because the returned function outlives this call.
    static std::function<void(reporter_context&)> call(int number) {
        return [number](reporter_context& ctx) {
            const reporter_call& c = glued_dash_and_small_letter_calls()[number - 1];
            // There is no default branch: a kind without a case would report nothing, and a test
            // that expects an empty report would still pass.
            switch (c.kind) {
                case reporter_kind::space_small_letter:
                    return print_punct_space_small_letter(ctx, c.label, c.mark);
                case reporter_kind::nl_small_letter:
                    return print_punct_nl_small_letter(ctx);
                case reporter_kind::subt_space_small_letter:
                    return print_subt_punct_space_small_letter(ctx, c.label, c.mark);
                case reporter_kind::slepen_before:
                    return print_slepen_before(ctx, c.label, c.mark);
                case reporter_kind::slepen_before2:
                    return print_slepen_before2(ctx, c.label, c.mark);
                case reporter_kind::slepen_next:
                    return print_slepen_next(ctx, c.label, c.mark);
                case reporter_kind::slepen_next2:
                    return print_slepen_next2(ctx, c.label, c.mark);
            }
        };
    }

    // Looks at the right pane only; a test that uses another pane has to ask that pane itself.
    bool underlined(std::int32_t pos) const { return right.format_at(pos).underline; }

    test::TestList roman_{{"XV", "15"}, {"IV", "4"}};
    // The eras are entries without a value: it is enough that the list holds them.
    test::TestList bulgarian_{{"сл.Хр.", std::nullopt}, {"пр.Хр.", std::nullopt}};
};

// An expected line holds the text found, an arrow and the alternatives separated by bars. For
// "Край. начало" they are a capital after the mark, the mark dropped, a comma and a dash.
TEST_F(Reporters, ReportEachFaultUnderItsLabelWithTheExactSuggestions) {
    const struct {
        const char* name;
        int call;
        const char* text;
        const char* report;  // UTF-8; "" when nothing is reported
    } cases[] = {
        {"a small letter after a full stop", 1, "Край. начало",
         "<точка><интервал><малка буква>\r. начало -> . Начало |  начало | , начало | . — "
         "начало\r\r"},
        {"after a question mark: no comma alternative", 2, "Защо? начало",
         "<въпросителен><интервал><малка буква>\r? начало -> ? Начало |  начало | ? — начало\r\r"},
        {"after two full stops", 1, "Край.. начало", ""},
        {"after an initial", 1, "Иван Д. начало", ""},
        {"an era after в", 1, "в 5 в. сл.Хр. някой", ""},
        {"в after a Roman numeral", 1, "през XV в. начало", ""},
        {"в after a range of Roman numerals", 1, "през IV-XV в. начало", ""},
        {"a tab after the mark", 1, "Край.\tначало", ""},
        {"a capital after the mark", 1, "Край. Начало", ""},
        {"the first token is never a glued dash", 8, "— дума", ""},
        {"an em dash glued to the word before", 8, "дума— друга",
         "слепено с предната дума m-тире\rдума—  -> дума —  |  дума \r\r"},
        {"an en dash glued to the word before", 9, "дума– друга",
         "слепено с предната дума n-тире\rдума–  -> дума —  |  дума \r\r"},
        {"a quote between", 10, "«дума»— друга",
         "слепено с предната дума m-тире\rдума»—  -> дума» —  |  дума» \r\r"},
        {"a footnote number", 12, "текст{12}- друго", ""},
        {"a bracket that is no footnote", 12, "текст(12)- друго",
         "слепено с предната дума късо тире\r12)-  -> 12) —  |  12) \r\r"},
        {"an em dash glued to the next word", 13, "дума —друга",
         "слепено със следващата дума m-тире\r —друга ->  — друга |  друга\r\r"},
        {"a hyphen glued to the next word", 15, "дума -друга",
         "слепено със следващата дума късо тире\r -друга ->  — друга (mdash) |  друга\r\r"},
        {"an ellipsis glued to the next word", 14, "дума …друга",
         "слепено със следващата дума многоточие\r …друга ->  … друга |  друга\r\r"},
        {"an en dash and a quote glued to the next word", 20, "дума –„друга“",
         "слепено със следващата дума n-тире\r –„друга ->  — „друга (mdash) |  друга|  "
         "„друга\r\r"},
        {"a small letter after a line break, nothing after it", 4, "Край.\rначало",
         "<край на изречение><нов ред><малка буква>\rначало -> Начало\r\r"},
        {"a small letter after a line break, two more words", 4, "Край.\rначало на края",
         "<край на изречение><нов ред><малка буква>\rначало на края -> Начало на края\r\r"},
        {"subtitles only in a subtitle text", 5,
         "1\r00:01 --> 00:02\rКрай.\r\r2\r00:03 --> "
         "00:04\rначало",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop never empties the left pane, so each exact comparison relies on this call
        // starting a new report; otherwise the lines of earlier cases would remain.
        report(c.text, call(c.call));
        EXPECT_EQ(test::u8(left.text()), c.report);
    }
}

TEST_F(Reporters, ColourTheReportAndUnderlineTheHitInTheText) {
    report("Край. начало", call(1));
    // The label has 7 + 10 + 13 = 30 characters and its line end makes 31.
    const std::int32_t line = 31;  // after the label and its line end
    EXPECT_EQ(left.format_at(0), (platform::CharFormat{COLOUR_HEADING, true, false}));
    EXPECT_EQ(left.format_at(line), (platform::CharFormat{COLOUR_FOUND, true, false}));
    // The text found, ". начало", is 8 characters long, so the suggestion starts here.
    EXPECT_EQ(left.format_at(line + 8), (platform::CharFormat{COLOUR_SUGGESTION, false, false}));
    // The mark, the blank and the first letter.
    EXPECT_FALSE(underlined(3));
    // In "Край. начало" the full stop is at 4, the blank at 5 and "н" at 6. The report quotes the
    // whole word, but the underline stops after its first letter.
    for (std::int32_t pos = 4; pos <= 6; ++pos) EXPECT_TRUE(underlined(pos)) << pos;
    EXPECT_FALSE(underlined(7));
    EXPECT_EQ(right.format_at(4).colour, COLOUR_FOUND);
}

TEST_F(Reporters, UnderlineNothingWithColouringOffOrInTheLookupCopy) {
    gl_TEXT_COLORING = 0;
    report("Край. начало", call(1));
    EXPECT_NE(left.text(), u"");
    EXPECT_FALSE(underlined(5));
    // Switched on again, so that only the choice of pane can explain the missing underline.
    gl_TEXT_COLORING = 1;
    report("Край. начало", call(1), &lookup_copy);
    EXPECT_NE(left.text(), u"");
    // Position 5 is the blank of the hit, which is underlined when the same text stands in the
    // right pane.
    EXPECT_FALSE(lookup_copy.format_at(5).underline);
}

TEST_F(Reporters, ReportSmallLettersAtSubtitleBlocksOnlyAfterATimeLine) {
    // The first two blocks below are the text of the silent case for call 5 above; with this flag
    // set, the same small letter is reported.
    gl_fg_subtitle = 1;
    const std::string blocks =
        "1\r00:01 --> 00:02\rКрай.\r\r2\r00:03 --> 00:04\rначало\r\r"
        "3\r00:05 --> 00:06\rКрай.\r\r4\r00:07 --> 00:08\r"
        "<font color=red>друго и още";
    report(blocks, call(5));
    // Only the second block is reported. In the fourth, a tag stands between the time line and the
    // small letter, and the reporter leaves it alone.
    EXPECT_EQ(test::u8(left.text()), "<точка><тайминг><малка буква>\rначало -> Начало\r\r");
}

TEST_F(Reporters, TwentyCallsInTheirOrder) {
    const auto calls = glued_dash_and_small_letter_calls();
    // An assertion that ends the test, because the lines below index up to 19.
    ASSERT_EQ(calls.size(), 20u);
    // Indexes are one less than the numbers given to call(): this is number 4, and the others are
    // 8, 14 and 20.
    EXPECT_EQ(calls[3].kind, reporter_kind::nl_small_letter);
    EXPECT_EQ(calls[7].label, u"слепено с предната дума m-тире");
    EXPECT_EQ(calls[13].mark, ELLIPSIS);
    EXPECT_EQ(calls[19].kind, reporter_kind::slepen_next2);
    EXPECT_EQ(calls[19].mark, EN_DASH);
    // A clean text adds nothing to the report.
    report("Чист текст, без грешки. Нов ред.\rКрай.",
           [](reporter_context& ctx) { print_glued_dashes_and_small_letters(ctx); });
    // The text has a full stop before a capital and a line break before a capital, so not even a
    // label may appear.
    EXPECT_EQ(left.text(), u"");
}

}  // namespace
