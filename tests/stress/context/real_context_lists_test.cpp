// SPDX-License-Identifier: GPL-2.0-or-later
// The context lists the build writes into the start folder: the store loads them without a
// notice, their sizes are the ones data/context/README.md states, and every authored entry is
// found by the lookup that reads it, on a text holding its key.
#include "foundation/state.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "stress/context/conc_lookup.h"
#include "stress/context/concat_no.h"
#include "stress/context/state.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/stress/context/real_start_fixture.h"
#include "tests/support/start_store.h"
#include "tests/support/token_filler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test::cp;
using test::u8_of_cp;

const fs::path START = SLOVO_START_FOLDER;
const fs::path AUTHORED = SLOVO_CONTEXT_DATA;

std::vector<std::string> lines_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The keys of an authored table (UTF-8).
std::vector<std::string> authored_keys(std::string_view file) {
    std::vector<std::string> keys;
    for (const std::string& line : lines_of(AUTHORED / file))
        if (!line.empty() && line[0] != '#') keys.push_back(line.substr(0, line.find(' ')));
    return keys;
}

// The entry counts of the README's table of made lists, by list number.
std::map<int, int> readme_counts() {
    std::map<int, int> counts;
    for (const std::string& line : lines_of(AUTHORED / "README.md")) {
        if (!line.starts_with("| ") || line.find("| `b_") == std::string::npos) continue;
        const std::size_t last = line.rfind(" |");
        const std::size_t before = line.rfind("| ", last - 1);
        const std::string count = line.substr(before + 2, last - before - 2);
        if (count.find_first_not_of("0123456789") == std::string::npos)
            counts[std::stoi(line.substr(2))] = std::stoi(count);
    }
    return counts;
}

using RealContextLists = test::RealStartTest;

TEST_F(RealContextLists, LoadedWithTheSizesTheReadmeStates) {
    ASSERT_TRUE(fs::exists(START / "alt" / "b_context_SOURCE.md"));
    const std::map<int, int> counts = readme_counts();
    ASSERT_EQ(counts.size(), 18u);
    for (const int packed : {1, 0}) {
        EXPECT_EQ(test::load_start_store(START, packed), "");
        for (const auto& [list, count] : counts) {
            const b_glob_rec& d = b_glob[static_cast<std::size_t>(list)];
            SCOPED_TRACE(std::string(d.name));
            EXPECT_EQ(d.count, count);
            EXPECT_EQ(lines_of(START / "alt" / (std::string(d.name) + ".txt")).size(),
                      static_cast<std::size_t>(count));
        }
    }
    EXPECT_TRUE(boxes().empty());
}

// Each window of b_str_concat, written out as the clause "Той каза: <window>.", gives its form.
TEST_F(RealContextLists, EveryAuthoredWindowGivesItsForm) {
    test::load_start_store(START, 1);
    for (const std::string& key : authored_keys("b_str_concat.txt")) {
        SCOPED_TRACE(key);
        std::string window = key.substr(1);
        std::replace(window.begin(), window.end(), '_', ' ');
        smakeR();
        test::put_text(sen_right, cp("Той каза: " + window + "."));
        const arl_rec* entry = find_in_list(b_glob[LIST_B_STR_CONCAT], cp(key));
        ASSERT_NE(entry, nullptr);
        std::string value(entry->value);
        while (!value.empty() && (is_member(ascii_digit, value[0]) || value[0] == '@'))
            value.erase(0, 1);
        std::string form;
        const arl_rec* r = get_stress_from_conc({&sen_right, 2 + (key[0] - '1')}, form, nullptr, 0);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(u8_of_cp(r->key), key);
        EXPECT_EQ(u8_of_cp(form), u8_of_cp(value));
    }
}

// Each n-gram of b_str_concat_NO, given as the target and its neighbours, gives its entry.
TEST_F(RealContextLists, EveryAuthoredNgramIsFound) {
    test::load_start_store(START, 1);
    for (const std::string& key : authored_keys("b_str_concat_NO.txt")) {
        SCOPED_TRACE(key);
        std::vector<std::string> words;
        std::istringstream parts(cp(key.substr(1)));
        for (std::string w; std::getline(parts, w, '_');) words.push_back(w);
        const int at = key[0] - '1';
        const int n = static_cast<int>(words.size());
        auto word = [&](int i) {
            return i >= 0 && i < n ? words[static_cast<std::size_t>(i)] : "";
        };
        const arl_rec* r = is_tsen_in_concat_NO(at, n - 1 - at, word(at - 2), word(at - 1),
                                                word(at), word(at + 1), word(at + 2));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(u8_of_cp(r->key), key);
    }
}

}  // namespace
