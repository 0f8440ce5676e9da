// SPDX-License-Identifier: GPL-2.0-or-later
// tests/grammar/agreement_fixture.h: hand-made analyses for the grammar predicates: participles of
// each class and nouns of each gender.
#pragma once
#include "morphology/paradigms.h"
#include "tests/stress/word/stress_word_fixture.h"

#include <string>

namespace test {

class AgreementTest : public StressWordTest {
protected:
    // A verb reading of the form in the given slot.
    static hand_analysis verb(const char* form, int slot) {
        return {form, "глаголx", find_bgtype("151az"), slot};
    }
    static hand_analysis masculine(const char* form, int slot = 0) {
        return {form, "мъжx", ROW_1, slot};
    }
    static hand_analysis feminine(const char* form, int slot = 0) {
        return {form, "женаx", find_bgtype("41"), slot};
    }
    static hand_analysis neuter(const char* form, int slot = 0) {
        return {form, "селоx", find_bgtype("54"), slot};
    }
};

}  // namespace test
