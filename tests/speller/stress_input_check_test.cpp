// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/stress_input_check.h"

#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "speller/stress_services.h"
#include "tests/speller/speller_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace test {
namespace {

// What the fake stress layer knows, in Windows-1251: stressed forms by word, and the
// pronunciation and the answer of the reduction by stressed form.
std::map<std::string, std::string> expansions;
std::map<std::string, std::string> known_forms;
// The key is the stressed form, not the plain word. The number is the verdict that fake_reduction
// returns, and the string is the pronunciation.
std::map<std::string, std::pair<int, std::string>> spoken;
std::map<std::string, std::string> lemma_placements;
// The count is held apart from the text, so a test can set how many placements are reported
// whatever the text contains.
std::map<std::string, int> lemma_placement_count;

// An unknown word clears out, so nothing from an earlier call is left in it.
void fake_expand(std::string_view word, std::string& out) {
    const auto it = expansions.find(std::string(word));
    out = it == expansions.end() ? "" : it->second;
}
// Unlike fake_expand, this reports an unknown word through its result of -1 and leaves out
// untouched.
int fake_nonlemma(std::string_view word, std::string& out) {
    const auto it = known_forms.find(std::string(word));
    if (it == known_forms.end()) return -1;
    out = it->second;
    return 1;
}
// word is both input and output: it arrives as the stressed form and leaves as the pronunciation.
// A form not in spoken returns 1 with word unchanged.
int fake_reduction(std::string_view, std::string_view, std::string& word, std::FILE*) {
    const auto it = spoken.find(word);
    if (it == spoken.end()) return 1;
    word = it->second.second;
    return it->second.first;
}
int fake_placements(std::string_view lemma, std::string_view, std::string& out) {
    const auto it = lemma_placements.find(std::string(lemma));
    out = it == lemma_placements.end() ? "" : it->second;
    const auto n = lemma_placement_count.find(std::string(lemma));
    return n == lemma_placement_count.end() ? 0 : n->second;
}

// What one call gave back. known is filled by input() only and stays 0 after stress().
struct annotated {
    std::string text;
    std::uint32_t colour = 0;
    std::uint8_t known = 0;
};

class StressInputCheckTest : public SpellerTest {
protected:
    void SetUp() override {
        SpellerTest::SetUp();
        // The maps are globals that outlive each test, so entries from an earlier test would
        // otherwise answer for this one.
        expansions.clear(), known_forms.clear(), spoken.clear();
        lemma_placements.clear(), lemma_placement_count.clear();
        stress_layer.expand_stress = fake_expand;
        stress_layer.get_stress_from_nonlemma = fake_nonlemma;
        stress_layer.reduction = fake_reduction;
        stress_layer.make_all_stress_with_slab = fake_placements;
    }
    void TearDown() override {
        // One test overwrites entries of gl_fixed_drop_stress with its own strings. The built-in
        // tables are put back here so that later tests do not see them.
        reset_builtin_tables();
        SpellerTest::TearDown();
    }

