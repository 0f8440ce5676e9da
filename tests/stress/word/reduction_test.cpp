// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/reduction.h"

#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "stress/word/hooks.h"
#include "stress/word/reduction_rules.h"
#include "tests/stress/word/stress_word_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::cp;
using test::u8_of_cp;

// Paradigm rows of the fixture.
constexpr int NOUN_M = 0;      // "1"
// The number is a row index of bgtype_ar and the quoted text is that row's type name. The two
// differ, so type "41" sits in row 103. A new row here needs its index, not the number in its
// name.
constexpr int NOUN_F = 103;    // "41"
constexpr int NOUN_33 = 82;    // "33"
constexpr int NOUN_37 = 89;    // "37"
constexpr int NOUN_42 = 106;   // "42"
constexpr int NOUN_49 = 123;   // "49"
constexpr int NOUN_52 = 126;   // "52"
constexpr int NOUN_54 = 134;   // "54"
constexpr int V_144 = 252;     // "144"
constexpr int V_145 = 253;     // "145az"
constexpr int V_150 = 276;     // "150az"
constexpr int V_151 = 280;     // "151az"
constexpr int V_160 = 324;     // "160az"
constexpr int V_170 = 370;     // "170az"
constexpr int V_174 = 386;     // "174az"
constexpr int V_175 = 390;     // "175az"
constexpr int V_177 = 418;     // "177az"
constexpr int V_178DA = 424;   // "178da"
constexpr int V_178DA_ = 425;  // "178da_"
constexpr int V_180DA_ = 445;  // "180da_"
constexpr int V_181 = 446;     // "181az"
constexpr int V_1811DA = 450;  // "1811da"
constexpr int V_182 = 451;     // "182az"
constexpr int V_186 = 471;     // "186az"
constexpr int V_1761 = 406;    // "1761az"
constexpr int V_187 = 476;     // "187az"

// The word after reduction (UTF-8) and the result.
struct reduced {
    // Held in UTF-8 so that a failed check prints letters that compare directly with the literals
    // of the test.
    std::string word;
    // The code says more than changed or unchanged. изтърв`а comes back as истърв`а with -1, since
    // its з was assimilated while its final stayed open, and 1 comes with reduced and unreduced
    // finals alike.
    int result;
    bool operator==(const reduced&) const = default;
};

std::ostream& operator<<(std::ostream& os, const reduced& r) {
    return os << '"' << r.word << "\" " << r.result;
}

// Converts to the code page, lets reduction() edit the word in place and converts the outcome
// back. Mind the order of arguments: here it is previous, word, next, but reduction() takes
// previous, next, word.
reduced reduce(const char* prev, const char* word, const char* next = "",
               std::FILE* log = nullptr) {
    std::string w = cp(word);
    const int result = reduction(cp(prev), cp(next), w, log);
    return {u8_of_cp(w), result};
}

class Reduction : public test::StressWordTest {};

// The fields follow the order of speech, so a row reads as a phrase: "да", "вр`я", "" is вр`я
// after да.
struct word_case {
    const char* prev;
    const char* word;
    const char* next;
    const char* want;
    int result;
};

// EXPECT_EQ lets the remaining rows run after a failure. The neighbours go into the message
// because the compared struct holds just the word and the code, and the same word may appear in
// several rows.
void expect_cases(std::initializer_list<word_case> cases) {
    for (const word_case& c : cases)
        EXPECT_EQ(reduce(c.prev, c.word, c.next), (reduced{c.want, c.result}))
            << "prev \"" << c.prev << "\" word \"" << c.word << "\" next \"" << c.next << '"';
}

