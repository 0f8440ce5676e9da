// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/tokens_fuzz.cpp: the token arrays filled with any text, cut into words and separators as a
// filler cuts it. Every stored token is the given separator and word cut to SEN_CUT bytes, at its
// offset, in order; the small array keeps the first tokens and the large ones all of
// them or end the program at their limit; the end record and its followers are empty, and the
// right-pane array keeps its leading sentinels.
#include "foundation/base/options.h"
#include "foundation/text/tokens.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/token_filler.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Small enough that the right-pane array (2,200 - 2,048 tokens) and the Bulgarian-text array
// (2,200 - 1,025) reach their limits within the inputs libFuzzer makes.
constexpr std::int32_t MAX_WORDS = 2'200;

struct Token {
    std::string_view sep;
    std::string_view word;
    std::int32_t offset;
};

// The tokens of the text as a filler cuts it, without the end.
std::vector<Token> tokens_of(std::string_view text) {
    std::vector<Token> tokens;
    test::cut_tokens(text, [&](std::string_view sep, std::string_view word, std::int32_t at) {
        if (!sep.empty() || !word.empty()) tokens.push_back({sep, word, at});
    });
    return tokens;
}

// The stored string is the given one cut to SEN_CUT bytes, NUL after it; an empty one is glZero.
bool stored_as(const char* stored, std::string_view given) {
    given = given.substr(0, SEN_CUT);
    if (given.empty()) return stored == glZero;
    return stored != glZero && std::memcmp(stored, given.data(), given.size()) == 0 &&
           stored[given.size()] == '\0';
}

bool is_end_record(const sen_rec& r, std::int32_t end_offset) {
    return r.word == glZero && r.sep == glZero && r.offset == end_offset;
}

// Puts the tokens and the end as a filler does; true when the array took every token.
bool fill(sen_array& a, const std::vector<Token>& tokens, std::int32_t end_offset) {
    bool all_taken = true;
    for (const Token& t : tokens) {
        const bool taken = sen_put(a, t.sep, t.word, t.offset);
        // The small array refuses from some token on, and never takes one again.
        FUZZ_CHECK(all_taken || !taken);
        all_taken = all_taken && taken;
    }
    sen_put(a, {}, {}, end_offset);
    sen_end_text(a, end_offset);
    return all_taken;
}

// The stored tokens are the first of the given ones.
void check_tokens(const sen_array& a, const std::vector<Token>& tokens) {
    const auto stored = static_cast<std::size_t>(a.nd - a.floor);
    FUZZ_CHECK(stored <= tokens.size());
    for (std::size_t i = 0; i < stored; ++i) {
        FUZZ_CHECK(stored_as(a.floor[i].sep, tokens[i].sep));
        FUZZ_CHECK(stored_as(a.floor[i].word, tokens[i].word));
        FUZZ_CHECK(sen_word_length(a.floor[i]) == static_cast<std::int32_t>(tokens[i].word.size()));
        FUZZ_CHECK(a.floor[i].offset == tokens[i].offset);
    }
    FUZZ_CHECK(static_cast<std::size_t>(a.words_next - a.words) <= a.words_size);
    FUZZ_CHECK(static_cast<std::size_t>(a.seps_next - a.seps) <= a.seps_size);
}

void check_end(const sen_array& a, std::int32_t end_offset, std::size_t followers) {
    FUZZ_CHECK(a.nd + followers < a.block + a.records);
    for (std::size_t i = 0; i <= followers; ++i) FUZZ_CHECK(is_end_record(a.nd[i], end_offset));
}

// The right-pane array holds the tokens up to its limit, the records less those it keeps in
// reserve, and refuses the rest.
void check_right(const std::vector<Token>& tokens, std::int32_t end_offset) {
    smakeR();
    fill(sen_right, tokens, end_offset);
    const auto stored = static_cast<std::size_t>(sen_right.nd - sen_right.floor);
    FUZZ_CHECK(stored ==
               std::min(tokens.size(), static_cast<std::size_t>(MAX_WORDS) - SEN_RIGHT_RESERVED));
    check_tokens(sen_right, tokens);
    check_end(sen_right, end_offset, SEN_LARGE_FOLLOWERS);
    for (std::size_t i = 0; i < SEN_LEADING_SENTINELS; ++i)
        FUZZ_CHECK(is_end_record(sen_right.block[i], 0));
}

// The Bulgarian-text array holds every token, or the program ends (-1) when the tokens reach its
// limit, the records less those it keeps in reserve.
void check_large(void (*make)(), sen_array& a, std::size_t reserved,
                 const std::vector<Token>& tokens, std::int32_t end_offset) {
    make();
    try {
        fill(a, tokens, end_offset);
    } catch (const platform::FatalExit& e) {
        FUZZ_CHECK(e.code == -1);
        FUZZ_CHECK(static_cast<std::size_t>(a.nd - a.floor) == MAX_WORDS - reserved);
        check_tokens(a, tokens);
        return;
    }
    FUZZ_CHECK(static_cast<std::size_t>(a.nd - a.floor) == tokens.size());
    check_tokens(a, tokens);
    check_end(a, end_offset, SEN_LARGE_FOLLOWERS);
}

}  // namespace

// The arrays are made once, as in the program, and every input rewinds them as a new text does
// (their makers only rewind an array that exists); making megabytes of heaps anew for each input
// would slow the run a hundredfold.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::throw_on_fatal_exit();
    fuzz::build_character_tables();
    OP[OPT_MAX_WORDS_IN_FILE].value = MAX_WORDS;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::forget_boxes();

    const std::string_view text = fuzz::bytes_of(data, size);
    const std::vector<Token> tokens = tokens_of(text);
    const auto end_offset = static_cast<std::int32_t>(text.size());

    smake();
    const bool all_taken = fill(sen_small, tokens, end_offset);
    const auto stored = static_cast<std::size_t>(sen_small.nd - sen_small.floor);
    FUZZ_CHECK(all_taken == (stored == tokens.size()));
    FUZZ_CHECK(stored <= SEN_SMALL_TOKENS);
    check_tokens(sen_small, tokens);
    check_end(sen_small, end_offset, SEN_SMALL_FOLLOWERS);

    check_right(tokens, end_offset);
    check_large(smake2, sen_bulgarian, SEN_BULGARIAN_RESERVED, tokens, end_offset);
    return 0;
}
