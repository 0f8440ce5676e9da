// SPDX-License-Identifier: GPL-2.0-or-later
// tests/foundation/panes/pane_routines_behaviour.h: the pane routines on each half of the platform
// layer.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/base/messages.h"
#include "foundation/base/program_windows.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/panes/rtf.h"
#include "foundation/panes/state.h"
#include "platform/program_windows.h"
#include "tests/support/literals.h"

namespace routines {

// Counts what a pane reports, with change events on one side and any other event on the other. The
// pane's listener keeps a pointer to the counter, so a test has to take the listener off with
// set_listener(nullptr) before the counter goes out of scope.
struct Counter {
    int changes = 0;
    int selections = 0;
    void attach(platform::Pane& pane) {
        pane.set_listener([this](platform::Pane&, platform::PaneEvent e) {
            (e == platform::PaneEvent::change ? changes : selections)++;
        });
    }
};

// Each test is written once and run for every Traits type it is instantiated with; Traits only has
// to name a Holder whose pane() gives the pane to work on.
template <typename Traits>
class PaneRoutines : public ::testing::Test {
protected:
    // The state is reset before and after each test. The holder is a member, built before SetUp
    // and destroyed after TearDown, so its pane is alive at both resets.
    void SetUp() override { reset_panes_state(); }
    void TearDown() override { reset_panes_state(); }
    typename Traits::Holder holder;
    platform::Pane& pane() { return holder.pane(); }
};

// This form only declares the suite. The tests run once they are registered at the end of this
// header and a source file instantiates them with its Traits.
TYPED_TEST_SUITE_P(PaneRoutines);

TYPED_TEST_P(PaneRoutines, SettersNotifyUndoAndFocusAsTheirRuleSays) {
    using Setter = std::function<void(platform::Pane*)>;
    // Each row starts from "abcd" with "cd" selected. A setter that replaces the selection leaves
    // "ab" in front of the new text, one that replaces everything leaves the new text alone.
    // WideToREUndo is the only row whose change can be undone.
    const struct {
        const char* name;
        Setter set;
        std::u16string after;  // from "ab|cd|" with "cd" selected
        bool notifies;
        bool focus;
        bool undoable;
    } cases[] = {
        {"ACPtoRE", [](platform::Pane* p) { ACPtoRE(p, test::cp("ъ")); }, u"abъ", true, true,
         false},
        {"ACPtoREKill", [](platform::Pane* p) { ACPtoREKill(p, test::cp("ъ")); }, u"abъ", false,
         true, false},
        {"ACPtoREKillNoFocus", [](platform::Pane* p) { ACPtoREKillNoFocus(p, test::cp("ъ")); },
         u"abъ", false, false, false},
        {"ACPtoREdef", [](platform::Pane* p) { ACPtoREdef(p, test::cp("ъ")); }, u"ъ", true, false,
         false},
        {"ACPtoREdefKill", [](platform::Pane* p) { ACPtoREdefKill(p, test::cp("ъ")); }, u"ъ", false,
         false, false},
        {"WideToRE", [](platform::Pane* p) { WideToRE(p, u"ɔ"); }, u"abɔ", true, true, false},
        {"WideToREUndo", [](platform::Pane* p) { WideToREUndo(p, u"ɔ"); }, u"abɔ", true, true,
         true},
        {"WideToRENoFocus", [](platform::Pane* p) { WideToRENoFocus(p, u"ɔ"); }, u"abɔ", true,
         false, false},
        {"WideToREdef", [](platform::Pane* p) { WideToREdef(p, u"ɔ"); }, u"ɔ", true, false, false},
        {"WideToREKillNoFocusDef", [](platform::Pane* p) { WideToREKillNoFocusDef(p, u"ɔ"); }, u"ɔ",
         false, false, false},
        {"UTF8toRE", [](platform::Pane* p) { UTF8toRE(p, "\xC9\x94"); }, u"abɔ", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Pane& pane = this->pane();
        // The mask is cleared while the starting text and selection are put in, so that only the
        // setter's own events can be counted.
        pane.set_event_mask(0);
        pane.set_text(u"abcd");
        pane.set_selection(2, 4);
        // Focus is taken away first; otherwise the focus won by an earlier row would make a setter
        // that does not ask for it look wrong.
        SetFocusKIV(nullptr);
        Counter counter;
        counter.attach(pane);
        pane.set_event_mask(platform::EVENT_CHANGE);
        c.set(&pane);
        EXPECT_EQ(pane.text(), c.after);
        // Only whether a notification came is checked, because one setter may change the pane in
        // more than one step.
        EXPECT_EQ(counter.changes > 0, c.notifies);
        EXPECT_EQ(pane.event_mask(), platform::EVENT_CHANGE);  // quiet setters put it back
        EXPECT_EQ(pane.has_focus(), c.focus);
        // The pane's own answer and the focus the platform keeps on record must agree.
        EXPECT_EQ(platform::focus_of_record() == &pane, c.focus);
        EXPECT_EQ(pane.can_undo(), c.undoable);
        if (c.undoable) {
            // One undo has to bring back the whole text, so the replacement must form a single
            // step.
            pane.undo();
            EXPECT_EQ(pane.text(), u"abcd");
        }
        pane.set_listener(nullptr);
    }
}

TYPED_TEST_P(PaneRoutines, ReadersCutToTheCapacityAndKeepOrExpandLineEnds) {
    platform::Pane& pane = this->pane();
    pane.set_text(u"ab\rcd");
    EXPECT_EQ(REtoWide(&pane, 100), u"ab\rcd");
    // The capacity includes a place for the closing NUL: 3 leaves room for "ab", and 0 gives an
    // empty text instead of counting below zero.
    EXPECT_EQ(REtoWide(&pane, 3), u"ab");
    EXPECT_EQ(REtoWide(&pane, 0), u"");
    // This reader writes the pane's single CR as CR LF, which makes the result longer than the
    // pane's text.
    EXPECT_EQ(REtoWideCRLF(&pane, 100), u"ab\r\ncd");
    // Offsets count a line end as one character: two, one and two make 5.
    EXPECT_EQ(GetReEndOffset(&pane), 5);
    pane.set_selection(1, 4);
    EXPECT_EQ(REtoWide_SELECTION(&pane, 100), u"b\rc");
    EXPECT_EQ(REtoACP_SELECTION(&pane, 100), "b\rc");
    // The same rule holds for a selection, where a capacity of 2 leaves one character.
    EXPECT_EQ(REtoACP_SELECTION(&pane, 2), "b");
}

TYPED_TEST_P(PaneRoutines, FirstAndSecondTokens) {
    // Tokens are taken from the first line only: "word" followed by another line has no second
    // token. Leading and repeated blanks are skipped, and a missing token is an empty text.
    const struct {
        const char* name;
        std::u16string text;
        std::u16string first;
        std::u16string second;
    } cases[] = {
        {"blanks around two words", u"  word1   word2", u"word1", u"word2"},
        {"one word then a line", u"word\rsecond line", u"word", u""},
        {"two words then more lines", u"word1 word2\rmore words here", u"word1", u"word2"},
        {"three words", u"a b c", u"a", u"b"},
        {"single word", u"alone", u"alone", u""},
        {"empty", u"", u"", u""},
        {"cyrillic", u"  ябълка  круша", u"ябълка", u"круша"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Pane& pane = this->pane();
        pane.set_text(c.text);
        EXPECT_EQ(GetREFirstToken(&pane), c.first);
        EXPECT_EQ(GetRESecondToken(&pane), c.second);
    }
}

TYPED_TEST_P(PaneRoutines, CaretRoutines) {
    platform::Pane& pane = this->pane();
    pane.set_text(u"0123456789");
    pane.set_selection(3, 5);
    // The call sets the caret and also returns the range it set, whatever was selected before.
    EXPECT_EQ(SelectReEnd(&pane), (platform::Range{10, 10}));
    EXPECT_EQ(SelectReStart(&pane), (platform::Range{0, 0}));
    pane.set_selection(3, 5);
    // Both ends move by the same amount, so 3 to 5 becomes 5 to 7.
    MoveCarret(&pane, 2);
    EXPECT_EQ(pane.selection(), (platform::Range{5, 7}));
    // Each end is held at 0 by itself: 5 - 6 would be -1 and becomes 0, while 7 - 6 gives 1. The
    // selection shrinks from two characters to one.
    MoveCarret(&pane, -6);
    EXPECT_EQ(pane.selection(), (platform::Range{0, 1}));
    move_carret_to_the_start(&pane);
    EXPECT_EQ(pane.selection(), (platform::Range{0, 0}));
    EXPECT_TRUE(pane.line_in_view(0));
}

TYPED_TEST_P(PaneRoutines, KivShowMessageAppendsAtTheEndWhateverIsSelected) {
    const struct {
        const char* name;
        std::string text;
        // The number of line ends added after the text; with an empty text they are still added.
        int n;
        std::u16string after;
    } cases[] = {
        {"text and a line end", "abc", 1, u"x\rabc\r"},
        {"text only", "abc", 0, u"x\rabc"},
        {"two empty lines", "", 2, u"x\r\r\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Pane& pane = this->pane();
        pane.set_text(u"x\r");
        // The "x" is selected on purpose: a message written over the selection would replace it
        // instead of going to the end.
        pane.set_selection(0, 1);
        KivShowMessage(&pane, c.text, c.n);
        EXPECT_EQ(pane.text(), c.after);
        EXPECT_EQ(pane.selection(), (platform::Range{pane.length(), pane.length()}));
    }
    platform::Pane& pane = this->pane();
    pane.set_text(u"");
    for (int i = 0; i < 100; ++i) KivShowMessageW(&pane, u"ред", 1);
    KivShowMessageUTF8(&pane, "последен", 0);
    EXPECT_TRUE(pane.line_in_view(100));
    EXPECT_EQ(pane.text_range(400, -1), u"последен");
}

TYPED_TEST_P(PaneRoutines, ColouringARangeLeavesItSelectedAndSilent) {
    platform::Pane& pane = this->pane();
    pane.set_text(u"дума и друга");
    Counter counter;
    counter.attach(pane);
    // Both kinds of event are switched on, so a count of zero shows that the routine itself keeps
    // quiet while it selects and formats.
    pane.set_event_mask(platform::EVENT_CHANGE | platform::EVENT_SELECTION);
    // The end of the range is not included: 0 to 4 covers the first word, so character 3 is
    // coloured and the blank at 4 keeps the plain format.
    ColorRangeOn(&pane, 0, 4, platform::FORMAT_COLOUR | platform::FORMAT_BOLD, 0xFF552A,
                 EFFECT_BOLD);
    EXPECT_EQ(counter.changes + counter.selections, 0);
    EXPECT_EQ(pane.selection(), (platform::Range{0, 4}));
    // The range stays selected, but the selection is hidden.
    EXPECT_TRUE(pane.selection_hidden());
    EXPECT_EQ(pane.format_at(3).colour, 0xFF552Au);
    EXPECT_TRUE(pane.format_at(3).bold);
    EXPECT_EQ(pane.format_at(4), platform::CharFormat{});
    ColorRangeBig(&pane, 7, 12, 0x0000FF);
    const platform::CharFormat big = pane.format_at(8);
    EXPECT_EQ(big.size, 200);
    EXPECT_EQ(big.offset, -100);
    EXPECT_TRUE(big.bold);
    EXPECT_EQ(big.colour, 0x0000FFu);
    pane.set_listener(nullptr);
}

TYPED_TEST_P(PaneRoutines, ArticleColourersMarkTheirRanges) {
    platform::Pane& pane = this->pane();
    const std::u16string article = u"head [hed] [B] глава\n1. first\n12. twelve";
    // The two characters in front shift the article, and the 2 given to each colourer makes up for
    // it. "[hed]" is at 5 to 10 in the article and so at 7 to 12 in the pane.
    pane.set_text(u">>" + article);
    ColorTranscription(&pane, article, 2, false);
    ColorNumeric(&pane, article, 2, false);
    for (std::int32_t i = 0; i < pane.length(); ++i) {
        // Every character is checked, so a colour that runs one place too far, or onto "[B]", is
        // caught.
        SCOPED_TRACE(i);
        std::uint32_t want = 0;
        if (i >= 7 && i < 12) want = COLOUR_TRANSCRIPTION;                           // [hed]
        if ((i >= 23 && i < 26) || (i >= 32 && i < 36)) want = COLOUR_SENSE_NUMBER;  // "1. " "12. "
        EXPECT_EQ(pane.format_at(i).colour, want);
    }
    const std::int32_t positions[] = {0, 2, 30};
    // The offset applies here as well: position 30 lands on pane character 32, which turns bold
    // while 33 does not.
    ColorRoman(&pane, positions, 2);
    EXPECT_TRUE(pane.format_at(3).bold);
    EXPECT_FALSE(pane.format_at(4).bold);
    EXPECT_TRUE(pane.format_at(32).bold);
    EXPECT_FALSE(pane.format_at(33).bold);
}

TYPED_TEST_P(PaneRoutines, LatinRunsAreMadeBoldAndTheCaretGoesHome) {
    platform::Pane& pane = this->pane();
    const std::u16string article = u"котка\nкотка cat; куче 1. кон";
    pane.set_text(article);
    // The caret is moved away from the start first, so that finding it at 0 afterwards is the
    // routine's doing.
    pane.set_selection(3, 3);
    ColorLatin(&pane, article, 0, true);
    for (std::int32_t i = 0; i < pane.length(); ++i) {
        SCOPED_TRACE(i);
        // Only "cat", characters 12 to 14, is Latin; the semicolon after it and the Cyrillic
        // around it stay as they were.
        EXPECT_EQ(pane.format_at(i).bold, i >= 12 && i < 15);
    }
    EXPECT_EQ(pane.selection(), (platform::Range{0, 0}));
    ColorNumericOnOneLine(&pane, article, 0, false);
    // Here "1." stands inside a line at 22, not at its beginning, and still gets the colour.
    EXPECT_EQ(pane.format_at(22).colour, COLOUR_SENSE_NUMBER);
    EXPECT_EQ(pane.selection(), (platform::Range{0, 0}));
}

TYPED_TEST_P(PaneRoutines, RtfStreamsRoundTripWithNotificationsSilenced) {
    platform::Pane& pane = this->pane();
    pane.set_text(u"Жълта ябълка");
    ColorRangeOn(&pane, 0, 5, platform::FORMAT_COLOUR, 0x0000FF, 0);
    const std::string rtf = StreamRichEditInfoString(&pane);
    // The size has to equal the length of the stream actually produced for the same pane.
    EXPECT_EQ(StreamCheckSize(&pane), rtf.size());
    // The pane is emptied so that the text and colours checked below can come only from the RTF.
    pane.set_text(u"");
    Counter counter;
    counter.attach(pane);
    pane.set_event_mask(platform::EVENT_CHANGE);
    StreamRtfStringIntoRichEdit(rtf, &pane);
    EXPECT_EQ(counter.changes, 0);
    // The mask is silenced during the reading and must be back afterwards, or later changes by the
    // user would go unreported.
    EXPECT_EQ(pane.event_mask(), platform::EVENT_CHANGE);
    EXPECT_EQ(pane.text(), u"Жълта ябълка");
    EXPECT_EQ(pane.format_at(2).colour, 0x0000FFu);
    // The second word was never coloured, so the colour of the first must not spread in the round
    // trip.
    EXPECT_EQ(pane.format_at(7).colour, 0u);
    pane.set_listener(nullptr);
}

// Every test of the suite has to be named here; GoogleTest reports a test that is defined but not
// in this list.
REGISTER_TYPED_TEST_SUITE_P(PaneRoutines, SettersNotifyUndoAndFocusAsTheirRuleSays,
                            ReadersCutToTheCapacityAndKeepOrExpandLineEnds, FirstAndSecondTokens,
                            CaretRoutines, KivShowMessageAppendsAtTheEndWhateverIsSelected,
                            ColouringARangeLeavesItSelectedAndSilent,
                            ArticleColourersMarkTheirRanges,
                            LatinRunsAreMadeBoldAndTheCaretGoesHome,
                            RtfStreamsRoundTripWithNotificationsSilenced);

}  // namespace routines
