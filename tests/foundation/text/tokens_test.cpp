// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/tokens.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/text/char_tables.h"
#include "foundation/base/options.h"
#include "foundation/text/state.h"
#include "platform/fatal.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/options.h"
#include "tests/support/resident_pages.h"
#include "tests/support/token_filler.h"

namespace {

using test::cp;
using test::resident_pages_inside;
using test::set_option;

// Rewinds the array and fills it with the text, as a filler does.
void fill(sen_array& a, std::string_view text, std::int32_t start = 0) {
    sen_rewind(a);
    test::put_text(a, text, start);
}

// n tokens: the word n times, a blank between.
std::string words(int n, std::string_view word = "w") {
    std::string text;
    for (int k = 0; k < n; ++k) (text += k ? " " : "") += word;
    return text;
}

bool is_empty_record(const sen_rec& r) { return r.word == glZero && r.sep == glZero; }

class TokenArrays : public test::StateTest<reset_text_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        set_option("MAX_WORDS_IN_FILE", 5'000);
    }

    // Runs the call, which must end the program with the "MAX_WORDS_IN_FILE" box naming max.
    template <typename Call>
    void expect_max_words_exit(Call call, int max) {
        try {
            call();
            FAIL() << "the program should have ended";
        } catch (const platform::FatalExit& e) {
            EXPECT_EQ(e.code, -1);
        }
        ASSERT_EQ(boxes().size(), 1u);
        test::expect_error_box(boxes()[0],
                               u"The option \"MAX_WORDS_IN_FILE\" (" +
                                   test::u16(std::to_string(max)) +
                                   u") is not big enough. Put a bigger value in settings.txt and "
                                   u"try again. Now exiting...\r\n",
                               nullptr);
    }
};

TEST_F(TokenArrays, TextComesBackFromSeparatorsAndWords) {
    std::ifstream in("fixtures/text/paragraph.txt", std::ios::binary);
    ASSERT_TRUE(in) << "run from tests/foundation/text";
    const std::string text = cp(std::string(std::istreambuf_iterator<char>(in), {}));
    for (sen_array* a : {&sen_small, &sen_right, &sen_bulgarian}) {
        smake();
        smakeR();
        smake2();
        fill(*a, text, 100);
        std::string back;
        for (const sen_rec* r = a->floor; r != a->nd; ++r) {
            back += r->sep;
            if (*r->word != '\0') {
                const auto at = static_cast<std::size_t>(r->offset - 100);
                EXPECT_EQ(text.substr(at, std::strlen(r->word)), r->word);
            }
            back += r->word;
        }
        EXPECT_EQ(back, text);
        // The text ends in quotes, blanks and a line break: a last token with an empty word
        // holds them.
        const sen_rec& last = a->nd[-1];
        EXPECT_EQ(last.word, glZero);
        EXPECT_EQ(std::string(last.sep), cp("“…  \r\n"));
        EXPECT_EQ(a->nd->offset, 100 + static_cast<std::int32_t>(text.size()));
    }
    EXPECT_EQ(sen_ndR, sen_right.nd);
    EXPECT_EQ(malsen1, sen_small.words);
}

TEST_F(TokenArrays, EmptyTextYieldsOnlyTheEnd) {
    smake();
    smakeR();
    fill(sen_small, "", 7);
    ASSERT_EQ(sen_nd, sen_floor);
    for (std::size_t i = 0; i <= SEN_SMALL_FOLLOWERS; ++i) {
        EXPECT_TRUE(is_empty_record(sen_floor[i]));
        EXPECT_EQ(sen_floor[i].offset, 7);
    }
    fill(sen_right, "", 3);
    ASSERT_EQ(sen_ndR, sen_floorR);
    for (std::size_t i = 0; i <= SEN_LARGE_FOLLOWERS; ++i)
        EXPECT_TRUE(is_empty_record(sen_floorR[i]));
    EXPECT_EQ(sen_floorR[SEN_LARGE_FOLLOWERS].offset, 3);
    smake2();
    fill(sen_bulgarian, "", 5);
    ASSERT_EQ(sen_nd2, sen_floor2);
    for (std::size_t i = 0; i <= SEN_LARGE_FOLLOWERS; ++i)
        EXPECT_TRUE(is_empty_record(sen_floor2[i]));
    EXPECT_EQ(sen_floor2[SEN_LARGE_FOLLOWERS].offset, 5);
}

