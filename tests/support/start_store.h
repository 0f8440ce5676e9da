// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/start_store.h: the whole word-list store loaded from a start folder the way
// start-up loads it, for the tests of the lists the build writes there.
#pragma once
#include "foundation/files/settings.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace test {

// The settings from the start folder, the pools sized by them, the lists from its data folder
// "alt", which stays the current folder. Returns the order notices of the list reader.
inline std::string load_start_store(const std::filesystem::path& start, int packed) {
    std::filesystem::current_path(start);
    init_settings();
    arl.assign(static_cast<std::size_t>(OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value), {});
    arl3.assign(static_cast<std::size_t>(OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value), {});
    arl_nd = 0;
    arl3_nd = 0;
    std::filesystem::current_path(start / "alt");
    testing::internal::CaptureStderr();
    fill_arl_arrays(packed);
    return testing::internal::GetCapturedStderr();
}

}  // namespace test
