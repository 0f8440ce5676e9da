// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/glued_marks.h"

#include "engine/finding_colour.h"
#include "foundation/store/word_store.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/test_list.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using category_walk = std::function<punctuation_category(const reporter_context&)>;

// Runs the walks that find glued punctuation, stray hyphens and wrong dashes over short Bulgarian
// texts and compares the outcome with the exact expected text or marks. A text is loaded into the
// right control and tokenised there, and a walk turns that context into a category of findings.
// write_category then writes the report to the left control and marks the findings in the right
// one. Table rows carry their walk as a function, so one loop can serve several walks. Two tests
// stop before the writing step and look at the findings themselves.
struct report_case {
    const char* name;
    const char* text;
    category_walk walk;
    const char* report;  // UTF-8; "" when nothing is reported
};

class GluedMarks : public test::EngineTest {
protected:
    // The base set-up runs first, so the settings made here are the ones the walks see. The word
    // list matters to the hyphen and dash walks: "из -вестен" is offered as "известен" only
    // because the list holds that word.
    void SetUp() override {
        EngineTest::SetUp();
        gl_TEXT_COLORING = 1;
        main_list_.install(b_glob[LIST_B_BULGARIAN]);
    }

    // The text goes into the right control while the context is made, which is why source_at() can
    // later read the marks from that same control.
    reporter_context tokens(const std::string& utf8) { return tokenised_context(right, utf8); }

    // The report the category writes for the text, in UTF-8 ("" when it finds nothing).
    std::string report(const std::string& utf8, const category_walk& walk) {
        // The walk and the writer must get the same context, so it is kept in a variable. The
        // whole left control is returned, so anything left there by an earlier row of the same
        // table would show as a difference.
        reporter_context ctx = tokens(utf8);
        write_category(ctx, walk(ctx));
        return test::u8(left.text());
    }

    // The rows share one fixture and its controls. EXPECT lets the remaining rows run after a
    // mismatch, and the trace names the row that failed.
    void expect_reports(const std::vector<report_case>& cases) {
        for (const report_case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(report(c.text, c.walk), c.report);
        }
    }

    // Positions count characters from 0 and a line break takes one: in "Каза:", a line break and
    // "-добре", the hyphen is at 6.
    platform::CharFormat source_at(std::int32_t pos) const { return right.format_at(pos); }

    // Words of the main list that the dash categories join parts into.
    test::TestList main_list_{
        {"известен", std::nullopt},     {"горе-долу", std::nullopt},     {"по-добре", std::nullopt},
        {"полека", std::nullopt},       {"най-добър", std::nullopt},     {"найлон", std::nullopt},
        {"експрезидент", std::nullopt}, {"екс-президент", std::nullopt},
    };
};

