// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up on the start folder the build assembles, with its settings: whether they fit the data as
// it stands. Each data change that outgrows a setting fails here, naming the setting and the figure
// it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/tools/shipped_store.h"
#include "foundation/base/options.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "morphology/full_form_file.h"
#include "morphology/full_forms.h"
#include "platform/fatal.h"
#include "platform/memory_backend.h"
#include "tests/support/run_count.h"
#include "speller/state.h"
#include "tests/support/foundation_test.h"
#include "tests/support/files.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"
#include "session/startup.h"
#include "session/state.h"

namespace {

namespace fs = std::filesystem;

const fs::path START = SLOVO_START_FOLDER;
// Pools for measuring what the lists take, however small the settings.
constexpr std::int32_t AMPLE = 4'000'000;

class RealStartFolder : public test::StateTest<reset_session_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        outer_ = fs::current_path();
        fs::current_path(START);
        test::pass_the_update_question(START / "alt");
    }
    void TearDown() override {
        fs::current_path(outer_);
        StateTest::TearDown();
    }

    // The records the whole store takes in a normal run (packed 1) or a maintainer run (plain
    // files, the maintainer's spare room), measured in pools that hold far more than the settings;
    // the data folder is current. The sentence pairs are left in arl3_nd.
    static std::int64_t store_use(int packed) {
        for (const int setting :
             {OPT_MAX_TOKENS_IN_ALL_DICTIONARIES, OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES})
            OP[static_cast<std::size_t>(setting)].value =
                std::max(2 * OP[static_cast<std::size_t>(setting)].value, AMPLE);
        arl.assign(static_cast<std::size_t>(OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value), {});
        arl3.assign(static_cast<std::size_t>(OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value),
                    {});
        arl_nd = 0;
        arl3_nd = 0;
        fill_arl_arrays(packed);
        return arl_nd;
    }

private:
    fs::path outer_;
};

TEST_F(RealStartFolder, StartsWithoutANoticeAndTheMainListMatchesTheFullFormTable) {
    try {
        start_without_windows();
    } catch (const platform::FatalExit& e) {
        const std::int64_t normal = store_use(1);
        const std::int64_t sentences = arl3_nd;
        FAIL() << "start-up ended: " << e.message << "\nthe lists take " << normal
               << " records in a normal run and " << store_use(0)
               << " in a maintainer run; the sentence tables " << sentences << " pairs";
    }
    std::string notices;
    for (const auto& b : boxes()) notices += test::u8(b.text) + "\n";
    const std::int64_t option = OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value;
    const std::int64_t normal = arl_nd;
    const std::int64_t sentences = arl3_nd;
    const std::int32_t sentence_option = OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value;
    EXPECT_TRUE(boxes().empty()) << notices
                                 << "set MAX_TOKENS_IN_ALL_DICTIONARIES in data/start/settings.txt "
                                    "to at most "
                                 << normal + SIZE_SLACK;

    EXPECT_EQ(b_glob[LIST_B_BULGARIAN].count, bgmul_ct);
    EXPECT_EQ(gl_fg_bulg_cut, 0);
    EXPECT_EQ(gl_enrank_one.value, std::string_view("5000"));
    EXPECT_EQ(fs::current_path(), START / "alt");

    // The room must also hold every list with the maintainer's spare room, where a normal run
    // allows it. The corpus editor's reserve after every corpus set (100 records, against 20 in a
    // normal run) is more than a normal run may leave unused: then the shipped room serves normal
    // runs, and a maintainer raises it in his settings to the figure printed here (start-up names
    // the option when it is too small).
    const std::int64_t maintainer = store_use(0);
    const std::int64_t maintainer_sentences = arl3_nd;
    std::printf(
        "store use: %lld records in a normal run, %lld in a maintainer run; "
        "MAX_TOKENS_IN_ALL_DICTIONARIES %lld; sentence pairs %lld of "
        "MAX_TOKENS_IN_SENTENCE_DICTIONARIES %d (%lld in a maintainer run)\n",
        static_cast<long long>(normal), static_cast<long long>(maintainer),
        static_cast<long long>(option), static_cast<long long>(sentences), sentence_option,
        static_cast<long long>(maintainer_sentences));
    if (maintainer <= normal + SIZE_SLACK) {
        EXPECT_GT(option, maintainer)
            << "set MAX_TOKENS_IN_ALL_DICTIONARIES in data/start/settings.txt to at least "
            << maintainer + 1 << " and at most " << normal + SIZE_SLACK;
    }
    EXPECT_GT(sentence_option, maintainer_sentences)
        << "set MAX_TOKENS_IN_SENTENCE_DICTIONARIES in data/start/settings.txt to at least "
        << maintainer_sentences + 1;
}

