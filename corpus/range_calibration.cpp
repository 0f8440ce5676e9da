// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/range_calibration.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Adjusts a search range from anchor to anchor by how far each match lies from its expected place.
// calibrate is called once per anchor, in order and with the same state: a score above 9 resets
// the range around the offset, a good score with a steady offset may shrink it, and a run of
// failures may widen it. At the end calibrated_range and drift_failure both read the largest
// offset that calibrate recorded for scores above 9.
constexpr double CALIBRATION_GOOD = 9.0;
constexpr double CALIBRATION_SURE = 7.5;
constexpr double CALIBRATION_FAIR = 6.5;
constexpr int STEADY_DIFF = 50;
constexpr int SMALL_DIFF = 20;
constexpr int BOUNCE = 100;
constexpr int SHRUNK_MARGIN = 500;
constexpr int WIDE_BASE = 50;
constexpr int NARROW_BASE = 25;
constexpr int END_MARGIN = 80;

bool steady(int diff) { return diff >= -STEADY_DIFF && diff <= STEADY_DIFF; }

// snprintf ignores arguments the format does not use, so lines with fewer numbers can share this
// helper. Longer text is cut at 159 characters.
std::string line(const char* format, int a, int b, int c = 0, int d = 0, int e = 0) {
    char out[160];
    std::snprintf(out, sizeof out, format, a, b, c, d, e);
    return out;
}

// The widening after failed anchors: larger for larger steps, doubled on the second failure.
int increment(int diff, int no_good_run, bool wide_step) {
    // calibrate calls this from a run of 2 on, so a run of 2 takes the doubled step and longer
    // runs the plain one. With diff 30 and the wide base, a run of 2 gives 4 * 50 - 1 = 199; a run
    // of 3 after that, on the narrow base, gives 2 * 25 - 1 = 49.
    const int base = wide_step ? WIDE_BASE : NARROW_BASE;
    const bool second = no_good_run == 2;
    if (std::abs(diff) <= SMALL_DIFF) return second ? 2 * base : base;
    if (std::abs(diff) <= STEADY_DIFF) return second ? 4 * base - 1 : 2 * base - 1;
    return second ? 8 * base : 4 * base;
}

}  // namespace

std::vector<std::string> calibrate(calibration_state& c, double score, int offset, int anchor_index,
                                   int no_good_run) {
    std::vector<std::string> trace;
    const int diff = offset - c.previous_offset;
    const int distance = std::abs(offset);
    if (score > CALIBRATION_GOOD) {
        if (distance > c.max_9_offset) c.max_9_offset = distance;
        const int d9 = offset - c.last_9_offset;
        if (std::abs(d9) > std::abs(c.max_9_diff)) {
            c.max_9_diff = d9;
            c.max_9_diff_anchor = anchor_index;
            // The gap is measured from the previous anchor above 9, so it must be taken before
            // last_9_anchor is overwritten below.
            c.gap_9 = anchor_index - c.last_9_anchor;
        }
        c.last_9_offset = offset;
        c.last_9_anchor = anchor_index;
        c.range = distance + CALIBRATION_RANGE;
        c.wide_step = true;
    } else if (no_good_run == 0 && distance + SHRUNK_MARGIN < c.range) {
        // The outer test lets the range only shrink here. With range 1000, score 8, offset 120 and
        // previous offset 100, diff is 20 and the range becomes 120 + 500 = 620.
        if (score > CALIBRATION_SURE && steady(diff)) {
            c.range = distance + SHRUNK_MARGIN;
            trace.push_back(line("NEW 7.5 range (+500): %d (abs(%d) <= 50)\r\n", c.range, diff));
        } else if (score > CALIBRATION_FAIR && steady(diff) && steady(c.previous_diff)) {
            c.range = distance + SHRUNK_MARGIN;
            trace.push_back(line("NEW 6.5 range (+500): %d (abs(%d) <= 50 & abs(%d) <= 50)\r\n",
                                 c.range, diff, c.previous_diff));
        }
    }
    if (no_good_run >= 2) {
        // The sum is the offset's change over the last two anchors. A jump of 400 followed by one
        // of -380 gives 20: the offset has come back, so the range is kept.
        const int bounced = diff + c.previous_diff;
        if (std::abs(bounced) < BOUNCE) {
            trace.push_back(line("same range: %d (BAD:%d)  diff:%d  BOUNCED:%d (<100)\r\n", c.range,
                                 no_good_run, diff, bounced));
        } else {
            const int more = increment(diff, no_good_run, c.wide_step);
            c.range += more;
            // Later widenings use the narrow base until a score above 9 sets this again.
            c.wide_step = false;
            trace.push_back(line("NEW range: %d (BAD:%d + %d)  diff:%d  BOUNCED:%d (>=100)\r\n",
                                 c.range, no_good_run, more, diff, bounced));
        }
    }
    c.previous_diff = diff;
    c.previous_offset = offset;
    return trace;
}

int calibrated_range(const calibration_state& c, int max_no_nine_run) {
    // A largest drift of 240 and a longest run of 15 give 240 + 30 + 80 = 350.
    return c.max_9_offset + 2 * max_no_nine_run + END_MARGIN;
}

std::string drift_failure(const calibration_state& c) {
    if (c.max_9_offset < CALIBRATION_DRIFT_LIMIT) return {};
    return line("\r\nFAILED - OFFSET TOO BIG: %d (> 10'000)\r\n", c.max_9_offset, 0);
}
