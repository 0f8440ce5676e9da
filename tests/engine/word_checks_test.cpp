// SPDX-License-Identifier: GPL-2.0-or-later
// The word checks of the punctuation phase: doubled words, в/във and с/със, stray dots, capitals
// inside a word and Latin look-alike words: what each reports, what it marks, and their order.
#include "engine/punctuation/word_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/finding_colour.h"
#include "tests/engine/engine_fixture.h"

namespace {

// Where a report text of the given length ends, in pane positions.
std::int32_t units(std::u16string_view text) { return static_cast<std::int32_t>(text.size()); }

using category_walk = std::function<punctuation_category(const reporter_context&)>;

// One row of a table: the text is tokenised, the walk looks for its fault, and what is then
// written to the left pane has to equal the report. The name only labels a failure.
struct word_case {
    std::string name;
    std::string text;
    // Held as a function object so that rows of one table can name different checks; the capitals
    // table puts the same text through two of them.
    category_walk walk;
    // Compared with the whole left pane, so the heading line, each "\r" and the empty line that
    // closes a category belong to it. With "" the pane must be empty, which also fails if the
    // report of the row before is still there.
    std::string report;  // UTF-8; "" when nothing is reported
};

// The checked text stands in the right pane, where finds are marked, and the report goes to the
// left pane. A walk only reads the context and returns its category; nothing is written until
// write_category gets that category.
class WordChecks : public test::EngineTest {
protected:
    // Colouring is switched on after the base set-up, so the tests that read colours don't depend
    // on the value it leaves in the flag.
    void SetUp() override {
        EngineTest::SetUp();
        gl_TEXT_COLORING = 1;
    }

    // The context belongs to the text just put in the right pane, so a test that needs a second
    // text calls this again and takes a new context.
    reporter_context tokens(const std::string& utf8) { return tokenised_context(right, utf8); }

    std::string report(const std::string& utf8, const category_walk& walk) {
        reporter_context ctx = tokens(utf8);
        write_category(ctx, walk(ctx));
        return test::u8(left.text());
    }

