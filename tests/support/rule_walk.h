// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/rule_walk.h: the records of a token array read aloud the way the read-aloud's token
// loop reads them with the word rules: the pause before each word unless the rule before skipped
// it, then the word, going on after the records the rule consumed.
#pragma once
#include <cstddef>
#include <cstdio>

#include "foundation/text/tokens.h"
#include "speech/pauses.h"
#include "speech/read_aloud.h"
#include "speech/read_rules.h"

namespace test {

inline void read_with_rules(const sen_array& array, std::FILE* missing,
                            std::FILE* phrases = nullptr) {
    token_walk walk{.first = {&array, 0}, .end = {&array, sen_count(array)}};
    walk.missing = missing;
    bool skip = false;
    for (std::ptrdiff_t i = 0; i < walk.end.index; ++i) {
        const sen_pos at{&array, i};
        if (sen_word(sen_read(array, i)).empty()) continue;
        if (!skip) {
            const pause_outcome p =
                read_pause(at, i == 0, find_conjunction_flags(at, i == 0), false, missing);
            if (p.record_done) continue;
        }
        const word_reading r = read_word_by_rules(at, walk, phrases);
        i += r.consumed;
        skip = r.skip_next_pause;
    }
}

}  // namespace test
