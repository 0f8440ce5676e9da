// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/derived_words.h"

#include "morphology/paradigms.h"
#include "tests/stress/word/stress_word_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;
using test::repeat;
using test::u8_of_cp;

// Checks how a derived word is recognised by its ending and where the stress marks go in a word
// built from a stem and a foreign element, or from two joined parts. The ending tests compare
// return codes. The two fixtures after them first fill the morphology and the stress lists, then
// pass each word through a helper that converts it to the program's one-byte letters and the
// result back to UTF-8. The expected marks depend on those lists, so a changed entry can change
// which rule a case exercises.
struct int_case {
    const char* word;
    int expected;
};

class EndingTests : public test::StressWordTest {};

TEST_F(EndingTests, RowsApplyFromTheirLeastLength) {
    // The code tells the endings apart as well as accepting them: is_ov gives 2 for готов, 3 for
    // готова, 4 for готовия and 5 for готовият. Length counts too: улов has the same ending as
    // готов but is one letter too short. The last is_ov word ends in a Latin a, a different byte
    // from the Cyrillic letter, so it gives 0 where готова gives 3.
    const struct {
        const char* name;
        int (*test)(std::string_view);
        std::initializer_list<int_case> cases;
    } tests[] = {
        {"is_ski",
         is_ski,
         {{"руски", 1},
          {"ски", 0},
          {"РУСКИ", 1},
          {"руския", 1},
          {"руският", 1},
          {"ските", 0},
          {"руските", 1},
          {"рускаа", 0}}},
        {"is_ov",
         is_ov,
         {{"улов", 0},
          {"готов", 2},
          {"Петров", 2},
          {"ново", 0},
          {"готова", 3},
          {"готовия", 4},
          {"готовият", 5},
          {"ПЕТРОВАТА", 5},
          {"готовa", 0}}},
        {"is_ovets",
         is_ovets,
         {{"отец", 0},
          {"борец", 1},
          {"певци", 1},
          {"човека", 1},
          {"борецът", 1},
          {"певците", 1},
          {"борба", 0}}},
        {"is_an_en",
         is_an_en,
         {{"ан", 2},
          {"писан", 2},
          {"писана", 3},
          {"четено", 3},
          {"писания", 4},
          {"писаната", 5},
          {"ялият", 5},
          {"дом", 0}}},
    };
    for (const auto& t : tests) {
        for (const int_case& c : t.cases) {
            SCOPED_TRACE(std::string(t.name) + " " + c.word);
            EXPECT_EQ(t.test(cp(c.word)), c.expected);
        }
    }
}

