// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/splitters.h"

#include <algorithm>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "ui/window_state.h"

using platform::Rect;
using platform::Window;

namespace {

// Used by size_big when gl_big_left_ratio is 0; a finished drag then stores its own ratio in its
// place.
constexpr double LEFT_RATIO = 0.4;
constexpr double RIGHT_RATIO = 0.93;
constexpr int NUDGE = 2;

// One of the two kinds of splitter: the column splitter right of its pane (across, x) or the row
// splitter below it (down, y). Each keeps its own drag flag, positions and last band.
struct Axis {
    // The references bind to the globals that size_big and size_info read, so a drag's state
    // reaches the layout without being passed along.
    bool across;
    std::int8_t& sizing;
    int& old_pos;
    int& offset;
    platform::Cursor cursor;
    // The band last drawn, kept from one mouse event to the next, since erasing it means drawing
    // exactly the same rectangle again.
    Rect drawn{};

    // The press that grabs: right of the pane's right edge, strictly between its top and
    // bottom; or below its bottom edge, both ends of the band included, under its width.
    bool grabs(const Rect& r, int thickness, int x, int y) const {
        // With a right edge at 300 and a thickness of 6, x from 300 to 305 grabs and 306 does not.
        if (across) return r.right() <= x && x < r.right() + thickness && r.y < y && y < r.bottom();
        return r.x <= x && x < r.right() && r.bottom() <= y && y <= r.bottom() + thickness;
    }
    int along(int x, int y) const { return across ? x : y; }
    int edge(const Rect& r) const { return across ? r.right() : r.bottom(); }
    Rect band(const Rect& pane, int thickness, int pos) const {
        // Subtracting the grab offset turns the mouse position back into the pane's edge: an edge
        // at 300 pressed at 303 gives offset 3, and a mouse at 350 then puts the band at 347.
        if (across) return {pos - offset, pane.y, thickness, pane.height};
        return {pane.x, pos - offset, pane.width, thickness};
    }
    void draw(Window* parent, const Rect& r) {
        parent->draw_focus_rect(r);
        drawn = r;
    }
};

// One static object for the whole program: press, moves and release must meet the same Axis,
// because drawn lives nowhere else.
Axis& column_axis() {
    static Axis a{true, gl_xSizing, gl_xPos_old, gl_xPos_offset, platform::Cursor::size_we};
    return a;
}

// Shared by the text window and the info window, as both layouts read gl_ySizing and gl_yPos_old;
// one row drag can be under way at a time.
Axis& row_axis() {
    static Axis a{false, gl_ySizing, gl_yPos_old, gl_yPos_offset, platform::Cursor::size_ns};
    return a;
}

bool usable(const Window* pane) {
    return platform::is_window(pane) && platform::is_window(pane->parent());
}

// A drag lays out the window its pane belongs to once the button is released.
void lay_out_after_drag(Window* window) {
    // The layout functions take the drag position only while the sizing flag is set, so this has
    // to run before the flag is cleared.
    if (window != nullptr && window == hBig) size_big(window);
    if (window != nullptr && window == hInfo) size_info(window);
}

// Starts a drag, or clears the flag when the press misses the splitter. The first band lies
// exactly on the pane's edge, because position less offset gives that edge back.
void down(Axis& axis, Window* pane, int thickness, int x, int y) {
    if (!usable(pane)) return;
    const Rect r = My_GetRect(pane->parent(), pane);
    if (!axis.grabs(r, thickness, x, y)) {
        axis.sizing = 0;
        return;
    }
    Window* parent = pane->parent();
    axis.sizing = 1;
    // With the capture the window goes on receiving moves and the release when the mouse leaves
    // it.
    parent->capture_mouse();
    parent->set_cursor(axis.cursor);
    const int pos = axis.along(x, y);
    // Must be set before band() is called, which subtracts it.
    axis.offset = pos - axis.edge(r);
    axis.draw(parent, axis.band(r, thickness, pos));
    axis.old_pos = pos;
}

// The band moves only while the left button alone is held: drawing the last band again erases
// it, whatever moved since.
void move(Axis& axis, Window* pane, const Rect& pane_rect, int thickness, std::uint32_t keys, int x,
          int y) {
    if (!usable(pane)) return;
    Window* parent = pane->parent();
    // Runs without a drag too, so that hovering over the splitter shows the sizing cursor.
    if (axis.grabs(pane_rect, thickness, x, y)) parent->set_cursor(axis.cursor);
    // An exact comparison: with Shift or Ctrl held as well, the band stays where it is and old_pos
    // keeps its last value.
    if (keys != platform::MOUSE_LEFT || axis.sizing == 0) return;
    parent->draw_focus_rect(axis.drawn);
    const int pos = axis.along(x, y);
    axis.draw(parent, axis.band(pane_rect, thickness, pos));
    axis.old_pos = pos;
}

// Ends a drag at the position of the last move, as the release brings no coordinates. The band is
// erased before the layout moves the panes beneath it, and the flag falls last because the layout
// depends on it.
void up(Axis& axis, Window* pane) {
    if (axis.sizing == 0 || !usable(pane)) return;
    Window* parent = pane->parent();
    parent->release_mouse();
    parent->draw_focus_rect(axis.drawn);
    lay_out_after_drag(parent);
    axis.sizing = 0;
}

Window* layout_control(Window* dialog, int id) {
    return platform::is_window(dialog) ? dialog->child(id) : nullptr;
}

}  // namespace

