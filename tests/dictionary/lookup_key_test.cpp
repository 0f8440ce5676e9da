// SPDX-License-Identifier: GPL-2.0-or-later
// The key a selection becomes, and the panes a selection in each window prints into.
#include "dictionary/lookup_key.h"

#include "tests/dictionary/selection_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::cp;
using test::u8_of_cp;

// Builds n one-letter words joined by single blanks, with none in front or behind: words(3) is "w
// w w", and 0 or less gives an empty string. The text has 2n - 1 characters, so 31 words make 61,
// and the word limit is met long before the size limit.
std::string words(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += i == 0 ? "w" : " w";
    return s;
}

class LookupKey : public test::SelectionTest {};

// Sends each selection through make_lookup_key and checks the road chosen, the cleaned key and the
// counts. The rows pin the limits from both sides: 30 words still go the English road and 31 only
// give a status, 255 characters make a key and 256 are too big. They also show that blanks become
// underscores on the English road, where the words are counted, while a Cyrillic selection keeps
// its blanks and counts as one word.
TEST_F(LookupKey, SelectionsBecomeKeysAndChooseTheirRoad) {
    struct Case {
        const char* name;
        std::string selection;  // UTF-8
        int length;             // the selection's length in the pane; 0: as the text
        LookupOutcome outcome;
        std::string key;  // UTF-8
        int words;
        int line_ends;
    };
    // 254 characters, so that adding "b" makes 255, the longest selection in the table that still
    // gets a key, and adding "bc" makes 256, which is refused.
    const std::string long_word(254, 'a');
    const Case cases[] = {
        {"typographic quotes", "“house”", 0, LookupOutcome::english, "house", 1, 0},
        {"plain quotes", "\"house\"", 0, LookupOutcome::english, "house", 1, 0},
        {"typographic apostrophe", "don’t", 0, LookupOutcome::english, "don't", 1, 0},
        {"stress mark and note", "к`отка^ бел.", 0, LookupOutcome::bulgarian, "котка", 1, 0},
        {"tab joins the words", "tea\tcup", 0, LookupOutcome::english, "tea_cup", 2, 0},
        {"trailing line break", "word\r", 0, LookupOutcome::english, "word", 1, 1},
        {"word hyphenated over a line", "end-\ring", 0, LookupOutcome::english, "end-ing", 1, 0},
        {"digit first", "5th", 0, LookupOutcome::english, "5th", 1, 0},
        {"parenthesis first", "(word", 0, LookupOutcome::english, "(word", 1, 0},
        {"Russian-only letter", "Ыбц", 0, LookupOutcome::bulgarian, "Ыбц", 1, 0},
        {"Cyrillic keeps its blanks", "добър ден", 0, LookupOutcome::bulgarian, "добър ден", 1, 0},
        {"sentence", "Do you want to continue?", 0, LookupOutcome::english,
         "Do_you_want_to_continue?", 5, 0},
        {"30 words", words(30), 0, LookupOutcome::english, "", 30, 0},
        {"31 words", words(31), 0, LookupOutcome::status_only, "", 31, 0},
        {"255 characters", long_word + "b", 0, LookupOutcome::english, long_word + "b", 1, 0},
        {"256 characters", long_word + "bc", 0, LookupOutcome::too_big, "", 1, 0},
        {"quotes alone", "“”", 0, LookupOutcome::empty, "", 1, 0},
        {"a note alone", "^note", 0, LookupOutcome::empty, "", 1, 0},
        {"line breaks alone", "\r\r", 0, LookupOutcome::empty, "", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The length is taken from the converted text and not from the UTF-8 of the table, where a
        // Cyrillic letter takes two bytes; measured there, "котка" would count as 10.
        const std::string sel = cp(c.selection);
        const int length = c.length != 0 ? c.length : static_cast<int>(sel.size());
        const lookup_key k = make_lookup_key(sel, length);
        EXPECT_EQ(k.outcome, c.outcome);
        // An empty key in a row means that the key is not compared, not that it must be empty. The
        // row of 30 words relies on this: its outcome is english, yet it leaves the key out.
        if (!c.key.empty()) {
            EXPECT_EQ(u8_of_cp(k.key), c.key);
        }
        // For a selection that is too big the word count is not compared, so the 1 in that row
        // promises nothing. The line ends are compared for every row.
        if (c.outcome != LookupOutcome::too_big) {
            EXPECT_EQ(k.words, c.words);
        }
        EXPECT_EQ(k.line_ends, c.line_ends);
    }
    EXPECT_EQ(selection_size_message(256), u"SELECTION SIZE: 256 (> 256)");
}

TEST_F(LookupKey, EachCallerPrintsIntoItsPanes) {
    // The windows are opened before the table is built, because the rows copy pane handles such as
    // hInfoReBot and hTestReLeft at that moment and would not follow a later change.
    open_info();
    open_test_window();
    open_bg_text();
    platform::MemoryPane machine_pane;
    struct Case {
        const char* name;
        platform::Pane* source;
        bool print_down;
        // Whether the row runs with the info window open; the loop turns it into the value of
        // hInfo.
        bool info;
        platform::Pane* primary;
        platform::Pane* citation;
        // True when the lookup must not print at all. The row's two panes are then not compared.
        bool stop;
    };
    const Case cases[] = {
        {"right pane", &right, true, false, &bottom, &bottom, false},
        {"bottom pane, no info window", &bottom, true, false, &bottom, nullptr, true},
        {"left pane after a report click", &left, true, false, &bottom, &bottom, false},
        {"right pane, PRINT_DOWN off", &right, false, false, &left, &bottom, false},
        {"right pane, info window", &right, true, true, hInfoReBot, &bottom, false},
        {"bottom pane, info window", &bottom, true, true, hInfoReBot, hInfoReBot, false},
        {"info bottom pane", hInfoReBot, true, true, hInfoReTop, &bottom, false},
        {"info top pane", hInfoReTop, true, true, hInfoReBot, &bottom, false},
        {"machine pane", &machine_pane, true, false, &bottom, &bottom, false},
        {"Bulgarian text", hBgTextRe, true, false, &bottom, &bottom, false},
        {"test left pane", hTestReLeft, true, false, &bottom, &bottom, false},
        {"test top pane", hTestReTop, true, false, hTestReLeft, hTestReBot, false},
        {"test word pane", hTestReWord, true, false, hTestReLeft, hTestReBot, false},
        {"test bottom pane", hTestReBot, true, true, hTestReLeft, &bottom, false},
        {"test top pane, PRINT_DOWN off", hTestReTop, false, false, &left, hTestReBot, false},
    };
    // Kept because the loop sets hInfo to null for the rows without an info window, and a later
    // row with info set needs the handle back.
    platform::Window* const info = hInfo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Done before windows() is called below, so that the row's window state is in place when
        // the panes are chosen. Only the window handle changes; the handles of its two panes stay
        // set.
        hInfo = c.info ? info : nullptr;
        const lookup_panes p = choose_lookup_panes(source_of(c.source), c.print_down, windows());
        EXPECT_EQ(p.stop, c.stop);
        if (c.stop) continue;
        EXPECT_EQ(p.primary, c.primary);
        EXPECT_EQ(p.citation, c.citation);
    }
}