// The mark stands before the stressed vowel, so in м`ама the final а is unstressed and becomes Ъ.
// A final я becomes two letters, ЙЪ, and the word grows by a byte. Neighbours matter too: а turns
// to Ъ before той but not before аз, and вр`я is reduced after да, ДА or ш'ъ but left open with -1
// after той.
TEST_F(Reduction, WordsWithoutMorphology) {
    // Letter case tells the two paths apart. The whole-word table gives болЙ`Ът with a small т,
    // even for БОЛ`ЯТ, while the rules for finals write a capital Т, as in прокълн`ЪТ.
    expect_cases({
        {"", "", "", "", 1},
        {"", "м`ама", "", "м`амЪ", 1},
        {"", "м`ама", "аз", "м`амЪ", 1},
        {"", "а", "аз", "а", 1},
        {"", "а", "Аз", "а", 1},
        {"", "а", "той", "Ъ", 1},
        // An apostrophe before a final unstressed а keeps it; also before a final ат.
        {"", "т`ук'а", "", "т`ук'а", 1},
        {"", "к`ак'ат", "", "к`ак'ат", 1},
        {"", "к`аня", "", "к`анЙЪ", 1},
        {"", "к`анят", "", "к`анЙЪТ", 1},
        {"", "ч`етат", "", "ч`етЪТ", 1},
        // The whole-word table returns at once: изпогриз keeps its з before п.
        {"", "глас`а", "", "глЪс`Ъ", 2},
        {"", "изпогриз`а", "", "изпогриз`Ъ", 2},
        {"", "бол`ят", "", "болЙ`Ът", 2},
        {"", "БОЛ`ЯТ", "", "болЙ`Ът", 2},
        // Lists of stressed finals, with and without a particle before.
        {"да", "вр`я", "", "врЙ`Ъ", 1},
        {"ДА", "вр`я", "", "врЙ`Ъ", 1},
        {"ш'ъ", "вр`я", "", "врЙ`Ъ", 1},
        {"", "вр`я", "", "вр`я", -1},
        {"той", "вр`я", "", "вр`я", -1},
        {"да", "дел`а", "", "дел`а", -1},
        {"", "дел`а", "", "дел`а", -1},
        {"", "св`етя", "", "св`етЙЪ", 1},
        {"", "свет`я", "", "светЙ`Ъ", 2},
        {"", "реш`а", "", "реш`Ъ", 2},
        {"ще", "изтърв`а", "", "истърв`Ъ", 1},
        {"", "изтърв`а", "", "истърв`а", -1},
        {"", "зр`я", "", "зр`я", 1},
        {"да", "прокълн`ат", "", "прокълн`ЪТ", 1},
        {"", "прокълн`ат", "", "прокълн`ат", -1},
        {"", "вр`ат", "", "вр`ат", -1},
    });
}

// Inside a word the next letter decides, at its end the next word does. град becomes грат before и
// and before a lone в, but keeps its д before дойде and вече. In вкъщи the в stands before a
// voiceless к, so под becomes пот there.
TEST_F(Reduction, Assimilation) {
    // Capitals are left as they are, in ПОД and ГРАД, unlike in the whole-word table. In збдк the
    // д turns to т before к, yet б stays although a voiceless т now follows it: the change does
    // not run back through the cluster.
    expect_cases({
        {"", "град", "", "грат", 1},
        {"", "град", "дойде", "град", 1},
        {"", "град", "и", "грат", 1},
        {"", "град", "в", "грат", 1},
        {"", "град", "вече", "град", 1},
        {"", "под", "масата", "под", 1},
        {"", "под", "стола", "пот", 1},
        {"", "под", "вкъщи", "пот", 1},
        {"", "ПОД", "стола", "ПОД", 1},
        {"", "безсп`орен", "", "бесп`орен", 1},
        // The final unstressed а of these is reduced as well.
        {"", "отд`авна", "", "одд`авнЪ", 1},
        {"", "н`ощна", "", "н`ошнЪ", 1},
        {"", "сл`адко", "", "сл`атко", 1},
        // Only the last of two voiced obstruents before a voiceless consonant changes.
        {"", "збдк", "", "збтк", 1},
        {"", "ГРАД", "", "ГРАД", 1},
    });
}