    // The rows share one fixture and run one after the other. A row that differs is noted under
    // its name and the rest still run.
    void expect_reports(const std::vector<word_case>& cases) {
        for (const word_case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(report(c.text, c.walk), c.report);
        }
    }
};

// A repeat is found whatever the case of its letters, but most exceptions are compared as written:
// "ни ни" passes while "Ни ни" is reported, and "клин клин" passes in any case. "би би" is let
// through only after "може", so at the start of the text it is a repeat.
TEST_F(WordChecks, ReportRepeatedWordsAndTheWrongFormOfVAndS) {
    // Before a number the first spoken word decides, taken from the value and not from the digits.
    // 150, 120000 and 100000000 all begin with "сто" and want "със", as do 7, 17 and 70; 250
    // begins with "двеста", 1500 with "хиляда" and 1000000000 with "милиард", so they keep "с".
    // 017 counts as 17. The rows for "със" ask the same from the other side: 7 and 150 pass, 8 is
    // reported. Two line breaks before the number end the pair.
    const std::vector<word_case> cases = {
        {"и twice", "Дойде и и замина.", repeated_word,
         "повторение на дума\rи и -> и й | й и | и | и, и\r\r"},
        {"И twice", "И и замина.", repeated_word, "повторение на дума\rИ и -> И й | и | И, и\r\r"},
        {"a word twice", "Тук има има място.", repeated_word,
         "повторение на дума\rима има -> има | има, има\r\r"},
        {"twice in different case", "На на масата.", repeated_word,
         "повторение на дума\rНа на -> на | На, на\r\r"},
        {"the exceptions compare exactly", "Ни ни дума.", repeated_word,
         "повторение на дума\rНи ни -> ни | Ни, ни\r\r"},
        {"ни ни", "Не каза ни ни дума.", repeated_word, ""},
        {"те те", "Дойдоха те те.", repeated_word, ""},
        {"клин клин in any case", "Клин клин избива.", repeated_word, ""},
        {"може би би", "Той може би би дошъл.", repeated_word, ""},
        {"би би at the text's start", "би би дошъл", repeated_word,
         "повторение на дума\rби би -> би | би, би\r\r"},
        {"a comma between", "Да, да.", repeated_word, ""},
        {"в before в", "Скочи в вода.", v_before_v_sound, "в -> във\rв вода -> във вода\r\r"},
        {"В before a Latin f", "В Facebook пише.", v_before_v_sound,
         "в -> във\rВ Facebook -> Във Facebook\r\r"},
        {"в before another letter", "Влезе в къща.", v_before_v_sound, ""},
        {"във before another letter", "Влезе във къща.", vav_before_other_sound,
         "във -> в\rвъв къща -> в къща\r\r"},
        {"във before в", "Скочи във вода.", vav_before_other_sound, ""},
        {"във before a number on the line", "Беше във 2010 година.", vav_before_other_sound,
         "във -> в\rвъв 2010 -> в 2010\r\r"},
        {"във before a number after two CRs", "Беше във\r\r2010 година.", vav_before_other_sound,
         ""},
        {"с before с", "Дойде с сестра си.", s_before_s_sound,
         "с -> със\rс сестра -> със сестра\r\r"},
        {"С before з", "С Запад.", s_before_s_sound, "с -> със\rС Запад -> Със Запад\r\r"},
        {"с before another letter", "Дойде с брат си.", s_before_s_sound, ""},
        {"с 7", "Дойдоха с 7 души.", s_before_s_sound, "с -> със\rс 7 -> със 7\r\r"},
        {"с 17", "Дойдоха с 17 души.", s_before_s_sound, "с -> със\rс 17 -> със 17\r\r"},
        {"с 150", "Дойдоха с 150 души.", s_before_s_sound, "с -> със\rс 150 -> със 150\r\r"},
        {"с 120000", "Дойдоха с 120000 души.", s_before_s_sound,
         "с -> със\rс 120000 -> със 120000\r\r"},
        {"с 70", "Дойдоха с 70 души.", s_before_s_sound, "с -> със\rс 70 -> със 70\r\r"},
        {"с 8", "Дойдоха с 8 души.", s_before_s_sound, ""},
        {"с 250", "Дойдоха с 250 души.", s_before_s_sound, ""},
        {"с 1500: хиляда", "Дойдоха с 1500 души.", s_before_s_sound, ""},
        {"с 199999", "Дойдоха с 199999 души.", s_before_s_sound,
         "с -> със\rс 199999 -> със 199999\r\r"},
        {"с 100000000", "Дойдоха с 100000000 души.", s_before_s_sound,
         "с -> със\rс 100000000 -> със 100000000\r\r"},
        {"с 1000000000: милиард", "Дойдоха с 1000000000 души.", s_before_s_sound, ""},
        {"с 017, the value counts", "Стая с 017 места.", s_before_s_sound,
         "с -> със\rс 017 -> със 017\r\r"},
        {"с 7 after two CRs", "Дойдоха с\r\r7 души.", s_before_s_sound, ""},
        {"със before another letter", "Дойде със брат си.", sas_before_other_sound,
         "със -> с\rсъс брат -> с брат\r\r"},
        {"със or without", "Кафе със или без захар.", sas_before_other_sound, ""},
        {"със before с", "Дойде със сестра си.", sas_before_other_sound, ""},
        {"със 8", "Дойдоха със 8 души.", sas_before_other_sound, "със -> с\rсъс 8 -> с 8\r\r"},
        {"със 7", "Дойдоха със 7 души.", sas_before_other_sound, ""},
        {"със 150", "Дойдоха със 150 души.", sas_before_other_sound, ""},
    };
    expect_reports(cases);
}

// The report quotes at most two words before the dot and stops at a line break, so "Той" is
// dropped from the first row and "дойде" from the second. The blank must stand before a single
// dot; before two dots this check stays silent.
TEST_F(WordChecks, ReportABlankBeforeADotWithTheWordsOfItsLine) {
    const std::vector<word_case> cases = {
        {"two words before on the line", "Той дойде вчера .", blank_before_dot,
         "<интервал><точка>\rдойде вчера . -> дойде вчера.\r\r"},
        {"a line break before the word", "Той дойде\rвчера .", blank_before_dot,
         "<интервал><точка>\rвчера . -> вчера.\r\r"},
        {"one word before", "Дума .", blank_before_dot, "<интервал><точка>\rДума . -> Дума.\r\r"},
        {"a blank before two dots", "Дума .. друга", blank_before_dot, ""},
    };
    expect_reports(cases);
}

// Unlike the pair reports, this one lists no words: the finds are added up beside the heading.
// Exactly two dots count, so a separator with three adds nothing, while two dots before the first
// word do count.
TEST_F(WordChecks, CountTwoDotsInOneLineUnderTheirHeading) {
    const std::vector<word_case> cases = {
        {"two separators with two dots", "Дума.. Друга дума.. Край.", two_dots,
         "<точка><точка>  2\r.. -> . (one dot) | … (three dots)\r\r"},
        {"two dots at the text's start", "..Дума", two_dots,
         "<точка><точка>  1\r.. -> . (one dot) | … (three dots)\r\r"},
        {"three dots", "Дума... Друга.", two_dots, ""},
        {"one dot", "Дума. Друга.", two_dots, ""},
    };
    expect_reports(cases);

    // The walk takes a constant context, while writing needs one it may change, hence the copy.
    const reporter_context ctx = tokens("Дума.. Друга.");
    reporter_context writer = ctx;
    write_category(writer, two_dots(ctx));
    // The heading with its two blanks takes 16 positions, so the count "1" stands at position 16,
    // in its own colour and not bold.
    const std::int32_t count_at = units(u"<точка><точка>  ");
    EXPECT_EQ(left.format_at(0).colour, COLOUR_HEADING);
    EXPECT_TRUE(left.format_at(0).bold);
    EXPECT_EQ(left.format_at(count_at).colour, COLOUR_COUNT_COLUMN);
    EXPECT_FALSE(left.format_at(count_at).bold);
}

// A word falls under one category at most: a small letter before a capital keeps it out of the
// capitals words, so "пРИМер" is not reported there though "ПРимер" is. Both letters of the fault
// must be of one alphabet, and the hyphenated words here are reported by neither check. The two
// categories offer the same three spellings in a different order.
TEST_F(WordChecks, ReportCapitalsInsideAWordUnderOneCategoryOnly) {
    // Six letters and 57 more make 63, the longest word here that is still reported; the last row
    // adds one "x" and expects nothing. The Latin tail does no harm, because the small letter and
    // the capital that make the fault are both Cyrillic.
    const std::string longest = "пРимер" + std::string(57, 'x');  // 63 characters
    const std::vector<word_case> cases = {
        {"ПРИМЕРно, small after capitals", "Това е ПРИМЕРно.", capitals_then_small,
         "<главни букви><малка буква>\rПРИМЕРно -> Примерно | примерно | ПРИМЕРНО\r\r"},
        {"ПРИМЕРно has no small letter before a capital", "Това е ПРИМЕРно.", small_then_capital,
         ""},
        {"пРимер, a capital after a small letter", "Това е пРимер.", small_then_capital,
         "<малка буква><главна буква>\rпРимер -> пример | ПРИМЕР | Пример\r\r"},
        {"пРимер is never a capitals word", "Това е ПРимер и пРИМер.", capitals_then_small,
         "<главни букви><малка буква>\rПРимер -> Пример | пример | ПРИМЕР\r\r"},
        {"Latin", "Яде в McDonalds.", small_then_capital,
         "<малка буква><главна буква>\rMcDonalds -> mcdonalds | MCDONALDS | Mcdonalds\r\r"},
        {"a small letter right after a hyphen", "Тест ДНК-тЕст.", small_then_capital, ""},
        {"the same word is no capitals word either", "Тест ДНК-тЕст.", capitals_then_small, ""},
        {"a Cyrillic small letter before a Latin capital", "Тест тM.", small_then_capital, ""},
        {"Cyrillic capitals before a Latin small letter", "Тест ТВs.", capitals_then_small, ""},
        {"a capitals word with a hyphen", "Тест ДНК-то.", capitals_then_small, ""},
        {"63 characters", "Тест " + longest + ".", small_then_capital,
         "<малка буква><главна буква>\r" + longest + " -> " + "пример" + std::string(57, 'x') +
             " | ПРИМЕР" + std::string(57, 'X') + " | Пример" + std::string(57, 'x') + "\r\r"},
        {"64 characters", "Тест " + longest + "x.", small_then_capital, ""},
    };
    expect_reports(cases);
}

// A suggestion needs a look-alike for each letter: "Hope" gives "Норе", but the "l" in "Holy" has
// none and the word is passed over. A Latin neighbour also silences the check, though a block
// marker such as "C>" is no neighbour, so "Hope" before it is still reported. XX and XIX pass as
// Roman numerals; XXXX is not a standard one and is reported.
TEST_F(WordChecks, OfferTheCyrillicLookAlikesOfAnIsolatedLatinWord) {
    const std::vector<word_case> cases = {
        {"an isolated Latin word", "Видях Hope вчера.", latin_lookalike_word,
         "потенциална българска дума с латински букви\rHope -> Норе\r\r"},
        {"two Latin words", "Видях Hope you вчера.", latin_lookalike_word, ""},
        {"a letter without a look-alike", "Видях Holy вчера.", latin_lookalike_word, ""},
        {"i alone", "Той i тя.", latin_lookalike_word,
         "потенциална българска дума с латински букви\ri -> no suggestions\r\r"},
        {"XX", "През XX век.", latin_lookalike_word, ""},
        {"a Roman numeral", "През XIX век.", latin_lookalike_word, ""},
        {"I not after a name", "Дойде I тя.", latin_lookalike_word,
         "потенциална българска дума с латински букви\rI -> no suggestions\r\r"},
        {"no standard numeral", "Видях XXXX вчера.", latin_lookalike_word,
         "потенциална българска дума с латински букви\rXXXX -> ХХХХ\r\r"},
        {"book in capitals", "Видях BOOK вчера.", latin_lookalike_word, ""},
        {"a block marker line", "Текст\rC>\rДруг текст\rC$\rКрай", latin_lookalike_word, ""},
        {"a word before a block marker", "Видях Hope\rC>\rТекст", latin_lookalike_word,
         "потенциална българска дума с латински букви\rHope -> Норе\r\r"},
        {"C without a marker after it", "Витамин C дава сила.", latin_lookalike_word,
         "потенциална българска дума с латински букви\rC -> С\r\r"},
        {"a Latin word with a hyphen", "Видях Me-Too вчера.", latin_lookalike_word, ""},
    };
    expect_reports(cases);
}

TEST_F(WordChecks, MarkWhatTheyFindInTheText) {
    const struct {
        const char* name;
        const char* text;
        category_walk walk;
        // Half open, counted from 0 in the right pane. In "Да на на масата" the two words and the
        // blank between them fill 3 to 7, so the range is 3, 8.
        std::int32_t from, to;  // the marked range
    } cases[] = {
        {"both words of a repeat", "Да на на масата", repeated_word, 3, 8},
        {"the preposition and the first letter", "Да в вода", v_before_v_sound, 3, 6},
        {"the blank and the dot", "Да дума . Край", blank_before_dot, 7, 9},
        {"the separator up to the two dots", "Да дума.. Край", two_dots, 7, 9},
        {"the whole word", "Да пРимер край", small_then_capital, 3, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reporter_context ctx = tokens(c.text);
        write_category(ctx, c.walk(ctx));
        // The positions just outside the range are read too, to catch a mark that is too wide.
        // That is why each text opens with "Да " and goes on after the find: from - 1 and to must
        // both exist.
        EXPECT_NE(right.format_at(c.from - 1).colour, COLOUR_FOUND);
        for (std::int32_t pos = c.from; pos < c.to; ++pos) {
            EXPECT_EQ(right.format_at(pos).colour, COLOUR_FOUND) << pos;
            EXPECT_TRUE(right.format_at(pos).underline) << pos;
        }
        EXPECT_NE(right.format_at(c.to).colour, COLOUR_FOUND);
    }

    // The look-alike check reports its word but leaves the text unmarked, so all 17 positions of
    // the sentence are read.
    reporter_context ctx = tokens("Видях Hope вчера.");
    write_category(ctx, latin_lookalike_word(ctx));
    for (std::int32_t pos = 0; pos < 17; ++pos)
        EXPECT_NE(right.format_at(pos).colour, COLOUR_FOUND) << "nothing is marked: " << pos;
}

// The report shows a blank where the text had a line break, so the colour of the last letter
// before it is what tells the two apart.
TEST_F(WordChecks, ColourTheLastLetterBeforeALineBreakInAPair) {
    const reporter_context ctx = tokens("Беше във\r2010 година.");
    reporter_context writer = ctx;
    write_category(writer, vav_before_other_sound(ctx));
    // Asserted, since the positions below are right only for exactly this report.
    ASSERT_EQ(test::u8(left.text()), "във -> в\rвъв 2010 -> в 2010\r\r");
    // The heading line takes 9 positions, so the pair starts at 9: "ъ" is at 10, the last "в" at
    // 11 in the fault colour, and the number begins at 13.
    const std::int32_t line = units(u"във -> в\r");
    EXPECT_EQ(left.format_at(line + 1).colour, COLOUR_FOUND);
    EXPECT_EQ(left.format_at(line + 2).colour, COLOUR_FAULT_CHAR);
    EXPECT_TRUE(left.format_at(line + 2).bold);
    EXPECT_EQ(left.format_at(line + 4).colour, COLOUR_FOUND);

    // A one-letter word has no letter to spare.
    const reporter_context one = tokens("Скочи в\rвода.");
    reporter_context one_writer = one;
    write_category(one_writer, v_before_v_sound(one));
    // The second report has replaced the first, so positions count from the start of the pane
    // again. The lone "в" at 9 keeps the ordinary colour instead of the fault colour.
    const std::int32_t at = units(u"в -> във\r");
    EXPECT_EQ(left.format_at(at).colour, COLOUR_FOUND);
}

TEST_F(WordChecks, ReturnTheTenCategoriesInTheirOrder) {
    // One fault for each check, arranged so that none sets off another: "Hope" stands between
    // Cyrillic words and so counts as isolated, and "дума ." and "дума.." each belong to one dot
    // check only.
    const reporter_context ctx = tokens(
        "Той има има място в вода и във къща с сестра със брат дума . дума.. ПРИМЕРно пРимер "
        "Hope вчера.");
    const std::vector<punctuation_category> all = word_check_categories(ctx);
    const std::vector<std::string> names = {"повторение на дума",
                                            "в -> във",
                                            "във -> в",
                                            "с -> със",
                                            "със -> с",
                                            "<интервал><точка>",
                                            "<точка><точка>",
                                            "<малка буква><главна буква>",
                                            "<главни букви><малка буква>",
                                            "потенциална българска дума с латински букви"};
    // Asserted because the loop indexes the categories by the number of names and would read past
    // the end of a shorter list.
    ASSERT_EQ(all.size(), names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        EXPECT_EQ(test::u8(all[k].name), names[k]);
        // Exactly one, so a check that also picks up its neighbour's fault fails here even when
        // the names and their order are right.
        EXPECT_EQ(all[k].findings.size(), 1U) << names[k];
    }
}

}  // namespace
