// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/char_tables.h"

#include "foundation/text/paradigm_rows.h"

#include "foundation/base/options.h"
#include "foundation/text/state.h"
#include "tests/support/literals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A member list written as bytes and ranges in hexadecimal: "C0-DA DC DE-FA".
ascii_letters_array hex_members(std::string_view text) {
    // Starts as all zeros, so a byte that the text does not list stays a non-member, and an empty
    // text gives an empty table. The loops below set entries to 1 and clear none, which makes
    // repeated or overlapping ranges harmless.
    ascii_letters_array t{};
    std::size_t i = 0;
    // Reads one number at the shared position i and leaves i on the first character that is not a
    // hexadecimal digit, so the caller can look for a dash there. "DE" gives 13 * 16 + 14 = 222.
    // With no digit at i it returns 0 and does not move, so the text may hold just digits, spaces
    // and a dash between two numbers.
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
        // A number without a dash is a range of one byte: "DC" runs from 220 to 220.
        unsigned last = first;
        if (i < text.size() && text[i] == '-') {
            ++i;
            last = hex();
        }
        // Both ends belong to the range. The counter is wider than a byte, so a range ending in FF
        // stops at 256 instead of wrapping to 0, and at() throws on a value beyond the table
        // rather than writing past it.
        for (unsigned b = first; b <= last; ++b) t.at(b) = 1;
    }
    return t;
}

// The Windows-1251 bytes of the letters written in UTF-8.
ascii_letters_array letters(std::string_view utf8) {
    ascii_letters_array t{};
    // The cast keeps bytes from 80 up from becoming negative indexes where plain char is signed:
    // the Cyrillic А is C0 and sets entry 192.
    for (const char c : test::cp(utf8)) t[static_cast<unsigned char>(c)] = 1;
    return t;
}

// "+C9 -DB": bytes the table has that it should not, and bytes it lacks.
std::string difference(const ascii_letters_array& got, const ascii_letters_array& want) {
    std::string out;
    // One item is a space, a sign and two hexadecimal digits, four characters and a terminator, so
    // it fits for each byte value.
    char buf[8];
    for (unsigned b = 0; b < got.size(); ++b) {
        // Compares the stored values, not just whether they are zero. Equal tables therefore give
        // an empty string, which is what the tests expect, and a failure prints the bytes at
        // fault.
        if (got[b] == want[b]) continue;
        std::snprintf(buf, sizeof buf, " %c%02X", got[b] ? '+' : '-', b);
        out += buf;
    }
    return out;
}

// The same report for tables indexed by paradigm row, with decimal row numbers. The wanted rows
// may repeat and come in any order, since each just sets its entry to 1; at() throws on a row
// outside the table, including a negative one, which the cast turns into a huge index.
std::string difference(const ascii_pos_array& got, const std::vector<int>& want_rows) {
    ascii_pos_array want{};
    for (const int r : want_rows) want.at(static_cast<std::size_t>(r)) = 1;
    std::string out;
    for (std::size_t r = 0; r < got.size(); ++r)
        if (got[r] != want[r]) out += (got[r] ? " +" : " -") + std::to_string(r);
    return out;
}

// ---- every character table, byte for byte ----

struct table_case {
    const char* name;
    // A pointer, because the cases are built before the fixture fills the tables. A copy taken
    // here would not show what SetUp builds later.
    const ascii_letters_array* table;
    const char* members;   // hexadecimal, as the table of classes gives them
    // Left out of most rows below, which then take false. It suits a table that has nearly all
    // bytes, where listing the exceptions is shorter.
    bool all_but = false;  // members lists the bytes that are not members
};

// googletest finds this by argument lookup and prints the table's name for a parameter; without it
// a failure would show the raw bytes of the struct.
void PrintTo(const table_case& c, std::ostream* os) { *os << c.name; }

// Also the base of the members expected in ascii_valid whatever the settings, so a change here
// moves both the ascii_cyrillic_slav case and the settings tests.
const char* const SLAV = "80 81 83 8A 8C-90 9A 9C-9F A1-A3 A5 AA AF B2-B4 BA BC-BF";

// Gaps in the ranges are deliberate parts of the expectation: "C0-DA DC DE-DF" leaves out DB and
// DD, the bytes of Ы and Э. The rows are independent of each other, so a change to one class that
// others include has to be written into each of them.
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

// Each row of byte_tables becomes a test of its own with a fresh build, so a wrong table is
// reported by name and does not hide the others.
class CharTable : public testing::TestWithParam<table_case> {
protected:
    void SetUp() override {
        reset_text_state();
        // Passes default settings explicitly, so the outcome does not depend on what the options
        // table holds at that moment.
        init_ascii_LETTERS_arrays(charset_settings{});
    }
};

