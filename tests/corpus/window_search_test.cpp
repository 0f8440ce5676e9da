// SPDX-License-Identifier: GPL-2.0-or-later
// The aligner's search for the Bulgarian window that best matches an anchor's candidates: the
// range, the scoring of each window by its distinct keys, ties, and the score line.
#include "corpus/anchor_window.h"
#include "corpus/window_search.h"
#include "foundation/state.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test::cp;

// Words as Bulgarian tokens: Latin words and numbers match a candidate set holding them as they
// stand, which needs no morphology.
class BulgarianTokens {
public:
    explicit BulgarianTokens(std::string_view words) {
        std::istringstream in{std::string(words)};
        std::string w;
        std::int32_t at = 0;
        while (in >> w) {
            const std::string& kept = words_.emplace_back(w);
            records_.push_back({kept.c_str(), " ", at});
            at += static_cast<std::int32_t>(kept.size()) + 1;
        }
    }
    std::span<const sen_rec> span() const { return records_; }

private:
    std::deque<std::string> words_;
    std::vector<sen_rec> records_;
};

class WindowSearch : public test::StateTest<reset_foundation_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        sort_fixed_lists();
        set_gmake4_limits();
        settings_.limited = false;
    }
    static void candidates(std::initializer_list<const char*> words) {
        gmake4(SLOT_CANDIDATES);
        for (const char* w : words) PutInG4(SLOT_CANDIDATES, cp(w));
        FinishGmakeAlphaCase4(SLOT_CANDIDATES);
    }
    search_result search(const BulgarianTokens& bg, int length, int mode = 1) {
        search_request r;
        r.length = length;
        r.mode = mode;
        r.relative = 0.5;
        return search_window(bg.span(), r, carry_, settings_);
    }

    search_settings settings_;
    search_carry carry_;
};

TEST_F(WindowSearch, AKeyRepeatedInAWindowCountsOnce) {
    candidates({"alpha", "beta"});
    const BulgarianTokens bg("alpha alpha alpha beta zeta");
    const search_result r = search(bg, 3);
    EXPECT_DOUBLE_EQ(r.best, 2.0);
    EXPECT_EQ(r.best_first, 1);
    EXPECT_EQ(r.matched, 2);
    EXPECT_EQ(score_line(r, 3, "anchor", bg.span(), carry_), "2.0|2/3 anchor  alpha beta ");
}

TEST_F(WindowSearch, EqualWindowsRightAfterTheBestAreCountedAsTiesAndAnEarlierOneWins) {
    candidates({"alpha", "beta"});
    // Windows of two: [alpha beta] at 0 scores 2, then 1, 1, and [alpha beta] again at 4.
    const search_result apart = search(BulgarianTokens("alpha beta zeta zeta alpha beta"), 2);
    EXPECT_EQ(apart.best_first, 0);
    EXPECT_EQ(apart.ties, 0);
    // [alpha beta alpha] scores 2, and so do the two windows after it.
    const search_result adjacent = search(BulgarianTokens("alpha beta alpha beta zeta zeta"), 3);
    EXPECT_DOUBLE_EQ(adjacent.best, 2.0);
    EXPECT_EQ(adjacent.best_first, 0);
    EXPECT_EQ(adjacent.ties, 2);
}

TEST_F(WindowSearch, AZeroScoreAfterAGoodAnchorReportsNoWindow) {
    candidates({"a1", "b2", "c3", "d4", "e5", "f6", "g7", "h8", "i9", "j10"});
    const BulgarianTokens bg("x a1 b2 c3 d4 e5 f6 g7 h8 i9 j10 y z");
    const search_result good = search(bg, 10);
    EXPECT_DOUBLE_EQ(good.best, 10.0);
    EXPECT_TRUE(good.found);
    EXPECT_TRUE(carry_.any_good);
    EXPECT_EQ(carry_.good_first, 1);
    candidates({"nothing"});
    const search_result none = search(bg, 10);
    EXPECT_FALSE(none.found);
    EXPECT_DOUBLE_EQ(none.best, 0.0);
    EXPECT_EQ(score_line(none, 10, "word", bg.span(), carry_), "0.0|0/10 word  ");
    // The good window stays what the narrowed range is predicted from.
    EXPECT_EQ(carry_.good_first, 1);
}