void size_info(platform::Window* window) {
    if (!platform::is_window(window) || !platform::is_window(hInfoReTop) ||
        !platform::is_window(hInfoReBot))
        return;
    if (gl_info_right_ratio == 0) gl_info_right_ratio = gl_STRESS_MODE != 0 ? 0.4 : 0.6;
    const Rect client = window->client_rect();
    const int h = client.height;
    int r = static_cast<int>(h * gl_info_right_ratio);
    // The top pane starts at y 0, so the dragged edge is also its height.
    if (gl_ySizing != 0) r = gl_yPos_old - gl_yPos_offset;
    // A height of 500 keeps r between 20 and 485, so neither pane can be dragged out of reach.
    r = std::clamp(r, static_cast<int>(0.04 * h), static_cast<int>(0.97 * h));
    // Taken after the clamp, so the stored ratio stays within the limits; the test on h avoids a
    // division by zero.
    if (gl_ySizing != 0 && h > 0) gl_info_right_ratio = static_cast<double>(r) / h;
    hInfoReTop->set_geometry({0, 0, client.width, r});
    const int below = r + gl_info_splitter_height;
    // Near the lower limit the splitter can be thicker than the room left; the height then stops
    // at 0.
    hInfoReBot->set_geometry({0, below, client.width, std::max(0, h - below)});
}

// Works from left to right: the clear button's right edge c fixes the status line, whose right
// edge places the buttons, and c also fixes the panes' columns. Without Refresh, the clear button
// or the status line nothing is moved.
void size_big(platform::Window* window) {
    if (!platform::is_window(window) || !platform::is_window(hBigRefresh) ||
        !platform::is_window(hBigCln) || !platform::is_window(hBigLabel))
        return;
    const Rect client = window->client_rect();
    const Rect refresh = hBigRefresh->geometry();
    Rect clear = hBigCln->geometry();
    clear.y = refresh.bottom() + 4;
    hBigCln->set_geometry(clear);
    const int c = clear.right();
    Rect status = hBigLabel->geometry();
    status.x = c + 2;
    status.y = client.height - status.height - 3;
    hBigLabel->set_geometry(status);
    int x = status.right() + 1;
    for (int id : STRESS_BUTTONS) {
        // A button that does not exist is passed over and leaves no gap, as x moves on only after
        // a placed one.
        if (Window* b = layout_control(window, id)) {
            Rect r = b->geometry();
            r.x = x;
            r.y = client.height - r.height;
            b->set_geometry(r);
            x = r.right();
        }
    }
    if (gl_big_left_ratio == 0) gl_big_left_ratio = LEFT_RATIO;
    // The width both columns share. The 5 is the margin of 2 before the left pane and 3 after the
    // right one. A client width of 1000, c of 80 and a splitter of 5 leave 910; at ratio 0.4 the
    // left pane gets 364 and the right one 546.
    const int available = client.right() - c - gl_big_splitter_width - 5;
    int w = static_cast<int>(available * gl_big_left_ratio);
    // The left pane starts at c + 2, so its width is the dragged edge less that.
    if (gl_xSizing != 0) w = (gl_xPos_old - gl_xPos_offset) - c - 2;
    // The least width depends on c: with c at 80, a width of 89 or less becomes 90.
    if (w <= c + 9) w = c + 10;
    // Comes after the minimum, so the ratio kept is that of the width really laid out.
    if (gl_xSizing != 0 && available != 0) gl_big_left_ratio = static_cast<double>(w) / available;

    // The status line ends 3 above the window's edge; 6 leaves another 3 between it and the panes.
    const int bottom = status.height + 6;
    const int top = refresh.bottom() + 4;
    if (gl_big_right_ratio == 0) gl_big_right_ratio = RIGHT_RATIO;
    const int height = client.bottom() - bottom - top;
    int r = static_cast<int>(height * gl_big_right_ratio);
    // The dragged edge counts from the client's top, the pane's height from its own top, hence the
    // subtraction.
    if (gl_ySizing != 0) r = (gl_yPos_old - gl_yPos_offset) - top;
    // A height of 600 holds r between 24 and 582.
    if (r > 0.97 * height) r = static_cast<int>(0.97 * height);
    if (0.04 * height > r) r = static_cast<int>(0.04 * height);
    if (gl_ySizing != 0 && height != 0) gl_big_right_ratio = static_cast<double>(r) / height;

    if (platform::is_window(hBigReLeft))
        hBigReLeft->set_geometry({c + 2, top, w, client.height - bottom - top});
    const int px = c + w + gl_big_splitter_width + 2;
    if (platform::is_window(hBigReRight))
        hBigReRight->set_geometry({px, top, client.right() - px - 3, r});
    const int by = top + r + gl_big_splitter_height;
    if (platform::is_window(hBigReBot))
        hBigReBot->set_geometry({px, by, client.right() - px - 3, client.bottom() - by - bottom});
}

