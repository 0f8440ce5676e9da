// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/line_edges.h"

#include "engine/finding_colour.h"
#include "foundation/store/word_store.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/test_list.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using category_walk = std::function<punctuation_category(const reporter_context&)>;

// One row of a table test: the name goes to SCOPED_TRACE, \r in the text is a line break, and the
// report is the finding line alone. The heading before it and the "\r\r" after it are added where
// the output is compared.
struct edge_case {
    const char* name;
    const char* text;
    const char* report;  // UTF-8; "" when nothing is reported
};

const std::string END_HEADING = "потенциално грешен край на параграф\r";
const std::string TAB_HEADING = "параграф без табулатор в началото\r";
const std::string TRAILING_HEADING = "опашен интервал\r";
const std::string LEADING_HEADING = "водещ интервал\r";

// Runs one category walk over a short text and reads back what it wrote. The text is tokenised
// from a pane, the walk gathers the findings and write_category puts them into the left pane. The
// main list is planted, so a case may count as known just the words declared below.
class LineEdges : public test::EngineTest {
protected:
    // The base set-up goes first, so that the modes and lists chosen here are what the test body
    // sees. Novel mode starts on; the subtitle tests switch it off themselves.
    void SetUp() override {
        EngineTest::SetUp();
        gl_TEXT_COLORING = 1;
        gl_NOVEL_MODE = 1;
        main_list_.install(b_glob[LIST_B_BULGARIAN]);
        prepositions_.install(b_glob[LIST_B_BULGARIAN_COMMA1]);
    }

    // The report the category writes for the text in the pane, in UTF-8 ("" when it finds
    // nothing).
    std::string report(const std::string& utf8, const category_walk& walk,
                       platform::MemoryPane* src = nullptr) {
        // The text goes into the right pane unless a test passes another, which is how a walk is
        // shown to stay silent for other panes.
        reporter_context ctx = tokenised_context(src == nullptr ? right : *src, utf8);
        write_category(ctx, walk(ctx));
        return test::u8(left.text());
    }

    void expect_reports(const std::vector<edge_case>& cases, const category_walk& walk,
                        const std::string& heading) {
        for (const edge_case& c : cases) {
            SCOPED_TRACE(c.name);
            // Without a finding the heading must be absent too, so the whole output is empty.
            // Otherwise "Две три -> Две три." becomes the heading, that line and "\r\r", and an
            // extra finding fails the comparison.
            const std::string expected =
                *c.report == '\0' ? std::string() : heading + c.report + "\r\r";
            EXPECT_EQ(report(c.text, walk), expected);
        }
    }

    // Which positions of the checked text are underlined in the found colour.
    std::vector<std::int32_t> marked(const std::string& utf8, const category_walk& walk) {
        // Called for its effect on the right pane, whose formats are read below; the returned text
        // is not needed.
        report(utf8, walk);
        std::vector<std::int32_t> out;
        // Positions start at 0 and count characters, not UTF-8 bytes: in "Той каза,\r" the break
        // is at 9. A position needs both the colour and the underline to count.
        for (std::int32_t pos = 0; pos < right.length(); ++pos)
            if (right.format_at(pos).colour == COLOUR_FOUND && right.format_at(pos).underline)
                out.push_back(pos);
        return out;
    }

    // Capitalised words of the subtitle cases: "Той" and "Иван" are words of the main list.
    test::TestList main_list_{{"той", std::nullopt},   {"каза", std::nullopt},
                              {"дойде", std::nullopt}, {"Иван", std::nullopt},
                              {"при", std::nullopt},   {"отвъд", std::nullopt}};
    // Both words are in the main list too, yet a subtitle line that ends in "при" is left alone
    // and one that ends in "отвъд" is reported, so being in this list does not silence a line by
    // itself.
    test::TestList prepositions_{{"при", std::nullopt}, {"отвъд", std::nullopt}};
};

