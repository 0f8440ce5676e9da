// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/char_tables.h"

#include "foundation/files/settings.h"
#include "foundation/text/state.h"
#include "tests/support/literals.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A member list written as bytes and ranges in hexadecimal: "C0-DA DC DE-FA".
ascii_letters_array hex_members(std::string_view text) {
    ascii_letters_array t{};
    std::size_t i = 0;
    auto hex = [&]() {
        unsigned v = 0;
        for (; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i)
            v = v * 16 + static_cast<unsigned>(std::stoi(std::string(1, text[i]), nullptr, 16));
        return v;
    };
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const unsigned first = hex();
        unsigned last = first;
        if (i < text.size() && text[i] == '-') {
            ++i;
            last = hex();
        }
        for (unsigned b = first; b <= last; ++b) t.at(b) = 1;
    }
    return t;
}

// The Windows-1251 bytes of the letters written in UTF-8.
ascii_letters_array letters(std::string_view utf8) {
    ascii_letters_array t{};
    for (const char c : test::cp(utf8)) t[static_cast<unsigned char>(c)] = 1;
    return t;
}

// "+C9 -DB": bytes the table has that it should not, and bytes it lacks.
std::string difference(const ascii_letters_array& got, const ascii_letters_array& want) {
    std::string out;
    char buf[8];
    for (unsigned b = 0; b < got.size(); ++b) {
        if (got[b] == want[b]) continue;
        std::snprintf(buf, sizeof buf, " %c%02X", got[b] ? '+' : '-', b);
        out += buf;
    }
    return out;
}

std::string difference(const ascii_pos_array& got, const std::vector<int>& want_rows) {
    ascii_pos_array want{};
    for (const int r : want_rows) want.at(static_cast<std::size_t>(r)) = 1;
    std::string out;
    for (std::size_t r = 0; r < got.size(); ++r)
        if (got[r] != want[r]) out += (got[r] ? " +" : " -") + std::to_string(r);
    return out;
}

std::vector<int> rows(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> out;
    for (const auto& [first, last] : ranges)
        for (int r = first; r <= last; ++r) out.push_back(r);
    return out;
}

// ---- every character table, byte for byte ----

struct table_case {
    const char* name;
    const ascii_letters_array* table;
    const char* members;   // hexadecimal, as the table of classes gives them
    bool all_but = false;  // members lists the bytes that are not members
};

void PrintTo(const table_case& c, std::ostream* os) { *os << c.name; }

const char* const SLAV = "80 81 83 8A 8C-90 9A 9C-9F A1-A3 A5 AA AF B2-B4 BA BC-BF";

