// SPDX-License-Identifier: GPL-2.0-or-later
// tests/speech/real_start_test.h: the base of the speech tests that load the start folder the
// build makes: the whole store, the sorted fixed lists and the letter tables, and the working
// folder given back after each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/state.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "speech/state.h"
#include "tests/support/foundation_test.h"
#include "tests/support/start_store.h"

namespace test {

inline void reset_real_start_speech() {
    reset_speech_state();
    reset_foundation_state();
}

class RealStartSpeechTest : public StateTest<reset_real_start_speech> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        outer_ = std::filesystem::current_path();
        load_start_store(SLOVO_START_FOLDER, 1);
        sort_fixed_lists();
        init_ascii_LETTERS_arrays();
    }
    void TearDown() override {
        std::filesystem::current_path(outer_);
        StateTest::TearDown();
    }

private:
    std::filesystem::path outer_;
};

}  // namespace test