// The suggestion adds a full stop, or puts it in place of a comma or semicolon. Closing quotes,
// underscores and asterisks do not hide a mark before them, so «Да.» passes and «думата» does not.
// The line after C$ is reported to show that checking resumes once the section ends.
TEST_F(LineEdges, ReportNovelParagraphsThatEndWithoutAMark) {
    const std::vector<edge_case> cases = {
        {"no mark", "Той каза\r\tНещо.", "Той каза -> Той каза."},
        {"a comma for a full stop", "Той каза,\r\tНещо.", "Той каза, -> Той каза."},
        {"a semicolon for a full stop", "Той каза;\r\tНещо.", "Той каза; -> Той каза."},
        {"only the line before is shown", "Едно.\r\tДве три\r\tЧетири.", "Две три -> Две три."},
        {"the break after the first word", "Той\r\tНещо.", "Той  -> no suggestions"},
        {"a full stop", "Той каза.\r\tНещо.", ""},
        {"a colon", "Той каза:\r\tНещо.", ""},
        {"an ellipsis", "Той каза…\r\tНещо.", ""},
        {"a full stop inside guillemets", "Той каза «Да.»\r\tНещо.", ""},
        {"an exclamation mark and an underscore", "Той каза _Да!_\r\tНещо.", ""},
        {"a question mark and an asterisk", "Той каза Да?*\r\tНещо.", ""},
        {"a full stop, a quote and an underscore", "Той каза _«Да.»_\r\tНещо.", ""},
        {"a quote without a mark before it", "Той каза «думата»\r\tНещо.",
         "каза «думата» -> каза «думата»."},
        {"inside a C section", "Начало.\rC>\r\tНещо там\r\tОще тук\rC$\r\tСлед блока\r\tКрай.",
         "След блока -> След блока."},
        {"an A section is checked", "Начало.\rA>\r\tНещо там\rA$\r\tКрай.",
         "Нещо там -> Нещо там."},
        {"the word that closes a chapter", "Текст.\r\tКрай\r\tНова глава.", ""},
        {"the e-book markup's quotation line", "Начало.\r>\tЦитат без точка\r\tНещо.", ""},
        {"a note of the e-book markup", "Начало.\r[*\tБележка]\r\tНещо.", ""},
    };
    expect_reports(cases, paragraph_end_without_mark, END_HEADING);
}

TEST_F(LineEdges, CheckParagraphEndsOnlyInNovelModeOrSubtitles) {
    // Novel mode is still on here, so the silence comes from the pane alone. The second call goes
    // back to the right pane and changes the mode instead.
    EXPECT_EQ(report("Той каза\r\tНещо.", paragraph_end_without_mark, &lookup), "");
    gl_NOVEL_MODE = 0;
    EXPECT_EQ(report("Той каза\r\tНещо.", paragraph_end_without_mark), "");
}

TEST_F(LineEdges, ReportASubtitleLineOnlyBeforeANewSentence) {
    // With novel mode off, the subtitle flag alone turns the check on. The next line must then
    // open with a capitalised word of the main list: "Той" qualifies, while "той", "ТОЙ" and
    // "Някой" do not.
    gl_NOVEL_MODE = 0;
    gl_fg_subtitle = 1;
    const std::vector<edge_case> cases = {
        {"a known capitalised word", "Той каза\rТой дойде.", "Той каза -> Той каза."},
        {"a small letter goes on with the sentence", "Той каза\rтой дойде.", ""},
        {"a word the main list does not know", "Той каза\rНякой дойде.", ""},
        {"a word in capitals", "Той каза\rТОЙ дойде.", ""},
        {"after a preposition", "Той каза при\rТой дойде.", ""},
        {"after a preposition that also stands alone", "Той стоеше отвъд\rТой дойде.",
         "стоеше отвъд -> стоеше отвъд."},
        {"a quote opens the next line", "Той каза\r\"Той дойде.\"", ""},
        {"a line of a time code", "1 --> 2\rТой дойде.", ""},
        {"a closing tag", "<i>Той каза</i>\rТой дойде.", ""},
        {"a full stop", "Той каза.\rТой дойде.", ""},
    };
    expect_reports(cases, paragraph_end_without_mark, END_HEADING);
}

// "Иван" is a word of the main list too: only the list of words written with a capital, or the
// morphology, tells that a line before it may go on.
TEST_F(LineEdges, KeepASubtitleLineBeforeAWordOfTheCapitalList) {
    gl_NOVEL_MODE = 0;
    gl_fg_subtitle = 1;
    // Has to run before the capital list is installed: it proves the line is reported at first, so
    // the later silence is due to the planted entry.
    EXPECT_EQ(report("Той каза\rИван дойде.", paragraph_end_without_mark),
              END_HEADING + "Той каза -> Той каза.\r\r");
    test::TestList capitals{{"Иван", std::nullopt}};
    capitals.install(b_glob[LIST_B_BULGARIAN_CAPIT]);
    EXPECT_EQ(report("Той каза\rИван дойде.", paragraph_end_without_mark), "");
}

