// SPDX-License-Identifier: GPL-2.0-or-later
// A test of the real start folder that takes texts through the whole stressed-text run, with its
// results written into a folder of its own.
#pragma once
#include <string>
#include <string_view>

#include "engine/state.h"
#include "engine/stress/stress_pass.h"
#include "engine/translate_text.h"
#include "foundation/files/folders.h"
#include "platform/memory_pane.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/stress_window.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"

namespace test {

class StressedRunTest : public RealStartTest {
protected:
    explicit StressedRunTest(std::string_view results) : results_{results} {}

    void SetUp() override {
        RealStartTest::SetUp();
        gl_dir_res = results_.path().string();
    }

    // The whole stressed-text run of the UTF-8 text, in UTF-8.
    std::string run(std::string_view utf8) {
        pane_.set_text(u16(utf8));
        std::string buffer;
        std::string out;
        translate_text(&pane_, nullptr, nullptr, buffer, 0, nullptr, &out, 0, "debug_stress1");
        return u8_of_cp(out);
    }

    // The window of the first token of the UTF-8 text spelt `word` (UTF-8), taken through the
    // groups that run before the homograph dictionary as the pass takes it; false when no token
    // is spelt so.
    bool window_before_dictionary(std::string_view utf8, std::string_view word, stress_window& w,
                                  stress_frame& frame) {
        pane_.set_text(u16(utf8));
        std::string buffer;
        translate_text(&pane_, nullptr, nullptr, buffer, 0, nullptr, nullptr, 1, "");
        if (!window_of_word(sen_small, cp(word), w, frame)) return false;
        first_rule_groups(w, frame);
        count_and_agreement(w, frame);
        return true;
    }

    platform::MemoryPane pane_;
    TempFolder results_;
};

}  // namespace test
