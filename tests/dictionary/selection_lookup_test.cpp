// SPDX-License-Identifier: GPL-2.0-or-later
// The word lookup of a selection: which panes it prints into, how it leaves them, the re-entry
// guard, the size limit, and the English road with its article and citations.
#include "dictionary/english_blocks.h"
#include "dictionary/selection_lookup.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/word_store.h"
#include "tests/dictionary/selection_fixture.h"
#include "tests/support/pane_runs.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using test::hook_call;
using test::u16;
using test::u8;

// Drives the word lookup as a user would, by selecting text in a memory pane, and checks which
// blocks ran, into which pane and in what state the windows were left. Recorders in the hook
// tables log each call, so the order and target of speech, entry and citations can be compared as
// a list. That list and the mode switches are shared by all selections in a test: a test sets the
// switches first and clears the list before a further selection it wants to judge alone. An entry
// is recorded as "entry1" when corpus data was requested with it, otherwise as "entry0".
class SelectionLookup : public test::SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        right_text("The dog barks at the cat.");
    }
    // Speech of looked-up words is possible: an English audio index is loaded.
    void load_audio_index() {
        // A word with no value is enough. Tests that skip this call see no "audio" among their
        // recorded calls.
        audio_.add("dog", std::nullopt);
        audio_.install(descriptor(LIST_B_ENGLISH_AO0));
    }
    test::TestList audio_;
};

// With the switches as the fixture leaves them, the entry and the citations of a word from the
// right pane go to the bottom pane. With gl_PRINT_DOWN off and gl_CORPUS_TRANSLATION on, the entry
// goes to the left pane instead.
TEST_F(SelectionLookup, TheSourcePaneDecidesWherePrintingGoes) {
    gl_SEARCH_IN_BULK_EN = 1;
    gl_SEARCH_IN_BULK_FORCED = 1;
    select_text(right, "dog");
    EXPECT_EQ(calls(),
              (std::vector<hook_call>{{"entry1", &bottom, "dog"}, {"citations", &bottom, "dog"}}));
    EXPECT_NE(bottom.text().find(u"entry of dog"), std::u16string::npos);

    calls().clear();
    gl_PRINT_DOWN = 0;
    gl_CORPUS_TRANSLATION = 1;
    select_text(right, "cat");
    EXPECT_EQ(calls().front(), (hook_call{"entry1", &left, "cat"})) << "PRINT_DOWN off";
    EXPECT_NE(left.text().find(u"entry of cat"), std::u16string::npos);
}

// The entry goes to the lower info pane and is recorded without the corpus request, unlike the
// same word looked up with no info window. The upper pane is emptied before its line is written,
// so "old" is gone.
TEST_F(SelectionLookup, AnInfoWindowTakesTheEntry) {
    open_info();
    hInfoReTop->set_text(u"old");
    select_text(right, "dog");
    EXPECT_EQ(calls().front(), (hook_call{"entry0", hInfoReBot, "dog"}));
    EXPECT_EQ(count_calls("entry0"), 1) << "the entry appears once";
    EXPECT_EQ(hInfoReTop->text(), u"dog -b -en\r") << "the top pane is refilled for the new word";
}

// The bottom pane is where entries are printed, so a word selected there is not looked up into it
// again. This short way out must still clear the running flag, or the next selection would be
// taken for a re-entry.
TEST_F(SelectionLookup, TheBottomPaneWithoutInfoWindowIsOnlySpoken) {
    load_audio_index();
    bottom.set_text(u"dog");
    select(bottom, 0, 3);
    EXPECT_EQ(call_names(), std::vector<std::string>{"audio"});
    EXPECT_EQ(gl_GetCleanTokenRunning, 0);
}

TEST_F(SelectionLookup, WithOnUntickedASelectionIsOnlySpoken) {
    load_audio_index();
    gl_BIG_ACTIVE = 0;
    select_text(right, "dog");
    EXPECT_EQ(call_names(), std::vector<std::string>{"audio"});
    EXPECT_EQ(bottom.text(), u"");
}

TEST_F(SelectionLookup, ASecondSelectionDuringALookupOnlyGetsTheFocus) {
    platform::set_focus(&left);
    // Stands for a lookup still in progress. The second call must leave the flag set, because
    // clearing it would let a third selection in while the first is still printing.
    gl_GetCleanTokenRunning = 1;
    select_text(right, "dog");
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(right.has_focus());
    EXPECT_EQ(gl_GetCleanTokenRunning, 1) << "the running lookup still owns the flag";
}

