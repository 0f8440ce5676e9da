// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/aligner.h: the aligner, which pairs the English text of the text window's right pane with
// its Bulgarian translation in the Bulgarian-text window anchor by anchor: the stepping over the
// English text, the expected place of each anchor in the Bulgarian text, the running totals and
// runs of a run, its texts and files, and the run itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "corpus/range_calibration.h"
#include "foundation/text/tokens.h"
#include "platform/pane.h"
#include "platform/window.h"

// The production step: it also switches on the stepping by whole context windows.
inline constexpr int WINDOW_STEPPING = 12;
// A folder run gives up after so many anchors in a row without a good score.
inline constexpr int NO_GOOD_LIMIT = 201;
// The Bulgarian-text window's filter box, which shows the score line of the current-position mode.
inline constexpr int BG_FILTER_BOX = 1301;
// The Bulgarian-text window's options menu item that shows the search range.
inline constexpr int MENU_CORPUS_RANGE = 8216;
// Colours of the current-position mode: the English anchor words, the hard-word marks and the
// Bulgarian candidates of the word looked up.
inline constexpr std::uint32_t COLOUR_ENGLISH_ENDS = 0xFF9800;
inline constexpr std::uint32_t COLOUR_HARD_MARK = 0x0055FF;
inline constexpr std::uint32_t COLOUR_CANDIDATE = 0x2A00FF;
// The candidates of the English word last aligned at the caret.
inline constexpr int SLOT_CARET_WORD = 5;

// The arguments of a run: mode 0 the whole text, 1 the token at the caret, 2 every occurrence of
// the selection; the test (calibration) pass; a folder run; a folder test pass without the
// analysis pass; the weight of words slot 4 lacks (0 frequency, else rank).
struct aligner_call {
    int mode = 0;
    bool test = false;
    bool folder = false;
    bool test_only = false;
    int alt_weight = 0;
};

// The sizes of the two texts and the article counts of the English one.
struct text_counts {
    std::ptrdiff_t bg = 0;
    std::ptrdiff_t en = 0;
    int the = 0;
    int a = 0;
    int an = 0;
    int of = 0;
};
// Bulgarian tokens per English token, and per English token other than "the" (1.0 when no other).
double bg_en_ratio(const text_counts& c);
double bg_en_ratio_clean(const text_counts& c);

// The option values the banner shows.
struct banner_values {
    int range = 0;
    int skip_ct = 0;
    int fast_range = 0;
    int wide = 0;
    int good_treshold = 0;
};
// The banner of a run: the ratios, the sizes and the options, each option beside its production
// value.
std::string aligner_banner(const text_counts& c, const banner_values& v);

// Where the anchors are: from `first` while below `end`, by `step` (window stepping: by whole
// context windows instead).
struct anchor_plan {
    std::ptrdiff_t first = 0;
    std::ptrdiff_t end = 0;
    int step = 1;
    bool by_windows = false;
};
// The plan of a run over n English tokens; selected is the token the selection starts at.
anchor_plan plan_anchors(const aligner_call& call, std::span<const sen_rec> en,
                         std::ptrdiff_t selected, int skip_ct, int wide);
// The first anchor of the window stepping: walking from the second token, the token where `wide`
// tokens other than "the", "a", "an" and "of" have been counted, or the last token; the size of
// the text when it has fewer than two tokens.
std::ptrdiff_t first_window_anchor(std::span<const sen_rec> en, int wide);
// The step after an anchor under window stepping: to the first token after its context window.
int window_step(std::span<const sen_rec> en, std::ptrdiff_t anchor, int wide);
// How many anchors the plan gives.
int planned_anchors(std::span<const sen_rec> en, const anchor_plan& plan, int wide);
// The first token at or beyond a pane position; the size of the text when none is.
std::ptrdiff_t token_at_or_after(std::span<const sen_rec> en, std::int32_t position);

// The expected step in the Bulgarian text: the step times the ratio, 1.0 in mode 2 or with a step
// setting of 1.
double expected_step(int step, double ratio, int mode, int skip_ct);
// The anchor's place in the English text, 0 to 1: its index over the number of tokens (one less
// when the last token has no word; 1 when that leaves fewer than 2).
double relative_position(std::span<const sen_rec> en, std::ptrdiff_t anchor);
// Mode 2: whether the tokens from the anchor on repeat the selected tokens (without regard to
// case).
bool repeats_selection(std::span<const sen_rec> en, std::ptrdiff_t anchor, std::ptrdiff_t selected,
                       std::ptrdiff_t count);
// Where the middle of the best window lies from the expected place.
int window_offset(std::ptrdiff_t best_first, int length, std::ptrdiff_t centre);

// The totals and runs of a run.
struct run_totals {
    int anchors = 0;
    double score_sum = 0.0;
    std::uint64_t length_sum = 0;
    int no_good = 0;
    int max_no_good = 0;
    int no_nine = 0;
    int max_no_nine = 0;
    // 100 x score sum / length sum; 100 while nothing was summed.
    double percent() const;
};
// The runs after an anchor of score s and window length w; returns its state character.
char count_runs(run_totals& t, double s, int w);
// The score and length of an anchor added to the sums.
void add_to_totals(run_totals& t, double s, int w);

// The progress line of an anchor (also the test pass's line of an anchor).
struct anchor_line {
    int anchor = 0;
    std::ptrdiff_t index = 0;
    std::ptrdiff_t best_first = 0;
    std::ptrdiff_t centre = 0;
    double percent = 0.0;
    int offset = 0;
};
std::string progress_line(const anchor_line& l, char state, std::string_view score_line);

// The MISSING CHAR texts of the characters of a bucket key that no word-list key holds.
std::vector<std::string> missing_chars(std::string_view key);

// The token positions of the last highlights of the current-position mode: the Bulgarian window's
// first and last token and the English window's.
struct aligner_marks {
    std::ptrdiff_t bg_start_save = -1;
    std::ptrdiff_t bg_end_save = -1;
    std::ptrdiff_t en_start_save = -1;
    std::ptrdiff_t en_end_save = -1;
};

// The windows the aligner reads and writes, each null when not open: the text window (owner of its
// boxes) and its right pane, the Bulgarian-text window with its pane and status label, and the
// machine-translation window with its pane.
struct aligner_windows {
    platform::Window* text = nullptr;
    platform::Pane* text_right = nullptr;
    platform::Window* bulgarian_text = nullptr;
    platform::Pane* bulgarian_pane = nullptr;
    platform::Window* bulgarian_label = nullptr;
    platform::Window* machine = nullptr;
    platform::Pane* machine_pane = nullptr;
};

// The aligner: the English text of the right pane (sen_right) against the Bulgarian text of the
// Bulgarian-text window (sen_bulgarian). Returns at once while that window or either text is
// missing. Never yields to the message loop.
void find_bg_part(int mode, int test, int folder, int test_only, int alt_weight,
                  const aligner_windows& w);

// ---- state (defined in corpus/state.cpp) ----

extern aligner_marks aligner_saved_marks;
// The elapsed time of the last run.
extern std::string clock_save;
