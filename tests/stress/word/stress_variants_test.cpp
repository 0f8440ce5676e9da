// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/stress_variants.h"

#include "tests/stress/word/stress_word_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;
using test::repeat;
using test::u8_of_cp;

// Tests where stress marks are placed, using small lists put into the store. A word goes in as
// Windows-1251, and the answer, with a backtick before the stressed vowel and " | " between
// alternatives, is compared as UTF-8. One fixture covers listed words with free stress, the other
// marks on known, unknown, hyphenated and foreign words. Both call the base SetUp first, because
// it resets the speller that they then fill.
class FreeStress : public test::StressWordTest {
protected:
    void SetUp() override {
        StressWordTest::SetUp();
        lists_.put(LIST_B_S3_BULK, {{"вълна", "в`ълн`а"},
                                    {"израз", "`изр`аз"},
                                    {"полезно", "п`ол`езн`о"},
                                    {"недоволство", "н`ед`ов`олств`о"},
                                    {"свинско", "св`инско | свинск`о"},
                                    {"паметник", "п`аметник"},
                                    {"празно", std::nullopt}});
        // вълна stands in both lists with different marks; its two expected alternatives need the
        // bulk entry, so this one must not override it. ръждив is found only here.
        lists_.put(LIST_B_S3_MANUAL, {{"вълна", "вълн`а"}, {"ръждив", "р`ъжд`ив"}});
    }
    static std::string expand(const char* word) {
        // Starts with junk, so the cases expecting "" prove that the output is cleared.
        std::string out = "stale";
        expand_stress(cp(word), out);
        return u8_of_cp(out);
    }
};

// Each mark yields one spelling holding that mark alone, so п`ол`езн`о gives three. The four marks
// of недоволство give nothing, as do a key without a value and an unlisted word. The value of
// свинско is already split and comes back as it is.
TEST_F(FreeStress, EachMarkBecomesOneAlternativeInTheWordsCase) {
    const struct {
        const char* word;
        const char* expected;
    } cases[] = {
        {"вълна", "в`ълна | вълн`а"},
        {"ВЪЛНА", "В`ЪЛНА | ВЪЛН`А"},
        {"Вълна", "В`ълна | Вълн`а"},
        {"Израз", "`Израз | Изр`аз"},
        {"полезно", "п`олезно | пол`езно | полезн`о"},
        {"ПОЛЕЗНО", "П`ОЛЕЗНО | ПОЛ`ЕЗНО | ПОЛЕЗН`О"},
        {"Полезно", "П`олезно | Пол`езно | Полезн`о"},
        {"недоволство", ""},
        {"свинско", "св`инско | свинск`о"},
        {"Паметник", "П`аметник"},
        {"ръждив", "р`ъждив | ръжд`ив"},
        {"празно", ""},
        {"друго", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(expand(c.word), c.expected);
    }
}

// Only one mark at a listed place counts: в`ълн`а fails though the list writes it so, and въ`лна
// fails because its mark precedes a consonant. свинск`о gets 0 even though expand_stress lists it.
TEST_F(FreeStress, SpellingIsValidWhenItIsOneOfTheAlternatives) {
    const struct {
        const char* spelling;
        int expected;
    } cases[] = {
        {"в`ълна", 1},    {"вълн`а", 1},    {"ВЪЛН`А", 1},   {"въ`лна", 0},       {"в`ълн`а", 0},
        {"полезн`о", 1},  {"пол`езн`о", 0}, {"свинск`о", 0}, {"н`едоволство", 0}, {"п`аметник", 1},
        {"пам`етник", 0}, {"празн`о", 0},   {"др`уго", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spelling);
        EXPECT_EQ(is_stress_valid_neopredelen(cp(c.spelling)), c.expected);
    }
}

// What make_all_stress wrote (UTF-8) and answered.
struct listed {
    std::string out;
    int result;
    bool operator==(const listed&) const = default;
};

// Has to sit in the namespace of listed, where gtest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const listed& l) {
    return os << '"' << l.out << "\" " << l.result;
}