// A report is the category name, a line break, the found text, an arrow and the suggestions parted
// by bars. With no finding even the name is left out, so those rows expect an empty string. A
// finding without a remedy is still reported: "Чакай, …и" ends in "no suggestions" because of the
// comma, while "Чакай …и" is offered "Чакай…".
TEST_F(GluedMarks, ReportGluedMarksWithTheirSuggestions) {
    // Many rows are near neighbours that fix where a walk stops. One blank beside the em dash is
    // enough to quiet its walk, and two dots do not count as three. A colon with a semicolon
    // passes, but "?:" is reported and is also offered cut to "?". After a hyphen at a line start
    // the suggestion raises a small letter to a capital, Latin "ok" included, and leaves a number
    // as it is.
    const std::vector<report_case> cases = {
        {"a blank at the start of the separator before an ellipsis", "Чакай …и",
         blank_before_ellipsis, "<интервал><многоточие>\rЧакай … -> Чакай…\r\r"},
        {"a blank before an ellipsis after a comma", "Чакай, …и", blank_before_ellipsis,
         "<интервал><многоточие>\rЧакай, …и -> no suggestions\r\r"},
        {"a blank before an ellipsis after a line break", "Чакай\r …и", blank_before_ellipsis,
         "<интервал><многоточие>\r … -> …\r\r"},
        {"a blank before an ellipsis right after an em dash", "Чакай — …и", blank_before_ellipsis,
         ""},
        {"an em dash between two words", "дума—друга", glued_em_dash,
         "слепено m-тире\rдума—друга -> дума — друга | дума–друга (ndash)\r\r"},
        {"an em dash with a blank", "дума— друга", glued_em_dash, ""},
        {"a low quote between two words", "каза„Здравей", glued_quotes,
         "слепени кавички\rказа„Здравей -> каза„ Здравей | каза „Здравей\r\r"},
        {"a right quote between two words", "Здравей”каза", glued_quotes,
         "слепени кавички\rЗдравей”каза -> Здравей” каза | Здравей ”каза\r\r"},
        {"a quote at the end of the text", "каза „Здравей“", glued_quotes, ""},
        {"an ellipsis glued to the next word", "дума…следваща", glued_ellipsis,
         "слепено многоточие\rдума…следваща -> дума… следваща (добавен интервал)\r\r"},
        {"an ellipsis at the end of the text", "дума…", glued_ellipsis, ""},
        {"three dots glued to the next word", "дума...следваща", glued_three_dots,
         "слепено многоточие (три точки)\rдума...следваща -> дума... следваща (три точки) | "
         "дума… следваща (многоточие)\r\r"},
        {"two dots", "дума..следваща", glued_three_dots, ""},
        {"a question and an exclamation mark", "Какво?!Това", glued_marks_next_word,
         "слепване на пунктуация следващата дума\rКакво?!Това -> Какво?! Това (добавен "
         "интервал)\r\r"},
        {"a question mark and a colon", "Какво?:Това", glued_marks_next_word,
         "слепване на пунктуация следващата дума\rКакво?:Това -> Какво?: Това (добавен интервал) "
         "| Какво? Това (съкратена пунктуация плюс добавен интервал)\r\r"},
        {"a colon alone", "Добре:Това", glued_marks_next_word, ""},
        {"a colon and a semicolon", "Добре:;Това", glued_marks_next_word, ""},
        {"marks and a blank", "Какво?! Това", glued_marks_next_word, ""},
        {"a hyphen glued to a small letter at a line start", "Той каза:\r-добре",
         line_start_hyphen_glued, "<нов ред><тире><буква>\r-добре -> - Добре\r\r"},
        {"a hyphen glued to a capital at a line start", "Той каза:\r-Добре",
         line_start_hyphen_glued, "<нов ред><тире><буква>\r-Добре -> - Добре\r\r"},
        {"a hyphen glued to a number at a line start", "Точки:\r-5", line_start_hyphen_glued,
         "<нов ред><тире><буква>\r-5 -> - 5\r\r"},
        {"a hyphen glued at the first line of the text", "\r-добре", line_start_hyphen_glued,
         "<нов ред><тире><буква>\r-добре -> - Добре\r\r"},
        {"a hyphen glued to a Latin small letter", "Той каза:\r-ok", line_start_hyphen_glued,
         "<нов ред><тире><буква>\r-ok -> - Ok\r\r"},
        {"a hyphen and a blank before a small letter", "Той каза:\r- добре",
         line_start_hyphen_small_letter,
         "<нов ред><тире><интервал><малка буква>\r- добре -> - Добре\r\r"},
        {"a hyphen and a blank before a capital", "Той каза:\r- Добре",
         line_start_hyphen_small_letter, ""},
        {"a hyphen and a blank at the first line", "\r- добре", line_start_hyphen_small_letter,
         "<нов ред><тире><интервал><малка буква>\r- добре -> - Добре\r\r"},
    };
    expect_reports(cases);
}

