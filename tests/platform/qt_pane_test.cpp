// SPDX-License-Identifier: GPL-2.0-or-later
// The Qt half against the same behaviour as the in-memory half, headless.
#include "platform/qt/qt_pane.h"

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_window.h"
#include "tests/platform/pane_behaviour.h"
#include "tests/support/qt_pane_holder.h"

namespace platform {

namespace behaviour {
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, PaneBehaviour, test::QtPaneTraits);
}

namespace {

TEST(QtBackend, PostedEventsRunWhenPumpedAndTheWindowCaptionIsTheWidgetsTitle) {
    test::ensure_qt_app();
    QtBackend qt;
    Backend* old = set_backend(&qt);
    int ran = 0;
    post_event([&] { ++ran; });
    post_event([&] { ++ran; });
    EXPECT_TRUE(has_pending_events());
    EXPECT_EQ(pump_events(20000), 2);
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(has_pending_events());
    set_backend(old);

    QWidget w;
    QtWindow window(&w);
    window.set_caption(u"Речник");
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Речник"));
    EXPECT_EQ(window.caption(), u"Речник");
}

TEST(QtBackend, PumpStopsAtItsTimeLimitWhileEventsKeepComingAndTheLoopRunsTheRest) {
    test::ensure_qt_app();
    QtBackend qt;
    Backend* old = set_backend(&qt);
    int ran = 0;
    {
        ManualClock clock;
        // Every event costs 3 ms and posts the next one, so the queue is never empty.
        std::function<void()> busy = [&] {
            ++ran;
            clock.advance(3000);
            if (ran < 50) post_event(busy);
        };
        post_event(busy);
        EXPECT_EQ(pump_events(20000), 7);
        EXPECT_EQ(pump_events(0), 0);
        EXPECT_TRUE(has_pending_events());
        // What the pump left runs from the event loop.
        for (int i = 0; i < 200 && has_pending_events(); ++i) QCoreApplication::processEvents();
        EXPECT_EQ(ran, 50);
    }
    set_backend(old);
}

TEST(QtBackend, ProcessesGetTheirArgumentsAsAListNeverThroughAShell) {
    test::ensure_qt_app();
    QtBackend qt;
    const ProcessRequest req{u"/bin/sh", {u"-c", u"exit 3", u"ignored; exit 9"}, u"", true};
    const ProcessResult r = qt.start_process(req);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_FALSE(qt.start_process({u"/no/such/program", {}, u"", true}).started);
}

TEST(QtBackend, ClipboardTextRoundTrips) {
    test::ensure_qt_app();
    QtBackend qt;
    qt.set_clipboard_text(u"ябълка");
    const auto text = qt.clipboard_text();
    if (!text) GTEST_SKIP() << "this platform plugin has no clipboard";
    EXPECT_EQ(*text, u"ябълка");
}

}  // namespace
}  // namespace platform
