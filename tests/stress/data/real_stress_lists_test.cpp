// SPDX-License-Identifier: GPL-2.0-or-later
// The stress lists the build writes into the start folder from the real seed and lemma list: the
// store loads them packed and plain alike, the guessed list covers exactly the lemmas the checked
// one lacks, the tool writes the same bytes again, and every seed word the morphology knows comes
// back with its stress unless the tool's report names it.
#include "data/stress/stress_data.h"

#include "foundation/files/settings.h"
#include "foundation/state.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/builtin_data.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "morphology/full_forms.h"
#include "morphology/state.h"
#include "stress/word/stress_marks.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/start_store.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using test::u8_of_cp;

// Reads the built files directly and holds them against what the store loads, what the lemma list
// asks for and what a new run of the tool writes. plain_list parses the text files without the
// store's reader, so the two can be checked against each other. SetUp prepares the letter tables
// and the fixed lists before a test loads anything, and TearDown puts back the folder and the
// morphology state.
const fs::path START = SLOVO_START_FOLDER;
const fs::path DATA = START / "alt";
// The position in this array is also the index into the packed copies that the first test keeps.
constexpr std::array<int, 3> MADE = {LIST_B_STRESS_FILE3, LIST_B_STRESS_FILE32, LIST_B_S_SINGLE};

std::string read_all(const fs::path& path) {
    // Binary mode keeps the line ends as stored, which the byte comparisons rely on. A file that
    // cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string name_of(int list) {
    return std::string(make_b_glob()[static_cast<std::size_t>(list)].name);
}

// The "key value" lines of a plain list file.
std::vector<std::pair<std::string, std::string>> plain_list(int list) {
    std::vector<std::pair<std::string, std::string>> lines;
    std::istringstream text(read_all(DATA / (name_of(list) + ".txt")));
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Splits at the first blank, so a value may hold further blanks. A line without one
        // becomes a key with an empty value.
        const std::size_t blank = line.find(' ');
        lines.emplace_back(line.substr(0, blank),
                           blank == std::string::npos ? "" : line.substr(blank + 1));
    }
    return lines;
}

class RealStressLists : public test::StateTest<reset_foundation_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The current folder belongs to the whole process, so it is remembered here and restored
        // in TearDown; otherwise later tests could resolve relative paths from another place.
        outer_ = fs::current_path();
        init_ascii_LETTERS_arrays(charset_settings{});
        sort_fixed_lists();
    }
    void TearDown() override {
        fs::current_path(outer_);
        // The fixture is set up with the reset of the foundation state, so the morphology that the
        // last test loads is dropped here.
        reset_morphology_state();
        StateTest::TearDown();
    }

    // The whole store as start-up loads it; the order notices of the reader are returned.
    static std::string load_store(int packed) { return test::load_start_store(START, packed); }

private:
    fs::path outer_;
};

TEST_F(RealStressLists, TheStoreLoadsThemAlikePackedAndPlain) {
    EXPECT_TRUE(fs::exists(DATA / "b_stress_SOURCE.md"));
    // Holds copies of the strings: the records in b_glob are only pointers, and the second load
    // fills the same b_glob again. A null value is kept as an empty string.
    std::array<std::vector<std::pair<std::string, std::string>>, MADE.size()> packed;
    EXPECT_EQ(load_store(1), "");
    for (std::size_t i = 0; i < MADE.size(); ++i)
        for (const arl_rec& r : list_records(b_glob[static_cast<std::size_t>(MADE[i])]))
            packed[i].emplace_back(r.key, r.value ? r.value : "");
    EXPECT_EQ(load_store(0), "");
    EXPECT_TRUE(boxes().empty());
    for (std::size_t i = 0; i < MADE.size(); ++i) {
        SCOPED_TRACE(name_of(MADE[i]));
        const auto plain = plain_list(MADE[i]);
        EXPECT_GT(plain.size(), 500u);
        // Must stop the test on a difference, since the loop below indexes the file's lines by the
        // record's position. That loop also requires the file to be in the same order as the
        // store.
        ASSERT_EQ(b_glob[static_cast<std::size_t>(MADE[i])].count,
                  static_cast<std::int32_t>(plain.size()));
        std::size_t k = 0;
        for (const arl_rec& r : list_records(b_glob[static_cast<std::size_t>(MADE[i])])) {
            EXPECT_EQ(packed[i][k], std::make_pair(std::string(r.key), std::string(r.value)));
            EXPECT_EQ(plain[k].first, std::string(r.key));
            ++k;
        }
    }
}

