// SPDX-License-Identifier: GPL-2.0-or-later
// The word-form checks of the punctuation phase on the start folder the build assembles: they read
// the real morphology and the real word lists.
#include "engine/punctuation/word_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/finding_colour.h"
#include "engine/token_checks.h"
#include "engine/translate_text.h"
#include "foundation/base/options.h"
#include "foundation/store/word_store.h"
#include "morphology/comparatives.h"
#include "platform/memory_backend.h"
#include "platform/memory_pane.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/literals.h"

namespace {

using test::u16;

// A row only points at its texts and does not own them. The rows that build their report with
// std::string(...).append(...).c_str() point into temporaries, which live until the end of the
// full expression. Such a row therefore has to stand inside the expect_lists call itself, not in a
// vector declared before it.
struct forms_case {
    const char* name;
    const char* text;
    const char* report;  // what the check writes, UTF-8, "\r" for a line end
};

// The list checks write into report_, so the helpers compare the whole text of that pane: a
// surplus line end or heading fails a row just as a missing entry does. A row that expects ""
// after one that wrote something also relies on context() leaving no text of the earlier row in
// the report.
class RealWordForms : public test::RealReporterTest {
protected:
    // What the list check writes for the text, in UTF-8.
    std::string list(int (*check)(const reporter_context&), std::string_view utf8) {
        // The number the check returns is dropped; only the text that reached the report counts.
        check(context(utf8));
        return test::u8(report_.text());
    }

    // EXPECT_EQ does not stop the loop, so one run shows each failing row, under the name that
    // SCOPED_TRACE gives it.
    void expect_lists(int (*check)(const reporter_context&), const std::vector<forms_case>& cases) {
        for (const forms_case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(list(check, c.text), c.report) << c.text;
        }
    }

