// SPDX-License-Identifier: GPL-2.0-or-later
// The homograph entries of names, of nouns the word before decides, of counted nouns and of the
// deferred verb readings, on the start folder the build assembles: whole runs of the stressed
// text, and the entry a word of real text reaches with the window the pass gives it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/state.h"
#include "engine/stress/homograph_dictionary.h"
#include "engine/stress/stress_pass.h"
#include "engine/translate_text.h"
#include "foundation/files/folders.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "platform/memory_pane.h"
#include "tests/engine/stressed_run_fixture.h"
#include "tests/engine/stress_window.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"

namespace {

using test::cp;
using test::u8_of_cp;

// What the dictionary made of a word: whether an entry matched, and the slot and readings then.
struct entry_outcome {
    bool matched = false;
    std::string slot;  // UTF-8
    stress_window w;
};

// A word of a text and the form its entry writes ("" for none).
struct slot_case {
    const char* text;
    const char* word;
    const char* slot;
};

class RealHomographEntries : public test::StressedRunTest {
protected:
    RealHomographEntries() : StressedRunTest("real_homograph_entries") {}

    // The first token spelt `word` of the text, taken through the first groups and the count
    // context as the pass takes it; `adjust` may then change the window before the dictionary.
    entry_outcome entry(std::string_view utf8, std::string_view word,
                        const std::function<void(stress_window&)>& adjust = {}) {
        pane_.set_text(test::u16(utf8));
        std::string buffer;
        translate_text(&pane_, nullptr, nullptr, buffer, 0, nullptr, nullptr, 1, "");
        entry_outcome o;
        stress_frame frame;
        EXPECT_TRUE(test::window_of_word(sen_small, cp(word), o.w, frame)) << word;
        first_rule_groups(o.w, frame);
        EXPECT_EQ(o.w.stress_slot, "") << "the first groups decided " << word;
        count_and_agreement(o.w, frame);
        if (adjust) adjust(o.w);
        o.matched = homograph_entries(o.w, frame);
        o.slot = u8_of_cp(o.w.stress_slot);
        return o;
    }

    // The word's entry matches and writes the form.
    void expect_slot(const slot_case& c) {
        SCOPED_TRACE(c.text);
        const entry_outcome o = entry(c.text, c.word);
        EXPECT_TRUE(o.matched);
        EXPECT_EQ(o.slot, c.slot);
    }
};

TEST_F(RealHomographEntries, WholeRunsDecideTheWordsByTheirNeighbours) {
    const struct {
        const char* text;
        const char* stressed;
    } cases[] = {
        {"Видяхме три вълка в гората.", "Видяхме три в`ълка в гората."},
        // "скочи" after its subject: the aorist of its one verb.
        {"Той скочи на крака.", "Той ск`очи на крак`а."},
        {"Тя има две нива.", "Тя има две нив`а."},
        {"— Хайде — добави той.", "— Хайде — доб`ави той."},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.text), c.stressed);
}

TEST_F(RealHomographEntries, ANameCountedTwiceInsideSentencesIsANameAtASentenceStartToo) {
    // One "Аги" inside a sentence: the one at the start stays the text's own.
    EXPECT_EQ(run("Аги дойде. Видях Аги вчера."), "Аги дойде. Видях `Аги вчера.");
    EXPECT_EQ(run("Аги дойде. Видях Аги и Иван, Аги се смя."),
              "`Аги дойде. Видях `Аги и Иван, `Аги се смя.");
    EXPECT_EQ(run("Ядохме аги."), "Ядохме аг`и.");
}