TEST_F(TokenArrays, WordsAndSeparatorsAreCutTo511ButTheWordsLengthIsKept) {
    smake();
    fill(sen_small, std::string(600, ' ') + std::string(600, 'a') + " b");
    ASSERT_EQ(sen_nd - sen_floor, 2);
    EXPECT_EQ(std::string(sen_floor[0].sep), std::string(SEN_CUT, ' '));
    EXPECT_EQ(std::string(sen_floor[0].word), std::string(SEN_CUT, 'a'));
    EXPECT_EQ(sen_floor[0].offset, 600);
    EXPECT_EQ(sen_word_length(sen_floor[0]), 600);
    EXPECT_STREQ(sen_floor[1].word, "b");
    EXPECT_EQ(sen_floor[1].offset, 1201);
    EXPECT_EQ(sen_word_length(sen_floor[1]), 1);
}

// A record keeps a word's whole length up to 4,094 itself; a longer one follows the cut word in
// the heap, where it must neither be lost nor spoil the words stored after it.
TEST_F(TokenArrays, EveryWordsWholeLengthIsKeptHoweverLongTheWord) {
    smake();
    smakeR();
    for (const std::size_t length : {std::size_t{1}, SEN_CUT, SEN_CUT + 1, std::size_t{4'094},
                                     std::size_t{4'095}, std::size_t{70'000}}) {
        SCOPED_TRACE(length);
        const std::string text =
            "a " + std::string(length, 'w') + " b " + std::string(length, 'x') + " c";
        for (sen_array* a : {&sen_small, &sen_right}) {
            fill(*a, text);
            ASSERT_EQ(a->nd - a->floor, 5);
            const std::int32_t whole = static_cast<std::int32_t>(length);
            const std::int32_t lengths[] = {1, whole, 1, whole, 1};
            for (int i = 0; i < 5; ++i) EXPECT_EQ(sen_word_length(a->floor[i]), lengths[i]) << i;
            EXPECT_EQ(sen_word(a->floor[1]), std::string(std::min(length, SEN_CUT), 'w'));
            EXPECT_EQ(sen_word(a->floor[2]), "b");
            EXPECT_EQ(a->floor[3].offset, 5 + whole);
            EXPECT_EQ(sen_word(a->floor[4]), "c");
        }
    }
    // A record made by hand has no length; a word pointed elsewhere brings its size along.
    sen_rec by_hand{"word", " ", 0};
    EXPECT_EQ(sen_word_length(by_hand), 0);
    sen_set_word(by_hand, "other");
    EXPECT_EQ(sen_word(by_hand), "other");
    const std::string too_long(2'000, 'z');
    sen_set_word(by_hand, too_long.c_str());
    EXPECT_EQ(sen_word(by_hand), too_long);
}

// The views of a record answer as its strings do: cut words, empty ones, a NUL inside the text, and
// records made by hand, which carry no sizes.
TEST_F(TokenArrays, TheViewsOfARecordAreItsStrings) {
    smake();
    const std::string text = std::string(600, 'a') + std::string(", b\0c  d", 8);
    fill(sen_small, text);
    ASSERT_GE(sen_nd - sen_floor, 2);
    for (const sen_rec* r = sen_floor; r <= sen_nd; ++r) {
        SCOPED_TRACE(r - sen_floor);
        EXPECT_EQ(sen_word(*r), std::string_view(r->word));
        EXPECT_EQ(sen_sep(*r), std::string_view(r->sep));
    }
    EXPECT_EQ(sen_word(sen_floor[0]).size(), SEN_CUT);
    const sen_rec by_hand{"word", ", ", 0};
    EXPECT_EQ(sen_word(by_hand), "word");
    EXPECT_EQ(sen_sep(by_hand), ", ");
    EXPECT_EQ(sen_word(SEN_EMPTY_RECORD), "");
}

TEST_F(TokenArrays, SmallArrayStopsAtItsLimits) {
    smake();
    const struct {
        const char* name;
        std::string text;
        std::ptrdiff_t stored;
    } cases[] = {
        {"2,000 tokens fit", words(2'000), 2'000},
        {"the 2,001st token is left out", words(2'001), 2'000},
        {"the 2,001st and every later one", words(2'500), 2'000},
        // 155 words of 512 bytes fill 79,360 bytes, not more: the 156th still fits, exactly.
        {"word heap", words(160, std::string(SEN_CUT, 'a')), 156},
        // 124 separators fill 63,488 bytes, 125 fill 64,000, more than 63,999.
        {"separator heap",
         [] {
             std::string t;
             for (int k = 0; k < 130; ++k) t += std::string(SEN_CUT, ' ') + "w";
             return t;
         }(),
         125},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill(sen_small, c.text);
        ASSERT_EQ(sen_nd - sen_floor, c.stored);
        for (std::size_t i = 0; i <= SEN_SMALL_FOLLOWERS; ++i)
            EXPECT_TRUE(is_empty_record(sen_nd[i]));
        EXPECT_LE(static_cast<std::size_t>(malsen1_offset - malsen1), SEN_SMALL_WORD_HEAP);
        EXPECT_LE(static_cast<std::size_t>(malsen1c_offset - malsen1c), SEN_SMALL_SEP_HEAP);
    }
    EXPECT_TRUE(platform::memory_backend().boxes().empty());
}

TEST_F(TokenArrays, RightPaneSentinelsStayAndCanBeRead) {
    smakeR();
    sen_rec* const floor = sen_floorR;
    EXPECT_EQ(floor - sen_right.block, static_cast<std::ptrdiff_t>(SEN_LEADING_SENTINELS));
    fill(sen_right, words(50));
    ASSERT_EQ(sen_ndR - sen_floorR, 50);
    // A reader may look 1,024 records before the first token and 1,023 past the end record.
    for (std::size_t i = 1; i <= SEN_LEADING_SENTINELS; ++i)
        EXPECT_TRUE(is_empty_record(floor[-static_cast<std::ptrdiff_t>(i)]));
    for (std::size_t i = 0; i <= SEN_LARGE_FOLLOWERS; ++i) EXPECT_TRUE(is_empty_record(sen_ndR[i]));

    smakeR();  // the text window resets its panes
    EXPECT_EQ(sen_floorR, floor);
    EXPECT_EQ(sen_ndR, floor);
    EXPECT_EQ(malsenR_offset, malsenR);
    EXPECT_EQ(malsenRc_offset, malsenRc);
    for (std::size_t i = 1; i <= SEN_LEADING_SENTINELS; ++i)
        EXPECT_TRUE(is_empty_record(floor[-static_cast<std::ptrdiff_t>(i)]));
}

TEST_F(TokenArrays, MakersMakeOnce) {
    smakeS();
    sen_rec* const subtitle = sen_floorS;
    smakeS();
    EXPECT_EQ(sen_floorS, subtitle);
    EXPECT_EQ(sen_ndS, sen_floorS);
    EXPECT_EQ(sen_subtitle.records, 5'000u);

    smake();
    fill(sen_small, "a b");
    sen_rec* const small = sen_floor;
    smake();
    EXPECT_EQ(sen_floor, small);
    EXPECT_EQ(sen_nd, sen_floor);
    EXPECT_EQ(malsen1_offset, malsen1);
}

TEST_F(TokenArrays, TheBulgarianTextArrayEndsTheProgramAtItsTokenLimit) {
    const int max = 1'040;
    const int limit = max - 1'025;
    set_option("MAX_WORDS_IN_FILE", max);
    smake2();
    fill(sen_bulgarian, words(limit - 1));
    EXPECT_EQ(sen_nd2 - sen_floor2, limit - 1);
    EXPECT_TRUE(boxes().empty());
    expect_max_words_exit([&] { fill(sen_bulgarian, words(limit)); }, max);
    EXPECT_EQ(sen_nd2 - sen_floor2, limit);
}

// A full right-pane array used to end the program, and the user's unsaved text with it.
TEST_F(TokenArrays, TheRightPaneArrayRefusesTokensPastItsLimitAndTheProgramGoesOn) {
    set_option("MAX_WORDS_IN_FILE", 5'000);
    smakeR();
    const int limit = 5'000 - 2'048;
    for (int i = 0; i < limit; ++i) EXPECT_TRUE(sen_put(sen_right, " ", "w", i));
    EXPECT_FALSE(sen_put(sen_right, " ", "w", limit));
    EXPECT_TRUE(sen_put(sen_right, "", "", limit));
    sen_end_text(sen_right, limit);
    EXPECT_EQ(sen_ndR - sen_floorR, limit);
    // The end record and its followers fill the array to its last record.
    EXPECT_EQ(sen_ndR + SEN_LARGE_FOLLOWERS, sen_right.block + sen_right.records - 1);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TokenArrays, LargeArraysRefuseAMaxTooSmallForTheirSentinels) {
    set_option("MAX_WORDS_IN_FILE", 2'048);
    expect_max_words_exit([] { smakeR(); }, 2'048);
    platform::memory_backend().reset();
    set_option("MAX_WORDS_IN_FILE", 1'025);
    expect_max_words_exit([] { smake2(); }, 1'025);
    platform::memory_backend().reset();
    set_option("MAX_WORDS_IN_FILE", 1'026);
    smake2();
    fill(sen_bulgarian, "");
    EXPECT_EQ(sen_nd2, sen_floor2);
}

TEST_F(TokenArrays, LongWordsFillingAHeapAreRefusedInsteadOfOverrunningIt) {
    // 10,000 records take 7,952 tokens, but the word heap (1,118,576 bytes) only about 2,185
    // words of 511 letters.
    set_option("MAX_WORDS_IN_FILE", 10'000);
    smakeR();
    fill(sen_right, words(3'000, std::string(600, 'a')));
    const auto stored = static_cast<std::size_t>(sen_ndR - sen_floorR);
    EXPECT_GT(stored, 2'000u);
    EXPECT_LT(stored, 3'000u);
    EXPECT_LE(static_cast<std::size_t>(malsenR_offset - malsenR), sen_right.words_size);
    EXPECT_TRUE(boxes().empty());
}

// The pages a long text wrote stayed taken through every shorter text checked after it: the
// right-pane array kept the memory of the longest text of the run.
TEST_F(TokenArrays, AShorterTextGivesBackThePagesALongerOneWrotePastIt) {
    set_option("MAX_WORDS_IN_FILE", 200'000);
    smakeR();
    fill(sen_right, words(150'000, "word"));
    ASSERT_EQ(sen_ndR - sen_floorR, 150'000);
    const sen_rec* const past_short = sen_floorR + 3 + SEN_LARGE_FOLLOWERS + 1;
    const std::size_t past_bytes =
        static_cast<std::size_t>(sen_right.block + sen_right.records - past_short) *
        sizeof(sen_rec);
    ASSERT_GT(resident_pages_inside(past_short, past_bytes), 100u);
    fill(sen_right, "one two three");
    EXPECT_EQ(resident_pages_inside(past_short, past_bytes), 0u);
    EXPECT_EQ(resident_pages_inside(
                  malsenR_offset,
                  sen_right.words_size - static_cast<std::size_t>(malsenR_offset - malsenR)),
              0u);
    // The short text and its end read as they were written.
    ASSERT_EQ(sen_ndR - sen_floorR, 3);
    EXPECT_EQ(sen_word(sen_floorR[0]), "one");
    EXPECT_EQ(sen_word(sen_floorR[2]), "three");
    EXPECT_EQ(sen_sep(sen_floorR[2]), " ");
    for (std::size_t i = 0; i <= SEN_LARGE_FOLLOWERS; ++i)
        EXPECT_TRUE(is_empty_record(sen_ndR[i])) << i;
    // A long text again fills the pages given back.
    fill(sen_right, words(150'000, "word"));
    EXPECT_EQ(sen_ndR - sen_floorR, 150'000);
    EXPECT_EQ(sen_word(sen_ndR[-1]), "word");
}

}  // namespace
