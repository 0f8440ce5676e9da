// SPDX-License-Identifier: GPL-2.0-or-later
// An English entry as one coloured line, split into senses and groups, in the Bulgarian pane and
// the balloon; the word, its base words and the stem line of a rare word.
#include "dictionary/entry_writers.h"
#include "engine/translate_text.h"
#include "foundation/base/run_state.h"
#include "foundation/store/word_store.h"
#include "tests/dictionary/dictionary_fixture.h"

namespace {

// Follows an English entry from the store to the panes and the balloon. The first tests call
// split_senses alone on lines that are already numbered; the others print whole entries, where the
// rank, the sense numbers, the base word and the copies come together. The entries, the ranks and
// the short and Bulgarian panes are set up before each test, and the panes are not cleared between
// calls, so expected texts often hold the output of earlier calls too. WriteOneLineKeyPlusStem and
// WriteOneColoredLine are tested last, with the entry record passed in.
class EntryWriters : public test::DictionaryTest {
protected:
    void SetUp() override {
        DictionaryTest::SetUp();
        // In a value "@" starts a group and "#" a sense. "mice" and "ran" point to a base word,
        // and "cat" has no value.
        en_bg({{"run", "[rќn] @ v # бягам # тичам @ n # бягане"},
               {"mice", "pl. of mouse"},
               {"mouse", "[maus] # мишка"},
               {"cat", std::nullopt},
               {"ran", "pt of run"}});
        // Words not listed here are shown with "-en" in place of a rank.
        english({{"run", "250"}, {"mouse", "3000"}});
        hAddReShort3 = &short3;
        hAddReBg = &bg;
    }
    // The key must be in the list, since the result of the search is dereferenced unchecked.
    // Replacing the list calls for a new lookup.
    const arl_rec& entry(const char* key) { return *find_in_list(b_glob[LIST_B_EN_BG], key); }

