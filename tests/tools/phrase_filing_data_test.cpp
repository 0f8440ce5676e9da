// SPDX-License-Identifier: GPL-2.0-or-later
// The filing tables of the phrase study are well formed: every name takes as many texts as its
// caller passes, holds no other conversion and ends where it should.
#include "tools/phrase_filing_data.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "foundation/base/encoding.h"

namespace {

using namespace phrase_filing;

// The tables hold Windows-1251; the expected texts are written in UTF-8.
std::string cp(const char* utf8) { return utf8_to_cp1251(utf8); }

// The number of "%s" in a format; -1 when it holds any other "%".
int text_slots(std::string_view f) {
    int n = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') continue;
        if (i + 1 >= f.size() || f[i + 1] != 's') return -1;
        ++n;
        ++i;
    }
    return n;
}

bool ends_with(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Outcomes whose name carries the table's value or word in brackets, in outcome_names order.
constexpr std::array<bool, OUTCOME_NAMED> BRACKETED = {true, true, false, false,
                                                       true, true, true,  true};

template <std::size_t N>
void check_window(const std::array<outcome_names, N>& rows, int words, int tags,
                  const char* digit) {
    for (std::size_t v = 0; v < N; ++v) {
        for (std::size_t o = 0; o < OUTCOME_NAMED; ++o) {
            const std::string_view name = rows[v][o];
            SCOPED_TRACE(std::string(name));
            EXPECT_EQ(text_slots(name), words + tags + (BRACKETED[o] ? 1 : 0));
            EXPECT_TRUE(ends_with(name, ".txt"));
            EXPECT_NE(name.find(std::string(digit) + "%s_"), std::string_view::npos);
        }
    }
}

TEST(PhraseFilingData, KeyFileNamesTakeTheValueTheWordsAndTheTags) {
    check_window(NAMES_W1, 2, 2, "2");
    check_window(NAMES_3, 3, 2, "2");
    check_window(NAMES_W2, 3, 3, "3");
    check_window(NAMES_1, 2, 2, "1");
    check_window(NAMES_2, 3, 2, "1");
    // A partial row names its own partial key; the full rows name none.
    for (std::size_t o = 0; o < OUTCOME_NAMED; ++o) {
        EXPECT_EQ(std::string_view(NAMES_3[0][o]).find(cp("ЧАСТИЧНО")), std::string_view::npos);
        EXPECT_NE(std::string_view(NAMES_3[1][o]).find(cp("ЧАСТИЧНО 1 и 2")),
                  std::string_view::npos);
        EXPECT_NE(std::string_view(NAMES_3[2][o]).find(cp("ЧАСТИЧНО 2 и 3")),
                  std::string_view::npos);
        EXPECT_NE(std::string_view(NAMES_W2[1][o]).find(cp("ЧАСТИЧНО 2 и 3")),
                  std::string_view::npos);
        EXPECT_NE(std::string_view(NAMES_2[1][o]).find(cp("ЧАСТИЧНО 1 и 2")),
                  std::string_view::npos);
    }
}

TEST(PhraseFilingData, KeysAndFallbacksTakeTheirTexts) {
    // Window keys: the target's position, then the words with the separators between them.
    const std::array<int, 5> key_slots = {3, 5, 5, 3, 5};
    const std::array<char, 5> position = {'2', '2', '3', '1', '1'};
    for (std::size_t w = 0; w < WINDOWS.size(); ++w) {
        EXPECT_EQ(text_slots(WINDOWS[w].key), key_slots[w]) << WINDOWS[w].folder;
        EXPECT_EQ(WINDOWS[w].key[0], position[w]) << WINDOWS[w].folder;
    }
    for (const auto& p : PARTIAL_KEYS) EXPECT_EQ(text_slots(p.key), 3) << p.window;
    const std::array<std::pair<fallback_pair, int>, 5> fallbacks = {{{NAMES_W1_FALLBACK, 8},
                                                                     {NAMES_3_FALLBACK, 9},
                                                                     {NAMES_W2_FALLBACK, 11},
                                                                     {NAMES_1_FALLBACK, 8},
                                                                     {NAMES_2_FALLBACK, 10}}};
    for (const auto& [f, n] : fallbacks) {
        EXPECT_EQ(text_slots(f.with_class), n) << f.with_class;
        EXPECT_EQ(text_slots(f.without_class), n) << f.without_class;
    }
}

TEST(PhraseFilingData, SummariesTakeTheTargetTheTagAndTheLabel) {
    for (std::size_t r = 0; r < UNRESOLVED_SUMMARIES.size(); ++r) {
        const int word = UNRESOLVED_OUTCOMES[r] == outcome::out_no_word ? 1 : 0;
        for (const char* s : UNRESOLVED_SUMMARIES[r]) {
            EXPECT_EQ(text_slots(s), 3 + word) << s;
            EXPECT_TRUE(ends_with(s, ".txt")) << s;
        }
    }
    for (const auto& row : KNOWN_SUMMARIES)
        for (const char* s : row) EXPECT_EQ(text_slots(s), 3) << s;
    for (const char* s : {UNKNOWN_SUMMARY, UNKNOWN_CONC_SUMMARY}) EXPECT_EQ(text_slots(s), 3);
    for (const char* s : {PL_INDEF_MISSING, FAILED_NAME, LONE_NAME}) EXPECT_EQ(text_slots(s), 1);
}

template <std::size_t N>
void check_chain(const std::array<black_link, N>& chain) {
    for (std::size_t i = 0; i < N; ++i) {
        const black_link& l = chain[i];
        EXPECT_EQ(text_slots(l.file), 0) << l.file;
        EXPECT_TRUE(std::string_view(l.file).starts_with(cp("ЧЕРНИ_"))) << l.file;
        // Only the last link holds always, and it tests nothing.
        EXPECT_EQ(l.test == black_test::always, i + 1 == N) << l.file;
        EXPECT_EQ(l.sep == sep_kind::none, i + 1 == N) << l.file;
    }
    EXPECT_EQ(chain[N - 1].file, cp("ЧЕРНИ_МЕЖДУДУМИЯ.txt"));
}

TEST(PhraseFilingData, BlackChainsEndInTheFileBetweenWords) {
    check_chain(BLACK_W1);
    check_chain(BLACK_3);
    check_chain(BLACK_W2);
    check_chain(BLACK_1);
    check_chain(BLACK_2);
    // The odd word order of window "2"'s last sentence file is its own.
    EXPECT_EQ(BLACK_2[5].file, cp("ЧЕРНИ_НЕВЪПРОСИТЕЛНИ_ИЗРЕЧЕНИЯ_СЛЕД2.txt"));
}

TEST(PhraseFilingData, TheTeByahaChangesEndInTheBadPrefix) {
    EXPECT_EQ(TE_BYAHA.back().test, te_test::none);
    EXPECT_TRUE(TE_BYAHA.back().prefix);
    EXPECT_STREQ(TE_BYAHA[2].text, "2adj");
    for (const te_row& r : TE_BYAHA) EXPECT_EQ(text_slots(r.text), 0);
}

}  // namespace
