// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/report.h"

#include "engine/finding_colour.h"
#include "tests/engine/engine_fixture.h"

#include <set>
#include <string>
#include <vector>

namespace {

using test::cp;
using test::u16;

// Checks the exact text and formats that the report writers leave in the left pane: whole word
// lists, single report lines and findings under a category, plus the click classes of the colour
// table. The list tests go through write(), which gives each word the same suggestion and hands
// the entries to write_word_list; the expected texts show how the number of entries, their repeats
// and the heading decide the layout. Positions passed to format_at count UTF-16 units from the
// start of the pane, so editing an expected text can shift them.
class Report : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set after the base SetUp, so nothing there can replace the word the expected headings
        // contain.
        gl_lang[LANG_OCCURRENCES] = u"срещания";
    }

    // A list of words (Windows-1251 kept here) with their counts, each with a suggestion.
    void write(const std::vector<std::pair<const char*, std::uint32_t>>& words,
               WordListHeading heading = {u"ДУМИ", u"ДУМА"}) {
        words_.clear();
        // All the words are stored before the first entry is built, so no later push_back can move
        // a string that an entry may refer to.
        for (const auto& [w, n] : words) words_.push_back(cp(w));
        std::vector<WordListEntry> entries;
        for (std::size_t i = 0; i < words.size(); ++i)
            entries.push_back(
                {words_[i], words[i].second, COLOUR_FOUND, " -> x", COLOUR_SUGGESTION});
        write_word_list(&left, heading, entries);
    }

    std::vector<std::string> words_;
};

TEST_F(Report, NumbersAListFromFourEntries) {
    // The heading gives the number of entries, then the sum of their counts: here 3 and 1 + 1 + 1
    // = 3.
    write({{"а", 1}, {"б", 1}, {"в", 1}});
    EXPECT_EQ(left.text(), u16("\r3 ДУМИ (3 срещания):\r\rа -> x\rб -> x\rв -> x\r\r"));
    left.set_text(u"");
    write({{"а", 1}, {"б", 1}, {"в", 1}, {"г", 1}});
    EXPECT_EQ(left.text(), u16("\r4 ДУМИ (4 срещания):\r\r1. а -> x\r2. б -> x\r3. в -> x\r"
                               "4. г -> x\r\r"));
    left.set_text(u"");
    // The flag drops only the line numbers; the heading still counts the four entries.
    gl_MISSING_LIST_IS_NOT_NUMBERED = 1;
    write({{"а", 1}, {"б", 1}, {"в", 1}, {"г", 1}});
    EXPECT_EQ(left.text(), u16("\r4 ДУМИ (4 срещания):\r\rа -> x\rб -> x\rв -> x\rг -> x\r\r"));
}

// A list switches its pane's redraw off while it writes; one written while its caller holds the
// redraw (the text window's check) leaves it held, so that the report is laid out once.
TEST_F(Report, AListLeavesThePanesRedrawAsItFoundIt) {
    write({{"а", 1}, {"б", 1}});
    EXPECT_TRUE(left.redraw());
    left.set_redraw(false);
    // Read after the redraw is switched off, so a repaint caused by the switch itself is not
    // counted against the list.
    const int repaints = left.repaint_count();
    write({{"в", 1}, {"г", 1}});
    EXPECT_FALSE(left.redraw());
    EXPECT_EQ(left.repaint_count(), repaints);
}

TEST_F(Report, OneRepeatedEntryAddsTheCountColumnToEveryLine) {
    write({{"а", 2}, {"б", 1}});
    EXPECT_EQ(left.text(), u16("\r2 ДУМИ (3 срещания):\r\rа  2 -> x\rб  1 -> x\r\r"));
    // The count column is the count colour, plain; the entry bold in its colour.
    const std::int32_t line = static_cast<std::int32_t>(u16("\r2 ДУМИ (3 срещания):\r\r").size());
    EXPECT_EQ(left.format_at(line), (platform::CharFormat{COLOUR_FOUND, true, false}));
    // In "а  2 -> x" the word is at offset 0, the count column starts with its two blanks, and the
    // suggestion starts at 4; offsets 2 and 5 therefore fall inside the last two.
    EXPECT_EQ(left.format_at(line + 2).colour, COLOUR_COUNT_COLUMN);
    EXPECT_FALSE(left.format_at(line + 2).bold);
    EXPECT_EQ(left.format_at(line + 5).colour, COLOUR_SUGGESTION);
}

TEST_F(Report, ASingleEntryGetsAHeadingOnlyWhenItRepeats) {
    write({{"а", 1}});
    EXPECT_EQ(left.text(), u16("\rа -> x\r\r"));
    left.set_text(u"");
    // One entry takes the singular of the heading, the second string, even though it occurs twice.
    write({{"а", 2}});
    EXPECT_EQ(left.text(), u16("\r1 ДУМА (2 срещания):\r\rа  2 -> x\r\r"));
    EXPECT_EQ(left.format_at(1), (platform::CharFormat{COLOUR_HEADING, false, false}));
}