TEST_P(CharTable, HoldsExactlyTheBytesOfItsMemberList) {
    const table_case& c = GetParam();
    ascii_letters_array want = hex_members(c.members);
    // Turns a list of exceptions into the list of members. For ascii_filename the listed 2F
    // becomes 0 and an unlisted byte such as 41 becomes 1.
    if (c.all_but)
        for (unsigned char& b : want) b = b ? 0 : 1;
    EXPECT_EQ(difference(*c.table, want), "");
    // Members must be stored as 1, not just as some nonzero value. The comparison above would show
    // a 2 as a plus sign; this one prints the value itself.
    for (const unsigned char b : *c.table) EXPECT_LE(b, 1);
}

INSTANTIATE_TEST_SUITE_P(Every, CharTable, testing::ValuesIn(byte_tables),
                         [](const testing::TestParamInfo<table_case>& info) {
                             // The table name becomes the last part of the test name. googletest
                             // takes letters, digits and underscores there and needs each name to
                             // be unique, so a new row must keep to that.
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
    // The letters pass through test::cp instead of hex_members, so a slip in a hexadecimal list
    // and a slip in this text would have to agree before both tests passed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(difference(*c.table, letters(c.letters)), "");
    }
}

TEST(CharTables, TellingLettersOfTheClasses) {
    reset_text_state();
    init_ascii_LETTERS_arrays(charset_settings{});
    // In Windows-1251 each of these letters is a single byte, so the first char of the converted
    // string is the whole letter: DB for Ы and C9 for Й.
    const char yery = test::cp("Ы")[0];
    const char short_i = test::cp("Й")[0];
    EXPECT_TRUE(is_member(ascii_cyrillic_rus, yery));
    EXPECT_TRUE(is_member(ascii_cyrillic_vowel10, yery));
    EXPECT_TRUE(is_member(ascii_cyrillic_vowel_stress, yery));
    // Ы counts as a Russian letter and as a vowel in the two wider vowel classes, yet the plain
    // Cyrillic, upper-case and vowel classes leave it out. Code that picks a class has to reckon
    // with this difference.
    EXPECT_FALSE(is_member(ascii_cyrillic, yery));
    EXPECT_FALSE(is_member(ascii_upper, yery));
    EXPECT_FALSE(is_member(ascii_cyrillic_vowel, yery));
    EXPECT_TRUE(is_member(ascii_cyrillic_vowel10, short_i));
    // Й is in neither the plain vowel class nor the consonant class, so these two do not divide
    // the alphabet between them.
    EXPECT_FALSE(is_member(ascii_cyrillic_vowel, short_i));
    EXPECT_FALSE(is_member(ascii_cyrillic_conson, short_i));
    EXPECT_FALSE(is_member(ascii_list_t, ' '));
    EXPECT_FALSE(is_member(ascii_list_t, '7'));
    EXPECT_TRUE(is_member(ascii_list_t, '\x06'));
    // A plain char above 127 is negative on this machine; its own entry must answer.
    EXPECT_TRUE(is_member(ascii_valid, '\xE0'));
    // A0 is the no-break space. It belongs to ascii_space, and the default settings do not make it
    // part of a word.
    EXPECT_FALSE(is_member(ascii_valid, '\xA0'));
    EXPECT_FALSE(is_member(ascii_valid, '\x2C'));
}

// ---- ascii_valid from the settings ----

TEST(CharTables, DefaultSettingsMakeValidEqualToWord) {
    reset_text_state();
    init_ascii_LETTERS_arrays(charset_settings{});
    EXPECT_EQ(difference(ascii_valid, ascii_word), "");
    // ascii_settings holds just the bytes named by the number list of the settings, here 39 45 96
    // 145 146 in decimal, while ascii_valid also takes in the letter and digit groups.
    EXPECT_EQ(difference(ascii_settings, hex_members("27 2D 60 91 92")), "");
}

TEST(CharTables, EachSettingAddsItsBytesToValid) {
    // These bytes are expected in ascii_valid even with each switch at 0 and an empty list. The
    // rows below add to them, so each row shows the effect of its own setting.
    const std::string always = std::string(SLAV) + " 27 2D 60 91 92";
    const struct {
        const char* name;
        // Filled by position: English, UTF-8 band, extra Cyrillic, numbers, then the list of byte
        // values. Any nonzero number switches a group on, which is why 5 and -1 appear among the
        // cases.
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
        // The expected ranges may overlap the fixed bytes, as 80-BF does, because hex_members sets
        // entries and does not count them. In the list "46 0 7" the 46 gives 2E, the 7 gives 07,
        // and the 0 gives nothing.
        EXPECT_EQ(difference(ascii_valid, hex_members(c.members)), "");
    }
}

