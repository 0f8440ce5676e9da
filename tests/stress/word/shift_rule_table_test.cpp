// SPDX-License-Identifier: GPL-2.0-or-later
// The stress-shift rules are a text table that gen_tables checks against the paradigm table: a
// row number that does not name the row its type names name must stop the build.
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the table generator as a separate process over a copy of the built-in folder and checks how
// it reacts to altered stress-shift rules. Each case rewrites the rule file, clears the output
// folder, runs the generator and then compares exit status, error text and generated table. The
// unaltered text must generate, and each edit must fail with a message about that edit. A last run
// leaves out the paradigm arguments.
const fs::path BUILTIN = SLOVO_BUILTIN_FOLDER;
const fs::path RULES = BUILTIN / "tables" / "stress_shift_rules.txt";

// status is the raw value from std::system, which is why the test takes it apart with WIFEXITED
// and WEXITSTATUS. rules stays empty when the run left no table behind.
struct run {
    int status;
    std::string err;
    std::string rules;  // the generated rule table
};

run generate(const fs::path& folder, bool with_paradigms = true) {
    std::string command = std::string("'") + SLOVO_GEN_TABLES + "' '" + (folder / "in").string() +
                          "' '" + (folder / "out").string() + "'";
    if (with_paradigms)
        command += std::string(" '") + SLOVO_PARADIGMS_TXT + "' '" + SLOVO_LEMMA_LIST + "'";
    // std::system hands back only a status, so the messages go through a file that is read
    // afterwards.
    command += " 2> '" + (folder / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    const fs::path rules = folder / "out" / "stress_shift_rules.inc";
    return {status, test::read_file(folder / "err.txt"),
            fs::exists(rules) ? test::read_file(rules) : std::string()};
}

// The rule file with the first `from` replaced by `to`.
std::string edited(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // A text that is not found fails the test but does not stop it, and the rules come back
    // unedited.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(StressShiftRuleTable, GeneratesAndStopsOnRowsTheirNamesDoNotGive) {
    const test::TempFolder temp("stress_rules_gen");
    fs::copy(BUILTIN, temp.path() / "in", fs::copy_options::recursive);
    const std::string text = test::read_file(RULES);
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // empty: it generates
    };
    // Each edit breaks one thing. Renumbering row 450 to 451 leaves the name "1811da" pointing at
    // 450, so the message carries both numbers. Renumbering rule 17 to 1 puts it behind rule 16.
    const Case cases[] = {
        {"the table as it is", text, ""},
        {"a row number off by one", edited(text, "450 \"1811da\"", "451 \"1811da\""),
         "rows 451 are not the rows of those names in paradigms.txt: 450"},
        {"a verb family short of its run",
         edited(text, "30 | 362-369 \"168\" \"169\"", "30 | 362-369 \"168\""),
         "rows 362-369 are not the rows of those names"},
        {"an unknown type", edited(text, "1 | 61 \"24\"", "1 | 61 \"24x\""),
         "paradigms.txt has no type \"24x\""},
        {"an unknown word table", edited(text, "list gl_fixed_type_54", "list gl_fixed_type_55"),
         "no word table \"gl_fixed_type_55\""},
        {"a rule left out", edited(text, "46 | 245 \"138a\" | any | 1 > last \"DDD 1\"\n", ""),
         "rule 46 has no line"},
        {"a target past the fourth last", edited(text, "4 > 4th last", "4 > 5th last"),
         "target \"5th last\""},
        {"rules out of order", edited(text, "17 | 155", "1 | 155"), "rule 1 after rule 16"},
        {"a field missing", edited(text, "| any | 6 > 2nd last\n", "| 6 > 2nd last\n"),
         "expected four fields"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::write_file(temp.path() / "in" / "tables" / "stress_shift_rules.txt", c.text);
        // generate reads whatever table lies in the output folder, so one left by an earlier case
        // would pass for this one's.
        fs::remove_all(temp.path() / "out");
        const run r = generate(temp.path());
        if (c.error.empty()) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_NE(r.rules.find("namespace stress_shift_data"), std::string::npos);
        } else {
            // A generator killed by a signal also gives a nonzero status, so a normal exit is
            // required too.
            EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) != 0);
            EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("stress_shift_rules.txt:"), std::string::npos) << r.err;
        }
    }
    // The rules cannot be checked without the paradigm table.
    test::write_file(temp.path() / "in" / "tables" / "stress_shift_rules.txt", text);
    // The rule file is back to its original text here, so only the absent paradigm arguments can
    // make this run fail.
    const run r = generate(temp.path(), false);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("need the paradigm table"), std::string::npos) << r.err;
}

}  // namespace
