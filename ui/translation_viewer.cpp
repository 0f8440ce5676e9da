// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/translation_viewer.h"

#include <memory>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "ui/window_handles.h"
#include "foundation/panes/pane_text.h"
#include "foundation/text/strings.h"
#include "platform/backend.h"
#include "platform/message_box.h"
#include "ui/command_routing.h"
#include "ui/context_menus.h"
#include "ui/find_replace.h"
#include "ui/templates.h"
#include "ui/web_search.h"
#include "ui/window_state.h"

// Borrowed from viewer_window, which owns the window. create_translation_viewer sets it and
// viewer_close nulls it; the functions here test it with is_window before use.
platform::Window* hTran = nullptr;
// Children of that window, looked up by id and cast, so either can be null. They are nulled
// together with hTran and must not outlive it.
platform::Pane *hTranReLeft = nullptr, *hTranReRight = nullptr;

namespace {

using platform::Pane;
using platform::Window;

constexpr int ID_TRAN_LEFT = 1251;
constexpr int ID_TRAN_RIGHT = 1252;
// Where a new viewer stands on the desktop.
constexpr int VIEWER_X = 40;
constexpr int VIEWER_Y = 20;
// The layout: the panes' left edges and the left pane's width, the status line's height above
// the bottom; the narrow layout of "<-".
constexpr int LEFT_X = 24;
// The left pane spans 24 to 394, which leaves a gap of 3 before the right pane at 397. Change
// these values together.
constexpr int LEFT_WIDTH = 370;
constexpr int RIGHT_X = 397;
// Subtracted from the client's right edge to give a width: 397 + (right - 400) ends 3 short of the
// edge. The narrow pair 247 and 250 leaves the same 3.
constexpr int RIGHT_MARGIN = 400;
constexpr int LABEL_ABOVE_BOTTOM = 19;
constexpr int NARROW_LEFT_WIDTH = 220;
constexpr int NARROW_RIGHT_X = 247;
constexpr int NARROW_RIGHT_MARGIN = 250;
// The scanned-dictionary page list of "N".
constexpr int NOV_PAGE_LIST = 0;

constexpr std::uint32_t VIEWER_PANE_EVENTS = platform::EVENT_CHANGE | platform::EVENT_MOUSE |
                                             platform::EVENT_SELECTION | platform::EVENT_DROP_FILES;

// The sole owner of the window. viewer_close moves it out, so an empty pointer here goes with null
// handles above.
std::unique_ptr<Window> viewer_window;

bool viewer_usable(const Pane* pane) { return pane != nullptr && platform::is_window(pane); }

// The pane's whole text with CR LF line ends.
std::u16string text_crlf(const Pane& pane) {
    std::u16string out;
    for (const char16_t c : pane.text()) {
        out += c;
        // The pane holds one unit for each line end, and the line feed is added after it.
        // Positions in the result therefore drift from the pane's by one for each line.
        if (c == platform::LINE_END) out += u'\n';
    }
    return out;
}

// A release makes the pane the target, of a find window the viewer opened too.
void viewer_pane_event(Pane& pane, platform::PaneEvent event) {
    // Acts on release, when a mouse selection is complete.
    if (event != platform::PaneEvent::button_up) return;
    hReFocus = &pane;
    // A non-null value means the find window was opened from the viewer. A null one is left alone,
    // so a find window opened elsewhere keeps its own pane.
    if (gl_repl_viewer_pane != nullptr) gl_repl_viewer_pane = &pane;
}

bool viewer_context_menu(int x, int y) {
    for (Pane* pane : {hTranReLeft, hTranReRight}) {
        // The first pane that takes the point ends the search; false tells the caller that neither
        // did.
        if (viewer_usable(pane) && IsThisRETheContext(hTran, pane, hMenuPopupAll, x, y) != 0)
            return true;
    }
    return false;
}

void clear_panes() {
    for (Pane* pane : {hTranReLeft, hTranReRight}) {
        if (viewer_usable(pane)) pane->set_text(u"");
    }
    SetFocusKIV(hTranReRight);
}

void narrow_layout() {
    if (!platform::is_window(hTran) || !viewer_usable(hTranReLeft) || !viewer_usable(hTranReRight))
        return;
    // Left edges and widths change, while top and height stay. In a client area 1,000 wide the
    // right pane runs from 247 to 997. The next size_tran, on a resize or a new text, puts the
    // wide layout back.
    const int width = hTran->client_rect().width;
    platform::Rect left = hTranReLeft->geometry();
    hTranReLeft->set_geometry({LEFT_X, left.y, NARROW_LEFT_WIDTH, left.height});
    platform::Rect right = hTranReRight->geometry();
    hTranReRight->set_geometry(
        {NARROW_RIGHT_X, right.y, width - NARROW_RIGHT_MARGIN, right.height});
}

void viewer_web_search(bool bulgarian_pages) {
    // hReFocus may point to a window that is not a pane; the cast then gives null and the command
    // stops, with a box in maintainer mode.
    auto* focused = dynamic_cast<Pane*>(hReFocus);
    if (!viewer_usable(focused)) {
        if (maintainer_mode()) oops_box(nullptr, u"NULL hReFocus - wrong!");
        return;
    }
    platform::set_focus(focused);
    if (focused->length() == 0) return;
    // The left pane is passed as well because a selection of one or two characters searches for
    // its text instead.
    const std::u16string text = search_text(viewer_search_source(*focused, hTranReLeft));
    if (text.empty()) {
        oops_box(nullptr, VIEWER_SELECT_TEXT);
        return;
    }
    open_web_address(context_search_address(text, bulgarian_pages));
}

void scanned_page() {
    if (viewer_usable(dynamic_cast<Pane*>(hReFocus))) show_scanned_page(NOV_PAGE_LIST);
}

void wrap_right_pane() {
    const Window* box = platform::is_window(hTran) ? hTran->child(ID_TRAN_WRAP) : nullptr;
    // A missing check box counts as unchecked, so wrapping is turned off.
    if (viewer_usable(hTranReRight)) hTranReRight->set_wrap(box != nullptr && box->checked());
}

// Undo or redo in the right pane, which reports no change meanwhile.
void undo_redo(bool undo) {
    if (!viewer_usable(hTranReRight)) return;
    // The old mask is kept and put back rather than rebuilt, since show_in_viewer may have changed
    // it since the pane was made.
    const std::uint32_t mask = hTranReRight->set_event_mask(0);
    if (undo)
        hTranReRight->undo();
    else
        hTranReRight->redo();
    hTranReRight->set_event_mask(mask);
}

void viewer_command(int id) {
    // The context menu's commands arrive at this same handler, so their range is taken out before
    // the viewer's own ids.
    if (id >= CONTEXT_MENU_FIRST && id <= CONTEXT_MENU_LAST) {
        ContextMenu(id);
        return;
    }
    switch (id) {
        case ID_TRAN_CLEAR:
            clear_panes();
            break;
        case ID_TRAN_NARROW:
            narrow_layout();
            break;
        case ID_TRAN_SEARCH:
        case ID_TRAN_SEARCH_BG:
            viewer_web_search(id == ID_TRAN_SEARCH_BG);
            break;
        case ID_TRAN_NOV:
            scanned_page();
            break;
        case ID_TRAN_WRAP:
            wrap_right_pane();
            break;
        case ID_TRAN_UNDO:
        case ID_TRAN_REDO:
            undo_redo(id == ID_TRAN_UNDO);
            break;
        case ID_TRAN_FIND:
            // The right pane is the default: it is used whenever the left one is not the target,
            // even when the focus is elsewhere or null.
            find_dialog_from_viewer(hReFocus == hTranReLeft ? hTranReLeft : hTranReRight);
            break;
        default:
            break;
    }
}

// The text window's check state and the line ends of the text last read.
void reset_check_state() {
    // These globals are shared with the text pane: dropped_file sets them and save_text_file reads
    // them, so a change here reaches beyond the viewer.
    gl_search_start = gl_word_start = 0;
    gl_log.clear();
    gl_log_ct = gl_log_ct2 = 0;
    gl_0D0A = gl_0A = gl_0D = 0;
}

void create_translation_viewer() {
    viewer_window = create_dialog(TEMPLATE_VIEWER);
    Window* w = viewer_window.get();
    hTran = w;
    reset_check_state();
    if (Window* wrap = w->child(ID_TRAN_WRAP)) wrap->set_checked(true);
    hTranReLeft = dynamic_cast<Pane*>(w->child(ID_TRAN_LEFT));
    hTranReRight = dynamic_cast<Pane*>(w->child(ID_TRAN_RIGHT));
    // In the same order as panes below: index 0 is the left pane and index 1 the right.
    const std::uint32_t backgrounds[] = {bkgcolor3, bkgcolor1};
    Pane* panes[] = {hTranReLeft, hTranReRight};
    for (int i = 0; i < 2; ++i) {
        Pane* pane = panes[i];
        // The template may lack a pane; the rest of the setup still runs, and later users check
        // with viewer_usable.
        if (pane == nullptr) continue;
        pane->set_background(backgrounds[i]);
        pane->set_font(hFont);
        pane->set_wrap(true);
        pane->set_event_mask(VIEWER_PANE_EVENTS);
        pane->set_listener(viewer_pane_event);
    }
    if (Window* nov = w->child(ID_TRAN_NOV)) nov->set_visible(maintainer_mode());
    for (const control_row& row : controls_of(TEMPLATE_VIEWER)) {
        if (!row.tooltip.empty()) CreateToolTipW(row.id, w, row.tooltip);
    }
    // size_tran reads this for the top of the panes, so it is set before show_in_viewer makes the
    // first layout call.
    gl_bigtop = VIEWER_TOP;
    w->set_command_handler(viewer_command);
    w->set_close_handler(viewer_close);
    w->set_context_menu_handler(viewer_context_menu);
    w->set_resize_handler(size_tran);
}

}  // namespace