TEST(CharTables, WithoutEnglishALeavesValidButStaysAWordLetter) {
    reset_text_state();
    charset_settings settings;
    settings.charset_eng = 0;
    init_ascii_LETTERS_arrays(settings);
    // The English switch decides what ascii_valid accepts and nothing more: the fixed classes
    // ascii_word and ascii_latin keep the letter.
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
        // With all four switches off, the list is the one setting that varies between the cases.
        // Its numbers are decimal while the expected members are hexadecimal, so "12a34" gives 0C
        // and 22.
        init_ascii_LETTERS_arrays({0, 0, 0, 0, c.text});
        EXPECT_EQ(difference(ascii_settings, hex_members(c.members)), "");
        // Whatever the list adds to ascii_settings must also be valid in a word. The counter is an
        // unsigned int because an unsigned char could not reach 256 and the loop would not end.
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
    // Ties each index constant to the key stored at that place. A row inserted in or removed from
    // the options table would otherwise make the build read a neighbouring option without any
    // error.
    for (const auto& o : options) EXPECT_EQ(OP[o.number].key, o.key);

    // The form without arguments takes its settings from OP at the time of the call, so the
    // changes made below need a second call before they show in the tables.
    init_ascii_LETTERS_arrays();
    EXPECT_EQ(difference(ascii_valid, ascii_word), "");

    OP[OPT_CHARSET_ENG].value = 0;
    OP[OPT_CHARSET_UTF8].value = 1;
    OP[OPT_CHARSET_ASCII].str = "46";
    init_ascii_LETTERS_arrays();
    EXPECT_FALSE(is_member(ascii_valid, 'A'));
    // 85 lies in the 80-BF band but is not among the bytes of SLAV, so just the UTF-8 switch can
    // have made it valid.
    EXPECT_TRUE(is_member(ascii_valid, '\x85'));
    EXPECT_TRUE(is_member(ascii_valid, '.'));
    // 91 came from the default list, which "46" has replaced. It has to be looked up in
    // ascii_settings, because ascii_valid holds it regardless of the list.
    EXPECT_FALSE(is_member(ascii_settings, '\x91'));
    reset_text_state();
}

TEST(CharTables, ABuildAfterAnotherStartsFromEmptyTables) {
    reset_text_state();
    init_ascii_LETTERS_arrays({1, 1, 1, 1, "33 34"});
    // A copy by value, needed because the next build overwrites ascii_valid in place.
    const ascii_letters_array wide = ascii_valid;
    init_ascii_LETTERS_arrays({0, 0, 0, 0, ""});
    EXPECT_NE(ascii_valid, wide);
    // The exclamation mark is byte 33, named in the first list and not in the second. It would
    // still be a member if a build merely added to the tables.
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

// The type names of the paradigm table, by row number, as its source holds them.
std::vector<std::string> type_names() {
    // The path is relative to the working directory, three levels up from tests/foundation/text.
    // If the file cannot be opened the loop reads nothing and the result is empty, which the size
    // check in SetUp reports.
    std::ifstream in(std::filesystem::path("..") / ".." / ".." / "data" / "paradigms" /
                     "paradigms.txt");
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string row, name;
        // Takes the first two fields and ignores the rest. The row number is read just to step
        // over it: a name's place in the vector comes from the order of the lines, so the file
        // must list its rows in order from 0.
        fields >> row >> name;
        names.push_back(name);
    }
    return names;
}

class WordClasses : public testing::Test {
protected:
    void SetUp() override {
        reset_text_state();
        names = type_names();
        // A fatal failure in SetUp keeps googletest from running the test body, so no test looks
        // up rows in an incomplete list.
        ASSERT_EQ(names.size(), PARADIGM_ROWS) << "run from tests/foundation/text";
        // The views point into the strings of names, so names must not be changed or refilled
        // while the views are in use.
        views.assign(names.begin(), names.end());
        init_ascii_POS_arrays(views);
    }

    int row_of(std::string_view type) const {
        const auto it = std::find(names.begin(), names.end(), type);
        // The failure recorded here does not stop the test. An unknown type then yields
        // names.size(), one past the last row.
        EXPECT_NE(it, names.end()) << type;
        return static_cast<int>(it - names.begin());
    }
    // The rows of the runs, each a type or "first..last".
    std::vector<int> rows_of(std::initializer_list<std::string_view> runs) const {
        std::vector<int> out;
        for (const std::string_view run : runs) {
            const std::size_t dots = run.find("..");
            // Without dots the position is npos, and substr takes the whole run as a single type.
            const int first = row_of(run.substr(0, dots));
            const int last = dots == std::string_view::npos ? first : row_of(run.substr(dots + 2));
            // A range follows the order of the file and includes both ends. "131..139a" therefore
            // also takes rows with lettered names that stand between the two, which a numeric
            // comparison of names would not do.
            for (int r = first; r <= last; ++r) out.push_back(r);
        }
        return out;
    }

