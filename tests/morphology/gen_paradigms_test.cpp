// SPDX-License-Identifier: GPL-2.0-or-later
// The build-time generator of the paradigm table must stop on a broken table and name the line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

struct run_result {
    int status;
    std::string output;  // what the generator wrote: the table, or its error line
};

// Without `names` the generator writes the table alone and the output is the table; with them it
// also reads them as its names file and the output is the named rows it writes.
run_result run_generator(const std::string& table, const char* names = nullptr) {
    // CTest runs the tests of this file as separate processes at the same time: the folder
    // carries the process and a per-process count so that they never share one.
    static int runs = 0;
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("gen_paradigms_test_" + std::to_string(::getpid()) + "_" + std::to_string(++runs));
    std::filesystem::create_directories(dir);
    const auto in = dir / "paradigms.txt";
    const auto out = dir / "table.inc";
    const auto names_in = dir / "row_names.txt";
    const auto names_out = dir / "rows.inc";
    const auto err = dir / "stderr.txt";
    std::ofstream(in) << table;
    std::string command =
        std::string("\"") + GEN_PARADIGMS + "\" \"" + in.string() + "\" \"" + out.string() + "\"";
    if (names != nullptr) {
        std::ofstream(names_in) << names;
        command += " \"" + names_in.string() + "\" \"" + names_out.string() + "\"";
    }
    command += " 2> \"" + err.string() + "\"";
    const int status = std::system(command.c_str());
    std::ifstream text(status != 0 ? err : names != nullptr ? names_out : out);
    std::ostringstream all;
    all << text.rdbuf();
    std::filesystem::remove_all(dir);
    return {status, all.str()};
}

TEST(GenParadigms, WritesOneSlotTablePerRowWithItsEnding) {
    const auto r = run_generator("# comment\n0 1 0 0 3 : 0 а/1 -\n1 145az 2 2 2 : ?а л/2\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("generated from data/paradigms/paradigms.txt; do not edit"),
              std::string::npos);
    EXPECT_NE(
        r.output.find("bgtype001[] = {{u\"\", 0}, {u\"\\u0430\", 1}, {u\"-\", 0}, {nullptr, 0}};"),
        std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("{\"145az\", bgtype145az, 2, 2, 0, nullptr}"), std::string::npos)
        << r.output;
}

// A table saved on Windows, CR LF and no line end after its last row, must not leave a CR in the
// last ending nor lose the last row.
TEST(GenParadigms, ReadsCrLfLinesAndALastLineWithoutLineEnd) {
    const auto lf = run_generator("# comment\n0 1 0 0 2 : 0 а/1\n\n1 2 0 0 1 : е\n");
    const auto crlf = run_generator("# comment\r\n0 1 0 0 2 : 0 а/1\r\n  \r\n1 2 0 0 1 : е");
    ASSERT_EQ(lf.status, 0) << lf.output;
    ASSERT_EQ(crlf.status, 0) << crlf.output;
    EXPECT_EQ(crlf.output, lf.output);
}

// An unchanged table must leave the generated file as it was, or every build would compile the
// morphology again.
TEST(GenParadigms, RewritesTheOutputOnlyWhenItsTextChanges) {
    namespace fs = std::filesystem;
    const test::TempFolder temp("gen_paradigms_rerun");
    const fs::path in = temp.path() / "paradigms.txt";
    const fs::path out = temp.path() / "table.inc";
    const std::string command =
        std::string("\"") + GEN_PARADIGMS + "\" \"" + in.string() + "\" \"" + out.string() + "\"";
    test::write_file(in, "0 1 0 0 1 : 0\n");
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(out, hour_ago);

    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_LT(fs::last_write_time(out), hour_ago + std::chrono::minutes(1));

    test::write_file(in, "0 1 0 0 1 : а\n");
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_GT(fs::last_write_time(out), hour_ago + std::chrono::minutes(1));
    EXPECT_NE(test::read_file(out).find("u\"\\u0430\""), std::string::npos);
}

