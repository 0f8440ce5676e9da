// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/base/options.h"
#include "foundation/store/word_store.h"
#include "platform/fatal.h"
#include "platform/memory_pane.h"
#include "stress/word/suggestion_blocks.h"
#include "speller/word_check.h"
#include "stress/word/word_facts.h"
#include "tests/speller/word_check_fixture.h"
#include "tests/support/pane_runs.h"

#include <gtest/gtest.h>

#include <string>

namespace test {
namespace {

// Tests the blocks that show a word's pronunciation, parts, similar words and suggestions by
// reading back what they write. A test loads the lists and lemmas it needs, calls a printing
// function on pane_ and compares the lines, or the runs, which pair a hex colour with the text.
// The pane keeps its text between calls, so a test with several steps clears it or counts the
// earlier lines too.
class WordDisplayTest : public WordCheckTest {
protected:
    void SetUp() override {
        WordCheckTest::SetUp();
        set_gmake4_limits();
    }
    // The lemma lines with enough others around them for the loader.
    void load_with(std::string_view lines) {
        // The given lines need a newline at the end, or the last would run into дом.
        load(std::string(lines) +
             "дом 1\nкъща 41\nмама 41\nшапка 41\nочи 1\nщастие 1\nследен 76\nхубав 76\nдобър "
             "80\nвинаги 188\nчета 145az\n");
    }
    platform::MemoryPane pane_;
};

// м`ама and мама find the same entry, but only the spelling that comes already marked gets the
// note in brackets. ззз is in no list and still has its final з turned into с.
TEST_F(WordDisplayTest, ReductionInfoBySource) {
    TestList reduction{{"мама", "м`ама"}, {"кухня", std::nullopt}};
    reduction.install(b_glob[LIST_B_AUDIO_REDUCTION]);
    // The values differ in kind: горка is respelled, фото has no mark, зала holds a space and бебе
    // has no value. The last two show nothing.
    TestList replace{{"радио", "р`адио"}, {"кака", "к`ака"}, {"горка", "г`орка"},
                     {"фото", "фото"},    {"зала", "за ла"}, {"бебе", std::nullopt}};
    replace.install(b_glob[LIST_B_AUDIO_REPLACE]);
    const struct {
        const char* word;
        const char* info;
    } cases[] = {
        {"м`ама", "м`ама -> м`амЪ (set: reduct)"},
        {"мама", "м`ама -> м`амЪ"},
        {"кухня", ""},
        // A listed stressed spelling is shown as it is, unless the word is one of the respelled.
        {"радио", "р`адио"},
        {"кака", "к`ака"},
        {"горка", "г`орка -> г`оркЪ"},
        {"фото", "фото"},
        {"зала", ""},
        {"бебе", ""},
        // Else the reduction of the known form's stress, or of the word itself.
        {"дом", "дом -> д`ом"},
        {"ззз", "ззз -> ззс"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        std::string out = "old";
        GetReductionInfo(cp(c.word), out);
        EXPECT_EQ(u8_of_cp(out), c.info);
    }
}

TEST_F(WordDisplayTest, PronunciationLineBySource) {
    TestList reduction{{"мама", "м`ама"}, {"кухня", std::nullopt}};
    reduction.install(b_glob[LIST_B_AUDIO_REDUCTION]);
    TestList replace{{"радио", "р`адио"}};
    replace.install(b_glob[LIST_B_AUDIO_REPLACE]);
    load_with("жена 41\n");
    TestList stress3{{"жена_41", "жен`а"}};
    stress3.install(b_glob[LIST_B_STRESS_FILE3]);
    // Each word reaches a different source: the reduction list, the replacement list, the stress
    // listed for жена, and none. зззз prints nothing, hence three lines for four words.
    for (const char* word : {"мама", "радио", "жената", "зззз"})
        PrintReductionInfo(&pane_, cp(word));
    EXPECT_EQ(pane_lines(pane_), (std::vector<std::string>{
                                     "м`ама -> м`амЪ (произношение)",
                                     "р`адио (произношение)",
                                     "жен`атЪ (произношение)",
                                 }));
    EXPECT_TRUE(has_run(pane_runs(pane_), "271FCA:м`ама -> м`амЪ"));
    // A reduction entry without a value raises a message box and adds no line, whereas
    // GetReductionInfo just answers with an empty text.
    PrintReductionInfo(&pane_, cp("кухня"));
    EXPECT_EQ(boxes(),
              (std::vector<std::string>{"Oops!: Comment missing in audio_reduction! кухня"}));
    EXPECT_EQ(pane_lines(pane_).size(), 3u);
}

TEST_F(WordDisplayTest, WordPartsShowEndingsAndBeginningsThatAreWords) {
    load_with("пад 1\nопад 1\nад 1\nвод 1\nсе 1\nна 1\n");
    // Endings come first, longest to shortest, then beginnings, with an empty line ahead of each
    // group.
    EXPECT_EQ(PrintWordParts(&pane_, cp("водопад")), 1);
    const std::vector<std::string> lines = pane_lines(pane_);
    // Ends the test when the count is off, since the indexes below would run past the end.
    ASSERT_EQ(lines.size(), 6u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "");
    EXPECT_TRUE(lines[1].starts_with("опад (")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("п`ад (")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with("`ад (")) << lines[3];
    EXPECT_EQ(lines[4], "");
    EXPECT_TRUE(lines[5].starts_with("в`од (")) << lines[5];
    const std::vector<std::string> runs = pane_runs(pane_);
    EXPECT_TRUE(has_run(runs, "FF2A7F:опад ")) << ::testing::PrintToString(runs);

    // "се" and "на" are words, but never shown as parts; the longest beginning "пас" is skipped.
    pane_.set_text(u"");
    load_with("пас 1\nсе 1\nна 1\n");
    EXPECT_EQ(PrintWordParts(&pane_, cp("пасе")), 0);
    EXPECT_EQ(PrintWordParts(&pane_, cp("пана")), 0);
    EXPECT_EQ(pane_lines(pane_), (std::vector<std::string>{"", ""}));
    pane_.set_text(u"");
    // A hyphenated word and one of three letters write nothing, not even the empty lines that пасе
    // and пана left.
    EXPECT_EQ(PrintWordParts(&pane_, cp("пас-се")), 0);
    EXPECT_EQ(PrintWordParts(&pane_, cp("пас")), 0);
    EXPECT_EQ(pane_.length(), 0);
}

TEST_F(WordDisplayTest, WordPartsProposeTypesInTheInputDialog) {
    load_with("пада 41a\n");
    platform::Window dialog;
    platform::Window edit1(&dialog, 1), edit2(&dialog, 2);
    // The ending пада is known with type 41a: the second field takes the whole type, the first its
    // number without the letter.
    EXPECT_EQ(PrintWordParts(&pane_, cp("водопада"), {&edit1, &edit2}), 1);
    EXPECT_EQ(u8(edit2.caption()), "41a");
    EXPECT_EQ(u8(edit1.caption()), "41");
}

TEST_F(WordDisplayTest, SimilarWordsRestoreBothOptions) {
    // Known starting values, so that an option left changed by the call shows up.
    gl_STRESS_MODE = 1;
    gl_ALLWAYS_SUGGEST = 0;
    Blizki_dumi(&pane_, cp("дом"), BlockPane::other);
    EXPECT_EQ(gl_STRESS_MODE, 1);
    EXPECT_EQ(gl_ALLWAYS_SUGGEST, 0);
    const std::vector<std::string> lines = pane_lines(pane_);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "близки думи:");
    // Always-suggest was on: the accepted word still gets its block, headword in 0xFF3800.
    EXPECT_TRUE(lines[1].starts_with("дом")) << lines[1];
    EXPECT_TRUE(has_run(pane_runs(pane_), "FF3800 b:дом"));
}

TEST_F(WordDisplayTest, SpellingBlockOfAnAcceptedAndAMisspelledWord) {
    // An accepted word and an empty one both answer 0 and leave the pane untouched.
    EXPECT_EQ(print_suggestions_for_one_word(&pane_, cp("дом"), BlockPane::other), 0);
    EXPECT_EQ(print_suggestions_for_one_word(&pane_, "", BlockPane::other), 0);
    EXPECT_EQ(pane_.length(), 0);
    // Outside the information window only the verdict line.
    EXPECT_EQ(print_suggestions_for_one_word(&pane_, cp("къшта"), BlockPane::other), 1);
    EXPECT_EQ(pane_lines(pane_), (std::vector<std::string>{"къшта -> къща"}));
    EXPECT_TRUE(has_run(pane_runs(pane_), "2A00FF b:къшта"));
    pane_.set_text(u"");
    EXPECT_EQ(print_suggestions_for_one_word(&pane_, cp("къшта"), BlockPane::info_bottom), 1);
    const std::vector<std::string> lines = pane_lines(pane_);
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[1], "");
    EXPECT_TRUE(lines[2].starts_with("къща 20 (")) << lines[2];
    const std::vector<std::string> runs = pane_runs(pane_);
    EXPECT_TRUE(has_run(runs, "FF3800:къща 20 ")) << ::testing::PrintToString(runs);
}

// The maintainer's stress guess runs the suggestions again (into glSug): the lines below the
// verdict still come from the word's own annotation.
TEST_F(WordDisplayTest, MaintainerGuessLeavesTheSuggestionLines) {
    // The same number in both options turns maintainer mode on, which adds the guess къшт`а to the
    // verdict and one more line above the suggestion.
    OPCOMMON[OPTC_MAINTAINER_CODE].value = 4711;
    OP[OPT_REGKEY].value = 4711;
    EXPECT_EQ(print_suggestions_for_one_word(&pane_, cp("къшта"), BlockPane::info_bottom), 1);
    const std::vector<std::string> lines = pane_lines(pane_);
    ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "къшта -> къща (къшт`а)");
    // In maintainer mode the first suggestion is paired with the word.
    EXPECT_EQ(lines[2], "къшта къща");
    EXPECT_TRUE(lines[3].starts_with("къща 20 (")) << lines[3];
}

