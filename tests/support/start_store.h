// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/start_store.h: the whole word-list store loaded from a start folder the way
// start-up loads it, for the tests of the lists the build writes there.
#pragma once
#include "tests/support/start_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace test {

// load_start_lists; returns the order notices of the list reader.
inline std::string load_start_store(const std::filesystem::path& start, int packed) {
    testing::internal::CaptureStderr();
    load_start_lists(start, packed);
    return testing::internal::GetCapturedStderr();
}

}  // namespace test
