// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/stress_input_check.h"

#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "tests/speller/speller_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace test {
namespace {

// Checks the annotation text and colour that get_lensug_stress and get_lensug_input give for a
// word, and the known flag of the latter. The two helpers hand over a prefilled buffer, read the
// text back up to its terminator and compare its length with the returned count. Each test first
// installs its own stress lists in b_glob, and where needed loads word forms, then walks a table
// of words. One test overwrites built-in entries, so the built-in tables are reset after each
// test.
struct annotated {
    std::string text;
    std::uint32_t colour = 0;
    std::uint8_t known = 0;
};

class StressInputCheckTest : public SpellerTest {
protected:
    void SetUp() override { SpellerTest::SetUp(); }
    void TearDown() override {
        // gl_fixed_drop_stress may still point at a test's own strings, and this puts the built-in
        // entries back before the next test.
        reset_builtin_tables();
        SpellerTest::TearDown();
    }

    static annotated stress(std::string_view utf8) {
        // The filler makes a missing terminator visible: the text would run on into the x's and no
        // longer match.
        std::string buffer(GLSUG_SIZE, 'x');
        annotated a;
        const std::int32_t n = get_lensug_stress(cp(utf8), buffer, a.colour);
        a.text = u8_of_cp(buffer.c_str());
        // The count is in code page bytes without the terminator, so the UTF-8 text is converted
        // back before it is measured.
        EXPECT_EQ(n, static_cast<std::int32_t>(cp(a.text).size()));
        return a;
    }
    static annotated input(std::string_view utf8) {
        std::string buffer(GLSUG_SIZE, 'x');
        annotated a;
        // Same procedure as in stress, with the known flag as a further result.
        const std::int32_t n = get_lensug_input(cp(utf8), buffer, a.colour, a.known);
        a.text = u8_of_cp(buffer.c_str());
        EXPECT_EQ(n, static_cast<std::int32_t>(cp(a.text).size()));
        return a;
    }
};

TEST_F(StressInputCheckTest, StressVerdictsAndPronunciationOfTheEnding) {
    TestList bulk{// Free stress: the pronunciation is that of the last alternative.
                  {"гласа", "гл`аса | глас`а"},
                  {"врат", "вр`ат"},
                  {"вря", "вр`я"},
                  {"дела", "д`ела"}};
    bulk.install(b_glob[LIST_B_S3_BULK]);
    // A known form the lists lack is spoken from its stressed form.
    load(
        "жена 41\nдом 1\nкъща 41\nмама 41\nшапка 41\nхубав 76\nвинаги 188\nочи 1\nщастие "
        "1\nследен 76\nкъс 76\n");
    TestList stress3{{"жена_41", "жен`а"}};
    stress3.install(b_glob[LIST_B_STRESS_FILE3]);
    // A word typed with its mark comes back unchanged in grey. Two alternatives in the list come
    // back joined by a bar, and a capital first letter carries over to both of them and to the
    // spoken form.
    const struct {
        const char* word;
        const char* text;
        std::uint32_t colour;
    } cases[] = {
        {"до`м", " -> до`м", 0x888888},
        {"гласа", " -> гл`аса | глас`а (става глЪс`Ъ)", 0x007F00},
        {"Гласа", " -> Гл`аса | Глас`а (става ГлЪс`Ъ)", 0x007F00},
        // The context decides: the other reading follows.
        {"врат", " -> вр`ат | вр`ЪТ", 0xFE2AAA},
        {"вря", " -> вр`я | врЙ`Ъ", 0xFE2AAA},
        // Read two ways: only the colour says so.
        {"дела", " -> д`ела", 0xFE2AAA},
        {"жената", " -> женат`А", 0xFF2AAA},
        {"стената", " -> стенат`А", 0xFF2AAA},
        {"земя", " -> зем`Я", 0xFF2AAA},
        {"полят", " -> пол`ЯТ", 0xFF2AAA},
        {"бягат", " -> бяг`АТ", 0xFF2AAA},
        // Too short for a guessed stress.
        {"па", " -> па", 0xFF2AAA},
        {"ят", " -> ят", 0xFF2AAA},
        {"дом", " -> дом", 0xFF2AAA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const annotated a = stress(c.word);
        EXPECT_EQ(a.text, c.text);
        EXPECT_EQ(a.colour, c.colour);
    }
}

TEST_F(StressInputCheckTest, WordsWhoseStressMarkIsDropped) {
    // "п'от" is not in the built-in list: put it in place of one entry.
    static const std::string pot = cp("п'от");
    // Static, because the table keeps bare pointers into these strings and they must stay valid
    // after the test body, until TearDown resets the table.
    static const std::string pot_cap = cp("П'ОТ");
    gl_fixed_drop_stress[0] = pot.c_str();
    gl_fixed_drop_stress[1] = pot_cap.c_str();
    // Overwriting entries 0 and 1 in place disturbs the order of the list, so it is sorted again
    // before any lookup.
    sort_fixed_lists();
    // "под" is never asked: "п'от" stands for "под" as it is.
    TestList bulk{{"ал", "а`л"}, {"под", "по`д"}};
    bulk.install(b_glob[LIST_B_S3_BULK]);
    // "а'л" takes its full mark from the bulk list entry for "ал", while "ак'у" is in neither list
    // and keeps its apostrophe.
    const struct {
        const char* word;
        const char* text;
    } cases[] = {
        {"п'от", " -> под"},
        {"П'ОТ", " -> ПОД"},
        {"а'л", " -> а`л"},
        {"ак'у", " -> ак'у"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const annotated a = stress(c.word);
        EXPECT_EQ(a.text, c.text);
        EXPECT_EQ(a.colour, 0x888888u);
    }
}

TEST_F(StressInputCheckTest, AnnotationIsCutAtAWholeAlternative) {
    TestList bulk{{"дом", "до`м | до`м"}};
    bulk.install(b_glob[LIST_B_S3_BULK]);
    // " -> до`м" takes 8 bytes. The second alternative with its bar needs 7 more, 15 before the
    // terminator, so in 12 bytes it is left out whole instead of being cut in the middle.
    std::string room(12, 'x');
    std::uint32_t colour = 0;
    EXPECT_EQ(get_lensug_stress(cp("дом"), std::span<char>(room.data(), 12), colour), 8);
    EXPECT_EQ(u8_of_cp(room.c_str()), " -> до`м");
}

TEST_F(StressInputCheckTest, InputColoursTellHowManyReadingsAStressChoiceHas) {
    // The number of entries per form drives the expected colours: "вода" has one, "пара" two and
    // "мина" three, and each count gets a colour of its own.
    load_analyses({{"вода", "вода", ROW_41, 0},
                   {"водата", "вода", ROW_41, 2},
                   {"пара", "пара", ROW_41, 0},
                   {"пара", "пар", ROW_1, 3},
                   {"мина", "мина", ROW_41, 0},
                   {"мина", "мин", ROW_1, 3},
                   {"мина", "мина", ROW_76, 2},
                   {"дума", "дума", ROW_41, 0},
                   {"кула", "кула", ROW_41, 0},
                   {"кула", "кул", ROW_1, 3},
                   {"град", "град", ROW_1, 0}});
    // The key joins lemma and row number, so this entry fits only the first of the two analyses of
    // "кула". That is enough to turn the word grey and known, though both alternatives are still
    // listed.
    TestList stress3{{"кула_41", "ку`ла"}};
    stress3.install(b_glob[LIST_B_STRESS_FILE3]);
    // known is 1 in the rows with the grey 0xCDCDCD and 0 in those whose colour asks for a choice.
    const struct {
        const char* word;
        const char* text;
        std::uint32_t colour;
        int known;
    } cases[] = {
        {"водата", " -> ", 0xCDCDCD, 1},
        // One way to stress the lemma: nothing to choose.
        {"град", " -> гр`ад", 0xCDCDCD, 1},
        {"вода", " -> в`ода | вод`а", 0x007F00, 0},
        {"пара", " -> п`ара | пар`а", 0xFF2A55, 0},
        {"мина", " -> м`ина | мин`а", 0x20C000, 0},
        {"дума", " -> д`ума | дум`а", 0x007F00, 0},
        // The stress file settles it.
        {"кула", " -> к`ула | кул`а", 0xCDCDCD, 1},
        {"дом", " -> ", 0xCDCDCD, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const annotated a = input(c.word);
        EXPECT_EQ(a.text, c.text);
        EXPECT_EQ(a.colour, c.colour);
        EXPECT_EQ(a.known, c.known);
    }
}

}  // namespace
}  // namespace test
