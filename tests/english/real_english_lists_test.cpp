// SPDX-License-Identifier: GPL-2.0-or-later
// The English lists the build writes into the start folder, read as start-up reads them: the
// whole store in a normal and a maintainer run, ranks, coverage of common English and the
// transcriptions of the English-Bulgarian dictionary.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/files/settings.h"
#include "foundation/panes/display_map.h"
#include "foundation/panes/transcription.h"
#include "foundation/state.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "tests/support/files.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/start_store.h"

namespace {

namespace fs = std::filesystem;

const fs::path START = SLOVO_START_FOLDER;
const fs::path DATA = START / "alt";
const fs::path FREQUENCY_LIST = SLOVO_FREQUENCY_LIST;

// Room for the lists one test reads by itself.
constexpr std::size_t TEST_POOL = 400'000;

// The lists the build writes from the English sources, by table and number.
const std::pair<bool, int> MADE[] = {
    {false, LIST_B_CAPIT},   {false, LIST_B_EN_BG},        {false, LIST_B_CORPUS},
    {true, LIST_WL_ENGLISH}, {true, LIST_WL_ENGLISH2},     {true, LIST_WL_SURNAME},
    {true, LIST_WL_PLACE},   {true, LIST_WL_ABBREVIATION}, {true, LIST_WL_MIXEDCAP},
    {true, LIST_WL_TECH},    {true, LIST_WL_DIACRITIC},
};

using Records = std::vector<std::pair<std::string, std::optional<std::string>>>;

template <class Desc>
Records copy_of(const Desc& d) {
    Records out;
    for (const arl_rec& r : list_records(d))
        out.emplace_back(r.key, r.value ? std::optional<std::string>(r.value) : std::nullopt);
    return out;
}

Records made_list(const std::pair<bool, int>& which) {
    return which.first ? copy_of(m_glob[static_cast<std::size_t>(which.second)])
                       : copy_of(b_glob[static_cast<std::size_t>(which.second)]);
}

std::string_view name_of(const std::pair<bool, int>& which) {
    return which.first ? m_glob[static_cast<std::size_t>(which.second)].name
                       : b_glob[static_cast<std::size_t>(which.second)].name;
}

class RealEnglishLists : public test::StateTest<reset_foundation_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        outer_ = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(outer_);
        StateTest::TearDown();
    }

    // The whole store as start-up loads it; the order notices of the reader are returned.
    static std::string load_store(int packed) { return test::load_start_store(START, packed); }

    // One list, packed, as the store reads it.
    template <class Desc>
    static void load(Desc& d) {
        if (arl.size() < TEST_POOL) arl.assign(TEST_POOL, {});
        OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value = static_cast<std::int32_t>(arl.size());
        fs::current_path(DATA);
        const std::span<arl_rec> room = std::span(arl).subspan(static_cast<std::size_t>(arl_nd));
        const int n = fl_to_list(room, std::string(d.name) + ".txt",
                                 {.sorted = d.sorted != 0, .digits = true, .packed = true});
        d.items = room.data();
        d.count = n;
        arl_nd += n;
    }

private:
    fs::path outer_;
};

TEST_F(RealEnglishLists, LoadAlikeInNormalAndMaintainerRunsWithoutOrderNotices) {
    // A list out of the reader's order is sorted at every start and noted on standard error; a key
    // with "?" is a word the code page could not spell.
    const std::string normal_notices = load_store(1);
    std::vector<Records> normal;
    for (const auto& which : MADE) normal.push_back(made_list(which));
    const std::string maintainer_notices = load_store(0);
    EXPECT_EQ(normal_notices, "");
    EXPECT_EQ(maintainer_notices, "");
    EXPECT_TRUE(boxes().empty());
    for (std::size_t i = 0; i < std::size(MADE); ++i) {
        SCOPED_TRACE(name_of(MADE[i]));
        const Records plain = made_list(MADE[i]);
        EXPECT_FALSE(plain.empty());
        EXPECT_TRUE(plain == normal[i]) << "the packed and the plain list differ";
        for (const auto& [key, value] : plain)
            ASSERT_EQ(key.find('?'), std::string::npos) << test::u8_of_cp(key);
    }
}

TEST_F(RealEnglishLists, RanksComeFromTheFrequencyList) {
    load(m_glob[LIST_WL_ENGLISH]);
    load(b_glob[LIST_B_CORPUS]);
    EXPECT_EQ(GetRankInt("you"), 1);
    EXPECT_EQ(GetRankInt("the"), 3);
    EXPECT_EQ(GetRankInt("aardvarks"), RANK_NO_VALUE);
    EXPECT_EQ(GetRankInt("qzxv"), RANK_NOT_LISTED);
    // A name the main list does not hold has its line in the frequency list as corpus rank.
    EXPECT_EQ(GetRankInt("rebecca"), RANK_NOT_LISTED);
    EXPECT_EQ(GetCorpusRankInt("rebecca"), 3091);
    EXPECT_EQ(GetCorpusRankInt("qzxv"), RANK_NOT_LISTED);
}

TEST_F(RealEnglishLists, CoverTheCommonWordsOfTheFrequencyList) {
    for (int n = 0; n <= LIST_WL_DIACRITIC; ++n) load(m_glob[static_cast<std::size_t>(n)]);
    const std::string text = test::read_file(FREQUENCY_LIST);
    ASSERT_FALSE(text.empty());
    constexpr int WORDS = 10'000;
    int words = 0;
    int in_main = 0;
    int in_any = 0;
    std::size_t pos = 0;
    while (words < WORDS && pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        const std::string word = text.substr(pos, text.find(' ', pos) - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) continue;
        ++words;
        bool listed = find_in_list(m_glob[LIST_WL_ENGLISH], word) != nullptr;
        in_main += listed;
        for (int n = 0; n <= LIST_WL_DIACRITIC && !listed; ++n)
            listed = find_in_list(m_glob[static_cast<std::size_t>(n)], word) != nullptr;
        in_any += listed;
    }
    ASSERT_EQ(words, WORDS);
    std::printf(
        "of the %d most frequent words of letters only: %.1f%% in wl_english, %.1f%% in "
        "wl_english or a set\n",
        WORDS, 100.0 * in_main / WORDS, 100.0 * in_any / WORDS);
    EXPECT_GE(in_main * 100, WORDS * 90);
    EXPECT_GE(in_any * 100, WORDS * 97);
}

TEST_F(RealEnglishLists, DictionaryEntriesAndTheirTranscriptions) {
    load(b_glob[LIST_B_EN_BG]);
    std::string out;
    ASSERT_EQ(GetTranscription("abandon", out), 1);
    std::u16string shown = cp1251_to_utf16(out);
    ReplaceAChars(shown);
    EXPECT_EQ(test::u8(shown), "[ә'bændәn]");

    struct Case {
        const char* key;
        const char* value;  // UTF-8
    };
    const Case cases[] = {
        {"book", "[bu:k] @ n # книга # том, книга # либрето @ v # запазвам # записвам"},
        {"a_lot", "[э'lat] pron много"},
        // "лепѝло" in the source: the stress mark is not taken over.
        {"glue", "[glju:] n лепило, туткал"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const arl_rec* r = find_in_list(b_glob[LIST_B_EN_BG], c.key);
        ASSERT_NE(r, nullptr);
        ASSERT_NE(r->value, nullptr);
        EXPECT_EQ(test::u8_of_cp(r->value), c.value);
    }

    // No transcription starts with a label, so none is taken for a broken one.
    for (const arl_rec& r : list_records(b_glob[LIST_B_EN_BG]))
        GetTranscriptionFirstOnly(r.key, out);
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
