// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/stress_words_fuzz.cpp: the stress functions of a word on arbitrary words, with the real
// data behind them. Input: the word, optionally followed by a NUL, the word before and a NUL, the
// word after. Marks are counted and removed consistently; a mark added, doubled or moved changes
// the marks and nothing else; a vowel found by its number is a vowel; the pronunciation spelling
// grows by one byte at most, leaves long words alone and is undecided only where the neighbours
// may decide; the way back never lengthens a word and changes it only when it says so.
#include "foundation/text/char_tables.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/real_start.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_marks.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

std::filesystem::path data_folder;

// Vowel numbers tried per word: past the last vowel too.
constexpr int VOWELS_TRIED = 12;

bool has_no_marks(std::string_view text) {
    return text.find('`') == std::string_view::npos && text.find('\'') == std::string_view::npos;
}

void check_marks(const std::string& word) {
    const std::string bare = without_marks(word);
    FUZZ_CHECK(has_no_marks(bare));
    FUZZ_CHECK(count_stress(bare) == 0);
    FUZZ_CHECK(get_ct_stress(bare) == get_ct_stress(word));
    for (int n = 1; n <= VOWELS_TRIED; ++n) {
        const int at = get_stressed_char_from_syl(word, n);
        FUZZ_CHECK(at == -1 ||
                   (at >= 0 && static_cast<std::size_t>(at) < word.size() &&
                    is_member(ascii_cyrillic_vowel, word[static_cast<std::size_t>(at)])));
        std::string marked = word;
        const int added = add_stress(marked, n);
        FUZZ_CHECK(added == 1 || added == -1);
        if (added == 1) {
            FUZZ_CHECK(marked.size() == word.size() + 1);
            FUZZ_CHECK(count_stress(marked) == count_stress(word) + 1);
            FUZZ_CHECK(without_marks(marked) == bare);
        } else {
            FUZZ_CHECK(marked == word);
        }
        FUZZ_CHECK((added == 1) == (at >= 0));
        std::string doubled = word;
        const int added2 = add_stress2(doubled, n);
        FUZZ_CHECK(added2 == added);
        FUZZ_CHECK(without_marks(doubled) == bare);
        FUZZ_CHECK(doubled.size() <= word.size() + 1);
    }
    std::string moved = word;
    FUZZ_CHECK(move_stress_before_the_vowel(moved) == -1);
    FUZZ_CHECK(moved.size() == word.size() && count_stress(moved) == count_stress(word));
    FUZZ_CHECK(without_marks(moved) == bare);
}

void check_reduction(std::string_view prev, const std::string& word, std::string_view next) {
    std::string spoken = word;
    const int result = reduction(prev, next, spoken, nullptr);
    FUZZ_CHECK(result == REDUCTION_FIXED || result == REDUCTION_UNDECIDED ||
               result == REDUCTION_PLAIN);
    FUZZ_CHECK(spoken.size() <= word.size() + 1);
    if (word.size() > MAX_REDUCTION_WORD) FUZZ_CHECK(spoken == word && result == REDUCTION_PLAIN);
    if (reduction_may_be_undecided(word) == 0) FUZZ_CHECK(result != REDUCTION_UNDECIDED);

    if (!word.empty()) {
        std::string forced = word;
        const int r = force_reduction(forced);
        FUZZ_CHECK(r == 1 || (r == -1 && forced == word));
    }
    for (int (*back)(std::string&) :
         {unreduction, unreduction_of_marked_text, unreduction2, unreduction3}) {
        std::string written = word;
        const int r = back(written);
        FUZZ_CHECK(r == 0 || r == 1);
        FUZZ_CHECK(written.size() <= word.size());
        if (r == 0) FUZZ_CHECK(written == word);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    data_folder = fuzz::start_on_real_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::forget_boxes();
    const fuzz::InFolder in_data(data_folder);
    const std::string_view nul("\0", 1);
    const auto [word_bytes, rest] = fuzz::split_at(fuzz::bytes_of(data, size), nul);
    const auto [prev, next] = fuzz::split_at(rest, nul);
    const std::string word(word_bytes);
    check_marks(word);
    check_reduction(prev, word, next);
    return 0;
}
