// SPDX-License-Identifier: GPL-2.0-or-later
// The English-English blocks: one sense a line, the marks and labels coloured, the base word's and
// the contraction's blocks after the word's own.
#include "dictionary/english_definitions.h"
#include "tests/dictionary/dictionary_fixture.h"

namespace {

// Prints entries of a small English-English list with print_English_definition and checks the
// text, the colour runs and the copies sent to other panes. Each test starts from the same four
// entries, and two of them replace the list before printing again. The main pane is passed
// directly, while the copies go through the window handles that handle_echoes reads at the time of
// the call, so a test must set those handles first.
class EnglishDefinitions : public test::DictionaryTest {
protected:
    void SetUp() override {
        DictionaryTest::SetUp();
        // "ran" leads to the block of its base word "run", "cat" is a key without a value, and the
        // unclosed "(S x" tests a mark that must not be coloured.
        english2({{"run", "(1) v # move fast (S1) # rerun it + run again (W2) (S x"},
                  {"ran", "(1) v # pt of run"},
                  {"dog", "(1) n # a member of the genus Canis (in: zoology) (C12) (N3)"},
                  {"cat", std::nullopt}});
    }
    // Members rather than locals, so the panes still exist when TearDown sets the handles to null.
    platform::MemoryPane pane{&window, 1}, short3{&window, 1048}, long_pane{&window, 1050};
};

TEST_F(EnglishDefinitions, EachSenseOnALineWithItsMarksColoured) {
    print_English_definition(&pane, "run", false, test::handle_echoes());
    EXPECT_EQ(text_of(pane), "run (1) v \n move fast (S1) \n rerun it + run again (W2) (S x\n\n");
    const auto runs = test::pane_runs(pane);
    EXPECT_EQ(runs.front(), "2A00FF b:run");
    EXPECT_TRUE(test::has_run(runs, "000000 b:v")) << "the word-class label";
    EXPECT_TRUE(test::has_run(runs, "277ABD:(S1) "));
    EXPECT_TRUE(test::has_run(runs, "7F007F:(W2) "));
    EXPECT_TRUE(test::has_run(runs, "2A00FF:+"));
    EXPECT_TRUE(test::has_run(runs, "000000:\\n rerun it "))
        << "the headword inside a longer word stays plain";
    EXPECT_TRUE(test::has_run(runs, "FF5500:run")) << "a later occurrence as a whole word";
    EXPECT_TRUE(test::has_run(runs, "000000: again ")) << "(S without a digit stays plain";
}

TEST_F(EnglishDefinitions, TheHeadingOnlyAfterTextAndTheBaseWordAfterAnEmptyLine) {
    print_English_definition(&pane, "ran", false, test::handle_echoes());
    const std::string text = text_of(pane);
    // Searching backwards from position 0 can succeed only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("ran (1) v \n pt of run\n\nrun (1) v \n move fast", 0), 0u) << text;
    // Any text already in the pane brings up the heading; the first call found the pane empty and
    // printed none.
    pane.set_text(u"x");
    print_English_definition(&pane, "dog", false, test::handle_echoes());
    EXPECT_EQ(text_of(pane),
              "x\n-------------------- Eng to Eng ------------------------\n\n"
              "dog (1) n \n a member of the genus Canis (in: zoology) (C12) (N3)\n\n");
    const auto runs = test::pane_runs(pane);
    EXPECT_TRUE(test::has_run(runs, "2A00FF:in:"));
    EXPECT_TRUE(test::has_run(runs, "7C3816:(C12)"));
    // The line end after the block takes the colour of the character before it.
    EXPECT_TRUE(test::has_run(runs, "FF5500:(N3)\\n\\n"));
}

TEST_F(EnglishDefinitions, MissingDefinitionsAndAnEmptyList) {
    print_English_definition(&pane, "cat", false, test::handle_echoes());
    EXPECT_EQ(text_of(pane), "cat +en2, no definition\n\n");
    // Unlike a key without a value, a list without entries prints nothing at all, not even a
    // notice.
    english2({});
    // Emptied first, or the text left by "cat" would still be there.
    pane.set_text(u"");
    print_English_definition(&pane, "run", false, test::handle_echoes());
    EXPECT_EQ(text_of(pane), "");
}

TEST_F(EnglishDefinitions, TheCopiesKeepTheSenseMarksAndTheLongPaneTakesTheWordOnce) {
    hAddReShort3 = &short3;
    hAddReLong = &long_pane;
    print_English_definition(&pane, "ran", true, test::handle_echoes());
    print_English_definition(&pane, "ran", true, test::handle_echoes());
    // The short pane takes both blocks on both calls, each entry on one line with its "#" signs
    // kept.
    EXPECT_EQ(text_of(short3),
              "ran (1) v # pt of run\nrun (1) v # move fast (S1) # rerun it + run again (W2) (S "
              "x\nran (1) v # pt of run\nrun (1) v # move fast (S1) # rerun it + run again (W2) "
              "(S x\n");
    // The repeated word is left out here, and the base word's block is not copied to this pane.
    EXPECT_EQ(text_of(long_pane), "ran (1) v # pt of run\n");
    EXPECT_EQ(test::pane_runs(long_pane).front(), "7C3816 b:ran");
}

TEST_F(EnglishDefinitions, ALongDefinitionIsShownCutAndLeftWhole) {
    // The value is 8 + 9000 = 9008 characters; the fixture's limit of 8000 leaves the 1008 named
    // in the notice.
    const std::string value = "(1) n # " + std::string(9000, 'a');
    english2({{"long", value.c_str()}});
    print_English_definition(&pane, "long", false, test::handle_echoes());
    EXPECT_NE(text_of(pane).find(" [1008 CHARS CUT]"), std::string::npos);
    // The cut must be made on a copy: the stored value is still complete after printing.
    EXPECT_EQ(std::string(find_in_list(m_glob[LIST_WL_ENGLISH2], "long")->value), value);
}

}  // namespace
