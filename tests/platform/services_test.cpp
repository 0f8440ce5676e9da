// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/fatal.h"
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "platform/program_windows.h"
#include "platform/window.h"

namespace platform {
namespace {

// Tests the platform services (message boxes, instance locks, fatal exits, clipboard, event pump,
// process starting, clocks and registered windows) against an in-memory backend. A test typically
// scripts the backend's answers first, calls the service as a program would, then reads back what
// the backend recorded. That backend is shared global state, so the fixture resets it on both
// sides of a test and puts the default fatal handler back afterwards. The clock test needs none of
// this and stands outside the fixture.
class Services : public ::testing::Test {
protected:
    void SetUp() override { memory_backend().reset(); }
    void TearDown() override {
        memory_backend().reset();
        set_fatal_handler(nullptr);
    }
};

TEST_F(Services, ScriptedNoAnswersAQuestionAndTheBoxIsRecorded) {
    Window main;
    memory_backend().script_answers({IDNO});
    EXPECT_EQ(message_box(&main, u"Презапис?", u"Warning!", MB_YESNO | MB_ICONQUESTION), IDNO);
    ASSERT_EQ(memory_backend().boxes().size(), 1u);
    const auto& box = memory_backend().boxes()[0];
    EXPECT_EQ(box.owner, &main);
    EXPECT_EQ(box.text, u"Презапис?");
    EXPECT_EQ(box.caption, u"Warning!");
    EXPECT_EQ(box.style, MB_YESNO | MB_ICONQUESTION);
}

TEST_F(Services, UnscriptedOrImpossibleAnswersGiveTheDefaultButton) {
    const struct {
        std::uint32_t style;
        int scripted;  // 0: none
        int expected;
    } cases[] = {
        {MB_OK | MB_ICONERROR, 0, IDOK},      {MB_YESNO, 0, IDYES},
        {MB_YESNOCANCEL, IDCANCEL, IDCANCEL}, {MB_OK, IDNO, IDOK},  // an OK box cannot answer No
        {MB_RETRYCANCEL, 0, IDRETRY},         {MB_ABORTRETRYIGNORE, IDIGNORE, IDIGNORE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // Zero leaves the answer unscripted, so the box has to fall back on its style's default
        // button, such as IDYES for MB_YESNO.
        if (c.scripted != 0) memory_backend().script_answers({c.scripted});
        EXPECT_EQ(message_box(nullptr, u"t", u"c", c.style), c.expected);
    }
}

TEST_F(Services, ScriptedLockOfAnotherProcessRefusesAndOurOwnLocksAreKeptOnce) {
    memory_backend().locks_held_elsewhere = {u"Б"};
    EXPECT_TRUE(lock_instance(u"А"));
    EXPECT_FALSE(lock_instance(u"Б"));
    // Locking a name we already hold succeeds again but adds no second entry to locks().
    EXPECT_TRUE(lock_instance(u"А"));
    EXPECT_EQ(memory_backend().locks(), std::vector<std::u16string>{u"А"});
    lower_priority();
    EXPECT_EQ(memory_backend().priority_lowered(), 1);
    // The reset drops our own locks and the names held elsewhere alike, which is why the name
    // refused above can be locked below.
    memory_backend().reset();
    EXPECT_TRUE(memory_backend().locks().empty());
    EXPECT_TRUE(lock_instance(u"Б"));
}

TEST_F(Services, BoxOwnedByADestroyedWindowHasNoOwner) {
    auto* w = new Window;
    delete w;
    // The box is still shown and recorded, only with a null owner in place of the stale pointer.
    message_box(w, u"t", u"Oops!", MB_OK);
    EXPECT_EQ(memory_backend().boxes().back().owner, nullptr);
}

TEST_F(Services, FatalExitInATestDoesNotEndTheProgram) {
    set_fatal_handler(throwing_fatal_handler);
    try {
        fatal_exit(-1, "cannot open out.txt");
        // Reached only if the handler comes back instead of throwing; the code and message travel
        // in the exception.
        FAIL() << "fatal_exit returned";
    } catch (const FatalExit& e) {
        EXPECT_EQ(e.code, -1);
        EXPECT_EQ(e.message, "cannot open out.txt");
    }
}

TEST_F(Services, FatalExitWithTheDefaultHandlerEndsTheProcessWithItsCode) {
    // The exit happens in a child process, so the test run goes on; the message is matched against
    // what the child wrote to stderr.
    EXPECT_EXIT(fatal_exit(3, "the end"), ::testing::ExitedWithCode(3), "the end");
}

TEST_F(Services, ClipboardChangeIsNotifiedWhenEventsArePumped) {
    int changes = 0;
    set_clipboard_listener([&] { ++changes; });
    EXPECT_FALSE(clipboard_text().has_value());
    set_clipboard_text(u"дума");
    // Setting the text only queues the notification; the listener runs inside pump_events, which
    // returns the number of events it ran.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(has_pending_events());
    EXPECT_EQ(pump_events(-1), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clipboard_text(), u"дума");
    clear_clipboard();
    pump_events(-1);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(clipboard_text().has_value());
}

TEST_F(Services, OpenerAndProcessStarterRecordWhatTheyWereAsked) {
    EXPECT_TRUE(open_document(u"https://example.org/?q=дума"));
    memory_backend().open_result = false;
    EXPECT_FALSE(open_document(u"help.html"));
    // The refused request is recorded too, so a failed open still counts.
    ASSERT_EQ(memory_backend().opened().size(), 2u);
    EXPECT_EQ(memory_backend().opened()[1], u"help.html");

    // The space and the semicolon must survive inside their own arguments; the whole request is
    // compared below.
    const ProcessRequest req{u"opusenc", {u"in file.wav", u"out;rm -rf.opus"}, u"/tmp", true};
    memory_backend().process_result = {true, 4};
    const ProcessResult r = start_process(req);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exit_code, 4);
    ASSERT_EQ(memory_backend().processes().size(), 1u);
    EXPECT_EQ(memory_backend().processes()[0], req);
}

TEST_F(Services, TheLastProgramRunsForAsManyQuestionsAsScripted) {
    EXPECT_FALSE(last_process_running());
    memory_backend().process_running_answers = 2;
    EXPECT_TRUE(last_process_running());
    EXPECT_TRUE(last_process_running());
    EXPECT_FALSE(last_process_running());
    // The count takes in every question, the one asked before scripting and the final false one
    // included: 1 + 2 + 1.
    EXPECT_EQ(memory_backend().running_questions(), 4);
}

TEST_F(Services, PumpStopsAtItsTimeLimitWhileEventsKeepComing) {
    ManualClock clock;
    int ran = 0;
    // Every event costs 3 ms and posts the next one, so the queue is never empty.
    std::function<void()> busy = [&] {
        ++ran;
        clock.advance(3000);
        post_event(busy);
    };
    post_event(busy);
    const std::int64_t start = monotonic_us();
    // The limit is checked between events: six take 18000 us, still under 20000, so a seventh runs
    // and ends at 21000. The event it posted stays queued.
    EXPECT_EQ(pump_events(20000), 7);
    EXPECT_EQ(ran, 7);
    EXPECT_GE(monotonic_us() - start, 20000);
    EXPECT_TRUE(has_pending_events());
}

TEST_F(Services, PumpOnAnEmptyQueueReturnsAtOnce) {
    ManualClock clock;
    EXPECT_EQ(pump_events(20000), 0);
    // The clock still shows its starting value, so the pump did not wait out its limit.
    EXPECT_EQ(clock.now(), 1'000'000);
}

TEST(Clock, ManualClockAdvancesWithSleepAndTheRealClockIsMonotonic) {
    const std::int64_t a = monotonic_us();
    {
        ManualClock clock(500);
        sleep_us(50'000);
        // Sleeping moves the manual clock instead of waiting: 500 + 50'000. The real clock is back
        // once the block ends.
        EXPECT_EQ(monotonic_us(), 50'500);
    }
    EXPECT_GE(monotonic_us(), a);
}

TEST_F(Services, TheStatusLineIsTheRegisteredWindowAndAGoneOneIsLeftAlone) {
    show_status(u"без ред");  // none registered: nothing happens
    {
        auto line = std::make_unique<Window>();
        // Registering does not hand over ownership; the unique_ptr destroys the window at the end
        // of the block.
        status_window() = line.get();
        show_status(u"Проверка…");
        EXPECT_EQ(line->caption(), u"Проверка…");
    }
    show_status(u"след края");  // the window is gone: no write through a dangling handle
    forget_program_windows();
    EXPECT_EQ(status_window(), nullptr);
}

TEST_F(Services, TheSplashIsHeldUntilClosedAndForgettingClearsTheOtherWindows) {
    // The splash handle owns its window, unlike the three plain pointers below, which refer to a
    // window on the stack and may only be cleared, not deleted.
    splash_window() = std::make_unique<Window>();
    Window pane;
    focus_of_record() = &pane;
    main_window() = &pane;
    text_window() = &pane;
    ASSERT_NE(splash_window(), nullptr);
    close_splash();
    EXPECT_EQ(splash_window(), nullptr);
    close_splash();  // twice is harmless
    forget_program_windows();
    EXPECT_EQ(focus_of_record(), nullptr);
    EXPECT_EQ(main_window(), nullptr);
    EXPECT_EQ(text_window(), nullptr);
}

}  // namespace
}  // namespace platform
