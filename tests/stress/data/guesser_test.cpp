// SPDX-License-Identifier: GPL-2.0-or-later
// The stress guesser and the seed reader on small made-up inputs.
#include "data/stress/stress_data.h"

#include "morphology/paradigms.h"
#include "stress/word/stress_marks.h"
#include "tests/stress/word/stress_word_fixture.h"

#include <gtest/gtest.h>

namespace {

using test::cp;
using test::u8_of_cp;

class StressGuesser : public test::StressWordTest {
protected:
    // Learns UTF-8 stressed spellings under a row (-1 for none).
    void learn(std::initializer_list<const char*> stressed, int row = -1) {
        for (const char* s : stressed) {
            std::string plain = cp(s);
            const int from_end = stressed_from_end(plain);
            std::erase(plain, STRESS_MARK);
            learn_stress(guesser_, plain, row, from_end);
        }
    }
    // The guess as a stressed spelling, UTF-8.
    std::string guess(const char* word, int row = -1) {
        const std::string w = cp(word);
        return u8_of_cp(mark_from_end(w, guess_from_end(guesser_, w, row)));
    }
    // The table learnt again from the same words is the same.
    template <class Table>
    void expect_learnt_again_alike(void (*learn_again)(stress_guesser&),
                                   Table stress_guesser::*table) {
        stress_guesser again = guesser_;
        learn_again(again);
        EXPECT_EQ(guesser_.*table, again.*table);
    }
    // Each word's guess against the stressed spelling wanted, both UTF-8.
    void expect_guesses(std::initializer_list<std::pair<const char*, const char*>> cases) {
        for (const auto& [word, want] : cases) EXPECT_EQ(guess(word), want) << word;
    }