// The limit lies between 127 and 128 bytes. At 128 the word comes back untouched with 1, the same
// code a processed word gets, so a caller cannot tell the two apart by the result.
TEST_F(Reduction, LongWordIsLeftAlone) {
    // Built directly in the code page, where \xE0 is а and each letter is one byte, so the byte
    // count is also the letter count.
    std::string w(128, '\xE0');
    EXPECT_EQ(reduction("", "", w, nullptr), 1);
    EXPECT_EQ(w, std::string(128, '\xE0'));
    // Reusing the string relies on the check above that the first call left it unchanged.
    w.pop_back();  // 127 bytes: an unstressed final а
    EXPECT_EQ(reduction("", "", w, nullptr), 1);
    EXPECT_EQ(w.back(), MARKER_REDUCED);
}

// This routine asks neither the context nor the lists: вр`я, which reduction() leaves open without
// a particle, is reduced here. It gives 1 when it changed the final and -1 when it did not. A bare
// ят or ат has no stem and is left, and град keeps its д because no assimilation takes place.
TEST_F(Reduction, ForceReduction) {
    struct force_case {
        const char* word;
        const char* want;
        int result;
    };
    // The glide goes in front of the stress mark: вр`ят becomes врЙ`ЪТ, so the mark still stands
    // directly before its vowel. The stem keeps its case, as in ЧЕТ`Ъ.
    for (const force_case& c : std::initializer_list<force_case>{{"ят", "ят", -1},
                                                                 {"чет`а", "чет`Ъ", 1},
                                                                 {"ЧЕТ`А", "ЧЕТ`Ъ", 1},
                                                                 {"вр`я", "врЙ`Ъ", 1},
                                                                 {"вр`ят", "врЙ`ЪТ", 1},
                                                                 {"ч`етат", "ч`етЪТ", 1},
                                                                 {"ат", "ат", -1},
                                                                 {"град", "град", -1}}) {
        std::string w = cp(c.word);
        EXPECT_EQ(force_reduction(w), c.result) << c.word;
        EXPECT_EQ(u8_of_cp(w), c.want);
    }
    // Checked before the empty word is tried, since that call adds a box and the last check
    // compares the whole list of boxes.
    EXPECT_TRUE(test::boxes().empty());
    std::string empty;
    EXPECT_EQ(force_reduction(empty), -1);
    EXPECT_EQ(test::boxes(), std::vector<std::string>{"Oops!: DDD"});
}

// A word left to its neighbours that reduction_may_be_undecided called settled would never be
// coloured as movable: every listed word the lists leave to the context must pass.
TEST_F(Reduction, OnlyFinalsOfAAndJaMayBeUndecided) {
    // The tables differ in length, so each is wrapped in a span to share one loop. Their entries
    // are already in the code page, which is why they are passed without cp() and converted just
    // for the message.
    for (const std::span<const char*> table :
         {std::span<const char*>(gl_red_particle_j), std::span<const char*>(gl_red_particle_a),
          std::span<const char*>(gl_red_particle_at), std::span<const char*>(gl_red_undecided),
          std::span<const char*>(gl_red_noun2_undecided),
          std::span<const char*>(gl_red_hom_undecided)}) {
        for (const char* w : table) EXPECT_EQ(reduction_may_be_undecided(w), 1) << u8_of_cp(w);
    }
    // The answer is a cheap filter on the final, not a verdict. It is 1 for a final а, я, ат or ят
    // in either case, with or without a stress mark, and 0 for град, море and the empty word.
    for (const auto& [word, expected] :
         std::initializer_list<std::pair<const char*, int>>{{"врата", 1},
                                                            {"ВРЯ", 1},
                                                            {"щат", 1},
                                                            {"димят", 1},
                                                            {"дел`а", 1},
                                                            {"град", 0},
                                                            {"море", 0},
                                                            {"", 0}}) {
        EXPECT_EQ(reduction_may_be_undecided(cp(word)), expected) << word;
    }
}

