// SPDX-License-Identifier: GPL-2.0-or-later
// The context lists the build writes into the start folder: the store loads them without a
// notice, their sizes are the ones data/context/README.md states, the free-stress list marks the
// stresses of its forms' readings, and every authored entry is found by the lookup that reads it,
// on a text holding its key.
#include "foundation/state.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "stress/context/conc_lookup.h"
#include "stress/context/concat_no.h"
#include "stress/context/state.h"
#include "stress/word/stress_variants.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/stress/context/real_start_fixture.h"
#include "tests/support/start_store.h"
#include "tests/support/temp_folder.h"
#include "tests/support/token_filler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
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

// Every list of the loaded store answers through its hash as its bisection does: each key, the key
// in capitals, and keys it does not hold; a list changed at its end is hashed again.
TEST_F(RealContextLists, AHashedListFindsTheRecordsOfItsBisection) {
    ASSERT_EQ(test::load_start_store(START, 1), "");
    std::size_t hashed = 0;
    for (int list = 0; list < B_GLOB_CT; ++list) {
        const b_glob_rec& d = b_glob[static_cast<std::size_t>(list)];
        if (d.sorted == 0 || d.items == nullptr) continue;
        SCOPED_TRACE(std::string(d.name));
        hashed += d.count >= 16 && d.count <= 200'000;
        for (std::int32_t n = 0; n < d.count && n < 50'000; ++n) {
            std::string key(d.items[n].key);
            for (const std::string& w : {key, key + "\xE0", key.substr(0, key.size() / 2)})
                ASSERT_EQ(find_listed(list, w), find_in_list(d, w)) << u8_of_cp(w);
            for (char& c : key)
                c = static_cast<char>(to_upper_cp1251(static_cast<unsigned char>(c)));
            ASSERT_EQ(find_listed(list, key), find_in_list(d, key)) << u8_of_cp(key);
        }
    }
    EXPECT_GT(hashed, 20u);
    // The last record given up: the list is looked up anew.
    int list = 0;
    while (list < B_GLOB_CT && (b_glob[static_cast<std::size_t>(list)].sorted == 0 ||
                                b_glob[static_cast<std::size_t>(list)].count < 16 ||
                                b_glob[static_cast<std::size_t>(list)].count > 200'000))
        ++list;
    ASSERT_LT(list, B_GLOB_CT);
    b_glob_rec& d = b_glob[static_cast<std::size_t>(list)];
    const std::string last(d.items[d.count - 1].key);
    ASSERT_NE(find_listed(list, last), nullptr);
    --d.count;
    EXPECT_EQ(find_listed(list, last), nullptr);
    ++d.count;
    EXPECT_NE(find_listed(list, last), nullptr);
}

TEST_F(RealContextLists, LoadedWithTheSizesTheReadmeStates) {
    ASSERT_TRUE(fs::exists(START / "alt" / "b_context_SOURCE.md"));
    const std::map<int, int> counts = readme_counts();
    ASSERT_EQ(counts.size(), 19u);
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

// b_S3_bulk holds the forms the program's readings stress in two or three places, each mark
// before a vowel of the form, and the free-stress reader gives back one stress per mark.
TEST_F(RealContextLists, FreeStressListMarksEachStressOfTheReadings) {
    test::load_start_store(START, 1);
    const b_glob_rec& bulk = b_glob[LIST_B_S3_BULK];
    ASSERT_GT(bulk.count, 0);
    for (const arl_rec& r : list_records(bulk)) {
        ASSERT_NE(r.value, nullptr) << u8_of_cp(r.key);
        const std::string value(r.value);
        std::string plain = value;
        std::erase(plain, '`');
        const auto marks = std::count(value.begin(), value.end(), '`');
        bool before_vowels = true;
        for (std::size_t i = 0; i < value.size(); ++i)
            if (value[i] == '`')
                before_vowels = before_vowels && i + 1 < value.size() &&
                                is_member(ascii_cyrillic_vowel_stress, value[i + 1]);
        EXPECT_TRUE(plain == std::string_view(r.key) && marks >= 2 && marks <= 3 && before_vowels)
            << u8_of_cp(r.key) << " " << u8_of_cp(value);
    }

    const std::pair<const char*, const char*> listed[] = {
        {"носи", "н`ос`и"},       // н`оси (he carries) and нос`и (carry!)
        {"говори", "г`ов`ор`и"},  // three stresses
        // Spellings a name shares ("Бели", "Века"): listed by the common word's readings.
        {"бели", "б`ел`и"},  // б`ели (whitens) and бел`и (white, plural)
        {"века", "в`ек`а"},
    };
    for (const auto& [form, value] : listed) {
        const arl_rec* entry = find_in_list(bulk, cp(form));
        ASSERT_NE(entry, nullptr) << form;
        ASSERT_NE(entry->value, nullptr) << form;
        EXPECT_EQ(u8_of_cp(entry->value), value);
    }
    std::string alternatives;
    expand_stress(cp("говори"), alternatives);
    EXPECT_EQ(u8_of_cp(alternatives), "г`овори | гов`ори | говор`и");

    // One stress: къща has one reading, and every reading of пари is stressed пар`и.
    for (const char* form : {"къща", "пари"})
        EXPECT_EQ(find_in_list(bulk, cp(form)), nullptr) << form;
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

// A stressed form an authored entry names must be one the homograph dictionary writes for its
// target: an entry naming the vapour "п`ари" where the dictionary writes only the money "пар`и"
// would make the two tables disagree, and stops the build with the line.
TEST(MakeContextLists, TakesANamedFormOnlyWhenTheHomographDictionaryWritesIt) {
    const test::TempFolder folder("make_context_lists");
    const fs::path authored = folder.path() / "authored";
    const fs::path homographs = folder.path() / "homographs";
    fs::create_directories(authored);
    fs::create_directories(homographs);
    {
        std::ofstream(authored / "b_str_concat.txt") << "2водни_пари - п`ари # vapour\n"
                                                        "2много_пари - пар`и # money\n"
                                                        "2пет_пари - пар`а # misspelt\n";
        std::ofstream(authored / "b_str_concat_NO.txt");
        std::ofstream(homographs / "t.txt") << "entry \"пари\" any\n"
                                               "  T-1 iz3 \"водни\"\n"
                                               "    -> nothing\n"
                                               "  T-1 iz3 \"много\" -> \"пар`и\"\n";
    }
    const fs::path err = folder.path() / "err";
    const std::string command = std::string(MAKE_CONTEXT_LISTS) + " " + SLOVO_LEMMA_DATA + " " +
                                (START / "alt").string() + " " + authored.string() + " " +
                                (folder.path() / "out").string() + " " + homographs.string() +
                                " >/dev/null 2>" + err.string();
    EXPECT_NE(std::system(command.c_str()), 0);
    const std::vector<std::string> faults = lines_of(err);
    const std::vector<std::string> expected = {
        (authored / "b_str_concat.txt").string() +
            ":1: no entry of the homograph dictionary writes the stressed form",
        (authored / "b_str_concat.txt").string() +
            ":3: the stressed form does not spell the target",
    };
    EXPECT_EQ(faults, expected);
}

}  // namespace
