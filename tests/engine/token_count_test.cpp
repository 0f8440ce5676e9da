// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/token_count.h"

#include "tests/engine/engine_fixture.h"

#include <cstdint>

namespace {

using test::cp;

// Checks the word count of a CP1251 string against fixed numbers and against the tokeniser itself.
// The table texts go through cp() and straight into the count; the last two tests also put the
// text in a pane, run tokenise() and compare the count with the words that run stored. On prose
// the two agree; for inner marks and tags the count is the larger one.
class TokenCount : public test::EngineTest {};

TEST_F(TokenCount, CountsWordsByTheTokenisersBoundaries) {
    const struct {
        const char* name;
        const char* text;
        std::uint64_t count;
    } cases[] = {
        {"empty", "", 0},
        {"blanks", "    ", 0},
        {"one Cyrillic word", "дума", 1},
        {"comma and semicolon", "едно, две; три", 3},
        {"two hyphens split", "rock--roll", 2},
        {"one hyphen joins", "rock-roll", 1},
        {"decimal comma, и, thousands point", "3,14 и 1.000", 3},
        {"U.S.A. and a word", "U.S.A. дума", 2},
        {"two initials", "A. B.", 2},
        {"goin' and a word", "goin' home", 2},
        {"three apostrophes", "'''", 0},
        {"curly double quotes",
         "\xE2\x80\x9C"
         "една дума"
         "\xE2\x80\x9D",
         2},
        {"curly quotes glued to words",
         "\xE2\x80\x9C"
         "една"
         "\xE2\x80\x9D"
         "дума",
         2},
        {"a dash of two hyphens between words", "да--не", 2},
        {"a lone dash", "а - б", 2},
        {"boys' and a word", "boys' toys", 2},
        {"a leading apostrophe", "'tis good", 2},
        {"digits and letters", "5-ти 1990г.", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(get_token_count_in_string(cp(c.text)), c.count);
    }
}

TEST_F(TokenCount, AFullStopListedInCharsetAsciiStartsNoTokenAndTheTextStaysAsItWas) {
    charset_settings settings;
    // The last code, 46, is the full stop. The arrays are built from this setting by the call
    // below, so both steps have to come before the count.
    settings.charset_ascii = "39 45 96 145 146 46";
    init_ascii_LETTERS_arrays(settings);
    const std::string text = cp(". дума");
    // A separate copy, so that a change made inside the buffer of text, even past its const, shows
    // in the comparison.
    const std::string copy = text;
    EXPECT_EQ(get_token_count_in_string(text), 1u);
    EXPECT_EQ(text, copy);
    // A full stop glued to a word is no token of its own either.
    EXPECT_EQ(get_token_count_in_string(cp("дума. друга.")), 2u);
}

// On prose without inner marks, tags or stress marks the count is what pass 1 stores.
TEST_F(TokenCount, EqualsTheWordsPass1StoresOnProse) {
    const char* prose =
        "Имало едно време, в далечно село, стар воденичар. Той имал трима сина — "
        "Иван, Петър и Стоян; най-малкият бил хитър. „Татко, да вървим!“ казал той.\r"
        "В 1990г. дошли гости (роднини) от U.S.A. и донесли 3,5 кг. сирене... "
        "Rock'n'roll, goin' home, the boys' toys — 'tis fine.\r\r"
        "– Ще дойдеш ли? – попитал Петър.  Не!  Край.";
    put(other, prose);
    tokenise(other);
    std::uint64_t words = 0;
    // What follows the last word is stored as a separator with an empty word. The closing full
    // stop of the prose makes such a token, and counting it would give one word too many.
    for (const auto& [sep, word] : stored()) words += word.empty() ? 0 : 1;
    EXPECT_EQ(get_token_count_in_string(utf16_to_cp1251(other.text())), words);
}

// Where the two rules differ, as the count's notes say.
TEST_F(TokenCount, DiffersFromPass1ForInnerMarksAndTags) {
    // In а<b>в the count takes the b of the tag for a word and gets 3, while pass 1 makes <b> a
    // separator and stores 2.
    const struct {
        const char* text;
        std::uint64_t count;
        std::size_t stored;
    } cases[] = {{"т.е.", 2, 1}, {"12:30", 2, 1}, {"а<b>в", 3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        put(other, c.text);
        tokenise(other);
        EXPECT_EQ(get_token_count_in_string(cp(c.text)), c.count);
        EXPECT_EQ(stored_words().size(), c.stored);
    }
}

}  // namespace
