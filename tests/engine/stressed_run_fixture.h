// SPDX-License-Identifier: GPL-2.0-or-later
// A test of the real start folder that takes texts through the whole stressed-text run, with its
// results written into a folder of its own.
#pragma once
#include <string>
#include <initializer_list>
#include <string_view>

#include "engine/state.h"
#include "engine/stress/homograph_dictionary.h"
#include "engine/stress/stress_pass.h"
#include "engine/translate_text.h"
#include "foundation/files/folders.h"
#include "platform/memory_pane.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/stress_window.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"

namespace test {

// A word of a text, whether an entry of the homograph dictionary matches it and the form it
// writes ("" for none).
struct entry_case {
    const char* text;
    const char* word;
    bool matched;
    const char* slot;
};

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

    // The window of the first token of the UTF-8 text spelt `word` (UTF-8), with the name counts
    // of the text; false when no token is spelt so.
    bool load_window(std::string_view utf8, std::string_view word, stress_window& w,
                     stress_frame& frame) {
        pane_.set_text(u16(utf8));
        std::string buffer;
        translate_text(&pane_, nullptr, nullptr, buffer, 0, nullptr, nullptr, 1, "");
        if (!window_of_word(sen_small, cp(word), w, frame)) return false;
        frame.name_counts = count_names(sen_small, sen_count(sen_small));
        return true;
    }

    // The same window taken through the groups that run before the homograph dictionary as the
    // pass takes it.
    bool window_before_dictionary(std::string_view utf8, std::string_view word, stress_window& w,
                                  stress_frame& frame) {
        if (!load_window(utf8, word, w, frame)) return false;
        first_rule_groups(w, frame);
        count_and_agreement(w, frame);
        return true;
    }

    // The first token spelt `word` (UTF-8) of the text taken through the groups before the
    // dictionary as the pass takes it, then through the dictionary: whether an entry matched.
    // The window and the frame stay in w_ and frame_.
    bool through_entries(std::string_view utf8, std::string_view word) {
        w_ = stress_window{};
        frame_ = stress_frame{};
        EXPECT_TRUE(load_window(utf8, word, w_, frame_)) << word;
        first_rule_groups(w_, frame_);
        if (!w_.stress_slot.empty()) return false;
        count_and_agreement(w_, frame_);
        if (!w_.stress_slot.empty()) return false;
        return homograph_entries(w_, frame_);
    }

    void expect_entries(std::initializer_list<entry_case> cases) {
        for (const entry_case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " / " + c.word);
            EXPECT_EQ(through_entries(c.text, c.word), c.matched);
            EXPECT_EQ(u8_of_cp(w_.stress_slot), c.slot);
        }
    }

    platform::MemoryPane pane_;
    TempFolder results_;
    stress_window w_;
    stress_frame frame_;
};

}  // namespace test
