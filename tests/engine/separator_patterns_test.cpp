// SPDX-License-Identifier: GPL-2.0-or-later
// The separator-pattern categories: what each counts, what it marks in the checked text, the
// block it writes, and which categories a subtitle or novel text leaves out.
#include "engine/punctuation/separator_patterns.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/finding_colour.h"
#include "tests/engine/engine_fixture.h"

namespace {

using test::cp;
using test::u16;

// Each test puts a text into the right pane as tokens, runs one category or the whole sequence on
// it, and then reads the report from the left pane and the marks from the right one. A category is
// worked out first and written by a separate call, so counts can be tested without any report.
class SeparatorPatterns : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tests below read the formats of the checked text, so its colouring is switched on
        // for all of them.
        gl_TEXT_COLORING = 1;
    }
    reporter_context tokens(const std::string& utf8) { return tokenised_context(right, utf8); }
    int count(const std::string& utf8, const char* pattern_utf8) {
        const reporter_context ctx = tokens(utf8);
        // The name is a dummy, as only the count is read and nothing is written. The pattern goes
        // in as Windows-1251.
        return separator_pattern_category(ctx, u"x", cp(pattern_utf8)).shown_count;
    }
    // The report of the whole sequence on the text, in UTF-8.
    std::string sequence(const std::string& utf8) {
        // The callers look for names that must be absent, so the report has to hold this run alone
        // and nothing of the run before.
        reporter_context ctx = tokens(utf8);
        write_separator_patterns(ctx);
        return test::u8(left.text());
    }
};

