// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/text/token_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "foundation/text/char_tables.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/state.h"
#include "platform/memory_pane.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/token_filler.h"

namespace {

using test::cp;

class TokenContext : public test::StateTest<reset_text_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        test::set_option("MAX_WORDS_IN_FILE", 2'100);
    }
};

// ---- separator tests ----

using SeparatorTest = int (*)(std::string_view);

TEST_F(TokenContext, SeparatorTests) {
    const struct {
        const char* name;
        SeparatorTest test;
        const char* sep;
        int expected;
    } cases[] = {
        {"has_space_m_space", has_space_m_space, " — ", 1},
        {"has_space_m_space", has_space_m_space, ", — ", 1},
        {"has_space_m_space", has_space_m_space, "\u00A0—\u00A0", 1},
        {"has_space_m_space", has_space_m_space, "— x", 0},
        {"has_space_m_space", has_space_m_space, "\t— ", 0},
        {"has_space_m_space", has_space_m_space, "  —", 0},
        {"has_space_m_space", has_space_m_space, " —", 0},
        {"has_space_m_space", has_space_m_space, " — — ", 1},
        {"has_space_m_space", has_space_m_space, ",— — ", 0},
        {"has_m_space_space", has_m_space_space, " — ", 1},
        {"has_m_space_space", has_m_space_space, "\t— ", 1},
        {"has_m_space_space", has_m_space_space, "\r— ", 1},
        {"has_m_space_space", has_m_space_space, ",— ", 0},
        {"has_m_space_space", has_m_space_space, " —,", 0},
        {"has_priaka_rech", has_priaka_rech, "\r— ", 1},
        {"has_priaka_rech", has_priaka_rech, "\r\n— ", 1},
        {"has_priaka_rech", has_priaka_rech, "\t— ", 1},
        {"has_priaka_rech", has_priaka_rech, " — ", 0},
        {"has_priaka_rech", has_priaka_rech, "\r—", 0},
        {"has_priaka_rech", has_priaka_rech, "— \r— ", 0},
        {"has_nl_no_priaka_rech", has_nl_no_priaka_rech, ".\r\n", 1},
        {"has_nl_no_priaka_rech", has_nl_no_priaka_rech, "\n", 1},
        {"has_nl_no_priaka_rech", has_nl_no_priaka_rech, "\r— ", 0},
        {"has_nl_no_priaka_rech", has_nl_no_priaka_rech, ". ", 0},
        {"kavichki_start", kavichki_start, " „", 1},
        {"kavichki_start", kavichki_start, " «", 1},
        {"kavichki_start", kavichki_start, "“ „", 0},
        {"kavichki_start", kavichki_start, " „»", 0},
        {"kavichki_start", kavichki_start, " \"", 1},
        {"kavichki_start", kavichki_start, "“ ", 0},
        {"kavichki_start", kavichki_start, " ", 0},
        {"kavichki_end", kavichki_end, "“ ", 1},
        {"kavichki_end", kavichki_end, "» ", 1},
        {"kavichki_end", kavichki_end, "„“", 0},
        {"kavichki_end", kavichki_end, "\" ", 1},
        {"kavichki_end", kavichki_end, " „", 0},
        {"has_sent_end", has_sent_end, ". ", 1},
        {"has_sent_end", has_sent_end, ".\r", 1},
        {"has_sent_end", has_sent_end, ".\u00A0", 1},
        {"has_sent_end", has_sent_end, ".", 0},
        {"has_sent_end", has_sent_end, ".  ", 0},
        {"has_sent_end", has_sent_end, "? ", 1},
        {"has_sent_end", has_sent_end, ":\n", 1},
        {"has_sent_end", has_sent_end, "?. ", 1},
        {"has_sent_end", has_sent_end, ". ?", 0},  // the full stop decides
        {"has_sent_end", has_sent_end, "; ", 1},
        {"has_sent_end", has_sent_end, ", ", 0},
        {"has_sent_end_quest", has_sent_end_quest, "? ", 1},
        {"has_sent_end_quest", has_sent_end_quest, "?\r\n", 1},
        {"has_sent_end_quest", has_sent_end_quest, "?", 0},
        {"has_sent_end_quest", has_sent_end_quest, "?. ", 0},
        {"has_sent_end_quest", has_sent_end_quest, ". ", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.test(cp(c.sep)), c.expected) << c.name << " on \"" << c.sep << '"';
}

// ---- snippets ----

std::string word(int i) {
    std::string w = "w";
    if (i < 10) w += '0';
    return w + std::to_string(i);
}

// n words w00, w01, ... into the right-pane array; the words at `starts` begin a sentence (". "
// before them), the others follow a blank.
void sentences(int n, std::initializer_list<int> starts) {
    smakeR();
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i > 0) text += std::find(starts.begin(), starts.end(), i) != starts.end() ? ". " : " ";
        text += word(i);
    }
    test::put_text(sen_right, text);
}

