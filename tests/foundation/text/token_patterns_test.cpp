// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/token_patterns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/char_tables.h"
#include "foundation/text/state.h"
#include "platform/message_box.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/token_filler.h"

namespace {

using test::cp;

using PatternTest = int (*)(sen_pos, const char*);

// Replaces what the array holds: the rewind has to come first, since put_text stores tokens from
// wherever the array stands. The array must already be made. The text goes through cp() because
// patterns are converted the same way, and the two are compared character by character.
void fill_utf8(sen_array& a, std::string_view utf8) {
    sen_rewind(a);
    test::put_text(a, cp(utf8));
}

// Gives each test the character tables, the small array and the right-pane array. The Bulgarian
// and subtitle arrays are not made here; a test that needs one calls smake2() or smakeS() itself,
// and one test relies on the subtitle array being absent.
class TokenPatterns : public test::StateTest<reset_text_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        // This must come before smakeR(), which sizes its array by the option. The right-pane
        // array keeps 2,048 records for its sentinels, so 2,100 leaves room for 52 tokens, plenty
        // for these short texts.
        test::set_option("MAX_WORDS_IN_FILE", 2'100);
        smake();
        smakeR();
    }

    // The answer of the test on token `index` of the text in the array, the pattern given as UTF-8.
    static int ask(PatternTest test, sen_array& a, std::string_view text, std::ptrdiff_t index,
                   std::string_view pattern) {
        fill_utf8(a, text);
        // The converted pattern is a temporary that lives until the call returns, so the pointer
        // is good for this one question. Tests that ask the same pattern repeatedly hold it in a
        // string of their own.
        return test({&a, index}, cp(pattern).c_str());
    }

    void expect_box(std::size_t n, std::u16string_view caption, std::string_view text_utf8) {
        // A failed ASSERT here leaves this helper but not the test that called it, so callers
        // check the number of boxes with their own ASSERT first.
        ASSERT_GT(boxes().size(), n);
        const platform::MessageBoxRecord& box = boxes()[n];
        EXPECT_EQ(box.caption, caption);
        EXPECT_EQ(box.text, test::u16(text_utf8)) << test::u8(box.text);
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_EQ(box.style, platform::MB_OK | platform::MB_ICONERROR);
    }
};

// One question and its answer: the index counts tokens from 0, and expected is 1 for a match and 0
// for none. The name appears in the failure message.
struct Case {
    const char* name;
    PatternTest test;
    const char* text;
    std::ptrdiff_t index;
    const char* pattern;
    int expected;
};