// A damaged packed main list used to load as garbage, a missing data folder or main list was told
// only as a room "too big", and a start without "settings.txt" ended with a full pool. Each start
// folder below is the real one with one fault; each start names the file and its fault and goes
// on with the next copy or the built-in data, never with garbage and never ending.
class DamagedRealStartFolder : public test::StateTest<reset_session_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        outer_ = fs::current_path();
        lay_out();
    }
    void TearDown() override {
        fs::current_path(outer_);
        StateTest::TearDown();
    }

    // The real files are linked, not copied: a fault replaces the link by a file of its own.
    void lay_out() {
        fs::current_path(outer_);
        fs::remove_all(start_.path());
        fs::create_directories(alt());
        for (const auto& entry : fs::directory_iterator(START / "alt"))
            fs::create_symlink(entry.path(), alt() / entry.path().filename());
        fs::copy_file(START / "settings.txt", start_.path() / "settings.txt");
        test::pass_the_update_question(alt());
        real_main_ = test::read_file(START / "alt" / MAIN_PACKED);
    }

    fs::path alt() const { return start_.path() / "alt"; }
    void replace(const std::string& name, const std::string& bytes) {
        fs::remove(alt() / name);
        test::write_file(alt() / name, bytes);
    }

    static constexpr const char* MAIN_PACKED = "_b_bulgarian.d";
    static constexpr const char* MAIN_READY = "_b_bulgarian.r";
    test::TempFolder start_{"damaged_start"};
    std::string real_main_;

private:
    fs::path outer_;
};

// A user list of `entries` words, as the stress adder writes it.
std::string user_list_of(int entries) {
    std::string text;
    for (int n = 0; n < entries; ++n)
        text += "w" + std::to_string(100'000 + n) + " w`" + std::to_string(100'000 + n) + "\r\n";
    return text;
}

