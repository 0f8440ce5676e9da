// SPDX-License-Identifier: GPL-2.0-or-later
// tests/stress/context/conc_fixture.h: token arrays made and the context-stress layer's state
// cleared around each test of the context stress tables.
#pragma once
#include "foundation/text/tokens.h"
#include "stress/context/state.h"
#include "tests/stress/word/stress_word_fixture.h"
#include "tests/support/options.h"
#include "tests/support/token_filler.h"

#include <string>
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

    // Builds the full-form table from the lemma lines (UTF-8), with lemmas no test asks for after
    // them, so the list is long enough to be taken for one.
    void load_lemmas(std::string_view utf8_lines) {
        load(std::string(utf8_lines) +
             "ябълка 41\nкрушка 41\nпраскова 41\nслива 41\nпъпеш 1\nорех 1\nбадем 1\n"
             "лешник 1\nкестен 1\n");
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
