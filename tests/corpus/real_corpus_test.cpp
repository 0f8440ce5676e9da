// SPDX-License-Identifier: GPL-2.0-or-later
// The corpus the build makes in the start folder from the English-Bulgarian dictionary, as a
// normal and a maintainer start load it, and the full check's English list over it.
#include "corpus/sets/catalogue.h"
#include "corpus/sets/membership.h"
#include "corpus/searches.h"
#include "corpus/sets/summaries.h"
#include "engine/translate_text.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/state.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "platform/memory_pane.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/pane_runs.h"
#include "foundation/files/settings.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/aligned_pairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path START = SLOVO_START_FOLDER;
constexpr std::int32_t AMPLE = 8'000'000;

class RealCorpus : public test::StateTest<reset_foundation_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        outer_ = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(outer_);
        StateTest::TearDown();
    }

    // The store loaded from the start folder as a start of the kind loads it (packed 1 a normal
    // run, 0 a maintainer run), in pools ample for any settings: whether the settings fit the data
    // is the start-up test's concern.
    static void load(int packed) {
        fs::current_path(START);
        init_settings();
        for (const int setting :
             {OPT_MAX_TOKENS_IN_ALL_DICTIONARIES, OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES})
            OP[static_cast<std::size_t>(setting)].value = AMPLE;
        arl.assign(AMPLE, {});
        arl3.assign(AMPLE, {});
        arl_nd = 0;
        arl3_nd = 0;
        fs::current_path(START / "alt");
        testing::internal::CaptureStderr();
        fill_arl_arrays(packed);
        testing::internal::GetCapturedStderr();
    }

    // Every set's entry count after a start of the kind.
    static std::array<std::int32_t, C_GLOB_CT> set_counts(int packed) {
        reset_foundation_state();
        load(packed);
        std::array<std::int32_t, C_GLOB_CT> counts{};
        for (int n = 0; n < C_GLOB_CT; ++n)
            counts[static_cast<std::size_t>(n)] = c_glob[static_cast<std::size_t>(n)].count;
        return counts;
    }

    // Every sentence table's pair count after the last start.
    static std::vector<std::int32_t> sentence_counts() {
        std::vector<std::int32_t> counts;
        for (const cs_glob_rec& d : cs_glob_bulk) counts.push_back(d.count);
        for (cs_array* tables : cs_arrays_in_order())
            for (const cs_glob_rec& d : *tables) counts.push_back(d.count);
        return counts;
    }

private:
    fs::path outer_;
};

TEST_F(RealCorpus, TheDictionaryFillsTheSetsByWordClassAndSense) {
    load(1);
    EXPECT_EQ(gl_fg_c_folder_missing, 0);
    std::string out;
    concatenate_c_words("aback", out, false, false, false);
    EXPECT_EQ(out, test::cp("заднишком, назад; отзад adv; 33148"));
    EXPECT_EQ(is_in_c_set_no_rare("dog"), 1);
    // Common nouns that a place name shares a spelling with are still nouns.
    for (const char* word : {"water", "apple", "autumn"}) {
        out.clear();
        concatenate_c_words(word, out, false, false, false);
        EXPECT_NE(out.find(" n;"), std::string::npos) << word << ": " << out;
    }
    out.clear();
    concatenate_c_words("water", out, false, false, false);
    EXPECT_NE(out.find(test::cp("вода")), std::string::npos) << out;
    EXPECT_EQ(is_in_c_set_no_rare("Dog"), 1);
    EXPECT_EQ(is_in_c_set("qwzxv"), 0);
    EXPECT_EQ(is_in_hard("dog"), nullptr) << "no open source fills the hard words";
}

// The pair of a table whose English sentence is the given one, exactly.
const arl3_rec* pair_of(const cs_glob_rec& table, std::string_view english) {
    for (const arl3_rec& r : list_records(table))
        if (r.en == english) return &r;
    return nullptr;
}