// Up to 23 marks there is one suggestion, which only adds the blank. From 24 on a second follows,
// with the run cut to 23. The rows for 23 and 24 stand on either side of that limit, and the row
// for 70 shows that the first suggestion still keeps a long run whole.
TEST_F(GluedMarks, ShortenARunOfMarksToTwentyThree) {
    const std::string plain = " Спри (добавен интервал)";
    const std::string shortened = " Спри (съкратена пунктуация плюс добавен интервал)";
    const std::string at_most = std::string(23, '!');
    const struct {
        int marks;
        std::string suggestion;
    } cases[] = {
        {23, " -> Стига" + at_most + plain},
        {24, " -> Стига" + std::string(24, '!') + plain + " | Стига" + at_most + shortened},
        {70, " -> Стига" + std::string(70, '!') + plain + " | Стига" + at_most + shortened},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marks);
        // The context is a temporary that is gone after this statement, while the finding's text
        // is read further down, so a finding must not depend on the context staying alive.
        const punctuation_category found = glued_marks_next_word(
            tokens("Стига" + std::string(static_cast<std::size_t>(c.marks), '!') + "Спри"));
        // This has to be an ASSERT, since the next line indexes the first finding. Its second part
        // holds all the suggestions as one string, starting with the arrow.
        ASSERT_EQ(found.findings.size(), 1U);
        EXPECT_EQ(test::u8_of_cp(found.findings[0].parts[1].text), c.suggestion);
    }
}

// A hyphen at a line end is let through when the two halves make a listed word, either joined
// ("известен") or with the hyphen kept ("горе-долу"). После "по" and "най" it passes whatever
// follows, in capitals too: neither "понякак" nor "по-някак" is in the list. The found text takes
// in the word before only when that stands on the same line, so "Видях котка-" shrinks to "котка-"
// once "Видях" ends the line above.
TEST_F(GluedMarks, ReportHyphensAtLineEndsThatJoinNoKnownWord) {
    const std::vector<report_case> cases = {
        {"a known word broken over two lines", "Той е из-\rвестен.", glued_line_end_hyphen, ""},
        {"a known hyphenated word broken at its hyphen", "Живее горе-\rдолу.",
         glued_line_end_hyphen, ""},
        {"parts that make no known word", "Видях котка-\rкуче.", glued_line_end_hyphen,
         "слепено опашно тире\rВидях котка- -> Видях котка\r\r"},
        {"the word before begins a line", "Видях\rкотка-\rкуче.", glued_line_end_hyphen,
         "слепено опашно тире\rкотка- -> котка\r\r"},
        {"the second record of the text", "котка-\rкуче", glued_line_end_hyphen,
         "слепено опашно тире\rкотка- -> котка\r\r"},
        {"after по", "Стана по-\rнякак.", glued_line_end_hyphen, ""},
        {"after най in capitals", "НАЙ-\rнякак.", glued_line_end_hyphen, ""},
        {"a hyphen and a blank", "Видях котка- куче.", glued_line_end_hyphen, ""},
    };
    expect_reports(cases);
}

// The order of the suggestions is part of what is checked. Listed words come first, the joined one
// before the hyphenated one, then the spaced dashes. The form with a plain blank comes last for
// "из -вестен", is dropped when both joinings are listed, and leads when neither is. "по" and
// "най" follow their own rules and get no spaced dashes: "по -лека" still offers "по-лека" beside
// the listed "полека", but "най -лон" offers "найлон" alone.
TEST_F(GluedMarks, OfferTheKnownJoiningsOfAWrongDashFirst) {
    const std::vector<report_case> cases = {
        {"по and an unknown joined word", "Стана по -добре.", wrong_dash,
         "грешно тире\rпо -добре -> по-добре | по добре\r\r"},
        {"по and a known joined word", "Върви по -лека.", wrong_dash,
         "грешно тире\rпо -лека -> полека | по-лека | по лека\r\r"},
        {"най and an unknown joined word", "Той е най- добър.", wrong_dash,
         "грешно тире\rнай- добър -> най-добър | най добър\r\r"},
        {"най and a known joined word", "Чанта от най -лон.", wrong_dash,
         "грешно тире\rнай -лон -> найлон\r\r"},
        {"only the joined word known", "Той е из -вестен.", wrong_dash,
         "грешно тире\rиз -вестен -> известен | из — вестен | из - вестен | из вестен\r\r"},
        {"only the hyphenated word known", "Живее горе- долу.", wrong_dash,
         "грешно тире\rгоре- долу -> горе-долу | горе — долу | горе - долу | горе долу\r\r"},
        {"both known", "Дойде екс -президент.", wrong_dash,
         "грешно тире\rекс -президент -> експрезидент | екс-президент | екс — президент | екс - "
         "президент\r\r"},
        {"neither known", "Видях котка -куче.", wrong_dash,
         "грешно тире\rкотка -куче -> котка куче | котка — куче | котка - куче | "
         "котка-куче\r\r"},
        {"a shared first part before и", "пред- и следвоенен", wrong_dash, ""},
        {"a dash with blanks on both sides", "котка - куче", wrong_dash, ""},
    };
    expect_reports(cases);
}