    stress_guesser guesser_;
};

TEST_F(StressGuesser, MarksCountFromTheEnd) {
    EXPECT_EQ(stressed_from_end(cp("р`абота")), 3);
    EXPECT_EQ(stressed_from_end(cp("вод`а")), 1);
    EXPECT_EQ(stressed_from_end(cp("вода")), 0);
    EXPECT_EQ(u8_of_cp(mark_from_end(cp("работа"), 3)), "р`абота");
    // No such syllable: the word stays unmarked.
    EXPECT_EQ(u8_of_cp(mark_from_end(cp("вода"), 3)), "вода");
}

TEST_F(StressGuesser, DerivedWordsTakeTheStressOfWhatTheyExtend) {
    learn({"вод`ач", "б`ърз", "р`абота"});
    const std::pair<const char*, const char*> cases[] = {
        {"превод`ач", "превод`ач"},  // a prefix before a learnt word
        {"бързост", "б`ързост"},     // a derivational suffix on a learnt stem
        {"работник", "р`аботник"},   // the stem keeps its stressed syllable from the start
        {"р`абота", "р`абота"},      // a learnt word itself
    };
    for (const auto& [word, want] : cases) {
        std::string plain = word;
        std::erase(plain, '`');
        EXPECT_EQ(guess(plain.c_str()), want) << word;
    }
}

TEST_F(StressGuesser, ADerivationalSuffixPutsTheStressWhereItsLearntWordsShow) {
    // Words in -ище are stressed on the suffix, those in -ост keep the stem's stress.
    learn(
        {"б`ора", "бор`ище", "л`ова", "лов`ище", "р`ева", "рев`ище", "м`аха", "мах`ище", "к`ота"});
    learn({"б`ърз", "б`ързост", "м`ил", "м`илост", "т`лъст", "т`лъстост", "гл`ад"});
    // Before the suffixes are learnt a stem keeps its stressed syllable.
    EXPECT_EQ(guess("котище"), "к`отище");
    learn_suffixes(guesser_);
    expect_learnt_again_alike(learn_suffixes, &stress_guesser::by_suffix_pair);
    expect_guesses({
        {"котище", "кот`ище"},    // moved onto the suffix
        {"гладост", "гл`адост"},  // kept on the stem
    });
}

TEST_F(StressGuesser, ASuffixOnALemmaPutsTheStressWhereItsLearntWordsOnSuchLemmasShow) {
    // Adjectives and a noun (a lemma list needs some hundred bytes).
    load(
        "бърз 76\nвисок 76\nголям 81\nдълбок 76\nкарт 1\nкисел 76\nкух 76\nмил 76\nнов 76\n"
        "пъргав 76\nстар 76\nширок 76\n");
    // Nouns of quality in -ина made from adjectives are stressed on its last syllable; other
    // words in -ина (one on a noun) on its first.
    learn({"бързин`а", "киселин`а", "пъргавин`а", "карт`ина", "вакс`ина", "гилот`ина", "маш`ина",
           "бал`ерина"});
    // Words in -ост on adjectives keep the stress on the stem: where depends on the stem.
    learn({"б`ързост", "к`иселост", "п`ъргавост"});
    EXPECT_EQ(guess("кухина"), "кух`ина");
    learn_derivations(guesser_);
    expect_learnt_again_alike(learn_lemma_suffixes, &stress_guesser::by_lemma_suffix);
    expect_guesses({
        {"кухина", "кухин`а"},      // the suffix on an adjective
        {"големина", "големин`а"},  // the stem with "е" for the lemma's "я"
        {"кабина", "каб`ина"},      // no lemma before the suffix: the endings vote
    });
    // Stresses on the stem count together as 0 and decide nothing: the endings vote.
    const int row = find_bgtype("76");
    ASSERT_GE(row, 0);
    const auto stem = guesser_.by_lemma_suffix.find(cp("ост#") + bgtype_ar[row].pos_label);
    ASSERT_NE(stem, guesser_.by_lemma_suffix.end());
    EXPECT_EQ(stem->second, (std::map<int, int>{{0, 3}}));
    EXPECT_EQ(guess("милост"), "м`илост");
}

TEST_F(StressGuesser, EndingsVoteAndTheRowWeighsMore) {
    learn({"орган`изация", "информ`ация", "ст`анция", "ак`ация"});
    EXPECT_EQ(guess("делегация"), "делег`ация");
    // Under a row, the row's words outvote the same ending learnt without it.
    learn({"кн`ига", "р`ека", "с`ила", "л`ипа"});
    learn({"вод`а", "жен`а", "сестр`а"}, 41);
    EXPECT_EQ(guess("тръба", 41), "тръб`а");
    EXPECT_EQ(guess("тръба"), "тр`ъба");
}

// Whether a verb takes an object moves none of its stresses: what the guesser learns under a row
// without an object holds for the row with one, and the other way round.
TEST_F(StressGuesser, AVerbsRowWithoutAnObjectIsItsRowWithOne) {
    const int with_object = find_bgtype("186az");
    const int without = find_bgtype("186az_");
    ASSERT_GE(with_object, 0);
    ASSERT_GE(without, 0);
    learn({"кн`ига", "р`ека", "с`ила", "л`ипа"});
    learn({"вод`а", "жен`а", "сестр`а"}, without);
    EXPECT_EQ(guess("тръба", with_object), "тръб`а");
    EXPECT_EQ(guess("тръба", without), "тръб`а");
    EXPECT_EQ(guess("тръба"), "тр`ъба");
}

TEST_F(StressGuesser, TrainingGivesTheSameWeightsForTheSameWords) {
    learn({"мел`одия", "пар`одия", "зав`од", "пр`одукт"});
    learn({"красот`а", "тишин`а", "дълбин`а"}, 41);
    stress_guesser again = guesser_;
    train_stress_guesser(guesser_);
    train_stress_guesser(again);
    EXPECT_FALSE(guesser_.weights.empty());
    EXPECT_EQ(guesser_.weights, again.weights);
    // A learnt word still gives its own stress.
    EXPECT_EQ(guess("мелодия"), "мел`одия");
}

TEST_F(StressGuesser, OnceTrainedADerivedStressStandsOnlyWhereTheEndingsAllowIt) {
    // Many words in -ация are stressed on its "а"; one learnt word in it is not.
    learn({"информ`ация", "организ`ация", "делег`ация", "ак`ация", "монт`ация", "нот`ация",
           "рот`ация", "лег`ация", "мут`ация", "дот`ация", "гаци`я", "вод`ач", "пл`увач"});
    // Twenty learnt words after "пре" keep the stress of the learnt word they end with.
    for (const char* stem :
         {"лов", "ков", "рез", "нос", "пис", "чет", "сек", "бег",  "лаг", "мет",
          "рав", "дав", "тов", "мер", "ход", "воз", "кос", "раст", "соч", "плет"}) {
        const std::string word = std::string(stem) + "`ач";
        const std::string with_prefix = "пре" + word;
        learn({word.c_str(), with_prefix.c_str()});
    }
    learn_derivations(guesser_);
    // Untrained, a learnt word after the prefix gives its stress whatever the endings say.
    EXPECT_EQ(guess("прегация"), "прегаци`я");
    EXPECT_EQ(guess("преводач"), "превод`ач");
    train_stress_guesser(guesser_);
    // Trained, the endings outvote it; a derived stress the endings allow still stands.
    EXPECT_EQ(guess("прегация"), "прег`ация");
    EXPECT_EQ(guess("преводач"), "превод`ач");
}

TEST_F(StressGuesser, AGuessStaysWithinTheWordsSyllables) {
    // Every learnt word with this ending is stressed three syllables from the end.
    learn({"т`ехника", "м`узика", "кл`иника"});
    const std::string two = guess("пика");
    EXPECT_EQ(count_stress(cp(two)), 1) << two;
    EXPECT_EQ(is_stress_wrong(cp(two)), 0) << two;
    // A word of one syllable gets no guess; with nothing learnt the penultimate is taken.
    EXPECT_EQ(guess_from_end(guesser_, cp("вик"), -1), 0);
    EXPECT_EQ(guess_from_end(stress_guesser{}, cp("котара"), -1), 2);
}

TEST_F(StressGuesser, OnATieTheSyllableNearerTheEndWins) {
    learn({"кот`а", "к`ота"});
    EXPECT_EQ(guess("бота"), "бот`а");
}

TEST_F(StressGuesser, TheSeedReaderRefusesLinesThatAreNotOneMarkedWord) {
    const auto good = read_seed("seed", "аба\tаб`а\nабак\tаб`ак\r\n");
    ASSERT_TRUE(good.has_value());
    ASSERT_EQ(good->size(), 2u);
    EXPECT_EQ(u8_of_cp((*good)[1].stressed), "аб`ак");
    EXPECT_EQ((*good)[1].line, 2);
    for (const char* bad : {"аба аб`а\n", "аба\tа`б`а\n", "аба\tаб`\n", "аба\tаба\n", "аба\tоб`а\n",
                            "aба\tаб`а\n", "аба\tab`a\n"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(read_seed("seed", bad).has_value()) << bad;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("seed:1:"), std::string::npos);
    }
}

}  // namespace
