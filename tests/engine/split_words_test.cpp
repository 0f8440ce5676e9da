// SPDX-License-Identifier: GPL-2.0-or-later
// The split-word and word-combination checks of the punctuation phase on the start folder the
// build assembles (its main word list and morphology), with pair tables planted where a test needs
// recorded pairs.
#include "engine/punctuation/split_words.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/finding_colour.h"
#include "engine/token_checks.h"
#include "engine/translate_text.h"
#include "foundation/base/options.h"
#include "foundation/store/word_store.h"
#include "platform/memory_pane.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/literals.h"
#include "tests/support/test_list.h"

namespace {

using test::u16;

// The heading for a single hit. Its length is also used below as the offset of the first entry in
// the report.
constexpr const char* SPLIT_ONE = "разкъсанa думa или грешнa/рисковa двойкa думи\r";

// A status line that keeps every text it was given.
class CaptionLog : public platform::Window {
public:
    using Window::Window;
    // Stores the text and then passes it on, so the window still gets its caption.
    void set_caption(std::u16string_view text) override {
        captions.push_back(test::u8(text));
        Window::set_caption(text);
    }
    std::vector<std::string> captions;
};

// Each test turns a text into a context, runs one of the two checks on it and compares the whole
// report. Tests that need recorded pairs put a small table in place of the risk list; the other
// lookups use the lists of the start folder.
class RealSplitWords : public test::RealReporterTest {
protected:
    void SetUp() override {
        RealReporterTest::SetUp();
        // The descriptor is shared, so a table planted by one test would still be there for the
        // next. The copy is put back before the base class tears down.
        saved_risk_ = descriptor(LIST_B_BULGARIAN_RISK);
    }
    void TearDown() override {
        descriptor(LIST_B_BULGARIAN_RISK) = saved_risk_;
        RealReporterTest::TearDown();
    }

    // Callers run this several times in one test and compare the full report, so each run has to
    // start from an empty one.
    std::string split(std::string_view utf8) {
        write_split_words(context(utf8));
        return test::u8(report_.text());
    }

    std::string combinations(std::string_view utf8) {
        reporter_context ctx = context(utf8);
        // The category is worked out first and handed to the writer; when it is empty the report
        // stays empty.
        write_category(ctx, risky_word_combinations(ctx));
        return test::u8(report_.text());
    }

    void plant_risk(test::TestList& list) { list.install(descriptor(LIST_B_BULGARIAN_RISK)); }