    platform::MemoryPane pane{&window, 1}, short3{&window, 1048}, bg{&window, 1111};
};

TEST_F(EntryWriters, SensesAndGroupsAreSplitUnderTheHeader) {
    const struct {
        const char* name;
        const char16_t* line;
        const char* split;
        // Groups count only from "I." on: a line that starts at "II." gives 0 and is split by its
        // senses alone.
        int romans;
    } cases[] = {
        {"groups", u"run I. n 1. a 2. b II. v 1. c",
         "run   rank:5  (x)\n\nI. n\n1. a\n2. b\n\nII. v\n1. c", 2},
        {"senses only", u"run [r] 1. a 2. b", "run [r]   rank:5  (x)\n\n1. a\n2. b", 0},
        {"no first group", u"run II. v 1. a 2. b", "run II. v   rank:5  (x)\n\n1. a\n2. b", 0},
        {"no numbers: after the last label", u"run [r] [A] go", "run [r] [A]   rank:5  (x)\n\ngo",
         0},
        {"no numbers, no label: after the headword", u"run go", "run   rank:5  (x)\n\ngo", 0},
        {"a label glued to the text", u"run [r]go", "run [r]go", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rank and the suffix go at the end of the header, before the first group or sense.
        // When the text is glued to the label no break is found, and the line comes back without
        // them.
        const split_entry split = split_senses(c.line, u"rank:5", u" (x)");
        EXPECT_EQ(test::u8(split.text), c.split);
        EXPECT_EQ(split.roman_count, c.romans);
        // roman[k] is where group k starts in the split text, counted from 1. The length 2 + k - 1
        // gives 2 for "I." and 3 for "II.", so this check serves two groups at most.
        for (int k = 1; k <= split.roman_count; ++k)
            EXPECT_EQ(split.text.substr(static_cast<std::size_t>(split.roman[k]), 2 + k - 1),
                      std::u16string(k == 1 ? u"I." : u"II."));
    }
}

TEST_F(EntryWriters, SensesBeyondThirtySixStayOnTheLineOfThirtySix) {
    std::u16string line = u"w";
    // Builds "w 1. s 2. s ... 37. s", one sense more than is split.
    for (int n = 1; n <= 37; ++n) line += u" " + test::u16(std::to_string(n)) + u". s";
    const std::string split = test::u8(split_senses(line, u"r", u"").text);
    EXPECT_NE(split.find("\n36. s 37. s"), std::string::npos) << split;
    EXPECT_EQ(split.find("\n37."), std::string::npos);
}

TEST_F(EntryWriters, TheCompleteEntryGoesToEachPaneOnceAndToTheBalloon) {
    EXPECT_EQ(WriteCompleteToken(&pane, "run", TOKEN_WORD, test::handle_echoes()), 1);
    // Sense numbers start again in each group, and the stored "ќ" is shown as "ʌ". The rank 250
    // comes from the English list.
    EXPECT_EQ(text_of(pane),
              "run [rʌn]   rank:250  (Eng)\n\nI. v\n1. бягам\n2. тичам\n\nII. n\n1. бягане\n\n");
    const auto runs = test::pane_runs(pane);
    EXPECT_TRUE(test::has_run(runs, "0000FF b:run")) << runs.front();
    EXPECT_TRUE(test::has_run(runs, "FE5500:[rʌn]"));
    EXPECT_TRUE(test::has_run(runs, "FF5500 b:II."));
    EXPECT_EQ(text_of(short3), "run [rʌn] I. v 1. бягам 2. тичам II. n 1. бягане\n");
    EXPECT_TRUE(test::has_run(test::pane_runs(short3), "FF00AA b:run"));
    // The balloon keeps the stored "ќ" and breaks the line just before the first group; the senses
    // and the second group run on.
    EXPECT_EQ(test::u8_of_cp(balloon),
              "run [rќn]   rank:250 (Eng)\n\nI. v 1. бягам 2. тичам II. n 1. бягане\n");
    WriteCompleteToken(&pane, "run", TOKEN_WORD, test::handle_echoes());
    EXPECT_EQ(text_of(bg), "run [rʌn] I. v 1. бягам 2. тичам II. n 1. бягане\n")
        << "the same word twice is shown once in the Bulgarian pane";
    EXPECT_TRUE(test::has_run(test::pane_runs(bg), "7C3816 b:run"));
}

TEST_F(EntryWriters, AnEntryWithoutValueAndAWordWithoutEntry) {
    WriteCompleteToken(&pane, "cat", TOKEN_WORD, test::handle_echoes());
    EXPECT_EQ(text_of(short3), "cat +bg, no definition\n");
    WriteCompleteToken(&pane, "dog", TOKEN_WORD, test::handle_echoes());
    // The first line is left from "cat". "dog" is in neither list, so both are reported missing.
    EXPECT_EQ(text_of(short3), "cat +bg, no definition\ndog -en -bg \n");
    EXPECT_NE(balloon.find("dog -en -bg \r\n"), std::string::npos);
}

TEST_F(EntryWriters, ABaseWordComesAfterItsSeparator) {
    // "mice" has no rank of its own, while its base word "mouse" is printed with 3000 after the
    // separator.
    print_multiline_english_definition_to_re(&pane, "mice", test::handle_echoes());
    const std::string dashes(59, '-');
    EXPECT_EQ(text_of(pane), "mice   -en \n\npl. of mouse\n\n\n" + dashes + "stem, etc." + dashes +
                                 "\nmouse [maus]   rank:3000  (Eng)\n\n1. мишка\n\n");
    // The base word of a base word equal to the key is not shown again.
    en_bg({{"colour", "same as color"}, {"color", "same as colour"}});
    pane.set_text(u"");
    print_multiline_english_definition_to_re(&pane, "colour", test::handle_echoes());
    const std::string text = text_of(pane);
    // The first and last finds agree when the separator occurs once, but also when it is missing;
    // the next check rules that out by looking for the base word.
    EXPECT_EQ(text.find("stem, etc."), text.rfind("stem, etc.")) << text;
    EXPECT_NE(text.find("color   -en"), std::string::npos) << text;
}

TEST_F(EntryWriters, ACommandOfTheMainWindowStopsAfterTheShortPane) {
    // With this set, the short pane still gets the entry, but the pane passed in stays empty and
    // the base word is not followed.
    fg_from_add = 1;
    print_multiline_english_definition_to_re(&pane, "mice", test::handle_echoes());
    EXPECT_EQ(text_of(pane), "");
    EXPECT_EQ(text_of(short3), "mice pl. of mouse\n");
}

TEST_F(EntryWriters, TheBalloonNeverPassesItsSize) {
    for (int i = 0; i < 20; ++i)
        print_multiline_english_definition_to_re(&pane, "mice", test::handle_echoes());
    // Exactly 255 and not just below it: twenty entries overfill the balloon, and the text is cut
    // at the limit.
    EXPECT_EQ(balloon.size(), 255u);
}

TEST_F(EntryWriters, TheStemLineOfARareWord) {
    // The key is shown as passed, "Mice", though the entry is stored as "mice". The 0 is the
    // word's rank and is not printed; the 3000 on the second line belongs to the stem.
    WriteOneLineKeyPlusStem(&pane, "Mice", entry("mice"), 0, hLiveRe);
    EXPECT_EQ(text_of(pane), "Mice pl. of mouse\nMice -> mouse 3000 [maus] 1. мишка\n");
    const auto runs = test::pane_runs(pane);
    EXPECT_EQ(runs.front(), "FF00AA b:Mice");
    EXPECT_TRUE(test::has_run(runs, "FF55D4 b:Mice"));
    EXPECT_TRUE(test::has_run(runs, "878787 b:3000 "));
    EXPECT_TRUE(test::has_run(runs, "FF5500:1. "));
    // A stem without an entry of its own: one line.
    en_bg({{"geese", "pl. of goose"}});
    pane.set_text(u"");
    WriteOneLineKeyPlusStem(&pane, "geese", entry("geese"), 0, hLiveRe);
    EXPECT_EQ(text_of(pane), "geese pl. of goose\n");
}

TEST_F(EntryWriters, RangesLandOnTheirCharactersAfterStressedLetters) {
    // "џ" is shown as two characters (и and a grave accent): what follows it moves by one.
    en_bg({{"quiet", "[kwaiЁt] тџх # тих # спокоен"}});
    // Here a rank of 77 is passed, and it is printed after the key.
    WriteOneColoredLine(&pane, entry("quiet"), u"", 77, 1, 0, hLiveRe);
    EXPECT_EQ(text_of(pane), "quiet 77 [kwaiɛt] тѝх 1. тих 2. спокоен\n");
    const auto runs = test::pane_runs(pane);
    EXPECT_TRUE(test::has_run(runs, "FE5500:[kwaiɛt]")) << runs[2];
    // This is the run that proves the shift: "2. " starts at character 30 of the shown line, but
    // would be sought at 29 if "џ" counted as one. The transcription stands before that letter and
    // is not moved.
    EXPECT_TRUE(test::has_run(runs, "FF5500:2. "));
}

}  // namespace