TEST_F(EndingTests, ForeignElementIsTheShortestListedTail) {
    // The element comes back in the word's own case, as БУРГ shows. A hyphen anywhere before the
    // tail rules the word out, even when the part after it, as in Ротенбург-Хамбург, would match
    // alone.
    const struct {
        const char* word;
        int found;
        const char* element;
    } cases[] = {
        // ки, ски, гски, ргски and ургски are not listed.
        {"Хамбургски", 1, "бургски"},
        {"Хамбург", 1, "бург"},
        {"ХАМБУРГ", 1, "БУРГ"},
        {"Бъкингам", 1, "ингам"},
        // A 5-byte word has only its 2-byte tail tried; a 4-byte word none.
        {"Ребвю", 1, "вю"},
        {"Абвю", 0, "stale"},
        {"Бург", 0, "stale"},
        {"Ротен-бург", 0, "stale"},
        {"Ротенбург-Хамбург", 0, "stale"},
        {"вода", 0, "stale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // Rows without a match expect this text back, which shows that the element is written on a
        // match alone.
        std::string element = cp("stale");
        EXPECT_EQ(has_foreign_suffix(cp(c.word), &element), c.found);
        EXPECT_EQ(u8_of_cp(element), c.element);
        // The element pointer is optional, and leaving it out must not change the answer.
        EXPECT_EQ(has_foreign_suffix(cp(c.word), nullptr), c.found);
    }
}

class ForeignWords : public test::StressWordTest {
protected:
    void SetUp() override {
        StressWordTest::SetUp();
        const int name = find_bgtype("name");
        const int noun = find_bgtype("54");
        // Each row is a form, its lemma and its type. Ротени is the one form that differs from its
        // lemma by more than a capital, which the Ротенибург case needs.
        load_analyses({{"Ротен", "Ротен", name, 0},
                       {"Ротени", "Ротен", name, 0},
                       {"Казино", "казино", noun, 0},
                       {"Тонино", "тонино", noun, 0},
                       {"Малин", "Малин", name, 0},
                       {"Ориндж", "Ориндж", find_bgtype("trans"), 0}});
        // Keys join the lemma and its type. Мал`ин and тон`ино are here to be passed over: their
        // words are expected with the first syllable stressed, so a result that followed the
        // paradigm would show.
        lists_.put(LIST_B_STRESS_FILE3, {{"Ротен_name", "Рот`ен"},
                                         {"казино_54", "каз`ино"},
                                         {"тонино_54", "тон`ино"},
                                         {"Малин_name", "Мал`ин"},
                                         {"Ориндж_trans", "Ор`индж"}});
        // Лин has its mark in the first of these lists and none in the second, so Л`инбург can
        // come from the first alone. Ненов has a text without a mark and Пустен no text at all,
        // the two ways in which a stress can be missing.
        lists_.put(LIST_B_S_RISK, {{"Лин", "Л`ин"}, {"Ненов", "Ненов"}, {"Пустен", std::nullopt}});
        lists_.put(LIST_B_S_NOT_FOUND, {{"Лин", "Лин"}, {"Калин", "Кал`ин"}});
    }
    // The result starts as "stale", so an expected empty string proves that the function cleared
    // it.
    static std::string stressed(const char* word, const char* element) {
        std::string out = "stale";
        make_word_with_foreign_siffix_with_stress(cp(word), cp(element), out);
        return u8_of_cp(out);
    }
};

TEST_F(ForeignWords, StemStressAndSecondaryStress) {
    // The sign ` goes before the vowel with the main stress and ' before the one with the
    // secondary stress, which falls in the foreign element. Малинбург has three vowels and gets
    // both signs, while Хамбург has two and gets the main one alone. Щайнберг also has two, but
    // берг takes its secondary stress whatever the length.
    const struct {
        const char* why;
        const char* word;
        const char* element;
        const char* expected;
    } cases[] = {
        {"a listed stem takes the first syllable, over its paradigm", "Малинбург", "бург",
         "М`алинб'ург"},
        {"the first stress list that holds the stem decides", "Линбург", "бург", "Л`инбург"},
        {"a later list", "Калинщайн", "щайн", "Кал`инщ'айн"},
        {"the lemma of a proper-name paradigm", "Ротенбург", "бург", "Рот`енб'ург"},
        {"the lemma of the transliterated words' paradigm", "Оринджтаун", "таун", "Ор`инджт'аун"},
        {"a form that is not the lemma: first syllable", "Ротенибург", "бург", "Р`отениб'ург"},
        {"a listed long stem takes its noun paradigm, in the word's case", "Казиноленд", "ленд",
         "Каз`инол'енд"},
        {"an unlisted short stem does not", "Тониноленд", "ленд", "Т`онинол'енд"},
        {"an unknown stem: first syllable, moved off у beside a vowel", "Уайтхол", "хол",
         "У`айтх'ол"},
        {"two syllables: no secondary stress", "Хамбург", "бург", "Х`амбург"},
        {"two syllables and an always element", "Щайнберг", "берг", "Щ`айнб'ерг"},
        {"never on ингам", "Бъкингам", "ингам", "Б`ъкингам"},
        {"never on ингъм", "Бъкингъм", "ингъм", "Б`ъкингъм"},
        {"гебирге: its second vowel", "Ерцгебирге", "гебирге", "`Ерцгеб'ирге"},
        {"a stem without a vowel", "Шбург", "бург", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(stressed(c.word, c.element), c.expected);
    }
    // Лин is listed without a mark in the later list, so a box here could mean that the search
    // went on past the first list.
    EXPECT_TRUE(test::boxes().empty());
}

TEST_F(ForeignWords, ListedStemWithoutMarkShowsABoxAndStaysUnmarked) {
    // An entry without a mark costs the stem its main stress, but the element still gets its
    // secondary one. Each word shows one box, in the order of the calls.
    EXPECT_EQ(stressed("Неновланд", "ланд"), "Неновл'анд");
    EXPECT_EQ(stressed("Пустенланд", "ланд"), "Пустенл'анд");
    EXPECT_EQ(test::boxes(), (std::vector<std::string>{"Oops!: Missing stress! Ненов",
                                                       "Oops!: Missing stress! Пустен"}));
}

TEST_F(ForeignWords, WordsOverSixtyFourBytesGiveNothing) {
    const std::string stem = "Ро" + repeat("т", 58);
    // The stem has 60 bytes, so бург brings the word to exactly 64, the longest accepted; one more
    // т makes 65 and empties the result. With two vowels in the word, no secondary stress is due.
    EXPECT_EQ(stressed((stem + "бург").c_str(), "бург"), "Р`о" + repeat("т", 58) + "бург");
    EXPECT_EQ(stressed((stem + "тбург").c_str(), "бург"), "");
}

class Compounds : public test::StressWordTest {
protected:
    void SetUp() override {
        StressWordTest::SetUp();
        // Both parts of всетова, водата and лекола are loaded, so those words are refused by rule
        // and not because a part is unknown. Likewise ад is known, which leaves the length of
        // ексад, five bytes, as the reason. Both пар with ашут and пара with шут are loaded to
        // give парашут its two splits.
        load(
            "звезда 188\nсамо 188\nлет 188\nпара 188\nшут 188\nпар 188\nашут 188\nвсе 188\n"
            "това 188\nвода 188\nта 188\nтеле 188\nвизия 188\nмета 188\nфизика 188\nполи 188\n"
            "гон 188\nле 188\nкола 188\nтаз 188\nад 188\n");
        // The entries for теле, мета and поли stress the last vowel, while the compounds expect
        // the first, so a compound that took these entries would fail. лет, гон and таз have no
        // entry: their one vowel is the only place for a mark.
        lists_.put(LIST_B_STRESS_FILE3, {{"звезда_188", "звезд`а"},
                                         {"само_188", "с`амо"},
                                         {"пара_188", "п`ара"},
                                         {"ашут_188", "`ашут"},
                                         {"това_188", "тов`а"},
                                         {"вода_188", "вод`а"},
                                         {"теле_188", "тел`е"},
                                         {"визия_188", "в`изия"},
                                         {"мета_188", "мет`а"},
                                         {"физика_188", "ф`изика"},
                                         {"поли_188", "пол`и"},
                                         {"кола_188", "к`ола"}});
    }
    static std::string compound(std::string_view word) {
        std::string out = "stale";
        make_complex_word_with_stress(cp(word), out);
        return u8_of_cp(out);
    }
};

TEST_F(Compounds, OneSplitGivesAMarkInEachPart) {
    // An empty result means that no single split was accepted. Case follows the first part: one
    // capital stays a single capital, but МЕГА turns the whole word, звезда included, into
    // capitals.
    const struct {
        const char* why;
        const char* word;
        const char* expected;
    } cases[] = {
        {"two known parts", "самолет", "с`амол`ет"},
        {"a listed prefix", "мегазвезда", "м`егазвезд`а"},
        {"the first part's capital", "Мегазвезда", "М`егазвезд`а"},
        {"the first part in capitals", "МЕГАзвезда", "М`ЕГАЗВЕЗД`А"},
        {"теле keeps its own stress", "телевизия", "т`елев`изия"},
        {"мета", "метафизика", "м`етаф`изика"},
        {"поли", "полигон", "п`олиг`он"},
        {"six bytes", "екстаз", "`екст`аз"},
        {"a second split makes the word ambiguous", "парашут", ""},
        {"an excluded second part", "всетова", ""},
        {"a second part of gl_fixed_splitting", "водата", ""},
        {"ле never heads a compound", "лекола", ""},
        {"five bytes", "ексад", ""},
        {"a hyphen", "мега-звезда", ""},
        {"no known second part", "мегабвгд", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(compound(c.word), c.expected);
    }
}

TEST_F(Compounds, WordsOverSixtyFourBytesGiveNothing) {
    // With мега and the final а the word has 4 + 59 + 1 = 64 bytes, and with за 65. Both second
    // parts are loaded as lemmas, so the length alone separates the two results.
    const std::string tail = repeat("з", 59);
    load("гон 188\n" + tail + "а 188\n" + tail + "за 188\n");
    EXPECT_EQ(compound("мега" + tail + "а"), "м`ега" + tail + "`а");
    EXPECT_EQ(compound("мега" + tail + "за"), "");
}

}  // namespace