// Every case holds in the small array and in the right-pane array alike.
const Case CASES[] = {
    // A text that begins with a word stores an empty separator before it.
    {"iz1 on the first word", iz1, "ли да", 0, "ли", 0},
    {"iz2 on the first word", iz2, "ли да", 0, "ли", 1},
    {"iz3 on the first word", iz3, "ли да", 0, "ли", 1},
    {"iz1 after a blank", iz1, " ли да", 0, "ли", 1},
    {"iz1 after a line end", iz1, "\r\nли да", 0, "ли", 1},
    {"iz1 after a comma", iz1, ", ли да", 0, "ли", 0},
    // The last word of a text.
    {"iz3 last word, nothing after", iz3, "каза ли", 1, "ли", 0},
    {"iz3 last word, a blank after", iz3, "каза ли ", 1, "ли", 1},
    {"iz3 last word, a line end after", iz3, "каза ли\r", 1, "ли", 1},
    {"iz3 last word, a full stop after", iz3, "каза ли.", 1, "ли", 0},
    {"iz2 XXX on the trailing blank", iz2, "каза ли ", 1, "ли XXX", 1},
    {"iz2 XXX on the trailing full stop", iz2, "каза ли.", 1, "ли XXX", 0},
    {"iz2 XXX past the text", iz2, "каза ли", 1, "ли XXX", 0},
    {"iz3 XXX on the trailing blank", iz3, "каза ли ", 1, "ли XXX", 0},
    {"iz3 XXX on the trailing full stop", iz3, "каза ли.", 1, "ли XXX", 0},
    // Separators between matched words.
    {"blank and opening quote", iz2, "да „ли“ е", 0, "да ли", 1},
    {"closing quote and blank", iz2, "да „ли“ е", 1, "ли е", 1},
    {"blank and guillemet", iz2, "да «ли» е", 0, "да ли е", 1},
    {"blank and tabulator", iz2, "да \tли", 0, "да ли", 0},
    {"comma and blank", iz2, "да, ли", 0, "да ли", 0},
    {"three quotes and blanks", iz2, "да „„ли", 0, "да ли", 0},
    {"closing quote, blank, opening quote", iz2, "да“ „ли", 0, "да ли", 0},
    // Alternatives, case, the wildcard.
    {"second alternative, any case", iz2, "НЕ Ви", 0, "не|н'е те|ви", 1},
    {"mixed case", iz2, "нЕ вИ", 0, "не|н'е те|ви", 1},
    {"no alternative", iz2, "не са", 0, "не|н'е те|ви", 0},
    {"XXX any word", iz2, "по друга логика", 0, "по|поради XXX логика|причина", 1},
    {"small xxx an ordinary word", iz2, "по друга логика", 0, "по xxx логика", 0},
    {"small xxx matches itself", iz2, "по xxx логика", 0, "по xxx логика", 1},
    {"Xxx matches itself", iz2, "по XxX логика", 0, "по xxx логика", 1},
    {"comma delimiter", iz2, "като тях от", 0, "като,XXX,от", 1},
    {"two blanks", iz2, "като тях от", 0, "като  XXX  от", 1},
    {"comma and blank", iz2, "като тях от", 0, "като, XXX, от", 1},
    {"trailing delimiters add nothing", iz3, "каза ли ", 1, "ли , ", 1},
    {"a longer word is no match", iz2, "лиса", 0, "ли", 0},
    {"a shorter word is no match", iz2, "л", 0, "ли", 0},
    {"empty alternative at the end", iz2, "ли", 0, "да|ли|", 1},
    {"empty alternative never tried", iz2, "ли", 0, "да|", 0},
    {"a leading comma belongs to the word", iz2, "ли", 0, ",ли", 0},
};

// The three tests differ at the edges of the match. iz1 also wants a blank or line end before the
// first word, iz3 wants one after the last, and iz2 looks at neither. For "каза ли " at token 1,
// iz3 finds the blank in the trailing record and answers 1; without that blank it answers 0.
TEST_F(TokenPatterns, MatchesInTheSmallAndRightPaneArrays) {
    for (sen_array* a : {&sen_small, &sen_right})
        for (const Case& c : CASES) {
            EXPECT_EQ(ask(c.test, *a, c.text, c.index, c.pattern), c.expected)
                << c.name << (a == &sen_small ? " (small)" : " (right)");
        }
    // Trailing bars, as in "да|ли|", and leading commas are not faults, so no pattern in the table
    // may raise a box.
    EXPECT_TRUE(boxes().empty());
}

// A rule asks the same pattern of token after token: the pattern read once answers as the
// pattern read where it stands did, and a pattern changed in its place is read again.
TEST_F(TokenPatterns, APatternAskedAgainAndAgainAnswersAsAtFirst) {
    for (sen_array* a : {&sen_small, &sen_right})
        for (const Case& c : CASES) {
            fill_utf8(*a, c.text);
            // Kept outside the inner loop so that all four calls pass the same address with the
            // same text, which is the case a remembered pattern has to serve.
            const std::string pattern = cp(c.pattern);
            for (int time = 0; time < 4; ++time)
                EXPECT_EQ(c.test({a, c.index}, pattern.c_str()), c.expected)
                    << c.name << ", time " << time << (a == &sen_small ? " (small)" : " (right)");
        }
    fill_utf8(sen_right, "да ли");
    std::string pattern = cp("ли");
    for (int time = 0; time < 3; ++time) EXPECT_EQ(iz2({&sen_right, 0}, pattern.c_str()), 0);
    // The new pattern has the same length and goes into the same string object, so recognising a
    // pattern by its address or length alone would repeat the old answer, 0. Token 0 is "да", so
    // the answer must turn to 1, and back to 0 below.
    pattern = cp("да");
    EXPECT_EQ(iz2({&sen_right, 0}, pattern.c_str()), 1);
    EXPECT_EQ(iz2({&sen_right, 0}, pattern.c_str()), 1);
    pattern = cp("ли");
    EXPECT_EQ(iz2({&sen_right, 0}, pattern.c_str()), 0);
    EXPECT_TRUE(boxes().empty());
    // A pattern with a fault warns each time it is asked.
    pattern = cp("да||ли");
    // "да" matches before the doubled bar, so the answer is 1 each time. The count of boxes was
    // zero just above, so three calls must leave exactly three: remembering the pattern must not
    // swallow its warning.
    for (int time = 0; time < 3; ++time) EXPECT_EQ(iz2({&sen_right, 0}, pattern.c_str()), 1);
    EXPECT_EQ(boxes().size(), 3u);
}

