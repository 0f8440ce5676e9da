// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/alignment_results.h: what the aligner makes of one anchor's best window: its state
// character and score colour, the bucket files its line belongs in by score and by the English
// ranks of its window, and the bucket line itself.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/tokens.h"

// A bucket line is cut to this many characters (before its line end).
inline constexpr std::size_t BUCKET_LINE_MAX = 1023;
// A run of more anchors than this without a score above 9 turns the states into "?" and "+".
inline constexpr int STATE_LOST_RUN = 15;

// The state character of an anchor with score s and window length w, outside the test pass:
// the no-nine run before it (0 when this anchor scored above 9) chooses between " "/"-" and
// "+"/"?", the score against w / 4 within each pair.
char anchor_state(double s, int w, int no_nine_run_before);
// The colour of a score: the rows of s < w / 6, s < w / 4, s < 7.5, s <= 9, s < 12, s < 15.
std::uint32_t score_colour(double s, int w);

// What the ranks of the English window's tokens say: the ranks (GetRankInt) and, for the words
// the list does not hold, whether a plain one has a hyphen or not.
struct window_ranks {
    std::vector<int> ranks;
    bool unlisted_plain_hyphen = false;
    bool unlisted_plain_no_hyphen = false;
};
// The ranks of the English window's words.
window_ranks ranks_of(std::span<const std::string_view> words);

// The base names of the bucket files the line of an anchor with score s and window length w goes
// into, "csb__ALL" first.
std::vector<std::string_view> bucket_files(double s, int w, const window_ranks& ranks);
// Every bucket file's base name, "csb__ALL" first.
std::vector<std::string_view> bucket_file_names();

// Every word of an aligned side is written with at most so many characters, every separator
// with at most so many; each side has room for ALIGNED_SIDE_MAX characters and is cut there after
// a whole word.
inline constexpr std::size_t ALIGNED_WORD_MAX = 63;
inline constexpr std::size_t ALIGNED_SEP_MAX = 15;
inline constexpr std::size_t ALIGNED_SIDE_MAX = 2047;

// One side of an aligned line and the context distances measured for it (0 when not measured).
struct aligned_side {
    std::string text;
    int left = 0;
    int right = 0;
};
// The English side of the window tokens[first..last]: a sentence-initial run of "the", "a", "an"
// before it and a run of them up to the sentence end after it are written with a "^" at the
// window's side, else the first character of the next separator, "..." (0x85) when that is no
// punctuation; the side always ends in punctuation or "...". Line ends become 0xB7, tabs 0x9B,
// "_" blanks, and runs of blanks one.
aligned_side english_side(std::span<const sen_rec> tokens, std::ptrdiff_t first,
                          std::ptrdiff_t last);
// The Bulgarian side: "%.1f/%d/%d " (score, matched, W), then the window built as the English one,
// with words shorter than 3 characters in place of the articles and no final "..." added.
aligned_side bulgarian_side(std::span<const sen_rec> tokens, std::ptrdiff_t first, int length,
                            double score, int matched);

// The bucket line "%03x.%03x_%s %s %s\r\n" of the file index, anchor counter, key, Bulgarian side
// and context text, cut to BUCKET_LINE_MAX characters before its line end.
std::string bucket_line(int file_index, int anchor, std::string_view key, std::string_view bg_side,
                        std::string_view context);