// Checks where a citation's side output goes. In the text window, the missing words of a search go
// to the Bulgarian text while that is empty, else to the machine window if it is open, else
// nowhere. A dictionary entry gets no missing pane even when both windows could take it, and in
// the text window its statistics move from the bottom pane to the left one.
TEST_F(LookupKey, CitationsTakeTheStatisticsLabelAndMissingPaneOfTheirWindow) {
    open_info();
    open_test_window();
    // A label made by hand for the vocabulary test window. The rows that print into hTestReBot
    // expect this one as their status label, the others hBigLabel, so it has to be in
    // hTestLabelBot before windows() is called.
    platform::Window test_label(hTest, 0, platform::Kind::label);
    hTestLabelBot = &test_label;
    open_bg_text();
    open_machine();
    struct Case {
        const char* name;
        platform::Pane* output;
        CitationUse use;
        bool bulgarian_tokens_empty;
        bool machine_open;
        platform::Pane* statistics;
        platform::Window* label;
        platform::Pane* missing;
        platform::Window* missing_window;
    };
    const Case cases[] = {
        {"text window, empty Bulgarian text", &bottom, CitationUse::search, true, true, &bottom,
         hBigLabel, hBgTextRe, hBgText},
        {"Bulgarian text loaded", &bottom, CitationUse::search, false, true, &bottom, hBigLabel,
         hMachineRe, hMachine},
        {"neither window to take them", &bottom, CitationUse::search, false, false, &bottom,
         hBigLabel, nullptr, nullptr},
        {"vocabulary test window", hTestReBot, CitationUse::search, false, false, hTestReLeft,
         &test_label, nullptr, nullptr},
        {"info window", hInfoReBot, CitationUse::search, false, false, hInfoReBot, hBigLabel,
         nullptr, nullptr},
        {"dictionary entry in the text window", &bottom, CitationUse::dictionary_entry, true, true,
         &left, hBigLabel, nullptr, nullptr},
        {"dictionary entry in the test window", hTestReBot, CitationUse::dictionary_entry, true,
         true, hTestReLeft, &test_label, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row alters its own copy, so a machine window taken away for one row is there again
        // for the next, and the global handles stay as they were opened.
        lookup_windows w = windows();
        w.bulgarian_tokens_empty = c.bulgarian_tokens_empty;
        if (!c.machine_open) w.machine = nullptr;
        const citation_panes p = citation_panes_of(c.output, w, c.use);
        EXPECT_EQ(p.output, c.output);
        EXPECT_EQ(p.statistics, c.statistics);
        EXPECT_EQ(p.status_label, c.label);
        EXPECT_EQ(p.missing, c.missing);
        EXPECT_EQ(p.missing_window, c.missing_window);
    }
}

// A Bulgarian word typed into the dictionary window's lookup box left every pane blank.
TEST_F(LookupKey, ALookupBoxTextOfTheBulgarianRoadGetsTheNotFoundLine) {
    // As many letters as the line will quote. The row that uses it types one letter more and
    // expects that last letter to be dropped from the quotation.
    const std::u16string sixty_four(LOOKUP_BOX_QUOTED, u'ж');
    // An empty line means that the box text gets no answer here: English text, blanks alone, and
    // text with a digit first, even when Cyrillic follows as in "5 къщи". Otherwise leading blanks
    // and whatever follows the first line break are dropped, and the case of the letters is kept.
    const struct {
        const char* name;
        std::u16string box;
        std::u16string line;
    } cases[] = {
        {"a Bulgarian word", u"къща", u"Нищо не е намерено за „къща“."},
        {"after blanks", u"  Къща", u"Нищо не е намерено за „Къща“."},
        {"its first line only", u"къща\r\nдвор", u"Нищо не е намерено за „къща“."},
        {"cut at the limit", sixty_four + u"ж", u"Нищо не е намерено за „" + sixty_four + u"“."},
        {"an English word", u"house", u""},
        {"a digit first", u"5 къщи", u""},
        {"nothing", u"   ", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lookup_box_nothing_found(c.box), c.line);
    }
}

}  // namespace