    b_glob_rec saved_risk_{};
};

// Two neighbours are joined and reported when the result is a known word. Exactly one blank or one
// line break may part them. A capital blocks the pair in mid-sentence, where it reads as a name,
// but not at a sentence start, and there the joined word keeps it.
TEST_F(RealSplitWords, TwoWordsThatMakeAWordJoinedAreListedWithIt) {
    gl_LOOSE_SPLIT = 0;
    const std::string dom = std::string(SPLIT_ONE) + "дом ашен -> домашен\r\r";
    const struct {
        const char* name;
        const char* text;
        std::string report;
    } cases[] = {
        {"one blank", "Купих дом ашен.", dom},
        {"one line break", "Купих дом\rашен.", dom},
        {"two blanks", "Купих дом  ашен.", ""},
        {"a comma", "Купих дом, ашен.", ""},
        {"a capital in mid-sentence is a name", "Купих Дом ашен.", ""},
        {"a capital at a sentence start", "Купих го. Дом ашен.",
         std::string(SPLIT_ONE) + "Дом ашен -> Домашен\r\r"},
        {"two known words joined to a known one", "Това е на пример.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(split(c.text), c.report) << c.text;
    }
    // The loose setting also reports pairs whose parts are both words by themselves, which the
    // strict setting passes over.
    gl_LOOSE_SPLIT = 1;
    EXPECT_EQ(split("Това е на пример."), std::string(SPLIT_ONE) + "на пример -> например\r\r");
    // Both parts known: the joined word is the sure correction.
    EXPECT_EQ(report_.format_at(static_cast<std::int32_t>(u16(SPLIT_ONE).size()) + 11).colour,
              COLOUR_SUGGESTION);
}

TEST_F(RealSplitWords, ARepeatedEntryCountsTheListAndAnUnknownPartMarksTheCorrection) {
    gl_LOOSE_SPLIT = 0;
    // With more than one hit the heading changes: it gives the number of different entries and
    // then the number of occurrences, here 1 and 2, and the entry line repeats its own count.
    EXPECT_EQ(split("Купих дом ашен и дом ашен."),
              "1 разкъсанa думa или грешнa/рисковa двойкa думи (2 срещания):\r\r"
              "дом ашен  2 -> домашен\r\r");
    const auto line = static_cast<std::int32_t>(
        u16("1 разкъсанa думa или грешнa/рисковa двойкa думи (2 срещания):\r\r").size());
    EXPECT_EQ(report_.format_at(line), (platform::CharFormat{COLOUR_FOUND, true, false}));
    // In "дом ашен  2 -> домашен" offset 14 is the blank after the arrow, so this reads the colour
    // of the correction.
    EXPECT_EQ(report_.format_at(line + 14).colour, COL_MISSPELLING) << "ашен is no word";
}

TEST_F(RealSplitWords, ARecordedPairIsListedOutsideThePhrasesWhereItIsRight) {
    // A key is the words in small letters joined by "_", and the value is the correction. Text in
    // capitals still finds it, and the correction is then written in capitals too.
    test::TestList risk{{"на_сън", "насън"}};
    plant_risk(risk);
    EXPECT_EQ(split("Видях го на сън."), std::string(SPLIT_ONE) + "на сън -> насън\r\r");
    EXPECT_EQ(report_.format_at(static_cast<std::int32_t>(u16(SPLIT_ONE).size())).colour,
              COLOUR_UNKNOWN_RISKY);
    // The pair stands here inside a phrase where it is right, so the recorded entry is not
    // reported.
    EXPECT_EQ(split("Говори по време на сън."), "");
    EXPECT_EQ(split("НА СЪН го видях."), std::string(SPLIT_ONE) + "НА СЪН -> НАСЪН\r\r");
}

TEST_F(RealSplitWords, AKeyLongerThanTheLimitIsNotLookedUp) {
    for (const std::size_t length : {SPLIT_KEY_MAX, SPLIT_KEY_MAX + 1}) {
        SCOPED_TRACE(length);
        // "ааа…" then "_" and "дом": the key is `length` characters long.
        std::string a;
        // Adds length - 4 letters, and "_дом" supplies the other four characters. The limit counts
        // letters, while "а" takes two bytes in this UTF-8 string, so the size of the string
        // cannot be used. The sum is on the left to keep the unsigned value from wrapping.
        for (std::size_t i = 0; i + 4 < length; ++i) a += "а";
        test::TestList risk{{(a + "_дом").c_str(), "х"}};
        plant_risk(risk);
        const bool listed = !split(a + " дом.").empty();
        EXPECT_EQ(listed, length <= SPLIT_KEY_MAX);
    }
}

TEST_F(RealSplitWords, TheStatusLineCountsEveryTwoThousandRecordsAndIsClearedAfter) {
    std::string text;
    for (int i = 0; i < 4'999; ++i) text += "дума ";
    reporter_context ctx = context(text);
    // The 4,999 words give 5,000 records. The total appears in every caption but the last, so it
    // is fixed first.
    ASSERT_EQ(ctx.end - ctx.first, 5'000);
    CaptionLog status{nullptr, 1179};
    ctx.status = &status;
    write_split_words(ctx);
    // Captions come at records 0, 2000 and 4000, and the empty text at the end clears the line.
    EXPECT_EQ(status.captions, (std::vector<std::string>{"Split: 0 / 5000", "Split: 2000 / 5000",
                                                         "Split: 4000 / 5000", ""}));
}

TEST_F(RealSplitWords, ARecordedSequenceIsReportedInTheCaseOfItsWords) {
    // An entry with no value is still reported, with "no suggestions" in place of a correction.
    test::TestList risk{{"по_между_другото", "между другото"},
                        {"в_крайна_сметка_на", std::nullopt}};
    plant_risk(risk);
    const std::string heading = "грешна/рискова комбинация от думи\r";
    EXPECT_EQ(combinations("Казах го по между другото."),
              heading + "по между другото -> между другото\r\r");
    EXPECT_EQ(combinations("ПО МЕЖДУ ДРУГОТО."), heading + "ПО МЕЖДУ ДРУГОТО -> МЕЖДУ ДРУГОТО\r\r");
    EXPECT_EQ(combinations("По между другото."), heading + "По между другото -> Между другото\r\r");
    EXPECT_EQ(combinations("в крайна сметка на деня"),
              heading + "в крайна сметка на -> no suggestions\r\r");
    // A comma between the words breaks the sequence.
    EXPECT_EQ(combinations("по, между другото"), "");
    // Across a line break the last letter before it is marked, and the sequence is underlined in
    // the checked text.
    gl_TEXT_COLORING = 1;
    EXPECT_EQ(combinations("Казах го по между\rдругото."),
              heading + "по между другото -> между другото\r\r");
    const auto line = static_cast<std::int32_t>(u16(heading).size());
    // In "по между другото" offset 6 is the "д" of "между", 7 its last letter "у" and 9 the start
    // of the next word. Only the letter before the line break gets the fault colour.
    EXPECT_EQ(report_.format_at(line + 6),
              (platform::CharFormat{COLOUR_UNKNOWN_RISKY, true, false}));
    EXPECT_EQ(report_.format_at(line + 7), (platform::CharFormat{COLOUR_FAULT_CHAR, true, false}));
    EXPECT_EQ(report_.format_at(line + 9),
              (platform::CharFormat{COLOUR_UNKNOWN_RISKY, true, false}));
    const auto at = static_cast<std::int32_t>(source_.text().find(u16("по между")));
    EXPECT_TRUE(source_.format_at(at).underline);
    // The sequence is 16 characters long with the line break, so 15 is its last letter and 16 the
    // full stop.
    EXPECT_TRUE(source_.format_at(at + 15).underline);
    EXPECT_FALSE(source_.format_at(at + 16).underline);
}

}  // namespace
