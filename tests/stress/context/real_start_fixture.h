// SPDX-License-Identifier: GPL-2.0-or-later
// tests/stress/context/real_start_fixture.h: the fixture of the tests on the start folder the build
// assembles: the character tables and built-in lists ready, the stress state fresh, and the current
// folder (which loading the store changes) put back afterwards.
#pragma once
#include "foundation/state.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"
#include "morphology/state.h"
#include "stress/context/state.h"
#include "tests/support/foundation_test.h"
#include "tests/support/start_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace test {

class RealStartTest : public StateTest<reset_foundation_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        outer_ = std::filesystem::current_path();
        init_ascii_LETTERS_arrays(charset_settings{});
        sort_fixed_lists();
        reset_stress_context_state();
    }
    void TearDown() override {
        std::filesystem::current_path(outer_);
        reset_stress_context_state();
        reset_morphology_state();
        StateTest::TearDown();
    }

    // The packed lists, the paradigm table and the full-form table of the start folder; the order
    // notices of the list reader.
    static std::string load_start_folder(const std::filesystem::path& start) {
        std::string notices = load_start_store(start, 1);
        complete_paradigm_table();
        load_bgmul(start / "alt");
        return notices;
    }

private:
    std::filesystem::path outer_;
};

}  // namespace test
