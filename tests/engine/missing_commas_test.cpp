// SPDX-License-Identifier: GPL-2.0-or-later
// Conjunctions of one to four words written without the comma before them: what the four walks
// report, what excuses the word before, their order under one heading and the marks they leave.
#include "engine/punctuation/missing_commas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/finding_colour.h"
#include "foundation/base/options.h"
#include "foundation/store/word_store.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/test_list.h"

namespace {

// Stands once above the lines of all walks and ends in its own \r, so the offset of the first
// finding in the pane is the length of this text.
constexpr const char* MISSING_COMMAS_HEADING =
    "потенциално пропуснати запетаи (невинаги е вярно!)\r";

// The report is a std::string because found() builds it at run time; the name and text only point
// at literals. An empty report means an empty pane, without even the heading.
struct missing_comma_case {
    const char* name;
    const char* text;
    std::string report;  // UTF-8; "" when nothing is reported
};

// Wraps finding lines, each ending in its own \r, in the heading and the empty line that closes
// the category. A case with nothing to report must use "" and not found(""), which would still
// expect the heading.
std::string found(const std::string& lines) { return MISSING_COMMAS_HEADING + lines + "\r"; }

// Runs the comma check against three tiny word lists in place of real ones, so an expected report
// depends only on the words listed below. A new case that relies on a preposition, a clause word
// or a joined word needs that word added to its list first.
class MissingCommas : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gl_TEXT_COLORING = 1;
        // The check reports nothing while this is 0, as TheWalksShareOneHeadingInTheirOrder shows
        // by clearing it, so each test starts with it on.
        gl_FIND_COMMA = 1;
        prepositions_.install(b_glob[LIST_B_BULGARIAN_COMMA1]);
        clause_words_.install(b_glob[LIST_B_BULGARIAN_COMMA2]);
        main_.install(b_glob[LIST_B_BULGARIAN]);
    }

    // Puts the text into the right pane as tokens, lets the check collect its findings and writes
    // them to the left pane, whose whole text is returned. Tests call it several times in a row
    // and compare the full text, so nothing of an earlier report may remain in the left pane.
    std::string report(const std::string& utf8) {
        reporter_context ctx = tokenised_context(right, utf8);
        write_category(ctx, missing_commas(ctx));
        return test::u8(left.text());
    }

    // Runs every case even after one fails; the trace gives the name of the case and the message
    // its text.
    void expect_reports(const std::vector<missing_comma_case>& cases) {
        for (const missing_comma_case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(report(c.text), c.report) << c.text;
        }
    }

    // A listed preposition before a clause word moves the place of the comma: "къщата в която"
    // becomes "къщата, в която", not "къщата в, която".
    test::TestList prepositions_{{"в", std::nullopt},
                                 {"за", std::nullopt},
                                 {"от", std::nullopt},
                                 {"на", std::nullopt},
                                 {"с", std::nullopt}};
    // Words that take a comma as "че" does when no preposition stands before them. "каквото" is
    // listed on purpose: its case expects no report although the word is here.
    test::TestList clause_words_{{"който", std::nullopt},
                                 {"която", std::nullopt},
                                 {"които", std::nullopt},
                                 {"каквото", std::nullopt}};
    // The only word that "та" can join into. "жена та" therefore gets the proposal "жената" first,
    // while "Дойде та" gets none, as "дойдета" is not listed.
    test::TestList main_{{"жената", std::nullopt}};
};

// A finding line gives the pair as typed, then the pair with its comma, then other short words the
// conjunction may be a slip for, parted by " | ". A word made by joining the two comes before the
// comma proposal. "Но" with a capital gets the comma proposal alone, where "но" also gets four
// short words.
TEST_F(MissingCommas, OneWordConjunctions) {
    expect_reports({
        {"че", "Знам че ще дойде.", found("Знам че -> Знам, че\r")},
        {"with its comma", "Знам, че ще дойде.", ""},
        {"но may be a mistyped short word", "Той каза но не дойде.",
         found("каза но -> каза, но | каза по | каза на | каза не | каза ни\r")},
        {"Но is compared exactly", "Той каза Но не дойде.", found("каза Но -> каза, Но\r")},
        {"а", "Той спа а тя чете.",
         found("спа а -> спа, а | спа в | спа на | спа и | спа е | спа с\r")},
        {"та joins a known word", "Видях жена та се смях.",
         found("жена та -> жената | жена, та | жена на\r")},
        {"та joins no known word", "Дойде та седна.", found("Дойде та -> Дойде, та | Дойде на\r")},
        {"това е когато", "Това е когато вали.", ""},
        {"беше когато", "Беше когато вали.", ""},
        {"в знак че", "В знак че е жив.", ""},
        {"знак че", "Даде знак че е жив.", found("знак че -> знак, че\r")},
        {"макар with a comma after it", "Каза макар, че не иска.", ""},
        // The two-word walk finds "макар да" too.
        {"макар before a word", "Остана макар да не иска.",
         found("Остана макар -> Остана, макар\rОстана макар да -> Остана, макар да\r")},
        {"a number before", "След 5 когато вали.", ""},
        {"по- before отколкото", "Ще е по-добре отколкото вчера.", ""},
        {"повече отколкото", "Иска повече отколкото има.", ""},
        {"каквото is no conjunction", "Прави каквото иска.", ""},
        {"a listed word after no preposition", "Видях къщата която купи.",
         found("къщата която -> къщата, която\r")},
        // Not by the one-word walk: the two-word walk takes the preposition with the word.
        {"a listed word after a preposition", "Живее в която поиска.",
         found("Живее в която -> Живее, в която\r")},
    });
}