TEST_F(RealCorpus, TheMessageCataloguesFillTheSentenceTablesByTheEnglishMark) {
    load(1);
    for (const char* folder : {"c", "__c"})
        EXPECT_TRUE(fs::exists(START / "alt" / folder / "messages-COPYRIGHT"))
            << "the notices of the permissive catalogues go with the tables";
    const arl3_rec* asked = pair_of(csq_glob[0], "Do_you_want_to_continue");
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->bg, test::cp("Искате ли да продължите"));
    EXPECT_EQ(asked->en_end, '?');
    EXPECT_EQ(asked->bg_end, '?');

    // Table 0 of each standard array holds the pairs of its marks only; every other table of
    // the twelve arrays is empty.
    const struct {
        cs_array& tables;
        std::string_view marks;
    } arrays[] = {{cs_glob, ".;:"}, {csq_glob, "?"}, {cse_glob, "!"}, {csc_glob, ","}};
    for (const auto& [tables, marks] : arrays) {
        for (const arl3_rec& r : list_records(tables[0])) {
            EXPECT_NE(marks.find(r.en_end), std::string_view::npos)
                << tables[0].name << " " << r.en;
            EXPECT_EQ(std::string_view(r.en).find(' '), std::string_view::npos) << r.en;
        }
    }
    EXPECT_GT(cs_glob[0].count, 500);
    EXPECT_GT(cse_glob[0].count, 0);
    for (cs_array* tables : cs_arrays_in_order())
        for (const cs_glob_rec& d : *tables)
            if (&d != &(*tables)[0]) {
                EXPECT_EQ(d.count, 0) << d.name;
            }
    for (const cs_array* tables : {&cs_globC, &csq_globC, &cse_globC, &csc_globC, &cs_cust_glob,
                                   &csq_cust_glob, &cse_cust_glob, &csc_cust_glob})
        EXPECT_EQ((*tables)[0].count, 0) << (*tables)[0].name;

    EXPECT_EQ(pair_of(cs_glob[0], "Authentication_failure"), nullptr)
        << "a sentence without a final mark goes into the bulk table only";
}

// The pair of bulk table 0 whose English sentence, after its id, is the given one.
const arl3_rec* bulk_pair_of(std::string_view english) {
    for (const arl3_rec& r : list_records(cs_glob_bulk[0]))
        if (aligned_parts(r).english == english) return &r;
    return nullptr;
}

TEST_F(RealCorpus, BulkTableZeroHoldsEveryPairInTheAlignersLayout) {
    load(1);
    const cs_glob_rec& bulk = cs_glob_bulk[0];
    EXPECT_GE(bulk.count, 40'000);
    EXPECT_GT(bulk.count, cs_glob[0].count + csq_glob[0].count + cse_glob[0].count);
    ASSERT_GT(bulk.count, 0);
    // The file id of a pair is its first F bytes, F the place of the first '.' of the first pair.
    EXPECT_EQ(std::string_view(bulk.items[0].en).find('.'), 3U);

    const arl3_rec* marked = bulk_pair_of("Do_you_want_to_continue");
    ASSERT_NE(marked, nullptr);
    const aligned_pair asked = aligned_parts(*marked);
    EXPECT_EQ(marked->en_end, '?');
    EXPECT_EQ(asked.score, "10.0/4/4");
    EXPECT_EQ(asked.bulgarian, test::cp("Искате ли да продължите?"));
    EXPECT_EQ(asked.tag, "0'0-0'0");
    EXPECT_EQ(marked->bg_end, 0);
    // A sentence without a final mark takes the ellipsis; its translation stays as it is.
    const arl3_rec* unmarked = bulk_pair_of("Authentication_failure");
    ASSERT_NE(unmarked, nullptr);
    EXPECT_EQ(unmarked->en_end, ELLIPSIS);
    EXPECT_EQ(aligned_parts(*unmarked).bulgarian, test::cp("Грешка при удостоверяване"));

    std::set<std::string, std::less<>> files_done;
    std::unordered_set<std::string> sentences;
    std::string_view file;
    for (std::size_t i = 0; i < static_cast<std::size_t>(bulk.count); ++i) {
        const arl3_rec& r = bulk.items[i];
        const aligned_pair parts = aligned_parts(r);
        ASSERT_FALSE(parts.id.empty()) << r.en;
        ASSERT_FALSE(parts.english.empty()) << r.en;
        ASSERT_EQ(parts.tag, "0'0-0'0") << r.en;
        ASSERT_EQ(r.bg_end, 0) << r.en;
        // "10.0/n/n", n the Bulgarian words.
        ASSERT_TRUE(parts.score.starts_with("10.0/")) << r.en;
        const std::string_view counts = parts.score.substr(5);
        const std::size_t slash = counts.find('/');
        ASSERT_NE(slash, std::string_view::npos) << r.en;
        ASSERT_EQ(counts.substr(0, slash), counts.substr(slash + 1)) << r.en;
        std::string lowered(parts.english);
        for (char& c : lowered)
            c = static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(c)));
        ASSERT_TRUE(sentences.insert(lowered).second) << "each sentence once: " << r.en;
        if (i > 0) {
            ASSERT_LT(compare_nocase(bulk.items[i - 1].en, r.en), 0) << "sorted: " << r.en;
        }
        // The pairs of one catalogue stand together, so that the per-file caps hold per catalogue.
        const std::string_view id = std::string_view(r.en).substr(0, 3);
        if (id != file) {
            ASSERT_TRUE(files_done.insert(std::string(id)).second) << "catalogue split: " << r.en;
            file = id;
        }
    }
    EXPECT_GT(files_done.size(), 50U);
}