TEST_F(TokenPatterns, StressMarksAndApostrophesAreOrdinaryCharacters) {
    // The tokens are given as separator and word pairs, so the result does not depend on how a
    // filler would cut a text at these marks.
    test::put_tokens(sen_small, {{"", "н`е"}, {" ", "д'а"}});
    const sen_pos t{&sen_small, 0};
    EXPECT_EQ(iz2(t, cp("не").c_str()), 0);
    EXPECT_EQ(iz2(t, cp("н`е д'а").c_str()), 1);
    // Folding case changes the letters and leaves the marks alone, so the capitals still match.
    // Leaving a mark out of the pattern, as in the next question, makes a different word.
    EXPECT_EQ(iz2(t, cp("Н`Е Д'А").c_str()), 1);
    EXPECT_EQ(iz2(t, cp("н`е да").c_str()), 0);
}

TEST_F(TokenPatterns, NoTokenNoAnswerAndNoBox) {
    fill_utf8(sen_small, "каза ли");
    fill_utf8(sen_right, "каза ли");
    smake2();
    fill_utf8(sen_bulgarian, "каза ли");
    // This pattern would raise a box if it were read. With no box at the end of the test, it shows
    // that the position is judged before the pattern.
    const std::string bad = cp(" ||ли");
    for (const PatternTest test : {iz1, iz2, iz3}) {
        EXPECT_EQ(test({&sen_bulgarian, 0}, cp("каза").c_str()), 0);
        // The Bulgarian array is filled and token 1 exists, yet the answer is 0: these tests do
        // not answer for that array at all.
        EXPECT_EQ(test({&sen_bulgarian, 1}, bad.c_str()), 0);
        EXPECT_EQ(test({nullptr, 0}, bad.c_str()), 0);
        EXPECT_EQ(test({&sen_small, 0}, nullptr), 0);
        // Before the first token, at the end pointer (empty word) and past it.
        EXPECT_EQ(test(sen_pos{&sen_small, 0} - 5, bad.c_str()), 0);
        EXPECT_EQ(test(sen_pos{&sen_small, 0} - 1, cp("XXX").c_str()), 0);
        EXPECT_EQ(test({&sen_small, 2}, bad.c_str()), 0);
        EXPECT_EQ(test({&sen_small, 2}, cp("XXX").c_str()), 0);
        EXPECT_EQ(test({&sen_right, 40}, cp("XXX").c_str()), 0);
        EXPECT_EQ(test(sen_pos{&sen_right, 0} - 1, cp("XXX").c_str()), 0);
        // The subtitle array before it is made.
        EXPECT_EQ(test({&sen_subtitle, 0}, cp("XXX").c_str()), 0);
    }
    // A text ending in a full stop: its trailing record has an empty word.
    fill_utf8(sen_small, "каза ли.");
    // XXX does not match an empty word at the position where the match starts. At a later position
    // a trailing blank can satisfy it, as "ли XXX" does on "каза ли " in the table above.
    EXPECT_EQ(iz2({&sen_small, 2}, cp("XXX").c_str()), 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TokenPatterns, RulesNameEarlierTokensByPosition) {
    fill_utf8(sen_small, "не ще да каже");
    const sen_pos t{&sen_small, 3};
    EXPECT_EQ(iz3(t - 2, cp("ще да").c_str()), 1);
    EXPECT_EQ(iz1(t - 2, cp("ще да каже").c_str()), 1);
    EXPECT_EQ(iz3(t - 3, cp("не").c_str()), 1);
    EXPECT_EQ(iz3(t - 5, cp("XXX").c_str()), 0);
    // The position passes through -2, before the text, and comes back to token 0. Stepping outside
    // must neither clamp nor spoil the index, or this would name another token.
    EXPECT_EQ(iz3(t - 5 + 2, cp("не").c_str()), 1);
}

TEST_F(TokenPatterns, ALongPatternIsCutWithOneBox) {
    fill_utf8(sen_right, "ли да");
    const std::string tail(597, 'a');
    // "ли|" is 3 characters, so the whole pattern has 600. Cut to 511 it keeps 508 of the letters,
    // and that cut text is what the box shows.
    const std::string matching = "ли|" + tail;  // the match lies in the first 511 characters
    const std::string cut_off = std::string(590, 'a') + "|ли";  // the match lies past them
    EXPECT_EQ(iz2({&sen_right, 0}, cp(matching).c_str()), 1);
    ASSERT_EQ(boxes().size(), 1u);
    expect_box(0, u"Oops!", "ли|" + std::string(508, 'a'));
    EXPECT_EQ(iz1({&sen_right, 0}, cp(cut_off).c_str()), 0);
    ASSERT_EQ(boxes().size(), 2u);
    expect_box(1, u"Oops!", cut_off.substr(0, 511));
}

TEST_F(TokenPatterns, DoubledBarWarnsOnMatchAndOnMiss) {
    const struct {
        PatternTest test;
        char16_t digit;
    } tests[] = {{iz1, u'1'}, {iz2, u'2'}, {iz3, u'3'}};
    for (const auto& t : tests) {
        // Clears the recorded boxes, so the indexes 0 to 2 below start afresh for each of the
        // three tests.
        platform::memory_backend().reset();
        const std::u16string matched = std::u16string(1, t.digit) + u"1 Oops!";
        const std::u16string missed = std::u16string(1, t.digit) + u"2 Oops!";
        EXPECT_EQ(ask(t.test, sen_small, " ли е ", 0, "ли||да е"), 1);
        // The captions tell whether the match came before the doubled bar, not whether there was
        // one. "да" stands after the bars, so iz2 answers 1 here but shows "22 Oops!", while "ли"
        // above gives "21 Oops!".
        EXPECT_EQ(ask(t.test, sen_small, " да е ", 0, "ли||да е"), 1);
        EXPECT_EQ(ask(t.test, sen_small, " не е ", 0, "ли||да е"), 0);
        ASSERT_EQ(boxes().size(), 3u);
        // The box quotes the faulty position alone, without the " е" that follows it in the
        // pattern.
        expect_box(0, matched, "ли||да");
        expect_box(1, missed, "ли||да");
        expect_box(2, missed, "ли||да");
    }
}

TEST_F(TokenPatterns, MalformedStartsWarnAndMatchingGoesOn) {
    fill_utf8(sen_small, "да ли е");
    const sen_pos t{&sen_small, 0};
    // An empty pattern matches after its box; iz3 asks the token's own separator.
    EXPECT_EQ(iz2(t, ""), 1);
    // An empty pattern uses up no token, so the separator iz3 looks at is that of the starting
    // token: empty for token 0, a blank for token 1.
    EXPECT_EQ(iz3(t, ""), 0);
    EXPECT_EQ(iz3(t + 1, ""), 1);
    EXPECT_EQ(iz1(t + 1, cp(" ли").c_str()), 0);  // the blank belongs to the position
    EXPECT_EQ(iz2(t + 1, cp("|ли").c_str()), 0);
    ASSERT_EQ(boxes().size(), 5u);
    expect_box(0, u"2Oops!", "");
    expect_box(1, u"3Oops!", "");
    expect_box(2, u"3Oops!", "");
    expect_box(3, u"1Oops!", " ли");
    expect_box(4, u"2Oops!", "|ли");
    // A later position that begins with a bar: the bar belongs to that position.
    EXPECT_EQ(iz2(t, cp("да |ли").c_str()), 0);
    // The second position holds the alternatives "|ли" and "ли"; the second one matches the token.
    // In the question above "|ли" stands alone and fails. Both boxes quote the whole pattern.
    EXPECT_EQ(iz2(t, cp("да, |ли|ли").c_str()), 1);
    ASSERT_EQ(boxes().size(), 7u);
    expect_box(5, u"2 || Oops!", "да |ли");
    expect_box(6, u"2 || Oops!", "да, |ли|ли");
}

TEST_F(TokenPatterns, SubtitleArrayWithoutSentinelsAnswersLikeTheRightPane) {
    const std::string text = cp("Каза ли, че ще дойде „утре“ или не");
    sen_rewind(sen_right);
    test::put_text(sen_right, text);
    smakeS();
    // The text's tokens fill the subtitle block up to its last record; nothing follows them.
    const std::ptrdiff_t n = sen_count(sen_right);
    // The text has 8 tokens, so they take the last 8 records of the block and first is the index
    // of "Каза".
    const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(sen_subtitle.records) - n;
    // The records in front repeat real tokens instead of staying empty, so a wrong step backwards
    // would meet words that could match. The copies point at the right pane's words, so that array
    // must stay unchanged until the questions are done.
    for (std::ptrdiff_t i = 0; i < first; ++i) sen_subtitle.block[i] = sen_floorR[i % n];
    for (std::ptrdiff_t i = 0; i < n; ++i) sen_subtitle.block[first + i] = sen_floorR[i];
    // The end now lies one past the block, with no empty record to read there. A matcher has to
    // compare its position with the end before it reads, where in the right pane an empty follower
    // would stop it.
    sen_ndS = sen_subtitle.block + sen_subtitle.records;

    const std::vector<std::string> patterns = {
        "не",         "или не",       "не XXX",         "XXX XXX XXX", "утре или не",
        "дойде утре", "ще дойде XXX", "Каза ли",        "че ще",       "ли че",
        "XXX",        "XXX XXX",      "XXX XXX XXX XXX"};
    for (std::ptrdiff_t i = 0; i < n; ++i)
        for (const std::string& p : patterns)
            for (const PatternTest test : {iz1, iz2, iz3}) {
                const std::string pattern = cp(p);
                EXPECT_EQ(test({&sen_subtitle, first + i}, pattern.c_str()),
                          test({&sen_right, i}, pattern.c_str()))
                    << p << " on token " << i;
            }
    // Fixed answers for the last token, since the comparison above would also pass if both arrays
    // were wrong in the same way.
    EXPECT_EQ(iz2({&sen_subtitle, first + n - 1}, cp("не").c_str()), 1);
    EXPECT_EQ(iz3({&sen_subtitle, first + n - 1}, cp("не").c_str()), 0);
    EXPECT_EQ(iz2({&sen_subtitle, first + n}, cp("XXX").c_str()), 0);
    EXPECT_TRUE(boxes().empty());
}

// Needs no arrays or tables, so it does without the fixture. The place of a fault is an index from
// 0 into the converted pattern, one per letter: in "ли да|||е" the first bar is at 5. For a
// pattern that is too long it is 511, the first character past the cut, and it stays 0 when there
// is no fault.
TEST(TokenPatternCheck, FindsWhatTheMatcherWouldWarnAbout) {
    const struct {
        std::string pattern;
        PatternFault kind;
        std::size_t at;
    } cases[] = {
        {"ли", PatternFault::none, 0},
        {"не|н'е ви|те|т`е", PatternFault::none, 0},
        {",ли", PatternFault::none, 0},
        {"да| ли|", PatternFault::none, 0},
        {"ли , ", PatternFault::none, 0},
        {std::string(511, 'a'), PatternFault::none, 0},
        {std::string(512, 'a'), PatternFault::too_long, 511},
        {"", PatternFault::bad_start, 0},
        {" ли", PatternFault::bad_start, 0},
        {"|ли", PatternFault::bad_start, 0},
        {"ли||да", PatternFault::doubled_bar, 2},
        {"ли да|||е", PatternFault::doubled_bar, 5},
        {"ли |да", PatternFault::bar_opens_position, 3},
        {"ли,, |да", PatternFault::bar_opens_position, 5},
    };
    for (const auto& c : cases) {
        const pattern_fault f = check_token_pattern(cp(c.pattern));
        EXPECT_EQ(f.kind, c.kind) << c.pattern;
        EXPECT_EQ(f.at, c.at) << c.pattern;
    }
}

}  // namespace