std::u16string viewer_first_word(std::u16string_view text) {
    std::u16string t(text);
    remove_extra_spacesW(t);
    // The added line end guarantees that the search below finds a stop: "word" becomes "word" CR
    // LF and gives "word". An empty text gives an empty result.
    if (t.empty() || t.back() != u'\n') t += u"\r\n";
    return t.substr(0, t.find_first_of(u" \r"));
}

std::u16string viewer_search_source(const platform::Pane& focused, const platform::Pane* left) {
    const platform::Range r = focused.selection();
    const int n = r.end - r.start;
    // A selection within the limits is used as it stands, and this test comes first. Otherwise one
    // or two selected characters take the first word of the left pane, while no selection or one
    // outside the limits takes the first word of the focused pane.
    if (n >= VIEWER_SEARCH_MIN && n <= VIEWER_SEARCH_MAX)
        return REtoWide_SELECTION(&focused, VIEWER_SEARCH_READ_CHARS + 1);
    const platform::Pane* whole = (n == 1 || n == 2) ? left : &focused;
    if (!viewer_usable(whole)) return {};
    return viewer_first_word(text_crlf(*whole));
}

void show_in_viewer(std::string_view rtf, std::u16string_view caption) {
    if (platform::is_window(hTran)) {
        hTran->raise();
    } else {
        create_translation_viewer();
        hTran->set_visible(true);
        const platform::Rect r = hTran->geometry();
        // Moves a new viewer to its starting place and keeps its size. An open one is raised where
        // the user left it.
        hTran->set_geometry({VIEWER_X, VIEWER_Y, r.width, r.height});
    }
    // Run for a reused window too, so a narrow layout from before returns to the wide one.
    size_tran();
    reset_check_state();
    gl_fg_utf8header = gl_fg_ansi = 0;
    if (viewer_usable(hTranReRight))
        hTranReRight->set_event_mask(hTranReRight->event_mask() | platform::EVENT_CHANGE);
    // An empty text changes the caption but leaves the panes and the size label with their former
    // content.
    if (!rtf.empty()) {
        // The label shows the length of the RTF in bytes, markup included, not the number of
        // visible characters.
        set_caption(hTran->child(ID_TRAN_LABEL), utf8_to_utf16(std::to_string(rtf.size())));
        StreamRtfStringIntoRichEdit(rtf, hTranReRight);
        StreamRtfStringIntoRichEdit(rtf, hTranReLeft);
        if (viewer_usable(hTranReLeft)) {
            // Loading may leave the caret or the view further down, so the left pane is put back
            // to its start.
            hTranReLeft->set_selection(0, 0);
            hTranReLeft->scroll_to_top();
        }
    }
    hTran->set_caption(caption);
}