// The English sides of bulk table 0 cover the common words: most of the 2,000 most frequent words
// of the English frequency list stand as whole words in a sentence of two words or more.
TEST_F(RealCorpus, TheBulkSentencesHoldTheCommonEnglishWords) {
    load(1);
    std::unordered_set<std::string> seen;
    for (const arl3_rec& r : list_records(cs_glob_bulk[0])) {
        const std::string sentence = aligned_side_text(aligned_parts(r).english, 0);
        if (sentence.find(' ') == std::string::npos) continue;
        std::string word;
        for (const char c : sentence + ' ') {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                (c == '\'' && !word.empty())) {
                word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                continue;
            }
            while (!word.empty() && word.back() == '\'') word.pop_back();
            if (!word.empty()) seen.insert(word);
            word.clear();
        }
    }
    std::ifstream list(SLOVO_EN_FREQUENCY_LIST);
    ASSERT_TRUE(list) << SLOVO_EN_FREQUENCY_LIST;
    int listed = 0;
    int found = 0;
    std::string line;
    while (listed < 2000 && std::getline(list, line)) {
        ++listed;
        found += seen.contains(line.substr(0, line.find(' '))) ? 1 : 0;
    }
    EXPECT_EQ(listed, 2000);
    EXPECT_GE(found, 1200);
    for (const char* word : {"water", "house", "time"}) EXPECT_TRUE(seen.contains(word)) << word;
    std::printf("%d of the 2,000 most frequent English words stand in the bulk sentences\n", found);
    RecordProperty("frequent_words", found);
}

TEST_F(RealCorpus, TheWholeWordSearchFindsACatalogueQuestion) {
    load(1);
    init_ascii_LETTERS_arrays();
    gl_SEARCH_IN_C_WORD = 1;
    platform::MemoryPane pane;
    ASSERT_EQ(search_EN_in_c_word("continue", &pane), 1);
    const std::vector<std::string> lines = test::pane_lines(pane);
    const auto heading = std::find(lines.begin(), lines.end(), "-------- sentence --------");
    ASSERT_NE(heading, lines.end());
    EXPECT_NE(
        std::find(heading, lines.end(), "q11: Do you want to continue? Искате ли да продължите?"),
        lines.end());
}

TEST_F(RealCorpus, TheReversedDictionaryGivesBulgarianWordsTheirEnglish) {
    load(1);
    ASSERT_EQ(OP[OPT_LOAD_B_BULGARIAN_ENGLISH].value, 1);
    const std::string dog = test::cp("куче");
    bool found = false;
    for (const arl_rec& r : list_records(b_glob[LIST_B_BULGARIAN_ENGLISH_UNSORTED]))
        found |=
            std::string_view(r.key) == dog && r.value != nullptr && std::string(r.value) == "dog";
    EXPECT_TRUE(found);
    EXPECT_EQ(b_glob[LIST_B_BULGARIAN_ENGLISH].count,
              b_glob[LIST_B_BULGARIAN_ENGLISH_UNSORTED].count);
}

TEST_F(RealCorpus, ANormalAndAMaintainerStartLoadTheSameEntries) {
    const std::array<std::int32_t, C_GLOB_CT> normal = set_counts(1);
    const std::vector<std::int32_t> normal_pairs = sentence_counts();
    const std::array<std::int32_t, C_GLOB_CT> maintainer = set_counts(0);
    EXPECT_EQ(normal, maintainer);
    EXPECT_EQ(normal_pairs, sentence_counts());
    std::int64_t entries = 0;
    for (const std::int32_t n : normal) entries += n;
    EXPECT_GT(entries, 10'000) << "the dictionary fills the sets";
}

class RealCorpusCheck : public test::RealStartTest {};

TEST_F(RealCorpusCheck, TheMissingListLeavesOutTheWordsTheCorpusHolds) {
    gl_PARSE_LATIN_WORDS = 1;
    gl_ENGLIST_ALL = 1;
    gl_ENGLIST_MISSING_MACHINE = 1;
    platform::Window window;
    platform::MemoryPane source{&window, 1171};
    platform::MemoryPane report{&window, 1170};
    hBigReRight = &source;
    source.set_text(u"Кучето се казва dog, а котката qwzxv.");
    std::string buffer;
    translate_text(&source, &report, nullptr, buffer, 0, nullptr, nullptr, 0, "",
                   check_windows{.source = check_source::text_pane});
    const std::string text = test::u8(report.text());
    EXPECT_NE(text.find("qwzxv"), std::string::npos) << text;
    EXPECT_EQ(text.find("dog"), std::string::npos) << text;
}

}  // namespace
