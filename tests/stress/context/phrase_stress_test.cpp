// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/context/phrase_stress.h"

#include "foundation/store/word_store.h"
#include "tests/stress/context/phrase_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

using test::cp;
using test::u8_of_cp;

struct phrase_case {
    const char* phrase;
    int entry;
    const char* expected;
};

class PhraseStress : public test::PhraseTest {
protected:
    static void expect_cases(std::span<const phrase_case> cases) {
        for (const phrase_case& c : cases) {
            SCOPED_TRACE(c.phrase);
            EXPECT_EQ(stress(c.phrase, c.entry).text, c.expected);
        }
    }
};

TEST_F(PhraseStress, PhraseShapes) {
    const phrase_case cases[] = {
        {"е", -1, "`е"},
        {"Е", -1, "`е"},
        {"и", -1, "`и"},
        // One word: no separator after it.
        {"мост", -1, "мост"},
        // Separators are written between the outputs; a run of blanks becomes one.
        {"мост, лист", -1, "мост, лист"},
        {"мост  лист", -1, "мост лист"},
        {"мост_лист", -1, "мост лист"},
        // The speech check drops every period; a plain call keeps them.
        {"оук мост оук.", 0, "оук мост оук"},
        {"оук мост оук.", -1, "оук мост оук."},
        {".", 0, "_"},
        // A final "л" joins the sound that begins the next word, "р" joins "р".
        {"бял и", -1, "бялли"},
        {"бял `е", -1, "бялл`е"},
        {"бял лист", -1, "бялллист"},
        {"цар рак", -1, "царррак"},
        // Two stressed vowels at the end: the last is made secondary.
        {"н`е д`а", -1, "н`е д'а"},
        {"н`е м`ост", -1, "н`е м'ост"},
        {"м`ост мост", -1, "м`ост мост"},
        // "у`е" is spoken "о`е" unless the "у" carries a mark.
        {"ку`ест", -1, "ко`ест"},
        // "и `ас" is spoken with the glide of "я".
        {"и `аз да", -1, "и `яз д'а"},
        {"и `аз", -1, "и `яс"},
        {"оук и `ас", -1, "оук и `яс"},
    };
    expect_cases(cases);
}

TEST_F(PhraseStress, FinalStressKeptInSubPhrasesAndWithoutTheOldVoiceFixes) {
    EXPECT_EQ(stress("н`е д`а", -1, 0).text, "н`е д`а");
    gl_OLD_GERG = 0;
    EXPECT_EQ(stress("н`е д`а").text, "н`е д`а");
    // Without the fixes the text before them is returned: two blanks stay.
    EXPECT_EQ(stress("мост  лист").text, "мост  лист");
    EXPECT_EQ(stress("бял и").text, "бялли");
}

TEST_F(PhraseStress, SingleWordContextTable) {
    lists_.put(LIST_B_STR_CONCAT, {{"1мост", "0м`ост"},
                                   {"1лист", "1л`ист"},
                                   {"1рак", "2р`ак"},
                                   {"1вик", "@в`ик"},
                                   {"1зип", "3з`ип"},
                                   {"1нос", std::nullopt}});
    lists_.put(LIST_B_STR_CONCAT_ERR, {{"1нос", "н`ос"}, {"1сок", "с'ок"}});
    lists_.put(LIST_B_S_LOG_CONC, {{"1кит", "к'ит"}});
    const phrase_case cases[] = {
        // "0" only for the first word.
        {"мост оук", -1, "м`ост оук"},
        {"оук мост", -1, "оук мост"},
        // "1" whenever the word is last.
        {"оук лист", -1, "оук л`ист"},
        {"лист оук", -1, "лист оук"},
        // "2" only for a phrase of that one word.
        {"рак", -1, "р`ак"},
        {"рак оук", -1, "рак оук"},
        {"оук рак", -1, "оук рак"},
        // "3" for the first word when the next one ends the phrase.
        {"зип оук", -1, "з`ип оук"},
        {"зип оук оук", -1, "зип оук оук"},
        // No condition, a risk mark dropped.
        {"оук вик", -1, "оук в`ик"},
        // The first list holding the key counts, even without a value.
        {"нос", -1, "нос"},
        // Apostrophes go when no backquote is left; a marked word is not looked up.
        {"сок", -1, "сок"},
        {"кит", -1, "кит"},
        {"м`ост оук", -1, "м`ост оук"},
    };
    expect_cases(cases);
    // A sub-phrase does not use the table.
    EXPECT_EQ(stress("рак", -1, 0).text, "рак");
}

TEST_F(PhraseStress, WholePhraseReplacedOnlyByAValueOfSeveralWords) {
    lists_.put(LIST_B_AUDIO_REPLACE,
               {{"оук_мост", "м`ост л`ист"}, {"оук лист", "л`ист"}, {"бял", "ч`ер"}});
    EXPECT_EQ(stress("оук_мост").text, "м`ост л'ист");
    EXPECT_EQ(stress("оук лист").text, "оук лист");
    EXPECT_EQ(stress("бял").text, "бял");
}