TEST_F(WindowSearch, TheRangeNarrowsOnceAnAnchorScoredAboveNineAndReachesTheLastToken) {
    settings_.limited = true;
    settings_.active = true;
    settings_.range = 100;
    settings_.fast_range = 5;
    settings_.skip_ct = 12;
    search_request r;
    r.relative = 0.5;
    r.length = 10;
    r.expected_step = 7.4;
    search_range wide = range_for(1000, r, carry_, settings_);
    EXPECT_EQ(wide.centre, 500);
    EXPECT_EQ(wide.from, 400);
    EXPECT_EQ(wide.to, 600);
    settings_.active = false;
    wide = range_for(1000, r, carry_, settings_);
    EXPECT_EQ(wide.from, 0);
    EXPECT_EQ(wide.to, 1000);
    carry_.any_good = true;
    carry_.good_first = 980;
    carry_.good_length = 10;
    // predicted = 980 + 10 / 2 + round(7.4) = 992, 5 either side.
    const search_range narrow = range_for(1000, r, carry_, settings_);
    EXPECT_EQ(narrow.from, 987);
    EXPECT_EQ(narrow.to, 997);
    // Near the end the range ends at the text's end.
    carry_.good_first = 990;
    EXPECT_EQ(range_for(1000, r, carry_, settings_).from, 997);
    EXPECT_EQ(range_for(1000, r, carry_, settings_).to, 1000);
    // Two anchors without a good score: e = round(3 x 7.4), extra = 12 x 2 / 6.
    carry_.no_nine_run = 2;
    carry_.good_first = 500;
    const search_range later = range_for(1000, r, carry_, settings_);
    EXPECT_EQ(later.from, 500 + 5 + 22 - 9);
    EXPECT_EQ(later.to, 500 + 5 + 22 + 9);
    // Past 180 / CORPUS_SKIP_CT anchors without one, or on a retry, the range is wide again.
    carry_.no_nine_run = 16;
    EXPECT_EQ(range_for(1000, r, carry_, settings_).from, 0);
    carry_.no_nine_run = 0;
    r.retry = true;
    EXPECT_EQ(range_for(1000, r, carry_, settings_).from, 0);

    // The last token is scanned.
    candidates({"last"});
    const BulgarianTokens bg("a b c d e f g h i j k l m n o last");
    carry_ = {};
    carry_.any_good = true;
    carry_.good_first = 14;
    carry_.good_length = 2;
    settings_.fast_range = 1;
    search_request end;
    end.length = 1;
    end.mode = 0;
    const search_result found = search_window(bg.span(), end, carry_, settings_);
    EXPECT_EQ(found.range.to, 16);
    EXPECT_EQ(found.best_first, 15);
}

TEST_F(WindowSearch, TheScoreLineShowsWeightsOtherThanOne) {
    candidates({"alpha", "beta"});
    const BulgarianTokens bg("alpha zeta beta");
    const search_result r = search(bg, 3);
    carry_.best_ring[static_cast<std::size_t>((carry_.best_k + 1) % 3)].weight = 1.9;
    EXPECT_EQ(score_line(r, 3, "go", bg.span(), carry_), "2.0|2/3 go  alpha1.9 beta ");
}

