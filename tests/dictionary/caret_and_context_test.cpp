// SPDX-License-Identifier: GPL-2.0-or-later
// What a click in the text pane shows of the caret's place (the token label and the paragraph
// list), and the context lines of a selected word in the machine-translation window.
#include "dictionary/caret_paragraphs.h"
#include "dictionary/context_lines.h"
#include "foundation/panes/text_search.h"
#include "foundation/store/word_store.h"
#include "platform/message_box.h"
#include "tests/dictionary/selection_fixture.h"
#include "tests/support/pane_runs.h"
#include "tests/support/test_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::pane_lines;
using test::pane_runs;
using test::u16;

class CaretParagraphs : public test::SelectionTest {};

// resize() shortens as well as lengthens, so the target must not lie below the current length or
// the end of the text is lost. The tests use it to put the next token at an exact offset.
std::string padded(std::string text, std::size_t to) {
    text.resize(to, ' ');
    return text;
}

// Marked tokens at 0, 120, 4,420 and the last at 4,497; the caret 15 characters into the second
// paragraph.
TEST_F(CaretParagraphs, TheParagraphsAreListedWithTheCaretsBroughtIntoView) {
    // Text of 118 characters plus the two of the mark put "Second" at 120, and padding to 135 puts
    // "caret" 15 characters further on. The \r after "caret words" has no > behind it, so it ends
    // the listed line without opening a paragraph.
    std::string text = padded("Alpha beta gamma", 118) + "\r>";
    text = padded(text + "Second", 135) + "caret words\r";
    // The loop stops while the text is still shorter than 4,418, so padded() can only lengthen it.
    // The mark then takes 4,418 and 4,419, and "Third" lands on 4,420.
    std::string filler;
    while (text.size() + filler.size() + 7 < 4'418) filler += "filler ";
    text = padded(text + filler, 4'418) + "\r>Third para\r";
    text = padded(text, 4'497) + "End";
    gl_NOVEL_MODE = 1;
    right_text(text);
    select(right, 135, 135);

    // Paragraph lengths run from one marked token to the next: 120 - 0, then 4,420 - 120 = 4,300.
    // The last one runs to the last token, 4,497 - 4,420 = 77. The caret's own line has its
    // distance in front, 135 - 120 = 15.
    EXPECT_EQ(
        pane_lines(bottom),
        (std::vector<std::string>{"(120) Alpha beta gamma",
                                  "(15) (4300) Second         caret words", "(77) Third para"}));
    const std::vector<std::string> runs = pane_runs(bottom);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[0], "878787:(120) Alpha beta gamma\\n") << "the paragraphs above are grey";
    // The first line, "(120) Alpha beta gamma", has 22 characters and its line break makes 23, so
    // the second line starts at 23.
    EXPECT_EQ(bottom.selection(), (platform::Range{23, 23})) << "the caret at line 2";
    // Tokens are counted from 0: Alpha, beta, gamma and Second come before this one.
    EXPECT_EQ(lab2.caption(), u"caret 4");
    EXPECT_TRUE(bottom.redraw());
}

TEST_F(CaretParagraphs, AClickOnAMarkedTokenShowsZeroAndItsLineFirst) {
    gl_NOVEL_MODE = 1;
    right_text("one two\r>three four\r>five six");
    // Position 10 is inside "three", which starts at 9. The distance is taken from the start of
    // the caret's token, so it is 9 - 9 = 0 and not 1.
    select(right, 10, 10);
    EXPECT_EQ(pane_lines(bottom),
              (std::vector<std::string>{"(9) one two", "(0) (12) three four", "(5) five six"}));
    EXPECT_EQ(bottom.selection(), (platform::Range{12, 12}));
    EXPECT_EQ(lab2.caption(), u"three 2");
}

TEST_F(CaretParagraphs, WithoutNovelModeOnlyTheLabelChanges) {
    std::string text;
    for (int i = 0; i < 70; ++i) text += "w" + std::to_string(i) + " ";
    right_text(text);
    bottom.set_text(u"kept");
    // The words are numbered from 0 in the text itself, so the label's number can be checked
    // against the word.
    const auto at = static_cast<std::int32_t>(text.find("w57"));
    select(right, at + 1, at + 1);
    EXPECT_EQ(lab2.caption(), u"w57 57");
    EXPECT_EQ(bottom.text(), u"kept");

    // A selection of some length adds its number of characters in brackets; the word and its
    // number still come from its start.
    select(right, at, at + 12);
    EXPECT_EQ(lab2.caption(), u"w57 57(12)");

    gl_cancel = 1;
    select(right, 0, 0);
    EXPECT_EQ(lab2.caption(), u"w57 57(12)") << "while Esc-cancel is set the label stays";
}

TEST_F(CaretParagraphs, OnlyALineThatBeginsWithTheMarkStartsAParagraph) {
    // A separator is the text between two tokens. In "a>\r>" the second > does open a line, but
    // the > before it does not, and the whole separator is refused.
    struct Case {
        const char* sep;
        bool mark;
    };
    const Case cases[] = {{"\r>", true}, {"\n>", true},   {"\r\n> ", true}, {" > ", false},
                          {">", false},  {"\r >", false}, {"a>\r>", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(is_paragraph_mark(c.sep), c.mark) << c.sep;
}

class ContextLines : public test::SelectionTest {
protected:
    // The machine window must be open before a test uses its pane or label, and print_context
    // leaves the pane alone while gl_MACHINE_ON is 0.
    void SetUp() override {
        SelectionTest::SetUp();
        open_machine();
        gl_MACHINE_ON = 1;
    }
    std::u16string label() const { return machine_label_->caption(); }
    platform::MemoryPane& out() { return *machine_pane_; }
    test::TestList grouped_{{"big", "large huge ~grand +vast enormous"}};
};

// One line of text gives four context lines, one for each match. "enormous" is searched and shown
// with 0 in brackets, while "grand", marked with ~, is missing from the label altogether. The +
// before "vast" is not part of the term and goes with a colour of its own.
TEST_F(ContextLines, AGroupedWordSearchesItsGroupEachInItsColour) {
    grouped_.install(descriptor(LIST_B_ENGLISH_GROUPED));
    gl_SHOW_CONTEXT = 1;
    right_text("big dog, a large cat and a huge vast hill");
    select(right, 0, 3);
    const std::vector<std::string> lines = pane_lines(out());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "big dog, a large cat and a huge vast hill")
        << "a match at the start begins its line";
    const std::vector<std::string> runs = pane_runs(out());
    for (const char* run : {"0000FF b:big", "B34517 b:large", "FF9800 b:huge", "FF0099 b:vast"})
        EXPECT_TRUE(test::has_run(runs, run)) << run;
    EXPECT_EQ(label(), u"big 1 large 1 huge 1 vast 1 (enormous 0)");
    EXPECT_EQ(right.selection(), (platform::Range{0, 3})) << "the selection is given back";
}

TEST_F(ContextLines, ALineShowsSeventyFiveCharactersBeforeAndSixtyAfter) {
    const std::string before(100, 'a');
    const std::string after(100, 'b');
    right.set_text(u16(before + "\rkey\r" + after));
    print_context(u"key", &right, &out(), FIND_DOWN | FIND_WHOLE_WORD, false, hBigReRight,
                  hMachine);
    const std::vector<std::string> lines = pane_lines(out());
    ASSERT_EQ(lines.size(), 1u);
    // The line breaks count towards the 75 and the 60, which leaves 74 and 59 letters. They are
    // printed as middle dots, so that the context stays on one line of the pane.
    EXPECT_EQ(lines[0], std::string(74, 'a') + "·key·" + std::string(59, 'b'));
    EXPECT_TRUE(test::has_run(pane_runs(out()), "0000FF b:key"));
}

TEST_F(ContextLines, ThePhraseIsOneTermWithoutWholeWords) {
    right.set_text(u"a red carpet, a red carpets");
    // The whole-word flag is passed, yet "red carpets" is found too: a term with a blank in it is
    // matched as plain text.
    print_context(u"red carpet", &right, &out(), FIND_DOWN | FIND_WHOLE_WORD, false, hBigReRight,
                  hMachine);
    EXPECT_EQ(pane_lines(out()).size(), 2u);
    EXPECT_EQ(label(), u"red carpet 2");
}

// The boundary test lists fragments glued into longer words, the reverse of a whole-word search.
TEST_F(ContextLines, TheBoundaryTestListsOnlyMatchesGluedOnBothSides) {
    test::TestList bulgarian{{"гр.", std::nullopt}};
    bulgarian.install(descriptor(LIST_B_BULGARIAN));
    gl_STRESS_MODE = 1;  // no forms of the lemma: only the fragment itself
    struct Case {
        const char* name;
        const char* text;
        std::size_t lines;
    };
    // The ends of the text count as glued, and so does the full stop of an abbreviation in the
    // installed list. Since "хм." is not in that list, its full stop is an ordinary boundary and
    // the match is left out.
    const Case cases[] = {
        {"inside a word", "настолен", 1},
        {"alone", "един стол тук", 0},
        {"start of a word", "в столица", 0},
        {"end of a word", "престол е", 0},
        {"alone at the text's ends", "стол", 1},
        {"after a known abbreviation", "в гр.столица", 1},
        {"after another full stop", "в хм.столица", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        right.set_text(u16(c.text));
        print_context(u"стол", &right, &out(), FIND_DOWN | FIND_MATCH_CASE, true, hBigReRight,
                      hMachine);
        EXPECT_EQ(pane_lines(out()).size(), c.lines);
    }
}

// The word is in the text, so the old content survives only because the switch is off.
TEST_F(ContextLines, NothingHappensWithoutTheContextViewer) {
    right.set_text(u"big");
    out().set_text(u"old");
    gl_MACHINE_ON = 0;
    print_context(u"big", &right, &out(), FIND_DOWN, false, hBigReRight, hMachine);
    EXPECT_EQ(out().text(), u"old");
}

TEST_F(ContextLines, ALongListAsksAtTwoThousandAndOne) {
    std::u16string text;
    for (int i = 0; i < 2'500; ++i) text += u"x ";
    right.set_text(text);
    struct Case {
        const char* name;
        int answer;
        std::size_t lines;
    };
    // Yes ends the list at 2,000 lines. No carries on to the last of the 2,500 matches, and the
    // question is not put a second time.
    for (const Case& c :
         {Case{"enough", platform::IDYES, 2'000}, Case{"go on", platform::IDNO, 2'500}}) {
        SCOPED_TRACE(c.name);
        // The reset must come before the scripted answer, and it empties the record of boxes,
        // which has to hold exactly one in both rounds.
        test::mem().reset();
        test::mem().script_answers({c.answer});
        print_context(u"x", &right, &out(), FIND_DOWN | FIND_WHOLE_WORD, false, hBigReRight,
                      hMachine);
        EXPECT_EQ(pane_lines(out()).size(), c.lines);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, u"Context: printed 2000, enough?");
    }
}

}  // namespace
