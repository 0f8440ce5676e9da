// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/files/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/files/state.h"
#include "foundation/files/list_text.h"
#include "platform/fatal.h"
#include "platform/memory_backend.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test::write_file;

// A fresh start folder as the current folder, restored afterwards.
class SettingsFiles : public test::StateTest<reset_files_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // init_settings takes no path, so the current folder decides which "settings.txt" and
        // "settings_common.txt" it reads.
        fs::current_path(folder_);
    }

    // Runs init_settings and returns what it wrote to standard error.
    std::string init() {
        // Both the sorting notice and the PRINT_OPTIONS listing go to standard error. Each capture
        // has to be ended by GetCapturedStderr before another may begin.
        testing::internal::CaptureStderr();
        init_settings();
        return testing::internal::GetCapturedStderr();
    }

    // temp_ must stay declared before folder_, because members are initialised in the order of
    // declaration and folder_ takes its path from temp_.
    test::TempFolder temp_{"settings_test"};
    const fs::path folder_ = temp_.path();
};

// Finds a settled option by key, first among the program's options and then among the common ones.
// An unknown key fails the test but still gives a valid record, so the caller's remaining checks
// can run.
const opt_rec& option(std::string_view key) {
    for (const opt_rec& o : OP)
        if (o.key == key) return o;
    for (const opt_rec& o : OPCOMMON)
        if (o.key == key) return o;
    ADD_FAILURE() << "no option " << key;
    // Static, because a reference to it is returned and must outlive the call.
    static const opt_rec none{};
    return none;
}

TEST(SettingsTable, NumbersAreCompleteAndKeysUnique) {
    for (const auto table : {option_table(), common_option_table()}) {
        // The set is new for each table, so a key must be unique within its own table only.
        std::set<std::string_view> keys;
        for (std::size_t i = 0; i < table.size(); ++i) {
            SCOPED_TRACE(table[i].key);
            // Constants such as OPT_REGKEY serve as indexes, so the row at position i has to carry
            // number i. A row put in without renumbering would shift all the options after it.
            EXPECT_EQ(table[i].number, static_cast<int>(i));
            EXPECT_TRUE(keys.insert(table[i].key).second) << "key twice";
        }
    }
    // The sizes are fixed on purpose: adding or removing an option must be followed here and in
    // the tests below that expect 256 lines, which is 257 rows without row 0.
    EXPECT_EQ(option_table().size(), 257u);
    EXPECT_EQ(common_option_table().size(), 16u);
}

TEST(SettingsTable, NamedOptionNumbersMatchTheirKeys) {
    const struct {
        int number;
        std::string_view key;
    } named[] = {
        {OPT_ENGLISH_VERSION, "ENGLISH_VERSION"},
        {OPT_SPELL_UPPERCASE, "SPELL_UPPERCASE"},
        {OPT_STRESS_MODE, "STRESS_MODE"},
        {OPT_TREAT_AS_UNKNOWN, "TREAT_AS_UNKNOWN"},
        {OPT_ALLWAYS_SUGGEST, "ALLWAYS_SUGGEST"},
        {OPT_DO_NOT_SHOW_RISKY_BG_WORDS, "DO_NOT_SHOW_RISKY_BG_WORDS"},
        {OPT_MACHINE_TRANSLATION, "MACHINE_TRANSLATION"},
        {OPT_MAX_TOKENS_IN_ALL_DICTIONARIES, "MAX_TOKENS_IN_ALL_DICTIONARIES"},
        {OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES, "MAX_TOKENS_IN_SENTENCE_DICTIONARIES"},
        {OPT_PRINT_OPTIONS, "PRINT_OPTIONS"},
        {OPT_REGKEY, "REGKEY"},
    };
    // Checks that each constant still points at the row of its key; a table that is numbered
    // correctly can still have moved under a constant.
    for (const auto& n : named)
        EXPECT_EQ(option_table()[static_cast<std::size_t>(n.number)].key, n.key);
    EXPECT_EQ(common_option_table()[OPTC_WRITE_ZERO].key, "WRITE_ZERO");
    EXPECT_EQ(common_option_table()[OPTC_MAINTAINER_CODE].key, "MAINTAINER_CODE");
}