TEST_F(RealHomographEntries, TheSpellingAndThePlaceInTheSentenceChooseTheEntry) {
    const struct {
        const char* text;
        const char* word;
        bool matched;
        const char* slot;
    } cases[] = {
        {"Видях АГИ вчера.", "АГИ", false, ""},  // neither exact entry
        {"Видях кали вчера.", "кали", true, "кал`и"},
        {"Видях Кали вчера.", "Кали", true, "К`али"},
        {"Дойде. Кали се смя.", "Кали", false, ""},  // not inside a sentence: no entry
        {"Градът Норт Вали е далеч.", "Вали", true, "В`али"},
        {"Навън дъжд вали.", "вали", true, "вал`и"},
        {"Навън дъжд ВАЛИ.", "ВАЛИ", true, "вал`и"},
        {"Беси дойде.", "Беси", true, ""},
        {"Видях мосю Дьо Беси вчера.", "Беси", true, "Бес`и"},
        {"Видях Беси вчера.", "Беси", true, "Б`еси"},
        {"Те са били тук.", "били", true, ""},  // the verb form is left to what follows
        {"Ще служа на господа.", "господа", true, "г`оспода"},
        {"Дойдоха господа.", "господа", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const entry_outcome o = entry(c.text, c.word);
        EXPECT_EQ(o.matched, c.matched);
        EXPECT_EQ(o.slot, c.slot);
    }
}

TEST_F(RealHomographEntries, TheWordBeforeDecidesNounsAndVerbForms) {
    const slot_case cases[] = {
        {"Видяхме три вълка.", "вълка", "в`ълка"},
        {"Стояхме на върха.", "върха", "върх`а"},
        {"Той скочи на крака.", "крака", "крак`а"},
        {"Той си счупи крака.", "крака", "крак`Ъ"},
        {"Боляха ме моите крака.", "крака", "крак`а"},
        {"Той се изправи на крака.", "крака", "крак`а"},
        // The rows read the word two back, which is "се" here.
        {"Изправи се на крака.", "крака", ""},
        {"Скрих се под котел.", "котел", ""},
        {"Видях две жени.", "жени", "жен`и"},
        {"Говореше за договори.", "договори", "д`оговори"},
    };
    for (const slot_case& c : cases) expect_slot(c);
}

TEST_F(RealHomographEntries, TheOrderOfTheRowsDecidesBetweenTheSignals) {
    const auto both = [](stress_window& w) { w.w1_signal = w.count_context = true; };
    EXPECT_EQ(entry("Видяхме три вълка.", "вълка", both).slot, "вълк`а")
        << "the definite form wins over the count";
    EXPECT_EQ(entry("Видяхме три дола.", "дола", both).slot, "дол`а");
    EXPECT_EQ(entry("Видяхме три Дола.", "Дола", both).slot, "д`ола")
        << "the definite form is for the small letters only";
    // "за" is a word of b_bulgarian_192_verb: the count row still comes first for "мига".
    EXPECT_EQ(entry("Спря за мига.", "мига").slot, "миг`а");
    EXPECT_EQ(entry("Спря за мига.", "мига", both).slot, "м`ига");
}

TEST_F(RealHomographEntries, VerbPairsAndVerbsOfSayingArePreparedForTheEndOfTheCascade) {
    entry_outcome o = entry("Той изтърва чашата.", "изтърва");
    EXPECT_TRUE(o.matched);
    EXPECT_EQ(o.slot, "");
    EXPECT_EQ(o.w.verb_pair_mode, 2);
    EXPECT_EQ(u8_of_cp(o.w.verb_pair_form_a), "изт`ърва");
    EXPECT_EQ(u8_of_cp(o.w.verb_pair_form_b), "изтърв`Ъ");
    o = entry("Те изтърват чашата.", "изтърват");
    EXPECT_EQ(o.w.verb_pair_mode, 3);
    EXPECT_EQ(u8_of_cp(o.w.verb_pair_form_a), "изт`ърват");
    EXPECT_EQ(o.w.verb_pair_form_b, "");

    o = entry("Мечката зарева силно.", "зарева");
    EXPECT_EQ(o.w.speech_verb_mode, 2);
    EXPECT_FALSE(entry("Зарева силно.", "Зарева").matched) << "an exact entry";

    o = entry("Имаше много заговори.", "заговори");
    EXPECT_EQ(o.slot, "з`аговори");
    o = entry("— Хайде — заговори той.", "заговори");
    EXPECT_EQ(o.slot, "");
    EXPECT_EQ(o.w.speech_verb_mode, 1);
    EXPECT_EQ(u8_of_cp(o.w.speech_verb_form), "загов`ори");
}

TEST_F(RealHomographEntries, CountAndAgreementDecideNouns) {
    const slot_case cases[] = {
        {"Имаме две нива.", "нива", "нив`а"},
        {"Имаме тази нива.", "нива", "н`ива"},
        {"Нива има.", "Нива", ""},
        {"Запиши тези номера.", "номера", "номер`а"},
        {"Запиши три такива номера.", "номера", "н`омера"},
        {"Изядох една пета от тортата.", "пета", "п`ета"},
        {"Болеше го тази пета.", "пета", "пет`а"},
        {"Чета тази пета книга.", "пета", ""},
        {"Ето, моите победи са малко.", "победи", "поб`еди"},
        {"Той го победи.", "победи", "побед`и"},
        {"Дойде на пети май.", "пети", "п`ети"},
        {"Мокър от глава до пети.", "пети", "пет`и"},
        {"Имаме три положения.", "положения", "полож`ения"},
        {"Надуваха рога.", "рога", "р`ога"},
        {"Видях тези рога.", "рога", "рог`а"},
    };
    for (const slot_case& c : cases) expect_slot(c);
}

TEST_F(RealHomographEntries, APluralAdjectiveThatIsAlsoAnAdverbDoesNotTakeTheNoun) {
    entry_outcome o = entry("Имат дипломатически права.", "права");
    ASSERT_TRUE(o.w.a[1].pl);
    ASSERT_NE(TypeHas(o.w.w_minus[1], find_bgtype("188")), 0);
    EXPECT_EQ(o.slot, "");
    o = entry("Имат големи права.", "права");
    EXPECT_EQ(o.slot, "прав`а");
}

TEST_F(RealHomographEntries, DaIsTheAnswerAloneOrQuotedAndWeakBeforeItsVerb) {
    const slot_case cases[] = {
        {"Да.", "Да", "д`а"},
        {"Той каза „да“ на всичко.", "да", "д`а"},
        {"Ами да, ще дойда.", "да", "д`а"},
        {"Искам да го видя.", "да", "д'а"},
        {"Искам да дойда.", "да", "д'а"},
        {"Леонардо да Винчи рисува.", "да", "д'а"},
        // A past form after "да": weak only after a word of concession earlier in the clause.
        {"Макар и той да дошъл, нищо.", "да", "д'а"},
        {"Той да дошъл вчера.", "да", ""},
    };
    for (const slot_case& c : cases) expect_slot(c);
}

}  // namespace
