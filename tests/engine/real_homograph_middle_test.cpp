// SPDX-License-Identifier: GPL-2.0-or-later
// The homograph entries from "моравец" to "рода": names told by their spelling case, verb pairs,
// verbs of saying and undecided words, nouns after a preposition and the words the phrase around
// them decides, on the start folder the build assembles: the entry a word of real text reaches
// with the window the pass gives it, and whole runs of the stressed text.
#include <gtest/gtest.h>

#include <string>

#include "engine/stress/homograph_dictionary.h"
#include "engine/stress/stress_pass.h"
#include "tests/engine/stressed_run_fixture.h"
#include "tests/support/literals.h"

namespace {

using test::u8_of_cp;

// Each test feeds a sentence to the entries and reads what they leave in w_ and frame_. In the
// expected forms the backtick stands before the stressed vowel, the apostrophe marks the weak
// stress, and a capital "Ъ" at the end of a small-letter form is the reduced vowel.
class RealHomographMiddle : public test::StressedRunTest {
protected:
    RealHomographMiddle() : StressedRunTest("real_homograph_middle") {}
};

// Most words come in near-identical sentences that differ in one thing: the case of the word, its
// place in the sentence or one neighbour. "Поля", for example, is left open when it opens a
// sentence, is the name after "Видях", and takes the other stress after "из".
TEST_F(RealHomographMiddle, ANameIsToldByItsSpellingAndItsPlaceInTheSentence) {
    // A row holds the text, the word looked at, whether an entry takes the word, and the form
    // expected in the slot. True with an empty form is a result of its own: the entry was reached
    // and left the choice open. "МУСА" in capitals is the contrast, since no entry takes it.
    expect_entries({
        // The start of the text has no separator: not inside a sentence.
        {"Муса дойде.", "Муса", true, ""},
        {"Видях го, Муса дойде.", "Муса", true, "Мус`а"},
        {"Ядохме муса.", "муса", true, "м`уса"},
        // Two blanks are no plain separator.
        {"Видях  Муса вчера.", "Муса", true, ""},
        {"Видях МУСА вчера.", "МУСА", false, ""},
        // A sentence start: the name only when the text has it twice inside sentences.
        {"Мърси дойде.", "Мърси", true, ""},
        {"Мърси дойде. Видях Мърси и Иван, Мърси се смя.", "Мърси", true, "М`ърси"},
        {"Видях Мърси вчера.", "Мърси", true, "М`ърси"},
        {"Казах мърси.", "мърси", true, "мърс`и"},
        // Capitals reach the any-case entry: only its neighbours make them the name.
        {"Живеехме в ЮЖНА МОРАВИЯ.", "МОРАВИЯ", true, "Мор`авия"},
        {"Живеехме в МОРАВИЯ.", "МОРАВИЯ", true, ""},
        {"Живеехме в Моравия.", "Моравия", true, "Мор`авия"},
        {"Една моравия.", "моравия", true, "м`оравия"},
        // iz3 wants a white separator after "ГОРИ".
        {"Тичахме ПО ПОЛЯ И ГОРИ цял ден.", "ПОЛЯ", true, "пол`я"},
        {"Видях Поля вчера.", "Поля", true, "П`оля"},
        {"Тичахме из поля.", "поля", true, "пол`я"},
        {"Поля дойде.", "Поля", true, ""},
        // "Попи" opening a sentence: the verb before its object, else the counted name.
        {"Попи сълзите си.", "Попи", true, "поп`и"},
        {"Попи го с кърпа.", "Попи", true, "поп`и"},
        {"Попи дойде.", "Попи", true, ""},
        {"Попи дойде. Видях Попи и Иван, Попи се смя.", "Попи", true, "П`опи"},
        {"Видях Попи вчера.", "Попи", true, "П`опи"},
        {"Имаме привит драйв.", "привит", true, "Пр`ивит"},
        {"ПРИВИТ ДРАЙВ.", "ПРИВИТ", true, "Пр`ивит"},
        {"Клонът е привит.", "привит", true, "прив`ит"},
        {"Видях Привит вчера.", "Привит", true, "Пр`ивит"},
        {"Неофит Рилски учеше.", "Неофит", true, "Не`офит"},
        {"Никола Вапцаров пише.", "Никола", true, "Ник`ола"},
        {"Никола Саркози говори.", "Никола", true, "Никол`а"},
        {"Никола дойде.", "Никола", true, ""},
        {"Едно пале лае.", "пале", true, ""},
        {"Видях Пале Роял вчера.", "Пале", true, "Пал`е"},
        {"Свети Петре, помогни.", "Петре", true, "П`етре"},
        {"Поен дрозд пееше.", "Поен", true, ""},
        {"Един поен дрозд.", "поен", true, "п`оен"},
    });
}

// The reduced ending "род`Ъ" needs a phrase such as "от рода на" or "по рода си". A numeral before
// the word gives "р`ода", and so does a capital inside a sentence. A capital that opens the
// sentence proves nothing, so that row stays empty.
TEST_F(RealHomographMiddle, KinOrTheNameByTheWordsAround) {
    expect_entries({
        {"Той е от рода на царете.", "рода", true, "род`Ъ"},
        {"Единствен по рода си.", "рода", true, "род`Ъ"},
        {"Видях три рода.", "рода", true, "р`ода"},
        {"Видях Рода вчера.", "Рода", true, "Р`ода"},
        {"Рода дойде.", "Рода", true, ""},
    });
}

// These verbs do not fill the slot. The entry stores the candidate forms and a mode in w_ for a
// later step to choose from, so the test has to read those fields and not only the slot.
TEST_F(RealHomographMiddle, VerbPairsWaitForTheEndOfTheCascade) {
    EXPECT_TRUE(through_entries("Ще го наглася.", "наглася"));
    EXPECT_EQ(w_.stress_slot, "");
    // Mode 1 offers two forms of the same spelling: form a stresses the stem and form b the
    // ending.
    EXPECT_EQ(w_.verb_pair_mode, 1);
    EXPECT_EQ(u8_of_cp(w_.verb_pair_form_a), "нагл`ася");
    EXPECT_EQ(u8_of_cp(w_.verb_pair_form_b), "наглас`я");

    EXPECT_TRUE(through_entries("Те ще го нагласят.", "нагласят"));
    // Mode 3 is the plural case: only form a is offered, and form b stays empty.
    EXPECT_EQ(w_.verb_pair_mode, 3);
    EXPECT_EQ(u8_of_cp(w_.verb_pair_form_a), "нагл`асят");
    // The call before left "наглас`я" in this field of the shared w_, so the check also shows that
    // no form of an earlier word survives into the next one.
    EXPECT_EQ(w_.verb_pair_form_b, "");

    // Without regard to case; mode 2 ends in the reduced vowel.
    EXPECT_TRUE(through_entries("ТОЙ ЩЕ ГО ОКАЧА.", "ОКАЧА"));
    // The text is in capitals, yet the stored form is in small letters, so whatever writes it back
    // has to restore the case.
    EXPECT_EQ(w_.verb_pair_mode, 1);
    EXPECT_EQ(u8_of_cp(w_.verb_pair_form_b), "окач`а");
    EXPECT_TRUE(through_entries("Ще го позадържа.", "позадържа"));
    EXPECT_EQ(w_.verb_pair_mode, 2);
    EXPECT_EQ(u8_of_cp(w_.verb_pair_form_b), "позадърж`Ъ");

    // The plural without its singular.
    EXPECT_TRUE(through_entries("Дъждовете превалят.", "превалят"));
    EXPECT_EQ(w_.verb_pair_mode, 3);
    EXPECT_EQ(u8_of_cp(w_.verb_pair_form_a), "прев`алят");
}

// A verb of saying is normally parked as a form with a mode while the slot stays empty. Some
// neighbours settle it at once: a preposition before "отговори" makes it the noun, and a question
// such as "Защо не ми отговори?" makes it the verb.
TEST_F(RealHomographMiddle, VerbsOfSayingWaitOrDecideAtOnce) {
    EXPECT_TRUE(through_entries("Той отговори тихо.", "отговори"));
    EXPECT_EQ(w_.stress_slot, "");
    EXPECT_EQ(w_.speech_verb_mode, 3);
    EXPECT_EQ(u8_of_cp(w_.speech_verb_form), "отгов`ори");

    EXPECT_TRUE(through_entries("Чакаше без отговори.", "отговори"));
    // "без" makes the word a noun, stressed on its first vowel, which differs from the parked verb
    // form "отгов`ори".
    EXPECT_EQ(u8_of_cp(w_.stress_slot), "`отговори");
    EXPECT_EQ(w_.speech_verb_mode, 3) << "set, and ignored once the slot holds a form";

    // The empty rows here are words the entries leave to later steps, not words they fail to know.
    // "повика" shows all three outcomes: the verb before "на помощ", the noun after "след", and no
    // decision before "кучето".
    expect_entries({
        {"Защо не ми отговори?", "отговори", true, "отгов`ори"},
        {"Чакаше без отговори.", "отговори", true, "`отговори"},
        {"Той повика на помощ.", "повика", true, "пов`ика"},
        {"Тръгна след повика му.", "повика", true, "п`овика"},
        {"Той повика кучето.", "повика", true, ""},
        {"Какво ти рече той?", "рече", true, "р`ече"},
        {"Той рече така.", "рече", true, ""},
        {"Промърмори нещо.", "Промърмори", true, ""},
    });
    EXPECT_TRUE(through_entries("— Хайде — промърмори той.", "промърмори"));
    // "отговори" waits under mode 3 and this verb under mode 2, so the two modes must stay
    // distinct even though both park a single form.
    EXPECT_EQ(w_.speech_verb_mode, 2);
    EXPECT_EQ(u8_of_cp(w_.speech_verb_form), "промърм`ори");
}

// The sentences offer the cues that decide other words: a preposition, a numeral, a subject before
// the word, a dialogue dash and capitals. None of them may move "обяви".
TEST_F(RealHomographMiddle, AnUndecidedWordGetsNoFormWhateverItsNeighbours) {
    const struct {
        const char* text;
        const char* word;
    } cases[] = {{"Видях обяви.", "обяви"},       {"Без обяви.", "обяви"},
                 {"Той обяви войната.", "обяви"}, {"— Стига — обяви той.", "обяви"},
                 {"Три обяви.", "обяви"},         {"ОБЯВИ.", "ОБЯВИ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(through_entries(c.text, c.word));
        EXPECT_EQ(w_.stress_slot, "");
        // An empty slot alone would not prove the word undecided, because a parked verb pair or
        // verb of saying leaves it empty too. Both modes must be 0 so that no later step finds a
        // form to take up.
        EXPECT_EQ(w_.verb_pair_mode, 0);
        EXPECT_EQ(w_.speech_verb_mode, 0);
    }
}

// A preposition before the word points to the noun or adjective: "без обиди" gives "об`иди", while
// "Той го обиди" stays open. Other cues count as well, such as "са" before "прави" or "наши", and
// "се" before "прости", which gives the verb "прост`и".
TEST_F(RealHomographMiddle, TheNounAfterAPreposition) {
    expect_entries({
        {"Говориха без обиди.", "обиди", true, "об`иди"},
        {"Обиди го.", "Обиди", true, ""},
        {"Той го обиди.", "обиди", true, ""},
        {"Те са прави.", "прави", true, "пр`ави"},
        {"Защо прави това?", "прави", true, ""},
        {"Хора с прави линии.", "прави", true, "пр`ави"},
        {"Дойде при прости хора.", "прости", true, "пр`ости"},
        {"Тя се прости с него.", "прости", true, "прост`и"},
        {"Той ми прости.", "прости", true, ""},
        {"Имам нужда от теб.", "нужда", true, "н`ужда"},
        {"Имам и нужда от теб.", "нужда", true, "н`ужда"},
        {"Нужда има.", "Нужда", true, ""},
        {"Това породи съмнения.", "породи", true, "пород`и"},
        {"Говорим за породи кучета.", "породи", true, "пор`оди"},
        {"Той ни разказа всичко.", "разказа", true, "разк`аза"},
        {"Слушах разказа му.", "разказа", true, "р`азказа"},
        {"Те са наши приятели.", "наши", true, "н`аши"},
        {"Дойде с наши приятели.", "наши", true, "н`аши"},
    });
}

// The deciding word may stand before or after and need not be adjacent. "ранен" is settled by
// "тежко" before it or by "в крака" after it, and an adjective in between, as in "в белия дроб",
// does not break the phrase. Before "час" it stays open.
TEST_F(RealHomographMiddle, ThePhraseAroundAWordDecidesIt) {
    expect_entries({
        {"Беше неделен ден.", "неделен", true, "нед`елен"},
        {"Беше неделен вестник.", "неделен", true, "нед`елен"},
        {"Беше неделен и тих.", "неделен", true, ""},
        {"Започна да преваля.", "преваля", true, "прев`аля"},
        {"Започна да се преваля.", "преваля", true, "прев`аля"},
        {"Недей преваля.", "преваля", true, "прев`аля"},
        {"Снегът преваля.", "преваля", true, ""},
        {"Аз ще оплевя всичко.", "оплевя", true, "оплев`я"},
        {"Мога да го оплевя.", "оплевя", true, "оплев`я"},
        {"Той оплевя всичко.", "оплевя", true, ""},
        {"Беше тежко ранен.", "ранен", true, "ран`ен"},
        {"Беше ранен в крака.", "ранен", true, "ран`ен"},
        {"Беше ранен в белия дроб.", "ранен", true, "ран`ен"},
        {"Беше ранен час.", "ранен", true, ""},
        {"Той не обръщало внимание.", "обръщало", true, "обр`ъщало"},
        {"Не му обръщало особено внимание.", "обръщало", true, "обр`ъщало"},
        {"Видях кръглото обръщало.", "обръщало", true, "обръщ`ало"},
        {"Видях обръщало.", "обръщало", true, ""},
        {"Настъпи тишина.", "Настъпи", true, "наст`ъпи"},
        {"Настъпи неловко мълчание.", "Настъпи", true, "наст`ъпи"},
        {"Настъпи го.", "Настъпи", true, ""},
        {"Ще се опита да дойде.", "опита", true, "оп`ита"},
        {"Имаше несполучливи опита.", "опита", true, "`опита"},
        {"Вървяхме пеша.", "пеша", true, "пеш`а"},
        {"Вратата се отвори.", "отвори", true, "отв`ори"},
        {"Как се работи тук?", "работи", true, ""},
        {"Ако се работи тук.", "работи", true, "раб`оти"},
    });
}

// The dash is not enough by itself, and neither is the speaker: "— Помогни — помоли." and "Той
// предложи тя." both stay empty. The form needs the dash before the verb and a speaker after it,
// and a clitic may stand between verb and speaker, as in "помоли го Петър".
TEST_F(RealHomographMiddle, FiveVerbsAfterADialogueDash) {
    expect_entries({
        {"— Добро утро — поздрави Иван.", "поздрави", true, "поздрав`и"},
        {"— Добро утро — поздрави ги той.", "поздрави", true, "поздрав`и"},
        {"Той поздрави Иван.", "поздрави", true, ""},
        {"— Помогни — помоли го Петър.", "помоли", true, "пом`оли"},
        {"— Помогни — помоли тя.", "помоли", true, "пом`оли"},
        {"— Помогни — помоли.", "помоли", true, ""},
        {"— Ела — предложи тя.", "предложи", true, "предл`ожи"},
        {"Той предложи тя.", "предложи", true, ""},
        {"— Стига — намеси се той.", "намеси", true, "нам`еси"},
        {"— Стига — намеси.", "намеси", true, ""},
        {"— Махай се — озъби се той.", "озъби", true, "оз`ъби"},
    });
}

// The full stress "н`е" belongs to a "не" that stands alone or negates a noun or a comparative.
// Before a verb, or a clitic leading to one, it is the weak "н'е". "Едва ли не" blocks that
// reading: the same "ме вижда" follows, and the slot stays empty.
TEST_F(RealHomographMiddle, NeIsStressedAloneOrBeforeANounAndWeakBeforeAVerb) {
    expect_entries({
        {"Не.", "Не", true, "н`е"},
        {"Той, не, тя.", "не", true, "н`е"},
        {"Ако не, ела.", "не", true, "н`е"},
        // "..." or the ellipsis after it: the later steps decide, and none does here.
        {"Не...", "Не", true, ""},
        {"Не…", "Не", true, ""},
        {"Не ме вижда.", "Не", true, "н'е"},
        {"Едва ли не ме вижда.", "не", true, ""},
        {"Тя не се смее.", "не", true, "н'е"},
        {"Да не дойде.", "не", true, "н'е"},
        {"Той не знае.", "не", true, "н'е"},
        {"Той не е тук.", "не", true, "н'е"},
        {"Не по-добър.", "Не", true, "н`е"},
        // A comparative the form table lacks.
        {"Не по-зеленикав.", "Не", true, "н`е"},
        {"Не най-добрият.", "Не", true, "н`е"},
        {"Не човек, а звяр.", "Не", true, "н`е"},
        {"Не става дума за това.", "Не", true, "н'е"},
        {"НЕ МЕ ВИЖДА.", "НЕ", true, "н'е"},
    });
}

TEST_F(RealHomographMiddle, NiIsStressedInASeriesAndAfterANegation) {
    // The series flag: a later clause of the sentence opens with "ни" or "нито".
    EXPECT_TRUE(through_entries("Ни вода, ни хляб.", "Ни"));
    // The flag is kept in frame_, not in w_, because it describes the sentence and not the single
    // word.
    EXPECT_EQ(frame_.ni_later_clause, 1);
    EXPECT_EQ(u8_of_cp(w_.stress_slot), "н`и");
    EXPECT_TRUE(through_entries("Ни вода, нито хляб.", "Ни"));
    EXPECT_EQ(frame_.ni_later_clause, 1);
    // The next sentence opens no clause of this one.
    EXPECT_TRUE(through_entries("Ни вода. Ни хляб.", "Ни"));
    // Both earlier calls left the flag at 1, so the 0 here also shows that it is worked out afresh
    // for each text.
    EXPECT_EQ(frame_.ni_later_clause, 0);

    // After "да" in a series the clitic "н'и"; the count of the clause then writes "н`и" over it
    // unless an earlier "ни" of the clause was counted already.
    EXPECT_TRUE(through_entries("Искат да ни видят, ни да чуят.", "ни"));
    EXPECT_EQ(u8_of_cp(w_.stress_slot), "н`и");
    // The same sentence is run again only to fill w_ and frame_ for the call below. ASSERT stops
    // the test if that fails, since the steps after it would then work on a useless window.
    ASSERT_TRUE(through_entries("Искат да ни видят, ни да чуят.", "ни"));
    // The slot still holds "н`и" from the call above. It is emptied so that the form checked below
    // can come only from the second call.
    w_.stress_slot.clear();
    // This stands in for an earlier "ни" already counted in the clause, which keeps the count from
    // writing the full stress over the clitic.
    frame_.ni_count = 1;
    // The entries are called directly on the prepared state, so the count set by hand is the one
    // they read.
    EXPECT_TRUE(homograph_entries(w_, frame_));
    EXPECT_EQ(u8_of_cp(w_.stress_slot), "н'и");

    // A negation before the word ("не", "Няма", "Нямам", "без") gives the full stress. "Той ни
    // видя" has none, so the pronoun is left open. In the last row "Ни" opens its sentence and is
    // stressed without a series or a negation before it.
    expect_entries({
        {"Той не каза ни дума.", "ни", true, "н`и"},
        {"Няма ни следа от тях.", "ни", true, "н`и"},
        {"Нямам ни стотинка.", "ни", true, "н`и"},
        {"Остана без ни една стотинка.", "ни", true, "н`и"},
        {"Той ни видя.", "ни", true, ""},
        {"Дойде. Ни вода има.", "Ни", true, "н`и"},
    });
}

// The comma after "О" is not required: "О боже мой!" and "О не!" are stressed like the forms with
// a comma. Inside a sentence the comma does count, as "извика о," is stressed while "о нещо" is
// left open.
TEST_F(RealHomographMiddle, OIsStressedInAnExclamationOrAnAddress) {
    expect_entries({
        {"О, боже!", "О", true, "`о"},
        {"Той извика о, и замълча.", "о", true, "`о"},
        {"О боже мой!", "О", true, "`о"},
        {"О, не!", "О", true, "`о"},
        {"О не!", "О", true, "`о"},
        {"Говори о нещо друго.", "о", true, ""},
    });
}

// These runs go past the entries to the finished text, so they also cover the later steps.
// "отговори", which the entries only park, comes out as "отгов`ори" after the dialogue dash.
TEST_F(RealHomographMiddle, WholeRunsStressTheWordsOfTheStretch) {
    // Whole sentences are compared, so a mark on a word that should stay plain fails the case as
    // surely as a lost one. The case of the text is kept: the entry for "ПОЛЯ" writes "пол`я", and
    // the run prints "ПОЛ`Я".
    const struct {
        const char* text;
        const char* stressed;
    } cases[] = {
        {"Говориха без обиди.", "Говориха без об`иди."},
        {"Започна да преваля.", "Започна д'а прев`аля."},
        {"— Добро утро — поздрави Иван.", "— Добро утро — поздрав`и Иван."},
        {"— Не мога — отговори той.", "— Н'е мога — отгов`ори той."},
        {"Беше неделен ден.", "Беше нед`елен ден."},
        {"Видях го, Муса дойде.", "Видях го, Мус`а дойде."},
        {"Не ме вижда.", "Н'е ме вижда."},
        {"Ни вода, ни хляб.", "Н`и вода, н`и хляб."},
        {"Тичахме ПО ПОЛЯ И ГОРИ цял ден.", "Тичахме ПО ПОЛ`Я И ГОРИ цял ден."},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.text), c.stressed);
    // "знам" has no analysis of the form table: only the verb of saying is checked.
    EXPECT_NE(run("— Не знам — отговори той.").find("— отгов`ори той."), std::string::npos);
}

}  // namespace
