// SPDX-License-Identifier: GPL-2.0-or-later
// The test pass's search range: narrowed after good anchors, widened after failed ones unless the
// match bounced back, and set at the end to cover the largest drift.
#include "corpus/range_calibration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// With no anchor seen, the result is the bare 80 that is also added on top of the drift when there
// are anchors.
TEST(RangeCalibration, APassWithoutAnchorsEndsWithTheSmallestRange) {
    EXPECT_EQ(calibrated_range(calibration_state{}, 0), 80);
    EXPECT_EQ(drift_failure(calibration_state{}), "");
}

// The range becomes 300 plus the drift without its sign: 120 gives 420 and -150 gives 450. The
// difference keeps its sign, -150 - 120 = -270, and the gap is the distance between the two anchor
// positions, 400 - 200. The final range is built from the larger drift, 150, then 6 for the second
// argument 3, then 80.
TEST(RangeCalibration, AGoodAnchorSetsTheRangeAroundItsDrift) {
    calibration_state c;
    EXPECT_EQ(calibrate(c, 9.5, 120, 200, 0), Lines{});
    EXPECT_EQ(c.range, 420);
    EXPECT_EQ(c.max_9_offset, 120);
    calibrate(c, 12.0, -150, 400, 0);
    EXPECT_EQ(c.range, 450);
    EXPECT_EQ(c.max_9_diff, -270);
    EXPECT_EQ(c.gap_9, 200);
    EXPECT_EQ(calibrated_range(c, 3), 150 + 6 + 80);
    // A score of exactly 9 is no good anchor.
    calibration_state nine;
    calibrate(nine, 9.0, 120, 200, 0);
    EXPECT_EQ(nine.range, CALIBRATION_RANGE);
}

// The step is the change between the two drifts, 110 - 70 = 40 in the first row, but the threshold
// of 100 is applied to the second drift itself. At 90 the range therefore stays at 300, although
// the anchor failed too.
TEST(RangeCalibration, FailedAnchorsWidenTheRangeUnlessTheMatchBouncedBack) {
    struct row {
        int first_offset;
        int second_offset;
        bool wide_step;
        int range;
        const char* line;
    };
    for (const row& r :
         {row{70, 110, true, 300 + 199,
              "NEW range: 499 (BAD:2 + 199)  diff:40  BOUNCED:110 (>=100)\r\n"},
          row{70, 110, false, 300 + 99,
              "NEW range: 399 (BAD:2 + 99)  diff:40  BOUNCED:110 (>=100)\r\n"},
          row{70, 90, true, 300, "same range: 300 (BAD:2)  diff:20  BOUNCED:90 (<100)\r\n"},
          row{90, 105, true, 300 + 100,
              "NEW range: 400 (BAD:2 + 100)  diff:15  BOUNCED:105 (>=100)\r\n"},
          row{0, 200, true, 300 + 400,
              "NEW range: 700 (BAD:2 + 400)  diff:200  BOUNCED:200 (>=100)\r\n"}}) {
        SCOPED_TRACE(r.line);
        calibration_state c;
        c.wide_step = r.wide_step;
        // The first failure reports nothing and only leaves its drift behind; the second one
        // measures its step from it.
        EXPECT_EQ(calibrate(c, 2.0, r.first_offset, 200, 1), Lines{});
        EXPECT_EQ(calibrate(c, 2.0, r.second_offset, 400, 2), Lines{r.line});
        EXPECT_EQ(c.range, r.range);
    }
}

// A narrowed range is 500 plus the drift: 30 gives 530 and 60 gives 560. The calls share one
// state, so the steps are 30, 30 and then 100, and the last is too large to narrow anything.
TEST(RangeCalibration, SteadyFairAnchorsNarrowTheRange) {
    calibration_state c;
    c.range = 1'000;
    EXPECT_EQ(calibrate(c, 8.0, 30, 200, 0),
              Lines{"NEW 7.5 range (+500): 530 (abs(30) <= 50)\r\n"});
    EXPECT_EQ(c.range, 530);
    // The call before has already narrowed the range, so it is widened again to make the next
    // narrowing visible; the remembered drift stays.
    c.range = 1'000;
    EXPECT_EQ(calibrate(c, 7.0, 60, 400, 0),
              Lines{"NEW 6.5 range (+500): 560 (abs(30) <= 50 & abs(30) <= 50)\r\n"});
    c.range = 1'000;
    EXPECT_EQ(calibrate(c, 8.0, 160, 600, 0), Lines{});  // a jump of 100
    EXPECT_EQ(c.range, 1'000);
}

// The limit itself is allowed: 10'001 fails and -10'000 passes.
TEST(RangeCalibration, ADriftBeyondTenThousandFailsTheFolderPair) {
    calibration_state c;
    calibrate(c, 10.0, 10'001, 200, 0);
    EXPECT_EQ(drift_failure(c), "\r\nFAILED - OFFSET TOO BIG: 10001 (> 10'000)\r\n");
    calibration_state near;
    calibrate(near, 10.0, -10'000, 200, 0);
    EXPECT_EQ(drift_failure(near), "");
}

}  // namespace
