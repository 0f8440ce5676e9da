// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/word_store.h"
#include "foundation/text/collectors.h"
#include "stress/context/phrase_stress.h"
#include "tests/stress/context/phrase_fixture.h"
#include "tests/support/options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using test::cp;

// Readings: "коса" and "ранения" known forms with their stress, "къща" a noun. The output is the
// spoken spelling: an unstressed final "а" is written "Ъ".
class WordFallbacks : public test::PhraseFallbackTest {
protected:
    void SetUp() override {
        PhraseFallbackTest::SetUp();
        load_analyses({{"зорко", "зорко", ROW_ADVERB, 0},
                       {"коса", "коса", ROW_ADVERB, 0},
                       {"ранения", "ранения", ROW_ADVERB, 0},
                       {"къща", "къща", ROW_ADVERB, 0}});
        lists_.put(LIST_B_STRESS_FILE3,
                   {{"коса_188", "кос`а"}, {"ранения_188", "р`анения"}, {"къща_188", "к`ъща"}});
        test::set_option("MAX_UNIQUE_TOKENS4", 1'000);
        test::set_option("TOKENS_IN_SECTION4", 100);
        set_gmake4_limits();
        for (int n = 94; n <= 97; ++n) ResetGmake4(n);
    }
    void TearDown() override {
        for (int n = 94; n <= 97; ++n) ResetGmake4(n);
        PhraseFallbackTest::TearDown();
    }

    // The texts collected in slot n (UTF-8), sorted.
    static std::vector<std::string> slot(int n) {
        FinishGmakeAlpha4(n);
        std::vector<std::string> out;
        for (const g_rec* r = g_floor4[n]; r != g_nd4[n]; ++r)
            out.push_back(test::u8_of_cp(r->str));
        return out;
    }
};

struct fallback_case {
    const char* phrase;
    const char* expected;
};

TEST_F(WordFallbacks, PrefixesSpellingsAndKeptForms) {
    const fallback_case cases[] = {
        // "по-" + a remainder of the table keeps the table's stress, not the known form's.
        {"по-коса", "п`о-к`осЪ"},
        {"най-източен", "н`ай-`источен"},
        {"по-източен", "п`о-ист`очен"},
        // A remainder not in the table takes the later steps' stress.
        {"по-ранения", "п`о-р`анениЙЪ"},
        // Consonants only: spelled, the first and the last stressed.
        {"бкр", "б`ъкър`ъ"},
        {"хх век", "дв`айсти в`ек"},
        {"у дом`а", "у дом`а"},
    };
    for (const fallback_case& c : cases) {
        SCOPED_TRACE(c.phrase);
        EXPECT_EQ(stress(c.phrase).text, c.expected);
    }
}

TEST_F(WordFallbacks, LatinWords) {
    lists_.put(LIST_B_AUDIO_REPLACE_ENG, {{"john", "Дж`он"}});
    EXPECT_EQ(stress("John's").text, "Дж`онс");
    EXPECT_TRUE(slot(97).empty());
    const auto r = stress("zorb");
    EXPECT_EQ(slot(97), std::vector<std::string>{"zorb"});
    EXPECT_NE(r.text.find('`'), std::string::npos) << r.text;
}

// The corpus name sets give the Bulgarian spelling of a Latin name: its stress-set value, or the
// stress on its one vowel.
TEST_F(WordFallbacks, NameSetsGiveTheBulgarianSpelling) {
    c_glob_rec* names = nullptr;
    for (c_glob_rec& d : c_glob)
        if (d.name == "z_name1") names = &d;
    ASSERT_NE(names, nullptr);
    const std::string bin = cp("Бин");
    const std::string lorna = cp("Лорна");
    arl_rec items[] = {{"bean", bin.c_str()}, {"lorna", lorna.c_str()}};
    const c_glob_rec saved = *names;
    names->items = items;
    names->count = 2;
    lists_.put(LIST_B_S_SINGLE, {{"Лорна", "Л`орна"}});
    const std::string lorna_out = stress("Lorna").text;
    const std::string bean_out = stress("Bean").text;
    *names = saved;
    EXPECT_EQ(lorna_out, "Л`орна");
    EXPECT_EQ(bean_out, "Б`ин");
}

TEST_F(WordFallbacks, SpeechReplacementsAndStressSetValues) {
    lists_.put(LIST_B_AUDIO_REPLACE, {{"кв", "квадр`атни"}});
    lists_.put(LIST_B_S_SINGLE, {{"горе-долу", "г`оре-д`олу"}, {"а-а", "`а-а"}});
    const fallback_case cases[] = {
        // A marked replacement is written as stored.
        {"кв", "квадр`атни"},
        // A hyphenated word's value is stressed part by part, the hyphen kept.
        {"горе-долу", "г`оре-д`олу"},
        // A stretched interjection keeps its stored spelling, unreduced.
        {"а-а", "`а-а"},
    };
    for (const fallback_case& c : cases) {
        SCOPED_TRACE(c.phrase);
        EXPECT_EQ(stress(c.phrase).text, c.expected);
    }
}

TEST_F(WordFallbacks, TypedApostropheOfAnUnknownWord) {
    EXPECT_EQ(stress("калип'со").text, "калип`со");
}

TEST_F(WordFallbacks, UnknownWordsAreCollectedAndFlagged) {
    const auto spelled = stress("бкр");
    EXPECT_NE(spelled.bits & PHRASE_GUESSED, 0u);
    EXPECT_EQ(slot(95), std::vector<std::string>{"бкр_б`ъкър`ъ"});
    EXPECT_EQ(slot(97), std::vector<std::string>{"бкр"});
    // Run again after a reset: the same output.
    for (int n = 94; n <= 97; ++n) ResetGmake4(n);
    EXPECT_EQ(stress("бкр").text, spelled.text);
}

TEST_F(WordFallbacks, KnownFormWithoutStressIsGuessed) {
    // The morphology knows "зорко" but holds no stress for it: the guess decides.
    const auto r = stress("Зорко");
    EXPECT_EQ(slot(94).size(), 1u);
    EXPECT_TRUE(slot(96).empty());
    ASSERT_EQ(slot(94).size(), 1u);
    EXPECT_EQ(r.text, slot(94)[0]);
    EXPECT_TRUE(slot(94)[0].starts_with("З")) << slot(94)[0];
}

TEST_F(WordFallbacks, SpelledWordGetsAMissingWordsLine) {
    phrase_export_files files;
    files.missing = std::tmpfile();
    std::vector<char> out(512);
    const std::string in = cp("бкр къща");
    put_stress_on_phrase(in.c_str(), nullptr, out.data(), out.size(), 7, 1, nullptr, &files);
    std::rewind(files.missing);
    std::string line;
    for (int ch; (ch = std::fgetc(files.missing)) != EOF;) line += static_cast<char>(ch);
    std::fclose(files.missing);
    // One line, after the spelled word; the known word adds none.
    EXPECT_EQ(line, "10007\t" + cp("б`ъкър`ъ") + "\r\n");
}

TEST_F(WordFallbacks, PreferredStressSetsItsBit) {
    lists_.put(LIST_B_S3_PREFER, {{"къща", "к`ъща"}});
    EXPECT_NE(stress("къща").bits & PHRASE_PREFERRED, 0u);
    lists_.put(LIST_B_S3_SKIP, {{"къща", "1"}});
    EXPECT_EQ(stress("къща").bits & PHRASE_PREFERRED, 0u);
}

TEST_F(WordFallbacks, FaultyStressSetRecordsStillWriteTheWord) {
    // Words the morphology does not know, with a record without value and a value without mark:
    // each still written.
    lists_.put(LIST_B_S_SINGLE, {{"бобок", std::nullopt}, {"зурла", "зурла"}});
    const auto a = stress("бобок къща");
    EXPECT_EQ(a.text, "бобок к`ъщЪ");
    const auto b = stress("зурла къща");
    EXPECT_EQ(b.text, "зурла к`ъщЪ");
    // The record without value is named by the stress-set step and again by the last step; the
    // value without mark by the stress-set step, which writes it.
    const std::vector<std::string> shown = test::boxes();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[0].find("Missing comment! бобок"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("Missing comment! бобок"), std::string::npos) << shown[1];
    EXPECT_NE(shown[2].find("Missing stress! If correct"), std::string::npos) << shown[2];
    EXPECT_NE(shown[2].find("зурла зурла"), std::string::npos) << shown[2];
}

}  // namespace