TEST(GenParadigms, StopsOnABrokenTableAndNamesTheLine) {
    const struct {
        const char* name;
        const char* table;
        const char* message;
    } cases[] = {
        {"duplicate name, other case", "0 1a 0 0 1 : 0\n1 1A 0 0 1 : 0\n",
         ":2: duplicate row \"1A\""},
        {"misordered row", "0 1 0 0 1 : 0\n2 2 0 0 1 : 0\n", ":2: misordered row 2, expected 1"},
        {"too few endings", "0 1 0 0 3 : 0 а\n", ":1: row \"1\" announces 3 slots and has 2"},
        {"missing colon", "0 1 0 0 1 0\n", ":1: expected"},
        {"bad flag", "# one\n0 1 0 0 2 : 0 а/3\n", ":2: bad flag in \"а/3\""},
        {"question mark without letterpos", "0 1 0 0 1 : ?а\n",
         ":1: \"?\" in a row without letterpos"},
        {"question mark too late", "0 1 1 1 1 : ааа?\n", ":1: \"?\" after the third character"},
        {"cut out of range", "0 1 10 0 1 : 0\n", ":1: cut 10 out of range"},
        {"ending too long", "0 1 0 0 1 : абвгдежзийклм\n", ":1: ending longer than 12 characters"},
        {"no rows", "# nothing\n", ":1: no rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = run_generator(c.table);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.output.find("paradigms.txt"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

// Three rows; "188" is the third.
constexpr const char* SMALL_TABLE = "0 1 0 0 1 : 0\n1 1a 0 0 1 : 0\n2 188 0 0 1 : 0\n";

TEST(GenParadigms, NamedRowsFollowTheirTypesWhereverTheTableHasThem) {
    const char* names = "# rows\nROW_ADVERB 188\nROWS_SOME 1..1a\nROWS_SOME 188\n";
    auto r = run_generator(SMALL_TABLE, names);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("do not edit"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("inline constexpr int ROW_ADVERB = 2;"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("paradigm_row_run ROWS_SOME[] = {\n    {0, 1},"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("    {2, 2},"), std::string::npos) << r.output;

    // A row put in before "188" moves it, and its name with it.
    r = run_generator("0 1 0 0 1 : 0\n1 1a 0 0 1 : 0\n2 1b 0 0 1 : 0\n3 188 0 0 1 : 0\n", names);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("inline constexpr int ROW_ADVERB = 3;"), std::string::npos) << r.output;
}

TEST(GenParadigms, StopsOnANameThatDoesNotFindItsRowAndNamesTheLine) {
    const struct {
        const char* name;
        const char* table;
        const char* names;
        const char* file;
        const char* message;
    } cases[] = {
        {"type the table lacks", SMALL_TABLE, "ROW_1 1\n# gone\nROW_189 189\n", "row_names.txt",
         ":3: no row has the type \"189\""},
        {"type named twice", SMALL_TABLE, "ROW_ADVERB 188\nROW_188 188\n", "row_names.txt",
         ":2: type \"188\" is already ROW_ADVERB"},
        {"type twice in the table", "0 188 0 0 1 : 0\n1 188 0 0 1 : 0\n", "ROW_ADVERB 188\n",
         "paradigms.txt", ":2: duplicate row \"188\""},
        {"name given twice", SMALL_TABLE, "ROW_A 1\nROW_A 1a\n", "row_names.txt",
         ":2: duplicate name \"ROW_A\""},
        {"run's end the table lacks", SMALL_TABLE, "ROWS_A 1..2\n", "row_names.txt",
         ":1: no row has the type \"2\""},
        {"run backwards", SMALL_TABLE, "ROWS_A 188..1\n", "row_names.txt",
         ":1: run \"188..1\" runs backwards"},
        {"several rows under a ROW_ name", SMALL_TABLE, "ROW_A 1 1a\n", "row_names.txt",
         ":1: \"ROW_A\" names one row"},
        {"a run under a ROW_ name", SMALL_TABLE, "ROW_A 1..1a\n", "row_names.txt",
         ":1: \"ROW_A\" names one row"},
        {"no type", SMALL_TABLE, "ROW_A\n", "row_names.txt", ":1: \"ROW_A\" names no row"},
        {"name without ROW_", SMALL_TABLE, "ADVERB 188\n", "row_names.txt",
         ":1: bad name \"ADVERB\""},
        {"name in small letters", SMALL_TABLE, "ROW_adverb 188\n", "row_names.txt",
         ":1: bad name \"ROW_adverb\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = run_generator(c.table, c.names);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.output.find(std::string(c.file) + c.message), std::string::npos) << r.output;
    }
}

}  // namespace
