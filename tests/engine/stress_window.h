// SPDX-License-Identifier: GPL-2.0-or-later
// tests/engine/stress_window.h: the token window of one word of a tokenised text, set up as the
// stressed-text pass sets it up, for the tests of the rule groups.
#pragma once
#include "engine/stress/stress_pass.h"
#include "foundation/text/tokens.h"

#include <cstddef>
#include <string_view>

namespace test {

// Sets up `w` for the first token of the array spelt exactly `word` (Windows-1251), in the clause
// the pass cuts around it; `frame` is left as the pass has it for that clause. False when no
// token is spelt so.
inline bool window_of_word(const sen_array& a, std::string_view word, stress_window& w,
                           stress_frame& frame) {
    bool found = false;
    stress_frame walk;
    cut_sentences(a, walk, [&](stress_frame& f, std::ptrdiff_t) {
        std::ptrdiff_t start = f.sentence_start;
        for (int c = 0; c < f.clause_count && !found; ++c) {
            const std::ptrdiff_t end = f.clause_end[static_cast<std::size_t>(c)];
            for (std::ptrdiff_t i = start; i < end && !found; ++i) {
                if (std::string_view(sen_read(a, i).word) != word) continue;
                f.clause_no = c;
                f.clause_start = start;
                set_up_window(w, a, f, i);
                frame = f;
                found = true;
            }
            start = end;
        }
    });
    return found;
}

}  // namespace test