TEST_F(WordDisplayTest, CorpusBlockNeighboursOfAMissingWord) {
    EXPECT_EQ(print_suggestions_for_corpus_word(&pane_, cp("бзз"), BlockPane::other),
              0);  // no corpus list
    TestList corpus;
    // The names run from ba to bz and da to dz, leaving a gap where cm would stand. The b entries
    // carry 1 to 26; the d entries have no value and are shown with 1.
    for (char a = 'a'; a <= 'z'; ++a) corpus.add(std::string("b") + a, std::to_string(a - 'a' + 1));
    for (char a = 'a'; a <= 'z'; ++a) corpus.add(std::string("d") + a, std::nullopt);
    corpus.install(b_glob[LIST_B_BULGARIAN_CORPUS]);
    EXPECT_EQ(print_suggestions_for_corpus_word(&pane_, "cm", BlockPane::other), 1);
    EXPECT_EQ(pane_.length(), 0);  // not the information window
    // A fatal exit arrives as an exception; caught here, it fails the test with its own message.
    try {
        EXPECT_EQ(print_suggestions_for_corpus_word(&pane_, "cm", BlockPane::info_bottom), 1);
    } catch (const platform::FatalExit& e) {
        FAIL() << e.message;
    }
    const std::vector<std::string> lines = pane_lines(pane_);
    const auto at = std::find(lines.begin(), lines.end(), "da 1");
    // The steps back and forward from this line are valid only once it is found.
    ASSERT_NE(at, lines.end()) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[1], "(липсва в корпуса)");
    EXPECT_EQ(lines[2], "cm");
    // The anchor is "da", the first entry after where "cm" would stand; 14 on each side.
    EXPECT_EQ(*(at - 14), "bm 13");
    EXPECT_EQ(*(at - 15), "други съседни в корпуса (без потенц. еднотипови/разнотипови):");
    EXPECT_EQ(*(at + 14), "do 1");
    EXPECT_EQ(at + 15, lines.end());
    EXPECT_TRUE(has_run(pane_runs(pane_), "2A00FF:da"));
}

}  // namespace
}  // namespace test
