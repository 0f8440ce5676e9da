// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/agreement.h"

#include "foundation/store/word_store.h"
#include "tests/morphology/full_form_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::cp;

// Each line is a lemma and the name of its row. Some lemmas share forms on purpose: "мира" belongs
// to "мир" and "мира", and "правата" to the noun "права" and the adjective "прав", so the tests
// can show which reading wins.
constexpr std::string_view LEMMAS =
    "мир 1\nбряг 2\nсват 1a\nмира 41\nправа 41\nсело 54\n"
    "нов 76\nправ 76\nподходящ 76\nпълен 79\nтехнически 78\nчета 145az\n"
    "мой 106\nнеин 110\nнея 93\nтози 98\nтакъв 102\nчийто 119\nнякой 121\nвсеки 128\nедин 131\n"
    "вчера 188\nднес 188\nутре 188\n";

class AgreementTest : public test::FullFormTest {
protected:
    void SetUp() override {
        FullFormTest::SetUp();
        load(LEMMAS);
    }
};

// Noun facts as the engine passes them: gender, plural, definite, slot, row.
constexpr grammar_facts MASCULINE_SINGULAR = {0, 0, 0, 0, ROW_1};
// The slot must match the flags before it: slot 3 of this row is the plural, as slot 0 is the
// plain singular.
constexpr grammar_facts MASCULINE_PLURAL = {0, 1, 0, 3, ROW_1};
// Slot 2 is the form with the full article, "мирът" for "мир". The table below uses it as the noun
// slot from which no adjective form is made.
constexpr grammar_facts MASCULINE_DEFINITE = {0, 0, 1, 2, ROW_1};
constexpr grammar_facts FEMININE_SINGULAR = {1, 0, 0, 0, ROW_41};
constexpr grammar_facts FEMININE_PLURAL = {1, 1, 0, 2, ROW_41};
constexpr grammar_facts NEUTER_SINGULAR = {2, 0, 0, 0, ROW_54};

// In the rows below, result and adjusted go together: both are 1 when the word was handled, even
// if its text stays the same, and both are 0 when it was left alone.
struct fix_case {
    const char* name;
    const char* previous;  // translation of the record before, or nullptr for the first record
    const char* english;
    const char* translation;
    // The category chooses the way a word is treated. With MT_CATEGORY_NONE the words themselves
    // decide, as for "my" and "whose".
    std::int32_t category;
    grammar_facts noun;
    int result;
    const char* expected;  // the translation afterwards
    // Tells adjectives from other handled words: "моите" becomes MT_KIND_ADJ, while "чиято" and
    // "тази" are adjusted and keep MT_KIND_NONE.
    std::uint8_t kind;
    std::uint8_t adjusted;
};

