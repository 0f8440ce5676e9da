// SPDX-License-Identifier: GPL-2.0-or-later
// Syllables of real words with the lists of the start folder the build makes, and the letter
// names of the shipped set 8.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/state.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "speech/pieces.h"
#include "speech/piece_list.h"
#include "speech/state.h"
#include "tests/speech/real_start_test.h"
#include "tests/support/literals.h"

namespace {

namespace fs = std::filesystem;
using test::cp;

class RealSyllables : public test::RealStartSpeechTest {
protected:
};

TEST_F(RealSyllables, WordsSplitAtTheirSyllables) {
    const struct {
        const char* word;
        int result;
        const char* syllables;
    } cases[] = {
        {"вода", 1, "во да"},
        {"планина", 1, "пла ни на"},
        {"майка", 1, "май ка"},
        {"добро", 1, "до бро"},
        {"контакт", 1, "кон такт"},
        {"наоколо", 1, "на о ко ло"},
        {"горе-долу", 1, "го ре до лу"},
        {"12-те", 1, "12 те"},
        {"Вода", 1, "во да"},
        {"в`ода", 1, "во да"},
        {"г-жа", -1, ""},
        {"т.е.", -1, ""},
        {"2024", -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        std::string out;
        EXPECT_EQ(generate_syllables(cp(c.word), out), c.result);
        EXPECT_EQ(out, cp(c.syllables));
    }
    std::string out;
    ASSERT_EQ(generate_syllables(cp("аудиокасета"), out), 1);
    EXPECT_TRUE(out.starts_with(cp("аудио "))) << test::u8(test::u16(out));
    ASSERT_EQ(generate_syllables(cp("аудиото"), out), 1);
    EXPECT_FALSE(out.starts_with(cp("аудио "))) << test::u8(test::u16(out));
}

// A phrase recording without stress marks stands in for the stressed key only where automatic
// stressing puts the marks where the key has them.
TEST_F(RealSyllables, TheStressCheckComparesWithAutomaticStress) {
    EXPECT_EQ(is_stress_good_audio8(cp("5`оук"), cp("5оук")), 1) << "stressed as it is guessed";
    EXPECT_EQ(is_stress_good_audio8(cp("5в`ода"), cp("5вода")), -1);
}

TEST_F(RealSyllables, TheShippedSetHoldsEveryKeyTheSpellingReads) {
    if (descriptor(LIST_B_ENGLISH_AO82).count == 0) GTEST_SKIP() << "no speech data in this build";
    for (const char* name :
         {"3а",    "3бъ",       "3щъ",       "3ю",      "1и",       "кратко",   "1ер",
          "малък", "3ей",       "3зет",      "дабъл",   "нула",     "девет",    "тире",
          "точка", "запетая",   "маймунско", "кавичка", "апостроф", "ударение", "1ъ",
          "диез",  "амперсанд", "чук",       "3джъ",    "3ждъ",     "3дзъ",     "3лйъ"}) {
        SCOPED_TRACE(name);
        std::string parts;
        EXPECT_EQ(uncompress_audio82(cp(name), parts), 1);
    }
}

// Every word of the main list that the shipped set 8 records as a word (the frequent words, the
// number words, the fixed keys) can also be read syllable by syllable from the same set, and a
// frequent word is there under its stressed spelling too, read with the same pieces.
TEST_F(RealSyllables, TheShippedSetHoldsEverySyllableOfItsWords) {
    if (descriptor(LIST_B_ENGLISH_AO82).count == 0) GTEST_SKIP() << "no speech data in this build";
    int words = 0;
    for (const arl_rec& r : list_records(descriptor(LIST_B_ENGLISH_AO82))) {
        const std::string key(static_cast<const char*>(r.key));
        if (key.empty() || !is_member(ascii_cyrillic, key[0]) ||
            key.find_first_of("`'_-") != std::string::npos ||
            find_listed(LIST_B_BULGARIAN, key) == nullptr)
            continue;
        std::string syllables;
        if (generate_syllables(key, syllables) != 1) continue;
        ++words;
        std::size_t at = 0;
        while (at < syllables.size()) {
            std::size_t end = syllables.find(' ', at);
            if (end == std::string::npos) end = syllables.size();
            const std::string syllable_key = "3" + syllables.substr(at, end - at);
            at = end + 1;
            EXPECT_NE(find_listed(LIST_B_ENGLISH_AO82, syllable_key), nullptr)
                << test::u8_of_cp(key) << ": " << test::u8_of_cp(syllable_key);
        }
    }
    EXPECT_GE(words, 3'000);
    std::string plain;
    std::string stressed;
    ASSERT_EQ(uncompress_audio82(cp("вода"), plain), 1);
    ASSERT_EQ(uncompress_audio82(cp("вод`а"), stressed), 1);
    EXPECT_EQ(plain, stressed);
    EXPECT_NE(plain.find(' '), std::string::npos) << "one piece a syllable";
}

}  // namespace
