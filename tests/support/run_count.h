// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/run_count.h: the run count of the start folder the tests share.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "foundation/files/run_counter.h"

namespace test {

// Every RUN_UPDATE_EVERY-th start of a data folder asks about updates. The start folder's run
// count is shared by every test that starts there, so a start that would be such a one is
// counted as done beforehand; the tests of the question use folders of their own.
inline void pass_the_update_question(const std::filesystem::path& data_folder) {
    const std::filesystem::path counter = data_folder / "set.txt";
    std::int64_t masked = 0;
    if (std::ifstream in(counter); !(in >> masked)) return;
    const std::int64_t stored = (masked - RUN_MASK_OFFSET) / RUN_MASK_FACTOR;
    if ((stored + 1) % RUN_UPDATE_EVERY != 0) return;
    std::ofstream(counter, std::ios::trunc) << (stored + 1) * RUN_MASK_FACTOR + RUN_MASK_OFFSET;
}

}  // namespace test
