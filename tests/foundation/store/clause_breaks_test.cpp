// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/clause_breaks.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "foundation/store/builtin_tables.h"
#include "foundation/store/state.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sentence_ends.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/options.h"
#include "tests/support/token_filler.h"

namespace {

class ClauseBreaks : public test::StateTest<reset_store_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        sort_fixed_lists();
        test::set_option("MAX_WORDS_IN_FILE", 2'100);
        smakeR();
    }

    // The class of the break before token `index` of the tokens put into the right-pane array.
    static int grade(std::initializer_list<test::token_utf8> tokens, std::ptrdiff_t index,
                     int previous_class = 0) {
        test::put_tokens(sen_right, tokens);
        return is_clause_end({&sen_right, index}, previous_class);
    }
};

TEST_F(ClauseBreaks, MarkersDecideInTheirOrder) {
    const struct {
        const char* sep;
        int expected;
    } cases[] = {
        {" ,, ", 1},
        {" ,-, ", 1},
        {",; ", 1},
        {" ,: ", 1},
        {" ,- ", 2},
        {",/ ", 2},
        {" ,+ ", 2},
        {" ,. ", 3},
        {".-. ", 3},
        {" .- ", 31},
        {" .+ ", 0},
        // Holding two markers: the one listed first wins.
        {" .- ,- ", 2},
        {" .+ ,. ", 3},
        // A marker overrides a sentence end.
        {".+\r\n\r\n", 0},
    };
    ASSERT_EQ(IsEndOfSentence(test::cp(".+\r\n\r\n")), 1);
    for (const auto& c : cases)
        EXPECT_EQ(grade({{"", "едно"}, {c.sep, "две"}}, 1), c.expected) << '"' << c.sep << '"';
}

TEST_F(ClauseBreaks, BreaksWithoutMarkers) {
    EXPECT_EQ(grade({{"", "думи"}, {", — ", "каза"}}, 1), 3);
    EXPECT_EQ(grade({{"", "думи"}, {". ", "Каза"}}, 1), 3);
    EXPECT_EQ(grade({{"", "думи"}, {" ", "каза"}}, 1), 0);
    EXPECT_EQ(grade({{"", "думи"}, {" „", "каза"}}, 1), 0);
    EXPECT_EQ(grade({{"", "думи"}, {", ", "каза"}}, 1), 1);
    EXPECT_EQ(grade({{"", "думи"}, {"\t", "каза"}}, 1), 1);
    EXPECT_EQ(grade({{"", "думи"}, {", ", "но"}}, 1), 3);
    EXPECT_EQ(grade({{"", "думи"}, {", ", "Или"}}, 1), 3);
    EXPECT_EQ(grade({{"", "думи"}, {" ", "но"}}, 1), 0);
    EXPECT_EQ(grade({{"", "думи"}, {", ", "после"}}, 1), 31);
    EXPECT_EQ(grade({{"", "думи"}, {" ", "после"}}, 1), 0);
    EXPECT_EQ(grade({{"", "думи"}, {"... ", "Той"}}, 1), 3);
    // The first token of a text that begins with a word.
    EXPECT_EQ(grade({{"", "Думи"}, {" ", "две"}}, 0), 1);
    EXPECT_EQ(grade({{"", "Но"}, {" ", "две"}}, 0), 3);
    EXPECT_EQ(grade({{"", "После"}, {" ", "две"}}, 0), 31);
    // A text ending in punctuation: its trailing record has an empty word.
    EXPECT_EQ(grade({{"", "думи"}, {" ", "две"}, {" ", ""}}, 2), 3);
}