// Adds the position of every window between the child and parent, not parent's own: a child at (5,
// 5) in a group at (10, 20) gives (15, 25). The child must exist, as it is read without a test.
Rect My_GetRect(const Window* parent, const Window* child) {
    Rect r = child->geometry();
    for (const Window* w = child->parent(); w != nullptr && w != parent; w = w->parent()) {
        r.x += w->geometry().x;
        r.y += w->geometry().y;
    }
    return r;
}

// The right panes' left edges move by as much as their widths grow, so their right edges and the
// splitter's gap stay the same.
void size_big_less(Window* window, int pixels) {
    if (!platform::is_window(window) || window != hBig) return;
    if (platform::is_window(hBigReLeft)) {
        Rect r = hBigReLeft->geometry();
        r.width -= pixels;
        hBigReLeft->set_geometry(r);
    }
    for (Window* pane : {static_cast<Window*>(hBigReRight), static_cast<Window*>(hBigReBot)}) {
        if (!platform::is_window(pane)) continue;
        Rect r = pane->geometry();
        r.x -= pixels;
        r.width += pixels;
        pane->set_geometry(r);
    }
}

void splitter_down(Window* pane, int thickness, int x, int y) {
    down(column_axis(), pane, thickness, x, y);
}

void splitter_move(Window* pane, const Rect& pane_rect, int thickness, std::uint32_t keys, int x,
                   int y) {
    move(column_axis(), pane, pane_rect, thickness, keys, x, y);
}

// The thickness is not needed here, since the release erases the stored band.
void splitter_up(Window* pane, int) { up(column_axis(), pane); }

void splitter_down_vert(Window* pane, int thickness, int x, int y) {
    down(row_axis(), pane, thickness, x, y);
}

void splitter_move_vert(Window* pane, const Rect& pane_rect, int thickness, std::uint32_t keys,
                        int x, int y) {
    move(row_axis(), pane, pane_rect, thickness, keys, x, y);
}

void splitter_up_vert(Window* pane, int) { up(row_axis(), pane); }

void text_window_mouse(Window* window, const platform::MouseEvent& event) {
    using A = platform::MouseEvent::Action;
    if (!platform::is_window(window)) return;
    switch (event.action) {
        case A::left_down:
            // Both splitters see the press, and each clears its own flag on a miss. size_big
            // starts the text pane exactly where the column band ends, so one press does not grab
            // both.
            splitter_down(hBigReLeft, gl_big_splitter_width, event.x, event.y);
            splitter_down_vert(hBigReRight, gl_big_splitter_height, event.x, event.y);
            break;
        case A::move: {
            if (!platform::is_window(hBigReLeft) || !platform::is_window(hBigReRight)) break;
            splitter_move(hBigReLeft, My_GetRect(window, hBigReLeft), gl_big_splitter_width,
                          event.keys, event.x, event.y);
            splitter_move_vert(hBigReRight, My_GetRect(window, hBigReRight), gl_big_splitter_height,
                               event.keys, event.x, event.y);
            // Over the status line, below the result pane.
            const Rect left = My_GetRect(window, hBigReLeft);
            // Moving the mouse here is enough; no click is needed.
            if (event.x < left.right() && event.y > left.bottom()) {
                if (fg_rtf_running != 0) {
                    set_caption(hBigLabel, u"CANCELED!");
                    gl_cancel_rtf = 1;
                }
                if (fg_BG_in_c_running != 0 && maintainer_mode()) gl_cancel_BG_in_c = 1;
            }
            break;
        }
        case A::left_up:
            // A drag's release is tested first, so letting go with Ctrl or Shift held finishes the
            // drag and neither cancels nor nudges.
            if (gl_xSizing != 0) {
                splitter_up(hBigReLeft, gl_big_splitter_width);
            } else if (gl_ySizing != 0) {
                splitter_up_vert(hBigReRight, gl_big_splitter_height);
            } else if (event.keys == platform::MOUSE_CTRL) {
                gl_cancel = 1;
            } else if (event.keys == platform::MOUSE_SHIFT) {
                size_big_less(window, NUDGE);
            }
            break;
        case A::right_up:
            if (event.keys == platform::MOUSE_SHIFT) size_big_less(window, -NUDGE);
            break;
        case A::middle_up:
            gl_cancel = 1;
            break;
    }
}