// The words from..to-1 joined by blanks, the target marked when `mark` is set.
std::string run(int from, int to, int target, bool mark = true) {
    std::string out;
    for (int i = from; i < to; ++i) {
        if (i > from) out += ' ';
        out += mark && i == target ? "|" + word(i) + "|" : word(i);
    }
    return out;
}

std::string snippet(int before, int after, int t, int mark = 1, int normalise = 1) {
    EXPECT_EQ(
        get_context_string(before, after, {&sen_right, t}, mark, normalise, gl_get_context_string),
        1);
    return gl_get_context_string;
}

TEST_F(TokenContext, SnippetWidensToTheSentenceWithinFiveRecords) {
    // The sentence began three words before the window: those words are in.
    sentences(40, {11});
    EXPECT_EQ(snippet(6, 4, 20), run(11, 27, 20));
    // Seven words before: the snippet starts before + 2 words back.
    sentences(40, {7});
    EXPECT_EQ(snippet(6, 4, 20), run(12, 27, 20));
    // The window's own first word begins the sentence.
    sentences(40, {14});
    EXPECT_EQ(snippet(6, 4, 20), run(14, 27, 20));
}

TEST_F(TokenContext, SnippetStopsAtTheSentenceEndAfterTheStopRecord) {
    // The sentence ends two words after the window: the snippet ends with it.
    sentences(40, {26});
    EXPECT_EQ(snippet(6, 4, 20), run(12, 26, 20) + ".");
    // The stop record begins the next sentence: it is written all the same, up to the end after it.
    sentences(40, {25, 27});
    EXPECT_EQ(snippet(6, 4, 20), run(12, 25, 20) + ". " + run(25, 27, 20) + ".");
    // The text ends within five records: everything to its end.
    sentences(24, {});
    EXPECT_EQ(snippet(6, 4, 20), run(12, 24, 20));
    // A separator after the stop that begins with a blank gives its first two characters.
    smakeR();
    test::put_tokens(sen_right, {{"", "аз"}, {" ", "казах"}, {" — ", "той"}, {" ", "дойде"}});
    EXPECT_EQ(test::u8_of_cp(snippet(6, 0, 0)), "|аз| казах —");
}

TEST_F(TokenContext, SnippetIsCutToTheBuffer) {
    // 25 records of 39-character words and 15-character separators: more than 1,023 bytes.
    smakeR();
    const std::string commas = ", , , , , , , , ";
    ASSERT_EQ(IsEndOfSentence(commas), 0);
    for (int i = 0; i < 40; ++i) {
        const std::string sep = i == 0 ? "" : (i == 5 || i == 30) ? ". " : commas;
        sen_put(sen_right, sep, std::string(45, static_cast<char>('a' + i % 26)), i * 64);
    }
    sen_end_text(sen_right, 40 * 64);
    const std::string& s = snippet(11, 4, 20);
    EXPECT_EQ(s.size(), CONTEXT_STRING_SIZE - 1);
    EXPECT_EQ(s.substr(0, 40), std::string(39, 'f') + ',');
    const std::string marked = "|" + std::string(38, 'u');
    EXPECT_NE(s.find(commas.substr(0, 15) + marked + commas.substr(0, 15)), std::string::npos);
}

TEST_F(TokenContext, SnippetNormalisesOrKeepsTheRawText) {
    smakeR();
    test::put_tokens(sen_right, {{"", "a"},
                                 {"\r\n\r", "b"},
                                 {"\f", "c"},
                                 {"\t", "d"},
                                 {" \u00A0 ", "e"},
                                 {"   ", "f"},
                                 {"\t$", "id"},
                                 {" = ", "g"}});
    EXPECT_EQ(test::u8_of_cp(snippet(6, 10, 0)), "|a|¶b·c›d  e  f›$id = g");
    EXPECT_EQ(snippet(6, 10, 0, 0, 0), cp("a\r\n\rb\fc\td \u00A0 e   f\t$Id = g"));
    EXPECT_EQ(snippet(6, 10, 1, 1, 0), cp("a\r\n\r|b|\fc\td \u00A0 e   f\t$Id = g"));
}

TEST_F(TokenContext, SnippetServesOnlyTheRightPaneArray) {
    sentences(10, {});
    smake();
    test::put_text(sen_small, "w00 w01");
    gl_get_context_string = "old";
    EXPECT_EQ(get_context_string(6, 4, {&sen_small, 0}, 1, 1, gl_get_context_string), -1);
    EXPECT_EQ(gl_get_context_string, "");
    gl_get_context_string = "old";
    EXPECT_EQ(get_context_string_sent(11, {&sen_small, 0}, gl_get_context_string), -1);
    EXPECT_EQ(gl_get_context_string, "");
    EXPECT_EQ(get_context_string(6, 4, {&sen_right, 11}, 1, 1, gl_get_context_string), -1);
    EXPECT_EQ(get_context_string(6, 4, sen_pos{&sen_right, 0} - 1, 1, 1, gl_get_context_string),
              -1);
    EXPECT_EQ(get_context_string_sent(11, {&sen_right, 11}, gl_get_context_string), -1);
    // The end pointer itself is accepted.
    EXPECT_EQ(get_context_string(2, 4, {&sen_right, 10}, 1, 1, gl_get_context_string), 1);
    EXPECT_EQ(gl_get_context_string, run(6, 10, -1) + "||");
}

