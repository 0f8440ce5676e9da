// SPDX-License-Identifier: GPL-2.0-or-later
// The text window's layout, its two splitters and its mouse shortcuts, over the in-memory layer.
#include "ui/splitters.h"

#include <gtest/gtest.h>

#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/check_path.h"
#include "ui/window_state.h"
#include "ui/windows.h"

namespace {

using platform::MouseEvent;
using platform::Rect;
using A = platform::MouseEvent::Action;

// Gives the text window a fixed size and sends mouse events straight to it. The tests take their
// coordinates from the panes' current geometry, so they don't depend on the exact layout.
class Splitters : public test::TextWindowTest {
protected:
    void SetUp() override {
        TextWindowTest::SetUp();
        open_text_window(false);
        hBig->set_geometry({0, 0, 1000, 700});
    }
    // With no keys given the event has no button or modifier held, which is how a plain move or a
    // release arrives.
    void mouse(A action, int x, int y, std::uint32_t keys = 0) {
        hBig->mouse({action, x, y, keys});
    }
    // Grabs at (x, y), drags to (to_x, to_y) in two moves and lets go.
    void drag(int x, int y, int to_x, int to_y) {
        // The stop halfway makes the band move twice, so a band not erased at its first place
        // would be left behind. The release carries no button flag, as the button is up by then.
        mouse(A::left_down, x, y, platform::MOUSE_LEFT);
        mouse(A::move, (x + to_x) / 2, (y + to_y) / 2, platform::MOUSE_LEFT);
        mouse(A::move, to_x, to_y, platform::MOUSE_LEFT);
        mouse(A::left_up, to_x, to_y);
    }
    // The room the row splitter shares out: the height between the panes' top and the margin
    // above the status line.
    int row_room() const {
        // Read from the live geometry on every call, so the result follows a resize.
        const Rect client = hBig->client_rect();
        return client.bottom() - (hBigLabel->geometry().height + 6) - hBigReLeft->geometry().y;
    }
    // The width the column splitter shares out: from the right edge of the button column to the
    // window's right edge, less the splitter and a margin of 5. gl_big_left_ratio is the left
    // pane's part of it.
    int column_room() const {
        return hBig->client_rect().right() - hBigCln->geometry().right() - gl_big_splitter_width -
               5;
    }
};

// At 60 pixels the ratio would leave too little, so the width comes from the floor instead: the
// right edge of the button column plus 10.
TEST_F(Splitters, AWindowNarrowerThanItsButtonColumnKeepsAResultPaneOfTheMinimum) {
    hBig->set_geometry({0, 0, 60, 400});
    EXPECT_EQ(hBigReLeft->geometry().width, hBigCln->geometry().right() + 10);
}

// Both drags end far outside the window, so the clamp decides the result, and the clamped ratio is
// what gets stored. Heights are cut to whole pixels: a room of 600 would give 582 at 0.97. The
// stored ratio may therefore be off by up to one pixel's share, 1/room.
TEST_F(Splitters, TheRowSplitterStopsAt97And4PercentAndStoresTheClampedRatio) {
    const int room = row_room();
    struct Case {
        int to_y;
        double ratio;
    } cases[] = {{5000, 0.97}, {-5000, 0.04}};
    for (const Case& c : cases) {
        // Read again in each round, because the first drag has moved the splitter the second one
        // grabs.
        const Rect text = hBigReRight->geometry();
        drag(text.x + 10, text.bottom() + gl_big_splitter_height, text.x + 10, c.to_y);
        EXPECT_EQ(hBigReRight->geometry().height, static_cast<int>(c.ratio * room)) << c.to_y;
        EXPECT_NEAR(gl_big_right_ratio, c.ratio, 1.0 / room) << c.to_y;
        EXPECT_EQ(gl_ySizing, 0);
        EXPECT_TRUE(hBig->focus_rects().empty());
        EXPECT_EQ(platform::mouse_capture(), nullptr);
    }
}

// The column band starts at the left pane's right edge and is t pixels wide: with t = 3, offsets 0
// to 2 hit and 3 misses. The row band still includes the pixel at its full height below the text
// pane. Along their length both bands leave out the end points tried here.
TEST_F(Splitters, OnlyAPressInsideABandStartsADrag) {
    const Rect left = hBigReLeft->geometry();
    const Rect text = hBigReRight->geometry();
    const int t = gl_big_splitter_width;
    struct Case {
        int x, y;
        bool column, row;
    } cases[] = {
        {left.right() + t, left.y + 50, false, false},  // one pixel past the column band
        {left.right(), left.y + 50, true, false},
        {left.right() + t - 1, left.y + 50, true, false},
        {left.right(), left.y, false, false},  // the band's ends are outside
        {text.x + 5, text.bottom() + gl_big_splitter_height, false, true},  // its lower edge
        {text.x + 5, text.bottom() + gl_big_splitter_height + 1, false, false},
        {text.right(), text.bottom() + 1, false, false},
    };
    // Each round ends with a release, so the next starts with no capture and no band. No move is
    // sent in between, so the rectangles read at the top serve all the cases.
    for (const Case& c : cases) {
        mouse(A::left_down, c.x, c.y, platform::MOUSE_LEFT);
        EXPECT_EQ(gl_xSizing != 0, c.column) << c.x << "," << c.y;
        EXPECT_EQ(gl_ySizing != 0, c.row) << c.x << "," << c.y;
        EXPECT_EQ(platform::mouse_capture() == hBig, c.column || c.row);
        EXPECT_EQ(hBig->focus_rects().size(), (c.column || c.row) ? 1U : 0U);
        mouse(A::left_up, c.x, c.y);
        EXPECT_TRUE(hBig->focus_rects().empty());
        EXPECT_EQ(platform::mouse_capture(), nullptr);
    }
}

// During a drag only the focus rectangle moves; the panes are laid out once, on release. The new
// share is stored as a ratio, so a later resize scales the column instead of keeping its pixels.
TEST_F(Splitters, AColumnDragMovesThePanesOnceAndAResizeKeepsItsProportion) {
    const Rect left = hBigReLeft->geometry();
    // The grab is one pixel inside the band and that offset is kept: moving the pointer to +101
    // puts the band at +100, and the pane grows by exactly 100.
    mouse(A::left_down, left.right() + 1, left.y + 40, platform::MOUSE_LEFT);
    mouse(A::move, left.right() + 101, left.y + 40, platform::MOUSE_LEFT);
    EXPECT_EQ(hBigReLeft->geometry(), left) << "only the band follows the mouse";
    ASSERT_EQ(hBig->focus_rects().size(), 1U);
    EXPECT_EQ(hBig->focus_rects()[0], (Rect{left.right() + 100, left.y, 3, left.height}));
    // With Shift held the move is ignored, so the band stays at +100 and does not jump to +149.
    mouse(A::move, left.right() + 150, left.y + 40, platform::MOUSE_LEFT | platform::MOUSE_SHIFT);
    EXPECT_EQ(hBig->focus_rects()[0].x, left.right() + 100) << "only the left button alone drags";
    mouse(A::left_up, left.right() + 101, left.y + 40);
    EXPECT_EQ(hBigReLeft->geometry().width, left.width + 100);
    EXPECT_EQ(hBigReRight->geometry().x, hBigReLeft->geometry().right() + 3);
    EXPECT_EQ(hBigReBot->geometry().x, hBigReRight->geometry().x);
    const double ratio = gl_big_left_ratio;
    EXPECT_NEAR(ratio, static_cast<double>(left.width + 100) / column_room(), 1e-9);

    // column_room() now measures the wider window, while the ratio has to be the very same number
    // as before.
    hBig->set_geometry({0, 0, 1400, 800});
    EXPECT_EQ(gl_big_left_ratio, ratio);
    EXPECT_EQ(hBigReLeft->geometry().width, static_cast<int>(column_room() * ratio));
}

TEST_F(Splitters, TheRowBandIsErasedBeforeThePanesMove) {
    // Starts as true so that the test also fails if the pane is never resized and the handler
    // never runs.
    bool band_seen_at_layout = true;
    hBigReRight->set_resize_handler([&] { band_seen_at_layout = !hBig->focus_rects().empty(); });
    const Rect text = hBigReRight->geometry();
    drag(text.x + 10, text.bottom() + 1, text.x + 10, text.bottom() + 1 - 120);
    EXPECT_EQ(hBigReRight->geometry().height, text.height - 120);
    EXPECT_FALSE(band_seen_at_layout);
}

// A left click with Shift takes 2 pixels from the left pane and a right click gives it 2. The
// right panes shift and change width by the same amount, so their right edge stays. The nudge
// isn't stored in the ratio, so the next layout undoes it: two left clicks make -4, and a resize
// by one pixel in height brings the full width back.
TEST_F(Splitters, ShiftClicksNudgeTheColumnAndAResizeRestoresIt) {
    const Rect left = hBigReLeft->geometry();
    const Rect text = hBigReRight->geometry();
    const Rect bottom = hBigReBot->geometry();
    mouse(A::left_up, 5, 690, platform::MOUSE_SHIFT);
    EXPECT_EQ(hBigReLeft->geometry().width, left.width - 2);
    EXPECT_EQ(hBigReRight->geometry(), (Rect{text.x - 2, text.y, text.width + 2, text.height}));
    EXPECT_EQ(hBigReBot->geometry().x, bottom.x - 2);
    EXPECT_EQ(hBigReBot->geometry().width, bottom.width + 2);
    mouse(A::right_up, 5, 690, platform::MOUSE_SHIFT | platform::MOUSE_CTRL);
    EXPECT_EQ(hBigReLeft->geometry().width, left.width - 2) << "exactly Shift";
    mouse(A::left_up, 5, 690, platform::MOUSE_SHIFT);
    hBig->set_geometry({0, 0, 1000, 701});
    EXPECT_EQ(hBigReLeft->geometry().width, left.width) << "the ratio never changed";
    mouse(A::right_up, 5, 690, platform::MOUSE_SHIFT);
    EXPECT_EQ(hBigReLeft->geometry().width, left.width + 2);
}

// A left click cancels only with Ctrl alone, while a middle click cancels with or without Shift.
// The flag is cleared before each case, since one cancel would otherwise carry over to the next.
TEST_F(Splitters, CtrlAndMiddleClicksCancelAndTheStatusLineCancelsACitationSearch) {
    struct Case {
        A action;
        std::uint32_t keys;
        bool cancels;
    } cases[] = {
        {A::left_up, platform::MOUSE_CTRL, true},
        {A::left_up, platform::MOUSE_CTRL | platform::MOUSE_SHIFT, false},
        {A::left_up, 0, false},
        {A::middle_up, 0, true},
        {A::middle_up, platform::MOUSE_SHIFT, true},
    };
    for (const Case& c : cases) {
        gl_cancel = 0;
        mouse(c.action, 5, 690, c.keys);
        EXPECT_EQ(gl_cancel != 0, c.cancels) << static_cast<int>(c.action) << " " << c.keys;
    }

    const Rect left = hBigReLeft->geometry();
    // With a citation search marked as running, moving the pointer is enough to cancel it, no
    // click needed. Only the strip below the panes counts: one pixel above the pane's bottom edge
    // does nothing, 3 below it cancels.
    fg_rtf_running = 1;
    gl_cancel_rtf = 0;
    mouse(A::move, left.right() - 5, left.bottom() - 1);
    EXPECT_EQ(gl_cancel_rtf, 0) << "over the result pane";
    mouse(A::move, left.right() - 5, left.bottom() + 3);
    EXPECT_EQ(gl_cancel_rtf, 1);
    EXPECT_EQ(hBigLabel->caption(), u"CANCELED!");
    fg_rtf_running = 0;
}

// No button is held here; the shape depends on the position alone and has to go back to the arrow
// once the pointer leaves a band.
TEST_F(Splitters, TheSizingPointerShowsOverABandOnly) {
    const Rect left = hBigReLeft->geometry();
    const Rect text = hBigReRight->geometry();
    mouse(A::move, left.right() + 1, left.y + 30);
    EXPECT_EQ(hBig->cursor(), platform::Cursor::size_we);
    mouse(A::move, text.x + 30, text.bottom() + 2);
    EXPECT_EQ(hBig->cursor(), platform::Cursor::size_ns);
    mouse(A::move, text.x + 30, text.y + 30);
    EXPECT_EQ(hBig->cursor(), platform::Cursor::arrow);
}

TEST_F(Splitters, ASubtitleFileEvensTheTwoHalves) {
    // Moves the column 150 pixels first, so the 0.5 found later is the work of after_check; the
    // ASSERT makes sure the start differs.
    drag(hBigReLeft->geometry().right() + 1, hBigReLeft->geometry().y + 40,
         hBigReLeft->geometry().right() + 151, hBigReLeft->geometry().y + 40);
    ASSERT_NE(gl_big_left_ratio, 0.5);
    // Only the subtitle flag is set. It has to change the ratio and lay out the panes at once,
    // with no resize in between.
    after_check(check_outcome{.subtitle_text = true});
    EXPECT_EQ(gl_big_left_ratio, 0.5);
    EXPECT_EQ(hBigReLeft->geometry().width, static_cast<int>(column_room() * 0.5));
}

}  // namespace
