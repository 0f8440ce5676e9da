// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/inflected_stress.h"

#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "stress/word/shift_rules.h"
#include "platform/message_box.h"
#include "tests/stress/word/stress_word_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using test::cp;
using test::u16;
using test::u8_of_cp;

// One lemma for each stress-shift rule, and a few for the paths around them.
constexpr std::string_view LEMMAS =
    "мъж 24\nсин 1a\nсин 1b\nкум 1a\nогън 30\nпоп 1a\nбой 28\nмомък 19\nцар 35a\nбряг 2\n"
    "съд 26\nсъдия 39\nсвиня 48\nзмия 47b\nвреме 69\nмомче 73\nклане 71\nжена 41a\n"
    "госпожа 41a\nстряха 43\nград 1\nдух 1\nбог 1\nвраг 1f\nкал 42\nикебана 42\nсело 54\n"
    "сам 76\nсъм 142\nбъда 143\nям 169az\nпека 148az\nгреба 151az\nзова 151az\nбера 170az\n"
    "видя 181az\nвидя 1811da\nмета 1452az\nплета 145az\nдойда 146a\nтози 98\nонзи 99\n"
    "кой 114\nкойто 118\nпет 134\nчетири 133\nдвадесет 134a\nхиляда 138\nнула 138\n"
    "половина 138a\nкисна 152az\nмраз 26\nбозая 161az\nсыр 1\nабажур 7\nчета 41\n"
    "чета 145az\n";

class InflectedStress : public test::StressWordTest {
protected:
    void SetUp() override {
        StressWordTest::SetUp();
        load(LEMMAS);
        // One-syllable lemmas are left out: they are stressed on their only vowel. Some values
        // put the stress where the rule under test shows its move (съдия, змия, момче, клане,
        // бозая): the rules work on any stored stress.
        lists_.put(LIST_B_STRESS_FILE3, {{"огън_30", "`огън"},      {"момък_19", "м`омък"},
                                         {"съдия_39", "с`ъдия"},    {"свиня_48", "свин`я"},
                                         {"змия_47b", "зми`я"},     {"време_69", "вр`еме"},
                                         {"момче_73", "м`омче"},    {"клане_71", "клан`е"},
                                         {"жена_41a", "жен`а"},     {"госпожа_41a", "госпож`а"},
                                         {"стряха_43", "стр`яха"},  {"икебана_42", "икеб`ана"},
                                         {"село_54", "с`ело"},      {"бъда_143", "б`ъда"},
                                         {"пека_148az", "пек`а"},   {"греба_151az", "греб`а"},
                                         {"зова_151az", "зов`а"},   {"бера_170az", "бер`а"},
                                         {"видя_181az", "в`идя"},   {"видя_1811da", "в`идя"},
                                         {"мета_1452az", "мет`а"},  {"плета_145az", "плет`а"},
                                         {"дойда_146a", "д`ойда"},  {"този_98", "т`ози"},
                                         {"онзи_99", "`онзи"},      {"който_118", "к`ойто"},
                                         {"четири_133", "ч`етири"}, {"двадесет_134a", "дв`адесет"},
                                         {"нула_138", "н`ула"},     {"половина_138a", "полов`ина"},
                                         {"кисна_152az", "к`исна"}, {"бозая_161az", "боза`я"},
                                         {"чета_41", "ч`ета"},      {"чета_145az", "чет`а"},
                                         {"абажур_7", std::nullopt}});
        // b_stress_file32 answers only where b_stress_file3 does not.
        lists_.put(LIST_B_STRESS_FILE32, {{"хиляда_138", "хиляд`а"}, {"нула_138", "нул`а"}});
    }

    // The form of a lemma (UTF-8) in a slot of the paradigm named type_name, in UTF-8.
    static std::string stressed(const char* lemma, const char* type_name, int slot,
                                int* result = nullptr) {
        std::string out = "old";
        const int r =
            get_stress_from_lemma_type_and_suff(u16(lemma), out, find_bgtype(type_name), slot);
        if (result != nullptr) *result = r;
        return u8_of_cp(out);
    }
    // The stress-shift rules applied to a form (UTF-8) of a lemma in a slot of type_name.
    static std::string moved(const char* lemma, const char* form, const char* type_name, int slot) {
        std::string f = cp(form);
        make_new_stress(cp(lemma), f, find_bgtype(type_name), slot);
        return u8_of_cp(f);
    }
};

struct form_case {
    int rule;  // the rule that decides, 0 for none
    const char* lemma;
    const char* type;
    int slot;
    const char* form;
};

