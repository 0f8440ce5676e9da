// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/word_store.h"
#include "stress/context/homograph_rules.h"
#include "stress/context/phrase_stress.h"
#include "tests/stress/context/phrase_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using test::cp;

// Readings: "бели" and "бяла" adjectives (plural, feminine), "чета" and "значи" present verbs,
// "четеш" the second person, "дойде" only a verb, "Иван" a first name only, "градът" a singular
// definite noun, "много" only an adverb, "къща" a noun, "изтърва" a form whose stressed final its
// neighbours decide. The output is the spoken spelling: an unstressed final "а" is written "Ъ".
class HomographRules : public test::PhraseFallbackTest {
protected:
    void SetUp() override {
        PhraseFallbackTest::SetUp();
        load_analyses({{"чета", "чета", ROW_145AZ, 0},
                       {"четеш", "чета", ROW_145AZ, 1},
                       {"значи", "знача", ROW_145AZ, 2},
                       {"дойде", "дойда", ROW_145AZ, 2},
                       {"иван", "Иван", ROW_NAME, 0},
                       {"градът", "град", ROW_1, 1},
                       {"много", "много", ROW_ADVERB, 0},
                       {"къща", "къща", ROW_1, 0},
                       {"изтърва", "изтърва", ROW_ADVERB, 0},
                       {"бели", "бял", ROW_76, 7},
                       {"бяла", "бял", ROW_76, 3}});
        lists_.put(LIST_B_STRESS_FILE3, {{"изтърва_188", "изтърв`а"}});
        // The readings the later steps give when no rule decides.
        lists_.put(LIST_B_S3_PREFER, {{"спомена", "сп`омена"},
                                      {"промените", "пр`омените"},
                                      {"боят", "б`оят"},
                                      {"корени", "к`орени"},
                                      {"четете", "ч`етете"},
                                      {"плачете", "пл`ачете"},
                                      {"лъжете", "л`ъжете"},
                                      {"прости", "пр`ости"},
                                      {"дойде", "д`ойде"},
                                      {"рече", "р`ече"},
                                      {"натиска", "н`атиска"},
                                      {"записа", "з`аписа"},
                                      {"победи", "п`обеди"},
                                      {"основа", "`основа"}});
    }

    // The n-th word (from 1) of the stressed phrase.
    static std::string word(const std::string& phrase, int n) {
        std::istringstream in(stress(phrase).text);
        std::string w;
        for (int i = 0; i < n && in >> w; ++i) {
        }
        return w;
    }
};

struct homograph_case {
    const char* phrase;
    int position;
    const char* expected;
};

void expect_words(const std::vector<homograph_case>& cases,
                  std::string (*word)(const std::string&, int)) {
    for (const homograph_case& c : cases) {
        SCOPED_TRACE(c.phrase);
        EXPECT_EQ(word(c.phrase, c.position), c.expected);
    }
}

TEST_F(HomographRules, VerbReadingsAfterNeTiAndSe) {
    expect_words(
        {
            {"не спомена", 2, "спомен`а"},
            {"т`и спомена", 2, "спомен`а"},
            {"ти съблазни", 2, "съблазн`и"},
            {"ти спомена", 2, "сп`оменЪ"},
            // After a finite verb before "не" the noun may be meant.
            {"чета не спомена", 3, "сп`оменЪ"},
            {"значи не спомена", 3, "спомен`а"},
            // "промените" after "а ... не" stays open.
            {"не промените", 2, "промен`ите"},
            {"а не промените", 3, "пр`омените"},
            {"се боят", 2, "бо`ят"},
            {"чета се боят", 3, "б`оЙЪТ"},
            {"значи се боят", 3, "бо`ят"},
            {"чета ли се боят", 4, "б`оЙЪТ"},
            {"иван се корени", 3, "корен`и"},
            {"градът се корени", 3, "корен`и"},
            {"къща се корени", 3, "к`орени"},
            {"със почетен", 2, "поч`етен"},
            // A word the caller stressed is left as written.
            {"не спом`ена", 2, "спом`енЪ"},
        },
        word);
}