TEST_F(RealStressLists, TheGuessedListHoldsEveryOtherLemmaOfTwoSyllablesOnceWithOneMark) {
    const auto checked = plain_list(LIST_B_STRESS_FILE3);
    const auto guessed = plain_list(LIST_B_STRESS_FILE32);
    std::set<std::string> checked_keys;
    for (const auto& [key, value] : checked) checked_keys.insert(key);
    std::set<std::string> wanted;
    std::istringstream lemmas(read_all(SLOVO_LEMMA_LIST));
    for (std::string line; std::getline(lemmas, line);) {
        const std::size_t blank = line.find(' ');
        const std::string lemma = line.substr(0, blank);
        // A lemma line "чета 145az" becomes the key "чета_145az", the form the stress lists use.
        const std::string key = lemma + "_" + line.substr(blank + 1);
        // Lemmas that count fewer than two here are not expected in the guessed list, and neither
        // are those the checked list already has. The set folds repeated lemma lines into one.
        if (get_ct_stress(lemma) >= 2 && !checked_keys.contains(key)) wanted.insert(key);
    }
    std::set<std::string> keys;
    int faults = 0;
    for (const auto& [key, value] : guessed) {
        EXPECT_TRUE(keys.insert(key).second) << u8_of_cp(key) << " twice";
        EXPECT_FALSE(checked_keys.contains(key)) << u8_of_cp(key) << " is in both lists";
        // The value without its mark must lead back to its key: "чет`а" gives "чета", and with the
        // "_145az" taken from the key that is "чета_145az" again. This catches a value stored
        // under another word's key.
        std::string plain = value;
        std::erase(plain, STRESS_MARK);
        if (count_stress(value) == 1 && is_stress_wrong(value) == 0 &&
            key == plain + "_" + key.substr(key.find('_') + 1))
            continue;
        ADD_FAILURE() << u8_of_cp(key) << " " << u8_of_cp(value);
        // Stops at the 21st faulty record to keep the output readable; the comparison after the
        // loop then sees only the keys read so far.
        if (++faults > 20) break;
    }
    // Comparing inside EXPECT_TRUE makes a failure print the two sizes instead of both sets of
    // keys.
    EXPECT_TRUE(keys == wanted) << keys.size() << " keys, " << wanted.size() << " lemmas";
    EXPECT_GT(keys.size(), 100'000u);
    // Nothing made from the seed is compiled in.
    for (const builtin_packed_list& b : builtin_packed_lists())
        for (const int list : MADE) EXPECT_NE(b.number, list) << name_of(list);
}

TEST_F(RealStressLists, TheToolWritesTheSameBytesAgain) {
#ifdef SLOVO_SANITIZED_BUILD
    GTEST_SKIP() << "the same bytes again: checked by the plain build";
#endif
    const test::TempFolder temp("stress_lists");
    // Everything the tool writes goes to the temporary folder, so the built files stay as they are
    // for the comparison. Its standard output is dropped, but its error output still shows.
    const std::string command = std::string(MAKE_STRESS_LISTS) + " " SLOVO_LEMMA_FOLDER " " +
                                SLOVO_LEMMA_LIST + " " + SLOVO_STRESS_DATA + " " +
                                temp.path().string() + " " + (temp.path() / "report").string() +
                                " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Each list exists as two files, the plain name with ".txt" and the packed one with "_" before
    // the name and ".d" after it.
    for (const int list : MADE)
        for (const std::string& file : {name_of(list) + ".txt", "_" + name_of(list) + ".d"})
            EXPECT_TRUE(read_all(temp.path() / file) == read_all(DATA / file)) << file;
    EXPECT_EQ(read_all(temp.path() / "b_stress_SOURCE.md"), read_all(DATA / "b_stress_SOURCE.md"));
    EXPECT_EQ(read_all(temp.path() / "report"), read_all(SLOVO_STRESS_REPORT));
}

TEST_F(RealStressLists, SeedWordsOfTheMorphologyComeBackWithTheirStressOrAreReported) {
    complete_paradigm_table();
    load_bgmul(DATA);
    // Without loaded forms no seed word could be looked up, and the comparison below would say
    // nothing about the stresses.
    ASSERT_GT(bgmul_ct, 0);
    const std::string seed_path = std::string(SLOVO_STRESS_DATA) + "/stress-seed.tsv";
    const auto seed = read_seed(seed_path, read_all(seed_path));
    ASSERT_TRUE(seed.has_value());
    const auto checked = plain_list(LIST_B_STRESS_FILE3);
    const auto guessed = plain_list(LIST_B_STRESS_FILE32);
    // arl_rec holds bare char pointers and does not own its text, so the lists and both record
    // vectors are locals that outlive the seed_mismatches call.
    std::vector<arl_rec> checked_records;
    std::vector<arl_rec> guessed_records;
    put_stress_list(LIST_B_STRESS_FILE3, checked, checked_records);
    put_stress_list(LIST_B_STRESS_FILE32, guessed, guessed_records);
    const std::string report = read_all(SLOVO_STRESS_REPORT);
    const std::vector<std::string> faults = seed_mismatches(*seed);
    // Only the text before the second tab is looked up: of "a, tab, b, tab, c" the report must
    // contain "a, tab, b". A fault with fewer tabs is looked up whole.
    for (const std::string& fault : faults)
        EXPECT_NE(report.find(fault.substr(0, fault.find('\t', fault.find('\t') + 1))),
                  std::string::npos)
            << fault;
    // Few enough that each can be read: homographs whose first reading is another lemma.
    EXPECT_LT(faults.size(), seed->size() / 40);
}

}  // namespace