// The morphology branches, on a full-form fixture.
class ReductionMorphology : public test::StressWordTest {
protected:
    // GoogleTest calls just the most derived SetUp, so the base one has to be called by hand, and
    // before the analyses are loaded.
    void SetUp() override {
        StressWordTest::SetUp();
        // An entry is form, lemma, paradigm row and slot. Forms carry no stress mark, although the
        // tested words do. Entries with the same form are its readings, and their number and rows
        // choose the branch: беля has one verb reading, каля two, пира three, and чета is both
        // verb and noun. Adding a reading to a form therefore moves its cases to another branch.
        load_analyses({
            // врата: a door (feminine) and the short article of врат.
            {"врата", "врата", NOUN_F, 0},
            {"врата", "врат", NOUN_M, 1},
            // One-reading verbs.
            {"беля", "беля", V_174, 0},
            {"бяга", "бягам", V_174, 0},
            {"броя", "броя", V_175, 0},
            {"тежа", "тежа", V_182, 0},
            {"въртя", "въртя", V_177, 0},
            {"скимтя", "скимтя", V_180DA_, 0},
            {"шумоля", "шумоля", V_174, 0},
            {"бода", "бода", V_145, 0},
            {"бодя", "бодя", V_145, 0},
            {"боде", "бода", V_145, 3},
            {"мета", "мета", V_144, 0},
            {"метах", "мета", V_144, 7},
            {"греба", "греба", V_151, 0},
            {"кова", "кова", V_151, 0},
            {"четат", "чета", V_145, 5},
            {"белят", "беля", V_174, 5},
            {"сера", "сера", V_181, 0},
            {"пера", "пера", V_1811DA, 0},
            {"прозвуча", "прозвуча", V_174, 0},
            {"плета", "плета", V_145, 7},
            // Two-reading verbs.
            {"каля", "каля", V_174, 0},
            {"каля", "калям", V_187, 0},
            {"грея", "грея", V_160, 0},
            {"грея", "грея2", V_174, 0},
            {"пиша", "пиша", V_145, 0},
            {"пиша", "пишам", V_174, 0},
            {"мажа", "мажа", V_1761, 0},
            {"мажа", "мажам", V_186, 0},
            {"клюва", "клюва", V_178DA, 0},
            {"клюва", "клювам", V_178DA_, 0},
            {"пира", "пира", V_170, 0},
            {"пира", "пирам", V_150, 0},
            {"пира", "пирям", V_174, 0},
            {"сърят", "сърям", V_174, 5},
            {"сърят", "сърят", NOUN_M, 0},
            {"бюро", "бюро", NOUN_54, 0},
            // Nouns.
            {"стола", "стол", NOUN_M, 1},
            {"номера", "номер", NOUN_M, 1},
            {"пръстта", "пръст", NOUN_42, 4},
            {"нощта", "нощ", NOUN_42, 4},
            {"смъртта", "смърт", NOUN_42, 4},
            {"жлъчта", "жлъч", NOUN_42, 4},
            {"радостта", "радост", NOUN_49, 4},
            {"цялостта", "цялост", NOUN_49, 4},
            {"цялостта", "цялост2", NOUN_52, 4},
            {"сина", "син", NOUN_M, 1},
            {"сина", "сина", NOUN_F, 0},
            {"блата", "блато", NOUN_M, 3},
            {"блата", "блата", NOUN_F, 0},
            {"крака", "крак", NOUN_M, 1},
            {"крака", "крака", NOUN_F, 0},
            {"маса", "маса", NOUN_F, 0},
            {"маса", "мас", NOUN_M, 1},
            {"маса", "масо", NOUN_M, 3},
            {"листа", "лист", NOUN_M, 1},
            {"листа", "листа", NOUN_F, 0},
            {"листа", "листо", NOUN_M, 3},
            {"деня", "ден", NOUN_33, 1},
            {"пътят", "път", NOUN_37, 2},
            // Noun and verb homographs.
            {"чета", "чета", V_145, 0},
            {"чета", "чета", NOUN_F, 0},
            {"димят", "димя", V_174, 5},
            {"димят", "дим", NOUN_M, 4},
            {"строят", "строя", V_175, 5},
            {"строят", "строй", NOUN_M, 4},
            {"скочат", "скоча", V_174, 5},
            {"скочат", "скочат", NOUN_M, 0},
            {"щат", "щат", NOUN_M, 0},
            {"щат", "ща", V_174, 5},
            {"мира", "мир", NOUN_M, 1},
            {"мира", "миря", V_174, 7},
            {"коса", "коса", NOUN_F, 0},
            {"коса", "кося", V_174, 7},
            {"нога", "нога", NOUN_F, 0},
            {"нога", "ногам", V_174, 7},
            {"бюра", "бюро", NOUN_54, 2},
            {"бюра", "бюрам", V_174, 7},
            {"благодаря", "благодаря", V_174, 0},
            {"благодаря", "благодар", NOUN_M, 3},
        });
    }
};