TEST_F(InflectedStress, EveryRuleMovesTheStressOfItsForms) {
    const form_case cases[] = {
        {1, "мъж", "24", 4, "мъж`ете"},  // a one-syllable lemma that no list holds
        {1, "син", "1a", 5, "син`а"},
        {2, "син", "1b", 2, "син`ът"},
        {3, "кум", "1a", 1, "кум`а"},
        {4, "огън", "30", 4, "огнь`овете"},
        {5, "поп", "1a", 3, "поп`ове"},
        {6, "бой", "28", 3, "боев`е"},
        {7, "момък", "19", 3, "момц`и"},
        {8, "цар", "35a", 6, "цар`ю"},
        {9, "бряг", "2", 2, "брег`ът"},  // "?" becomes the lemma's г
        {10, "съд", "26", 4, "съд`илищата"},
        {11, "съдия", "39", 3, "съд`ии"},
        {13, "свиня", "48", 4, "св`иньо"},
        {14, "змия", "47b", 2, "зм`ии"},
        {15, "време", "69", 2, "времен`а"},
        {16, "момче", "73", 2, "момч`ета"},
        {17, "клане", "71", 2, "кл`ания"},
        {18, "жена", "41a", 4, "ж`ено"},
        {19, "госпожа", "41a", 2, "госп`ожи"},
        {20, "стряха", "43", 2, "стрех`и"},
        {21, "град", "1", 4, "градов`ете"},
        {22, "дух", "1", 1, "дух`а"},
        {23, "бог", "1", 3, "богов`е"},
        {24, "враг", "1f", 1, "враг`а"},
        {25, "кал", "42", 1, "калт`а"},
        {0, "икебана", "42", 1, "икеб`аната"},  // rule 25 wants a final consonant
        {26, "село", "54", 2, "сел`а"},
        {27, "сам", "76", 1, "сам`ия"},
        {28, "съм", "142", 18, "бъд`и"},
        {28, "съм", "142", 57, "бид`ейки"},
        {29, "бъда", "143", 18, "бъд`и"},
        {30, "ям", "169az", 1, "яд`еш"},
        {31, "пека", "148az", 39, "п`ечения"},
        {32, "греба", "151az", 6, "гр`ебах"},
        {0, "зова", "151az", 6, "зов`ах"},  // rule 32 wants веза, греба or гриза
        {33, "бера", "170az", 9, "бр`ахме"},
        {33, "бера", "170az", 6, "бр`ах"},  // the ending has no second vowel: its first
        {34, "видя", "181az", 9, "вид`яхме"},
        {35, "видя", "1811da", 6, "вид`ях"},
        {36, "мета", "1452az", 6, "м`етох"},
        {37, "плета", "145az", 6, "пл`етох"},
        {38, "дойда", "146a", 6, "дойд`ох"},
        {39, "този", "98", 2, "тов`а"},
        {40, "онзи", "99", 1, "он`ази"},
        {41, "кой", "114", 1, "ког`о"},
        {42, "който", "118", 1, "ког`ото"},
        {43, "пет", "134", 3, "пет`имата"},
        {43, "четири", "133", 1, "четирит`е"},
        {44, "двадесет", "134a", 5, "двадесет`ината"},
        {45, "хиляда", "138", 2, "х`иляди"},  // the stress from b_stress_file32
        {46, "половина", "138a", 1, "половинат`а"},
        {47, "кисна", "152az", 19, "кисн`ете"},
        // Rules 10 and 23 both take slot 3 of мраз in type 26: the later one decides.
        {23, "мраз", "26", 3, "мразилищ`а"},
    };
    std::set<int> fired;
    for (const form_case& c : cases) {
        SCOPED_TRACE(std::string(c.lemma) + " " + c.type + " " + std::to_string(c.slot));
        int result = 0;
        EXPECT_EQ(stressed(c.lemma, c.type, c.slot, &result), c.form);
        EXPECT_EQ(result, 1);
        fired.insert(c.rule);
    }
    EXPECT_TRUE(test::boxes().empty());
    // Rule 12 names slot 6 of type 83, which has no form there: it is tried on its own below.
    fired.insert(12);
    for (int rule = 1; rule <= 47; ++rule) EXPECT_TRUE(fired.count(rule) == 1) << rule;
}

TEST_F(InflectedStress, FormsAroundTheRules) {
    const form_case cases[] = {
        // The stem carries the mark of the lemma's last vowel into the ending's first vowel;
        // an ending without vowels gives it back to the stem's last vowel.
        {0, "бозая", "161az", 18, "боз`ай"},
        {0, "бозая", "161az", 7, "боз`а"},
        {0, "сыр", "1", 3, "сырове"},      // a Russian vowel takes no mark
        {0, "абажур", "7", 3, "абажури"},  // no stored stress, several vowels
        {0, "лисица", "41", 2, "лисица"},  // a lemma the table lacks gives itself
        {0, "плета", "145az", 18, "плет`и"},
        {0, "нула", "138", 0, "н`ула"},  // b_stress_file3 wins over b_stress_file32
    };
    for (const form_case& c : cases) {
        SCOPED_TRACE(std::string(c.lemma) + " " + c.type + " " + std::to_string(c.slot));
        int result = 0;
        EXPECT_EQ(stressed(c.lemma, c.type, c.slot, &result), c.form);
        EXPECT_EQ(result, 1);
    }
    EXPECT_TRUE(test::boxes().empty());
}

