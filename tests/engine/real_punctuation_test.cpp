// SPDX-License-Identifier: GPL-2.0-or-later
// The punctuation phase of a full check on the start folder the build assembles, with the
// start-up options: a paragraph of correct everyday sentences with a few planted errors gets
// exactly the findings of the planted errors the phase knows how to find, and nothing else.
#include <gtest/gtest.h>

#include <string>

#include "engine/punctuation/phase_f.h"
#include "engine/translate_text.h"
#include "platform/memory_pane.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/literals.h"

namespace {

class RealPunctuation : public test::RealReporterTest {
protected:
    // The part of the report the punctuation phase wrote for the text, without the empty lines
    // that open it, in UTF-8.
    std::string punctuation_report(std::string_view utf8) {
        source_.set_text(test::u16(utf8));
        std::string buffer;
        translate_text(&source_, &report_, nullptr, buffer, 0, nullptr, nullptr, 0, "", text_pane_);
        if (gl_punctuation_report_start < 0) return "(the phase did not run)";
        std::string phase =
            test::u8(report_.text().substr(static_cast<std::size_t>(gl_punctuation_report_start)));
        phase.erase(0, phase.find_first_not_of('\r'));
        return phase;
    }
};

// The planted errors: no comma before «че», «защото» and «за да»; a short article opening a
// sentence; «с» before «7»; a doubled word. The categories find them all, in the phase's order.
TEST_F(RealPunctuation, ACorrectParagraphWithPlantedErrorsGetsOnlyTheirFindings) {
    const std::string text =
        "Вчера сутринта отидохме на пазара с приятели. Той каза че ще дойде по-късно. Останахме "
        "вкъщи защото валеше силно. Станахме рано за да хванем първия влак. Отбора спечели. "
        "Дойдоха с 7 души на срещата. Оставих книгата на на масата в кухнята. Времето днес е "
        "хубаво и слънчево.";
    EXPECT_EQ(punctuation_report(text),
              "ПУНКТУАЦИОННИ И ДРУГИ ГРЕШКИ:\r\r"
              "непълен член в начало на изречение (невинаги е грешка!)\r"
              "Отбора спечели -> Отборът спечели\r\r"
              "повторение на дума\rна на -> на | на, на\r\r"
              "с -> със\rс 7 -> със 7\r\r"
              "потенциално пропуснати запетаи (невинаги е вярно!)\r"
              "каза че -> каза, че\rвкъщи защото -> вкъщи, защото\rрано за да -> рано, за да\r\r");
}

// Correct sentences of the kinds the categories built so far look at get nothing but the em dash,
// which outside novel mode every text gets reported with its shorter dashes as alternatives.
TEST_F(RealPunctuation, CorrectSentencesGetNoFindingsButTheEmDash) {
    const std::string text =
        "Отборът спечели мача. На стола е оставил палтото си. Първия ден беше трудно. "
        "Каза, че ще дойде — и дойде. „Добре“, отвърна тя. Чакахме… и чакахме. "
        "По-добре късно, отколкото никога.";
    EXPECT_EQ(punctuation_report(text),
              "ПУНКТУАЦИОННИ И ДРУГИ ГРЕШКИ:\r\rm-тире  1\r— -> - | – (ndash)\r\r");
}

// Correct sentences that read like a slip to a check that takes a word in a class it does not
// have here, each beside its twin, a real slip of the same category that is still found.
TEST_F(RealPunctuation, WordsReadInTheirRightClassGiveNoFindingTheirTwinsStillDo) {
    struct Case {
        const char* text;
        const char* finding;  // a line of the report, or the words no line may hold
        bool found;
    };
    const Case cases[] = {
        // A name or a noun of another gender at a sentence start is no masculine noun.
        {"Русия започва преговори с Китай.", "Русият", false},
        {"Елена каза, че ще дойде утре.", "Еленът", false},
        {"Кариера е това, което иска.", "Кариерът", false},
        {"Президента дойде рано.", "Президента дойде -> Президентът дойде", true},
        // The neuter form without the article is the adverb; a form of two readings agrees by
        // either.
        {"Тя прочете бързо вестника.", "бързо вестника", false},
        {"Той покорно приема съдбата си.", "покорно приема", false},
        {"Стоките идват от трети страни.", "трети страни", false},
        {"Имаме ценови бум.", "ценови бум", false},
        {"Видяхме красивата момче.", "красивата момче -> no suggestions", true},
        {"Видяхме новото къща.", "новото къща -> no suggestions", true},
        // A noun of common gender with a masculine adjective; a holy book's name.
        {"Договорът е с фирма, свързана с негов роднина.", "негов роднина", false},
        {"Договорът е с фирма, свързана с негов сестра.", "негов сестра -> no suggestions", true},
        {"Вкъщи пазят семейна Библия.", "Библия", false},
        {"Вкъщи пазят семейна Книга.",
         "семейна Книга -> семейна. Книга | семейна! Книга | семейна книга", true},
        // The polite "you" of a letter; a participle that follows a noun or a comma.
        {"Благодарим Ви за писмото и за Вашата помощ.", "Ви", false},
        {"Показва се прозорец искащ потвърждение.", "искащ", false},
        {"Обектът, отговарящ за него, е активен.", "отговарящ", false},
        // A ruler's numeral after a name is no Latin letter typed for a Cyrillic one.
        {"Цар Борис I прие християнството.", "I -> no suggestions", false},
        {"Дойде I тя.", "I -> no suggestions", true},
        // A clause that opens with an adverb after a comma has its comma.
        {"Това е закон, специално за който се говори много.", "специално за който", false},
        {"Ще дойда, веднага щом мога.", "веднага щом", false},
        {"Веднага щом дойде, ще тръгнем.", "Веднага щом", false},
        {"Мисля че идва.", "Мисля че -> Мисля, че", true},
        {"Говорихме за закона за който всички питат.", "закона за който -> закона, за който", true},
    };
    for (const Case& c : cases) {
        const std::string report = punctuation_report(c.text);
        EXPECT_EQ(report.find(std::string(c.finding) + "\r") != std::string::npos ||
                      (!c.found && report.find(c.finding) != std::string::npos),
                  c.found)
            << c.text << "\n"
            << report;
    }
}

// An abbreviation of the main list keeps its full stop, which then ends no sentence: the small
// letter after it is right. After a word that is no abbreviation the same small letter is reported.
TEST_F(RealPunctuation, ASmallLetterAfterAnAbbreviationIsNoSentenceStart) {
    const struct {
        const char* name;
        const char* text;
        const char* report;
    } cases[] = {
        {"this year", "През т.г. са внесени повече данъци.", ""},
        {"last year", "Спрямо м.г. приходите растат.", ""},
        {"this month", "До края на т.м. ще има решение.", ""},
        {"leva", "Дадоха 5 млн. лв. за ремонта.", ""},
        {"no abbreviation", "Дойде краят. са внесени.",
         "<точка><интервал><малка буква>\r. са -> . Са |  са | , са | . — са\r\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string report(c.report);
        EXPECT_EQ(punctuation_report(c.text),
                  report.empty() ? "" : "ПУНКТУАЦИОННИ И ДРУГИ ГРЕШКИ:\r\r" + report);
    }
}

}  // namespace
