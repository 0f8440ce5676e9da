// SPDX-License-Identifier: GPL-2.0-or-later
// The word-order categories of the punctuation phase on the start folder the build assembles (real
// morphology, real word lists), and the title a full check puts above the phase's findings.
#include "engine/punctuation/word_order.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/finding_colour.h"
#include "engine/punctuation/phase_f.h"
#include "engine/translate_text.h"
#include "foundation/base/options.h"
#include "foundation/store/word_store.h"
#include "platform/memory_pane.h"
#include "speller/main_list_index.h"
#include "speller/word_verdict.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/literals.h"

namespace {

using test::cp;
using test::u16;
using test::u8;
using test::u8_of_cp;

// A finding without a replacement still has an arrow, followed by "no suggestions", and that
// ending is part of the expected line.
struct order_case {
    const char* name;
    const char* text;
    const char* found;  // the lines found, UTF-8, each ended by "\n"; "" for none
};

using category_of = punctuation_category (*)(const reporter_context&);

// Kept without line ends, so that the same text serves for the expected report, for measuring the
// title's length and for searching a report that must not have it.
constexpr const char* TITLE = "ПУНКТУАЦИОННИ И ДРУГИ ГРЕШКИ:";

// The helpers test at three depths. found() calls the category function alone and reads its
// findings, written() also passes them through write_category into the report, and full_check()
// runs translate_text, which decides on the title. A failure in the last one only points to the
// phase, not to the category.
class RealWordOrder : public test::RealReporterTest {
protected:
    // The category's lines for the text: the parts of each finding joined, in UTF-8.
    std::string found(category_of category, std::string_view utf8) {
        std::string out;
        // The category is returned by value; the loop's reference to its findings keeps it alive
        // until the loop ends.
        for (const punctuation_finding& f : category(context(utf8)).findings) {
            // A finding is cut into parts so that they can differ in colour. Joining them makes
            // the rows independent of where the cuts fall.
            for (const finding_part& p : f.parts) out += u8_of_cp(p.text);
            out += "\n";
        }
        return out;
    }

    void expect_found(category_of category, const std::vector<order_case>& cases) {
        for (const order_case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(found(category, c.text), c.found) << c.text;
        }
    }

    // The category written into the report, with the checked text coloured.
    std::string written(category_of category, std::string_view utf8) {
        // The switch is not put back here, so later contexts in the same test are also made with
        // colouring on.
        gl_TEXT_COLORING = 1;
        // The category is worked out from the very context it is then written with, so the
        // findings and the coloured text belong together.
        reporter_context ctx = context(utf8);
        write_category(ctx, category(ctx));
        return u8(report_.text());
    }

    // Where the UTF-8 text first stands in the checked text.
    std::int32_t at(std::string_view utf8) const {
        // This takes the first match, even inside a longer word, so a short word such as "за"
        // needs a sentence where nothing earlier contains it. In "Искам за пиша писмо." it stands
        // at 6.
        return static_cast<std::int32_t>(source_.text().find(u16(utf8)));
    }