TEST_F(PhraseStress, PhraseCutAt255Bytes) {
    const std::string phrase = test::repeat("мост ", 60);  // 300 bytes
    const std::string out = stress(phrase, -1, 1, 1024).text;
    EXPECT_EQ(cp(out).size(), 254u);  // 255 bytes, the final blank then dropped
    std::string expected = test::repeat("мост ", 51);
    expected.pop_back();
    EXPECT_EQ(out, expected);
}

TEST_F(PhraseStress, OutputNeverPassesItsBuffer) {
    const std::string long_value = test::repeat("м`ост", 40);
    lists_.put(LIST_B_STR_CONCAT, {{"1мост", long_value.c_str()}});
    std::vector<char> out(600, 'X');
    const std::string in = cp(test::repeat("мост ", 10));
    put_stress_on_phrase(in.c_str(), nullptr, out.data(), 512, -1, 1, nullptr);
    EXPECT_EQ(std::strlen(out.data()), 511u);
    for (std::size_t i = 512; i < out.size(); ++i) ASSERT_EQ(out[i], 'X') << i;
    // The smallest buffer holds the terminator alone.
    char one = 'X';
    put_stress_on_phrase(in.c_str(), nullptr, &one, 1, -1, 1, nullptr);
    EXPECT_EQ(one, '\0');
}

TEST_F(PhraseStress, ReplacementThatLeadsBackToItselfIsWrittenOnceWithOneBox) {
    const std::string value = cp("мост лист");
    phrase_chain outer{value, nullptr, 1};
    phrase_context c;
    c.capacity = 100;
    c.chain = &outer;
    phrase_subphrase(c, cp("МОСТ лист"), 1, "");
    EXPECT_EQ(u8_of_cp(c.out), "МОСТ лист");
    ASSERT_EQ(test::boxes().size(), 1u);
    EXPECT_TRUE(test::boxes()[0].starts_with("Oops!: ")) << test::boxes()[0];

    // Too deep a nesting is the same fault.
    const std::string other = cp("оук");
    phrase_chain deep{other, nullptr, SUBPHRASE_DEPTH_MAX};
    phrase_context d;
    d.capacity = 100;
    d.chain = &deep;
    phrase_subphrase(d, value, 1, "");
    EXPECT_EQ(u8_of_cp(d.out), "мост лист");
    EXPECT_EQ(test::boxes().size(), 2u);

    // Another value is stressed as a phrase of its own.
    phrase_context e;
    e.capacity = 100;
    e.chain = &outer;
    phrase_subphrase(e, cp("н`е д`а"), 1, "");
    EXPECT_EQ(u8_of_cp(e.out), "н`е д'а");
    EXPECT_EQ(test::boxes().size(), 2u);
}

TEST_F(PhraseStress, ExportFilesGetTheirLines) {
    phrase_export_files files;
    files.split = std::tmpfile();
    files.all = std::tmpfile();
    files.wide = std::tmpfile();
    files.table = std::tmpfile();
    files.missing = std::tmpfile();
    std::vector<char> out(512);
    const std::string in = cp("мост лист.");
    put_stress_on_phrase(in.c_str(), nullptr, out.data(), out.size(), 20'005, 1, nullptr, &files);
    const auto read = [](std::FILE* f) {
        std::rewind(f);
        std::string s;
        for (int ch; (ch = std::fgetc(f)) != EOF;) s += static_cast<char>(ch);
        return s;
    };
    EXPECT_EQ(read(files.split), "10005\t" + cp("мост лист") + "\r\n");
    EXPECT_EQ(read(files.all), "30005\t" + cp("мост лист") + "\r\n");
    const std::string wide = read(files.wide);
    ASSERT_EQ(wide.size(), 34u);  // 17 code units
    EXPECT_EQ(wide.substr(0, 4), std::string("\0"
                                             "3\0"
                                             "0",
                                             4));
    EXPECT_EQ(wide.substr(12, 2), "\x04\x3C");  // "м" high byte first
    EXPECT_EQ(read(files.table), "30005\tмостлист\n");
    EXPECT_EQ(read(files.missing), "");

    // A stressed export text is written instead of the phrase; one without stress is missing.
    std::fclose(files.all);
    files.all = std::tmpfile();
    const std::string text = cp("м`ост");
    EXPECT_EQ(put_stress_on_phrase(in.c_str(), text.c_str(), out.data(), out.size(), 7, 1, nullptr,
                                   &files),
              0u);
    EXPECT_STREQ(out.data(), "");
    EXPECT_EQ(read(files.all), "10007\t" + text + "\r\n");
    const std::string plain = cp("мост");
    put_stress_on_phrase(in.c_str(), plain.c_str(), out.data(), out.size(), 7, 1, nullptr, &files);
    EXPECT_EQ(read(files.missing), "10007\t" + plain + "\r\n");
    for (std::FILE* f : {files.split, files.all, files.wide, files.table, files.missing})
        std::fclose(f);
}

TEST_F(PhraseStress, LiveCallsWriteNoFile) {
    // Entry -1: nothing is written even to an open file.
    phrase_export_files files;
    files.all = std::tmpfile();
    std::vector<char> out(512);
    const std::string in = cp("мост");
    put_stress_on_phrase(in.c_str(), nullptr, out.data(), out.size(), -1, 1, nullptr, &files);
    EXPECT_EQ(std::ftell(files.all), 0);
    std::fclose(files.all);
}

}  // namespace
