// SPDX-License-Identifier: GPL-2.0-or-later
// What the aligner makes of an anchor's best window: its state character, its score colour, the
// bucket files its line goes into and the line itself.
#include "corpus/alignment_results.h"
#include "foundation/store/builtin_tables.h"
#include "tests/corpus/corpus_marks.h"
#include "tests/corpus/mini_catalogue.h"

#include <string>
#include <vector>

namespace {

using Files = std::vector<std::string_view>;

// A score that equals a quarter of the window counts as reaching it: for a window of 12 the limit
// is 12 / 4 = 3.0, so 3.0 passes and 2.9 does not. The run is judged separately. A run of 16 turns
// ' ' into '+' and '-' into '?', while 15 leaves '-' as it is.
TEST(AlignmentResults, TheStateComesFromTheScoreAgainstAQuarterOfTheWindowAndTheRun) {
    struct row {
        double s;
        int w;
        int run;
        char state;
    };
    for (const row& r : {row{3.0, 12, 0, ' '}, row{2.9, 12, 0, '-'}, row{2.9, 12, 16, '?'},
                         row{3.0, 12, 16, '+'}, row{2.9, 12, 15, '-'}}) {
        SCOPED_TRACE(std::to_string(r.s) + " " + std::to_string(r.run));
        EXPECT_EQ(anchor_state(r.s, r.w, r.run), r.state);
    }
}

// The first two rows have a window of 24, whose quarter is 6, so 3.9 and 5.0 both fall short and
// still get different colours. The other rows have a window of 12 and are past its quarter of 3.
// The pairs 9.0 and 9.05, and 14.9 and 15.0, stand on either side of a limit.
TEST(AlignmentResults, TheScoreColourTakesTheFirstRowThatHolds) {
    struct row {
        double s;
        int w;
        std::uint32_t colour;
    };
    for (const row& r : {row{3.9, 24, 0x2A00FF}, row{5.0, 24, 0x557FFF}, row{7.4, 12, 0xFF55FF},
                         row{9.0, 12, 0xFF2AAA}, row{9.05, 12, 0x20C000}, row{14.9, 12, 0x319F71},
                         row{15.0, 12, 0xFF9800}}) {
        SCOPED_TRACE(r.s);
        EXPECT_EQ(score_colour(r.s, r.w), r.colour);
    }
}

class Buckets : public test::MiniCatalogue {};

TEST_F(Buckets, TheScoreAndTheRanksOfTheEnglishWindowChooseTheFiles) {
    rank("the", "1");
    rank("theory", "8500");
    rank("zymurgy", "75000");
    // The word with rank 1 adds no file by rank, so the next three checks show what the score does
    // by itself.
    const window_ranks none = ranks_of(std::vector<std::string_view>{"the"});
    EXPECT_EQ(bucket_files(9.0, 40, none), (Files{"csb__ALL", "csb_11_(9_end)"}));
    EXPECT_EQ(bucket_files(8.9, 40, none), (Files{"csb__ALL"}));
    // With W at 40 the good file needs 40 / 4 = 10. That is why 14.0 gets it and 9.0 above does
    // not.
    EXPECT_EQ(bucket_files(14.0, 40, none), (Files{"csb__ALL", "csb_11_(9_end)", "csb__(12_end)",
                                                   "csb__(14_end)", "csb_15_(good_end)"}));
    // One unlisted hyphenated word at a score of 4: the good file only at a quarter of W.
    const window_ranks hyphen = ranks_of(std::vector<std::string_view>{"the", "well-known"});
    // A quarter of 20 is 5, which a score of 4.0 misses. With W at 16 below, the quarter is
    // exactly 4 and the good file joins.
    EXPECT_EQ(bucket_files(4.0, 20, hyphen), (Files{"csb__ALL", "csb__zNorank_hyphen_(4plus)"}));
    EXPECT_EQ(bucket_files(4.0, 16, hyphen),
              (Files{"csb__ALL", "csb_15_(good_end)", "csb__zNorank_hyphen_(4plus)"}));
    // Just under 4 the hyphen file goes too, and the line is left with the file that takes
    // everything here.
    EXPECT_EQ(bucket_files(3.9, 40, hyphen), (Files{"csb__ALL"}));
    // Digits or quotes keep an unlisted word out of those files.
    const window_ranks marked = ranks_of(std::vector<std::string_view>{"x-2", "\x84well\x93"});
    EXPECT_EQ(bucket_files(5.0, 40, marked), (Files{"csb__ALL"}));
    const window_ranks rare = ranks_of(std::vector<std::string_view>{"theory", "zymurgy"});
    // The files of both words are joined in one list, whose order is compared as well. The check
    // below, with the first word alone, shows that csb__z08_09_(4plus) does not depend on the
    // second word.
    EXPECT_EQ(bucket_files(4.0, 40, rare),
              (Files{"csb__ALL", "csb__y70_end_(0plus)", "csb__z08_09_(4plus)",
                     "csb__z28_end_(4plus)", "csb__z40_end_(4plus)", "csb__z50_end_(4plus)",
                     "csb__z57_end_(4plus)", "csb__z70_end_(4plus)"}));
    EXPECT_EQ(bucket_files(10.0, 40, ranks_of(std::vector<std::string_view>{"theory"})),
              (Files{"csb__ALL", "csb_11_(9_end)", "csb_15_(good_end)", "csb__z08_09_(4plus)",
                     "csb__08_09"}));
}

TEST(AlignmentResults, TheBucketLineBeginsWithTheFileIndexAndTheAnchorInHexadecimal) {
    // Both numbers are padded with zeros to three hexadecimal digits: 1 becomes 001 and 26 becomes
    // 01a.
    EXPECT_EQ(bucket_line(1, 26, "The^_cat", "9.0/3/12 котка", "1'0-0'2"),
              "001.01a_The^_cat 9.0/3/12 котка 1'0-0'2\r\n");
    const std::string long_side(3'000, 'x');
    const std::string line = bucket_line(4'096, 1, "k", long_side, "0'0-0'0");
    // Three digits are a minimum width: 4096 is 1000 in hexadecimal and keeps its four digits.
    EXPECT_EQ(line.substr(0, 11), "1000.001_k ");
    // The limit leaves out the line end, hence the 2 for "\r\n". The 3,000 letters use up the
    // room, so the last argument is lost and the line still ends properly.
    EXPECT_EQ(line.size(), BUCKET_LINE_MAX + 2);
    EXPECT_TRUE(line.ends_with("x\r\n"));
}

class AlignedSides : public test::MiniCatalogue {
protected:
    void SetUp() override {
        MiniCatalogue::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        sort_fixed_lists();
    }
    // The span borrows the records of t, so t has to outlive it.
    static std::span<const sen_rec> tokens(const test::marked_text& t) {
        return {t.first(), static_cast<std::size_t>(t.end() - t.first())};
    }
    // The window runs from first to last, both included and counted from 0 over the tokens of the
    // text. The distances to the sentence edges are written only through pointers that are not
    // null.
    static std::string english(std::string_view text, std::ptrdiff_t first, std::ptrdiff_t last,
                               int* left = nullptr, int* right = nullptr) {
        const test::marked_text t(text);
        const aligned_side side = english_side(tokens(t), first, last);
        if (left != nullptr) *left = side.left;
        if (right != nullptr) *right = side.right;
        return test::u8_of_cp(side.text);
    }
};

TEST_F(AlignedSides, ArticlesBetweenTheWindowAndTheSentenceEdgeAreWrittenWithACaret) {
    int left = -1;
    int right = -1;
    // Tokens 3 and 4 are "old man", and the one word between them and the sentence start is an
    // article. It is therefore written out, and the distance is 1.
    EXPECT_EQ(english("He left. The old man sat down", 3, 4, &left, &right), "The^ old man…");
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);  // too near the end to look
    // Another word before the window in its sentence: only the distance.
    EXPECT_EQ(english("He left. An old man sat down here now", 4, 5, &left), "man sat…");
    EXPECT_EQ(left, 2);
    // On the right the caret stands before the article, and the sentence's full stop follows in
    // place of the ellipsis.
    EXPECT_EQ(english("We sat in the. Then we left now", 0, 2, &left, &right), "We sat in ^the.");
    EXPECT_EQ(right, 1);
    EXPECT_EQ(english("We sat in a big. Then we left now", 0, 2, &left, &right), "We sat in…");
    EXPECT_EQ(right, 2);
    EXPECT_EQ(english("We sat, then we left now and then", 0, 1), "We sat,");
    // Line ends and tabs inside the window become visible signs, so the side stays on one line.
    EXPECT_EQ(english("one\rtwo\tthree four five six", 0, 2), "one·two›three…");
}

TEST_F(AlignedSides, TheBulgarianSideBeginsWithTheScoreAndTakesShortWordsAsContext) {
    const test::marked_text t("Той дойде. Но аз не го видях и тръгнах към къщи.");
    // The window starts at token 4 and has 2 words, "не го". The two words before it in the
    // sentence come first, closed by a caret, and give the left distance of 2. The score is
    // rounded to one decimal, so 9.05 is written as 9.1.
    const aligned_side side = bulgarian_side(tokens(t), 4, 2, 9.05, 2);
    EXPECT_EQ(test::u8_of_cp(side.text), "9.1/2/2 Но аз^ не го…");
    EXPECT_EQ(side.left, 2);
    // A window of no words still gives the numbers and the blank after them.
    EXPECT_EQ(test::u8_of_cp(bulgarian_side(tokens(t), 0, 0, 0.0, 0).text), "0.0/0/0 ");
}

TEST_F(AlignedSides, ALongSideIsCutAfterAWholeWord) {
    std::string text;
    for (int i = 0; i < 600; ++i) text += "word ";
    const test::marked_text t(text);
    // The window holds 591 words, 2,954 characters with the blanks between them.
    const aligned_side side = english_side(tokens(t), 0, 590);
    EXPECT_LE(side.text.size(), ALIGNED_SIDE_MAX);
    // The cut leaves neither part of a word nor a blank at the end.
    EXPECT_TRUE(side.text.ends_with("word"));
    const aligned_side bg = bulgarian_side(tokens(t), 0, 590, 1.0, 1);
    EXPECT_LE(bg.text.size(), ALIGNED_SIDE_MAX);
}

}  // namespace