// Checks the marks left in the source text, not the report. The last two rows come from walks that
// colour what they find without underlining it.
TEST_F(GluedMarks, MarkWhatTheyFindInTheText) {
    const struct {
        const char* name;
        const char* text;
        category_walk walk;
        // The end is exclusive. In "Да, дума…следваща край" the word before starts at 4 and the
        // word after ends at 16, which gives 4 and 17.
        std::int32_t from, to;  // the marked range
        bool underlined;        // or coloured only
    } cases[] = {
        {"from the word before to the end of the word", "Да, дума…следваща край", glued_ellipsis, 4,
         17, true},
        {"the blank and the ellipsis", "Чакай, …и", blank_before_ellipsis, 6, 8, true},
        {"the hyphen and the first letter", "Каза:\r-добре", line_start_hyphen_glued, 6, 8, true},
        {"the hyphen, the blank and the first letter", "Каза:\r- добре",
         line_start_hyphen_small_letter, 6, 9, true},
        {"the hyphen at the line end alone", "Видях котка-\rкуче.", glued_line_end_hyphen, 11, 12,
         false},
        {"the found text of a wrong dash", "Видях котка -куче.", wrong_dash, 6, 17, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reporter_context ctx = tokens(c.text);
        write_category(ctx, c.walk(ctx));
        // The characters just outside the range are read too, so a mark that is one too wide
        // fails. Each text therefore needs at least one character before the range and one after
        // it.
        EXPECT_NE(source_at(c.from - 1).colour, COLOUR_FOUND);
        for (std::int32_t pos = c.from; pos < c.to; ++pos) {
            EXPECT_EQ(source_at(pos).colour, COLOUR_FOUND) << pos;
            EXPECT_EQ(source_at(pos).underline, c.underlined) << pos;
        }
        EXPECT_NE(source_at(c.to).colour, COLOUR_FOUND);
        EXPECT_FALSE(source_at(c.to).underline);
    }
}

// The text holds one specimen for each category, so a count of two would mean that a walk also
// takes a neighbour's case. The "…и" at the start touches the next word as well, yet it must count
// only as a blank before an ellipsis. The line-end hyphen and wrong dash walks are not part of
// this list.
TEST_F(GluedMarks, ReturnTheEightCategoriesInTheirOrder) {
    const reporter_context ctx = tokens(
        "Чакай, …и дума—друга каза„Здравей дума…следваща дума...следваща "
        "Какво?!Това\r-добре\r- добре");
    const std::vector<punctuation_category> all = glued_mark_categories(ctx);
    const std::vector<std::string> names = {"<интервал><многоточие>",
                                            "слепено m-тире",
                                            "слепени кавички",
                                            "слепено многоточие",
                                            "слепено многоточие (три точки)",
                                            "слепване на пунктуация следващата дума",
                                            "<нов ред><тире><буква>",
                                            "<нов ред><тире><интервал><малка буква>"};
    // The sizes must agree before the loop, which uses one index for both vectors.
    ASSERT_EQ(all.size(), names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        EXPECT_EQ(test::u8(all[k].name), names[k]);
        EXPECT_EQ(all[k].findings.size(), 1U) << names[k];
    }
}

}  // namespace