TEST_F(AgreementTest, FixAdjMakesTheTranslationAgreeWithItsNoun) {
    // The changed part depends on the shape of the translation. "пълен с" changes its first word,
    // "двадесет и един" its last, and "научно-технически" the part after the hyphen. The article
    // comes from "the" in the record before, which turns "нова" into "новата", but "my" and "her"
    // bring it themselves: "моите", "нейната". "her" translated as "я" is a pronoun and is left
    // alone, as are the verb readings of "does", "makes" and "meet".
    const fix_case cases[] = {
        {"adjective before a feminine noun", nullptr, "new", "нов", C_ADJ11, FEMININE_SINGULAR, 1,
         "нова", MT_KIND_ADJ, 1},
        {"definite after \"the\"", "the", "new", "нов", C_ADJ11, FEMININE_SINGULAR, 1, "новата",
         MT_KIND_ADJ, 1},
        {"neuter, attributive family", nullptr, "new", "нов", C_ATTR11, NEUTER_SINGULAR, 1, "ново",
         MT_KIND_ADJ, 1},
        {"\"my\" before a masculine plural", nullptr, "my", "мой", MT_CATEGORY_NONE,
         MASCULINE_PLURAL, 1, "моите", MT_KIND_ADJ, 1},
        {"\"her\" read as \"неин\"", nullptr, "her", "неин", MT_CATEGORY_NONE, FEMININE_SINGULAR, 1,
         "нейната", MT_KIND_ADJ, 1},
        {"\"her\" read as the pronoun \"я\"", nullptr, "her", "я", MT_CATEGORY_NONE,
         FEMININE_SINGULAR, 0, "я", MT_KIND_NONE, 0},
        {"passive participle before a neuter noun", nullptr, "read", "четен", C_AZ11,
         NEUTER_SINGULAR, 1, "четено", MT_KIND_ADJ, 1},
        {"passive participle, verb family da", nullptr, "read", "четен", C_DA11, FEMININE_PLURAL, 1,
         "четени", MT_KIND_ADJ, 1},
        {"\"whose\" before a feminine noun", nullptr, "whose", "чийто", MT_CATEGORY_NONE,
         FEMININE_SINGULAR, 1, "чиято", MT_KIND_NONE, 1},
        {"\"whose\" before a plural", nullptr, "whose", "чийто", MT_CATEGORY_NONE, FEMININE_PLURAL,
         1, "чиито", MT_KIND_NONE, 1},
        {"\"такъв\" before a neuter noun", nullptr, "such", "такъв", MT_CATEGORY_NONE,
         NEUTER_SINGULAR, 1, "такова", MT_KIND_NONE, 1},
        {"\"някой\" before a feminine noun", nullptr, "some", "някой", MT_CATEGORY_NONE,
         FEMININE_SINGULAR, 1, "някоя", MT_KIND_NONE, 1},
        {"\"всеки\" before a neuter noun", nullptr, "every", "всеки", MT_CATEGORY_NONE,
         NEUTER_SINGULAR, 1, "всяко", MT_KIND_NONE, 1},
        {"\"всеки\" before a plural stays", nullptr, "every", "всеки", MT_CATEGORY_NONE,
         MASCULINE_PLURAL, 1, "всеки", MT_KIND_NONE, 1},
        {"\"this\" before a feminine noun", nullptr, "this", "този", MT_CATEGORY_NONE,
         FEMININE_SINGULAR, 1, "тази", MT_KIND_NONE, 1},
        {"two words keep the second", nullptr, "full", "пълен с", C_ADJ11, FEMININE_SINGULAR, 1,
         "пълна с", MT_KIND_ADJ, 1},
        {"hyphenated keeps the part before the hyphen", nullptr, "technical", "научно-технически",
         C_ADJ11, FEMININE_SINGULAR, 1, "научно-техническа", MT_KIND_ADJ, 1},
        {"hyphenated with a second word", nullptr, "technical", "научно-технически по", C_ADJ11,
         NEUTER_SINGULAR, 1, "научно-техническо по", MT_KIND_ADJ, 1},
        {"numeral changes its last word", nullptr, "twenty-one", "двадесет и един", C_NUM21,
         FEMININE_SINGULAR, 1, "двадесет и една", MT_KIND_ADJ, 1},
        {"numeral the table does not know", nullptr, "two", "две", C_NUM21, FEMININE_SINGULAR, 1,
         "две", MT_KIND_NONE, 1},
        {"noun slot that makes no form", nullptr, "new", "нов", C_ADJ11, MASCULINE_DEFINITE, 1,
         "нов", MT_KIND_ADJ, 1},
        {"masculine singular", nullptr, "new", "новата", C_ADJ11, MASCULINE_SINGULAR, 1, "нов",
         MT_KIND_ADJ, 1},
        {"\"does\"", nullptr, "does", "прави", C_AZ11, FEMININE_SINGULAR, 0, "прави", MT_KIND_NONE,
         0},
        {"\"makes\"", nullptr, "Makes", "прави", C_DA11, NEUTER_SINGULAR, 0, "прави", MT_KIND_NONE,
         0},
        {"\"meet\"", nullptr, "meet", "подходящ", C_ADJ11, FEMININE_SINGULAR, 0, "подходящ",
         MT_KIND_NONE, 0},
        {"adjective family, no adjective", nullptr, "today", "днес и", C_ATTR11, FEMININE_SINGULAR,
         0, "днес и", MT_KIND_NONE, 0},
        {"other family", nullptr, "new", "нов", 0, FEMININE_SINGULAR, 0, "нов", MT_KIND_NONE, 0},
    };
    for (const fix_case& c : cases) {
        SCOPED_TRACE(c.name);
        // This record joins the array only when the case names a previous word. It is built in any
        // case, so the checks at the end of the loop can read it.
        mt_word_rec before{.english = c.previous ? c.previous : "",
                           .translation = c.previous ? c.previous : ""};
        mt_word_rec word{
            .english = c.english, .translation = cp(c.translation), .category = c.category};
        // The array holds pointers, so fix_adj changes the records here in place and the checks
        // below read them directly.
        std::vector<mt_word_rec*> words;
        if (c.previous != nullptr) words.push_back(&before);
        words.push_back(&word);
        // The word under test is the last one: index 0 when it stands alone, 1 when "the" comes
        // before it.
        const int i = static_cast<int>(words.size()) - 1;
        EXPECT_EQ(fix_adj(i, words, c.noun), c.result);
        EXPECT_EQ(test::u8_of_cp(word.translation), c.expected);
        EXPECT_EQ(word.kind, c.kind);
        EXPECT_EQ(word.adjusted, c.adjusted);
        // The word before is only looked at. Its text and its adjusted flag must come out as they
        // went in.
        EXPECT_EQ(before.translation, c.previous ? c.previous : "");
        EXPECT_EQ(before.adjusted, 0);
    }
}

