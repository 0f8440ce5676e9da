// SPDX-License-Identifier: GPL-2.0-or-later
// The check of a text given as text: the report, the colouring of the text and the punctuation
// findings come back as values, without any window.
#include "engine/end/check_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "engine/full_check.h"
#include "engine/token_checks.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/literals.h"

namespace {

using test::cp;
using test::u16;
using test::u8;

class CheckText : public test::RealStartTest {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        install_full_check();
        gl_TEXT_COLORING = 1;
    }

    // The finding lines of the category whose name begins as given, in UTF-8.
    static std::vector<std::string> lines_of(const check_report& r, std::string_view name) {
        std::vector<std::string> out;
        for (const punctuation_category& c : r.findings) {
            if (!u8(c.name).starts_with(name)) continue;
            for (const punctuation_finding& f : c.findings) {
                std::string line;
                for (const finding_part& p : f.parts) line += p.text;
                out.push_back(test::u8_of_cp(line));
            }
        }
        return out;
    }

    // The paint that covers the character at `at`, if any.
    static const text_paint* paint_at(const check_report& r, std::size_t at) {
        const auto i = static_cast<std::int32_t>(at);
        const auto p = std::find_if(r.paints.begin(), r.paints.end(),
                                    [i](const text_paint& t) { return t.start <= i && i < t.end; });
        return p == r.paints.end() ? nullptr : &*p;
    }
};

// A misspelt word and a missing comma: the word is painted and listed with its correction, the
// comma is a finding of its category, and the finding's words are marked in the text.
TEST_F(CheckText, APlantedMisspellingAndMissingCommaComeBackAsValues) {
    const std::string paragraph =
        "Вчера сутрента отидохме на пазара с приятели. Той каза че ще дойде по-късно. Времето "
        "днес е хубаво и слънчево.";
    const check_report r = check_text(cp(paragraph));

    const std::size_t misspelt = u16(paragraph).find(u16("сутрента"));
    const text_paint* word = paint_at(r, misspelt + 1);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->colour, COLOUR_UNKNOWN);
    EXPECT_TRUE(word->bold);
    EXPECT_LE(word->start, static_cast<std::int32_t>(misspelt));
    const bool listed = std::any_of(r.lines.begin(), r.lines.end(), [](const report_line& l) {
        return u8(l.text).starts_with("сутрента -> ") &&
               u8(l.text).find("сутринта") != std::string::npos;
    });
    EXPECT_TRUE(listed);

    EXPECT_EQ(lines_of(r, "потенциално пропуснати запетаи"),
              std::vector<std::string>{"каза че -> каза, че"});
    // The gap where the comma belongs is underlined, the word after it takes the same colour.
    const auto gap = static_cast<std::int32_t>(u16(paragraph).find(u16(" че ")));
    const text_paint* mark = paint_at(r, static_cast<std::size_t>(gap));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->underline);
    const text_paint* after = paint_at(r, static_cast<std::size_t>(gap + 2));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->colour, mark->colour);
    EXPECT_EQ(after->end, gap + 3);

    // Nothing else of the text is painted.
    for (const text_paint& p : r.paints)
        EXPECT_TRUE(&p == word || (p.start >= gap && p.end <= gap + 3)) << p.start << ".." << p.end;
    EXPECT_FALSE(r.outcome.subtitle_text);
    EXPECT_FALSE(r.outcome.loaded_file);
}

// The report lines are the pane's, their colours counted within each line.
TEST_F(CheckText, TheReportLinesCarryTheirOwnColours) {
    const check_report r = check_text(cp("Котката спи на прозореца, а кучето лае."));
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(u8(r.lines[0].text), "7 words found (39 characters)");
    for (const report_line& l : r.lines)
        for (const text_paint& p : l.paints) {
            EXPECT_GE(p.start, 0);
            EXPECT_LE(p.end, static_cast<std::int32_t>(l.text.size()));
            EXPECT_LT(p.start, p.end);
        }
    EXPECT_TRUE(r.paints.empty());
    EXPECT_TRUE(lines_of(r, "").empty());
}

// The lookup box's copy is never coloured: the same misspelling is listed but not painted.
TEST_F(CheckText, TheLookupCopysRulesLeaveTheTextUnpainted) {
    const check_report r =
        check_text(cp("Вчера сутрента отидохме на пазара."), {check_source::lookup_copy});
    EXPECT_TRUE(r.paints.empty());
    EXPECT_TRUE(std::any_of(r.lines.begin(), r.lines.end(), [](const report_line& l) {
        return u8(l.text).starts_with("сутрента -> ");
    }));
}

// The corrected and OCR files come back with what they hold: the misspelt word replaced by its
// correction and logged, the Latin look-alike letters made Cyrillic.
TEST_F(CheckText, TheFilesTheSettingsAskForComeBackWithTheirBytes) {
    gl_AUTO_SPELL = 1;
    gl_AUTO_OCR = 1;
    const std::filesystem::path folder = std::filesystem::current_path();
    std::set<std::filesystem::path> before;
    for (const auto& e : std::filesystem::directory_iterator(folder)) before.insert(e.path());
    // "сутрин" with a Latin "c" and "p".
    const check_report r = check_text(cp("Вчера сутрента отидохме на пазара. Всяка ") + "c" +
                                      cp("ут") + "p" + cp("ин тичам."));
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (!before.contains(e.path())) std::filesystem::remove(e.path());

    std::vector<std::string> kinds;
    for (const output_file& f : r.files) kinds.push_back(f.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"AUTO", "AUTO_LOG", "OCR"}));
    ASSERT_EQ(r.files.size(), 3u);
    EXPECT_NE(r.files[0].bytes.find(cp("Вчера сутринта отидохме")), std::string::npos)
        << test::u8_of_cp(r.files[0].bytes);
    EXPECT_TRUE(r.files[1].bytes.starts_with(cp("сутрента -> сутринта\t\t")))
        << test::u8_of_cp(r.files[1].bytes);
    EXPECT_NE(r.files[2].bytes.find(cp("Всяка сутрин тичам.")), std::string::npos)
        << test::u8_of_cp(r.files[2].bytes);
}

TEST_F(CheckText, ACallDuringARunGivesAnEmptyReport) {
    gl_translate_text_running = 1;
    const check_report r = check_text(cp("Вчера сутрента отидохме на пазара."));
    gl_translate_text_running = 0;
    EXPECT_TRUE(r.lines.empty());
    EXPECT_TRUE(r.paints.empty());
    EXPECT_TRUE(r.findings.empty());
}

}  // namespace