TEST_F(DamagedRealStartFolder, EachFaultIsNamedAndTheStartGoesOn) {
    const std::string real_size = std::to_string(real_main_.size()) + " bytes";
    std::string random_bytes(real_main_.size(), '\0');
    std::mt19937 generator(51);
    for (char& c : random_bytes) c = static_cast<char>(generator());
    const std::string damaged = "Oops!: The word list b_bulgarian.txt is damaged (";
    const std::string main_missing =
        "Oops!: The main word list b_bulgarian.txt is missing from " + alt().string() +
        " (no file _b_bulgarian.d); Bulgarian words cannot be checked.";
    const std::string cut_size = std::to_string(real_main_.size() / 2);

    const struct {
        const char* name;
        std::function<void()> damage;
        std::vector<std::string> boxes;
        bool main_list;  // the main list is loaded whole (from its plain copy)
    } cases[] = {
        {"packed main list cut",
         [&] { replace(MAIN_PACKED, real_main_.substr(0, real_main_.size() / 2)); },
         {damaged + "the file has " + cut_size + " bytes, the build wrote " + real_size +
          ") and is not used."},
         true},
        // A packed list of its seal's size is not read while its ready file stands for it.
        {"packed main list zero-filled, its ready file sound",
         [&] { replace(MAIN_PACKED, std::string(real_main_.size(), '\0')); },
         {},
         true},
        {"packed main list zero-filled, no ready file",
         [&] {
             replace(MAIN_PACKED, std::string(real_main_.size(), '\0'));
             fs::remove(alt() / MAIN_READY);
         },
         {damaged + "its checksum is not the one the build wrote) and is not used."},
         true},
        {"packed main list of random bytes, ready file damaged",
         [&] {
             replace(MAIN_PACKED, random_bytes);
             replace(MAIN_READY, "not a ready file");
         },
         {damaged + "its checksum is not the one the build wrote) and is not used."},
         true},
        {"packed main list cut, no plain copy",
         [&] {
             replace(MAIN_PACKED, real_main_.substr(0, real_main_.size() / 2));
             fs::remove(alt() / "b_bulgarian.txt");
         },
         {damaged + "the file has " + cut_size + " bytes, the build wrote " + real_size +
          ") and is not used."},
         false},
        {"main list missing",
         [&] {
             fs::remove(alt() / MAIN_PACKED);
             fs::remove(alt() / "b_bulgarian.txt");
         },
         {main_missing},
         false},
        {"data folder missing",
         [&] { fs::remove_all(alt()); },
         {"Oops!: The data folder alt is missing from " + start_.path().string() +
              "/; the word lists are looked for in the start folder.",
          "Oops!: The main word list b_bulgarian.txt is missing from " + start_.path().string() +
              " (no file _b_bulgarian.d); Bulgarian words cannot be checked."},
         false},
        {"packed main list missing, its plain copy there",
         [&] {
             fs::remove(alt() / MAIN_PACKED);
             fs::remove(alt() / MAIN_READY);
         },
         {},
         true},
        {"corpus folder missing",
         [&] { fs::remove(alt() / "__c"); },
         {"Oops!: The corpus folder __c is missing from " + alt().string() +
          "; the corpus sets and sentence tables are looked for in the data folder."},
         true},
        {"a user list of 50,000 entries",
         [&] { replace("b_S_log2.txt", user_list_of(50'000)); },
         {},
         true},
        {"settings.txt missing", [&] { fs::remove(start_.path() / "settings.txt"); }, {}, true},
    };
    std::int32_t main_count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_session_state();
        platform::memory_backend().reset();
        lay_out();
        ASSERT_FALSE(real_main_.empty());
        c.damage();
        fs::current_path(start_.path());
        try {
            start_without_windows();
        } catch (const platform::FatalExit& e) {
            ADD_FAILURE() << "start-up ended: " << e.message;
            continue;
        }
        std::vector<std::string> texts;
        for (const auto& b : boxes())
            texts.push_back(test::u8(b.caption) + ": " + test::u8(b.text));
        EXPECT_EQ(texts, c.boxes);
        if (main_count == 0) main_count = bgmul_ct;
        EXPECT_EQ(b_glob[LIST_B_BULGARIAN].count, c.main_list ? main_count : 0);
        EXPECT_EQ(gl_fg_bulg_cut, c.main_list ? 0 : 1);
        if (std::string_view(c.name).starts_with("a user list")) {
            EXPECT_EQ(b_glob[LIST_B_S_LOG2].count, 50'000);
        }
    }
    EXPECT_EQ(OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value, shipped_all_dictionaries())
        << "the last start had no settings: the measured default";
    EXPECT_EQ(OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].default_text, shipped_all_dictionaries_text());
    EXPECT_EQ(OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value, shipped_sentence_dictionaries());
    EXPECT_GT(shipped_sentence_dictionaries(), arl3_nd);
}

// A copy of the start folder whose lemma-list and full-form table files each test damages in turn.
class DamagedStartFolder : public test::StateTest<reset_session_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        outer_ = fs::current_path();
        char pattern[] = "/tmp/damaged_start_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        copy_ = pattern;
        fs::copy(START, copy_, fs::copy_options::recursive);
        // The run count of the start folder grows with every start made in it (benchmarks, other
        // tests): the copy counts none, so no start of these tests asks the update question on a
        // multiple of RUN_UPDATE_EVERY.
        fs::remove(copy_ / DATA_FOLDER / "set.txt");
    }
    void TearDown() override {
        fs::current_path(outer_);
        fs::remove_all(copy_);
        StateTest::TearDown();
    }

    fs::path lemma_folder() const { return copy_ / DATA_FOLDER / BGTYPES_FOLDER; }

    fs::path copy_;

private:
    fs::path outer_;
};

