// SPDX-License-Identifier: GPL-2.0-or-later
// Words the morphology does not know, on the real start folder: a word of two or more syllables in
// Cyrillic letters gets one guessed stress, shown as unverified; other words stay as typed.
#include "foundation/state.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"
#include "morphology/state.h"
#include "stress/context/preferred_stress.h"
#include "stress/context/state.h"
#include "stress/word/word_line.h"
#include "stress/word/hooks.h"
#include "stress/word/stress_guesser.h"
#include "stress/word/stress_marks.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/stress/context/real_start_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::u8_of_cp;

const fs::path REAL_START = SLOVO_START_FOLDER;

class UnknownWordStress : public test::RealStartTest {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        load_start_folder(REAL_START);
        install_word_stress_hooks();
    }
};

// The word without its marks.
std::string unmarked(std::string stressed) {
    std::erase(stressed, STRESS_MARK);
    return stressed;
}

TEST_F(UnknownWordStress, EachUnknownWordGetsOneGuessedMarkBeforeAVowelShownAsUnverified) {
    ASSERT_GT(bgmul_ct, 0);
    // Made-up words, and words the main list does not hold; none is in a stress list.
    for (const char* u8 :
         {"прасковище", "Прасковище", "крушевина", "малинарство", "дюлеватост", "блогърство"}) {
        const std::string word = cp(u8);
        ASSERT_EQ(find_bgmul(word), nullptr) << u8;
        std::string preferred;
        get_preferred_stress(word, preferred);
        EXPECT_EQ(count_stress(preferred), 1) << u8_of_cp(preferred);
        EXPECT_EQ(is_stress_wrong(preferred), 0) << u8_of_cp(preferred);
        EXPECT_EQ(unmarked(preferred), word) << u8_of_cp(preferred);
        // The source is the guess, and the word line says it is unverified.
        std::string guessed;
        EXPECT_TRUE(guess_unknown_word_stress(word, guessed)) << u8;
        EXPECT_EQ(guessed, preferred) << u8;
        std::string line;
        word_PLUS_rank_PLUS_type_string(word, line);
        EXPECT_TRUE(u8_of_cp(line).starts_with(u8_of_cp(preferred) + " непроверено ударение"))
            << u8_of_cp(line);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(UnknownWordStress, WordsTheGuesserDoesNotStressStayAsTyped) {
    ASSERT_GT(bgmul_ct, 0);
    // One syllable (known or not), Latin letters, digits, no vowel, a hyphen, a known word.
    for (const char* u8 :
         {"сноб", "краш", "Word", "42", "прасков42", "бкпт", "праско-вище", "вода"}) {
        std::string guessed = "stale";
        EXPECT_FALSE(guess_unknown_word_stress(cp(u8), guessed)) << u8;
        EXPECT_EQ(guessed, "") << u8;
    }
    std::string preferred = "stale";
    for (const char* u8 : {"краш", "Word", "42"}) {
        get_preferred_stress(cp(u8), preferred);
        EXPECT_EQ(count_stress(preferred), 0) << u8;
    }
    // The rule for a known word of one syllable is not the guess's: it keeps its one mark.
    get_preferred_stress(cp("сноб"), preferred);
    EXPECT_LE(count_stress(preferred), 1);
}

TEST_F(UnknownWordStress, TheGuesserIsLearntAgainWhenTheLemmaListsChange) {
    const stress_guesser* learnt = session_stress_guesser();
    ASSERT_NE(learnt, nullptr);
    EXPECT_EQ(session_stress_guesser(), learnt);
    const std::size_t words = learnt->learnt.size();
    // Without the words the morphology lacks it knows fewer words.
    const b_glob_rec saved_single = b_glob[LIST_B_S_SINGLE];
    ASSERT_GT(saved_single.count, 0);
    b_glob[LIST_B_S_SINGLE].count = 0;
    ASSERT_NE(session_stress_guesser(), nullptr);
    EXPECT_LT(session_stress_guesser()->learnt.size(), words);
    // Lists of a handful of lemmas teach too little: no guess.
    const b_glob_rec saved3 = b_glob[LIST_B_STRESS_FILE3];
    b_glob[LIST_B_STRESS_FILE3].count = 3;
    EXPECT_EQ(session_stress_guesser(), nullptr);
    std::string guessed;
    EXPECT_FALSE(guess_unknown_word_stress(cp("прасковище"), guessed));
    b_glob[LIST_B_STRESS_FILE3] = saved3;
    b_glob[LIST_B_S_SINGLE] = saved_single;
    ASSERT_NE(session_stress_guesser(), nullptr);
    EXPECT_EQ(session_stress_guesser()->learnt.size(), words);
}

// The guesser learns the checked stresses only: the lemmas of b_stress_file3 and the words of
// b_S_single, never the guesses of b_stress_file32, which would teach it its own mistakes.
TEST_F(UnknownWordStress, TheGuesserLearnsTheCheckedStressesOnly) {
    const stress_guesser* g = session_stress_guesser();
    ASSERT_NE(g, nullptr);
    std::set<std::string> checked;
    for (const arl_rec& r : list_records(b_glob[LIST_B_STRESS_FILE3]))
        checked.insert(
            lowered(std::string_view(r.key).substr(0, std::string_view(r.key).find('_'))));
    for (const arl_rec& r : list_records(b_glob[LIST_B_S_SINGLE])) checked.insert(lowered(r.key));
    for (const auto& [word, row, from_end] : g->learnt)
        EXPECT_TRUE(checked.contains(word)) << u8_of_cp(word);
    std::size_t guessed_only = 0;
    for (const arl_rec& r : list_records(b_glob[LIST_B_STRESS_FILE32])) {
        const std::string lemma =
            lowered(std::string_view(r.key).substr(0, std::string_view(r.key).find('_')));
        if (checked.contains(lemma)) continue;
        ++guessed_only;
        EXPECT_FALSE(g->known.contains(lemma)) << u8_of_cp(lemma);
    }
    EXPECT_GT(guessed_only, 10'000u);
    // A word the morphology lacks with a checked stress is learnt as it is.
    const arl_rec& single = *list_records(b_glob[LIST_B_S_SINGLE]).begin();
    const auto hit = g->known.find(lowered(single.key));
    ASSERT_NE(hit, g->known.end());
    EXPECT_EQ(hit->second, stressed_from_end(single.value));
}

}  // namespace