// The count is of separators that hold the pattern, not of its occurrences. Two blanks are also
// found inside three, so "едно  две   три" gives 2 for the pair and 1 for the triple. Runs of full
// stops or ellipses count under their own length alone, and a run past the longest category falls
// into that one. In "а --x б --> в" the second "--" belongs to an arrow, which leaves 1.
TEST_F(SeparatorPatterns, EachSeparatorCountsOnceAndLongerRunsHaveTheirOwnCategory) {
    struct Case {
        const char* text;
        const char* pattern;
        int count;
    } cases[] = {
        {"едно  две   три", "  ", 2},
        {"едно  две   три", "   ", 1},
        {"едно  две  ,  три", "  ", 2},  // twice in one separator counts once
        {"а --> б", "--", 0},
        {"а --x б --> в", "--", 1},  // the arrow is left out, "--" before a word counts
        {"а --б", "--", 1},
        {"а.... б", "....", 1},
        {"а.... б", "...", 0},
        {"а................ б", "...............", 1},
        {"а................ б", "..............", 0},
        {"а................ б", "...", 0},
        {"а…… б", "……", 1},
        {"а……… б", "……", 0},
        {"а……… б", "………", 1},
        {"а…………… б", "……………", 1},
        {"а………………… б", "……………", 1},
        {"без грешки", "  ", 0},
        // The same separator text again and again: each occurrence counts.
        {"а --б --в --> г --д", "--", 3},
        {"а... б... в.... г... д", "...", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(count(c.text, c.pattern), c.count) << c.text << " / " << c.pattern;
}

TEST_F(SeparatorPatterns, ABlockHoldsNameCountPatternAndSuggestionsAndTheHitsAreMarked) {
    const reporter_context ctx = tokens("едно ,две ,три ,четири");
    reporter_context writer = ctx;
    write_category(writer, separator_pattern_category(ctx, u"<интервал><запетая>", " ,"));
    // A block is the name, two blanks and the count, then on the next line the pattern followed at
    // once by its suggestions, then an empty line.
    EXPECT_EQ(test::u8(left.text()),
              "<интервал><запетая>  3\r ," +
                  std::string(" -> ,  (comma+space) |   (space) | , (comma)") + "\r\r");
    const std::u16string report = left.text();
    EXPECT_EQ(left.format_at(0).colour, COLOUR_HEADING);
    EXPECT_TRUE(left.format_at(0).bold);
    // The name holds no digit, so the first "3" in the report is the count.
    const auto count_at = static_cast<std::int32_t>(report.find(u"3"));
    EXPECT_EQ(left.format_at(count_at).colour, COLOUR_FINDING_COUNT);
    EXPECT_FALSE(left.format_at(count_at).bold);
    // The 1 added steps over the line end to the first character of the pattern.
    const auto pattern_at = static_cast<std::int32_t>(report.find(u"\r ,") + 1);
    EXPECT_EQ(left.format_at(pattern_at).colour, COLOUR_FOUND);
    EXPECT_TRUE(left.format_at(pattern_at).bold);
    // The pattern takes two characters and the suggestion text opens with a blank, so offset 3 is
    // the "-" of the arrow.
    EXPECT_EQ(left.format_at(pattern_at + 3).colour, COLOUR_SUGGESTION);
    // Each blank and comma is underlined in the checked text.
    for (const std::int32_t at : {4, 9, 14}) {
        // In "едно ,две ,три ,четири" the blanks stand at 4, 9 and 14, each with its comma one
        // place later.
        EXPECT_TRUE(right.format_at(at).underline) << at;
        EXPECT_EQ(right.format_at(at + 1).colour, COLOUR_FOUND) << at;
    }
    EXPECT_FALSE(right.format_at(0).underline);

    // Empties the report of the first half, or the check for an empty pane could not hold.
    left.set_text(u"");
    const reporter_context clean = tokens("едно, две");
    reporter_context w2 = clean;
    write_category(w2, separator_pattern_category(clean, u"<интервал><запетая>", " ,"));
    EXPECT_EQ(left.text(), u"") << "nothing found, nothing written";
}

// Counting and marking are separate: both signs get their block in the report, but in the checked
// text "@" keeps its colour and "¶" is coloured without an underline.
TEST_F(SeparatorPatterns, SomePatternsAreCountedButNotUnderlined) {
    const reporter_context ctx = tokens("пише @ тук ¶ там");
    reporter_context w = ctx;
    write_category(w, separator_pattern_category(ctx, u"символът @", "@"));
    write_category(w, separator_pattern_category(ctx, u"символът ¶", cp("¶")));
    EXPECT_NE(left.text().find(u"символът @  1"), std::u16string::npos);
    EXPECT_NE(left.text().find(u"символът ¶  1"), std::u16string::npos);
    const auto at = static_cast<std::int32_t>(right.text().find(u'@'));
    EXPECT_NE(right.format_at(at).colour, COLOUR_FOUND) << "@ is not marked";
    const auto pilcrow = static_cast<std::int32_t>(right.text().find(u'¶'));
    EXPECT_EQ(right.format_at(pilcrow).colour, COLOUR_FOUND);
    EXPECT_FALSE(right.format_at(pilcrow).underline) << "colour only";
}

TEST_F(SeparatorPatterns, SubtitleLayoutsAndNovelModeLeaveCategoriesOut) {
    const std::string symbols = " a | b - c > d < e $ f";
    // Frame numbers in braces make this a frame-numbered subtitle, which drops all five
    // categories. The timed layout below keeps "символът |", whose condition concerns
    // frame-numbered text alone.
    const std::string framed = "{1}{25}Първи ред|втори ред." + symbols;
    const std::string timed = "1\r00:00:01,000 --> 00:00:02,000\rРед |едно." + symbols;
    const char* left_out[] = {"символът |", "<интервал><късо тире><интервал>", "символът >",
                              "символът <", "символът $"};
    const std::string f = sequence(framed);
    for (const char* name : left_out) EXPECT_EQ(f.find(name), std::string::npos) << name;
    const std::string t = sequence(timed);
    EXPECT_NE(t.find("символът |"), std::string::npos);
    // Skips the first name, "символът |", which the timed layout still reports.
    for (const char* name : std::span(left_out).subspan(1))
        EXPECT_EQ(t.find(name), std::string::npos) << name;
    const std::string plain = sequence("Текст." + symbols);
    // The same symbols in plain text give all five blocks, which shows that the layout and not the
    // symbols kept them out above.
    for (const char* name : left_out) EXPECT_NE(plain.find(name), std::string::npos) << name;

    EXPECT_NE(sequence("Така... и така").find("три точки вместо многоточие"), std::string::npos);
    gl_fg_subtitle = 1;
    EXPECT_EQ(sequence("Така... и така").find("три точки вместо многоточие"), std::string::npos);
    // The flag is global, so it is put back before the next texts are run.
    gl_fg_subtitle = 0;

    const std::string dashes = "Едно — две – три и дума— следваща";
    EXPECT_NE(sequence(dashes).find("m-тире"), std::string::npos);
    gl_NOVEL_MODE = 1;
    const std::string novel = sequence(dashes);
    // The two blanks after the name match the start of a category's heading, so a dash named
    // inside another block does not count as one.
    EXPECT_EQ(novel.find("m-тире  "), std::string::npos);
    EXPECT_EQ(novel.find("n-тире  "), std::string::npos);
    EXPECT_NE(novel.find("слепено с"), std::string::npos) << "the glued-dash reporters still run";
    gl_NOVEL_MODE = 0;
}

TEST_F(SeparatorPatterns, BlocksComeInTheirFixedOrderWhateverTheirPlaceInTheText) {
    // The text puts ",“" first, after "Първо", yet its block must come last, because blocks follow
    // the sequence of the calls.
    const std::string report = sequence("„Първо,“ каза той ,,и после,» още „ ;; края  тук.");
    const std::string order[] = {"два интервала",
                                 "<интервал><запетая>",
                                 "<отваряща кавичка><интервал>",
                                 "<точка и запетая><точка и запетая>",
                                 "<запетая><запетая>",
                                 "<запетая><кавичка>  1\r,»",
                                 "<запетая><кавичка>  1\r,“"};
    std::size_t at = 0;
    for (const std::string& name : order) {
        // Each search starts just after the previous hit, so a name found only earlier in the
        // report fails. The last two blocks share a name and are told apart by count and pattern.
        const std::size_t found = report.find(name, at);
        ASSERT_NE(found, std::string::npos) << name << "\n" << report;
        at = found + 1;
    }
}

}  // namespace
