// SPDX-License-Identifier: GPL-2.0-or-later
// tests/tools/phrase_start_fixture.h: the fixture of the phrase-study tests on the start folder the
// build assembles: its lists, paradigm and full-form tables loaded, the word-class tables made,
// LOAD_BG on and the right-pane array ready.
#pragma once
#include "foundation/text/tokens.h"
#include "morphology/paradigms.h"
#include "morphology/type_classes.h"
#include "tests/stress/context/real_start_fixture.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/token_filler.h"
#include "tools/phrase_study.h"
#include "tools/state.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace test {

class PhraseStartTest : public RealStartTest {
protected:
    void SetUp() override {
        reset_tools_state();
        RealStartTest::SetUp();
        ASSERT_EQ(load_start_folder(SLOVO_START_FOLDER), "");
        std::vector<std::string_view> names;
        for (const bgtype_rec& row : bgtype_ar) names.emplace_back(row.name);
        init_ascii_POS_arrays(names);
        set_option("MAX_WORDS_IN_FILE", 2'100);
        set_option("LOAD_BG", 1);
        smakeR();
    }
    void TearDown() override {
        reset_tools_state();
        RealStartTest::TearDown();
    }

    // The UTF-8 text in the right-pane array, and the context of its token at the index taken in
    // one-word mode.
    static phrase_occurrence phrase_context_of(std::string_view utf8, std::ptrdiff_t index) {
        smakeR();
        put_text(sen_right, cp(utf8));
        phrase_run run;
        run.array = &sen_right;
        run.tok_end = sen_right.nd - sen_right.floor;
        run.one_word_mode = true;
        phrase_occurrence o;
        take_phrase_context(run, {&sen_right, index < 0 ? run.tok_end + index : index}, o);
        return o;
    }
};

}  // namespace test