class Placements : public test::StressWordTest {
protected:
    void SetUp() override {
        StressWordTest::SetUp();
        // чета stands under two types, which the type-text test needs, and вода under one. The
        // last four words appear in no case and only make the data long enough to load.
        load(
            "горе 188\nдолу 188\nмога 188\nзвезда 188\nчета 41\nчета 145az\nвода 41\nвчера 188\n"
            "днес 188\nутре 188\nсега 188\n");
        lists_.put(LIST_B_STRESS_FILE3, {{"горе_188", "г`оре"},
                                         {"звезда_188", "звезд`а"},
                                         {"чета_41", "ч`ета"},
                                         {"чета_145az", "чет`а"}});
        lists_.put(LIST_B_S_SINGLE, {{"Бургас", "Бург`ас"}, {"Слива", "Слива"}});
        lists_.put(LIST_B_AUDIO_REPLACE, {{"мога", "м`ога"}, {"Пловдив", "Пл`овдив"}});
        // Lets вьлна turn into a listed word instead of just losing its soft sign as Мельник does.
        lists_.put(LIST_B_BULGARIAN, {{"вълна", "1"}});
    }
    static listed all(std::string_view word, int convert = 0) {
        listed l{"stale", 0};
        l.result = make_all_stress(cp(word), l.out, convert);
        l.out = u8_of_cp(l.out);
        return l;
    }
};

