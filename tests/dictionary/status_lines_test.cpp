// SPDX-License-Identifier: GPL-2.0-or-later
// The status lines of an English word and of its two parts, and the corpus and deleted/hard lines.
#include "dictionary/corpus_data.h"
#include "dictionary/status_lines.h"
#include "engine/translate_text.h"
#include "tests/dictionary/dictionary_fixture.h"

namespace {

// Each test fills the fixture's word lists, lets the code under test write into a memory pane, and
// compares the pane's whole text with the expected lines. The printers also leave results in
// shared variables, namely gl_transcription, corpusaccrue and harddelaccrue, so the tests read
// those too. SetUp gives a base dictionary whose words combine into compounds. A test that needs
// other entries sets the list again, which replaces the whole list and not single words. The
// corpus tests derive from the status line tests to reuse the same words and pane.
class StatusLines : public test::DictionaryTest {
protected:
    void SetUp() override {
        DictionaryTest::SetUp();
        // The entries are picked for their parts: "black" and "board" each have a transcription,
        // "dark" has [BG] where one would stand, and "ness" is a headword that still must not form
        // a compound.
        en_bg({{"black", "[blєk] # черен"},
               {"board", "[b©:d] # дъска"},
               {"blackboard", "# черна дъска"},
               {"dark", "[BG] # тъмен"},
               {"ness", "# нос"},
               {"em", "[em] # буквата м"},
               {"mail", "[meil] # поща"}});
        // A word without a value here is known but has no rank. "blackboard" is left out on
        // purpose, so its lines show -en.
        english({{"black", "1200"}, {"board", "2100"}, {"ness", std::nullopt}});
    }
    platform::MemoryPane pane{&window, 1};
};

TEST_F(StatusLines, ACompoundOfTwoDictionaryWordsGetsItsSplitLinesAndTheirTranscriptions) {
    PrintH_Triple(&pane, "blackboard");
    EXPECT_EQ(text_of(pane),
              "blackboard +b -en  1. черна дъска\n"
              "black-board -b -en\n"
              "black_board -b -en\n");
    // The transcription is joined from the two parts with a blank between, because the entry for
    // "blackboard" has none of its own. It keeps the stored letters: the є here appears as æ only
    // in the displayed status text.
    EXPECT_EQ(test::u8_of_cp(gl_transcription), "blєk b©:d");
}

TEST_F(StatusLines, EachPieceOfTheStatusTextInItsOrder) {
    // A word in the deleted list counts even without a value: +del depends on the key alone.
    deleted({{"black", std::nullopt}});
    set("hard", {{"black", "черен"}});
    set("hard3", {{"black", "черен"}});
    // Each @ becomes a Roman numeral and each # an Arabic one that starts again at 1 after an @.
    // So the second @ # gives "II. 1.", and the [BULK] mark is not shown.
    en_bg({{"black", "@ [blєk] # черен [BULK] # тъмен @ # черня"}});
    EXPECT_EQ(test::u8(status_text("black")),
              " +b 1200 Eng +h +h3 +del  I. [blæk] 1. черен 2. тъмен II. 1. черня");
    // The list set above has only "black", so "ness" from SetUp is now missing from it and shows
    // -b.
    EXPECT_EQ(test::u8(status_text("ness")), " -b (rare, no rank) Eng");
    gl_ENGLISH_VERSION = 1;
    EXPECT_EQ(test::u8(status_text("ness")), " (rare, no rank) Eng")
        << "no +b/-b in the English edition";
}

TEST_F(StatusLines, TheDefinitionShownIsCutAndTheWholeTextStaysWithinItsLimit) {
    // The definition has 58 letters. The status shows 46 of them after "1. ", so the cut counts
    // the displayed number as well as the letters.
    en_bg({{"long", "# abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdef"}});
    const std::u16string status = status_text("long");
    EXPECT_EQ(test::u8(status), " +b -en  1. abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrst");
    EXPECT_LE(status.size(), STATUS_TEXT_MAX);
}

TEST_F(StatusLines, WhichWordsGetALine) {
    // A split needs both parts as headwords, so "xxboard" stays alone, while "emem" shows that
    // two-letter parts are enough. A word typed with a hyphen gets its joined and underscored
    // forms instead. In "darkmail" the part without a usable transcription gives "?" and the other
    // keeps its own.
    const struct {
        const char* word;
        std::vector<std::string> lines;
        const char* transcription;
    } cases[] = {
        {"abc", {"abc"}, ""},
        {"e-mail", {"e-mail", "email", "e_mail"}, ""},
        {"darkness", {"darkness"}, ""},  // "ness" makes no compound
        {"emem", {"emem", "em-em", "em_em"}, "em em"},
        {"darkmail", {"darkmail", "dark-mail", "dark_mail"}, "? meil"},
        {"xxboard", {"xxboard"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const status_words words = status_line_words(c.word);
        EXPECT_EQ(words.words, c.lines);
        EXPECT_EQ(test::u8_of_cp(words.transcription), c.transcription);
    }
}

TEST_F(StatusLines, TheSplitFormOfACompound) {
    const struct {
        const char* word;
        const char* split;
    } cases[] = {{"blackboard", "black-board"},
                 {"e-mail", "email"},
                 {"darkness", ""},
                 {"bla", ""},
                 {"emem", "em-em"},
                 {"nothing", ""}};
    for (const auto& c : cases) {
        // The string starts with old text to show that a word without a split form empties it, so
        // a caller may reuse one variable.
        std::string split = "stale";
        get_hyphen_info(split, c.word);
        EXPECT_EQ(split, c.split) << c.word;
    }
}

TEST_F(StatusLines, AMissingPaneStillGetsTheTranscription) {
    // The transcription must not depend on the output: with no pane to write to, it is still
    // worked out and stored.
    PrintH_Triple(nullptr, "blackboard");
    EXPECT_EQ(test::u8_of_cp(gl_transcription), "blєk b©:d");
}

class CorpusData : public StatusLines {};

TEST_F(CorpusData, TheCorpusLineIsColouredAndCollectedForTheBalloon) {
    corpus({{"house", "4512 230"}, {"board", "120 9000"}, {"black", std::nullopt}});
    // "black" is in the corpus without figures and prints nothing, unlike a word that is missing
    // from it. "blackboard" brings its split form along, and the dashed line closes that pair
    // only.
    for (const char* word : {"house", "black", "blackboard"})
        print_corpus_data_Double(&pane, word, balloon_notes::collect);
    EXPECT_EQ(text_of(pane),
              "house 4512 230\n"
              "blackboard (not in the corpus)\n"
              "black-board (not in the corpus)\n"
              "------------------------------------\n");
    const auto runs = test::pane_runs(pane);
    EXPECT_TRUE(test::has_run(runs, "B34517:house 4512 230")) << runs.front();
    // After the line ends written as CR LF, each line's colour still starts on its first letter.
    EXPECT_TRUE(test::has_run(runs, "B34517:blackboard (not in the corpus)"));
    EXPECT_TRUE(test::has_run(runs, "B34517:black-board (not in the corpus)"));
    // The collected text uses CR LF and has an empty line where the pane has the dashes.
    EXPECT_EQ(corpusaccrue,
              "house 4512 230\r\nblackboard (not in the corpus)\r\n"
              "black-board (not in the corpus)\r\n\r\n");
}

TEST_F(CorpusData, AnotherPaneCollectsNothingAndTheSettingSwitchesThemOff) {
    print_corpus_data(&pane, "house");
    EXPECT_EQ(text_of(pane), "") << "an empty corpus list prints no line";
    // With one entry loaded, a missing word is reported. Before that, the empty list meant there
    // was nothing to report against.
    corpus({{"board", "120 9000"}});
    print_corpus_data(&pane, "house");
    EXPECT_EQ(text_of(pane), "house (not in the corpus)\n");
    EXPECT_EQ(corpusaccrue, "");
    // The pane must still hold just the earlier line, so the unchanged text shows that the call
    // wrote nothing.
    OP[OPT_LOAD_B_CORPUS].value = 0;
    print_corpus_data_Double(&pane, "blackboard");
    EXPECT_EQ(text_of(pane), "house (not in the corpus)\n");
}

TEST_F(CorpusData, DeletedBeforeHardInTheEnglishEditionOnly) {
    deleted({{"black", "obsolete"}, {"board", std::nullopt}});
    set("hard", {{"black", "черен"}, {"board", std::nullopt}});
    // This call asks for collecting too. Had it collected anything with the edition switched off,
    // the "black" lines would stand twice in harddelaccrue below.
    print_DEL_HARD_data(&pane, "black", balloon_notes::collect);
    EXPECT_EQ(text_of(pane), "");
    gl_ENGLISH_VERSION = 1;
    print_DEL_HARD_data(&pane, "black", balloon_notes::collect);
    print_DEL_HARD_data(&pane, "board", balloon_notes::collect);
    EXPECT_EQ(text_of(pane),
              "black +del obsolete\nblack +hard черен\n"
              "board +del, no del. definition\nboard +hard, no definition\n");
    EXPECT_EQ(test::u8_of_cp(harddelaccrue),
              "black +del obsolete\r\nblack +hard черен\r\n"
              "board +del, no del. definition\r\nboard +hard, no definition\r\n");
}

TEST_F(CorpusData, TheCollectorsStopAtTheirSize) {
    // The line is longer than 2000 characters, and the collector keeps the part that fits instead
    // of dropping the line. With a null pane, collecting still goes on.
    corpus({{"house", std::string(2000, 'x').c_str()}});
    print_corpus_data(nullptr, "house", balloon_notes::collect);
    EXPECT_EQ(corpusaccrue.size(), ACCRUE_SIZE - 1);
}

}  // namespace