void viewer_close() {
    // A repeated call, or one with no viewer open, stops here.
    if (!platform::is_window(hTran)) return;
    // Asked while the window still exists, since the test needs its children. Left as it was,
    // hReFocus would point to a destroyed pane.
    if (platform::is_child_of(hReFocus, hTran)) hReFocus = nullptr;
    // The find window the viewer opened goes with it.
    if (gl_repl_viewer_pane != nullptr) close_find_dialog();
    // The handles are nulled before the window is destroyed, so code run during its destruction
    // does not find it through them.
    hTran = nullptr;
    hTranReLeft = hTranReRight = nullptr;
    // The window may be the one whose close box runs this: it goes once its handler is done.
    std::unique_ptr<Window> closing = std::move(viewer_window);
    closing.reset();
}

void size_tran() {
    if (!platform::is_window(hTran)) return;
    const platform::Rect client = hTran->client_rect();
    if (Window* label = hTran->child(ID_TRAN_LABEL)) {
        platform::Rect l = label->geometry();
        // The label keeps its own size and moves with the bottom edge.
        label->set_geometry(
            {client.x + LEFT_X, client.bottom() - LABEL_ABOVE_BOTTOM, l.width, l.height});
    }
    const int y = client.y + gl_bigtop;
    // With a client area starting at 0 and 600 high, a top of 30 and a bottom of 20 give 550, so
    // the panes end at 580 and leave the strip for the label free.
    const int height = client.bottom() - gl_bigbottom - gl_bigtop;
    if (viewer_usable(hTranReLeft))
        hTranReLeft->set_geometry({client.x + LEFT_X, y, LEFT_WIDTH, height});
    if (viewer_usable(hTranReRight))
        hTranReRight->set_geometry({client.x + RIGHT_X, y, client.right() - RIGHT_MARGIN, height});
}

void reset_translation_viewer() { viewer_close(); }