std::string sentence_snippet(int before, int t) {
    EXPECT_EQ(get_context_string_sent(before, {&sen_right, t}, gl_get_context_string), 1);
    return gl_get_context_string;
}

TEST_F(TokenContext, SentenceSnippet) {
    // From the sentence's first word to its end and the end's first character.
    sentences(40, {17, 23});
    EXPECT_EQ(sentence_snippet(11, 20), run(17, 23, -1) + ".");
    // A sentence begun long before starts `before` words back; one ending more than five records
    // on stops five words past the token, with a line end.
    sentences(40, {2, 30});
    EXPECT_EQ(sentence_snippet(11, 20), run(9, 25, -1) + "\r\n");
    // Exactly before + 1 words back is still the sentence's start.
    sentences(40, {8, 26});
    EXPECT_EQ(sentence_snippet(11, 20), run(8, 26, -1) + ".");
    // Tabulators and no-break spaces change, line ends stay; the end gives at most three
    // characters before a blank.
    smakeR();
    ASSERT_EQ(IsEndOfSentence(cp(",\r")), 0);
    ASSERT_EQ(IsEndOfSentence(cp("?!?!_")), 1);
    test::put_tokens(sen_right, {{"", "той"},
                                 {"\t", "каза"},
                                 {",\r", "че"},
                                 {"\u00A0\u00A0\u00A0", "идва"},
                                 {"?!?!_", "Да"}});
    EXPECT_EQ(test::u8_of_cp(sentence_snippet(11, 1)), "той›каза,\rче  идва?!?");
}

// ---- counters ----

class Counters : public TokenContext {};

TEST_F(Counters, UnsetArraysCountNothing) {
    EXPECT_EQ(count_comma_plus_word(sen_right, "x"), 0);
    EXPECT_EQ(count_comma_plus_word(sen_small, "x"), 0);
    EXPECT_EQ(get_next_word_ct_CASE(sen_right, "x", "y"), 0);
}

TEST_F(Counters, WordsAfterPunctuation) {
    smake();
    smakeR();
    test::put_tokens(sen_right, {{"", "да"},
                                 {", ", "но"},
                                 {",\r", "Но"},
                                 {",", "но"},
                                 {" ,", "но"},
                                 {" — ", "но"},
                                 {". ", "но"},
                                 {"! ", "НО"},
                                 {": ", "нож"},
                                 {" ", "но"}});
    test::put_tokens(sen_small, {{"", "а"}, {", ", "но"}});
    const std::string no = cp("но");
    EXPECT_EQ(count_comma_plus_word(sen_right, no), 2);
    EXPECT_EQ(count_mdash_plus_word(sen_right, no), 1);
    EXPECT_EQ(count_punct_plus_word(sen_right, no), 2);
    EXPECT_EQ(count_puncchar_plus_word(sen_right, no, '.'), 1);
    EXPECT_EQ(count_puncchar_plus_word(sen_right, no, '!'), 1);
    // Each array is counted on its own.
    EXPECT_EQ(count_comma_plus_word(sen_small, no), 1);
}

TEST_F(Counters, WordPairs) {
    smakeR();
    test::put_tokens(
        sen_right,
        {{"", "да"}, {" ", "не"}, {" \r", "Да"}, {" ", "не"}, {", ", "да"}, {" ", "Не"}});
    const auto c = [](const char* utf8) { return cp(utf8); };
    EXPECT_EQ(get_previous_word_ct(sen_right, c("не"), c("да")), 3);
    EXPECT_EQ(get_previous_word_ct_CASE(sen_right, c("не"), c("да")), 1);
    EXPECT_EQ(get_previous_word_ct_CASE(sen_right, c("не"), c("Да")), 1);
    EXPECT_EQ(get_previous_word_ct(sen_right, c("да"), c("не")), 1);
    EXPECT_EQ(get_previous_word_ct(sen_right, c("да"), c("")), 0);
    EXPECT_EQ(get_next_word_ct_CASE(sen_right, c("да"), c("не")), 1);
    EXPECT_EQ(get_next_word_ct_CASE(sen_right, c("не"), c("Да")), 1);
    EXPECT_EQ(get_next_word_ct_CASE(sen_right, c("не"), c("да")), 0);
    // The last word has no next word: the end record is not one.
    EXPECT_EQ(get_next_word_ct_CASE(sen_right, c("Не"), c("")), 0);
}

}  // namespace
