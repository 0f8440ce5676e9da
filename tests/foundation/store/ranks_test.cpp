// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/ranks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/run_state.h"
#include "platform/program_windows.h"
#include "foundation/store/state.h"
#include "platform/memory_backend.h"
#include "foundation/store/word_store.h"
#include "tests/support/literals.h"

namespace {

// A sorted list that owns its strings, standing in for a loaded one.
class TestList {
public:
    TestList(std::initializer_list<std::pair<const char*, std::optional<const char*>>> lines) {
        for (const auto& [key, value] : lines) {
            keys_.push_back(test::cp(key));
            values_.push_back(value ? std::optional(test::cp(*value)) : std::nullopt);
        }
        // The pointers are taken in a second pass, once both vectors are full: a push_back that
        // reallocates moves the strings, and the text of a short string moves with it.
        for (std::size_t i = 0; i < keys_.size(); ++i)
            records_.push_back({keys_[i].c_str(), values_[i] ? values_[i]->c_str() : nullptr});
        // The entries may be given in any order. Sorting moves the pointer pairs and leaves the
        // strings where they are.
        std::stable_sort(records_.begin(), records_.end(), sort_less<cmp_alpha2>{});
    }
    template <class Desc>
    void install(Desc& d) {
        // The descriptor borrows the records, so the TestList has to outlive every lookup made
        // through it. An empty list installs a null pointer with a count of 0.
        d.items = records_.empty() ? nullptr : records_.data();
        d.count = static_cast<std::int32_t>(records_.size());
    }

private:
    // records_ points into these two vectors. They must not change after construction, and a copy
    // of the object would still point at the strings of the original.
    std::vector<std::string> keys_;
    std::vector<std::optional<std::string>> values_;
    std::vector<arl_rec> records_;
};

class Ranks : public testing::Test {
protected:
    void SetUp() override {
        // Emptied first, so that the four lists installed next are the only ones a lookup can
        // find.
        reset_store_state();
        corpus_.install(b_glob[LIST_B_BULGARIAN_CORPUS]);
        main_.install(b_glob[LIST_B_BULGARIAN]);
        english_.install(m_glob[LIST_WL_ENGLISH]);
        english_corpus_.install(b_glob[LIST_B_CORPUS]);
    }
    // Runs while the lists are still alive, as members are destroyed after TearDown, so the global
    // descriptors do not keep pointers to freed records.
    void TearDown() override { reset_store_state(); }

