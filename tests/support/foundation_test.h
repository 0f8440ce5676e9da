// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/foundation_test.h: the fixture that starts every test from a fresh run's state.
#pragma once
#include "platform/fatal.h"
#include "platform/memory_backend.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {

// The in-memory platform layer the tests run against.
inline platform::MemoryBackend& mem() { return platform::memory_backend(); }

// Each test starts as a run does: the globals that Reset covers (a room of the foundation and the
// rooms below it, or the whole foundation) reset and no message box recorded. A fatal exit throws
// platform::FatalExit, so the test sees whether and how the program would end. Afterwards all of
// it is cleared again, so that no test leaks state into the next. A fixture that overrides SetUp
// or TearDown calls these first and last.
template <void (*Reset)()>
class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        platform::memory_backend().reset();
        previous_handler_ = platform::set_fatal_handler(platform::throwing_fatal_handler);
    }
    void TearDown() override {
        platform::set_fatal_handler(previous_handler_);
        platform::memory_backend().reset();
        Reset();
    }

    // The boxes shown so far, oldest first.
    static const std::vector<platform::MessageBoxRecord>& boxes() {
        return platform::memory_backend().boxes();
    }

private:
    platform::FatalHandler previous_handler_ = nullptr;
};

}  // namespace test
