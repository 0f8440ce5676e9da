// SPDX-License-Identifier: GPL-2.0-or-later
// Two nouns next to each other on the start folder the build assembles: which pairs the check
// reports, which the real word lists and lemmas excuse, the colours of a finding and its line.
#include "engine/punctuation/consecutive_nouns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/finding_colour.h"
#include "foundation/base/options.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/literals.h"

namespace {

// Runs the check over texts tokenised with the real word lists. Most tests use the findings as
// values; only the test of the heading writes them to the report pane.
class ConsecutiveNouns : public test::RealReporterTest {
protected:
    void SetUp() override {
        RealReporterTest::SetUp();
        // The check is silent without this switch, and the rows that expect no finding would then
        // pass for the wrong reason.
        gl_FIND_TWO_NOUNS = 1;
    }

    std::vector<punctuation_finding> findings(std::string_view utf8) {
        return consecutive_nouns(context(utf8)).findings;
    }

    // Each finding's line in UTF-8, one a line.
    std::string lines(std::string_view utf8) {
        std::string out;
        for (const punctuation_finding& f : findings(utf8)) {
            // The parts are joined as they are, so a finding split for colouring reads the same
            // here as one in two parts.
            for (const finding_part& p : f.parts) out += test::u8_of_cp(p.text);
            out += "\n";
        }
        return out;
    }
};

// Each part of a finding: its text in UTF-8, its colour and whether it is bold.
struct part_case {
    std::string text;
    std::uint32_t colour;
    bool bold;
};

// A failed ASSERT leaves only this function and not the test that called it. The count is compared
// first because the loop indexes both lists with the same k.
void expect_parts(const punctuation_finding& f, const std::vector<part_case>& parts) {
    ASSERT_EQ(f.parts.size(), parts.size());
    for (std::size_t k = 0; k < parts.size(); ++k) {
        SCOPED_TRACE(parts[k].text);
        EXPECT_EQ(test::u8_of_cp(f.parts[k].text), parts[k].text);
        EXPECT_EQ(f.parts[k].colour, parts[k].colour);
        // Compares only whether the part is bold, so false accepts whatever other effect the part
        // has.
        EXPECT_EQ(f.parts[k].effect == Effect::bold, parts[k].bold);
    }
    EXPECT_TRUE(f.marks.empty()) << "the checked text is not coloured";
}

// Each finding offers two repairs, a comma or a hyphen between the nouns. Pairs may overlap: "баща
// майка сестра" gives two findings, with "майка" in both. Several silent rows have a near twin
// that is reported, such as "облаци дим" and "облаци хляб", or "За съжаление" and "Със съжаление",
// which shows that the pair is excused and not one word of it.
TEST_F(ConsecutiveNouns, ReportsTwoNounsUnlessThePairIsWrittenSo) {
    const struct {
        const char* name;
        const char* text;
        const char* found;
    } cases[] = {
        {"two nouns", "Купих си концерт шоу.", "концерт шоу -> концерт, шоу | концерт-шоу\n"},
        {"two pairs in a row", "Видях баща майка сестра.",
         "баща майка -> баща, майка | баща-майка\nмайка сестра -> майка, сестра | майка-сестра\n"},
        {"a comma between", "Видях баща, майка.", ""},
        {"a hyphen between", "Купих си концерт-шоу.", ""},
        {"a measure", "Донеси чаша вода.", ""},
        {"a measure with its article", "Донеси чашата вода.", ""},
        {"a measure before a noun", "Донеси чаша чай.", ""},
        {"a measure with its article before a noun", "Донеси чашата чай.", ""},
        {"a noun of time by its lemma", "Мина седмицата празник.", ""},
        {"a fixed pair", "Гледам риалити шоу.", ""},
        {"a fixed pair by lemma and form", "Видях облаци дим.", ""},
        {"the same lemma before another noun", "Видях облаци хляб.",
         "облаци хляб -> облаци, хляб | облаци-хляб\n"},
        {"a fixed pair by form and lemma", "Счупих кафе машината.", ""},
        {"a form after the lemmas of one side", "Дай ми къшей хляб.", ""},
        {"a fixed pair of two forms", "Няма пиле мляко.", ""},
        {"a stone avalanche", "Падна лавина камъни.", ""},
        {"a card and a suit", "Изиграх асо пика.", ""},
        {"a card with its article and a suit", "Изиграх дамата купа.", ""},
        {"a card with its full article and a suit", "Изиграх тузът спатия.", ""},
        {"a suit after a word that is no card", "Изиграх шанса каро.",
         "шанса каро -> шанса, каро | шанса-каро\n"},
        {"a music style", "Слушам джаз музика.", ""},
        {"a word that is no music style", "Слушам концерт музика.",
         "концерт музика -> концерт, музика | концерт-музика\n"},
        {"a listed second word", "Живея в апартамент номер пет.", ""},
        {"a capital second word", "Видях Петър Иванов.", ""},
        {"нещо", "Имам нещо ново.", ""},
        {"за съжаление", "За съжаление шансът е малък.", ""},
        {"със съжаление", "Със съжаление шансът е малък.",
         "съжаление шансът -> съжаление, шансът | съжаление-шансът\n"},
        {"по дяволите", "По дяволите работата!", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines(c.text), c.found) << c.text;
    }
}

// The words before the pair settle how sure the finding is. Places are counted back from the
// second noun: in "с баща майка" the preposition is two places back, in "с моя баща майка" three.
// Either makes the finding pale and replaces the suggestions with a remark that the text is
// correct. A participle two places back turns it grey and wins over a preposition at three.
TEST_F(ConsecutiveNouns, AFindingIsPaleAfterAListedWordAndGreyAfterAParticiple) {
    constexpr const char* NONE = " -> no suggestions (correct)";
    {
        SCOPED_TRACE("a preposition two places back");
        const auto f = findings("Говорих с баща майка.");
        // The count has to stop the test when it is wrong, since f[0] is read next.
        ASSERT_EQ(f.size(), 1U);
        expect_parts(f[0],
                     {{"баща майка", COLOUR_FOUND_PALE, true}, {NONE, COLOUR_EXPLANATION, false}});
    }
    {
        SCOPED_TRACE("a preposition three places back");
        const auto f = findings("Говорих с моя баща майка.");
        ASSERT_EQ(f.size(), 1U);
        EXPECT_EQ(f[0].parts[0].colour, COLOUR_FOUND_PALE);
    }
    {
        SCOPED_TRACE("a participle two places back, a preposition three: the participle wins");
        const auto f = findings("Говорих с гледащия баща майка.");
        ASSERT_EQ(f.size(), 1U);
        expect_parts(f[0],
                     {{"баща майка", COLOUR_UNCERTAIN, true}, {NONE, COLOUR_EXPLANATION, false}});
    }
    {
        SCOPED_TRACE("nothing before the pair");
        // The pair opens the text, so there is no word two or three places back to weigh, and the
        // finding must come out in its normal colour with both suggestions.
        const auto f = findings("баща майка");
        ASSERT_EQ(f.size(), 1U);
        expect_parts(f[0], {{"баща майка", COLOUR_FOUND, true},
                            {" -> баща, майка | баща-майка", COLOUR_SUGGESTION, false}});
    }
}

// The break itself is shown as a blank, so the last letter before it is given a part of its own:
// "баща\rмайка" becomes "бащ", "а" and " майка". The suggestion still has the whole word.
TEST_F(ConsecutiveNouns, MarksTheLastLetterOfTheFirstWordBeforeALineBreak) {
    auto f = findings("Видях баща\rмайка.");
    ASSERT_EQ(f.size(), 1U);
    expect_parts(f[0], {{"бащ", COLOUR_FOUND, true},
                        {"а", COLOUR_FAULT_CHAR, true},
                        {" майка", COLOUR_FOUND, true},
                        {" -> баща, майка | баща-майка", COLOUR_SUGGESTION, false}});

    // With a preposition before the pair the split stays the same, but the marked letter takes the
    // weaker colour to go with the pale text around it.
    f = findings("Говорих с баща\rмайка.");
    ASSERT_EQ(f.size(), 1U);
    expect_parts(f[0], {{"бащ", COLOUR_FOUND_PALE, true},
                        {"а", COLOUR_FAULT_CHAR_WEAK, true},
                        {" майка", COLOUR_FOUND_PALE, true},
                        {" -> no suggestions (correct)", COLOUR_EXPLANATION, false}});
}

TEST_F(ConsecutiveNouns, WritesItsHeadingAndAnEmptyLineAfterTheFindings) {
    reporter_context ctx = context("Купих си концерт шоу.");
    // The findings are written with the context they were found in. The expected text ends in
    // "\r\r": one closes the finding's line, the other is the empty line after the category.
    write_category(ctx, consecutive_nouns(ctx));
    EXPECT_EQ(test::u8(report_.text()),
              "последователни съществителни (обикновено не е грешка!)\r"
              "концерт шоу -> концерт, шоу | концерт-шоу\r\r");
}

TEST_F(ConsecutiveNouns, IsSilentWithItsSwitchOrTheBulgarianDictionaryOff) {
    // Each switch is turned off alone while the other is on, so that each is shown to be enough to
    // silence the check.
    gl_FIND_TWO_NOUNS = 0;
    EXPECT_EQ(lines("Купих си концерт шоу."), "");
    gl_FIND_TWO_NOUNS = 1;
    // The option table is shared, so the value found here is kept and put back below. The check in
    // between is an EXPECT, which goes on after a failure and so cannot skip the restoring.
    const std::int32_t load_bg = OP[OPT_LOAD_BG].value;
    OP[OPT_LOAD_BG].value = 0;
    EXPECT_EQ(lines("Купих си концерт шоу."), "");
    OP[OPT_LOAD_BG].value = load_bg;
    // The same text is found again once both switches are back, which shows that the silence above
    // came from them and not from the text.
    EXPECT_NE(lines("Купих си концерт шоу."), "");
}

}  // namespace
