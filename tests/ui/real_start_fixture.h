// SPDX-License-Identifier: GPL-2.0-or-later
// The program started without its windows in the start folder the build assembles, the folder
// the test began in current again afterwards.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "session/startup.h"
#include "tests/support/foundation_test.h"
#include "ui/state.h"
#include "tests/support/run_count.h"

namespace test {

class RealStartTest : public StateTest<reset_ui_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        outer_ = std::filesystem::current_path();
        std::filesystem::current_path(SLOVO_START_FOLDER);
        test::pass_the_update_question(std::filesystem::path(SLOVO_START_FOLDER) / "alt");
        start_without_windows();
    }
    void TearDown() override {
        std::filesystem::current_path(outer_);
        StateTest::TearDown();
    }

private:
    std::filesystem::path outer_;
};

}  // namespace test