const table_case byte_tables[] = {
    {"ascii_cyrillic", &ascii_cyrillic, "C0-DA DC DE-FA FC FE-FF"},
    {"ascii_cyrillic_upper", &ascii_cyrillic_upper, "C0-DA DC DE-DF"},
    {"ascii_cyrillic_lower", &ascii_cyrillic_lower, "E0-FA FC FE-FF"},
    {"ascii_cyrillic_rus", &ascii_cyrillic_rus, "A8 B8 C0-FF"},
    {"ascii_cyrillic_vowel", &ascii_cyrillic_vowel,
     "C0 C5 C8 CE D3 DA DE DF E0 E5 E8 EE F3 FA FE FF"},
    {"ascii_cyrillic_vowel10", &ascii_cyrillic_vowel10,
     "A8 B8 C0 C5 C8 C9 CE D3 DA-DF E0 E5 E8 E9 EE F3 FA-FF"},
    {"ascii_cyrillic_vowel_stress", &ascii_cyrillic_vowel_stress,
     "A8 B8 C0 C5 C8 CE D3 DA DB DD DE DF E0 E5 E8 EE F3 FA FB FD FE FF"},
    {"ascii_cyrillic_conson", &ascii_cyrillic_conson,
     "C1-C4 C6 C7 CA-CD CF-D2 D4-D9 E1-E4 E6 E7 EA-ED EF-F2 F4-F9"},
    {"ascii_cyrillic_slav", &ascii_cyrillic_slav, SLAV},
    {"ascii_latin", &ascii_latin, "41-5A 61-7A"},
    {"ascii_latin_upper", &ascii_latin_upper, "41-5A"},
    {"ascii_latin_lower", &ascii_latin_lower, "61-7A"},
    {"ascii_latin_vowel", &ascii_latin_vowel, "41 45 49 4F 55 59 61 65 69 6F 75 79"},
    {"ascii_latin_cyrillic", &ascii_latin_cyrillic, "41-5A 61-7A C0-DA DC DE-FA FC FE-FF"},
    {"ascii_latin_cyrillic_rus_digit", &ascii_latin_cyrillic_rus_digit,
     "30-39 41-5A 61-7A A8 B8 C0-FF"},
    {"ascii_upper", &ascii_upper, "41-5A C0-DA DC DE-DF"},
    {"ascii_lower", &ascii_lower, "61-7A E0-FA FC FE-FF"},
    {"ascii_digit", &ascii_digit, "30-39"},
    {"ascii_word", &ascii_word,
     "30-39 41-5A 61-7A 27 2D 60 91 92 A8 B8 C0-FF "
     "80 81 83 8A 8C-90 9A 9C-9F A1-A3 A5 AA AF B2-B4 BA BC-BF"},
    {"ascii_apos", &ascii_apos, "27 60 91 92"},
    {"ascii_aposhyp", &ascii_aposhyp, "27 2D 60 91 92"},
    {"ascii_hyp", &ascii_hyp, "2D 96 97"},
    {"ascii_punct", &ascii_punct, "21 2C 2E 3A 3B 3F"},
    {"ascii_punctnocomma", &ascii_punctnocomma, "21 2E 3A 3B 3F"},
    {"ascii_punctmain", &ascii_punctmain, "21 2E 3F"},
    {"ascii_left_quote", &ascii_left_quote, "22 84 AB"},
    {"ascii_right_quote", &ascii_right_quote, "22 93 BB"},
    {"ascii_space", &ascii_space, "20 A0"},
    {"ascii_nl", &ascii_nl, "0A 0D"},
    {"ascii_sxz", &ascii_sxz, "53 58 5A 73 78 7A"},
    {"ascii_sfb", &ascii_sfb, "41 43 44 45 46 49 4D 50 54"},
    {"ascii_grave", &ascii_grave, "9A 9C 9F A2 AE"},
    {"ascii_filename", &ascii_filename, "06 09 0A 0C 0D 22 2A 2F 3A 3C 3E 3F 5C 7C 7F", true},
    {"ascii_list_t", &ascii_list_t, "06 21-2F 3A-7E 80-FF"},
};

class CharTable : public testing::TestWithParam<table_case> {
protected:
    void SetUp() override {
        reset_text_state();
        init_ascii_LETTERS_arrays(charset_settings{});
    }
};

TEST_P(CharTable, HoldsExactlyTheBytesOfItsMemberList) {
    const table_case& c = GetParam();
    ascii_letters_array want = hex_members(c.members);
    if (c.all_but)
        for (unsigned char& b : want) b = b ? 0 : 1;
    EXPECT_EQ(difference(*c.table, want), "");
    for (const unsigned char b : *c.table) EXPECT_LE(b, 1);
}

INSTANTIATE_TEST_SUITE_P(Every, CharTable, testing::ValuesIn(byte_tables),
                         [](const testing::TestParamInfo<table_case>& info) {
                             return std::string(info.param.name);
                         });

