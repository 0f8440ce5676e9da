// SPDX-License-Identifier: GPL-2.0-or-later
// Linked into the test programs that name the windows' handles: every test starts with none set,
// whatever the test before it made.
#include "ui/window_handles.h"

#include <gtest/gtest.h>

namespace {

class ForgetWindowHandles : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { reset_window_handles(); }
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ForgetWindowHandles);
    return true;
}();

}  // namespace