    std::vector<std::string> names;
    std::vector<std::string_view> views;
};

TEST_F(WordClasses, NamedRowsSitAtTheirTypes) {
    const struct {
        int row;
        const char* name;
    } rows_named[] = {{ROW_ADVERB, "188"},  {ROW_203, "203"},           {ROW_207, "207"},
                      {ROW_301, "301"},     {ROW_PLACE, "place"},       {ROW_NAME, "name"},
                      {ROW_PROPR, "propr"}, {ROW_ALLTOWNS, "alltowns"}, {ROW_NEW, "new"}};
    // The ROW_ constants are fixed numbers in the code, so this check is what notices when a row
    // added to the paradigm file shifts them.
    for (const auto& r : rows_named) EXPECT_EQ(names[static_cast<std::size_t>(r.row)], r.name);
}

TEST_F(WordClasses, TablesGivenByNumberHoldExactlyTheirRows) {
    const struct {
        const char* name;
        const ascii_pos_array* table;
        // rows_of needs the names loaded by SetUp, so these lists are built inside the test and
        // cannot be a static table like byte_tables. Classes may overlap: type 131 is both an
        // adjective and a numeral here.
        std::vector<int> members;
    } cases[] = {
        {"ascii_noun", &ascii_noun, rows_of({"1..75", "301"})},
        {"ascii_adj", &ascii_adj, rows_of({"76..89a", "106..113", "131", "140", "141"})},
        {"ascii_numeral", &ascii_numeral, rows_of({"131..139a"})},
        {"ascii_verb", &ascii_verb, rows_of({"142..187da_"})},
        {"ascii_proper", &ascii_proper,
         rows_of({"203..207", "place", "name", "name_place", "alltowns"})},
        {"ascii_name", &ascii_name, rows_of({"203..207", "name"})},
        {"ascii_188", &ascii_188, rows_of({"188"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(difference(*c.table, c.members), "");
    }
}

TEST_F(WordClasses, VerbFamiliesFollowTheirTypeNames) {
    for (const int row :
         rows_of({"142", "145az", "145az_", "1451az", "1451az_", "166", "187az_"})) {
        EXPECT_TRUE(ascii_verb_az[static_cast<std::size_t>(row)]) << names[row];
        EXPECT_FALSE(ascii_verb_da[static_cast<std::size_t>(row)]) << names[row];
    }
    for (const int row : rows_of({"143", "145da", "145da_", "1451da", "1451da_", "146", "146a",
                                  "147", "187da", "187da_"})) {
        EXPECT_TRUE(ascii_verb_da[static_cast<std::size_t>(row)]) << names[row];
        EXPECT_FALSE(ascii_verb_az[static_cast<std::size_t>(row)]) << names[row];
    }
    // Every verb row is in exactly one family, except "144" and "165"; no other row is in either.
    const int row_144 = row_of("144");
    const int row_165 = row_of("165");
    // Runs over the whole table by ASCII_POS_SIZE, so a stray entry in a row outside the verbs is
    // caught as well.
    for (std::size_t row = 0; row < ASCII_POS_SIZE; ++row) {
        SCOPED_TRACE(row);
        // Works because entries are 0 or 1: a sum of 2 would mean that a verb is in both families.
        const int families = ascii_verb_az[row] + ascii_verb_da[row];
        if (static_cast<int>(row) == row_144 || static_cast<int>(row) == row_165 ||
            !ascii_verb[row])
            EXPECT_EQ(families, 0);
        else
            EXPECT_EQ(families, 1);
    }
}

TEST_F(WordClasses, WithoutTypeNamesOnlyTheNamedExtraRowsJoinTheFamilies) {
    // An empty list takes away what the families are recognised by, so types such as 145az and
    // 187da drop out. The fixture still has its own names, which is why rows_of works afterwards.
    init_ascii_POS_arrays({});
    EXPECT_EQ(difference(ascii_verb_az, rows_of({"142", "166"})), "");
    EXPECT_EQ(difference(ascii_verb_da, rows_of({"143", "146", "146a", "147"})), "");
    // The verb class itself is given by row numbers, so it is complete even without names.
    EXPECT_EQ(difference(ascii_verb, rows_of({"142..187da_"})), "");
}

TEST_F(WordClasses, ResetEmptiesThemAndABuildRestoresThem) {
    // Copied before the reset, which clears the global table that the last check compares with.
    const ascii_pos_array az = ascii_verb_az;
    reset_text_state();
    EXPECT_EQ(ascii_noun, ascii_pos_array{});
    EXPECT_EQ(ascii_verb_az, ascii_pos_array{});
    init_ascii_POS_arrays(views);
    EXPECT_EQ(ascii_verb_az, az);
}

}  // namespace
