// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/latin_spelling.h"

#include "foundation/base/options.h"
#include "tests/stress/word/stress_word_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::cp;
using test::u8_of_cp;

// Checks three ways of writing foreign text in Cyrillic: Latin words by their spelling, mixed
// tokens by the names of their characters, and phonetic transcriptions by their sounds. The tests
// give a converter its input and compare the result code, the output and the message boxes shown
// on the way. Words and tokens go in through cp, transcriptions as raw bytes. Outputs usually
// start with old text, so that an input that leaves them untouched differs from one that clears
// them.
class LatinSpelling : public test::StressWordTest {};

// A single letter or digit gives its name with a stress mark. In a longer word the letters are
// spelt without marks, and a digit still gets its marked name: mp3 gives мптр`и. A character that
// cannot be converted ends the work with -1 and keeps what is written so far: abвc gives аб, and a
// lone comma gives nothing.
TEST_F(LatinSpelling, LatinWordsAreSpeltAsABulgarianReaderSaysThem) {
    const struct {
        const char* word;
        int result;
        const char* expected;
    } cases[] = {
        {"A", 1, "`ей"},      {"a.", 1, "`ей"},      {"W", 1, "д`абъл'ю"},   {"7", 1, "с`евън"},
        {"-", 1, ""},         {"'", 1, ""},          {",", -1, ""},          {"ok", 1, "ок"},
        {"check", 1, "чек"},  {"shop", 1, "шоп"},    {"photo", 1, "фото"},   {"yes", 1, "иес"},
        {"boy", 1, "бой"},    {"x-ray", 1, "ксрай"}, {"school", 1, "счоол"}, {"Jazz", 1, "джазз"},
        {"mp3", 1, "мптр`и"}, {"abвc", -1, "аб"},    {"rock n", -1, "рок"},  {"a,b", -1, "а"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        std::string out = "old";
        EXPECT_EQ(latin_to_bg_translit(cp(c.word), out), c.result);
        EXPECT_EQ(u8_of_cp(out), c.expected);
    }
    EXPECT_TRUE(test::boxes().empty());
}

TEST_F(LatinSpelling, AnEmptyWordIsRefusedWithABox) {
    // Both functions answer -1 to an empty word, but latin_to_bg_translit keeps this text while
    // mixed_to_bg, called next on the same string, clears it.
    std::string out = cp("старо");
    EXPECT_EQ(latin_to_bg_translit("", out), -1);
    EXPECT_EQ(u8_of_cp(out), "старо");
    EXPECT_EQ(mixed_to_bg("", out), -1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(test::boxes(), (std::vector<std::string>{"Oops!: DDD", "Oops!: DDD 7"}));
}

// Characters that are neither letters nor digits add nothing, so ъ-3 is just the two names joined.
// A Cyrillic capital keeps its case in the name (Б gives Б`ъ), while the names of Latin capitals
// come out small (DJ gives д`идж`ей).
TEST_F(LatinSpelling, MixedTokensNameEveryLetterAndDigit) {
    const struct {
        const char* token;
        const char* expected;
    } cases[] = {
        {"DJ", "д`идж`ей"},
        {"Б1", "Б`ъедн`о"},
        {"ъ-3", "`ътр`и"},
        {"Ще", "Щ`ъ`е"},
        {"ёЁ", "ь`оЬ`О"},
        {"ґҐ", "г`ъг`ъ"},
        {"љ.ѕ", "лй`ъдз`ъ"},
        {"x 0!",
         "`екс"
         "н`ула"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        std::string out = "old";
        EXPECT_EQ(mixed_to_bg(cp(c.token), out), 1);
        EXPECT_EQ(u8_of_cp(out), c.expected);
    }
}

// The limit counts input bytes, not output: 64 digits grow to 64 * 5 = 320 characters without the
// prefix. One byte more puts ДЪЛГО in front, but the input is still converted whole and the result
// stays 1.
TEST_F(LatinSpelling, InputsOverSixtyFourBytesAreMarkedLong) {
    std::string out;
    EXPECT_EQ(latin_to_bg_translit(std::string(64, 'b'), out), 1);
    EXPECT_EQ(u8_of_cp(out), test::repeat("б", 64));
    EXPECT_EQ(latin_to_bg_translit(std::string(65, 'b'), out), 1);
    EXPECT_EQ(u8_of_cp(out), "ДЪЛГО" + test::repeat("б", 65));
    EXPECT_EQ(mixed_to_bg(std::string(64, '1'), out), 1);
    EXPECT_EQ(u8_of_cp(out), test::repeat("едн`о", 64));
    EXPECT_EQ(mixed_to_bg(std::string(65, '1'), out), 1);
    EXPECT_EQ(u8_of_cp(out), "ДЪЛГО" + test::repeat("едн`о", 65));
}

class Transcriptions : public test::StressWordTest {
protected:
    // The options are global, so the values set by the maintainer test would otherwise reach the
    // tests that run after it.
    void TearDown() override {
        OPCOMMON[OPTC_MAINTAINER_CODE].value = 0;
        OP[OPT_REGKEY].value = 0;
        StressWordTest::TearDown();
    }
};

// Result 1 goes with a settled stress, or with four syllables left unmarked. Two syllables that no
// vowel pair decides give 2 and no mark, as [bito] does; three give 3 and a mark on the second by
// default, as in бит`ола. A pair that decides brings the result back to 1: [bwot] gives бу`от.
TEST_F(Transcriptions, AreWrittenInCyrillicWithTheirStress) {
    const struct {
        const char* why;
        std::string transcription;
        int result;
        const char* expected;
    } cases[] = {
        {"a mark before a cluster moves to the next vowel", "['stri:t]", 1, "стр`ийт"},
        {"both marks move", "[,kon'trakt]", 1, "к'онтр`акт"},
        {"a: doubles the vowel, and аа stresses the first syllable", "[ka:t]", 1, "к`аат"},
        {"0x90 before k: нк, the k used up", "[si\x90k]", 1, "с`инк"},
        {"0x90 before g: нг, the g dropped", "[si\x90g]", 1, "с`инг"},
        {"t before 0xA7: ч", "[t\xA7ip]", 1, "ч`ип"},
        {"0xA7 alone: ш", "[\xA7ip]", 1, "ш`ип"},
        {"a parenthesised part is left out", "[bo(u)t]", 1, "б`от"},
        {"an unclosed one ends the conversion", "[bot(u]", 1, "б`от"},
        {"two syllables without a deciding pair", "[bito]", 2, "бито"},
        {"two syllables with уо: the second", "[bwot]", 1, "бу`от"},
        {"three syllables: the second by default", "[bitola]", 3, "бит`ола"},
        {"three syllables with оуъ: the first", "[kou\xFDl]", 1, "к`оуъл"},
        {"four syllables: no mark", "[bitolaka]", 1, "битолака"},
        {"a final mark with no vowel after it is dropped", "[bot']", 1, "б`от"},
        {"the stress of у goes on to the vowel after it", "['ua]", 1, "у`а"},
        {"separators become hyphens", "[bi-bi]", 2, "би-би"},
        {"-l after k is syllabic", "['kekl]", 1, "к`екъл"},
        {"-bld", "['tebld]", 1, "т`ебълд"},
        {"d before n and t", "['didnt]", 1, "д`идънт"},
        {"j before u is silent, u after j is ю", "['mjuzik]", 1, "м`юзик"},
        {"a single letter by its name", "b", 1, "б`и"},
        {"a single digit by its name", "7", 1, "с`евън"},
        {"a single hyphen gives nothing", "-", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::string out = "old";
        // The transcription is not passed through cp: bytes such as 0x90 and 0xA7 have their own
        // meaning in its encoding.
        EXPECT_EQ(transcription_to_bg_translit(c.transcription, out), c.result);
        EXPECT_EQ(u8_of_cp(out), c.expected);
    }
    EXPECT_TRUE(test::boxes().empty());
}

TEST_F(Transcriptions, BadBytesAreReportedAndDropped) {
    std::string out = "old";
    // Each bad byte shows its own box and is skipped, and the rest is converted: 1 and 2 fall out
    // of [b1o2t], which leaves б`от and result 1.
    EXPECT_EQ(transcription_to_bg_translit("[b1o2t]", out), 1);
    EXPECT_EQ(u8_of_cp(out), "б`от");
    EXPECT_EQ(transcription_to_bg_translit("!", out), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(transcription_to_bg_translit("[]", out), 1);
    // Set again because the calls above have written to it: only the truly empty input, without
    // even brackets, gives -1 and leaves the output alone.
    out = "old";
    EXPECT_EQ(transcription_to_bg_translit("", out), -1);
    EXPECT_EQ(out, "old");
    // Five boxes from four calls, in the order of the calls: the first transcription accounts for
    // two of them.
    EXPECT_EQ(test::boxes(), (std::vector<std::string>{
                                 "Oops!: Wrong char in the transcription: 1|",
                                 "Oops!: Wrong char in the transcription: 2|", "Oops!: DDD 3",
                                 "Oops!: Empty transcription: []", "Oops!: DDD"}));
}

// The same transcription gives 1 when both options are zero. Here the result is the number of
// syllables, 4, and the text still has no mark.
TEST_F(Transcriptions, FourSyllablesAreReportedInMaintainerMode) {
    OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
    OP[OPT_REGKEY].value = 4711;
    std::string out;
    EXPECT_EQ(transcription_to_bg_translit("[bitolaka]", out), 4);
    EXPECT_EQ(u8_of_cp(out), "битолака");
}

}  // namespace
