// SPDX-License-Identifier: GPL-2.0-or-later
#include "grammar/noun_agreement.h"

#include "foundation/store/builtin_tables.h"
#include "foundation/text/sort_keys.h"
#include "tests/grammar/agreement_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;

// Checks whether a noun and a participle agree in gender and number, as noun_ANAT_match answers
// for CP1251 words. SetUp loads the participles and two groups of nouns, and match converts both
// arguments before the call. The last test looks into the generated accepted list itself, which
// tells where some answers of the case table come from.
class NounAgreement : public test::AgreementTest {
protected:
    void SetUp() override {
        AgreementTest::SetUp();
        // Participle numbers 20, 23, 25 and 27 are masculine, feminine, neuter and plural. маса
        // and ела are loaded with the same kinds of reading, a feminine noun and a verb, yet just
        // маса is accepted with покрита, so the pair tells a listed noun from an unlisted one.
        load_analyses({
            verb("покрит", 20),
            verb("покрита", 23),
            verb("покрито", 25),
            verb("покрити", 27),
            verb("бил", 20),
            verb("била", 23),
            verb("щял", 20),
            // One noun paradigm only.
            feminine("жена"),
            feminine("жени", 2),
            masculine("стол"),
            neuter("село"),
            // Read in other ways too: accepted only through the lists and the exact entries.
            feminine("маса"),
            verb("маса", 0),
            masculine("ангел"),
            verb("ангел", 0),
            masculine("път"),
            verb("път", 0),
            feminine("цариците", 3),
            verb("цариците", 0),
            masculine("дроб"),
            verb("дроб", 0),
            masculine("гида", 1),
            verb("гида", 0),
            feminine("ела"),
            verb("ела", 0),
        });
    }
    static int match(const char* noun, const char* participle) {
        return noun_ANAT_match(cp(noun), cp(participle));
    }
};

// Letter case matters by source: ПЪТ passes like път, which is in the accepted list, while Ангел
// and ГИДА fail although their small forms pass. The stress mark matters as well: върх`а passes
// without a loaded analysis and plain върха does not. бил is refused with стол but accepted with
// върх`а.
TEST_F(NounAgreement, GenderAndNumberOfAnAcceptedNoun) {
    const struct {
        const char* noun;
        const char* participle;
        int expected;
    } cases[] = {
        {"жена", "покрита", 1},
        {"жена", "покрит", 0},
        {"жена", "покрито", 0},
        {"жена", "покрити", 0},
        {"жени", "покрити", 1},
        {"жени", "покрита", 0},
        {"стол", "покрит", 1},
        {"село", "покрито", 1},
        {"село", "покрит", 0},
        {"жена", "била", 0},
        {"стол", "бил", 0},
        {"стол", "щял", 0},
        {"жена", "пиша", 0},
        // Several readings: the pair table, the accepted list and the exact entries.
        {"маса", "покрита", 1},
        {"маса", "покрит", 0},
        {"ела", "покрита", 0},
        {"ангел", "покрит", 1},
        {"Ангел", "покрит", 0},
        {"гида", "покрит", 1},
        {"ГИДА", "покрит", 0},
        {"път", "покрит", 1},
        {"ПЪТ", "покрит", 1},
        {"цариците", "покрити", 1},
        {"дроб", "покрит", 1},
        // Nouns the table lacks: the stressed lists, auxiliaries included.
        {"върх`а", "покрит", 1},
        {"върх`а", "бил", 1},
        {"върх`а", "покрита", 0},
        {"свет`ъ", "покрит", 1},
        {"крил`о", "покрито", 1},
        {"м`ини", "покрити", 1},
        {"врат`а", "била", 1},
        {"к`ола", "покрита", 0},
        {"върха", "покрит", 0},
        {"стол", "покр`ит", 0},
        {"върх`а", "покр`ит", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(match(c.noun, c.participle), c.expected) << c.noun << " " << c.participle;
}

TEST_F(NounAgreement, GeneratedAcceptedListHoldsBothRuns) {
    // The count pins the generated list, so adding or dropping a noun means changing 1305 here
    // too.
    EXPECT_EQ(gl_noun_participle_accepted_ct, 1305);
    for (const char* w : {"път", "дяловете", "гид", "цариците"})
        EXPECT_NE(find_sorted<cmp_simple>(cp(w), gl_noun_participle_accepted), nullptr) << w;
    // These two are accepted in the test above, so their absence here shows that the answer does
    // not come from this list.
    for (const char* w : {"ангел", "гида"})
        EXPECT_EQ(find_sorted<cmp_simple>(cp(w), gl_noun_participle_accepted), nullptr) << w;
}

}  // namespace