// The number does not count the spellings in the text: Хамбург has three with result 2, мегазвезда
// six with result 4, one per vowel. With hyphens, 0 means that each part has its stress and -1
// that some part stayed open; marks already found remain in the text. In two parts, one open part
// is spread over its vowels, as in горе-мома; with three or more it stays unmarked.
TEST_F(Placements, PlainAndHyphenatedWords) {
    const struct {
        const char* why;
        const char* word;
        listed expected;
    } cases[] = {
        {"one syllable", "дом", {"д`ом", 1}},
        {"every stressable vowel", "мома", {"м`ома | мом`а", 2}},
        {"foreign suffix, listed but not counted",
         "Хамбург",
         {"Х`амбург | Х`амбург | Хамб`ург", 2}},
        {"compound, also with its last mark weakened",
         "мегазвезда",
         {"м`егазвезд`а | м`егазвезд'а | м`егазвезда | мег`азвезда | мегазв`езда | мегазвезд`а",
          4}},
        {"two parts, the first stressed", "горе-мома", {"г`оре-м`ома | г`оре-мом`а", 2}},
        {"two parts, the second stressed", "мома-горе", {"м`ома-г`оре | мом`а-г`оре", 2}},
        {"two parts, a one-syllable part", "мома-дом", {"м`ома-д`ом | мом`а-д`ом", 2}},
        {"two parts, digits count as stressed", "5-мома", {"5-м`ома | 5-мом`а", 2}},
        {"two parts, both stressed", "горе-Бургас", {"г`оре-Бург`ас", 0}},
        {"two parts, neither stressed", "мома-пиле", {"мома-пиле", -1}},
        {"two parts, a known unmarked form", "горе-долу", {"г`оре-д`олу | г`оре-дол`у", 2}},
        {"two parts, the case of each part", "ГОРЕ-Мома", {"Г`ОРЕ-М`ома | Г`ОРЕ-Мом`а", 2}},
        {"a speech replacement marks a known unmarked form but does not stress it",
         "мога-горе",
         {"м`ога-г`оре | мог`а-г`оре", 2}},
        {"a speech replacement for an unknown form", "Пловдив-горе", {"Пл`овдив-г`оре", 0}},
        {"a listed unmarked value is no stress", "Слива-горе", {"Сл`ива-г`оре | Слив`а-г`оре", 2}},
        {"three parts, one unknown", "горе-мома-горе", {"г`оре-мома-г`оре", -1}},
        {"three parts, all stressed", "горе-дом-5", {"г`оре-д`ом-5", 0}},
        {"four parts, one unknown", "горе-дом-мома-5", {"г`оре-д`ом-мома-5", -1}},
        {"four parts, one known unmarked", "горе-дом-долу-5", {"г`оре-д`ом-долу-5", -1}},
        {"four parts, one from the speech replacements",
         "горе-дом-мога-5",
         {"г`оре-д`ом-м`ога-5", 0}},
        {"four parts, all stressed", "горе-дом-горе-5", {"г`оре-д`ом-г`оре-5", 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(all(c.word), c.expected);
    }
}

TEST_F(Placements, ForeignLettersAreRewrittenOnlyWhenAsked) {
    EXPECT_EQ(all("Хрущёв"), (listed{"Хр`ущёв | Хрущ`ёв", 2}));
    EXPECT_EQ(all("Хрущёв", 1), (listed{"Хр`ущьов | Хрущь`ов", 2}));
    EXPECT_EQ(all("горе-мыло", 1), (listed{"г`оре-м`ъйло | г`оре-мъйл`о", 2}));
}

TEST_F(Placements, ListingStopsPastFiveHundredTwelveBytes) {
    // 127 bytes, a vowel every other byte: each placement with its separator takes 131 bytes,
    // and the fourth takes the listing past 512.
    const std::string word = repeat("ба", 63) + "б";
    const listed l = all(word);
    EXPECT_EQ(l.result, 4);
    // all() returned UTF-8, so the text goes back to one byte per letter before it is measured.
    // The 3 is the separator missing after the last placement.
    EXPECT_EQ(cp(l.out).size(), 4 * 131 - 3);
    EXPECT_EQ(all(word + "б"), (listed{"", 0}));

    std::string out = "stale";
    // No stop at 512 here: all 63 vowels are listed, in 8250 bytes. The limit of 127 bytes for the
    // word still holds.
    EXPECT_EQ(make_all_stress_NO_FIX(cp(word), out), 63);
    EXPECT_EQ(out.size(), 63 * 131 - 3);
    EXPECT_EQ(make_all_stress_NO_FIX(cp(word + "б"), out), 0);
    EXPECT_EQ(out, "");
}

TEST_F(Placements, NoFixListsTheWordAsItStands) {
    std::string out;
    EXPECT_EQ(make_all_stress_NO_FIX(cp("Хамбург"), out), 2);
    EXPECT_EQ(u8_of_cp(out), "Х`амбург | Хамб`ург");
}

// The type text is the one passed in, not the type a placement belongs to: чет`а is listed under
// 145az yet gets ^41.
TEST_F(Placements, TypeTextOnlyForALemmaOfTwoParadigms) {
    std::string out;
    EXPECT_EQ(make_all_stress_with_slab(cp("чета"), "41", out), 2);
    EXPECT_EQ(u8_of_cp(out), "ч`ета^41 | чет`а^41");
    EXPECT_EQ(make_all_stress_with_slab(cp("вода"), "41", out), 2);
    EXPECT_EQ(u8_of_cp(out), "в`ода | вод`а");
    // Only the Bulgarian vowels take a mark.
    EXPECT_EQ(make_all_stress_with_slab(cp("мыло"), "41", out), 1);
    EXPECT_EQ(u8_of_cp(out), "мыл`о");
}

// The result depends on the neighbours. ё gives йо at the start and ьо after a consonant; ы gives
// ъй, but no second й when one follows, as in выйти. A soft sign stays before о in тьо and at the
// start of ьлна. When one letter becomes two, the second is a capital in ЁЛКА but not in Ёлка.
TEST_F(Placements, ForeignLetters) {
    const struct {
        const char* word;
        const char* expected;
    } cases[] = {
        {"ёлка", "йолка"},      {"Ёлка", "Йолка"},       {"ЁЛКА", "ЙОЛКА"},
        {"Хрущёв", "Хрущьов"},  {"выйти", "въйти"},      {"ВЫЙТИ", "ВЪЙТИ"},
        {"мышь", "мъйш"},       {"Эмма", "Емма"},        {"ель", "ель"},
        {"рысь", "ръйс"},       {"вьлна", "вълна"},      {"ВЬЛНА", "ВЪЛНА"},
        {"Мельник", "Мелник"},  {"Васья", "Вася"},       {"ьлна", "ьлна"},
        {"тьо", "тьо"},         {"Ђоковић", "Джокович"}, {"ЂОКОВИЋ", "ДЖОКОВИЧ"},
        {"Љубљана", "Лублана"}, {"Ѕвезда", "Дзвезда"},   {"Київ", "Киив"},
        {"Україна", "Украина"}, {"Єрмак", "Йермак"},     {"Јован", "Йъован"},
        {"Ѓорѓе", "Джордже"},   {"Ќерка", "Керка"},      {"Ґанок", "Ганок"},
        {"Његош", "Негош"},
    };
    std::string out;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        fix_russian_charecters(cp(c.word), out);
        EXPECT_EQ(u8_of_cp(out), c.expected);
    }
}

TEST_F(Placements, ForeignLettersAtTheLimits) {
    std::string out;
    // The word is looked up cut to 39 bytes, so a soft sign of a longer word is dropped; past the
    // first 40 bytes it is not looked at and stays.
    fix_russian_charecters(cp(repeat("а", 38) + "вьлна"), out);
    // The soft sign is byte 40 here, the last one looked at; in the next word it is byte 42.
    EXPECT_EQ(u8_of_cp(out), repeat("а", 38) + "влна");
    fix_russian_charecters(cp(repeat("а", 40) + "вьлна"), out);
    EXPECT_EQ(u8_of_cp(out), repeat("а", 40) + "вьлна");
    // Writing stops once the output passes 126 bytes, and the output never passes 127.
    fix_russian_charecters(cp(repeat("ы", 100)), out);
    // 63 letters give 126 bytes, which is not yet past the mark, so a 64th is begun and only one
    // byte of it fits.
    EXPECT_EQ(out.size(), 127u);
    fix_russian_charecters(cp(repeat("а", 130)), out);
    EXPECT_EQ(out.size(), 127u);
}

}  // namespace
