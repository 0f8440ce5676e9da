// SPDX-License-Identifier: GPL-2.0-or-later
// The closing steps of a full check (selections, the report's caret, the elapsed time, a dropped
// file's end) and what every way out of the engine leaves of the guard and the run flags.
#include "engine/check_hooks.h"
#include "engine/full_check.h"
#include "engine/word_lists.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "tests/engine/engine_fixture.h"

#include <string>

namespace {

using test::u16;

// With phases E and F taken out by the base fixture, a full check here goes almost straight to its
// closing steps; a test that needs a report plugs its own function into phase_E.
class EndOfCheck : public test::EndPhaseTest {};

TEST_F(EndOfCheck, TheElapsedTimeShowsOnlyForTwoTokensOrMore) {
    const struct {
        const char* text;
        const char16_t* status;
    } cases[] = {{"две думи", u"Done! (2.500 s)"}, {"дума", u"before"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        platform::ManualClock clock;
        // The start is set 2'500'000 microseconds before the manual clock's present, which is
        // where the exact 2.500 s comes from, whatever time the test really takes.
        gl_start_time_us = clock.now() - 2'500'000;
        status.set_caption(u"before");
        put(right, c.text);
        full_check(right);
        // The buffer gets the time for one word as well; the two cases differ in the caption,
        // which for one word must still read "before".
        EXPECT_EQ(clock_buffer128, "Done! (2.500 s)");
        EXPECT_EQ(status.caption(), c.status);
    }
}

// A report of 200 lines whose word lists saved the start of line 150.
constexpr int EOC_REPORT_LINES = 200;
constexpr int EOC_ANCHOR_LINE = 150;

void eoc_long_report(const engine_run& run) {
    std::u16string text;
    for (int i = 0; i < EOC_REPORT_LINES; ++i) {
        // The offset is taken before the line is appended, so it is the line's first character:
        // 150 lines of five characters each put it at 750.
        if (i == EOC_ANCHOR_LINE) gl_report_anchor = static_cast<std::int32_t>(text.size());
        text += u"line\r";
    }
    run.out->set_text(text);
    // A caret at 3 is neither of the places the test expects, so a closing step that did not move
    // it would show.
    run.out->set_selection(3, 3);
}

TEST_F(EndOfCheck, TheReportCaretGoesToTheTopOrToTheSavedPlace) {
    gl_full_check_phases.phase_E = eoc_long_report;
    // Five is the length of "line\r" as eoc_long_report writes it; a change to that text must
    // change this factor and the division by 5 below.
    const std::int32_t anchor = EOC_ANCHOR_LINE * 5;
    const struct {
        std::int8_t all_latin;
        std::int32_t caret;
    } cases[] = {{1, 0}, {0, anchor}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.all_latin);
        gl_PRINT_ALL_LATIN = c.all_latin;
        put(right, "две думи");
        // Both panes start with their selection hidden, so the two checks at the end hold only if
        // the run itself shows it again.
        left.hide_selection(true);
        right.hide_selection(true);
        full_check(right);
        EXPECT_EQ(left.selection().start, c.caret);
        EXPECT_EQ(left.selection().end, c.caret);
        EXPECT_TRUE(left.line_in_view(c.caret / 5));
        EXPECT_FALSE(left.selection_hidden());
        EXPECT_FALSE(right.selection_hidden());
    }
}

TEST_F(EndOfCheck, WithoutASavedPlaceTheReportCaretStays) {
    // This phase writes a report without touching gl_report_anchor, so the caret it sets at 4 has
    // to survive the closing steps.
    gl_full_check_phases.phase_E = [](const engine_run& run) {
        run.out->set_text(u"report\rlines");
        run.out->set_selection(4, 4);
    };
    put(right, "две думи");
    full_check(right);
    EXPECT_EQ(left.selection().start, 4);
}

TEST_F(EndOfCheck, ADroppedOrPastedTextGetsTheCaretAtItsStart) {
    const struct {
        const char* name;
        std::int8_t dropped;
        std::int8_t clipboard;
        std::int32_t caret;
        bool loaded;
    } cases[] = {{"typed", 0, 0, 4, false}, {"dropped", 1, 0, 0, true}, {"pasted", 0, 1, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are set anew for each case, since a run may clear them and the next case must
        // not depend on the one before.
        fg_from_dropped = c.dropped;
        fg_from_clipboard = c.clipboard;
        put(right, "две думи");
        right.set_selection(4, 4);
        full_check(right);
        EXPECT_EQ(right.selection().start, c.caret);
        EXPECT_EQ(outcome.loaded_file, c.loaded);
    }
}

// What each way out leaves: the guard always cleared (but by a refused call), fg_from_dropped
// cleared only when the text does not go to the English lookup.
TEST_F(EndOfCheck, EveryExitLeavesTheGuardAndTheDroppedFlagAsListed) {
    std::string out;
    // The two one-word Cyrillic and English rows differ only in the word, and their flags end as 0
    // and 1. The long word has 65 letters and takes its own early exit, with the flag kept.
    const struct {
        const char* name;
        const char* text;
        std::function<void(platform::Pane&)> run;
        std::int8_t dropped_after;
    } exits[] = {
        {"tokenise only", "две думи", [&](platform::Pane& p) { tokenise(p); }, 1},
        {"stressed-text pass", "две думи", [&](platform::Pane& p) { stress_pass(p, out); }, 1},
        {"normal end, two words", "две думи", [&](platform::Pane& p) { full_check(p); }, 0},
        {"lookup exit, Cyrillic word", "дума", [&](platform::Pane& p) { full_check(p); }, 0},
        {"lookup exit, English word", "house", [&](platform::Pane& p) { full_check(p); }, 1},
        {"early lookup exit, long word",
         "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklm",
         [&](platform::Pane& p) { full_check(p); }, 1},
    };
    for (const auto& e : exits) {
        SCOPED_TRACE(e.name);
        // The flag is raised before each run because some exits clear it; otherwise a 0 left by
        // one row would pass for the result of the next.
        fg_from_dropped = 1;
        put(right, e.text);
        e.run(right);
        EXPECT_EQ(gl_translate_text_running, 0);
        EXPECT_EQ(fg_from_dropped, e.dropped_after);
    }
}

// A call made from the message pumping of a run is dropped; the run finishes and clears the
// guard.
TEST_F(EndOfCheck, ACallDuringTheRunsPumpingIsDroppedAndTheRunEnds) {
    // The fixture's 10'000 is far above the two tokens of this text; at 1 the run reaches its
    // message pumping and the posted event gets its turn.
    respond_token = 1;
    static int eoc_refused_saw_guard = -1;
    static std::string eoc_refused_text;
    // The statics outlive the test body, so they are reset here for a repeated run in the same
    // process. The value -1 stands for an event that did not run.
    eoc_refused_saw_guard = -1;
    eoc_refused_text = "untouched";
    put(bottom, "друг текст");
    // The event is queued before the check starts and runs when the check pumps messages. It notes
    // the guard first and then tries a second run on another pane, which must return without
    // writing to its buffer.
    platform::post_event([this] {
        eoc_refused_saw_guard = gl_translate_text_running;
        translate_text(&bottom, &left, &label, eoc_refused_text, 1, nullptr, nullptr, 0, "",
                       windows_for(bottom));
    });
    platform::ManualClock clock;
    gl_start_time_us = clock.now();
    put(right, "две думи");
    full_check(right);
    // A 1 shows that the event ran inside the check; -1 would mean it was not run and 0 that it
    // ran outside, and then the untouched text would prove nothing.
    EXPECT_EQ(eoc_refused_saw_guard, 1);
    EXPECT_EQ(eoc_refused_text, "untouched");
    EXPECT_EQ(gl_translate_text_running, 0);
    EXPECT_EQ(status.caption(), u"Done! (0.000 s)");
}

}  // namespace