TEST(SettingsTable, DefaultsReadAsTheListSays) {
    const auto defaults = default_options();
    EXPECT_EQ(defaults[OPT_CHARSET_ASCII].str, "39 45 96 145 146");  // stays text
    EXPECT_EQ(defaults[OPT_FOLDER].str, "texts/");
    EXPECT_EQ(defaults[OPT_INPUT_FILE].str, "texts/translate.txt");
    EXPECT_EQ(defaults[OPT_RANK_RARE].value, 4996);
    EXPECT_EQ(defaults[OPT_LOCALE].str, "");
    EXPECT_EQ(defaults[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value, 780000);
    EXPECT_EQ(defaults[OPT_MAX_TOKENS_IN_ADD_DICTIONARIES].value, 4000000);
    EXPECT_EQ(defaults[OPT_PLAYER_PATH].str, "/usr/bin/ffplay");
    EXPECT_EQ(defaults[OPT_MAX_TOKEN_LENGTH].value, 235);
    EXPECT_EQ(defaults[OPT_MAX_INVALID_PRINT].value, 500);
    for (const opt_rec& o : defaults) {
        SCOPED_TRACE(o.key);
        // present tells whether a settings file gave the value, so it is 0 in the defaults.
        EXPECT_EQ(o.present, 0);
        // Paths of another system's kind ("c:\texts\") name nothing here.
        EXPECT_EQ(o.str.find('\\'), std::string::npos);
        // Keys such as LINK1 and LINKBACK4 hold address patterns and must contain XXXXX. Keys
        // beginning with LINKL or LINKAUTO are left out of this rule.
        if (o.key.starts_with("LINK") && !o.key.starts_with("LINKL") &&
            !o.key.starts_with("LINKAUTO")) {
            EXPECT_TRUE(o.str.starts_with("https://")) << o.str;
            EXPECT_NE(o.str.find("XXXXX"), std::string_view::npos) << o.str;
        }
    }
    EXPECT_TRUE(defaults[OPT_LINKBACK4].str.ends_with("/search?q==XXXXX"));  // two "="
    EXPECT_TRUE(defaults[OPT_LINKBACK3].str.ends_with("/results?search_query=XXXXX+interview"));
}

// One settings file and what it must settle.
struct Expect {
    std::string_view key;
    // Only the member that is set gets compared, so a row fills in either value or str, according
    // to the option's kind.
    std::optional<int> value;        // number options
    std::optional<std::string> str;  // text options
    // 1 when a line with a value settled the option, 0 when the default stands, also when the file
    // has the key without a value.
    int present;
};

struct FileCase {
    const char* name;
    std::optional<std::string> settings;  // nothing: no "settings.txt"
    std::vector<Expect> expect;
    // Left empty, the row says nothing about standard error and it is not checked.
    std::string_view stderr_holds = {};
};

TEST_F(SettingsFiles, FilesSettleTheirOptions) {
    // The first line of a key decides, even when it has no value: "SPELL_CHECKER" before
    // "SPELL_CHECKER 0" keeps the default 1. Whole lines are compared for order, so "SPELL_CHECKER
    // 1" before "SPELL_CHECKER 0" gets sorted and then 0 is first. Numbers are read up to the
    // first character that does not fit: "12abc" gives 12, "abc" gives 0 and still counts as
    // present, and 99999999999 is held at 2147483647. The row with a NUL needs its "s" suffix, or
    // the literal would end at that NUL.
    const FileCase cases[] = {
        {"key in lower case", "regkey 5\n", {{"REGKEY", 5, {}, 1}}},
        {"key alone keeps the default",
         "FONT_NAME\nPRINT_OPTIONS\n",
         {{"FONT_NAME", {}, "Microsoft Sans Serif", 0}, {"PRINT_OPTIONS", 0, {}, 0}}},
        {"TAB, blanks and trailing blanks around the value",
         "LINK1\t   https://example.org/q=XXXXX  \n",
         {{"LINK1", {}, "https://example.org/q=XXXXX", 1}}},
        {"value of several words",
         "FONT_NAME Times New Roman\r\n",
         {{"FONT_NAME", {}, "Times New Roman", 1}}},
        {"comment, also indented",
         "/FONT_SIZE 3\n   /MAX_WORDS_IN_FILE 5\n\t/TEST_FONT_SIZE 7\n",
         {{"FONT_SIZE", 8, {}, 0},
          {"MAX_WORDS_IN_FILE", 1000000, {}, 0},
          {"TEST_FONT_SIZE", 12, {}, 0}}},
        {"first of two lines of a key",
         "SPELL_CHECKER 0\nSPELL_CHECKER 1\n",
         {{"SPELL_CHECKER", 0, {}, 1}}},
        {"key alone before a line with a value",
         "SPELL_CHECKER\nSPELL_CHECKER 0\n",
         {{"SPELL_CHECKER", 1, {}, 0}}},
        {"number followed by letters",
         "RANK_RARE 12abc\nFONT_SIZE abc\n",
         {{"RANK_RARE", 12, {}, 1}, {"FONT_SIZE", 0, {}, 1}}},
        {"signs and a number beyond 32 bits",
         "FONT_SIZE -3\nFONT_SIZE_BOT +4\nMAX_WORDS_IN_FILE 99999999999\nMAX_UNIQUE_TOKENS "
         "-99999999999\n",
         {{"FONT_SIZE", -3, {}, 1},
          {"FONT_SIZE_BOT", 4, {}, 1},
          {"MAX_WORDS_IN_FILE", 2147483647, {}, 1},
          {"MAX_UNIQUE_TOKENS", -2147483647 - 1, {}, 1}}},
        {"unknown key is ignored", "NO_SUCH_OPTION 5\nRANK_RARE 7\n", {{"RANK_RARE", 7, {}, 1}}},
        {"digits belong to the key",
         "LINKBACK10 x\nLINKBACK1 y\n",
         {{"LINKBACK1", {}, "y", 1}, {"LINKBACK10", {}, "x", 1}}},
        {"last line without a line end",
         "AVER_LEN 30\nLANG_CT 9",
         {{"AVER_LEN", 30, {}, 1}, {"LANG_CT", 9, {}, 1}}},
        {"CR-only line ends make one line",
         "FONT_SIZE 9\rSPELL_CHECKER 0\r",
         {{"FONT_SIZE", 9, {}, 1}, {"SPELL_CHECKER", 1, {}, 0}}},
        {"NUL inside a value ends it",
         "FONT_NAME Ari\0al\nLANG_CT 3\n"s,
         {{"FONT_NAME", {}, "Ari", 1}, {"LANG_CT", 3, {}, 1}}},
        {"keys out of order are sorted first",
         "SPELL_CHECKER 0\nAVER_LEN 30\n",
         {{"SPELL_CHECKER", 0, {}, 1}, {"AVER_LEN", 30, {}, 1}},
         "settings.txt NOT SORTED, sorting (SPELL_CHECKER > AVER_LEN)\r\n"},
        {"equal keys with values out of order: the smaller value decides",
         "SPELL_CHECKER 1\nSPELL_CHECKER 0\n",
         {{"SPELL_CHECKER", 0, {}, 1}},
         "settings.txt NOT SORTED, sorting\r\n"},
        {"empty file",
         "",
         {{"FONT_NAME", {}, "Microsoft Sans Serif", 0},
          {"MAX_TOKENS_IN_ALL_DICTIONARIES", 780000, {}, 0}}},
        {"missing file",
         std::nullopt,
         {{"SPELL_CHECKER", 1, {}, 0}, {"CHARSET_ASCII", {}, "39 45 96 145 146", 0}}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows settle the same global options, so without the reset a value from the row
        // before could pass for this row's result.
        reset_files_state();
        // The row for a missing file writes nothing, so the file of the row before has to go
        // first.
        fs::remove(folder_ / "settings.txt");
        if (c.settings) write_file(folder_ / "settings.txt", *c.settings);
        const std::string err = init();
        for (const Expect& e : c.expect) {
            SCOPED_TRACE(e.key);
            const opt_rec& o = option(e.key);
            EXPECT_EQ(o.present, e.present);
            if (e.value) {
                EXPECT_EQ(o.value, *e.value);
            }
            if (e.str) {
                EXPECT_EQ(o.str, *e.str);
            }
        }
        if (!c.stderr_holds.empty()) {
            EXPECT_NE(err.find(c.stderr_holds), std::string::npos) << err;
        }
        // The file must exist exactly when the row wrote one; for the missing file this means that
        // reading the settings did not create it.
        EXPECT_FALSE(fs::exists(folder_ / "settings.txt") != c.settings.has_value())
            << "WRITE_ZERO is 0: no file is made";
    }
}

TEST_F(SettingsFiles, EmptyFileLeavesEveryOptionAtItsDefault) {
    write_file(folder_ / "settings.txt", "");
    write_file(folder_ / "settings_common.txt", "");
    init();
    const auto defaults = default_options();
    // Row 0 is compared too, although the tests below that write or list options begin at 1.
    for (std::size_t n = 0; n < defaults.size(); ++n) {
        SCOPED_TRACE(defaults[n].key);
        EXPECT_EQ(OP[n].present, 0);
        EXPECT_EQ(OP[n].value, defaults[n].value);
        EXPECT_EQ(OP[n].str, defaults[n].str);
    }
    // An empty file adds no line to the pool, not even an empty one.
    EXPECT_EQ(arls_nd, 0);
}

TEST_F(SettingsFiles, ReversedFileSettlesEveryOptionAfterTheNotice) {
    std::string file;
    // Runs from the last row down to 1, which puts the keys out of order. The unsigned counter
    // stops at 1, so it never has to pass below zero.
    for (std::size_t n = option_table().size() - 1; n >= 1; --n) {
        const option_def& d = option_table()[n];
        // Each value carries its option's own number: option 80, a text, gets "t80" and option
        // 175, a number, gets 1175. A value that landed on a neighbouring option would therefore
        // be noticed.
        file += std::string(d.key) + " " +
                (d.kind == OptionKind::text ? "t" + std::to_string(n) : std::to_string(n + 1000)) +
                "\n";
    }
    write_file(folder_ / "settings.txt", file);
    const std::string err = init();
    EXPECT_NE(err.find("settings.txt NOT SORTED, sorting ("), std::string::npos) << err;
    for (std::size_t n = 1; n < option_table().size(); ++n) {
        SCOPED_TRACE(OP[n].key);
        EXPECT_EQ(OP[n].present, 1);
        if (OP[n].is_string) {
            EXPECT_EQ(OP[n].str, "t" + std::to_string(n));
        } else {
            EXPECT_EQ(OP[n].value, static_cast<int>(n + 1000));
        }
    }
    // One pool entry for each line written, for options 1 to 256.
    EXPECT_EQ(arls_nd, 256);
}

TEST_F(SettingsFiles, WriteZeroCreatesAMissingSettingsFileEmpty) {
    // WRITE_ZERO stands in the common file, which therefore has to be read before the program
    // looks for "settings.txt".
    write_file(folder_ / "settings_common.txt", "WRITE_ZERO 1\n");
    init();
    EXPECT_EQ(OPCOMMON[OPTC_WRITE_ZERO].value, 1);
    ASSERT_TRUE(fs::exists(folder_ / "settings.txt"));
    EXPECT_EQ(fs::file_size(folder_ / "settings.txt"), 0u);
    EXPECT_EQ(OP[OPT_SPELL_CHECKER].value, 1);  // at its default
}

TEST_F(SettingsFiles, CommonFileIsNotCreatedWhileWriteZeroIsStillZero) {
    // With neither file there, WRITE_ZERO keeps its default 0, so both must still be missing
    // afterwards.
    init();
    EXPECT_FALSE(fs::exists(folder_ / "settings_common.txt"));
    EXPECT_FALSE(fs::exists(folder_ / "settings.txt"));
}

TEST_F(SettingsFiles, BothFilesShareThePoolAndTheirBuffersStay) {
    write_file(folder_ / "settings_common.txt", "PRINT_TIME 0\nWRITESORTED 1\n");
    write_file(folder_ / "settings.txt", test::cp("FOLDER d:\\тексты\\\nLOCALE bg\n"));
    init();
    // Two lines from each file, counted together in the one pool.
    EXPECT_EQ(arls_nd, 4);
    EXPECT_EQ(OPCOMMON[OPTC_PRINT_TIME].value, 0);
    EXPECT_EQ(OPCOMMON[OPTC_WRITESORTED].value, 1);
    // The value stays in code page bytes and keeps its closing backslash.
    EXPECT_EQ(OP[OPT_FOLDER].str, test::cp("d:\\тексты\\"));
    // The text is the file's own buffer, ended by a NUL, for callers that need a C string.
    EXPECT_EQ(OP[OPT_LOCALE].str.data()[OP[OPT_LOCALE].str.size()], '\0');
    // One buffer for each of the two files. The option texts point into these buffers, so they
    // must outlive init_settings and are let go only by the reset.
    EXPECT_EQ(mal_nd, 2);
}

TEST_F(SettingsFiles, LinesPastTheSettingsPoolAreIgnored) {
    // The pool holds SETTINGS_POOL_SIZE lines: the line that fills it counts, the one after it not.
    for (const int filler : {SETTINGS_POOL_SIZE - 1, SETTINGS_POOL_SIZE}) {
        SCOPED_TRACE(filler);
        reset_files_state();
        std::string file;
        // The keys A100000, A100001 and so on are unknown, yet each line takes a place in the
        // pool. Their equal width keeps them in order and before SPELL_CHECKER, so no sorting
        // moves the line under test.
        for (int i = 0; i < filler; ++i) file += "A" + std::to_string(100000 + i) + " x\n";
        file += "SPELL_CHECKER 0\n";
        write_file(folder_ / "settings.txt", file);
        init();
        EXPECT_EQ(arls_nd, SETTINGS_POOL_SIZE);
        EXPECT_EQ(OP[OPT_SPELL_CHECKER].value, filler < SETTINGS_POOL_SIZE ? 0 : 1);
    }
}

TEST_F(SettingsFiles, PrintOptionsListsEveryOptionAsItIsSettled) {
    write_file(folder_ / "settings.txt", "FONT_NAME\nPRINT_OPTIONS 1\nSPELL_CHECKER 0\n");
    const std::string err = init();
    // rfind with position 0 can match only at the very start, so this also proves that nothing is
    // printed before option 1.
    EXPECT_EQ(err.rfind("Option 1: ENGLISH_VERSION missing in the settings file. Default: "
                        "ENGLISH_VERSION = 0\n",
                        0),
              0u)
        << err.substr(0, 200);
    EXPECT_NE(err.find("Option 175: SPELL_CHECKER 0     (default: 1)\n"), std::string::npos);
    EXPECT_NE(err.find("Option 192: PRINT_OPTIONS 1     (default: 0)\n"), std::string::npos);
    EXPECT_NE(err.find("Option 80: FONT_NAME missing in the settings file. Default: FONT_NAME = "
                       "Microsoft Sans Serif\n"),
              std::string::npos);
    EXPECT_NE(err.find("Option 253: MAX_INVALID_PRINT missing"), std::string::npos);
    // One line for each option from 1 to 256. The file is already in order, so no sorting notice
    // adds to the count; FONT_NAME, given without a value, is listed as missing.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 256);
}

TEST_F(SettingsFiles, SecondRunAfterResetLeaksNothing) {
    write_file(folder_ / "settings.txt", "SPELL_CHECKER 0\n");
    init();
    EXPECT_EQ(OP[OPT_SPELL_CHECKER].value, 0);
    reset_files_state();
    EXPECT_EQ(OP[OPT_SPELL_CHECKER].value, 1);
    EXPECT_EQ(OP[OPT_SPELL_CHECKER].present, 0);
    EXPECT_EQ(arls_nd, 0);
    EXPECT_EQ(mal_nd, 0);
    // With the file gone, a 0 after the second run could only be left over from the first.
    fs::remove(folder_ / "settings.txt");
    init();
    EXPECT_EQ(OP[OPT_SPELL_CHECKER].value, 1);
}

TEST(Inlist, FindsTheFirstEqualKeyOrWhereItWouldStand) {
    // The list is in order without regard to case, as the search needs, and "Pear" and "pear"
    // count as equal keys standing side by side.
    const arl_rec items[] = {{"apple", "1"}, {"Pear", "2"}, {"pear", "3"}, {"plum", nullptr}};
    int at = -1;
    // Two entries equal "PEAR"; the first of them, at 1, is the one reported.
    EXPECT_EQ(inlist(0, items, "PEAR", at), 1);
    EXPECT_EQ(at, 1);
    // The search begins at entry 2, yet the position is still counted from the start of the list,
    // so it is 2 and not 0.
    EXPECT_EQ(inlist(2, items, "pear", at), 1);
    EXPECT_EQ(at, 2);
    // Nothing is found, and the position tells where the key belongs: "banana" goes between
    // "apple" and "Pear".
    EXPECT_EQ(inlist(0, items, "banana", at), 0);
    EXPECT_EQ(at, 1);
    // A key after all the others gets the position one past the end, so the position may not be
    // used as an index unless the result is 1.
    EXPECT_EQ(inlist(0, items, "zebra", at), 0);
    EXPECT_EQ(at, 4);
    EXPECT_EQ(inlist(0, {}, "x", at), 0);
    EXPECT_EQ(at, 0);
}

// These tests set the option values directly and need no folder. The state is reset on both sides
// so that a code set here does not reach other tests.
class MaintainerMode : public testing::Test {
protected:
    void SetUp() override { reset_files_state(); }
    void TearDown() override { reset_files_state(); }
};

TEST_F(MaintainerMode, NeedsACodeAndRegkeyHoldingIt) {
    // Equal values are not enough: 0 and 0 stay off, because a code of 0 means that none is set. A
    // negative code works like any other.
    const struct {
        int code, regkey;
        bool on;
    } cases[] = {{0, 0, false}, {0, 7, false}, {7, 0, false},
                 {7, 8, false}, {7, 7, true},  {-3, -3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.regkey);
        opt_common[OPTC_MAINTAINER_CODE].value = c.code;
        opt[OPT_REGKEY].value = c.regkey;
        EXPECT_EQ(maintainer_mode(), c.on);
    }
}

}  // namespace
