// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/word_store.h"
#include "stress/context/phrase_stress.h"
#include "tests/stress/context/phrase_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;

class CliticRules : public test::PhraseTest {};

struct clitic_case {
    const char* phrase;
    const char* expected;
    unsigned bits;
};

void check(const test::PhraseTest::result& r, const clitic_case& c) {
    EXPECT_EQ(r.text, c.expected);
    EXPECT_EQ(r.bits, c.bits) << std::hex << r.bits;
}

TEST_F(CliticRules, FirstPassAndDefaults) {
    const clitic_case cases[] = {
        // "да": stressed last and before an adverb, open before a verb.
        {"да", "д`а", 0},
        {"оук да", "оук д`а", 0},
        {"да много", "д`а много", 0},
        {"да чета", "дЪ четЪ", 0},
        // "на": before "ти" unstressed, before "му" stressed, both marked; last stressed.
        {"на ти", "на ти", PHRASE_NA_PRONOUN | PHRASE_TI_OPEN},
        {"на му", "н`а му", PHRASE_NA_PRONOUN},
        {"оук на", "оук н`а", 0},
        // "в" is devoiced before a vowel or a mark, not before a voiced consonant.
        {"в окото", "ф окото", 0},
        {"в `окото", "ф `окото", 0},
        {"в гората", "в горатЪ", 0},
        {"във вода", "във водЪ", 0},
        {"във сок", "въф сок", 0},
        // "аз съм" is one spoken word; "съм" writes nothing.
        {"аз съм", "`асъм", 0},
        {"аз съм тук", "`асъм тук", 0},
        // "По" after "Алан" once, even where the next word would have stressed it.
        {"Алан По", "алан П`о", 0},
        {"Алан По ще", "алан П`о ще", PHRASE_SHTE},
        {"по ще", "п`о ще", PHRASE_SHTE},
        {"по му назад", "п`о му назат", 0},
        {"по чета", "п`о четЪ", 0},
        {"по мост", "по мост", 0},
        // "край" before a preposition is written once and decided.
        {"край пред мост", "кр`ай пред мост", 0},
        {"край мост", "край мост", PHRASE_KRAI_OPEN},
        {"оук край", "оук кр`ай", 0},
        // "под": by the next word's first letter; last "п`от".
        {"под масата", "под масатЪ", PHRASE_POD},
        {"под кедъра", "пот кедърЪ", PHRASE_POD},
        {"под Щита", "пот щитЪ", PHRASE_POD},
        {"оук под", "оук п`от", 0},
        // "Си" with two letter names; lower-case "си" is no trigger, "би" needs a capital.
        {"Си Ен Ен", "С`и ен ен", 0},
        {"Си Би Си", "С`и би си", 0},
        {"Си би си", "си би си", 0},
        {"си Ен Ен", "си ен ен", 0},
        // "не" before "съм": the clitic takes the stress, also in the misspelling "сьм".
        {"не съм", "не с`ъм", 0},
        {"не сьм", "не с`ъм", 0},
        {"не са", "не с`Ъ", 0},
        {"не го", "не г`о", 0},
        {"едва ли не го", "едвЪ ли н`е го", 0},
        // "не" before a participle is spoken unstressed, as typed.
        {"не прочетен", "не прочетен", 0},
        {"Не прочетен", "Не прочетен", 0},
        {"не чета", "не четЪ", 0},
        {"не ти", "не т`и", PHRASE_NE_OPEN},
        {"не мост", "не мост", PHRASE_NE_OPEN},
        {"оук не", "оук н`е", 0},
        // "ти" and "те".
        {"ти", "т`и", 0},
        {"ти чета", "ти четЪ", PHRASE_TI_OPEN},
        {"те", "т`е", 0},
        {"оук те", "оук те", PHRASE_TE_OPEN},
        // "ще".
        {"да ще", "дЪ щ`е", PHRASE_SHTE},
        {"ще", "ще", PHRASE_SHTE},
        // "без".
        {"без много", "б`ез много", PHRASE_BEZ},
        {"без да", "б`ез д'а", 0},
        {"пет без пет", "пет бес пет", 0},
        {"оук без мост", "оук бес мост", PHRASE_BEZ},
        // "й" after "не" is stressed.
        {"не й", "не `и", 0},
        {"оук й", "оук и", 0},
        // The "де" and "ле" families.
        {"де да", "д`е д'а", 0},
        {"оук де", "оук де", PHRASE_DE_FAMILY},
        {"Ди Стефано", "Ди стефано", 0},
        {"Ди", "Д`и", PHRASE_DE_FAMILY},
        {"ле", "ле", PHRASE_LE_FAMILY},
        {"Ли", "Л`и", 0},
        {"щат", "щат", PHRASE_SHTAT},
        {"да щат", "дЪ щ`Ът", 0},
        // Set phrases and names of the table.
        {"Али Баба", "али Баб`а", 0},
        {"али баба", "али бабЪ", 0},
        {"имения ден", "`имениЙЪ ден", 0},
        {"имения ми ден", "`имениЙЪ ми ден", 0},
        {"Тадж Махал", "тадш Мах`ал", 0},
        {"Дейли Телеграф", "дейли Т`елегр'аф", 0},
        {"Ела Фицджералд", "`Ела фицджералт", 0},
        {"допреди да", "допред`и д'а", 0},
        {"допреди мост", "допреди мост", 0},
        {"около ти", "`около ти", PHRASE_TI_OPEN},
        {"срещу му", "срещ`у му", 0},
        {"добър ден", "д`обър ден", 0},
    };
    for (const clitic_case& c : cases) {
        SCOPED_TRACE(c.phrase);
        check(stress(c.phrase), c);
    }
}

TEST_F(CliticRules, ListsOfTheRules) {
    lists_.put(LIST_B_BULGARIAN_192_VERB, {{"заедно", "заедно"}, {"освен", "освен"}});
    lists_.put(LIST_B_STR_AUTO_TE_0, {{"видях", "в`идях"}});
    lists_.put(LIST_B_BULGARIAN, {{"мост", "1"}});
    const clitic_case cases[] = {
        // "не" before a known word that is no verb.
        {"не мост", "н`е мост", 0},
        {"заедно над", "заедно н`ад", 0},
        {"освен над", "освен над", 0},
        // "те" first: stressed unless the next word makes it "you" or is a verb.
        {"те мост", "т`е мост", 0},
        {"те видях", "те видях", PHRASE_TE_OPEN},
        {"те чета", "те четЪ", PHRASE_TE_OPEN},
    };
    for (const clitic_case& c : cases) {
        SCOPED_TRACE(c.phrase);
        check(stress(c.phrase), c);
    }
}

}  // namespace