    // Where the UTF-8 word first stands in the checked text.
    std::int32_t at(std::string_view word) const {
        // The offset counts UTF-16 units, as the pane's text does, not UTF-8 bytes: "иван" in
        // "Видях иван вчера." stands at 6. A word that is not there would come out as -1, so ask
        // only for a word of the text checked last.
        return static_cast<std::int32_t>(source_.text().find(u16(word)));
    }
};

// The heading over a single entry. Both line ends belong to it, so the expected entry can be
// appended directly and its first character stands at the heading's length.
constexpr const char* COMPARATIVE_ONE =
    "\rсравнителна или превъзходна степен без тире (невинаги е вярно!)\r";
// The heading over several different entries when none of them repeats; a repeat brings a heading
// with counts instead.
constexpr const char* COMPARATIVES =
    "\rсравнителни или превъзходни степени без тире (невинаги е вярно!)\r";

// This check returns findings instead of writing a list, so the table holds the joined parts of a
// finding, one line for each. "иВАН" is offered as "Иван": the first letter is raised and the
// others are lowered. A word that also has a common reading, such as "дом", gives no finding.
TEST_F(RealWordForms, AWordKnownOnlyAsANameIsOfferedWithACapital) {
    const struct {
        const char* name;
        const char* text;
        const char* found;
    } cases[] = {
        {"a first name", "Видях иван вчера.", "иван -> Иван\n"},
        {"written right", "Видях Иван вчера.", ""},
        {"a common word", "Видях дом вчера.", ""},
        {"d' and a capital", "Видях д'Артанян вчера.", ""},
        {"the rest made small", "Видях иВАН вчера.", "иВАН -> Иван\n"},
        {"a month is a common noun", "През януари валя, а през декември не.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string found;
        // The loop's reference to the findings member keeps the returned category alive until the
        // last finding is read.
        for (const punctuation_finding& f : proper_name_small_letter(context(c.text)).findings) {
            for (const finding_part& p : f.parts) found += test::u8_of_cp(p.text);
            found += "\n";
        }
        EXPECT_EQ(found, c.found);
    }
    // The table above compares words only. From here on the formats matter too, so colouring is
    // switched on before the context is built and the category is written.
    gl_TEXT_COLORING = 1;
    reporter_context ctx = context("Видях иван вчера.");
    write_category(ctx, proper_name_small_letter(ctx));
    EXPECT_EQ(test::u8(report_.text()), "собствено име с малка буква\rиван -> Иван\r\r");
    const platform::CharFormat first = source_.format_at(at("иван"));
    EXPECT_EQ(first.colour, COLOUR_FOUND);
    EXPECT_TRUE(first.underline);
    // The underline covers just the letter to be changed: "иван" starts at 6, so 6 is underlined
    // and 7 is not, while the finding colour is tested on the first letter.
    EXPECT_FALSE(source_.format_at(at("иван") + 1).underline);
}

TEST_F(RealWordForms, PoAndNaiApartFromAComparativeAreListedWithTheHyphen) {
    // Needed for the rows with "по"; "най" is reported without this switch as well, as the end of
    // the test shows.
    gl_FIND_PO_NAI = 1;
    // The rows come in near pairs that fix the border between the prefix and the preposition.
    // "по\rдобър" is listed, with a blank in place of the line break, but "по, добър" is not. "по
    // бойното поле" is exempt as a phrase, while "по бойното" at the end of the text is listed.
    // "по косата" passes as a noun, yet "по правата линия" is listed because a noun follows the
    // adjective.
    expect_lists(
        write_comparatives_without_hyphen,
        {
            {"по", "Той е по добър.",
             std::string(COMPARATIVE_ONE).append("по добър -> по-добър\r\r").c_str()},
            {"най", "Той е най добрият.",
             std::string(COMPARATIVE_ONE).append("най добрият -> най-добрият\r\r").c_str()},
            {"written right", "Той е по-добър.", ""},
            {"a noun", "Вървя по пътя.", ""},
            {"a line break is white", "Той е по\rдобър.",
             std::string(COMPARATIVE_ONE).append("по добър -> по-добър\r\r").c_str()},
            {"a comma is not", "Той е по, добър.", ""},
            {"a fixed phrase", "Вървяха по бойното поле.", ""},
            {"a fixed phrase at the text's end is no phrase", "по бойното",
             std::string(COMPARATIVE_ONE).append("по бойното -> по-бойното\r\r").c_str()},
            {"distributive по", "Дадоха им по много пари.", ""},
            {"distributive по before a word that compares", "Дадоха им по малко.", ""},
            {"distributive по before the numeral one", "Дадоха им по едно.", ""},
            {"по before a relative adjective in -ски", "Получиха пари по европейски програми.", ""},
            {"по before a manner adverb in -ски", "Говореше по приятелски.", ""},
            {"an ordinal", "Тръгнахме по първия път.", ""},
            {"a relative adjective", "Съдят по българските закони.", ""},
            {"a noun that is also an adjective", "Прокара ръка по косата на детето.", ""},
            {"the adjective reading before a noun", "Вървяха по правата линия.",
             std::string(COMPARATIVE_ONE).append("по правата -> по-правата\r\r").c_str()},
            {"a relative adjective of the agenda", "Точката е по дневния ред.", ""},
            {"another", "Направиха го по друг начин.", ""},
            {"an adverb of degree", "Говореше по съвсем друг начин.", ""},
            {"a name inside the sentence", "Пари по Оперативна програма и по Южното Черноморие.",
             ""},
            {"a capitalised по keeps a small comparative", "По добрата книга е тази.",
             std::string(COMPARATIVE_ONE).append("По добрата -> По-добрата\r\r").c_str()},
        });
    // No pattern of the fixed phrases is malformed: none shows its box when all are tried.
    EXPECT_TRUE(platform::memory_backend().modal_captions().empty());
    // Switching the option off silences "по" but leaves "най", so the same two sentences now give
    // one list and one empty report.
    gl_FIND_PO_NAI = 0;
    EXPECT_EQ(list(write_comparatives_without_hyphen, "Той е по добър."), "");
    EXPECT_EQ(list(write_comparatives_without_hyphen, "Той е най добрият."),
              std::string(COMPARATIVE_ONE) + "най добрият -> най-добрият\r\r");
}

TEST_F(RealWordForms, TheComparativeListIsNumberedFromFourEntriesAndCountedWhenOneRepeats) {
    gl_FIND_PO_NAI = 1;
    // Three entries stay without numbers. They are listed in alphabetical order, not in that of
    // the text: "по бърз" comes before "по добър".
    EXPECT_EQ(list(write_comparatives_without_hyphen, "по добър, по бърз, по тих."),
              std::string(COMPARATIVES) +
                  "по бърз -> по-бърз\rпо добър -> по-добър\rпо тих -> по-тих\r\r");
    // The fourth entry brings the numbers 1 to 4, still in alphabetical order, so "по нов", last
    // in the text, becomes number 3.
    EXPECT_EQ(list(write_comparatives_without_hyphen, "по добър, по бърз, по тих, по нов."),
              std::string(COMPARATIVES) +
                  "1. по бърз -> по-бърз\r2. по добър -> по-добър\r3. по нов -> по-нов\r"
                  "4. по тих -> по-тих\r\r");
    // One repeat changes the layout: the heading gives 2 different entries and 3 occurrences, and
    // each entry carries its own count. "по тих" with 2 now stands before "по добър" with 1,
    // against the alphabet.
    EXPECT_EQ(list(write_comparatives_without_hyphen, "по тих, по добър, по тих."),
              "\r2 сравнителни или превъзходни степени без тире (невинаги е вярно!) (3 "
              "срещания):\r\rпо тих  2 -> по-тих\rпо добър  1 -> по-добър\r\r");
    // A capitalised entry stands out.
    list(write_comparatives_without_hyphen, "По добър е.");
    // The heading's length in UTF-16 units, with both its line ends, is the index of the entry's
    // first character.
    const auto line = static_cast<std::int32_t>(u16(COMPARATIVE_ONE).size());
    EXPECT_EQ(report_.format_at(line), (platform::CharFormat{COLOUR_UNKNOWN_NAME, true, false}));
}

// Each word of the list follows "по" as a preposition or a particle although its word class could
// take the prefix: a word that fails the comparison test anyway does not belong there.
TEST_F(RealWordForms, EveryWordAfterWhichPoIsNoComparativeCouldOtherwiseTakeThePrefix) {
    const b_glob_rec& d = descriptor(LIST_B_BULGARIAN_PO_NAI);
    // An empty list would let the loop below pass without testing a single word, so the test stops
    // here in that case.
    ASSERT_GT(d.count, 0);
    for (std::int32_t i = 0; i < d.count; ++i) {
        // The key is already in the program's own code page and goes to both lookups as it is; it
        // is converted to UTF-8 only for the failure message.
        const std::string_view w(d.items[i].key);
        EXPECT_EQ(passes_comparison_test(w), 1) << test::u8_of_cp(w);
        EXPECT_TRUE(list_holds(LIST_B_BULGARIAN, w)) << test::u8_of_cp(w);
    }
}

// The rows show what clears a participle. A masculine noun it can describe does, as in "постоянно
// действащ орган", even with an adjective between them. A feminine noun does not, since "гледащ
// книга" does not agree. After "Ти" even the masculine "филм" does not help, and the word is
// listed.
TEST_F(RealWordForms, AParticipleInShtThatMayStandForAVerbInShIsListed) {
    gl_FIND_SHT_SH = 1;
    constexpr const char* ONE = "\rпотенциална грешка: щ -> ш (причастие вместо глагол)\r";
    expect_lists(write_sht_for_sh,
                 {
                     {"after да", "Искам да гледащ.",
                      std::string(ONE).append("гледащ -> гледаш\r\r").c_str()},
                     {"after a pronoun", "Ти гледащ.",
                      std::string(ONE).append("гледащ -> гледаш\r\r").c_str()},
                     {"after a preposition", "Говорихме за гледащ човек.", ""},
                     {"after на", "Книгата на гледащ човек.", ""},
                     {"after един", "Видях един гледащ човек.", ""},
                     {"the attribute of its noun", "Създадоха постоянно действащ орган.", ""},
                     {"before an adjective and its noun",
                      "Браншът е постоянно действащ консултативен орган.", ""},
                     {"no noun after it", "Той постоянно гледащ.",
                      std::string(ONE).append("гледащ -> гледаш\r\r").c_str()},
                     {"after ти before a noun", "Ти гледащ филм.",
                      std::string(ONE).append("гледащ -> гледаш\r\r").c_str()},
                     {"before a feminine noun", "Той постоянно гледащ книга.",
                      std::string(ONE).append("гледащ -> гледаш\r\r").c_str()},
                 });
    // Being listed and being coloured are separate results: both sentences below are listed in the
    // table above, but only the one with "да" has its word coloured in the checked text.
    gl_TEXT_COLORING = 1;
    list(write_sht_for_sh, "Искам да гледащ.");
    EXPECT_EQ(source_.format_at(at("гледащ")).colour, COLOUR_FOUND);
    list(write_sht_for_sh, "Ти гледащ.");
    EXPECT_NE(source_.format_at(at("гледащ")).colour, COLOUR_FOUND) << "only after да is it sure";
    // With the option off, the sentence that is surest to be listed gives an empty report.
    gl_FIND_SHT_SH = 0;
    EXPECT_EQ(list(write_sht_for_sh, "Искам да гледащ."), "");
}

TEST_F(RealWordForms, AVerbInShThatMayStandForAParticipleIsASummary) {
    gl_FIND_SH_SHT = 1;
    // The switch is on to show that the summary does not follow it: its single entry is still
    // numbered "1." and counted.
    gl_MISSING_LIST_IS_NOT_NUMBERED = 1;
    // "пишеш" is listed only where nothing around it supports the verb: "Ти", "да" or a following
    // "ли" each clears it. "наш" also ends in "ш" but is no verb, so the ending alone is not
    // enough.
    expect_lists(write_sh_for_sht,
                 {
                     {"one entry numbered and counted", "Видях пишеш човек.",
                      "\rОБОБЩЕНИЕ НА 1 ПОТЕНЦИАЛНИ ГРЕШКИ: Ш -> Щ (1 срещания):\r\r"
                      "1. пишеш  1 -> пишещ\r\r"},
                     {"after a short pronoun", "Ти пишеш писмо.", ""},
                     {"after да", "Той иска да пишеш.", ""},
                     {"before ли", "Видях пишеш ли.", ""},
                     {"no verb", "Видях наш човек.", ""},
                 });
    gl_FIND_SH_SHT = 0;
    EXPECT_EQ(list(write_sh_for_sht, "Видях пишеш човек."), "");
}

}  // namespace

namespace {

// The word forms come after the line edges and before the split words, and both need the
// Bulgarian dictionary.
TEST_F(RealWordForms, AFullCheckReportsWordFormsThenSplitWordsOnlyWithTheBulgarianDictionary) {
    // Runs the whole check and returns its report. The text holds one fault for each of the two
    // steps, "иван" and "дом ашен", and the report is emptied first so that the second run cannot
    // be judged by lines of the first.
    const auto report = [&] {
        source_.set_text(u16("Видях иван и дом ашен вчера."));
        report_.set_text(u"");
        std::string buffer;
        translate_text(&source_, &report_, nullptr, buffer, 0, nullptr, nullptr, 0, "", text_pane_);
        return test::u8(report_.text());
    };
    const std::string with = report();
    const std::size_t name = with.find("собствено име с малка буква\rиван -> Иван\r");
    const std::size_t split = with.find("дом ашен -> домашен\r");
    // Both positions must be real before they are compared: npos is the largest value, so a
    // missing split word would otherwise pass as coming later.
    ASSERT_NE(name, std::string::npos) << with;
    ASSERT_NE(split, std::string::npos) << with;
    EXPECT_LT(name, split);
    // The option is cleared only after the first report has been taken, so the two runs differ in
    // nothing else that the test sets.
    OP[OPT_LOAD_BG].value = 0;
    const std::string without = report();
    EXPECT_EQ(without.find("иван -> Иван"), std::string::npos) << without;
    EXPECT_EQ(without.find("дом ашен"), std::string::npos) << without;
}

}  // namespace