    static annotated stress(std::string_view utf8) {
        // The buffer starts full of 'x', so a missing terminating NUL shows up as stray letters in
        // the text instead of passing unnoticed.
        std::string buffer(GLSUG_SIZE, 'x');
        annotated a;
        const std::int32_t n = get_lensug_stress(cp(utf8), buffer, a.colour);
        a.text = u8_of_cp(buffer.c_str());
        // The returned length must count the bytes before the NUL. It is compared in Windows-1251,
        // where a Cyrillic letter is one byte, not two as in UTF-8.
        EXPECT_EQ(n, static_cast<std::int32_t>(cp(a.text).size()));
        return a;
    }
    static annotated input(std::string_view utf8) {
        std::string buffer(GLSUG_SIZE, 'x');
        annotated a;
        const std::int32_t n = get_lensug_input(cp(utf8), buffer, a.colour, a.known);
        a.text = u8_of_cp(buffer.c_str());
        EXPECT_EQ(n, static_cast<std::int32_t>(cp(a.text).size()));
        return a;
    }
};

// The verdict decides what follows the stressed form. With 2 the changed pronunciation is added in
// brackets, as for "мама"; with -1 the ending is respelled as a further alternative, as in
// "чет`ЪТ". A word without an expansion gets a guessed stress on its ending, written in capitals.
TEST_F(StressInputCheckTest, StressVerdictsAndPronunciationOfTheEnding) {
    expansions[cp("мама")] = cp("ма`ма");
    spoken[cp("ма`ма")] = {2, cp("ма`мЪ")};
    expansions[cp("четат")] = cp("чет`ат");
    spoken[cp("чет`ат")] = {-1, cp("чет`ат")};
    expansions[cp("моя")] = cp("мо`я");
    spoken[cp("мо`я")] = {-1, cp("мо`я")};
    expansions[cp("стоят")] = cp("сто`ят");
    spoken[cp("сто`ят")] = {-1, cp("сто`ят")};
    // Free stress: the pronunciation is that of the last alternative.
    expansions[cp("пара")] = cp("па`ра | пар`а");
    spoken[cp("пар`а")] = {-1, cp("пар`а")};
    expansions[cp("дела")] = cp("де`ла");
    spoken[cp("де`ла")] = {2, cp("де`лЪ")};
    expansions[cp("Мама")] = cp("Ма`ма");
    spoken[cp("Ма`ма")] = {2, cp("Ма`мЪ")};
    // A known form the lists lack is spoken from its stressed form.
    known_forms[cp("жената")] = cp("жена`та");
    // "жената" has no entry in expansions, so its annotation still shows the guessed "женат`А".
    // Only the part in brackets comes from this known form.
    spoken[cp("жена`та")] = {2, cp("жена`тЪ")};
    const struct {
        const char* word;
        const char* text;
        std::uint32_t colour;
    } cases[] = {
        {"до`м", " -> до`м", 0x888888},
        {"мама", " -> ма`ма (става ма`мЪ)", 0x007F00},
        {"Мама", " -> Ма`ма (става Ма`мЪ)", 0x007F00},
        {"четат", " -> чет`ат | чет`ЪТ", 0xFE2AAA},
        {"моя", " -> мо`я | моЙ`Ъ", 0xFE2AAA},
        {"стоят", " -> сто`ят | стоЙ`ЪТ", 0xFE2AAA},
        {"пара", " -> па`ра | пар`а | пар`Ъ", 0xFE2AAA},
        // Read two ways: only the colour says so, even when the reduction changed it.
        {"дела", " -> де`ла", 0xFE2AAA},
        {"жената", " -> женат`А (става жена`тЪ)", 0xFF2AAA},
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
    static const std::string pot_cap = cp("П'ОТ");
    gl_fixed_drop_stress[0] = pot.c_str();
    gl_fixed_drop_stress[1] = pot_cap.c_str();
    // The new entries were written over arbitrary places, so the lists are sorted again, as the
    // fixture did before the test.
    sort_fixed_lists();
    // "а'л" is looked up without its apostrophe and takes this form. "ак'у" has no expansion under
    // "аку", so it comes back as typed.
    expansions[cp("ал")] = cp("а`л");
    expansions[cp("под")] = cp("по`д");  // never asked: "п'от" stands for "под" as it is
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
        // The colour is the one a word typed with its stress mark gets, and it is the same whether
        // or not a form was found.
        EXPECT_EQ(a.colour, 0x888888u);
    }
}

// The first alternative takes 8 bytes with its arrow, and the second would bring the text to 15
// plus the NUL. With room for 12, the cut falls after the first one, not inside the second or
// after its separator.
TEST_F(StressInputCheckTest, AnnotationIsCutAtAWholeAlternative) {
    expansions[cp("дом")] = cp("до`м | до`м");
    std::string room(12, 'x');
    std::uint32_t colour = 0;
    EXPECT_EQ(get_lensug_stress(cp("дом"), std::span<char>(room.data(), 12), colour), 8);
    EXPECT_EQ(u8_of_cp(room.c_str()), " -> до`м");
}

TEST_F(StressInputCheckTest, InputColoursTellHowManyReadingsAStressChoiceHas) {
    // The lemmas differ in how many analyses share the spelling: "дума" has one, "пара" two and
    // "мина" three. These give three different colours below.
    load_analyses({{"вода", "вода", ROW_41, 0},
                   {"водата", "вода", ROW_41, 2},
                   {"пара", "пара", ROW_41, 0},
                   {"пара", "пар", ROW_1, 3},
                   {"мина", "мина", ROW_41, 0},
                   {"мина", "мин", ROW_1, 3},
                   {"мина", "мина", ROW_76, 2},
                   {"дума", "дума", ROW_41, 0},
                   {"кула", "кула", ROW_41, 0},
                   {"кула", "кул", ROW_1, 3}});
    for (const char* lemma : {"вода", "пара", "мина", "дума", "кула"}) {
        // The capitals in the placement text come out as "ззз", which shows that the annotation is
        // put into small letters.
        lemma_placements[cp(lemma)] = cp(lemma) + " | " + cp("ЗЗЗ");
        lemma_placement_count[cp(lemma)] = 2;
    }
    // A single placement leaves nothing to choose, so "вода" turns grey and counts as known
    // although its text is still shown.
    lemma_placement_count[cp("вода")] = 1;
    lemma_placements[cp("вода")] = cp("во`да");
    // The key joins the lemma and its row number. With this entry "кула" counts as known, though
    // it has two placements and two readings, just as "пара" does.
    TestList stress3{{"кула_41", "ку`ла"}};
    stress3.install(b_glob[LIST_B_STRESS_FILE3]);
    const struct {
        const char* word;
        const char* text;
        std::uint32_t colour;
        int known;
    } cases[] = {
        {"водата", " -> ", 0xCDCDCD, 1},
        {"вода", " -> во`да", 0xCDCDCD, 1},
        {"пара", " -> пара | ззз", 0xFF2A55, 0},
        {"мина", " -> мина | ззз", 0x20C000, 0},
        {"дума", " -> дума | ззз", 0x007F00, 0},
        {"кула", " -> кула | ззз", 0xCDCDCD, 1},
        {"дом", " -> ", 0xCDCDCD, 1},
    };
    // "водата" and "дом" show the bare arrow: the first is an inflected form whose lemma has a
    // placement, the second has no analysis at all. Both count as known.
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