TEST_F(AgreementTest, AnAdjectiveTakesItsOwnFacts) {
    mt_word_rec word{.english = "read", .translation = cp("четените"), .category = C_AZ11};
    mt_word_rec* words[] = {&word};
    ASSERT_EQ(fix_adj(0, words, FEMININE_SINGULAR), 1);
    EXPECT_EQ(test::u8_of_cp(word.translation), "четена");
    // The facts describe the translation as it was found, not the form that replaces it.
    // "четените" is plural and definite, so both are recorded although the text is now the
    // singular, indefinite "четена".
    EXPECT_EQ(word.facts.gender, GENDER_PLURAL);
    EXPECT_EQ(word.facts.definite, 1);
    EXPECT_EQ(word.facts.slot, 46);
    EXPECT_EQ(word.facts.type, ROW_145AZ);
}

// A longer form must not run past the 512-byte field of the translation.
TEST_F(AgreementTest, ALongerTranslationIsCutAtItsField) {
    // "нов " takes four bytes in the code page, so with this filler the translation fills the
    // field exactly. The feminine form is one letter longer.
    const std::string rest(MT_WORD_FIELD_CUT - 4, 'x');
    mt_word_rec word{.english = "new", .translation = cp("нов ") + rest, .category = C_ADJ11};
    // Confirms the starting length. If the text were shorter than the field, the longer form would
    // fit and the test would show nothing about cutting.
    ASSERT_EQ(word.translation.size(), MT_WORD_FIELD_CUT);
    mt_word_rec* words[] = {&word};
    ASSERT_EQ(fix_adj(0, words, FEMININE_SINGULAR), 1);
    EXPECT_EQ(word.translation.size(), MT_WORD_FIELD_CUT);
    // "нова " takes five bytes, so one "x" falls off the end. The new form itself is kept whole
    // and the filler pays for it.
    EXPECT_EQ(word.translation, cp("нова ") + rest.substr(0, rest.size() - 1));
}

TEST_F(AgreementTest, AnIndexOutsideTheArrayIsRefused) {
    mt_word_rec word{.english = "new", .translation = cp("нов"), .category = C_ADJ11};
    mt_word_rec* words[] = {&word};
    // 1 is the first index past a single record, -1 lies before it, and 0 is already outside an
    // empty array. All three return 0 before the word is touched.
    EXPECT_EQ(fix_adj(1, words, FEMININE_SINGULAR), 0);
    EXPECT_EQ(fix_adj(-1, words, FEMININE_SINGULAR), 0);
    EXPECT_EQ(fix_adj(0, std::span<mt_word_rec* const>(), FEMININE_SINGULAR), 0);
    EXPECT_EQ(test::u8_of_cp(word.translation), "нов");
    EXPECT_EQ(word.adjusted, 0);
}

