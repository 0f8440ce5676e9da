// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/panes/transcription.h"

#include <gtest/gtest.h>

#include <array>

#include "foundation/panes/state.h"
#include "foundation/store/word_store.h"
#include "platform/memory_backend.h"
#include "tests/support/literals.h"

namespace {

// Checks how a transcription in square brackets is taken out of a word's stored value. SetUp fills
// the list LIST_B_EN_BG with nine rows whose text lives in the fixture, and the tests then ask for
// a word and compare both the return code and the output text. In the cases here a usable group
// gives 1, while anything else gives -1 and an empty output. Panes state and recorded message
// boxes are shared between tests, so both are reset around each one.
class Transcription : public ::testing::Test {
protected:
    void SetUp() override {
        reset_panes_state();
        platform::memory_backend().reset();
        values = {test::cp("[B] (брит.) [ˈbɑːθ] баня"),
                  "[AmE] label only",
                  "[] nothing",
                  test::cp("[kæt] котка"),
                  test::cp("[US dæns] танц"),
                  test::cp("[US e ...]"),
                  "no group at all",
                  test::cp("[ɪn"
                           "ˈkrɛdɪbli-very-long-transcription-text] невероятно")};
        // The rows keep pointers into the strings of values, so values has to be filled first and
        // left unchanged while the list is in use.
        items = {{{"bath", values[0].c_str()},
                  {"cab", values[1].c_str()},
                  {"cake", values[2].c_str()},
                  {"cat", values[3].c_str()},
                  {"dance", values[4].c_str()},
                  {"e", values[5].c_str()},
                  {"egg", values[6].c_str()},
                  {"incredibly", values[7].c_str()},
                  {"key", nullptr}}};
        b_glob[LIST_B_EN_BG].items = items.data();
        b_glob[LIST_B_EN_BG].count = static_cast<std::int32_t>(items.size());
    }
    // The list still points into this fixture, which is destroyed after the test, so the panes
    // state must let go of it here.
    void TearDown() override {
        reset_panes_state();
        platform::memory_backend().reset();
    }
    std::array<std::string, 8> values;
    std::array<arl_rec, 9> items{};
};

TEST_F(Transcription, OnlyTheFirstGroupCountsAndLabelsAreNotTranscriptions) {
    const struct {
        const char* word;
        int result;
        std::string out;
    } cases[] = {
        {"CAT", 1, test::cp("[kæt]")},  // found without regard to case
        {"bath", -1, ""},               // the first group is the label [B]
        {"cab", -1, ""},                // [A...] without D or BB is a label
        {"cake", -1, ""},               // an empty group
        {"egg", -1, ""},
        {"key", -1, ""},  // no value
        {"missing", -1, ""},
        {"incredibly", 1, test::cp("[ɪnˈkrɛdɪbli-very-long-transcriptio")},  // cut to 35
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // The old content shows that a lookup returning -1 clears the output instead of leaving it
        // as it was.
        std::string out = "junk";
        EXPECT_EQ(GetTranscription(c.word, out), c.result);
        EXPECT_EQ(out, c.out);
        EXPECT_LE(out.size(), TRANSCRIPTION_MAX);
    }
}

TEST_F(Transcription, FirstOnlySkipsACapitalLabel) {
    std::string out;
    EXPECT_EQ(GetTranscriptionFirstOnly("dance", out), 1);
    EXPECT_EQ(out, test::cp("[dæns]"));
    EXPECT_EQ(GetTranscriptionFirstOnly("cat", out), 1);
    EXPECT_EQ(out, test::cp("[kæt]"));
    EXPECT_TRUE(platform::memory_backend().boxes().empty());
    EXPECT_EQ(GetTranscriptionFirstOnly("e", out), 1);  // one character after the label
    EXPECT_EQ(out, "[e]");
    // The list of boxes was empty before this word, so the one box comes from "e". The assertion
    // also guards the index 0 below.
    ASSERT_EQ(platform::memory_backend().boxes().size(), 1u);
    EXPECT_EQ(platform::memory_backend().boxes()[0].text,
              u"Something is wrong with the transcription: e");
    EXPECT_EQ(GetTranscriptionFirstOnly("bath", out), -1);
    EXPECT_EQ(out, "");
}

TEST_F(Transcription, AnEmptyListGivesNothing) {
    reset_panes_state();
    std::string out = "x";
    EXPECT_EQ(GetTranscription("cat", out), -1);
    EXPECT_EQ(out, "");
}

}  // namespace