// The letters the classes are described by, turned into bytes by the code-page table: a second
// reading that catches a byte value written down wrong.
TEST(CharTables, LetterClassesHoldTheLettersTheyAreNamedBy) {
    reset_text_state();
    init_ascii_LETTERS_arrays(charset_settings{});
    const struct {
        const char* name;
        const ascii_letters_array* table;
        const char* letters;
    } cases[] = {
        {"ascii_cyrillic", &ascii_cyrillic,
         "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯабвгдежзийклмнопрстуфхцчшщъьюя"},
        {"ascii_cyrillic_vowel", &ascii_cyrillic_vowel, "АЕИОУЪЮЯаеиоуъюя"},
        {"ascii_cyrillic_vowel10", &ascii_cyrillic_vowel10, "ЁёАЕИЙОУЪЫЬЭЮЯаеийоуъыьэюя"},
        {"ascii_cyrillic_vowel_stress", &ascii_cyrillic_vowel_stress, "ЁёАЕИОУЪЫЭЮЯаеиоуъыэюя"},
        {"ascii_cyrillic_conson", &ascii_cyrillic_conson,
         "БВГДЖЗКЛМНПРСТФХЦЧШЩбвгджзклмнпрстфхцчшщ"},
        {"ascii_cyrillic_slav", &ascii_cyrillic_slav, "ЂЃѓЉЊЌЋЏђљњќћџЎўЈҐЄЇІіґєјЅѕї"},
        {"ascii_cyrillic_rus", &ascii_cyrillic_rus,
         "ЁёАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя"},
        {"ascii_hyp", &ascii_hyp, "-–—"},
        {"ascii_apos", &ascii_apos, "'`‘’"},
        {"ascii_left_quote", &ascii_left_quote, "\"„«"},
        {"ascii_right_quote", &ascii_right_quote, "\"“»"},
        {"ascii_space", &ascii_space, " \u00A0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(difference(*c.table, letters(c.letters)), "");
    }
}

TEST(CharTables, TellingLettersOfTheClasses) {
    reset_text_state();
    init_ascii_LETTERS_arrays(charset_settings{});
    const char yery = test::cp("Ы")[0];
    const char short_i = test::cp("Й")[0];
    EXPECT_TRUE(is_member(ascii_cyrillic_rus, yery));
    EXPECT_TRUE(is_member(ascii_cyrillic_vowel10, yery));
    EXPECT_TRUE(is_member(ascii_cyrillic_vowel_stress, yery));
    EXPECT_FALSE(is_member(ascii_cyrillic, yery));
    EXPECT_FALSE(is_member(ascii_upper, yery));
    EXPECT_FALSE(is_member(ascii_cyrillic_vowel, yery));
    EXPECT_TRUE(is_member(ascii_cyrillic_vowel10, short_i));
    EXPECT_FALSE(is_member(ascii_cyrillic_vowel, short_i));
    EXPECT_FALSE(is_member(ascii_cyrillic_conson, short_i));
    EXPECT_FALSE(is_member(ascii_list_t, ' '));
    EXPECT_FALSE(is_member(ascii_list_t, '7'));
    EXPECT_TRUE(is_member(ascii_list_t, '\x06'));
    // A plain char above 127 is negative on this machine; its own entry must answer.
    EXPECT_TRUE(is_member(ascii_valid, '\xE0'));
    EXPECT_FALSE(is_member(ascii_valid, '\xA0'));
    EXPECT_FALSE(is_member(ascii_valid, '\x2C'));
}

// ---- ascii_valid from the settings ----

TEST(CharTables, DefaultSettingsMakeValidEqualToWord) {
    reset_text_state();
    init_ascii_LETTERS_arrays(charset_settings{});
    EXPECT_EQ(difference(ascii_valid, ascii_word), "");
    EXPECT_EQ(difference(ascii_settings, hex_members("27 2D 60 91 92")), "");
}

TEST(CharTables, EachSettingAddsItsBytesToValid) {
    const std::string always = std::string(SLAV) + " 27 2D 60 91 92";
    const struct {
        const char* name;
        charset_settings settings;
        std::string members;
    } cases[] = {
        {"nothing but what is always there", {0, 0, 0, 0, ""}, always},
        {"english", {1, 0, 0, 0, ""}, always + " 41-5A 61-7A"},
        {"utf8 band", {0, 1, 0, 0, ""}, always + " 80-BF"},
        {"extra cyrillic", {0, 0, 1, 0, ""}, always + " A8 B8 C0-FF"},
        {"numbers", {0, 0, 0, 5, ""}, always + " 30-39"},
        {"negative number option is set too", {-1, 0, 0, 0, ""}, always + " 41-5A 61-7A"},
        {"ascii list", {0, 0, 0, 0, "46 0 7"}, always + " 2E 07"},
        {"defaults without english",
         {0, 0, 1, 1, "39 45 96 145 146"},
         always + " 30-39 A8 B8 C0-FF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_text_state();
        init_ascii_LETTERS_arrays(c.settings);
        EXPECT_EQ(difference(ascii_valid, hex_members(c.members)), "");
    }
}

TEST(CharTables, WithoutEnglishALeavesValidButStaysAWordLetter) {
    reset_text_state();
    charset_settings settings;
    settings.charset_eng = 0;
    init_ascii_LETTERS_arrays(settings);
    EXPECT_FALSE(is_member(ascii_valid, 'A'));
    EXPECT_TRUE(is_member(ascii_word, 'A'));
    EXPECT_TRUE(is_member(ascii_latin, 'A'));
}

TEST(CharTables, CharsetAsciiReadsEveryRunOfDigitsAsOneByteValue) {
    const struct {
        const char* name;
        const char* text;
        const char* members;
    } cases[] = {
        // 300 is no byte; cut to a byte it would add the comma (300 - 256 = 44).
        {"separated by comma, semicolon and letter", "39,45;300x96", "27 2D 60"},
        {"the default text", "39 45 96 145 146", "27 2D 60 91 92"},
        {"0 and 256 add nothing", "0 256", ""},
        {"the ends of the range", "1 255", "01 FF"},
        {"leading zeros", "0046", "2E"},
        {"a sign only separates", "-46+47", "2E 2F"},
        {"digits glued to letters", "12a34", "0C 22"},
        {"a run too long for any number", "99999999999999999999999 46", "2E"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_text_state();
        init_ascii_LETTERS_arrays({0, 0, 0, 0, c.text});
        EXPECT_EQ(difference(ascii_settings, hex_members(c.members)), "");
        for (unsigned b = 1; b < 256; ++b) {
            if (ascii_settings[b]) {
                EXPECT_TRUE(ascii_valid[b]) << b;
            }
        }
    }
}

TEST(CharTables, StartUpBuildReadsTheCharsetOptionsOfTheSettingsTable) {
    reset_text_state();
    const struct {
        std::size_t number;
        const char* key;
    } options[] = {{OPT_CHARSET_ENG, "CHARSET_ENG"},
                   {OPT_CHARSET_UTF8, "CHARSET_UTF8"},
                   {OPT_CHARSET_EXTRA, "CHARSET_EXTRA"},
                   {OPT_CHARSET_NUMBER, "CHARSET_NUMBER"},
                   {OPT_CHARSET_ASCII, "CHARSET_ASCII"}};
    for (const auto& o : options) EXPECT_EQ(OP[o.number].key, o.key);

    init_ascii_LETTERS_arrays();
    EXPECT_EQ(difference(ascii_valid, ascii_word), "");

    OP[OPT_CHARSET_ENG].value = 0;
    OP[OPT_CHARSET_UTF8].value = 1;
    OP[OPT_CHARSET_ASCII].str = "46";
    init_ascii_LETTERS_arrays();
    EXPECT_FALSE(is_member(ascii_valid, 'A'));
    EXPECT_TRUE(is_member(ascii_valid, '\x85'));
    EXPECT_TRUE(is_member(ascii_valid, '.'));
    EXPECT_FALSE(is_member(ascii_settings, '\x91'));
    reset_text_state();
}

TEST(CharTables, ABuildAfterAnotherStartsFromEmptyTables) {
    reset_text_state();
    init_ascii_LETTERS_arrays({1, 1, 1, 1, "33 34"});
    const ascii_letters_array wide = ascii_valid;
    init_ascii_LETTERS_arrays({0, 0, 0, 0, ""});
    EXPECT_NE(ascii_valid, wide);
    EXPECT_FALSE(is_member(ascii_valid, '!'));
    EXPECT_FALSE(is_member(ascii_settings, '!'));
    init_ascii_LETTERS_arrays(charset_settings{});
    const ascii_letters_array first = ascii_valid;
    reset_text_state();
    EXPECT_EQ(ascii_valid, ascii_letters_array{});
    EXPECT_EQ(ascii_cyrillic, ascii_letters_array{});
    init_ascii_LETTERS_arrays(charset_settings{});
    EXPECT_EQ(ascii_valid, first);
}

// ---- word classes by paradigm number ----

// The type names of the paradigm table, by row number.
const char* const TYPE_NAMES =
    "1, 1a, 1b, 1c, 1d, 1e, 1f, 2, 2a, 2b, 3, 3a, 4, 4a, 5, 5a, 5b, 6, 7, 7a, 7b, 7c, 7d, 7e, "
    "7f, 8, 8a, 8b, 8c, 8d, 8e, 8f, 9, 9a, 9b, 9c, 10, 11, 11a, 12, 13, 14, 14a, 14b, 14c, 14d, "
    "15, 15a, 15b, 16, 16a, 17, 18, 18a, 19, 19a, 19b, 20, 21, 22, 23, 24, 24a, 25, 25a, 26, "
    "27, 28, 28a, 28b, 29, 30, 31, 31a, 31b, 31c, 31d, 32, 32a, 32b, 32c, 32d, 33, 33a, 34, 35, "
    "35a, 35b, 36, 37, 37a, 37b, 38, 38a, 38b, 38c, 38d, 38e, 39, 39a, 40, 40a, 40b, 41, 41a, "
    "41b, 42, 42a, 42b, 42c, 43, 43a, 43b, 43c, 43d, 43e, 44, 45, 46, 47, 47a, 47b, 48, 49, 50, "
    "51, 52, 52a, 52b, 52c, 52d, 52e, 53, 53a, 54, 54a, 54b, 56, 57, 57a, 58, 59, 59a, 60, 61, "
    "62, 63, 64, 65, 65a, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 76n, 77, 78, 78a, 78b, "
    "78c, 78t, 78n, 79, 79a, 79b, 79c, 79d, 80, 81, 81a, 82, 82a, 83, 83a, 84, 84a, 84b, 85, "
    "86, 87, 88, 88a, 89, 89a, 901, 902, 903, 90, 91, 92, 93, 95, 96, 97, 98, 99, 100, 101, "
    "102, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, "
    "121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 134a, 135, 136, "
    "136a, 137, 137a, 137b, 138, 138a, 139, 139a, 140, 141, 142, 143, 144, 145az, 145az_, "
    "145da, 145da_, 1451az, 1451az_, 1451da, 1451da_, 1452az, 1452az_, 1452da, 1452da_, 146, "
    "146a, 147, 148az, 148az_, 148da, 148da_, 149az, 149az_, 149da, 149da_, 150az, 150az_, "
    "150da, 150da_, 151az, 151az_, 151da, 151da_, 152az, 152az_, 152da, 152da_, 1521az, "
    "1521az_, 1521da, 1521da_, 153az, 153az_, 153da, 153da_, 154az, 154az_, 154da, 154da_, "
    "155az, 155az_, 155da, 155da_, 156az, 156az_, 156da, 156da_, 157az, 157az_, 157da, 157da_, "
    "158az, 158az_, 158da, 158da_, 159az, 159az_, 159da, 159da_, 1591az, 1591az_, 1591da, "
    "1591da_, 160az, 160az_, 160da, 160da_, 1601az, 1601az_, 1601da, 1601da_, 161az, 161az_, "
    "161da, 161da_, 162az, 162az_, 162da, 162da_, 1621az, 1621az_, 1621da, 1621da_, 1622az, "
    "1622az_, 1622da, 1622da_, 163az, 163az_, 163da, 163da_, 164az, 164az_, 164da, 164da_, 165, "
    "166, 167az, 167az_, 167da, 167da_, 168az, 168az_, 168da, 168da_, 169az, 169az_, 169da, "
    "169da_, 170az, 170az_, 170da, 170da_, 171az, 171az_, 171da, 171da_, 172az, 172az_, 172da, "
    "172da_, 173az, 173az_, 173da, 173da_, 174az, 174az_, 174da, 174da_, 175az, 175az_, 175da, "
    "175da_, 1751az, 1751az_, 1751da, 1751da_, 1752az, 1752az_, 1752da, 1752da_, 176az, 176az_, "
    "176da, 176da_, 1761az, 1761az_, 1761da, 1761da_, 1762az, 1762az_, 1762da, 1762da_, 1763az, "
    "1763az_, 1763da, 1763da_, 177az, 177az_, 177da, 177da_, 178az, 178az_, 178da, 178da_, "
    "1781az, 1781az_, 1781da, 1781da_, 1782az, 1782az_, 1782da, 1782da_, 1783az, 1783az_, "
    "1783da, 1783da_, 179az, 179az_, 179da, 179da_, 180az, 180az_, 180da, 180da_, 181az, "
    "181az_, 181da, 181da_, 1811da, 182az, 182az_, 182da, 182da_, 183az, 183az_, 183da, 183da_, "
    "184az, 184az_, 184da, 184da_, 1841az, 1841az_, 1841da, 1841da_, 185az, 185az_, 185da, "
    "185da_, 186az, 186az_, 186az_no, 186da, 186da_, 187az, 187az_, 187da, 187da_, 188, 189, "
    "190, 191, 192, 203, 204, 206, 207, 301, 302, 303, 304, 305, 306, abbr, place, cult, name, "
    "name_place, propr, trans, alltowns, unclassified, new";

std::vector<std::string_view> type_names() {
    std::vector<std::string_view> names;
    std::string_view all = TYPE_NAMES;
    while (!all.empty()) {
        const std::size_t comma = all.find(", ");
        names.push_back(all.substr(0, comma));
        all = comma == std::string_view::npos ? std::string_view{} : all.substr(comma + 2);
    }
    return names;
}

class WordClasses : public testing::Test {
protected:
    void SetUp() override {
        reset_text_state();
        names = type_names();
        ASSERT_EQ(names.size(), PARADIGM_ROWS);
        init_ascii_POS_arrays(names);
    }
    std::vector<std::string_view> names;
};

TEST_F(WordClasses, FixtureNamesSitAtTheirRows) {
    const struct {
        int row;
        const char* name;
    } rows_named[] = {{250, "142"},      {251, "143"},  {252, "144"},        {265, "146"},
                      {266, "146a"},     {267, "147"},  {356, "165"},        {357, "166"},
                      {480, "188"},      {485, "203"},  {488, "207"},        {489, "301"},
                      {496, "place"},    {498, "name"}, {499, "name_place"}, {500, "propr"},
                      {502, "alltowns"}, {504, "new"}};
    for (const auto& r : rows_named) EXPECT_EQ(names[static_cast<std::size_t>(r.row)], r.name);
}

TEST_F(WordClasses, TablesGivenByNumberHoldExactlyTheirRows) {
    const struct {
        const char* name;
        const ascii_pos_array* table;
        std::vector<int> members;
    } cases[] = {
        {"ascii_noun", &ascii_noun, rows({{0, 159}, {489, 489}})},
        {"ascii_adj", &ascii_adj, rows({{160, 190}, {208, 215}, {233, 233}, {248, 249}})},
        {"ascii_numeral", &ascii_numeral, rows({{233, 247}})},
        {"ascii_verb", &ascii_verb, rows({{250, 479}})},
        {"ascii_proper", &ascii_proper, rows({{485, 488}, {496, 496}, {498, 500}, {502, 502}})},
        {"ascii_name", &ascii_name, rows({{485, 488}, {498, 498}})},
        {"ascii_188", &ascii_188, rows({{480, 480}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(difference(*c.table, c.members), "");
    }
}

TEST_F(WordClasses, VerbFamiliesFollowTheirTypeNames) {
    for (const int row : {250, 253, 254, 257, 258, 357, 477}) {
        EXPECT_TRUE(ascii_verb_az[static_cast<std::size_t>(row)]) << row;
        EXPECT_FALSE(ascii_verb_da[static_cast<std::size_t>(row)]) << row;
    }
    for (const int row : {251, 255, 256, 259, 260, 265, 266, 267, 478, 479}) {
        EXPECT_TRUE(ascii_verb_da[static_cast<std::size_t>(row)]) << row;
        EXPECT_FALSE(ascii_verb_az[static_cast<std::size_t>(row)]) << row;
    }
    // Every verb row is in exactly one family, except 252 ("144") and 356 ("165"); no other row
    // is in either.
    for (std::size_t row = 0; row < ASCII_POS_SIZE; ++row) {
        SCOPED_TRACE(row);
        const int families = ascii_verb_az[row] + ascii_verb_da[row];
        if (row == 252 || row == 356 || !ascii_verb[row])
            EXPECT_EQ(families, 0);
        else
            EXPECT_EQ(families, 1);
    }
}

TEST_F(WordClasses, WithoutTypeNamesOnlyTheNamedExtraRowsJoinTheFamilies) {
    init_ascii_POS_arrays({});
    EXPECT_EQ(difference(ascii_verb_az, {250, 357}), "");
    EXPECT_EQ(difference(ascii_verb_da, {251, 265, 266, 267}), "");
    EXPECT_EQ(difference(ascii_verb, rows({{250, 479}})), "");
}

TEST_F(WordClasses, ResetEmptiesThemAndABuildRestoresThem) {
    const ascii_pos_array az = ascii_verb_az;
    reset_text_state();
    EXPECT_EQ(ascii_noun, ascii_pos_array{});
    EXPECT_EQ(ascii_verb_az, ascii_pos_array{});
    init_ascii_POS_arrays(names);
    EXPECT_EQ(ascii_verb_az, az);
}

}  // namespace
