// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/paragraphs.h"

#include "engine/finding_colour.h"
#include "tests/engine/engine_fixture.h"

#include <functional>
#include <string>
#include <string_view>

namespace {

using test::u8;

// The heading of the balance check as the pane shows it (one line end a CR).
const std::string BALANCE_HEADING =
    "*параграфи с различен брой отварящи и затварящи:\r„“  «»  \"\"  ()  {}  []  _\r\r";

// The whole report of the balance check with these finding lines: nothing without any.
std::string balance_report(std::string_view findings) {
    // The heading already ends in an empty line, so only the one after the last finding is added
    // here.
    return findings.empty() ? std::string() : BALANCE_HEADING + std::string(findings) + "\r";
}

// Runs either paragraph check on a text and reads the result back from the left pane. Novel mode
// is on for each test, since both checks write nothing without it.
class Paragraphs : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gl_NOVEL_MODE = 1;
    }

    // Tokenises the pane's text and runs the check on it; returns the report (UTF-8).
    std::string report(const std::string& utf8,
                       const std::function<void(const reporter_context&)>& check,
                       platform::MemoryPane* src = nullptr) {
        // The source pane matters as well as the text: the checks stay silent for some panes. It
        // defaults to the right pane, and the report is read from the left one whichever is used.
        check(tokenised_context(src == nullptr ? right : *src, utf8));
        return u8(left.text());
    }
    std::string statistics(const std::string& utf8, platform::MemoryPane* src = nullptr) {
        return report(utf8, print_paragraph_statistics, src);
    }
    std::string balance(const std::string& utf8, platform::MemoryPane* src = nullptr) {
        return report(utf8, print_unbalanced_paragraphs, src);
    }
};