// The comma goes before the first word of the conjunction, however long it is, and the line starts
// with the one word before it: "Каза го по тази причина че" is reported from "го". The word before
// may excuse one conjunction and not another: "Не" silences "в случай че" but not "още повече че".
TEST_F(MissingCommas, ConjunctionsOfTwoToFourWords) {
    expect_reports({
        {"за да", "Каза за да дойде.", found("Каза за да -> Каза, за да\r")},
        {"само за да", "Дойде само за да види.", ""},
        {"години след като", "Две години след като дойде.", ""},
        {"a preposition and a listed word", "Видях къщата в която живее.",
         found("къщата в която -> къщата, в която\r")},
        {"a relative construction", "Дойдоха много хора, част от които останаха.", ""},
        {"a four-word relative construction", "Мина изпит, по време на който заспа.", ""},
        {"в случай че", "Дойде в случай че вали.",
         found("Дойде в случай че -> Дойде, в случай че\r")},
        {"не before в случай че", "Не в случай че вали.", ""},
        {"G-free lets не pass", "Не още повече че вали.",
         found("Не още повече че -> Не, още повече че\r")},
        {"да не би да", "Мисля да не би да дойде.",
         found("Мисля да не би да -> Мисля, да не би да\r")},
        {"a pronoun before да не би да", "Аз да не би да дойда.", ""},
        {"благодарение на това че", "Дойде благодарение на това че вали.",
         found("Дойде благодарение на това че -> Дойде, благодарение на това че\r")},
        {"по any причина че", "Каза го по тази причина че вали.",
         found("го по тази причина че -> го, по тази причина че\r")},
        {"a comma inside", "Каза, за да дойде.", ""},
    });
}

TEST_F(MissingCommas, TheWalksShareOneHeadingInTheirOrder) {
    // The one-word walk's finding comes first although it stands later in the text.
    EXPECT_EQ(report("Каза за да дойде и знам че е така."),
              found("знам че -> знам, че\rКаза за да -> Каза, за да\r"));
    // Two records run the one-word walk only.
    EXPECT_EQ(report("знам че"), found("знам че -> знам, че\r"));
    gl_FIND_COMMA = 0;
    EXPECT_EQ(report("Знам че ще дойде."), "");
}

TEST_F(MissingCommas, MarksTheLineBreakAndTheConjunctionInTheText) {
    // The report shows the line break between the two words as a blank, so the finding stays on
    // one line; the text itself keeps the break, which is checked further down.
    EXPECT_EQ(report("Знам\rче ще дойде."), found("Знам че -> Знам, че\r"));
    // Pane positions count UTF-16 units, so the length is taken from a u"" literal; the UTF-8
    // constant above would give a larger number, as each Cyrillic letter takes two bytes there.
    // The offset points at "З" of "Знам", which puts "м" at +3.
    const auto heading = static_cast<std::int32_t>(std::u16string_view(u"потенциално "
                                                                       u"пропуснати запетаи "
                                                                       u"(невинаги е вярно!)\r")
                                                       .size());
    // The last letter of the word before the line break.
    EXPECT_EQ(left.format_at(heading + 3).colour, COLOUR_FAULT_CHAR);
    // The letter "а" just before keeps the ordinary colour of a finding, so the fault colour does
    // not spread over the whole word.
    EXPECT_EQ(left.format_at(heading + 2).colour, COLOUR_FOUND);
    // In the text: the line break before "че" underlined, "че" coloured.
    const std::int32_t che = static_cast<std::int32_t>(right.text().find(u"че"));
    // In "Знам\rче" the conjunction is at 5 and the break at 4. Both take the same colour, but
    // only the break is underlined, so the underline is what tells them apart.
    EXPECT_TRUE(right.format_at(che - 1).underline);
    EXPECT_EQ(right.format_at(che - 1).colour, 0x0055FFu);
    EXPECT_EQ(right.format_at(che).colour, 0x0055FFu);
    EXPECT_FALSE(right.format_at(che).underline);
}

}  // namespace