TEST_F(InflectedStress, SlotsWithoutAFormGiveMinusOneAndAnEmptyOutput) {
    int result = 0;
    EXPECT_EQ(stressed("съм", "142", 33, &result), "");  // flag 2: never generated
    EXPECT_EQ(result, -1);
    EXPECT_EQ(stressed("мъж", "24", 5, &result), "");  // ending "-"
    EXPECT_EQ(result, -1);
    EXPECT_EQ(stressed("мъж", "24", 40, &result), "");  // past the row's slots
    EXPECT_EQ(result, -1);
    std::string out = "old";
    EXPECT_EQ(get_stress_from_lemma_type_and_suff(u16("мъж"), out, BGTYPE_ROWS, 0), -1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(get_stress_from_lemma_type_and_suff(u16("мъж"), out, -1, 0), -1);
    EXPECT_TRUE(test::boxes().empty());
}

TEST_F(InflectedStress, ALemmaIsCutAt127Bytes) {
    // An unknown lemma of 150 letters comes back cut.
    std::u16string lemma(150, u'\u0430');
    std::string out;
    EXPECT_EQ(get_stress_from_lemma_type_and_suff(lemma, out, find_bgtype("41"), 2), 1);
    EXPECT_EQ(out, std::string(127, '\xE0'));
}

// A rule whose target vowel the form lacks used to take the form's mark away.
TEST_F(InflectedStress, AMissingTargetKeepsTheMarkAndShowsTheRulesBox) {
    // The 4th last vowel of a two-syllable form: rule 45 names a box, rule 17 none.
    EXPECT_EQ(moved("хиляда", "х`иля", "138", 3), "х`иля");
    EXPECT_EQ(moved("клане", "кл`ане", "71", 3), "кл`ане");
    EXPECT_EQ(test::boxes(), std::vector<std::string>{"Oops!: DDD 2"});
    const platform::MessageBoxRecord& box = platform::memory_backend().boxes()[0];
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.style, platform::MB_OK | platform::MB_ICONERROR);
}

// Rule 45 was written for хиляда: нули and нулите, of the same type, lack its target vowels and
// showed its box every time they were stressed.
TEST_F(InflectedStress, TheOtherLemmaOfTheThousandTypeKeepsItsStressWithoutABox) {
    EXPECT_EQ(stressed("нула", "138", 2), "н`ули");
    EXPECT_EQ(stressed("нула", "138", 3), "н`улите");
    EXPECT_TRUE(test::boxes().empty());
}

TEST_F(InflectedStress, RulesLeaveAFormWithoutMarkAlone) {
    EXPECT_EQ(moved("хиляда", "хиляди", "138", 2), "хиляди");
    // Rule 12 moves slot 6 of type 83, a slot the paradigm table gives no ending.
    EXPECT_EQ(moved("пламен", "п`ламено", "33a", 6), "плам`ено");
    EXPECT_TRUE(test::boxes().empty());
}

TEST_F(InflectedStress, AKnownFormIsStressedByItsFirstAnalysis) {
    std::string out = "old";
    EXPECT_EQ(get_stress_from_nonlemma(cp("брега"), out), 1);
    EXPECT_EQ(u8_of_cp(out), "брег`а");
    // чета is the noun (type 41) before it is the verb (145az).
    EXPECT_EQ(get_stress_from_nonlemma(cp("чета"), out), 1);
    EXPECT_EQ(u8_of_cp(out), "ч`ета");
    EXPECT_EQ(get_stress_from_nonlemma(cp("ЧЕТА"), out), 1);
    EXPECT_EQ(u8_of_cp(out), "ч`ета");

    out = "old";
    EXPECT_EQ(get_stress_from_nonlemma(cp("липсва"), out), -1);
    EXPECT_EQ(out, "old");
    EXPECT_EQ(get_stress_from_nonlemma("", out), -1);
    EXPECT_EQ(out, "old");
    EXPECT_TRUE(test::boxes().empty());
}

class NonlemmaWithoutForm : public test::StressWordTest {};

// An analysis in a slot without a form used to answer 1 with an empty output, which callers took
// for the stressed form.
TEST_F(NonlemmaWithoutForm, AnswersMinusOneAfterItsBox) {
    const int to_be = find_bgtype("142");
    load_analyses(
        {{"била", "съм", to_be, 33}, {"бъди", "съм", to_be, 18}, {"съм", "съм", to_be, 0}});
    std::string out = "old";
    EXPECT_EQ(get_stress_from_nonlemma(cp("била"), out), -1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(test::boxes(), std::vector<std::string>{"Oops!: DDD"});
}

}  // namespace