TEST_F(WindowSearch, TheKeysKeptForARunFindWhatEachScanFindsAfresh) {
    // One run's keys serve scan after scan while the candidate set changes under them, a key
    // comes in another case, the text changes under the same places, and two keys differ only
    // beyond the part a ring position keeps (so they count once in a window).
    const BulgarianTokens first("alpha zeta Beta gamma alpha delta beta zeta gamma");
    const BulgarianTokens second("gamma Zeta delta delta alpha beta zeta ALPHA");
    const std::string stem(MATCH_KEY_MAX, 'q');
    const std::string long_x = stem + "x";
    const std::string long_y = stem + "Y";
    const BulgarianTokens third("zeta " + long_x + " alpha " + long_y + " zeta " + long_x);
    struct row {
        std::initializer_list<const char*> candidates;
        const BulgarianTokens* text;
        int length;
    };
    token_key_cache keys;
    for (const row& r : {row{{"alpha", "beta"}, &first, 3}, row{{"gamma"}, &first, 2},
                         row{{"ALPHA", "Delta", "zeta"}, &first, 4}, row{{"nothing"}, &first, 3},
                         row{{"beta", "gamma"}, &second, 3}, row{{"alpha", "zeta"}, &second, 2},
                         row{{long_x.c_str(), long_y.c_str()}, &third, 4}}) {
        SCOPED_TRACE(r.length);
        candidates(r.candidates);
        search_request q;
        q.length = r.length;
        q.mode = 1;
        q.relative = 0.5;
        search_carry afresh;
        const search_result expected = search_window(r.text->span(), q, afresh, settings_);
        search_carry kept;
        const search_result got = search_window(r.text->span(), q, kept, settings_, nullptr, &keys);
        EXPECT_EQ(got.found, expected.found);
        EXPECT_DOUBLE_EQ(got.best, expected.best);
        EXPECT_EQ(got.best_first, expected.best_first);
        EXPECT_EQ(got.matched, expected.matched);
        EXPECT_EQ(got.ties, expected.ties);
        EXPECT_EQ(score_line(got, r.length, "w", r.text->span(), kept),
                  score_line(expected, r.length, "w", r.text->span(), afresh));
    }
}

// A scan that visits only the tokens giving a key, and that takes a window's sum over from the
// last window scored while no key came into the ring or left it, must find what scoring every
// window finds: the best window, its ties (which a wrong sum taken over would miscount), and a
// token without a word, which takes no ring position.
TEST_F(WindowSearch, AScanOfTheKeyedTokensFindsWhatScoringEveryWindowFinds) {
    constexpr std::array<const char*, 8> VOCABULARY = {"alpha", "beta", "gamma", "delta",
                                                       "zeta",  "eta",  "theta", "Alpha"};
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFFu;
    };
    std::deque<std::string> words;
    std::vector<sen_rec> text;
    std::int32_t at = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string& w =
            words.emplace_back(next() % 40 == 0 ? "" : VOCABULARY[next() % VOCABULARY.size()]);
        text.push_back({w.c_str(), " ", at});
        at += static_cast<std::int32_t>(w.size()) + 1;
    }
    settings_.limited = true;
    settings_.active = true;
    settings_.range = 60;
    token_key_cache keys;
    for (const auto& set : {std::vector<const char*>{"alpha", "beta"},
                            {"gamma"},
                            {"delta", "zeta", "eta", "theta"},
                            {"nothing"}}) {
        gmake4(SLOT_CANDIDATES);
        for (const char* w : set) PutInG4(SLOT_CANDIDATES, w);
        FinishGmakeAlphaCase4(SLOT_CANDIDATES);
        for (const int length : {1, 2, 3, 5, 8}) {
            for (const double relative : {0.0, 0.1, 0.5, 0.93, 1.0}) {
                SCOPED_TRACE(std::string(set.front()) + " W " + std::to_string(length) + " at " +
                             std::to_string(relative));
                search_request q;
                q.length = length;
                q.mode = 1;
                q.relative = relative;
                search_carry every_carry;
                std::vector<std::string> lines;
                scan_watch watch;
                watch.windows = &lines;
                const search_result every = search_window(text, q, every_carry, settings_, &watch);
                search_carry plain_carry;
                const search_result plain = search_window(text, q, plain_carry, settings_);
                search_carry kept_carry;
                const search_result kept =
                    search_window(text, q, kept_carry, settings_, nullptr, &keys);
                for (const auto& [got, carry] :
                     {std::pair{&plain, &plain_carry}, std::pair{&kept, &kept_carry}}) {
                    EXPECT_EQ(got->found, every.found);
                    EXPECT_DOUBLE_EQ(got->best, every.best);
                    EXPECT_EQ(got->best_first, every.best_first);
                    EXPECT_EQ(got->matched, every.matched);
                    EXPECT_EQ(got->ties, every.ties);
                    EXPECT_EQ(score_line(*got, length, "w", text, *carry),
                              score_line(every, length, "w", text, every_carry));
                }
            }
        }
    }
}

