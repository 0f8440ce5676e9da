// SPDX-License-Identifier: GPL-2.0-or-later
// The homograph entries from "роден" to "юнец": names and fixed forms, nouns that what governs
// them decides, and the families the neighbouring words decide, on the start folder the build
// assembles: the entry a word of real text reaches with the window the pass gives it, and whole
// runs of the stressed text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/stress/homograph_dictionary.h"
#include "engine/stress/stress_pass.h"
#include "tests/engine/stressed_run_fixture.h"
#include "tests/support/literals.h"

namespace {

using test::u8_of_cp;

// A word of a text, whether an entry matches it and the form it writes ("" for none).
struct ls_case {
    // The sentence the window is built from. Its punctuation, spacing and letter case are part of
    // the case, so tidying a text may change the outcome it expects.
    const char* text;
    // Spelt with the same capitals as in `text`: "Роман", "роман" and "РОМАН" are separate cases
    // with different outcomes.
    const char* word;
    // The expected return value of `homograph_entries`. True together with an empty `slot` is a
    // valid pair: an entry took the word but chose no form, as for "Роса дойде.". False means that
    // no entry took it, as for "Юнец дойде.".
    bool matched;
    // Compared exactly, so the kind of mark, its place before the vowel and the case of the
    // letters all count: "РОМАН" expects "ром`ан" in small letters, "Роман" expects "Р`оман", and
    // "с'амо" differs from "с`амо".
    const char* slot;
};

class RealHomographLastStretch : public test::StressedRunTest {
protected:
    RealHomographLastStretch() : StressedRunTest("real_homograph_last_stretch") {}

