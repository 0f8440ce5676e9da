// SPDX-License-Identifier: GPL-2.0-or-later
// The homograph entries the words around a word decide ("врата", "под", "пари", "реши"), on the
// start folder the build assembles: whole runs of the stressed text, and the entry a word of real
// text reaches with the window the pass gives it.
#include <gtest/gtest.h>

#include <string>

#include "engine/state.h"
#include "engine/stress/homograph_dictionary.h"
#include "engine/stress/stress_pass.h"
#include "engine/translate_text.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "platform/memory_pane.h"
#include "tests/engine/stressed_run_fixture.h"
#include "tests/engine/stress_window.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"

namespace {

using test::cp;
using test::u8_of_cp;

using hs2_case = test::entry_case;

class RealHomographStretch : public test::StressedRunTest {
protected:
    RealHomographStretch() : StressedRunTest("real_homograph_stretch") {}

    void expect_entry(const hs2_case& c) { expect_entries({c}); }
};

TEST_F(RealHomographStretch, ThePhraseAroundAWordDecidesIt) {
    const hs2_case cases[] = {
        {"Носеше шал около врата.", "врата", true, "врат`Ъ"},
        {"Хвана го за врата.", "врата", true, "врат`Ъ"},
        {"Той затръшна врата.", "врата", true, "врат`а"},
        {"Чу се отварянето на врата.", "врата", true, "врат`а"},
        {"Видях врата.", "врата", true, ""},
        {"Борба за мира.", "мира", true, "мир`Ъ"},
        {"Остави го на мира.", "мира", true, "м`ира"},
        {"Борба за Мира.", "Мира", true, ""},  // the capital never reaches the preposition row
        {"Видях бели ризи.", "бели", true, "б`ели"},
        {"Видях бели.", "бели", true, ""},
        {"Ти вървиш по петите му.", "вървиш", true, "върв`иш"},
        {"Вие вървите на кесиите.", "вървите", true, "в`ървите"},
        {"Ако се даде шанс.", "даде", true, "дад`е"},
    };
    for (const hs2_case& c : cases) expect_entry(c);
}

TEST_F(RealHomographStretch, GuestsDutyAndWhatWasSaidByTheWordsAround) {
    const hs2_case cases[] = {
        {"Днес идват гости.", "гости", true, "г`ости"},
        {"Очаквахме гости.", "гости", true, "г`ости"},  // by the lemma "очаквам"
        {"Ела да гости у нас.", "гости", true, "гост`и"},
        {"Много гости.", "гости", true, ""},
        {"Той изпълни дълга си.", "дълга", true, "дълг`а"},
        {"Изпълни честно дълга си.", "дълга", true, "дълг`а"},
        {"Това е част от дълга към родината.", "дълга", true, "дълг`а"},
        {"Видях дълга маса.", "дълга", true, ""},
        // The speaker after a dialogue dash: a pronoun, a capital, or after a clitic.
        {"— Ела — замоли той.", "замоли", true, "зам`оли"},
        {"— Ела — замоли го Иван.", "замоли", true, "зам`оли"},
        {"Той замоли за помощ.", "замоли", true, ""},
        {"Както ти казах, ще дойда.", "казах", true, "к`азах"},
        {"Нали ти казах.", "казах", true, "к`азах"},
        {"— Добре — казах му.", "казах", true, "к`азах"},
        {"Аз казах му.", "казах", true, ""},  // the dative alone needs the dash
    };
    for (const hs2_case& c : cases) expect_entry(c);
}

TEST_F(RealHomographStretch, UnderIsThePrepositionOrTheFloor) {
    const hs2_case cases[] = {
        {"Ходеше по целия под.", "под", true, "п`от"},
        {"Легна на дървения под.", "под", true, "п`от"},
        {"Котката спи под масата.", "под", true, "п'од"},
        {"Това са условия, под които работим.", "под", true, "п'од"},
        {"Седна под старо дърво.", "под", true, "п'од"},  // by the lemma of the verb before
        {"Видях под.", "под", true, ""},
        {"ПОД МАСАТА.", "ПОД", true, "п'од"},
    };
    for (const hs2_case& c : cases) expect_entry(c);
}

TEST_F(RealHomographStretch, BetweenIsStressedWithoutANounAfterIt) {
    const hs2_case cases[] = {
        {"Те се караха помежду.", "помежду", true, "помежд`у"},
        {"Говореха помежду си.", "помежду", true, "помежд`у"},
        {"Те помежду спорят.", "помежду", true, "помежд`у"},
        {"Стоеше помежду хората.", "помежду", true, "помежду"},
    };
    for (const hs2_case& c : cases) expect_entry(c);
}

TEST_F(RealHomographStretch, MoneyOrVapourByTheWordsAround) {
    const hs2_case cases[] = {
        {"Не струва пет пари.", "пари", true, "пар`и"},
        {"Той харчи пари.", "пари", true, "пар`и"},
        {"Донесе чувал с пари.", "пари", true, "пар`и"},
        {"Имаше водни пари.", "пари", true, "п`ари"},
        {"Похарчи парите.", "парите", true, "пар`ите"},
        {"Видях парите.", "парите", true, ""},
        {"Имаше водна пара.", "пара", true, "п`ара"},
        {"Няма пукната пара.", "пара", true, "пар`а"},
        // The lemma of a word before the sentence is nothing: no row reads it.
        {"Пари.", "Пари", true, ""},
    };
    for (const hs2_case& c : cases) expect_entry(c);
}

TEST_F(RealHomographStretch, TheFormsOfDecideTakeTheEndingStressBeforeAnObjectClause) {
    const hs2_case cases[] = {
        {"Той реши да дойде.", "реши", true, "реш`и"},
        {"Ще решите какво да правим.", "решите", true, "реш`ите"},
        {"Той реши задачата.", "реши", true, ""},
        // The comma opens the next clause, which begins with "че".
        {"Той реши, че ще дойде.", "реши", true, "реш`и"},
        {"Той реши, но не дойде.", "реши", true, ""},
        {"Нека решат как искат да живеят.", "решат", true, "реш`ат"},
        {"Ако решиш какво можеш.", "решиш", true, "реш`иш"},
        {"Ако решеше какво можеш.", "решеше", true, ""},
        {"Ако решеше какво може.", "решеше", true, "реш`еше"},
        {"Той РЕШИ да дойде.", "РЕШИ", true, "реш`и"},
    };
    for (const hs2_case& c : cases) expect_entry(c);
}

TEST_F(RealHomographStretch, WholeRunsStressTheWordsByTheirNeighbours) {
    EXPECT_EQ(run("Котката спи под масата."), "Котката спи п'од масата.");
    EXPECT_EQ(run("Той харчи пари без сметка."), "Той х`арчи пар`и без сметка.");
    EXPECT_EQ(run("Хвана го за врата."), "Хвана го за врат`Ъ.");
    EXPECT_EQ(run("Той реши, че ще дойде."), "Той реш`и, че щ'е д`ойде.");
}

TEST_F(RealHomographStretch, MoneyAfterAWordOfQuantityIsNamedByTheContextTables) {
    // The context table decides before the dictionary: its entries name the form the dictionary
    // writes for money, not the vapour of the one lemma "пара".
    EXPECT_EQ(list_entry_value(LIST_B_STR_CONCAT, cp("2много_пари")), cp("пар`и"));
    EXPECT_EQ(list_entry_value(LIST_B_STR_CONCAT_NO, cp("2много_пари")), cp("пар`и"));
    for (const char* text : {"Тя има много пари.", "Нямаше малко пари.", "Живея без пари."}) {
        const std::string out = run(text);
        EXPECT_NE(out.find("пар`и"), std::string::npos) << out;
        EXPECT_EQ(out.find("п`ари"), std::string::npos) << out;
    }
}

}  // namespace
