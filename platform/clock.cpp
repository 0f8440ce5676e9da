// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
// Reads and sleeps go to the newest installed ManualClock, or to the steady clock when there is
// none.
ManualClock* manual = nullptr;
}

std::int64_t monotonic_us() {
    if (manual != nullptr) return manual->now();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(since).count();
}

void sleep_us(std::int64_t us) {
    if (us <= 0) return;
    if (manual != nullptr) {
        manual->advance(us);
        return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(us));
}

ManualClock::ManualClock(std::int64_t start) : now_(start), previous_(manual) { manual = this; }

// Clocks must end in the reverse order of their making, since each puts back the pointer it saved.
ManualClock::~ManualClock() { manual = previous_; }

}  // namespace platform
