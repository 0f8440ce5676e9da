// SPDX-License-Identifier: GPL-2.0-or-later
#include "grammar/context_snippet.h"

#include "foundation/store/word_store.h"
#include "foundation/text/token_context.h"
#include "tests/stress/context/conc_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using test::cp;
using test::u8_of_cp;

class ContextSnippet : public test::ConcTest {
protected:
    void SetUp() override {
        ConcTest::SetUp();
        lists_.put(LIST_B_BULGARIAN_192_VERB, {{"в", "в"}});
        lists_.put(LIST_B_STR_VERB_FORBIDDEN, {{"окова", "ок`ова"}});
        lists_.put(LIST_B_STR_AUTO_DA, {{"пише", "п`ише"}});
    }

    // The snippet of token t of the UTF-8 text, in UTF-8.
    static std::string snippet(const char* text, std::ptrdiff_t t, int flag = 0) {
        put(sen_right, text);
        std::string out = "old";
        EXPECT_EQ(get_context_string_UNFIXED({&sen_right, t}, out, flag), 1) << text;
        return u8_of_cp(out);
    }
};

TEST_F(ContextSnippet, NarrowWindowWhereTheWordReadsOtherwise) {
    // No sentence ends: the narrow window takes 4 back and 4 on, the normal one 9 and 7.
    EXPECT_EQ(snippet("a1 a2 a3 a4 a5 a6 a7 a8 a9 в окова b1 b2 b3 b4 b5 b6 b7 b8", 10),
              "a7 a8 a9 в окова b1 b2 b3 b4");
    EXPECT_EQ(snippet("a1 a2 a3 a4 a5 a6 a7 a8 a9 да пише b1 b2 b3 b4 b5 b6 b7 b8", 10),
              "a7 a8 a9 да пише b1 b2 b3 b4");
    EXPECT_EQ(snippet("a1 a2 a3 a4 a5 a6 a7 a8 a9 на окова b1 b2 b3 b4 b5 b6 b7 b8", 10),
              "a2 a3 a4 a5 a6 a7 a8 a9 на окова b1 b2 b3 b4 b5 b6 b7");
    // A comma before the word and a blank before the one before: still narrow; the first token
    // never is.
    EXPECT_EQ(snippet("a1 a2 a3 a4 a5 a6 a7 a8 a9 в, окова b1 b2 b3 b4 b5 b6 b7 b8", 10),
              "a7 a8 a9 в, окова b1 b2 b3 b4");
}

TEST_F(ContextSnippet, TrimmedToThreeSentenceEndsEachWay) {
    EXPECT_EQ(snippet("w0 w1 w2 w3 w4 w5 w6 w7. S8 x9. S10 x11. S12 x13. S14 x15. S16 x17. S18 "
                      "x19 x20 x21 x22 x23 x24",
                      12),
              "w4 w5 w6 w7. S8 x9. S10 x11. S12 x13. S14 x15. S16 x17.");
}

TEST_F(ContextSnippet, FirstSeparatorAndClosing) {
    // The window falls back to 9 tokens back and 7 on; of the first separator only an opening
    // quote or a blank, dash and blank stays, and the next separator closes the line up to its
    // first blank.
    EXPECT_EQ(snippet("a0 a1 a2 „a3 a4 a5 a6 a7 a8 a9 a10 a11 a12 b1 b2 b3 b4 b5 b6 b7, b8 b9", 12),
              "„a3 a4 a5 a6 a7 a8 a9 a10 a11 a12 b1 b2 b3 b4 b5 b6 b7,");
    EXPECT_EQ(snippet("a0 a1 a2 — a3 a4 a5 a6 a7 a8 a9 a10 a11 a12 b1 b2 b3 b4 b5 b6 b7 — b8", 12),
              " — a3 a4 a5 a6 a7 a8 a9 a10 a11 a12 b1 b2 b3 b4 b5 b6 b7 —");
    EXPECT_EQ(snippet("a0 a1 a2, a3 a4 a5 a6 a7 a8 a9 a10 a11 a12 b1 b2 b3 b4 b5 b6 b7 b8", 12),
              "a3 a4 a5 a6 a7 a8 a9 a10 a11 a12 b1 b2 b3 b4 b5 b6 b7");
}

TEST_F(ContextSnippet, FlagsOnlyWhenAskedAndNeverLongerThanTheBuffer) {
    snippet("a1 a2 a3", 1);
    EXPECT_TRUE(std::none_of(pocket2.begin(), pocket2.end(), [](auto f) { return f != 0; }));
    snippet("a1 a2 a3", 1, 1);
    ASSERT_GE(pocket2.size(), sen_right.records);
    // The end record is written too, as an empty word.
    EXPECT_EQ(std::count(pocket2.begin(), pocket2.end(), 1), 4);
    EXPECT_EQ(pocket2[0], 1);
    EXPECT_EQ(pocket2[2], 1);

    std::string text;
    for (int i = 0; i < 20; ++i)
        text += std::string(i == 0 ? "" : "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t") + std::string(38, 'x') +
                "q";
    put(sen_right, text);
    std::string out;
    EXPECT_EQ(get_context_string_UNFIXED({&sen_right, 10}, out, 0), 1);
    EXPECT_LE(out.size(), CONTEXT_STRING_SIZE - 1);
    EXPECT_EQ(get_context_string_UNFIXED({&sen_small, 0}, out, 0), -1);
    EXPECT_TRUE(out.empty());
}

}  // namespace
