// SPDX-License-Identifier: GPL-2.0-or-later
// The function words with the lists of the start folder the build assembles: every conjunction,
// preposition, pronoun, particle and adverb of two or more syllables among the frequency list's
// first 5,000 words carries one stress (a word of the built-in list of words written without a
// stress of their own, "като", "според", is shown unstressed but its readings still carry one),
// and a word of the function-word list that heads every reading it has comes back with the
// stress the list gives it.
#include "foundation/base/encoding.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/paradigm_rows.h"
#include "morphology/analysis.h"
#include "morphology/full_forms.h"
#include "stress/context/preferred_stress.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/stress_marks.h"
#include "tests/stress/context/real_start_fixture.h"
#include "tests/support/literals.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using test::u8_of_cp;

// The words of the frequency list whose function words must all carry a stress.
constexpr std::size_t FREQUENT_WORDS = 5'000;
// How many unstressed words a failure names.
constexpr std::size_t NAMED = 60;

// A row of the closed classes: pronouns, conjunctions, particles, prepositions, and adverbs.
bool function_row(int row) {
    return (row >= ROW_901 && row < ROW_131) || row == ROW_189 || row == ROW_191 ||
           row == ROW_192 || row == ROW_ADVERB;
}

class RealFunctionWords : public test::RealStartTest {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        ASSERT_EQ(load_start_folder(SLOVO_START_FOLDER), "");
        ASSERT_GT(bgmul_ct, 0);
    }

    // The word as the program writes it, or, for a word it writes without a stress of its own,
    // as its readings stress it.
    static std::string stressed(const std::string& word) {
        std::string out;
        if (in_fixed(gl_fixed_without_stress, word)) {
            if (get_stress_from_nonlemma(word, out) != 1) out.clear();
            return out;
        }
        get_preferred_stress(word, out);
        return out;
    }
};

TEST_F(RealFunctionWords, EveryFrequentFunctionWordOfTwoSyllablesCarriesOneStress) {
    std::ifstream in(SLOVO_FREQUENCY_LIST);
    ASSERT_TRUE(in) << SLOVO_FREQUENCY_LIST;
    std::size_t read = 0;
    std::size_t checked = 0;
    std::vector<std::string> unstressed;
    for (std::string line; read < FREQUENT_WORDS && std::getline(in, line); ++read) {
        const std::string word = utf8_to_cp1251(line.substr(0, line.find(' ')));
        if (word.empty() || get_ct_stress(word) < 2) continue;
        const bgmul_rec* rec = find_bgmul(word);
        if (rec == nullptr) continue;
        const bool function_word =
            walk_analyses(*rec, [](const bg_analysis& a) { return function_row(a.type); });
        if (!function_word) continue;
        ++checked;
        const std::string out = stressed(word);
        if (count_stress(out) != 1)
            unstressed.push_back(u8_of_cp(word) + " (" + u8_of_cp(out) + ")");
    }
    ASSERT_EQ(read, FREQUENT_WORDS);
    // The closed classes and the adverbs make up several hundred of them.
    EXPECT_GT(checked, 300u);
    std::string named;
    for (std::size_t i = 0; i < unstressed.size() && i < NAMED; ++i) named += " " + unstressed[i];
    EXPECT_TRUE(unstressed.empty()) << unstressed.size() << " of " << checked
                                    << " function words carry no single stress:" << named;
}

TEST_F(RealFunctionWords, TheListsWordsThatHeadEveryReadingComeBackWithItsStress) {
    std::ifstream in(SLOVO_FUNCTION_WORDS);
    ASSERT_TRUE(in) << SLOVO_FUNCTION_WORDS;
    int words = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#') continue;
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        // Only a word that heads every reading it has is stressed by the list alone ("като"
        // the conjunction and the preposition); a form of another lemma ("наша", "само") takes
        // the stress that lemma gives it.
        const std::string word = utf8_to_cp1251(line.substr(0, tab));
        const bgmul_rec* rec = find_bgmul(word);
        if (rec == nullptr) continue;
        bool heads_all = true;
        walk_analyses(*rec, [&](const bg_analysis& a) {
            heads_all = heads_all && a.lemma == word;
            return false;
        });
        if (!heads_all) continue;
        ++words;
        EXPECT_EQ(u8_of_cp(stressed(word)), line.substr(tab + 1));
    }
    EXPECT_GT(words, 100);
}

}  // namespace