TEST_F(Report, ANamedListShowsItsNameAloneUntilSomeEntryRepeats) {
    // The fifth field replaces the usual word for occurrences, as "(2 пъти)" shows. Unlike the
    // headings above, a named one has no empty line before it, and it turns from bold to plain
    // once it carries counts.
    const WordListHeading named{u"думи", u"дума", true, {}, u"пъти", false};
    write({{"а", 1}}, named);
    EXPECT_EQ(left.text(), u16("дума\rа -> x\r\r"));
    EXPECT_EQ(left.format_at(0), (platform::CharFormat{COLOUR_HEADING, true, false}));
    left.set_text(u"");
    write({{"а", 1}, {"б", 1}, {"в", 1}}, named);
    EXPECT_EQ(left.text(), u16("думи\rа -> x\rб -> x\rв -> x\r\r"));
    left.set_text(u"");
    write({{"а", 2}}, named);
    EXPECT_EQ(left.text(), u16("1 дума (2 пъти):\r\rа  2 -> x\r\r"));
    EXPECT_EQ(left.format_at(0), (platform::CharFormat{COLOUR_HEADING, false, false}));
}

TEST_F(Report, ASummaryListIsNumberedAndCountedWhateverItsSize) {
    gl_MISSING_LIST_IS_NOT_NUMBERED = 1;
    // The final true marks the summary: it outweighs the flag set above, and the count column
    // appears even for a count of 1.
    write({{"а", 1}}, {u"ГРЕШКИ", u"ГРЕШКИ", false, u"ОБОБЩЕНИЕ НА ", {}, true});
    EXPECT_EQ(left.text(), u16("\rОБОБЩЕНИЕ НА 1 ГРЕШКИ (1 срещания):\r\r1. а  1 -> x\r\r"));
    EXPECT_EQ(left.format_at(static_cast<std::int32_t>(
                                 u16("\rОБОБЩЕНИЕ НА 1 ГРЕШКИ (1 срещания):\r\r").size()))
                  .colour,
              gl_col_nosug);
}

TEST_F(Report, AnEmptyListWritesNothing) {
    write({});
    EXPECT_EQ(left.text(), u"");
}

TEST_F(Report, TheCaretStandsJustAfterTheStartOfTheLastLine) {
    left.set_text(u"abc\r");
    const ReportPart parts[] = {{"found", COLOUR_FOUND, Effect::bold},
                                {" -> fix", COLOUR_SUGGESTION, Effect::plain}};
    // The result is the position where the new line starts: 4, just after "abc" and its line end.
    EXPECT_EQ(write_report_line(&left, parts), 4);
    EXPECT_EQ(left.text(), u"abc\rfound -> fix\r");
    EXPECT_EQ(left.selection(), (platform::Range{5, 5}));
    EXPECT_EQ(left.format_at(4), (platform::CharFormat{COLOUR_FOUND, true, false}));
    EXPECT_EQ(left.format_at(9), (platform::CharFormat{COLOUR_SUGGESTION, false, false}));
}

TEST_F(Report, ACategoryWritesItsNameBeforeItsFirstFindingAndAnEmptyLineAfterItsLast) {
    {
        CategoryReport none(&left, u"нищо");
        none.close();
    }
    EXPECT_EQ(left.text(), u"");
    CategoryReport category(&left, u"категория", 2);
    category.finding(cp("а б"), " -> x", COLOUR_FOUND, COLOUR_SUGGESTION);
    category.finding(cp("в"), " -> y", COLOUR_FOUND, COLOUR_SUGGESTION);
    category.close();
    // A second close must not add another empty line.
    category.close();
    EXPECT_EQ(left.text(), u16("категория  2\rа б -> x\rв -> y\r\r"));
    EXPECT_EQ(left.format_at(0), (platform::CharFormat{COLOUR_HEADING, true, false}));
    // The name fills positions 0 to 8, so 10 is the second blank before the count and already has
    // the count's colour.
    EXPECT_EQ(left.format_at(10).colour, COLOUR_FINDING_COUNT);
    EXPECT_FALSE(left.format_at(10).bold);
}

TEST_F(Report, TheColourTableHoldsEveryValueOnceAndKeepsOneStepApartPairsApart) {
    std::set<std::uint32_t> seen;
    for (const finding_colour& c : finding_colours())
        EXPECT_TRUE(seen.insert(c.colour).second) << std::hex << c.colour;
    // The two colours of a pair differ by one step in one or more channels but react differently
    // to a click, so nudging a shade can change what a click does.
    const struct {
        std::uint32_t clickable;
        std::uint32_t inert;
    } pairs[] = {{0xB24517, 0xB34517},
                 {0x080808, 0x090909},
                 {0x2A00FF, 0x2900FF},
                 {0x6665FF, 0x6565FF},
                 {0xFF0000, 0xFE0000}};
    for (const auto& p : pairs) {
        EXPECT_EQ(click_class(p.clickable), ClickClass::clickable) << std::hex << p.clickable;
        EXPECT_EQ(click_class(p.inert), ClickClass::inert) << std::hex << p.inert;
    }
    for (const std::uint32_t adopt : {0x008100u, 0x868686u, 0xC1C1C1u})
        EXPECT_EQ(click_class(adopt), ClickClass::adopt);
    EXPECT_EQ(click_class(COLOUR_BLACK), ClickClass::inert);
    EXPECT_EQ(click_class(0x123456), ClickClass::clickable);
    // The inert set the click handler compares against, exactly.
    std::size_t inert = 0;
    // Black is inert too but is left out of this count, so 34 covers the other inert colours only.
    for (const finding_colour& c : finding_colours())
        inert += c.click == ClickClass::inert && c.colour != COLOUR_BLACK ? 1 : 0;
    EXPECT_EQ(inert, 34u);
}

}  // namespace