// The constants are plain indexes into the corpus sets. If a set were added or moved in front of
// them, they would point at another family without any compile error, so the names are compared
// here. No word table is needed, hence no fixture.
TEST(AgreementCategories, AreTheFirstSetsOfTheirCorpusFamilies) {
    const auto sets = make_c_glob();
    EXPECT_EQ(sets[C_ADJ11].name, "c_adj11");
    EXPECT_EQ(sets[C_AZ11].name, "c_az11");
    EXPECT_EQ(sets[C_DA11].name, "c_da11");
    EXPECT_EQ(sets[C_NUM21].name, "c_num21");
    EXPECT_EQ(sets[C_ATTR11].name, "c_attr11");
}

// Shared by the noun and the adjective test: the word asked for, the expected return value and the
// expected output text.
struct noun_case {
    const char* word;
    int result;
    const char* out;
};

TEST_F(AgreementTest, GetNechlenuvanNounGivesTheIndefiniteForm) {
    // Three outcomes: 1 with the article taken off, 0 with the word itself when it is a noun
    // without an article, and 0 with an empty text when it is no noun or unknown. A capital is
    // lowered in the result, as "Мирът" shows.
    const noun_case cases[] = {
        {"мирът", 1, "мир"},
        {"Мирът", 1, "мир"},
        {"мировете", 1, "мирове"},
        // masculine short article first, before the feminine "мира"
        {"мира", 1, "мир"},
        {"мирата", 1, "мира"},
        // noun and adjective: the noun decides
        {"правата", 1, "права"},
        {"селото", 1, "село"},
        {"селата", 1, "села"},
        {"мирове", 0, "мирове"},
        {"мир", 0, "мир"},
        {"бряга", 0, "бряга"},  // counting form
        {"свате", 0, "свате"},  // vocative
        {"четеш", 0, ""},
        {"липсва", 0, ""},
    };
    for (const noun_case& c : cases) {
        SCOPED_TRACE(c.word);
        // The old content shows that the output is overwritten in all cases, also when nothing is
        // found.
        std::string out = "old";
        EXPECT_EQ(GetNechlenuvanNoun(cp(c.word), out), c.result);
        EXPECT_EQ(test::u8_of_cp(out), c.out);
    }
}

TEST_F(AgreementTest, NumberAndDefinitenessOfANoun) {
    struct number_case {
        const char* word;
        int edin_chislo;
        int chlenuvano;
    };
    // The first number is 2 for a singular with an article, 1 for a singular without one, and 0
    // for anything else, including plurals, the counting form "бряга", the vocative "свате",
    // adjectives and unknown words. The second is 1 exactly where the first is 2. "мира" gives 2
    // because its reading as "мир" with the short article comes before the feminine lemma.
    const number_case cases[] = {
        {"мирът", 2, 1},  {"мира", 2, 1},    {"мир", 1, 0},    {"мирата", 2, 1}, {"мири", 0, 0},
        {"селото", 2, 1}, {"село", 1, 0},    {"села", 0, 0},   {"мирове", 0, 0}, {"бряга", 0, 0},
        {"свате", 0, 0},  {"правата", 2, 1}, {"новата", 0, 0}, {"четеш", 0, 0},  {"липсва", 0, 0},
    };
    for (const number_case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(IsNounEdinChislo(cp(c.word)), c.edin_chislo);
        EXPECT_EQ(IsNounEdinChisloChlenuvano(cp(c.word)), c.chlenuvano);
    }
}

TEST_F(AgreementTest, GetAdjLemmaTakesTheFirstAdjectiveAnalysis) {
    // Pronouns and numerals count as adjectives here: "моя" gives "мой" and "едната" gives "един".
    // Without an adjective analysis the result is 0 and the output is emptied.
    const noun_case cases[] = {
        {"правата", 1, "прав"},  // after the noun reading "права"
        {"новите", 1, "нов"},
        {"моя", 1, "мой"},
        {"едната", 1, "един"},
        // a passive participle is a verb form
        {"четено", 0, ""},
        {"мир", 0, ""},
        {"липсва", 0, ""},
    };
    for (const noun_case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string out = "old";
        EXPECT_EQ(GetAdjLemma(cp(c.word), out), c.result);
        EXPECT_EQ(test::u8_of_cp(out), c.out);
    }
}

}  // namespace