TEST_F(ClauseBreaks, ConjunctionBeforeAClause) {
    // "и" or "или" after a white separator, before a relative or subordinating word.
    EXPECT_EQ(grade({{"", "нещо"}, {" ", "и"}, {" ", "което"}}, 1), 31);
    EXPECT_EQ(grade({{"", "нещо"}, {" ", "или"}, {" ", "КОИТО"}}, 1), 31);
    EXPECT_EQ(grade({{"", "нещо"}, {" ", "ил`и"}, {" ", "където"}}, 1), 31);
    EXPECT_EQ(grade({{"", "нещо"}, {" ", "и"}, {" ", "за"}, {" ", "да"}}, 1), 31);
    EXPECT_EQ(grade({{"", "нещо"}, {" ", "и"}, {" ", "след"}, {" ", "като"}}, 1), 31);
    EXPECT_EQ(grade({{"", "нещо"}, {" ", "и"}, {" ", "за"}, {" ", "него"}}, 1), 0);
    EXPECT_EQ(grade({{"", "нещо"}, {" ", "и"}, {" ", "книга"}}, 1), 0);
    EXPECT_EQ(grade({{"", "нещо"}, {" ", "и"}}, 1), 0);
    // Unless a word before already joins the clauses, or the break before it was strong.
    EXPECT_EQ(grade({{"", "не"}, {" ", "и"}, {" ", "което"}}, 1), 0);
    EXPECT_EQ(grade({{"", "ак`о"}, {" ", "и"}, {" ", "което"}}, 1), 0);
    EXPECT_EQ(grade({{"", "нещо"}, {" ", "и"}, {" ", "което"}}, 1, 3), 0);
    EXPECT_EQ(grade({{"", "нещо"}, {" ", "и"}, {" ", "което"}}, 1, 1), 31);
    EXPECT_EQ(grade({{"", "като"}, {" ", "понякога"}, {" ", "и"}, {" ", "което"}}, 2), 0);
    EXPECT_EQ(grade({{"", "като"}, {" ", "днес"}, {" ", "и"}, {" ", "което"}}, 2), 31);
    // The word before must be followed by a white separator.
    EXPECT_EQ(grade({{"", "не"}, {"\t", "и"}, {" ", "което"}}, 1), 3);
    // The first token has no word before it.
    EXPECT_EQ(grade({{" ", "и"}, {" ", "което"}}, 0, 3), 31);
}

TEST_F(ClauseBreaks, OnlyTheRightPaneArray) {
    test::put_tokens(sen_right, {{"", "едно"}, {" ", "две"}});
    EXPECT_EQ(is_clause_end({&sen_right, 2}, 0), 3);  // the end pointer
    EXPECT_EQ(is_clause_end({&sen_right, 3}, 0), -1);
    EXPECT_EQ(is_clause_end(sen_pos{&sen_right, 0} - 1, 0), -1);
    smake();
    test::put_tokens(sen_small, {{" ", "едно"}});
    EXPECT_EQ(is_clause_end({&sen_small, 0}, 0), -1);
    EXPECT_EQ(is_clause_end({nullptr, 0}, 0), -1);
    EXPECT_TRUE(boxes().empty());
}

// The punctuation a marker stands for: the first pattern found is replaced wherever it stands,
// and the longer markers are found before the shorter ones they hold.
TEST(ClauseMarkerText, FirstMarkerReplacedEverywhere) {
    const struct {
        const char* sep;
        const char* expected;  // nullptr: no marker
    } cases[] = {
        {" ,-, ", " , "}, {",,- ", ", "},  {" ,- ", " , "}, {",/ a ,/ ", ", a , "}, {" .-. ", "  "},
        {",+ ", " "},     {",,::: ", " "}, {",,:", ""},     {",, ,- ", ",, , "},    {",::: ", ", "},
        {",. ", ", "},    {", ", nullptr}, {"", nullptr},   {" - ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sep);
        char out[16];
        const std::ptrdiff_t n = replace_clause_markers(c.sep, out);
        if (c.expected == nullptr)
            EXPECT_EQ(n, -1);
        else
            EXPECT_EQ(std::string_view(out, n >= 0 ? static_cast<std::size_t>(n) : 0), c.expected);
    }
}

}  // namespace