// The output panes' notifications were off while the blocks wrote, and are back afterwards, on
// every way out.
TEST_F(SelectionLookup, EventMasksAndTheRunningFlagComeBackOnEveryWayOut) {
    const std::uint32_t mask = platform::EVENT_CHANGE | platform::EVENT_SELECTION;
    struct Case {
        const char* name;
        std::int32_t start, end;
    };
    // The sentence has 25 characters, so the two line ends sit at 25 and 26 and the filler starts
    // at 27. That gives the offsets below: 4 to 7 is "dog", 25 to 27 is line ends only, and 0 to
    // 300 is over the size limit.
    right.set_text(right.text() + u"\r\r" + std::u16string(300, u'x'));
    const Case cases[] = {{"a word", 4, 7},
                          {"a caret click", 5, 5},
                          {"too long a selection", 0, 300},
                          {"only line ends", 25, 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The masks are set anew for each case, so one that fails to restore them cannot spoil the
        // next.
        bottom.set_event_mask(mask);
        left.set_event_mask(mask);
        select(right, c.start, c.end);
        EXPECT_EQ(bottom.event_mask(), mask);
        EXPECT_EQ(gl_GetCleanTokenRunning, 0);
    }
    // The recorder stores the pane's mask when an entry begins to print, and the fixture starts it
    // with all bits set. Zero therefore proves both that an entry was printed and that
    // notifications were off at that moment.
    EXPECT_EQ(mask_while_printing(), 0u);
}

// The limit lies between 255, the longest selection looked up, and 256, the first that only gets
// the message.
TEST_F(SelectionLookup, TooLongASelectionOnlyGetsItsSizeMessage) {
    std::u16string text(300, u'a');
    right.set_text(text);
    select(right, 0, 255);
    EXPECT_EQ(calls().size(), 1u) << "255 characters are looked up";
    calls().clear();
    select(right, 0, 256);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(status.caption(), u"SELECTION SIZE: 256 (> 256)");
}

TEST_F(SelectionLookup, ATrailingLineBreakLeavesThePanesSelection) {
    right.set_text(u"one\rdog\rthree");
    // The range 4 to 8 takes in the line break at 7. The lookup narrows the pane's own selection
    // to 4 to 7, not just the key it derives from it.
    select(right, 4, 8);
    EXPECT_EQ(right.selection(), (platform::Range{4, 7}));
    EXPECT_EQ(calls().front().word, "dog");
}

// Thirty one-letter words with 29 blanks make 59 characters, and all 31 make 61. Both are far
// below the size limit, so it is the number of words that stops the second selection.
TEST_F(SelectionLookup, LongPhrasesGetOnlyTheStatusLine) {
    std::string text;
    for (int i = 0; i < 31; ++i) text += i == 0 ? "w" : " w";
    right.set_text(u16(text));
    select(right, 0, 59);
    std::string thirty = text.substr(0, 59);
    // The expected key has underscores where the selection has blanks.
    std::replace(thirty.begin(), thirty.end(), ' ', '_');
    EXPECT_EQ(calls().front().word, thirty) << "30 words still run the English blocks";
    calls().clear();
    select(right, 0, static_cast<std::int32_t>(text.size()));
    EXPECT_TRUE(calls().empty());
}

// A digit or an opening bracket leads to the English blocks, a Cyrillic letter to the Bulgarian
// citations alone. The comparison of the whole list shows that no English entry is printed on that
// road.
TEST_F(SelectionLookup, TheRoadFollowsTheFirstCharacter) {
    right.set_text(u16("5th (word Ыбц котка"));
    for (const char* w : {"5th", "(word"}) {
        calls().clear();
        select_text(right, w);
        EXPECT_EQ(calls().front().name, "entry1") << w;
    }
    gl_SEARCH_IN_BULK_BG = 1;
    for (const char* w : {"Ыбц", "котка"}) {
        calls().clear();
        select_text(right, w);
        EXPECT_EQ(call_names(), std::vector<std::string>{"bg citations"}) << w;
    }
}

// ---- the English road ----

TEST_F(SelectionLookup, WithoutOutputModesAndInfoWindowNoEntryIsPrinted) {
    // The entry and the citations are switched separately: with no place for the entry, the
    // citations still run.
    gl_PRINT_DOWN = 0;
    gl_SEARCH_IN_BULK_EN = 1;
    select_text(right, "dog");
    EXPECT_EQ(call_names(), (std::vector<std::string>{"citations"}));
}

TEST_F(SelectionLookup, AnArticleShownLeavesOutTheCitationsUnlessForced) {
    // A ready-made article of "dog" in the data folder; "cat" has none.
    const test::TempFolder data{"selection_articles"};
    dir_alt = data.path().u16string();
    std::filesystem::create_directories(data.path() / "audio_rtf_new");
    test::write_file(data.path() / "audio_rtf_new" / "dog.rtf",
                     "{\\rtf1\\ansi a dog article\\par}");
    // The index holds only an unrelated word, so the text found for "dog" must come from the
    // ready-made file.
    test::TestList index{{"zebra", "0"}};
    index.install(b_glob[LIST_B_ENGLISH_RTF]);
    OP[OPT_LOAD_ENGLISH_RTF].value = 1;
    gl_SEARCH_IN_BULK_EN = 1;
    select_text(right, "dog");
    EXPECT_EQ(call_names(), (std::vector<std::string>{"entry1"}));
    EXPECT_NE(bottom.text().find(u"a dog article"), std::u16string::npos);
    calls().clear();
    select_text(right, "cat");
    EXPECT_EQ(call_names(), (std::vector<std::string>{"entry1", "citations"}));
    calls().clear();
    // Forcing the citations also drops the article: the same word now gets its entry and
    // citations, and the bottom pane no longer holds the article text.
    gl_SEARCH_IN_BULK_FORCED = 1;
    select_text(right, "dog");
    EXPECT_EQ(call_names(), (std::vector<std::string>{"entry1", "citations"}));
    EXPECT_EQ(bottom.text().find(u"a dog article"), std::u16string::npos);
}

// The citations are switched on, so their absence for "a" is due to the key's length; the entry is
// still printed.
TEST_F(SelectionLookup, AOneCharacterKeyGetsNoArticleNorCitations) {
    gl_SEARCH_IN_BULK_EN = 1;
    right.set_text(u"a b");
    select(right, 0, 1);
    EXPECT_EQ(call_names(), (std::vector<std::string>{"entry1"}));
}

TEST_F(SelectionLookup, AfterEscTheNextWordGoesStraightToItsCitations) {
    gl_SEARCH_IN_BULK_EN = 1;
    // A cancel left over from an earlier search must not stop the new one. The lookup resets the
    // flag and wipes the label before it goes on to the citations.
    gl_cancel = 1;
    lab2.set_caption(u"cancelled search");
    select_text(right, "dog");
    EXPECT_EQ(call_names(), (std::vector<std::string>{"entry1", "citations"}));
    EXPECT_EQ(gl_cancel, 0);
    EXPECT_EQ(lab2.caption(), u"");
}

// The entry of a word selected in the left pane is printed either way; gl_SEARCH_IN_C_FROM_LEFT
// adds only the citations.
TEST_F(SelectionLookup, CitationsFromTheLeftPaneOnlyWhenAskedFor) {
    gl_SEARCH_IN_BULK_EN = 1;
    left.set_text(u"dog");
    select(left, 0, 3);
    EXPECT_EQ(call_names(), (std::vector<std::string>{"entry1"}));
    calls().clear();
    gl_SEARCH_IN_C_FROM_LEFT = 1;
    select(left, 0, 3);
    EXPECT_EQ(call_names(), (std::vector<std::string>{"entry1", "citations"}));
}

// The "pl. of mouse" translation supplies the base word. The citations of "mouse" come last, after
// a "stem" heading in the bottom pane that sets them apart. "mouse" itself, at 9 to 14, points to
// no base word and gets a single citation search.
TEST_F(SelectionLookup, APluralAlsoGetsTheCitationsOfItsSingular) {
    test::TestList en_bg{{"mice", "pl. of mouse"}, {"mouse", "мишка"}};
    en_bg.install(descriptor(LIST_B_EN_BG));
    gl_SEARCH_IN_BULK_EN = 1;
    gl_TEST_SEARCH_IN_BULK_LEMMA = 1;
    right.set_text(u"mice and mouse");
    select(right, 0, 4);
    EXPECT_EQ(calls().back(), (hook_call{"citations", &bottom, "mouse"}));
    const std::vector<std::string> runs = test::pane_runs(bottom);
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const std::string& r) {
        return r.starts_with("878787:\\n------------ stem ------------");
    })) << ::testing::PrintToString(runs);
    calls().clear();
    select(right, 9, 14);
    EXPECT_EQ(count_calls("citations"), 1) << "a word without a base word";
}

