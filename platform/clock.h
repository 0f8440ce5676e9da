// SPDX-License-Identifier: GPL-2.0-or-later
// platform/clock.h: the monotonic microsecond clock and sleeping on it.
#pragma once
#include <cstdint>

namespace platform {

// Microseconds of a monotonic clock; only differences between readings mean anything.
std::int64_t monotonic_us();

// Sleeps for the given number of microseconds.
void sleep_us(std::int64_t us);

// A clock a test controls: while one is installed, monotonic_us reads it and sleep_us advances it.
class ManualClock {
public:
    explicit ManualClock(std::int64_t start = 1'000'000);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    std::int64_t now() const { return now_; }
    void advance(std::int64_t us) { now_ += us; }

private:
    std::int64_t now_;
    ManualClock* previous_;
};

}  // namespace platform