std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void put_bytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Each damaged file is named in a box with its fault, and start-up goes on with the next copy of
// the lemma list: the table it makes is the whole one, as long as the main list.
TEST_F(DamagedStartFolder, EachDamagedFileIsNamedAndTheNextCopyIsRead) {
    const std::string packed = file_bytes(lemma_folder() / LEMMA_PACKED_FILE);
    const std::string plain = file_bytes(lemma_folder() / LEMMA_PLAIN_FILE);
    const std::string table = file_bytes(lemma_folder() / FULL_FORM_TABLE_FILE);
    // The packed list with its last number, the group bytes, cut to 10.
    const std::string few_groups = packed.substr(0, packed.rfind(' ')) + " 10";
    // The packed list with its third number, the unpacked length, one too large.
    const std::size_t before_groups = packed.rfind(' ');
    const std::size_t before_length = packed.rfind(' ', before_groups - 1);
    const std::string longer =
        packed.substr(0, before_length + 1) +
        std::to_string(
            std::stoull(packed.substr(before_length + 1, before_groups - before_length - 1)) + 1) +
        packed.substr(before_groups);
    std::string random_table(table.size(), '\0');
    std::mt19937 random(51);
    for (char& c : random_table) c = static_cast<char>(random());
    const std::string table_box = "The full-form table _a3_table.d is damaged (";
    const std::string table_end = ") and is not used: the table is made from the lemma list.";
    const auto list_box = [](std::string_view file, std::string_view fault) {
        return "The lemma list " + std::string(file) + " is damaged (" + std::string(fault) +
               ") and is not used.";
    };
    const std::string short_list = "bytes long, too short for a lemma list";
    struct damage {
        const char* name;
        std::vector<std::pair<std::string_view, std::string>> files;
        std::vector<std::string> boxes;
    };
    const std::vector<damage> cases = {
        {"_a3.d empty",
         {{LEMMA_PACKED_FILE, ""}},
         {list_box(LEMMA_PACKED_FILE, "it is 0 " + short_list)}},
        {"_a3.d of 99 bytes",
         {{LEMMA_PACKED_FILE, packed.substr(0, 99)}},
         {list_box(LEMMA_PACKED_FILE, "it is 99 " + short_list)}},
        {"_a3.d with too few group bytes",
         {{LEMMA_PACKED_FILE, few_groups}},
         {list_box(LEMMA_PACKED_FILE,
                   "its numbers announce fewer group bytes than its lines make")}},
        {"_a3.d and _a2.txt of 99 bytes: the built-in copy",
         {{LEMMA_PACKED_FILE, packed.substr(0, 99)}, {LEMMA_PLAIN_FILE, plain.substr(0, 99)}},
         {list_box(LEMMA_PACKED_FILE, "it is 99 " + short_list),
          list_box(LEMMA_PLAIN_FILE, "it is 99 " + short_list)}},
        {"_a3.d stating one byte more than it unpacks to: used without a box",
         {{LEMMA_PACKED_FILE, longer}},
         {}},
        {"_a3_table.d cut",
         {{FULL_FORM_TABLE_FILE, table.substr(0, table.size() / 2)}},
         {table_box + "it is not as long as its numbers state" + table_end}},
        {"_a3_table.d zero-filled",
         {{FULL_FORM_TABLE_FILE, std::string(table.size(), '\0')}},
         {table_box + "it is no full-form table" + table_end}},
        {"_a3_table.d of random bytes",
         {{FULL_FORM_TABLE_FILE, random_table}},
         {table_box + "it is no full-form table" + table_end}},
    };
    for (const damage& c : cases) {
        SCOPED_TRACE(c.name);
        reset_session_state();
        platform::memory_backend().reset();
        put_bytes(lemma_folder() / LEMMA_PACKED_FILE, packed);
        put_bytes(lemma_folder() / LEMMA_PLAIN_FILE, plain);
        put_bytes(lemma_folder() / FULL_FORM_TABLE_FILE, table);
        for (const auto& [name, bytes] : c.files) put_bytes(lemma_folder() / name, bytes);
        fs::current_path(copy_);
        testing::internal::CaptureStderr();
        try {
            start_without_windows();
        } catch (const platform::FatalExit& e) {
            ADD_FAILURE() << "start-up ended: " << e.message;
        }
        testing::internal::GetCapturedStderr();
        std::vector<std::string> shown;
        for (const auto& b : boxes()) shown.push_back(test::u8(b.text));
        EXPECT_EQ(shown, c.boxes);
        EXPECT_GT(bgmul_ct, 0);
        EXPECT_EQ(b_glob[LIST_B_BULGARIAN].count, bgmul_ct);
        EXPECT_EQ(gl_fg_bulg_cut, 0);
    }
}

}  // namespace