TEST_F(HomographRules, ImperativesAtTheStart) {
    lists_.put(LIST_B_STR_VERB_IMPERATIVE,
               {{"четете", "чет`ете"}, {"плачете", "плач`ете"}, {"лъжете", "лъж`ете"}});
    expect_words(
        {
            {"четете", 1, "чет`ете"},
            {"четете ли", 1, "ч`етете"},
            {"сега четете", 2, "чет`ете"},
            {"сега се четете", 3, "чет`ете"},
            {"къща четете", 2, "ч`етете"},
            {"сега плачете", 2, "пл`ачете"},
            {"лъжете", 1, "л`ъжете"},
        },
        word);
    EXPECT_EQ(word("Прости", 1), "прост`и");
    EXPECT_EQ(word("Прости къща", 1), "пр`ости");
}

TEST_F(HomographRules, SubjunctiveVerbsOutsideTheMainClause) {
    lists_.put(LIST_B_STR_AUTO_DA_STRICT, {{"дойде", "дойд`е"}});
    expect_words(
        {
            {"ако дойде", 2, "дойд`е"},
            {"дойде", 1, "д`ойде"},
            {"нека дойде", 2, "дойд`е"},
            {"ако много дойде", 3, "дойд`е"},
            // "ако" further back does not count behind another conditional word.
            {"ако къща много дойде", 4, "дойд`е"},
            {"ако кога много дойде", 4, "д`ойде"},
        },
        word);
}

TEST_F(HomographRules, RecheAfterAConditional) {
    expect_words(
        {{"ако рече", 2, "реч`е"}, {"ако и рече", 3, "р`ече"}, {"дано къща рече", 3, "реч`е"}},
        word);
}

TEST_F(HomographRules, StressedFinalAfterMakarDa) {
    // Written at once, the final in capitals.
    expect_words(
        {
            {"макар да изтърва", 3, "изтърв`А"},
            {"макар къща да изтърва", 4, "изтърв`А"},
            {"макар че да изтърва", 4, "истърв`Ъ"},
            {"да изтърва", 2, "истърв`Ъ"},
        },
        word);
}

// The verb test: the clitic object, the dative, the subject and the final test each reached.
TEST_F(HomographRules, VerbTestOutcomes) {
    expect_words(
        {
            {"го записа", 2, "зап`исЪ"},      // object clitic
            {"ми натиска", 2, "нат`искЪ"},    // object clitic
            {"си натиска", 2, "н`атискЪ"},    // dative: "натиска" keeps its noun reading
            {"си записа", 2, "зап`исЪ"},      // dative, but "записа" is a verb anyway
            {"градът записа", 2, "зап`исЪ"},  // the word before is a definite noun
            {"къща градът записа", 3, "зап`исЪ"},   // the same with a word before
            {"градът много записа", 3, "зап`исЪ"},  // subject test: P2 a definite noun
            {"много записа", 2, "з`аписЪ"},         // final test: no "и" before
            {"и записа къща", 2, "зап`исЪ"},        // final test: "и" + word + a noun
            {"и записа много", 2, "з`аписЪ"},       // final test: an adverb follows
            {"т`и записа", 2, "зап`исЪ"},           // "т`и" needs no test
        },
        word);
}

// A clitic object after a plural or a feminine leaves the noun readings of some words.
TEST_F(HomographRules, CliticObjectAfterPluralOrFeminine) {
    expect_words(
        {
            {"къща ги победи", 3, "побед`и"},
            {"бели ги победи", 3, "п`обеди"},
            {"бяла ги победи", 3, "побед`и"},
            {"къща ги основа", 3, "основ`а"},
            {"бяла ги основа", 3, "`основЪ"},
            {"бели ги основа", 3, "основ`а"},
        },
        word);
}

TEST_F(HomographRules, VerbTestMarks) {
    phrase_context c;
    c.written = cp("записа");
    c.index = 2;
    c.prev[0].written = c.prev[0].plain = cp("си");
    bool object = false;
    bool dative = false;
    EXPECT_TRUE(verb_by_context(c, object, dative));
    EXPECT_TRUE(object);
    EXPECT_TRUE(dative);
    c.prev[0].written = c.prev[0].plain = cp("го");
    EXPECT_TRUE(verb_by_context(c, object, dative));
    EXPECT_TRUE(object);
    EXPECT_FALSE(dative);
    c.prev[0].written = c.prev[0].plain = cp("много");
    EXPECT_FALSE(verb_by_context(c, object, dative));
    EXPECT_FALSE(object);
}

}  // namespace
