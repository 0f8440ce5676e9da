// SPDX-License-Identifier: GPL-2.0-or-later
// The stress of every form of the real full-form table, with a stress list that marks every
// lemma's first vowel: a rule box or a form without exactly one good mark would mean that the
// paradigm rows and the stress-shift rules disagree.
#include "stress/word/inflected_stress.h"
#include "stress/word/stress_marks.h"

#include "foundation/text/char_case.h"
#include "morphology/full_forms.h"
#include "tests/stress/word/stress_word_fixture.h"
#include "tests/support/first_vowel_list.h"

#include <gtest/gtest.h>

namespace {

using test::u8_of_cp;

class RealLemmaStress : public test::StressWordTest {};

TEST_F(RealLemmaStress, EveryFormWithAVowelGetsOneWellPlacedMark) {
    load_bgmul(SLOVO_DATA_FOLDER);
    ASSERT_GT(bgmul_ct, 0);
    auto list = test::first_vowel_list(SLOVO_LEMMA_LIST);
    ASSERT_GT(list.size(), 100'000u);
    lists_.put_cp1251(LIST_B_STRESS_FILE3, std::move(list));

    std::string out;
    int checked = 0;
    int faults = 0;
    for (int i = 0; i < bgmul_ct && faults < 20; ++i) {
        const bgmul_rec& r = bgmul_bottom[static_cast<std::size_t>(i)];
        // A lemma without a vowel (ДНК) has no first vowel to mark, and its forms stay unmarked.
        if (HasCyrrilicVowel(bgmul_form(r)) == 0 || HasCyrrilicVowel(bgmul_lemma(r)) == 0) continue;
        ++checked;
        const std::size_t boxes_before = test::boxes().size();
        const int result = get_stress_from_nonlemma(bgmul_form(r), out);
        std::string plain = out;
        std::erase(plain, STRESS_MARK);
        if (test::boxes().size() == boxes_before && result == 1 && count_stress(out) == 1 &&
            is_stress_wrong(out) == 0 && equal_nocase(plain, bgmul_form(r)))
            continue;
        ++faults;
        ADD_FAILURE() << u8_of_cp(bgmul_form(r)) << " (" << u8_of_cp(bgmul_lemma(r)) << " "
                      << r.type << " " << r.slot << "): " << result << " " << u8_of_cp(out);
    }
    EXPECT_GT(checked, 800'000);
    EXPECT_TRUE(test::boxes().empty()) << test::boxes().size() << " boxes, the first "
                                       << (test::boxes().empty() ? "" : test::boxes()[0]);
}

}  // namespace
