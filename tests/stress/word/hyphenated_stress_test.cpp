// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/hyphenated_stress.h"

#include "stress/word/reduction.h"
#include "tests/stress/word/stress_word_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;
using test::u8_of_cp;

// Fills the stress lists with a few words and checks how a hyphenated word gets its marks part by
// part. The tests go through the stress helper, which converts UTF-8 to the one-byte encoding,
// calls hyphenated_parts_with_stress and converts its output back. Result 1 comes with the marked
// word and result 0 with an empty string. Expected reduced parts are calculated by the spoken
// helper with the same reduction call, so no reduced spelling is written out here.
class HyphenatedWords : public test::StressWordTest {
protected:
    void SetUp() override {
        StressWordTest::SetUp();
        // вода is an entry without a stressed form: бира-вода fails just like бира-непознато,
        // whose second part is in no list.
        lists_.put(LIST_B_S_SINGLE, {{"добре", "добр`е"},
                                     {"бира", "б`ира"},
                                     {"кола", "кол`а"},
                                     {"Петрова", "Петр`ова"},
                                     {"вода", std::nullopt}});
        lists_.put(LIST_B_S_MISSPELLING, {{"бирра", "б`ирра"}});
        lists_.put(LIST_B_S_ALT, {{"кафе", "каф`е"}});
        lists_.put(LIST_B_AUDIO_REPLACE, {{"НДСВ", "ендесев`е"}});
    }
    static std::string spoken(const char* stressed) {
        std::string s = cp(stressed);
        reduction({}, {}, s, nullptr);
        return u8_of_cp(s);
    }
    static int stress(const char* word, std::string& out, int reduce, int with_note,
                      int keep_tail) {
        // The old text shows whether a refused word really clears the output: the cases with
        // result 0 expect an empty string.
        std::string raw = "old";
        const int r = hyphenated_parts_with_stress(cp(word), raw, reduce, with_note, keep_tail);
        out = u8_of_cp(raw);
        return r;
    }
};

TEST_F(HyphenatedWords, PartsAreStressedOneByOne) {
    const struct {
        const char* word;
        int with_note;
        int keep_tail;
        int result;
        const char* expected;
    } cases[] = {
        {"бира", 0, 0, 0, ""},
        {"по-добре", 0, 0, 1, "п`о-добр`е"},
        {"ПО-ДОБРЕ", 0, 0, 1, "П`О-ДОБР`Е"},
        {"Мария-Петрова", 0, 0, 0, ""},
        {"бира-кола", 0, 0, 1, "б`ира-кол`а"},
        {"бира-не-се-кола", 0, 0, 1, "б`ира-не-с`е-кол`а"},
        {"бира-се-кола", 0, 0, 1, "б`ира-се-кол`а"},
        {"дьо-Петрова", 0, 0, 1, "дьо-Петр`ова"},
        {"ВМРО-то", 0, 1, 1, "ВМР`О-то"},
        {"ВМРО-то", 0, 0, 0, ""},
        {"НДСВ-то", 0, 1, 1, "ЕНДЕСЕВ`Е-то"},
        {"бира-ските", 0, 1, 1, "б`ира-ските"},
        {"мно-о-о", 0, 0, 0, ""},
        {"ба-А-бира", 0, 0, 0, ""},
        {"бира-12-кола", 0, 0, 1, "б`ира-кол`а"},
        {"12-34", 0, 0, 0, ""},
        {"бира-вода", 0, 0, 0, ""},
        {"бира-непознато", 0, 0, 0, ""},
        {"бира-бирра", 1, 0, 1, "б`ира-б`ирра (MISSPELLING!!!)"},
        {"бирра-бира", 1, 0, 1, "б`ирра-б`ира (MISSPELLING_NOT_FIRST_PART)"},
        {"бирра-бира", 0, 0, 1, "б`ирра-б`ира"},
        {"кафе-бира", 1, 0, 1, "каф`е-б`ира ( ALT_NOT_FIRST_PART)"},
        {"бирра-кафе", 1, 0, 1, "б`ирра-каф`е (ALT)"},
    };
    // Reduction is off in these cases, so the vowels stay as the lists spell them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        std::string out;
        EXPECT_EQ(stress(c.word, out, 0, c.with_note, c.keep_tail), c.result);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(HyphenatedWords, PreferredPartsAreNotReduced) {
    lists_.put(LIST_B_S3_PREFER, {{"бира", "б`ира"}});
    // If reduction left б`ира as it is, the test could not tell a preferred part from a reduced
    // one.
    ASSERT_NE(spoken("б`ира"), "б`ира");
    std::string out;
    EXPECT_EQ(stress("бира-кола", out, 1, 0, 1), 1);
    EXPECT_EQ(out, "б`ира-" + spoken("кол`а"));
}

TEST_F(HyphenatedWords, TooLongAResultIsRefused) {
    std::string word = "бира";
    // Each part takes four letters, a mark and a hyphen, six bytes: 85 * 6 = 510. The 86th part
    // added below brings this to 516, and the word is refused.
    for (int i = 0; i < 84; ++i) word += "-бира";
    std::string out;
    EXPECT_EQ(stress(word.c_str(), out, 0, 0, 0), 1) << "85 parts make 510 bytes";
    word += "-бира";
    EXPECT_EQ(stress(word.c_str(), out, 0, 0, 0), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(stress(("бира-" + std::string(128, 'b')).c_str(), out, 0, 0, 0), 0)
        << "a part over 127 bytes";
}

}  // namespace
