// SPDX-License-Identifier: GPL-2.0-or-later
// The pane routines on the Qt half, headless.
#include <QCoreApplication>
#include <QObject>

#include <functional>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/qt/qt_backend.h"
#include "tests/foundation/panes/pane_routines_behaviour.h"
#include "tests/support/qt_pane_holder.h"

namespace routines {
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, PaneRoutines, test::QtPaneTraits);
}

namespace {

TEST(QtPumps, Unfreeze2ReturnsAtOnceWhenIdleAndStopsAtItsLimitUnderAFlood) {
    test::ensure_qt_app();
    platform::QtBackend qt;
    platform::Backend* old = platform::set_backend(&qt);
    {
        platform::ManualClock clock;
        unfreeze2();
        EXPECT_EQ(clock.now(), 1'000'000);

        // Every call costs 1 ms of the clock and posts the next one.
        int ran = 0;
        bool flooding = true;
        std::function<void()> flood = [&] {
            ++ran;
            clock.advance(1000);
            if (flooding) platform::post_event(flood);
        };
        platform::post_event(flood);
        unfreeze2();
        EXPECT_EQ(ran, 20);
        EXPECT_TRUE(platform::has_pending_events());
        flooding = false;
        unfreeze3();
        EXPECT_FALSE(platform::has_pending_events());
    }

    // The toolkit's own events flooding in: the pump comes back all the same, with more waiting.
    QObject context;
    int toolkit_events = 0;
    bool flooding = true;
    std::function<void()> repost = [&] {
        ++toolkit_events;
        if (flooding) QMetaObject::invokeMethod(&context, repost, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(&context, repost, Qt::QueuedConnection);
    unfreeze2();
    EXPECT_GT(toolkit_events, 1);
    flooding = false;
    QCoreApplication::processEvents();
    platform::set_backend(old);
}

}  // namespace