    // The first token spelt like the case's word, taken through the groups before the
    // dictionary as the pass takes it (`adjust` may then change its window), then through the
    // dictionary.
    void expect_entry(const ls_case& c, const std::function<void(stress_window&)>& adjust = {}) {
        // The tests call this helper in loops, where a failure points at the same lines for every
        // row; the text and word in the trace tell which row failed.
        SCOPED_TRACE(std::string(c.text) + " / " + c.word);
        // A new window and frame for each call keep a flag set by `adjust` from reaching the next
        // case.
        stress_window w;
        stress_frame frame;
        // A failed assertion returns from this helper only: the window is not examined any
        // further, and the caller's loop goes on to its next row.
        ASSERT_TRUE(window_before_dictionary(c.text, c.word, w, frame));
        // The default `adjust` is an empty function, which tests false here and would throw if
        // called. The change has to come after the window is filled and before the dictionary
        // reads it.
        if (adjust) adjust(w);
        // This call also writes the slot checked below, so it must come first. As an expectation
        // and not an assertion, it lets the form be compared even when the match is wrong.
        EXPECT_EQ(homograph_entries(w, frame), c.matched);
        EXPECT_EQ(u8_of_cp(w.stress_slot), c.slot);
    }
};

// Neighbouring rows differ in one detail to show what tips the choice. "Роса" after a comma and
// one blank gets "Р`оса", but after two blanks no form; "РОМАН" in an all-capital sentence gets a
// form after "ИСТОРИЧЕСКИ" but none after "ЕДИН".
TEST_F(RealHomographLastStretch, TheSpellingAndThePlaceInTheSentenceTellANameFromAWord) {
    const ls_case cases[] = {
        {"Чета един роман.", "роман", true, "ром`ан"},
        {"ЧЕТА ЕДИН РОМАН.", "РОМАН", true, ""},
        {"ЧЕТА ИСТОРИЧЕСКИ РОМАН.", "РОМАН", true, "ром`ан"},
        {"ЧЕТА РОМАН ЗА ДЕЦА.", "РОМАН", true, "ром`ан"},
        {"Видях Роман вчера.", "Роман", true, "Р`оман"},
        {"Падна утринна роса.", "роса", true, "рос`а"},
        {"Видях я, Роса дойде.", "Роса", true, "Р`оса"},
        {"Видях я,  Роса дойде.", "Роса", true, ""},  // two blanks after the comma
        {"Роса дойде.", "Роса", true, ""},
        {"Това е все таки добре.", "таки", true, "так`и"},
        {"Таки дойде.", "Таки", true, "Т`аки"},
        {"Видях Таки вчера.", "Таки", true, "Т`аки"},
        {"Гледахме ФОРТУНАТА и Хасинта.", "ФОРТУНАТА", true, "Фортун`ата"},
        {"Това е фортуната и Хасинта.", "фортуната", true, "форт`уната"},
        {"ФОРТУНАТА дойде.", "ФОРТУНАТА", true, ""},
        {"Чете Жан-Жак Русо всеки ден.", "Русо", true, "Рус`о"},
        {"Русо дойде.", "Русо", true, ""},
        {"Видях мистър Роси вчера.", "Роси", true, "Р`оси"},
        {"Пътувахме из Русия.", "Русия", true, "Рус`ия"},
        {"Тя е жител на Сите.", "Сите", true, "Сит`е"},
        {"Живея в Станке Димитров.", "Станке", true, "Станк`е"},
        {"Станке дойде.", "Станке", true, ""},  // the entry ends the cascade without a form
        {"Ще дойде младият юнец.", "юнец", true, "юн`ец"},
        {"Юнец дойде.", "Юнец", false, ""},  // the exact entry only
    };
    for (const ls_case& c : cases) expect_entry(c);
}

// These cases need whole runs, because the form of the first word depends on names found later in
// the text.
TEST_F(RealHomographLastStretch, ACountedNameIsANameAtTheSentenceStartOnlyWhenTheTextUsesItTwice) {
    // The only "Роман" opens its sentence, so nothing marks it as a name and the text comes out
    // unchanged.
    EXPECT_EQ(run("Роман дойде. Видях го."), "Роман дойде. Видях го.");
    // Two uses stand inside a sentence, after "Видях" and after the comma. Together they also give
    // the opening "Роман" its form, so all three are marked.
    EXPECT_EQ(run("Роман дойде. Видях Роман и Иван, Роман се смя."),
              "Р`оман дойде. Видях Р`оман и Иван, Р`оман се смя.");
    // The same count for a name stressed on its last vowel.
    EXPECT_EQ(run("Тома дойде. Видях Тома и Иван, Тома се смя."),
              "Том`а дойде. Видях Том`а и Иван, Том`а се смя.");
}

TEST_F(RealHomographLastStretch, TheSignalBeforeOrTheCountChoosesTheFormOfANoun) {
    // Forces the count on, whatever the earlier groups left in the window, and leaves its other
    // signals as they were.
    const auto counted = [](stress_window& w) { w.count_context = true; };
    // Despite the array's name, not all rows expect the definite form: "два ръба" gives the
    // counting form "р`ъба" without the forced flag, and "Видя ръба." gives none.
    const ls_case definite[] = {
        {"Стоеше на ръба.", "ръба", true, "ръб`а"},
        {"Видях два ръба.", "ръба", true, "р`ъба"},
        {"Дойде ми на Ума.", "Ума", true, ""},
        {"Видя ръба.", "ръба", true, ""},
        {"Не загуби ума си.", "ума", true, ""},
        {"Дойде ми на ума.", "ума", true, "ум`а"},
        {"ДОЙДЕ МИ НА УМА.", "УМА", true, ""},  // the definite form is for the small letters only
        {"Той загуби ума и дума.", "ума", true, "`ума"},
        {"Кумова срама е това.", "срама", true, "ср`ама"},
        {"Говорим за срама.", "срама", true, "срам`а"},
    };
    for (const ls_case& c : definite) expect_entry(c);
    expect_entry({"Видях два ръба.", "ръба", true, "р`ъба"}, counted);
    // The capital keeps "на Ума" above without a form, but does not stop the count, which writes
    // "`ума" in small letters.
    expect_entry({"Видях два Ума.", "Ума", true, "`ума"}, counted);
    expect_entry({"Видях два срама.", "срама", true, ""}, counted);  // no counting form
}

// The numeral may stand directly before "сина" or one word further back, as in "Двамата ми сина"
// and "Двамата такива сина". With neither a numeral nor "на", "Видях сина." stays undecided.
TEST_F(RealHomographLastStretch, SonsCountedByANumeralBeforeThem) {
    const ls_case cases[] = {
        {"Двамата ми сина дойдоха.", "сина", true, "с`ина"},
        {"Имам двама сина.", "сина", true, "с`ина"},
        {"Двамата такива сина дойдоха.", "сина", true, "с`ина"},
        {"Писах на сина.", "сина", true, "син`а"},
        {"Видях сина.", "сина", true, ""},
    };
    for (const ls_case& c : cases) expect_entry(c);
}

// A numeral needs support from another word: "отне три часа" and "последните три часа" give
// "ч`аса", "Чакахме три часа." nothing. That word may stand far back: "следващите" is four words
// before "часа" in the "двадесет и четири" row, and the same count without it is undecided. With
// "един", the words "в", "до" and "показваше" lead to "час`а" instead.
TEST_F(RealHomographLastStretch, HoursCountedAgainstTheHourOfTheClock) {
    const ls_case cases[] = {
        {"Пътят отне три часа.", "часа", true, "ч`аса"},
        {"Чакахме последните три часа.", "часа", true, "ч`аса"},
        {"Работихме няколко часа.", "часа", true, "ч`аса"},
        {"Спахме следващите двадесет и четири часа.", "часа", true, "ч`аса"},
        {"Спахме двадесет и четири часа.", "часа", true, ""},
        {"Чакахме три часа.", "часа", true, ""},  // a bare numeral decides nothing
        {"Ела в един часа.", "часа", true, "час`а"},
        {"Ела до един часа.", "часа", true, "час`а"},
        {"Часовникът показваше един часа.", "часа", true, "час`а"},
        {"Видях часа.", "часа", true, ""},
    };
    for (const ls_case& c : cases) expect_entry(c);
}

// For "слепи" the small letter matters, not the place: it matches even as the first word of a
// text, while "Слепи" does not. For "укори" a spaced dash before it gives the verb form, also with
// a capital after a line break, and "Без" gives the noun.
TEST_F(RealHomographLastStretch, APluralOrTheVerbByTheWordBefore) {
    const ls_case cases[] = {
        {"Спомни си за спомени.", "спомени", true, "сп`омени"},
        {"Пред сгради.", "сгради", true, "сгр`ади"},
        {"Те строят сгради.", "сгради", true, ""},
        {"Слепи очи гледат.", "Слепи", false, ""},  // the exact entry only
        {"Той има слепи очи.", "слепи", true, "сл`епи"},
        {"слепи очи гледат.", "слепи", true, "сл`епи"},
        {"Той мълча.\n— Укори го той.", "Укори", true, "укор`и"},
        {"— Хайде — укори го той.", "укори", true, "укор`и"},
        {"Хайде, укори го той.", "укори", true, ""},  // no spaced dash
        {"Той укори детето.", "укори", true, ""},
        {"Без укори.", "укори", true, "`укори"},
        {"Той ще чисти.", "чисти", true, "ч`исти"},
        {"Те размениха удари.", "удари", true, "`удари"},
        {"Имаме три стаи.", "стаи", true, "ст`аи"},
        {"Видяхме стаи.", "стаи", true, ""},
    };
    for (const ls_case& c : cases) expect_entry(c);
}

// Each word also has a bare row, such as "Видях седмица." or "Беше четвърти.", where an entry
// matches but writes no form. These guard against a rule that would decide without an expression
// of time or a following noun.
TEST_F(RealHomographLastStretch, WeeksAndTheFourthInExpressionsOfTime) {
    const ls_case cases[] = {
        {"Остана през цялата седмица.", "седмица", true, "с`едмица"},
        {"Дойде идната седмица.", "седмица", true, "с`едмица"},
        {"Ще прекарам там една седмица.", "седмица", true, "с`едмица"},
        {"Видях седмица.", "седмица", true, ""},
        {"Чакахме в продължение на седмици.", "седмици", true, "с`едмици"},
        {"Видяхме седмици.", "седмици", true, ""},
        {"Това е четвърти клас.", "четвърти", true, "четв`ърти"},
        {"Дойде на четвърти май.", "четвърти", true, "четв`ърти"},
        {"Беше четвърти.", "четвърти", true, ""},
    };
    for (const ls_case& c : cases) expect_entry(c);
}

// "неподготвен" turns "сварен" into "св`арен" directly after it or with one word between. The
// words after "в" matter too: "сварена в неудобно положение" is decided, "сварена в това палто" is
// not, though the same phrase leaves "свари" with "свар`и". The rows for "яка" and "яки" depend on
// the adjective before them instead.
TEST_F(RealHomographLastStretch, CookedOrCaughtUnpreparedByTheWordsAfter) {
    const ls_case cases[] = {
        {"Боб сварен в тенджера.", "сварен", true, "свар`ен"},
        {"Бил сварен неподготвен.", "сварен", true, "св`арен"},
        {"Бил сварен съвсем неподготвен.", "сварен", true, "св`арен"},
        {"Бил сварен.", "сварен", true, ""},
        {"Той го свари в това палто.", "свари", true, "свар`и"},
        {"Беше сварена в това палто.", "сварена", true, ""},
        {"Беше сварена в неудобно положение.", "сварена", true, "св`арена"},
        {"Картофите са сварени в тенджера.", "сварени", true, "свар`ени"},
        {"Сварете вода и сварите картофи.", "сварите", true, "свар`ите"},
        {"Яде свареното пиле.", "свареното", true, "свар`еното"},
        {"Той светил маслото.", "светил", true, "свет`ил"},
        {"Той светил.", "светил", true, ""},
        {"Носеше бяла яка.", "яка", true, "як`а"},
        {"Носеше бели яки.", "яки", true, "як`и"},
        {"Видях яка.", "яка", true, ""},
    };
    for (const ls_case& c : cases) expect_entry(c);
}

// One word can have several outcomes here: "само" gives "с`амо", "сам`о", "с'амо" or nothing,
// depending on the phrase around it. "Скала" after a comma is "Ск`ала", but "Скал`а" once "на
// мъглите" follows. A form may also change a letter, as "света" does in "свет`Ъ".
TEST_F(RealHomographLastStretch, TheWordsAroundDecideTheOtherEntries) {
    const ls_case cases[] = {
        {"Обиколи по света.", "света", true, "свет`Ъ"},
        {"О, света майко!", "света", true, "свет`а"},
        {"Видях света тук.", "света", true, ""},
        {"Тя се стара.", "стара", true, ""},
        {"Тя стара се.", "стара", true, ""},
        {"Къщата е стара.", "стара", true, "ст`ара"},
        {"Той е шофьор на такси.", "такси", true, "такс`и"},
        {"Плащаме данъци и такси.", "такси", true, "т`акси"},
        {"Видях такси.", "такси", true, ""},
        {"Идвам. Скала е далеч.", "Скала", true, ""},
        {"Видях я, Скала е далеч.", "Скала", true, "Ск`ала"},
        {"Видях я, Скала на мъглите е далеч.", "Скала", true, "Скал`а"},
        {"Видях подводна скала.", "скала", true, "скал`а"},
        {"Той е не само умен, но и добър.", "само", true, "с`амо"},
        {"Стана само по себе си.", "само", true, "сам`о"},
        {"Стана от само себе си.", "само", true, "с'амо"},
        {"Видях само него.", "само", true, ""},
        {"Спряха тока вчера.", "тока", true, "т`ока"},
        {"Пусна тока.", "тока", true, "т`ока"},
        {"Бяха облечени в черни трика.", "трика", true, "трик`а"},
        {"Видях трика.", "трика", true, ""},
        {"Ние бяхме чували това.", "чували", true, "ч`ували"},
        {"Ние сме чували.", "чували", true, "ч`ували"},
        {"Преди сме чували това.", "чували", true, "ч`ували"},  // "преди" is no verb here
        {"Носили сме чували.", "чували", true, ""},             // sacks carried
        {"Носеше чувал с картофи.", "чувал", true, "чув`ал"},
        {"Чух шума на морето.", "шума", true, "шум`а"},
        {"Имаме тази школа.", "школа", true, "шк`ола"},
        {"Той е роден град.", "роден", true, "р`оден"},
        {"Говореше по уличен телефон.", "уличен", true, "`уличен"},
        {"Той е уличен в измама.", "уличен", true, "улич`ен"},
    };
    for (const ls_case& c : cases) expect_entry(c);
}

// The same sentences appear as rows above. Here the full output is compared, so a lost form, a
// mark on a neighbouring word or changed punctuation would fail as well.
TEST_F(RealHomographLastStretch, WholeRunsOfTheStressedText) {
    EXPECT_EQ(run("Пътят отне три часа."), "Пътят отне три ч`аса.");
    EXPECT_EQ(run("Двамата ми сина дойдоха."), "Двамата ми с`ина дойдоха.");
    EXPECT_EQ(run("Картофите са сварени в тенджера."), "Картофите са свар`ени в тенджера.");
    EXPECT_EQ(run("Той е шофьор на такси."), "Той е шофьор на такс`и.");
}

}  // namespace
