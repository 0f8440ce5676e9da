// SPDX-License-Identifier: GPL-2.0-or-later
#include "grammar/interjections.h"

#include "foundation/text/paradigm_rows.h"
#include "tests/grammar/agreement_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;

// Checks two predicates on CP1251 words: is_mezhdumetie, which takes one word, and
// koito_ANAT_match, which takes a participle and a relative pronoun. Both tests load hand-made
// analyses, and the place of that call among the checks matters, since the calls after it see the
// new readings.
class Interjections : public test::AgreementTest {};

TEST_F(Interjections, ListedWordsAndTheInterjectionParadigm) {
    for (const char* w : {"да", "ДА", "Да", "д`а", "н`е", "тц", "тцъ", "напротив", "НАПРОТИВ",
                          "да-а-а-а-а", "н-н-н-не"})
        EXPECT_EQ(is_mezhdumetie(cp(w)), 1) << w;
    for (const char* w : {"", "дай", "да-а-а-а-а-а", "д'а", "не-", "против"})
        EXPECT_EQ(is_mezhdumetie(cp(w)), 0) << w;
    // The form with six а was refused above and passes once it has a ROW_190 reading. For ох that
    // reading is enough beside a verb and a noun one, while дай, a verb alone, stays at 0.
    load_analyses({{"да-а-а-а-а-а", "да-а-а-а-а-а", ROW_190, 0},
                   {"ох", "ох", ROW_190, 0},
                   verb("ох", 0),
                   masculine("ох", 0),
                   verb("дай", 0)});
    EXPECT_EQ(is_mezhdumetie(cp("да-а-а-а-а-а")), 1);
    EXPECT_EQ(is_mezhdumetie(cp("ох")), 1);
    EXPECT_EQ(is_mezhdumetie(cp("дай")), 0);
}

TEST_F(Interjections, RelativePronounAgreesWithTheParticipleClass) {
    // The number passed to verb() decides the pronoun: 20 goes with който, 23 with която, 25 with
    // което and 27 with които. The forms with 21 and 29 are refused with който, and so are бил and
    // щял although they carry 20.
    load_analyses({verb("писал", 20), verb("писала", 23), verb("писало", 25), verb("писали", 27),
                   verb("писалият", 21), verb("пишел", 29), verb("бил", 20), verb("щял", 20),
                   verb("била", 23)});
    // Byte 0x92 is the curly apostrophe in CP1251, joined on after the conversion. The word must
    // pass with писало, as к'вото does, and fail with писал.
    const std::string kvoto_typographic = cp("к") + '\x92' + cp("вото");
    const struct {
        const char* participle;
        const char* pronoun;
        int expected;
    } cases[] = {
        {"писал", "който", 1},    {"писал", "чийто", 1},    {"писал", "какъвто", 1},
        {"писал", "когото", 1},   {"писал", "КОЙТО", 1},    {"писал", "която", 0},
        {"писал", "които", 0},    {"писала", "която", 1},   {"писала", "чиято", 1},
        {"писала", "каквато", 1}, {"писала", "който", 0},   {"писало", "което", 1},
        {"писало", "к'вото", 1},  {"писало", "к`вото", 0},  {"писали", "които", 1},
        {"писали", "чиито", 1},   {"писали", "каквито", 1}, {"писали", "който", 0},
        {"писалият", "който", 0}, {"пишел", "който", 0},    {"бил", "който", 0},
        {"щял", "който", 0},      {"била", "която", 0},     {"бил`а", "която", 0},
        {"", "който", 0},         {"писал", "", 0},         {"пис`ал", "който", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(koito_ANAT_match(cp(c.participle), cp(c.pronoun)), c.expected)
            << c.participle << " " << c.pronoun;
    EXPECT_EQ(koito_ANAT_match(cp("писало"), kvoto_typographic), 1);
    EXPECT_EQ(koito_ANAT_match(cp("писал"), kvoto_typographic), 0);
}

}  // namespace