// The average divides by the paragraphs with text, not by all: in "Едно две.\r\rТри" three words
// over two paragraphs give 1.50. Six, one and six words give 13 / 3 = 4.33, and the first of the
// two longest is the one shown, cut after its fifth word. The note on a closing line break does
// not depend on the number of paragraphs.
TEST_F(Paragraphs, CountParagraphsFromThreeOn) {
    const struct {
        const char* name;
        const char* text;
        const char* report;
    } cases[] = {
        {"two paragraphs: no statistics", "Едно две.\rТри четири", ""},
        {"three paragraphs", "Едно две.\rТри.\rЧетири пет шест",
         "\rПараграфи: 3, празни: 0, с текст: 3, средно 2.00 думи\r\r"
         "Параграф с най-много думи (3):\rЧетири пет шест\r"},
        {"a blank line is an empty paragraph", "Едно две.\r\rТри",
         "\rПараграфи: 3, празни: 1, с текст: 2, средно 1.50 думи\r\r"
         "Параграф с най-много думи (2):\rЕдно две\r"},
        // The closing full stop is a record of its own: seven tokens in three paragraphs.
        {"two decimals of the average", "Едно.\rДве три.\rЧетири пет шест.",
         "\rПараграфи: 3, празни: 0, с текст: 3, средно 2.33 думи\r\r"
         "Параграф с най-много думи (4):\rЧетири пет шест.\r"},
        {"the first of two longest paragraphs, by its first five words",
         "Едно, две, три, четири, пет, шест.\rА.\rБ, В, Г, Д, Е, Ж",
         "\rПараграфи: 3, празни: 0, с текст: 3, средно 4.33 думи\r\r"
         "Параграф с най-много думи (6):\rЕдно, две, три, четири, пет\r"},
        {"line breaks before the first word start no paragraph", "\r\rЕдно.\rДве", ""},
        {"a line break at the end", "Едно.\rДве.\r",
         "\rНов ред в края на текста!\r"
         "\rПараграфи: 3, празни: 1, с текст: 2, средно 1.50 думи\r\r"
         "Параграф с най-много думи (1):\rЕдно\r"},
        {"a line break at the end of one paragraph", "Едно две\r", "\rНов ред в края на текста!\r"},
        {"an empty text", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(statistics(c.text), c.report);
    }
}

TEST_F(Paragraphs, StatisticsOnlyInNovelModeAndNotInTheLookupBoxes) {
    // Three paragraphs and a closing line break, so that both the statistics and the note would
    // appear; an empty report then shows that the pane or the mode held back both.
    const std::string text = "Едно.\rДве.\rТри.\r";
    EXPECT_NE(statistics(text), "");
    EXPECT_EQ(statistics(text, &lookup), "");
    EXPECT_EQ(statistics(text, &lookup_copy), "");
    EXPECT_NE(statistics(text, &saved), "");
    gl_NOVEL_MODE = 0;
    EXPECT_EQ(statistics(text), "");
}

TEST_F(Paragraphs, ColourTheStatistics) {
    const std::string report = statistics("Едно.\rДве.\rТри.\r");
    // The fixed positions below rest on this beginning, so the test stops here if it differs.
    ASSERT_TRUE(report.starts_with("\rНов ред в края на текста!\r\rПараграфи"));
    EXPECT_EQ(left.format_at(1), (platform::CharFormat{COLOUR_PARAGRAPH_NOTE, true, false}));
    // The note takes 1 + 25 + 1 = 27 places with its line ends, and the line end that opens the
    // counts stands at 27, so 28 is the "П" of "Параграфи".
    const std::int32_t counts = 28;  // after the note and the empty line before the counts
    EXPECT_EQ(left.format_at(counts), (platform::CharFormat{COLOUR_PARAGRAPH_NOTE, false, false}));
    // The first word of the longest paragraph. The place before it is the line end and the one
    // before that the colon of its caption, which is why the caption is checked at head - 2.
    const std::int32_t head = static_cast<std::int32_t>(left.text().rfind(u"Едно"));
    EXPECT_EQ(left.format_at(head - 2),
              (platform::CharFormat{COLOUR_PARAGRAPH_NOTE, false, false}));
    EXPECT_EQ(left.format_at(head), (platform::CharFormat{COLOUR_FOUND, true, false}));
}

// Each pair is counted by itself within one paragraph, and a line gives the openings, then the
// closings. A mark that opens and closes alike is reported by its total: three underscores are a
// finding, two are not. The hint about the wrong closing quote appears when no right one is there:
// "„да”" gets it, but "„да” „не“ „ли" gets only 3 and 1.
TEST_F(Paragraphs, ReportEachUnbalancedPairOfAParagraph) {
    const struct {
        const char* name;
        const char* text;
        const char* findings;  // the lines under the heading; "" for none
    } cases[] = {
        {"balanced", "Той каза „да“ (и «не») [{x}] \"y\" _z_.", ""},
        {"two low quotes and one closing quote", "Той каза „да и „не“.",
         "Той каза „да и „не“. -> „ “  2 и 1 пъти\r"},
        {"the closing quote of the English layout", "Той каза „да”.",
         "Той каза „да”. -> „ “  1 и 0 пъти (затваряща кавичка с код x93 вместо x94)\r"},
        {"a wrong closing quote beside a right one is only a count", "„да” „не“ „ли",
         "„да” „не“ „ли -> „ “  3 и 1 пъти\r"},
        {"one straight quote", "Той каза \"да.", "Той каза \"да. -> символът \" 1 път\r"},
        {"three underscores", "_а_ б_", "_а_ б_ -> символът _ 3 пъти\r"},
        {"every pair in the order of the check", "{[(«„\"_ край",
         "{[(«„\"_ край -> { }  1 и 0 пъти\r"
         "{[(«„\"_ край -> [ ]  1 и 0 пъти\r"
         "{[(«„\"_ край -> ( )  1 и 0 пъти\r"
         "{[(«„\"_ край -> « »  1 и 0 пъти\r"
         "{[(«„\"_ край -> „ “  1 и 0 пъти\r"
         "{[(«„\"_ край -> символът \" 1 път\r"
         "{[(«„\"_ край -> символът _ 1 път\r"},
        {"the paragraph's first 25 characters", "Първият параграф (без затваряща скоба е дълъг.",
         "Първият параграф (без зат -> ( )  1 и 0 пъти\r"},
        {"a bracket closed after the line break belongs to the next paragraph", "(едно\rдве) три",
         "(едно -> ( )  1 и 0 пъти\rдве) три -> ( )  0 и 1 пъти\r"},
        {"the closing mark before the line break belongs to the paragraph", "(едно)\r(две)", ""},
        {"the first paragraph starts after the line breaks before it", "\r\r(едно\rдве",
         "(едно -> ( )  1 и 0 пъти\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(balance(c.text), balance_report(c.findings));
    }
}

// A section runs from a letter with ">" to the same letter with "$", each alone on its line, and
// counting returns to normal after it. Between the P tags "„" and "«" are passed over but "("
// still counts; between the L tags "„" and the straight quote are passed over but "_" still
// counts. The tag lines themselves add no finding.
TEST_F(Paragraphs, CountFewerPairsInPoemAndListSections) {
    const struct {
        const char* name;
        const char* text;
        const char* findings;
    } cases[] = {
        {"quotes and guillemets are not counted between the poem tags",
         "P>\rРед „първи«\rРед (втори\rP$\rТекст „трети",
         "Ред (втори -> ( )  1 и 0 пъти\rТекст „трети -> „ “  1 и 0 пъти\r"},
        {"nor in a list section", "L>\r„едно\r\"две\r_три\rL$\r„четири",
         "_три -> символът _ 1 път\r„четири -> „ “  1 и 0 пъти\r"},
        {"other tag letters switch nothing", "A>\r„едно\rA$", "„едно -> „ “  1 и 0 пъти\r"},
        {"a tag needs its line break right after the mark", "P> \r„едно",
         "„едно -> „ “  1 и 0 пъти\r"},
        {"a word of two letters is no tag", "PP>\r„едно", "„едно -> „ “  1 и 0 пъти\r"},
        {"in an I section a paragraph that starts with a tab and $ is skipped",
         "I>\r\t$ (едно\r(две\rI$\r\t$ (три",
         "(две -> ( )  1 и 0 пъти\r\t$ (три -> ( )  1 и 0 пъти\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(balance(c.text), balance_report(c.findings));
    }
}

TEST_F(Paragraphs, BalanceOnlyInNovelModeAndNotInTheLookupBoxes) {
    // One paragraph is enough here, unlike the statistics, which need three.
    const std::string text = "(едно";
    EXPECT_NE(balance(text), "");
    EXPECT_EQ(balance(text, &lookup), "");
    EXPECT_EQ(balance(text, &lookup_copy), "");
    gl_NOVEL_MODE = 0;
    EXPECT_EQ(balance(text), "");
}

TEST_F(Paragraphs, ColourTheBalanceFindings) {
    // Only the formats left in the pane matter here, so the returned text is dropped.
    balance("(едно");
    const auto line = static_cast<std::int32_t>(left.text().find(u"(едно"));
    EXPECT_EQ(left.format_at(0), (platform::CharFormat{COLOUR_HEADING, true, false}));
    // The heading ends in "_" and two line ends, so three places before the finding is its last
    // visible character.
    EXPECT_EQ(left.format_at(line - 3), (platform::CharFormat{COLOUR_HEADING, true, false}));
    EXPECT_EQ(left.format_at(line), (platform::CharFormat{COLOUR_FOUND, true, false}));
    // "(едно" takes five places, so this is the blank before the arrow, where the colour changes
    // from the quoted text to the note about it.
    EXPECT_EQ(left.format_at(line + 5),
              (platform::CharFormat{COLOUR_PARAGRAPH_NOTE, false, false}));
}

}  // namespace