// The finding quotes at most five words, so "шест" is dropped, and stops earlier at a line break.
// The first line of a text is exempt, which is why the untabbed lines under test come after
// another one.
TEST_F(LineEdges, ReportNovelParagraphsThatDoNotBeginWithATab) {
    const std::vector<edge_case> cases = {
        {"a tab", "\tПърви.\r\tТекст.", ""},
        {"no tab", "\tПърви.\rТекст тук.", "Текст тук. -> \tТекст тук."},
        {"shown by five words", "\tПърви.\rЕдно две три четири пет шест",
         "Едно две три четири пет -> \tЕдно две три четири пет"},
        {"shown up to the line end", "\tПърви.\rЕдно\r\tДве", "Едно -> \tЕдно"},
        {"a blank line before", "\tПърви.\r\rТекст", "Текст -> \tТекст"},
        {"the first line is not checked", "Първи.\r\tТекст", ""},
        {"the e-book markup's lines", "\tПърви.\r>\tЦитат\r|\tРед\r@\tБележка\r#\tЗаглавие", ""},
        {"tag lines", "\tПърви.\rC>\r\tТекст.\rC$\r\tКрай.", ""},
        {"the closing empty record", "\tПърви.\r", ""},
    };
    expect_reports(cases, paragraph_start_without_tab, TAB_HEADING);
    EXPECT_EQ(report("\tПърви.\rТекст", paragraph_start_without_tab, &lookup_copy), "");
}

// The side of the break decides the category: a blank before \r is trailing, one after it is
// leading, and each table has a row of the other kind that must stay silent. In "дума  -> дума"
// the first blank is the finding itself and the second belongs to the arrow.
TEST_F(LineEdges, ReportBlanksAtLineEdges) {
    const std::vector<edge_case> trailing = {
        {"after the first word", "дума \r", "дума  -> дума"},
        {"after a full stop", "Той каза. \r\tНещо", "Той каза.  -> Той каза."},
        {"only the line before is shown", "Едно\rдве три \rчетири", "две три  -> две три"},
        {"a blank after the line break", "дума\r следваща", ""},
    };
    expect_reports(trailing, trailing_blank, TRAILING_HEADING);
    const std::vector<edge_case> leading = {
        {"before two words", "Първи.\r Втори ред",
         " Втори ред -> Втори ред (remove leading space)"},
        {"before the last word", "Първи.\r Втори", " Втори -> Втори (remove leading space)"},
        {"a blank and a tab", "Първи.\r \tВтори ред", "Втори ред -> no suggestions"},
        {"at the first line", "\r Първи ред", " Първи ред -> Първи ред (remove leading space)"},
        {"a blank before the line break", "Първи. \rВтори", ""},
    };
    expect_reports(leading, leading_blank, LEADING_HEADING);
    // Outside novel mode too.
    gl_NOVEL_MODE = 0;
    EXPECT_EQ(report("дума \r", trailing_blank), TRAILING_HEADING + "дума  -> дума\r\r");
}

TEST_F(LineEdges, MarkTheBreakOrTheBlankInTheText) {
    const struct {
        const char* name;
        const char* text;
        category_walk walk;
        std::vector<std::int32_t> marked;
    } cases[] = {
        {"the line break of a paragraph end",
         "Той каза,\r\tНещо.",
         paragraph_end_without_mark,
         {9}},
        {"nothing for a paragraph start", "\tПърви.\rТекст", paragraph_start_without_tab, {}},
        {"the blank before the line break", "Едно две \rтри", trailing_blank, {8}},
        {"the blank after the line break", "Едно\r две", leading_blank, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole lists are compared, so an extra mark fails too. In "Едно две \rтри" the blank is
        // at 8 and the break at 9; in "Едно\r две" the break is at 4 and the blank at 5.
        EXPECT_EQ(marked(c.text, c.walk), c.marked);
    }
}

// The real start folder's morphology decides the subtitle cases that the lists leave open.
class RealLineEdges : public test::RealReporterTest {
protected:
    std::string report(std::string_view utf8) {
        reporter_context ctx = context(utf8);
        // Must be on before the walk, since the paragraph-end check reports nothing when both
        // novel mode and the subtitle flag are off.
        gl_fg_subtitle = 1;
        write_category(ctx, paragraph_end_without_mark(ctx));
        return test::u8(report_.text());
    }
};

// No capital list is planted here, so the start folder's own data must tell the name "Иван" from
// the pronoun "Той". The last two rows show that a final "и" silences the line and a final "пък"
// does not.
TEST_F(RealLineEdges, ReportASubtitleLineBeforeAPronounButNotBeforeAName) {
    const edge_case cases[] = {
        {"a pronoun", "Чакахме дълго\rТой дойде.", "Чакахме дълго -> Чакахме дълго."},
        {"a first name", "Чакахме дълго\rИван дойде.", ""},
        {"after a conjunction", "Чакахме и\rТой дойде.", ""},
        {"after пък", "Чакахме пък\rТой дойде.", "Чакахме пък -> Чакахме пък."},
    };
    for (const edge_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected =
            *c.report == '\0' ? std::string() : END_HEADING + c.report + "\r\r";
        EXPECT_EQ(report(c.text), expected);
    }
}

}  // namespace
