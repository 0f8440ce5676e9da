// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/token_patterns_fuzz.cpp: token patterns against any text. Input: the pattern, a NUL, the
// text, which a filler puts into the small array. At each of the first tokens iz1, iz2 and iz3
// answer 0 or 1, iz1 and iz3 only where iz2 does (they ask more separators to be white); a pattern
// check_token_pattern finds no fault in shows no box; and a pattern of the token's own word, or
// of it and the next word after a white separator, matches.
#include "foundation/text/strings.h"
#include "foundation/text/token_patterns.h"
#include "foundation/text/tokens.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_backend.h"
#include "tests/support/token_filler.h"

#include <string>
#include <string_view>

namespace {

// Tokens tried per input: enough for the patterns to run into the end of the text.
constexpr std::ptrdiff_t TRIED = 48;

void try_pattern(sen_pos token, const std::string& pattern) {
    const int one = iz1(token, pattern.c_str());
    const int two = iz2(token, pattern.c_str());
    const int three = iz3(token, pattern.c_str());
    FUZZ_CHECK((one == 0 || one == 1) && (two == 0 || two == 1) && (three == 0 || three == 1));
    FUZZ_CHECK(one <= two && three <= two);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::throw_on_fatal_exit();
    fuzz::build_character_tables();
    smake();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::forget_boxes();
    const auto [pattern_bytes, text] =
        fuzz::split_at(fuzz::bytes_of(data, size), std::string_view("\0", 1));
    const std::string pattern(pattern_bytes);
    sen_rewind(sen_small);
    test::put_text(sen_small, text);
    const bool sound = check_token_pattern(pattern).kind == PatternFault::none;
    const std::ptrdiff_t tokens = std::min(sen_count(sen_small), TRIED);
    for (std::ptrdiff_t i = 0; i < tokens; ++i) {
        const sen_pos token{&sen_small, i};
        try_pattern(token, pattern);
        if (sound) FUZZ_CHECK(platform::memory_backend().boxes().empty());

        const std::string word = sen_read(sen_small, i).word;
        if (word.empty()) continue;
        const std::size_t before = platform::memory_backend().boxes().size();
        FUZZ_CHECK(iz2(token, word.c_str()) == 1);
        const sen_rec& next = sen_read(sen_small, i + 1);
        const std::string two_words = word + " " + next.word;
        if (next.word[0] != '\0' && white_only_plus(next.sep) != 0 &&
            two_words.size() <= TOKEN_PATTERN_CUT)
            FUZZ_CHECK(iz2(token, two_words.c_str()) == 1);
        FUZZ_CHECK(platform::memory_backend().boxes().size() == before);
    }
    return 0;
}
