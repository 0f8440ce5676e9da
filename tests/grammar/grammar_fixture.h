// SPDX-License-Identifier: GPL-2.0-or-later
// tests/grammar/grammar_fixture.h: a full-form table of hand-made analyses, small word lists and
// the token arrays, for the tests of the grammar predicates and warning passes.
#pragma once
#include "foundation/base/options.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/tokens.h"
#include "tests/speller/speller_fixture.h"
#include "tests/support/options.h"
#include "tests/support/token_filler.h"

#include <string_view>

namespace test {

// Paradigm rows of the fixtures: "1", "1a" (masculine with a vocative in slot 6), "31b", "41a"
// (feminine with a vocative in slot 4), a verb row "145az", conjunctions "189", prepositions "192"
// and address words "306".
inline constexpr int NOUN_M = ROW_1;
inline constexpr int NOUN_M_VOCATIVE = ROWS_MASCULINE_VOCATIVE[0].first;
inline constexpr int NOUN_31B = ROW_31B;
inline constexpr int NOUN_F_VOCATIVE = ROWS_FEMININE_VOCATIVE[0].first;
inline constexpr int VERB_AZ = ROW_145AZ;
inline constexpr int CONJUNCTION = ROW_189;
inline constexpr int PREPOSITION = ROW_192;
inline constexpr int ADDRESS_WORD = ROW_306;

class GrammarTest : public SpellerTest {
protected:
    void SetUp() override {
        SpellerTest::SetUp();
        set_option("MAX_WORDS_IN_FILE", 2'100);
        OP[OPT_LOAD_BG].value = 1;
        smake();
        smakeR();
    }

    // Puts the UTF-8 text into the array as a filler would; line ends as "\r".
    static void fill(sen_array& a, std::string_view utf8) {
        sen_rewind(a);
        put_text(a, cp(utf8));
    }
    static sen_pos at(std::ptrdiff_t i) { return {&sen_small, i}; }
};

}  // namespace test