// ---- what a scan tells while it runs ----

TEST_F(WindowSearch, EveryScoredWindowGivesAMaintainersLine) {
    candidates({"alpha", "beta"});
    // The second token has no word: it takes no position, so the count of positions and the
    // index in the range part from there.
    const std::vector<sen_rec> bg{
        {"alpha", " ", 0}, {"", ".", 5}, {"zeta", " ", 7}, {"beta", " ", 12}, {"alpha", " ", 17}};
    search_request r;
    r.length = 2;
    r.mode = 1;
    r.relative = 0.5;
    std::vector<std::string> lines;
    scan_watch watch;
    watch.windows = &lines;
    const search_result found = search_window(bg, r, carry_, settings_, &watch);
    EXPECT_EQ(lines, (std::vector<std::string>{"2. (2) 1.0 1.0 \r\n", "3. (3) 1.0 1.0 \r\n",
                                               "4. (4) 2.0 2.0 \r\n"}));
    EXPECT_DOUBLE_EQ(found.best, 2.0);
    EXPECT_EQ(found.best_first, 3);
}

TEST_F(WindowSearch, TheProgressTextShowsTheShareDoneAndABarOfFourBulletsAPercent) {
    const search_range range{600, 100, 1100};
    struct row {
        std::ptrdiff_t done;
        const char* head;
        std::size_t bullets;
    };
    for (const row& r :
         {row{0, "0.00%  0 / 1000 ", 0}, row{123, "12.30%  123 / 1000 ", 8},
          row{250, "25.00%  250 / 1000 ", 20}, row{999, "99.90%  999 / 1000 ", 36}}) {
        SCOPED_TRACE(r.done);
        EXPECT_EQ(scan_progress(r.done, range, 0.25, 2000),
                  std::string(r.head) + "0.250% file:2000   600 | 100 1100 | " +
                      std::string(r.bullets, '\x95'));
    }
}

TEST_F(WindowSearch, OnlyARangeOfMoreThanFiveHundredTokensTellsItsProgress) {
    candidates({"alpha"});
    for (const auto& [size, told] : {std::pair{500, 0U}, std::pair{501, 6U}}) {
        SCOPED_TRACE(size);
        std::string text;
        for (int i = 0; i < size; ++i) text += "zz ";
        const BulgarianTokens bg(text);
        std::vector<std::string> seen;
        scan_watch watch;
        watch.progress = [&seen](const std::string& t) { seen.push_back(t); };
        search_request r;
        r.length = 3;
        r.mode = 1;
        r.relative = 0.5;
        search_window(bg.span(), r, carry_, settings_, &watch);
        ASSERT_EQ(seen.size(), told);
        if (told == 0) continue;
        // Before the tokens 0, 100, ... 500.
        EXPECT_EQ(seen[0], "0.00%  0 / 501 0.500% file:501   250 | 0 501 | ");
        EXPECT_EQ(seen[5],
                  "99.80%  500 / 501 0.500% file:501   250 | 0 501 | " + std::string(36, '\x95'));
    }
}

}  // namespace
