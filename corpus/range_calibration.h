// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/range_calibration.h: the test pass's adaptation of the aligner's search range: after each
// sparse anchor the range follows how far the best window's middle strays from the expected place,
// and at the end it is set to cover the largest drift found.
#pragma once
#include <string>
#include <vector>

// The pass's own range and step, set at its start.
inline constexpr int CALIBRATION_RANGE = 300;
inline constexpr int CALIBRATION_SKIP = 200;
// A drift this large or larger fails a folder's pair.
inline constexpr int CALIBRATION_DRIFT_LIMIT = 10'001;

// What one test pass keeps from anchor to anchor.
struct calibration_state {
    int range = CALIBRATION_RANGE;
    int previous_offset = 0;
    int previous_diff = 0;
    int max_9_offset = 0;
    int last_9_offset = 0;
    int last_9_anchor = 0;
    int max_9_diff = 0;
    int max_9_diff_anchor = 0;
    int gap_9 = 0;
    bool wide_step = true;
};

// One anchor's step: its best score, offset (the best window's middle less the
// expected place), index and the no-good run after it. Updates the range and the state; returns
// the range lines of the trace ("NEW 7.5 range ...", "NEW 6.5 range ...", "same range ...",
// "NEW range ...").
std::vector<std::string> calibrate(calibration_state& c, double score, int offset, int anchor_index,
                                   int no_good_run);

// The range the pass ends with: the largest drift above 9, twice the longest run without a score
// above 9, and 80.
int calibrated_range(const calibration_state& c, int max_no_nine_run);
// The report line of a folder pair whose drift is too large, or "" when it is not.
std::string drift_failure(const calibration_state& c);
