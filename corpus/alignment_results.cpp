// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/alignment_results.h"

#include <array>
#include <cstdio>

#include "foundation/store/ranks.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"

namespace {

// A rank band of the bucket files: the score it needs (none, 4, or w / 4) and the ranks it takes.
enum class needs : std::uint8_t { nothing, four, good };
// Both ends are inclusive, so neighbouring bands meet without a gap: 8'000 to 8'999, then 9'000 to
// 9'999. A row whose `from` lies above its `to` matches no rank.
struct rank_bucket {
    std::string_view name;
    needs score;
    int from;
    int to;
};

// Bands that run to the end stop here, so a word ranked exactly RANK_NO_VALUE falls only into the
// band made for that value.
constexpr int RANK_LISTED_LAST = RANK_NO_VALUE - 1;

// The files of every line and of the score bands (9, 12, 14 and a quarter of the window).
constexpr std::array<std::string_view, 5> SCORE_BUCKETS = {
    "csb__ALL", "csb_11_(9_end)", "csb__(12_end)", "csb__(14_end)", "csb_15_(good_end)"};

// Bands overlap on purpose of the lookup: with a score of 4 or more, rank 60'000 lands in z28_end,
// z40_end, z50_end, z57_70 and z57_end. The row order is also the order in which the names are
// returned.
constexpr std::array<rank_bucket, 38> RANK_BUCKETS = {{
    {"csb__y70_end_(0plus)", needs::nothing, 70'000, RANK_LISTED_LAST},
    {"csb__y_rarenorank_(0plus)", needs::nothing, RANK_NO_VALUE, RANK_NO_VALUE},
    {"csb__z08_09_(4plus)", needs::four, 8'000, 8'999},
    {"csb__z09_10_(4plus)", needs::four, 9'000, 9'999},
    {"csb__z10_11_(4plus)", needs::four, 10'000, 10'999},
    {"csb__z11_12_(4plus)", needs::four, 11'000, 11'999},
    {"csb__z12_14_(4plus)", needs::four, 12'000, 13'999},
    {"csb__z14_16_(4plus)", needs::four, 14'000, 15'999},
    {"csb__z16_18_(4plus)", needs::four, 16'000, 17'999},
    {"csb__z18_20_(4plus)", needs::four, 18'000, 19'999},
    {"csb__z20_22_(4plus)", needs::four, 20'000, 21'999},
    {"csb__z22_25_(4plus)", needs::four, 22'000, 24'999},
    {"csb__z25_28_(4plus)", needs::four, 25'000, 27'999},
    {"csb__z28_33_(4plus)", needs::four, 28'000, 32'999},
    {"csb__z28_end_(4plus)", needs::four, 28'000, RANK_LISTED_LAST},
    {"csb__z33_40_(4plus)", needs::four, 33'000, 39'999},
    {"csb__z40_57_(4plus)", needs::four, 40'000, 56'999},
    {"csb__z40_end_(4plus)", needs::four, 40'000, RANK_LISTED_LAST},
    {"csb__z50_end_(4plus)", needs::four, 50'000, RANK_LISTED_LAST},
    {"csb__z57_70_(4plus)", needs::four, 57'000, 69'999},
    {"csb__z57_end_(4plus)", needs::four, 57'000, RANK_LISTED_LAST},
    {"csb__z70_end_(4plus)", needs::four, 70'000, RANK_LISTED_LAST},
    {"csb__020_025", needs::good, 2'000, 2'499},
    {"csb__025_030", needs::good, 2'500, 2'999},
    {"csb__030_035", needs::good, 3'000, 3'499},
    {"csb__035_040", needs::good, 3'500, 3'999},
    {"csb__040_045", needs::good, 4'000, 4'499},
    {"csb__045_050", needs::good, 4'500, 4'999},
    {"csb__050_055", needs::good, 5'000, 5'499},
    {"csb__055_060", needs::good, 5'500, 5'999},
    {"csb__060_065", needs::good, 6'000, 6'499},
    {"csb__065_070", needs::good, 6'500, 6'999},
    {"csb__070_075", needs::good, 7'000, 7'499},
    {"csb__075_080", needs::good, 7'500, 7'999},
    {"csb__08_09", needs::good, 8'000, 8'999},
    {"csb__09_10", needs::good, 9'000, 9'999},
    // Kept last: the two files of the unlisted words are chosen apart.
    {"csb__zNorank_no_hyphen_(4plus)", needs::four, 0, -1},
    {"csb__zNorank_hyphen_(4plus)", needs::four, 0, -1},
}};

// The bounds of the score colours above w / 4.
constexpr double SCORE_MIDDLE = 7.5;
constexpr double SCORE_HIGH = 15.0;
constexpr double BUCKET_FOUR = 4.0;
constexpr double BUCKET_NINE = 9.0;
constexpr double BUCKET_TWELVE = 12.0;
constexpr double BUCKET_FOURTEEN = 14.0;

// An unlisted word counts for the Norank files only without digits, apostrophes, typographic
// quotes, ellipsis, soft hyphen and no-break space.
bool plain_unlisted(std::string_view w) {
    // The hyphen is absent from this set because ranks_of sorts the words that pass by whether
    // they hold one.
    return w.find_first_of("0123456789'`\x91\x92\x84\x93\x94\x85\xAD\xA0") ==
           std::string_view::npos;
}

}  // namespace

// The bar is a quarter of the window length, 7.5 for a window of 30, and a score equal to it
// passes. The run length passed in only selects which pair of characters is used.
char anchor_state(double s, int w, int no_nine_run_before) {
    const double good = w / 4.0;
    if (no_nine_run_before > STATE_LOST_RUN) return s < good ? '?' : '+';
    return s < good ? '-' : ' ';
}

// The first two bounds grow with the window and the rest are fixed, so the order of the tests
// matters. With w = 40 a score of 9.5 is still below w / 4 = 10 and takes the second colour,
// although it is above nine. From w = 30 on the third colour can no longer occur, and above w = 36
// neither can the fourth.
std::uint32_t score_colour(double s, int w) {
    if (s < w / 6.0) return 0x2A00FF;
    if (s < w / 4.0) return 0x557FFF;
    if (s < SCORE_MIDDLE) return 0xFF55FF;
    if (s <= BUCKET_NINE) return 0xFF2AAA;
    if (s < BUCKET_TWELVE) return 0x20C000;
    if (s < SCORE_HIGH) return 0x319F71;
    return 0xFF9800;
}

// Gives one rank per word, in the order of the words. Ranks above RANK_NO_VALUE fit no numeric
// band, so such words reach a file only through the two flags, and a single word is enough to set
// one.
window_ranks ranks_of(std::span<const std::string_view> words) {
    window_ranks out;
    for (const std::string_view w : words) {
        const int rank = GetRankInt(w);
        out.ranks.push_back(rank);
        if (rank > RANK_NO_VALUE && plain_unlisted(w)) {
            if (w.find('-') != std::string_view::npos)
                out.unlisted_plain_hyphen = true;
            else
                out.unlisted_plain_no_hyphen = true;
        }
    }
    return out;
}

// bucket_files returns a selection of these names in this same order. The views point at constants
// and stay valid for the whole run.
std::vector<std::string_view> bucket_file_names() {
    std::vector<std::string_view> out(SCORE_BUCKETS.begin(), SCORE_BUCKETS.end());
    for (const rank_bucket& b : RANK_BUCKETS) out.push_back(b.name);
    return out;
}

// For s = 10, w = 32 and a single rank of 8'500 the bar is 8, which gives csb__ALL, the 9 file,
// the good file, csb__z08_09_(4plus) and csb__08_09.
std::vector<std::string_view> bucket_files(double s, int w, const window_ranks& ranks) {
    std::vector<std::string_view> out{SCORE_BUCKETS[0]};
    const double good = w / 4.0;
    if (s >= BUCKET_NINE) out.push_back(SCORE_BUCKETS[1]);
    if (s >= BUCKET_TWELVE) out.push_back(SCORE_BUCKETS[2]);
    if (s >= BUCKET_FOURTEEN) out.push_back(SCORE_BUCKETS[3]);
    if (s >= good) out.push_back(SCORE_BUCKETS[4]);
    const auto passes = [&](needs n) {
        return n == needs::nothing || (n == needs::four && s >= BUCKET_FOUR) ||
               (n == needs::good && s >= good);
    };
    for (const rank_bucket& b : RANK_BUCKETS) {
        if (!passes(b.score)) continue;
        bool holds = false;
        // These two rows carry the empty range 0 to -1, so they are recognised by name; renaming
        // one in the table alone would leave it matching nothing.
        if (b.name == "csb__zNorank_no_hyphen_(4plus)")
            holds = ranks.unlisted_plain_no_hyphen;
        else if (b.name == "csb__zNorank_hyphen_(4plus)")
            holds = ranks.unlisted_plain_hyphen;
        else
            for (const int r : ranks.ranks) holds = holds || (r >= b.from && r <= b.to);
        // Added once per band, however many words of the window fall into it.
        if (holds) out.push_back(b.name);
    }
    return out;
}

std::string bucket_line(int file_index, int anchor, std::string_view key, std::string_view bg_side,
                        std::string_view context) {
    // Both numbers are in hexadecimal, padded to at least three digits: file 10 and anchor 300
    // give "00a.12c_".
    char head[32];
    std::snprintf(head, sizeof head, "%03x.%03x_", static_cast<unsigned>(file_index),
                  static_cast<unsigned>(anchor));
    std::string line = head;
    line.append(key).append(" ").append(bg_side).append(" ").append(context);
    // The limit is applied before the line end is added, so a cut line still ends in CR LF and may
    // be two bytes longer than BUCKET_LINE_MAX.
    if (line.size() > BUCKET_LINE_MAX) line.resize(BUCKET_LINE_MAX);
    return line + "\r\n";
}

namespace {

constexpr char ELLIPSIS = '\x85';
constexpr std::size_t SHORT_WORD = 3;

bool article(std::string_view w) {
    return compare_nocase(w, "the") == 0 || compare_nocase(w, "a") == 0 ||
           compare_nocase(w, "an") == 0;
}
bool short_word(std::string_view w) { return w.size() < SHORT_WORD; }

// Collects the text of a side, capping each word and separator by itself so that one overlong
// token cannot fill the line.
struct side_writer {
    std::string out;
    void word(const sen_rec& r) { out.append(sen_word(r).substr(0, ALIGNED_WORD_MAX)); }
    void sep(const sen_rec& r) { out.append(sen_sep(r).substr(0, ALIGNED_SEP_MAX)); }
};

// A token's separator is the text before its word, so a sentence begins at a token whose separator
// holds a sentence end. The window first..last is written in full. The rest of its sentence on
// either side is counted in left and right, but written only if all its words pass `small`, with
// '^' marking the window's edge.
template <class Small>
aligned_side build_side(std::span<const sen_rec> tokens, std::ptrdiff_t first, std::ptrdiff_t last,
                        Small small, std::string prefix, bool close_with_ellipsis) {
    const auto n = static_cast<std::ptrdiff_t>(tokens.size());
    const auto at = [&](std::ptrdiff_t i) -> const sen_rec& {
        return tokens[static_cast<std::size_t>(i)];
    };
    aligned_side side;
    side_writer w{std::move(prefix)};
    if (first >= 2) {
        std::ptrdiff_t p = first;
        while (p >= 0 && IsEndOfSentence(sen_sep(at(p))) == 0) --p;
        if (p != first) {
            side.left = static_cast<int>(first - p);
            // The walk back ends at -1 when no sentence end is found; this test keeps at() from
            // being called with that index.
            bool only_small = p >= 0;
            for (std::ptrdiff_t i = p; only_small && i < first; ++i)
                only_small = small(sen_word(at(i)));
            if (only_small) {
                for (std::ptrdiff_t i = p; i < first; ++i) {
                    // The sentence's first separator is left out because it belongs to the
                    // sentence before. With "The" before a window starting at "cat" the result is
                    // "The^ cat".
                    if (i > p) w.sep(at(i));
                    w.word(at(i));
                }
                w.out += '^';
                w.sep(at(first));
            }
        }
    }
    // The window may reach beyond the text, so the loop also stops at the last token.
    for (std::ptrdiff_t i = first; i <= last && i < n; ++i) {
        if (i > first) w.sep(at(i));
        w.word(at(i));
    }
    const std::ptrdiff_t t = last + 1;
    bool right_written = false;
    if (t < n - 2) {
        std::ptrdiff_t r = t;
        while (r < n && IsEndOfSentence(sen_sep(at(r))) == 0) ++r;
        // Equal positions mean the window already ends with its sentence; the closing character is
        // then chosen further down.
        if (r != t) {
            side.right = static_cast<int>(r - t);
            bool only_small = true;
            for (std::ptrdiff_t i = t; only_small && i < r; ++i)
                only_small = small(sen_word(at(i)));
            if (only_small) {
                for (std::ptrdiff_t i = t; i < r; ++i) {
                    w.sep(at(i));
                    if (i == t) w.out += '^';
                    w.word(at(i));
                }
                // Only the first character of the closing separator is kept, and none when the
                // text ended first.
                if (r < n && !sen_sep(at(r)).empty()) w.out += sen_sep(at(r))[0];
                right_written = true;
            }
        }
    }
    // With no right context written, the next separator's first character closes the side if it is
    // ASCII punctuation: ". " gives a full stop, while a blank or the end of the text gives an
    // ellipsis.
    if (!right_written) {
        const std::string_view next = t < n ? sen_sep(at(t)) : std::string_view();
        w.out += !next.empty() && is_member(ascii_punct, next[0]) ? next[0] : ELLIPSIS;
    }
    if (close_with_ellipsis && !w.out.empty() && !is_member(ascii_punct, w.out.back()) &&
        w.out.back() != ELLIPSIS)
        w.out += ELLIPSIS;
    // Line breaks and tabs become visible marks, which keeps the side on one line. This runs
    // before remove_extra_spaces so that blanks made from underscores are there when it works.
    for (char& c : w.out) {
        if (c == '\r' || c == '\n' || c == '\f') c = '\xB7';
        if (c == '\t') c = '\x9B';
        if (c == '_') c = ' ';
    }
    remove_extra_spaces(w.out);
    if (w.out.size() > ALIGNED_SIDE_MAX) {
        // Cut after the last whole word that fits.
        const std::size_t blank = w.out.rfind(' ', ALIGNED_SIDE_MAX);
        // The search includes the position just past the limit, so a word that ends exactly at the
        // limit is kept whole.
        w.out.resize(blank == std::string::npos ? ALIGNED_SIDE_MAX : blank);
    }
    side.text = std::move(w.out);
    return side;
}

}  // namespace

aligned_side english_side(std::span<const sen_rec> tokens, std::ptrdiff_t first,
                          std::ptrdiff_t last) {
    return build_side(tokens, first, last, article, std::string(), true);
}

// The text opens with score, matched count and length, as in "12.5/7/30 ", and this prefix counts
// towards ALIGNED_SIDE_MAX. A length of zero or less yields the prefix alone, without looking at
// the tokens.
aligned_side bulgarian_side(std::span<const sen_rec> tokens, std::ptrdiff_t first, int length,
                            double score, int matched) {
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "%.1f/%d/%d ", score, matched, length);
    if (length <= 0) {
        aligned_side empty;
        empty.text = prefix;
        return empty;
    }
    // build_side takes an inclusive last token: first 100 with length 30 ends at 129.
    return build_side(tokens, first, first + length - 1, short_word, prefix, false);
}