// въртя in row 418 and скимтя in row 445 are the two ends of the undecided group, hence -1. The
// row alone does not settle everything: греба and кова share row 280, but the first is reduced and
// the second left open. бода and бодя share row 253 and slot 0, but only бода is reduced.
TEST_F(ReductionMorphology, OneReadingVerbs) {
    // A particle can change the code without changing the word: бел`я gives 2 alone and 1 after
    // да. It can also block the reduction: пера, in the last row of the group 446 to 450, keeps
    // its а after да with 1. сера is in the same group but is found in a list first.
    expect_cases({
        {"", "бел`я", "", "белЙ`Ъ", 2},
        {"", "бяг`а", "", "бяг`а", 1},
        {"", "бро`я", "", "броЙ`Ъ", 2},
        {"", "теж`я", "", "теж`я", 1},  // not a form of the fixture: no branch
        {"", "върт`я", "", "върт`я", -1},
        {"", "скимт`я", "", "скимт`я", -1},
        {"", "шумол`я", "", "шумол`я", -1},
        {"", "бод`а", "", "бод`Ъ", 2},
        {"", "бод`я", "", "бод`я", 1},
        {"", "бод`е", "", "бод`е", 1},
        {"", "мет`а", "", "мет`Ъ", 2},
        {"", "греб`а", "", "греб`Ъ", 2},
        {"", "ков`а", "", "ков`а", -1},
        {"", "чет`ат", "", "чет`ЪТ", 2},
        {"", "бел`ят", "", "белЙ`ЪТ", 2},
        // After a particle.
        {"да", "бел`я", "", "белЙ`Ъ", 1},
        {"да", "бод`а", "", "бод`Ъ", 1},
        {"да", "сер`а", "", "сер`Ъ", 1},  // the after-particle list comes first
        {"да", "пер`а", "", "пер`а", 1},
        {"да", "прозвуч`а", "", "прозвуч`а", -1},
        {"да", "плет`а", "", "плет`Ъ", 2},  // the always-reduced list comes first
    });
}

// The pair of rows decides, not either row alone. Row 386 with 476 reduces каля at once, while row
// 324 with 386 leaves грея open until a particle comes before it. Both грея and клюва go from -1
// to a reduced final with 1 in that way.
TEST_F(ReductionMorphology, TwoReadingVerbsByPairRow) {
    expect_cases({
        {"", "кал`я", "", "калЙ`Ъ", 2},
        {"", "гре`я", "", "гре`я", -1},
        {"да", "гре`я", "", "греЙ`Ъ", 1},
        {"", "маж`а", "", "маж`Ъ", 2},
        {"", "клюв`а", "", "клюв`а", -1},
        {"ще", "клюв`а", "", "клюв`Ъ", 1},
    });
}

// With the article та the stem decides whether its т is heard. пръстт`а and нощт`а lose it and
// give пръст`Ъ and нощ`Ъ, but жлъчт`а keeps it, though all three are in row 106. Both readings of
// цялостта are in article rows, 123 and 126, so two lemmas do not leave it open.
TEST_F(ReductionMorphology, Nouns) {
    // For врата the previous word picks the reading: входната, in either case, settles it as the
    // door and keeps the а with 1, while тежката fits no rule and leaves -1.
    expect_cases({
        {"", "стол`а", "", "стол`Ъ", 2},
        {"", "номер`а", "", "номер`а", 1},
        {"", "пръстт`а", "", "пръст`Ъ", 2},
        {"", "нощт`а", "", "нощ`Ъ", 2},
        {"", "смъртт`а", "", "смърт`Ъ", 2},
        {"", "жлъчт`а", "", "жлъчт`Ъ", 2},
        {"", "радостт`а", "", "радост`Ъ", 2},
        {"", "цялостт`а", "", "цялост`Ъ", 2},
        {"", "син`а", "", "син`Ъ", 2},
        {"", "блат`а", "", "блат`а", 1},
        {"", "крак`а", "", "крак`а", -1},
        {"входната", "врат`а", "", "врат`а", 1},
        {"Входната", "врат`а", "", "врат`а", 1},
        {"тежката", "врат`а", "", "врат`а", -1},
        {"", "врат`а", "", "врат`а", -1},
        {"", "лист`а", "", "лист`а", 1},
        {"", "дн`я", "", "дн`я", 1},  // not a form of the fixture
        {"", "ден`я", "", "денЙ`Ъ", 2},
        {"", "път`ят", "", "пътЙ`ЪТ", 2},
    });
}