    TestList corpus_{
        {"дума", "250"}, {"слово", std::nullopt}, {"книга", "12 и още"}, {"нищо", "абв"}};
    TestList main_{
        {"дума", "4000"}, {"често", "1"}, {"рядко", "5000"}, {"без", std::nullopt}, {"нула", "0"}};
    TestList english_{{"the", "1"},
                      {"quokka", std::nullopt},
                      {"long", "0123456789012345678901234567890123456789"},
                      {"word", "(rare)"}};
    TestList english_corpus_{{"the", "22761659 3"},
                             {"rebecca", "9300 2045"},
                             {"bare", std::nullopt},
                             {"single", "17"},
                             {"three", "1 2 345"}};
};

TEST_F(Ranks, BulgarianRanks) {
    struct Case {
        const char* word;
        int result;
        const char* text;  // rank5000's out
        int number;        // rank5000Int
        int corpus_result;
        const char* corpus_text;
    };
    // A rank from the main list is 5000 minus its value: 1 gives 4999, 5000 gives 0 and 0 gives
    // 5000. A corpus value is used as it stands, read up to the first character that is no digit,
    // so "12 и още" gives 12 and "абв" gives 0; a corpus key with no value counts as 1. A
    // main-list key with no value gives the number 0, an unknown word -1.
    const Case cases[] = {
        // The corpus count wins whatever the main list says.
        {"дума", 1, "250", 250, 1, "250"}, {"ДУМА", 1, "250", 250, 1, "250"},
        {"слово", 1, "1", 1, 1, "1"},      {"книга", 1, "12", 12, 1, "12"},
        {"нищо", 1, "0", 0, 1, "0"},       {"често", 1, "4999", 4999, 0, ""},
        {"рядко", 1, "0", 0, 0, ""},       {"нула", 1, "5000", 5000, 0, ""},
        {"без", 0, "", 0, 0, ""},          {"липсва", 0, "", -1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Filled beforehand to show that a failed lookup empties the output and does not leave the
        // old text.
        std::string out = "old";
        EXPECT_EQ(rank5000(test::cp(c.word), out), c.result);
        EXPECT_EQ(out, c.text);
        EXPECT_EQ(rank5000Int(test::cp(c.word)), c.number);
        out = "old";
        EXPECT_EQ(rank5000corpus(test::cp(c.word), out), c.corpus_result);
        EXPECT_EQ(out, c.corpus_text);
    }
}

TEST_F(Ranks, EmptyCorpusListGivesNoTextRankButTheNumberStillComesFromTheMainList) {
    // The two functions differ here: the text rank gives up when the corpus list is empty, while
    // the number goes on to the main list.
    b_glob[LIST_B_BULGARIAN_CORPUS].count = 0;
    b_glob[LIST_B_BULGARIAN_CORPUS].items = nullptr;
    std::string out = "old";
    EXPECT_EQ(rank5000(test::cp("често"), out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(rank5000Int(test::cp("често")), 4999);
    // With the corpus gone the main list decides: 5000 - 4000 = 1000, where the full fixture gives
    // 250.
    EXPECT_EQ(rank5000Int(test::cp("дума")), 1000);
    EXPECT_EQ(word_plus_rank_from_corpus(test::cp("дума"), out), 0);
    EXPECT_EQ(out, "");
}

TEST_F(Ranks, WordPlusCorpusRank) {
    std::string out;
    EXPECT_EQ(word_plus_rank_from_corpus(test::cp("Дума"), out), 1);
    // The word comes back as the caller spelled it, although it was looked up without regard to
    // case.
    EXPECT_EQ(out, test::cp("Дума 250 (корпус)"));
    EXPECT_EQ(word_plus_rank_from_corpus(test::cp("слово"), out), 1);
    EXPECT_EQ(out, test::cp("слово 1 (корпус)"));
    EXPECT_EQ(word_plus_rank_from_corpus(test::cp("често"), out), 0);
    EXPECT_EQ(out, "");
}

// The text goes into a 128-byte buffer: a word of 130 letters gives 127 bytes, not an overrun.
TEST_F(Ranks, WordPlusCorpusRankIsCutAt127Bytes) {
    const std::string word(130, 'x');
    TestList corpus{{word.c_str(), "7"}};
    corpus.install(b_glob[LIST_B_BULGARIAN_CORPUS]);
    std::string out;
    EXPECT_EQ(word_plus_rank_from_corpus(word, out), 1);
    // The word alone fills the 127 bytes, so nothing of the rank or its label is left.
    EXPECT_EQ(out, std::string(127, 'x'));
}

TEST_F(Ranks, EnglishRanks) {
    struct Case {
        const char* word;
        const char* text;
        int number;
    };
    // A listed word without a value gives 500000 and an unlisted one 600000, so both sort after
    // real ranks. The 40-digit value is too large for an int and gives the largest one; "(rare)"
    // holds no number and gives 0.
    const Case cases[] = {
        {"the", "1", 1},
        {"The", "1", 1},
        {"quokka", "(rare, no rank)", 500000},
        {"zyzzyva", "(-en)", 600000},
        // The value is shown as it stands, cut to 31 characters; its number is read as C reads it.
        {"long", "0123456789012345678901234567890", 2147483647},
        {"word", "(rare)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string out = "old";
        GetRank(c.word, out);
        EXPECT_EQ(out, c.text);
        EXPECT_EQ(GetRankInt(c.word), c.number);
    }
}

TEST_F(Ranks, EnglishCorpusRankIsTheNumberAfterTheLastBlank) {
    struct Case {
        const char* word;
        int number;
    };
    // A value with no blank, such as "17", has no corpus rank and is treated like a missing value:
    // 500000. In "1 2 345" the number after the last blank is taken: 345.
    const Case cases[] = {
        {"the", 3},         {"Rebecca", 2045}, {"bare", 500000},
        {"single", 500000}, {"three", 345},    {"absent", 600000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(GetCorpusRankInt(c.word), c.number);
    }
}

TEST_F(Ranks, ListsThatWereNotLoadedGiveTheNotListedAnswers) {
    reset_store_state();
    std::string out;
    EXPECT_EQ(rank5000(test::cp("дума"), out), 0);
    EXPECT_EQ(rank5000Int(test::cp("дума")), -1);
    GetRank("the", out);
    EXPECT_EQ(out, "(-en)");
    EXPECT_EQ(GetRankInt("the"), 600000);
    EXPECT_EQ(GetCorpusRankInt("the"), 600000);
}

TEST(NormaliseSentence, KeyFormAndCopy) {
    // In the key form a blank, a single tab and a line break become underscores and byte 0x92
    // becomes a plain apostrophe. The copy keeps tabs and that byte and turns a line break into a
    // blank. After a hyphen the line break vanishes from both. Two tabs in a row leave the whole
    // text unchanged.
    const struct {
        const char* text;
        const char* key;
        const char* copy;
    } cases[] = {
        {"How are\ryou?", "How_are_you?", "How are you?"},
        {"it\x92s\tfine", "it's_fine", "it\x92s\tfine"},
        {"well-\rknown", "well-known", "well-known"},
        {"one\t\ttwo", "one\t\ttwo", "one\t\ttwo"},
        {"don\x92t\tstop now\rplease", "don't_stop_now_please", "don\x92t\tstop now please"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        std::string copy;
        normailize_sentence(text, copy);
        EXPECT_EQ(text, c.key);
        EXPECT_EQ(copy, c.copy);
    }
}

TEST(NormaliseSentence, TheCopyIsCutAndTheDoubleTabBoxShowsOnceARun) {
    // The double-tab case of the table above can show a box and set the flag, so both are cleared
    // before counting.
    platform::memory_backend().reset();
    gl_fg_Poveche_ot_edna_tabulacia = 0;
    platform::Window big;
    platform::text_window() = &big;
    std::string text(3000, 'a');
    std::string copy;
    normailize_sentence(text, copy);
    // The limit applies to the copy alone; the key form keeps its full length.
    EXPECT_EQ(copy.size(), SENTENCE_COPY_MAX);
    EXPECT_EQ(text.size(), 3000U);
    for (int i = 0; i < 2; ++i) {
        text = "a\t\tb";
        normailize_sentence(text, copy);
    }
    const auto& boxes = platform::memory_backend().boxes();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].owner, &big);
    EXPECT_EQ(boxes[0].caption, u"Oops!");
    EXPECT_EQ(boxes[0].text, u"Повече от една табулация! Оправете текста и опитайте пак.");
    // big is a local window: the global pointer must not outlive it.
    platform::text_window() = nullptr;
    gl_fg_Poveche_ot_edna_tabulacia = 0;
    platform::memory_backend().reset();
}

}  // namespace