    // A full check of the text reporting into the report pane.
    void full_check(std::string_view utf8) {
        // Only the source pane is filled here. The report pane is not emptied by this helper,
        // which matters to a test that calls it twice.
        source_.set_text(u16(utf8));
        std::string buffer;
        translate_text(&source_, &report_, nullptr, buffer, 0, nullptr, nullptr, 0, "", text_pane_);
    }
};

TEST_F(RealWordOrder, APrepositionBeforeAVerbIsReported) {
    // The joined form is what makes "под писвам" a split word rather than a preposition.
    ASSERT_NE(find_in_main_list(cp("подписвам")), nullptr);
    // The opposite condition for the row "Аз под мисля.". If the word list came to hold the joined
    // form, that row would lose its meaning, so the test stops here instead of reporting a
    // puzzling mismatch.
    ASSERT_EQ(find_in_main_list(cp("подмисля")), nullptr);
    // "под" is judged by the joined word: "подписвам" exists, so "под писвам" is reported, while
    // "под мисля" is not. "за пиша" needs no such word. A comma between the two, a capital on the
    // verb or the set phrase "може би" clears the pair.
    expect_found(
        preposition_before_verb,
        {
            {"a preposition and a verb", "Искам за пиша писмо.", "за пиша -> no suggestions\n"},
            {"под joined makes a word", "Аз под писвам договора.",
             "под писвам -> no suggestions\n"},
            {"под before a verb it lies under", "Аз под лежа на проверка.", ""},
            {"под joined makes no word", "Аз под мисля.", ""},
            {"като before a verb", "Говоря като пиша.", ""},
            {"по before a form of съм", "Казах по беше добре.", ""},
            {"освен може", "Никой освен може би той.", ""},
            {"може би", "Ще дойда за може би час.", ""},
            {"a capital is a name", "Писах за Пиша.", ""},
            {"a comma between", "Говорихме за, пиша.", ""},
            {"a noun after the preposition", "Искам за писмо.", ""},
        });
}

TEST_F(RealWordOrder, APrepositionBeforeAVerbIsColouredAndMarkedAtALineBreak) {
    EXPECT_EQ(written(preposition_before_verb, "Искам за пиша писмо."),
              "предлог пред глагол (обикновено е грешка)\rза пиша -> no suggestions\r\r");
    // One line of the report has two colours: the faulty words up to the arrow, and the "no
    // suggestions" part from the blank before the arrow on.
    EXPECT_EQ(report_.format_at(report_.text().find(u"за пиша")).colour, COLOUR_FOUND);
    EXPECT_EQ(report_.format_at(report_.text().find(u" -> no")).colour, gl_col_nosug);
    // Both words are coloured in the checked text, the preposition as well as the verb, and
    // neither is underlined.
    for (const char* word : {"за", "пиша"}) {
        const platform::CharFormat f = source_.format_at(at(word));
        EXPECT_EQ(f.colour, COLOUR_FOUND) << word;
        EXPECT_FALSE(f.underline) << word;
    }
    // The word after the pair must keep its format, which shows that the colouring ends with the
    // verb.
    EXPECT_NE(source_.format_at(at("писмо")).colour, COLOUR_FOUND);

    // With a line break inside the pair, the letter before the break becomes a part of its own in
    // the fault colour, so "за" is cut into "з" and "а". The break itself is shown as the blank at
    // the start of " пиша".
    const reporter_context ctx = context("Искам за\rпиша писмо.");
    const std::vector<punctuation_finding> f = preposition_before_verb(ctx).findings;
    // The two size checks are ASSERTs because the lines below index the vectors; a wrong size must
    // end the test before that.
    ASSERT_EQ(f.size(), 1u);
    ASSERT_EQ(f[0].parts.size(), 4u);
    EXPECT_EQ(u8_of_cp(f[0].parts[0].text), "з");
    EXPECT_EQ(u8_of_cp(f[0].parts[1].text), "а");
    EXPECT_EQ(f[0].parts[1].colour, COLOUR_FAULT_CHAR);
    EXPECT_EQ(u8_of_cp(f[0].parts[2].text), " пиша");
}

TEST_F(RealWordOrder, DaBeforeAWordThatIsNoVerbIsOfferedTheWordsItMayStandFor) {
    // The offers copy the case of "да": "ДА" gives "ЗА" and "Да" gives "За", while the last offer
    // is the second word alone, as it was written. Before "и" the only offer is "й". With "не" in
    // between, a noun gets no suggestions but "и" is still offered as "й". "да и не" is left
    // alone, although "да не и" is reported.
    expect_found(da_before_non_verb,
                 {
                     {"да and a noun", "Искам да книга.",
                      "да книга -> да, книга | за книга | до книга | на книга | книга\n"},
                     {"in capitals", "ИСКАМ ДА КНИГА.",
                      "ДА КНИГА -> ДА, КНИГА | ЗА КНИГА | ДО КНИГА | НА КНИГА | КНИГА\n"},
                     {"with a capital first", "Да книга.",
                      "Да книга -> Да, книга | За книга | До книга | На книга | книга\n"},
                     {"и for й", "Искам да и кажа.", "да и -> да й\n"},
                     {"negated", "Искам да не книга.", "да не книга -> no suggestions\n"},
                     {"negated и for й", "Искам да не и кажа.", "да не и -> да не й\n"},
                     {"да и не", "Искам да и не искам.", ""},
                     {"a verb", "Искам да пиша.", ""},
                     {"a clitic", "Искам да го видя.", ""},
                     {"a name", "Леонардо да Винчи рисува.", ""},
                     {"a comma between", "Искам да, книга.", ""},
                 });
}

TEST_F(RealWordOrder, AVerbBeforeEIsReportedUnlessItIsAnIntroductoryWord) {
    // A capital counts as a name only inside a sentence: "Мисля" after a full stop is tested as a
    // verb, but after "Видях" it is skipped. "значи" and "изглежда" can stand as introductory
    // words and are not reported.
    expect_found(verb_before_e,
                 {
                     {"a verb before е", "Аз мисля е добре.",
                      "мисля е -> мисля с | мисля в | мисля и | мисля, е\n"},
                     {"значи", "Това значи е добре.", ""},
                     {"изглежда", "Той изглежда е болен.", ""},
                     {"a capital after a sentence end", "Добре. Мисля е така.",
                      "Мисля е -> Мисля с | Мисля в | Мисля и | Мисля, е\n"},
                     {"a capital after a blank is a name", "Видях Мисля е така.", ""},
                     {"a noun before е", "Времето е хубаво.", ""},
                 });
    // The heading has a Latin "c" after its arrow; the checked text is not coloured.
    EXPECT_EQ(written(verb_before_e, "Аз мисля е добре."),
              "глагол пред е (възможна грешка е -> c или пропусната затваряща запетая пред е)\r"
              "мисля е -> мисля с | мисля в | мисля и | мисля, е\r\r");
    // written() has switched colouring on, so the plain word comes from this category and not from
    // the option.
    EXPECT_NE(source_.format_at(at("мисля")).colour, COLOUR_FOUND);
}

// The sentence for the last comparison names the three kinds in the reverse of the expected order:
// "да кажи" comes first in the text and last in the report. A list made simply in text order would
// therefore fail.
TEST_F(RealWordOrder, DoubtfulPhrasesAreListedUnderOneHeading) {
    // A noun right after the clitics is what makes the phrase doubtful; with the verb "видя" in
    // its place nothing is found. "кажи" is reported after "да" but not at the head of a sentence.
    expect_found(
        doubtful_phrases,
        {
            {"a conjunction and a clitic before a noun", "Ще дойда ако ги книгата.",
             "ако ги книгата -> no suggestions\n"},
            {"and with one more clitic", "Ще дойда ако ги и книгата.",
             "ако ги и книгата -> no suggestions\n"},
            {"a verb after the clitic", "Ще дойда ако ги видя.", ""},
            {"an imperative after да", "Искам да кажи истината.", "да кажи -> no suggestions\n"},
            {"an imperative where one may stand", "Кажи истината.", ""},
        });
    // The first walk's findings, then the second's, then the imperatives, under one heading.
    EXPECT_EQ(written(doubtful_phrases, "Искам да кажи, ако ги и книгата, щом му масата."),
              "съмнителни изрази (обикновено е грешка)\r"
              "щом му масата -> no suggestions\r"
              "ако ги и книгата -> no suggestions\r"
              "да кажи -> no suggestions\r\r");
}

TEST_F(RealWordOrder, AdjacentPrepositionsAreReportedButThePairsOfCorrectText) {
    // Pairs that correct text does contain, such as "до след обяд" and "за на път", are exempt,
    // and so is "в по" with or without the hyphen after it. The doubled "в в" is no finding of
    // this category, which looks for two different prepositions.
    expect_found(adjacent_prepositions,
                 {
                     {"във в", "Влязох във в стаята.", "във в -> no suggestions\n"},
                     {"до след", "Остани до след обяд.", ""},
                     {"в по", "Стана в по-малко време.", ""},
                     {"в по apart", "Стана в по малко време.", ""},
                     {"за на", "Пари за на път.", ""},
                     {"the same word twice", "Влязох в в стаята.", ""},
                     {"нищо против", "Нямам нищо против от него.", ""},
                 });
}

TEST_F(RealWordOrder, NeBeforeAnArticledNounIsOfferedAsNa) {
    // A later "а" or "ами" makes "не" a real contrast and clears it, even with a bracket or other
    // words between. The search ends with the sentence: in "Сложи го не масата. Остави, а стола."
    // the "а" comes too late and "на масата" is offered. The offer keeps the capitals of "НЕ".
    expect_found(
        ne_before_articled_noun,
        {
            {"не before an articled noun", "Сложи го не масата.", "не масата -> на масата\n"},
            {"in capitals", "Сложи го НЕ масата.", "НЕ масата -> НА масата\n"},
            {"a contrast", "Сложи го не масата, а стола.", ""},
            {"a contrast further on", "Сложи го не масата (голямата), ами стола.", ""},
            {"a contrast after other words", "Не масата на брат ми, а стола.", ""},
            {"а of another clause", "Сложи го не масата. Остави, а стола.",
             "не масата -> на масата\n"},
            {"какви ли не", "Видях какви ли не нещата.", ""},
            {"after но", "Искаше но не масата.", ""},
            {"a noun without the article", "Сложи го не маса.", ""},
        });
}

TEST_F(RealWordOrder, AFullCheckPutsTheTitleAboveTheFindings) {
    full_check("Сложи книгата не масата.");
    // This has to hold before the cast below: a negative start would turn into a huge unsigned
    // index and make substr throw.
    ASSERT_GE(gl_punctuation_report_start, 0);
    const std::u16string report = report_.text();
    const auto start = static_cast<std::size_t>(gl_punctuation_report_start);
    // The comparison runs to the end of the report, so it also proves that no other category wrote
    // anything for this sentence.
    EXPECT_EQ(u8(report.substr(start)),
              std::string(TITLE) + "\r\r" +
                  "не пред членувано съществително (възможна грешка не -> на)\r"
                  "не масата -> на масата\r\r");
    // The word lists and the empty line that opens the phase stay above it.
    EXPECT_EQ(u8(report.substr(start - 1, 1)), "\r");
    // The recorded start is the index of the title's first letter, so it can be used for the
    // format directly.
    const platform::CharFormat title = report_.format_at(gl_punctuation_report_start);
    EXPECT_EQ(title.colour, COLOUR_HEADING);
    EXPECT_FALSE(title.bold);
    // The category's heading keeps its own bold.
    EXPECT_TRUE(report_.format_at(report.find(u"не пред")).bold);
}

TEST_F(RealWordOrder, TheSelectionIsLeftWhereItWasBeforeTheTitle) {
    full_check("Сложи книгата не масата.");
    // The last category closes with an empty line that leaves the caret at the report's end; the
    // title and its two line ends came in before it.
    const auto title = static_cast<std::int32_t>(u16(TITLE).size()) + 2;
    // The title has 29 characters and two line ends, so the caret is expected 31 places before the
    // end. Its number stays what it was before the title was inserted above it.
    const std::int32_t before = report_.length() - title;
    // Start and end are equal: an empty selection, with no text marked.
    EXPECT_EQ(report_.selection(), (platform::Range{before, before}));
}

TEST_F(RealWordOrder, AFullCheckWithoutFindingsGetsNoTitle) {
    full_check("Времето днес е хубаво.");
    // A start that is set shows that the phase was reached, so the missing title means there was
    // nothing to report and not that the phase was skipped.
    ASSERT_GE(gl_punctuation_report_start, 0);
    EXPECT_EQ(report_.text().find(u16(TITLE)), std::u16string::npos);
    full_check("Здравей");
    EXPECT_EQ(report_.text().find(u16(TITLE)), std::u16string::npos);
}

TEST_F(RealWordOrder, TheWorkingFolderIsTheSameAfterACheck) {
    // The working folder belongs to the whole process, so a check that changed it would also move
    // the relative paths of whatever runs later. It is compared after a text with a finding and
    // after a single word.
    const std::filesystem::path before = std::filesystem::current_path();
    full_check("Сложи книгата не масата.");
    EXPECT_EQ(std::filesystem::current_path(), before);
    full_check("Здравей");
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST_F(RealWordOrder, WithoutTheBulgarianDictionaryNothingIsReported) {
    // Both faults in the text below are ones that the tests above see reported, so their absence
    // can be put down to this option.
    OP[OPT_LOAD_BG].value = 0;
    full_check("Сложи книгата не масата. Искам да книга.");
    EXPECT_EQ(report_.text().find(u"не масата"), std::u16string::npos);
    EXPECT_EQ(report_.text().find(u"да книга"), std::u16string::npos);
}

}  // namespace