// Having both a noun and a verb reading does not fix the outcome: строят is reduced with 2, димят
// is left open with -1, скочат is kept with 1. коса and нога look equal here, and just the log
// test below tells them apart.
TEST_F(ReductionMorphology, NounVerbHomographs) {
    expect_cases({
        {"", "чет`а", "", "чет`Ъ", 2},
        {"", "дим`ят", "", "дим`ят", -1},
        {"", "стро`ят", "", "строЙ`ЪТ", 2},
        {"", "скоч`ат", "", "скоч`ат", 1},
        {"", "щ`ат", "", "щ`ат", -1},
        {"", "мир`а", "", "мир`а", -1},
        {"", "кос`а", "", "кос`а", 1},
        {"", "ног`а", "", "ног`а", 1},
        {"", "благодар`я", "", "благодарЙ`Ъ", 2},
    });
}

// Expects a stream that has just been written: C requires a repositioning call such as rewind
// between writing and reading. The character is held in an int because я is byte 0xFF in the code
// page and would be taken for EOF in a signed char. The stream stays open for the caller.
std::string read_log(std::FILE* f) {
    std::rewind(f);
    std::string text;
    for (int ch; (ch = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(ch));
    return u8_of_cp(text);
}

// A logged word comes back unchanged with 1, and the number on its line names the branch that
// could not settle it. The reverse does not hold: бюр`а and кос`а also give 1 but write nothing.
// Results -1 and 2 leave no line here.
TEST_F(ReductionMorphology, UnsettledWordsAreLogged) {
    // tmpfile opens in binary mode, so the \r\n pairs are read back exactly as written.
    std::FILE* log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    const std::vector<std::pair<const char*, reduced>> logged{
        {"пиш`а", {"пиш`а", 1}},      // two readings, no pair rule: 1
        {"мир`а", {"мир`а", -1}},     // homograph, undecided list: no line
        {"мас`а", {"мас`а", 1}},      // a noun with three readings: 4
        {"скоч`ат", {"скоч`ат", 1}},  // 6
        {"ног`а", {"ног`а", 1}},      // 7
        {"бюр`а", {"бюр`а", 1}},      // first lemma of row 54: no line
        {"кос`а", {"кос`а", 1}},      // known: no line
        {"чет`а", {"чет`Ъ", 2}},      // settled: no line
        {"бел`я", {"белЙ`Ъ", 2}},     // settled: no line
        {"пир`а", {"пир`а", 1}},      // a verb with three readings: 2
        {"сър`ят", {"сър`ят", 1}},    // 5
    };
    // All words share one log, so its lines come in the order of this table. Moving a logged word
    // means moving its line in the expected text as well.
    for (const auto& [word, want] : logged) EXPECT_EQ(reduce("", word, "", log), want) << word;
    // Comparing the whole text also proves that the words marked "no line" wrote nothing.
    EXPECT_EQ(read_log(log),
              "1 пиш`а\r\n4 мас`а\r\n6 скоч`ат\r\n7 ног`а\r\n2 пир`а\r\n5 сър`ят\r\n");
    std::fclose(log);
}

// The rule tables give a run as the type name of its first row and a count of rows. This test
// turns the names into row numbers, so a row inserted in the paradigms or a wrong count shows up
// here and not as a wrongly reduced word.
TEST_F(Reduction, RuleRowsAreThePartsRows) {
    // Spreads the runs into one list of rows in table order. A run that starts at row 280 and has
    // 4 rows gives 280, 281, 282, 283. An unknown name gives a negative first row and is reported
    // by name.
    const auto rows_of = [](std::span<const row_run> runs) {
        std::vector<int> rows;
        for (const row_run& r : runs) {
            const int first = find_bgtype(r.first);
            EXPECT_GE(first, 0) << r.first;
            for (int i = 0; i < r.rows; ++i) rows.push_back(first + i);
        }
        return rows;
    };
    // Both ends are included, so range(418, 445) holds 28 rows.
    const auto range = [](int a, int b) {
        std::vector<int> v;
        for (int i = a; i <= b; ++i) v.push_back(i);
        return v;
    };
    EXPECT_EQ(rows_of(group_runs(verb_group::undecided)), range(418, 445));
    EXPECT_EQ(rows_of(group_runs(verb_group::greb_griz_vez)), range(280, 283));
    std::vector<int> keeps = range(446, 450);
    EXPECT_EQ(rows_of(group_runs(verb_group::particle_keeps)), keeps);
    // Not one unbroken range: row 107 and rows 110 to 122 are left out, so these runs cannot be
    // merged into one.
    EXPECT_EQ(
        rows_of(group_runs(noun_group::article_ta)),
        (std::vector<int>{106, 108, 109, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133}));
    EXPECT_EQ(rows_of(group_runs(noun_group::glide)), (std::vector<int>{82, 89}));
    EXPECT_EQ(rows_of(group_runs(noun_group::known_lemma)), (std::vector<int>{134}));
    // Every run lies in one family: its rows' names share the first row's number.
    for (const verb_pair_rule& r : verb_pair_rules())
        for (const row_run& run : {r.u, r.v}) {
            const int first = find_bgtype(run.first);
            // A hard stop, because first is used below as an index of bgtype_ar and a negative one
            // would read outside it.
            ASSERT_GE(first, 0) << run.first;
            // The family is the part of the name before its first a or d: "178da_" gives "178",
            // and the names of the rows in the run must begin with that.
            const std::string_view family(run.first,
                                          std::string_view(run.first).find_first_of("ad"));
            for (int i = 0; i < run.rows; ++i)
                EXPECT_TRUE(std::string_view(bgtype_ar[first + i].name).starts_with(family))
                    << run.first << " row " << first + i;
        }
    // Compares addresses, so the lookup has to return an entry of the table itself and not a copy.
    EXPECT_EQ(find_verb_pair_rule(424, 425), &verb_pair_rules().back());
    // Both rows are known, and мажа is loaded above with 406 and then 471, but asked for in the
    // opposite order they match no rule.
    EXPECT_EQ(find_verb_pair_rule(471, 406), nullptr);
}

// ---- the way back ----

struct back_case {
    // For the way back the codes are simpler: 1 when the word was changed, 0 when it was left as
    // it was.
    const char* word;
    const char* want;
    int result;
};

// The routines of the way back share one signature and edit the word in place, so a pointer lets
// one loop serve them all. The result and the text are checked apart, which shows which of them is
// wrong.
void expect_back(int (*f)(std::string&), std::initializer_list<back_case> cases) {
    for (const back_case& c : cases) {
        std::string w = cp(c.word);
        EXPECT_EQ(f(w), c.result) << c.word;
        EXPECT_EQ(u8_of_cp(w), c.want) << c.word;
    }
}

// A mark on the final is dropped, so чет`Ъ gives чета, and even the unreduced бол`ят counts as
// changed. A mark earlier in the word stays, as in м`ама. This is no full inverse of reduction:
// ч`етЪТ, which reduction makes of ч`етат, is left alone.
TEST_F(Reduction, Unreduction) {
    // Length counts: ЙЪ and кЪ are too short and stay, while ркЪ already turns into рка.
    expect_back(unreduction, {
                                 {"чет`Ъ", "чета", 1},
                                 {"болЙ`Ът", "болят", 1},
                                 {"к`анЙЪТ", "к`анят", 1},
                                 {"м`амЪ", "м`ама", 1},
                                 {"чет`ЪТ", "четат", 1},
                                 {"бол`ят", "болят", 1},
                                 {"бол`ЯТ", "болят", 1},
                                 {"ч`етЪТ", "ч`етЪТ", 0},
                                 {"ЙЪ", "ЙЪ", 0},
                                 {"кЪ", "кЪ", 0},
                                 {"ркЪ", "рка", 1},
                                 {"к`анйъ", "к`аня", 1},
                                 {"", "", 0},
                             });
}

// The finals written for the ear go back only where their capitals show they were written so.
TEST_F(Reduction, UnreductionOfMarkedText) {
    // к`анйъ is left here although unreduction accepts it. In an all-capital word the capitals
    // prove nothing, so РАБОТЪ stays, but a stress mark before the final does: ЧЕТ`Ъ becomes ЧЕТА,
    // with a capital А.
    expect_back(unreduction_of_marked_text, {
                                                {"чет`Ъ", "чета", 1},
                                                {"бол`ят", "болят", 1},
                                                {"к`анЙЪТ", "к`анят", 1},
                                                {"к`анЙЪ", "к`аня", 1},
                                                {"м`амЪ", "м`ама", 1},
                                                {"чет`ЪТ", "четат", 1},
                                                {"к`анйъ", "к`анйъ", 0},
                                                {"мамъ", "мамъ", 0},
                                                {"РАБОТЪ", "РАБОТЪ", 0},
                                                {"СТОЙЪ", "СТОЙЪ", 0},
                                                {"ВОД`А", "ВОДА", 1},
                                                {"ЧЕТ`Ъ", "ЧЕТА", 1},
                                                {"", "", 0},
                                            });
}

// These words carry no stress mark. The spelling of the stem is restored along with the final:
// истърпйъ becomes изтърпя. The first letter keeps its case, but a new final is written small, so
// СТОЙЪ gives СТОя.
TEST_F(Reduction, Unreduction2And3) {
    expect_back(unreduction2, {
                                  {"кракъ", "крака", 1},
                                  {"стойъ", "стоя", 1},
                                  {"СТОЙЪ", "СТОя", 1},
                                  {"димйът", "димят", 1},
                                  {"врът", "врат", 1},
                                  {"прокълнът", "прокълнат", 1},
                                  {"истърпйъ", "изтърпя", 1},
                                  {"Истърпйъ", "Изтърпя", 1},
                                  {"истървъ", "изтърва", 1},
                                  {"Истървъ", "Изтърва", 1},
                                  {"плътът", "плътът", 0},
                                  {"стой", "стой", 0},
                              });
    // The two routines differ on плътът: unreduction2 leaves it, while this one turns any such ът
    // it is given here into ат. A bare йъ has no stem and stays.
    expect_back(unreduction3, {
                                  {"прокълнът", "прокълнат", 1},
                                  {"врът", "врат", 1},
                                  {"плътът", "плътат", 1},
                                  {"Истървъ", "Изтърва", 1},
                                  {"йъ", "йъ", 0},
                              });
}

TEST_F(Reduction, KnownSpellings) {
    EXPECT_EQ(is_for_unreduction(cp("СТОЙЪ")), 1);
    EXPECT_EQ(is_for_unreduction(cp("стойъ")), 1);
    EXPECT_EQ(is_for_unreduction(cp("димйът")), 1);
    EXPECT_EQ(is_for_unreduction(cp("стой")), 0);
    EXPECT_EQ(is_for_unreduction(""), 0);
    // The count is pinned, so adding or removing a spelling means changing it here too.
    EXPECT_EQ(unreduction_spellings().size(), 173u);
    // Every known spelling turns back into a written word: none is left as it is.
    for (const char* s : unreduction_spellings()) {
        // A copy, because the routine edits its argument and the table entry is constant. The
        // entry is already in the code page.
        std::string w = s;
        EXPECT_EQ(unreduction2(w), 1) << u8_of_cp(s);
        // The way back may shorten a word but not lengthen it: стойъ goes from 5 bytes to 4 in
        // стоя, and кракъ stays at 5 in крака.
        EXPECT_LE(w.size(), std::string_view(s).size());
    }
}

}  // namespace
