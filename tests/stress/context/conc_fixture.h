// SPDX-License-Identifier: GPL-2.0-or-later
// tests/stress/context/conc_fixture.h: token arrays made and the context-stress layer's state
// cleared around each test of the context stress tables.
#pragma once
#include "foundation/text/tokens.h"
#include "stress/context/state.h"
#include "tests/stress/word/stress_word_fixture.h"
#include "tests/support/options.h"
#include "tests/support/token_filler.h"

#include <string_view>

namespace test {

class ConcTest : public StressWordTest {
protected:
    void SetUp() override {
        StressWordTest::SetUp();
        reset_stress_context_state();
        set_option("MAX_WORDS_IN_FILE", 2'100);
        smake();
        smakeR();
    }
    void TearDown() override {
        reset_stress_context_state();
        StressWordTest::TearDown();
    }

    // The UTF-8 text as a filler puts it into the array.
    static void put(sen_array& a, std::string_view utf8) {
        if (&a == &sen_right)
            smakeR();
        else
            sen_rewind(a);
        put_text(a, cp(utf8));
    }
};

}  // namespace test