// The definition is written straight into the pane and not through a hook, so it shows in the
// pane's text and not in the recorded calls. The "#" of the list entry becomes a line break there,
// and the upper pane's line gains "Eng2" because that list has the word.
TEST_F(SelectionLookup, TheInfoWindowGetsTheEnglishDefinitionWhenAskedFor) {
    test::TestList english2{{"dog", "(1) n # a domestic animal"}};
    english2.install(m_glob[LIST_WL_ENGLISH2]);
    open_info();
    gl_PRINT_ENGLISH_ENGLISH_DOWN = 1;
    gl_PRINT_DOWN = 0;
    select_text(right, "dog");
    EXPECT_EQ(calls(), (std::vector<hook_call>{{"entry1", hInfoReBot, "dog"}}));
    EXPECT_EQ(hInfoReTop->text(), u"dog -b -en Eng2\r") << "the word's entry lines";
    EXPECT_NE(hInfoReBot->text().find(u"dog (1) n \r a domestic animal"), std::u16string::npos)
        << u8(hInfoReBot->text());
    calls().clear();
    // The lower pane is now the source, with the definition switch still on. Only the upper pane
    // may change, since printing into the lower one would overwrite the text the user selected.
    hInfoReBot->set_text(u"dog");
    hInfoReTop->set_text(u"");
    select(*info_bot_, 0, 3);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(hInfoReTop->text(), u"dog -b -en Eng2\r");
    EXPECT_EQ(hInfoReBot->text(), u"dog")
        << "a selection in that pane never prints the definition into it";
}

}  // namespace
