// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/machine_window.h"

#include <memory>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "platform/backend.h"
#include "platform/pane.h"
#include "ui/command_routing.h"
#include "ui/context_menus.h"
#include "ui/result_clicks.h"
#include "ui/templates.h"
#include "ui/window_state.h"

namespace {

using platform::Window;

constexpr int ID_MACHINE_FILTER = 1291;
constexpr int ID_MACHINE_PANE = 1277;
// The command the window ignores.
constexpr int ID_MACHINE_NOTHING = 8201;

// Owns the window; hMachine, hMachineRe and hMachineReFilter only point at it and its children, so
// they must be cleared whenever this is emptied.
std::unique_ptr<Window> machine_dialog;

Window* machine_control(int id) {
    return platform::is_window(hMachine) ? hMachine->child(id) : nullptr;
}

// A missing box reads as unchecked, so the flag taken from it becomes 0.
bool machine_box_checked(int id) {
    const Window* box = machine_control(id);
    return box != nullptr && box->checked();
}

void machine_pane_event(platform::Pane& pane, platform::PaneEvent event) {
    lookup_pane_event(pane, event, MACHINE_LOOKUP_CALLER);
}

// The main pane is asked first and the filter only if it declines; the first to accept ends the
// search. False means that neither took the point.
bool machine_context_menu(int x, int y) {
    for (platform::Pane* pane : {hMachineRe, hMachineReFilter}) {
        if (platform::is_window(pane) &&
            IsThisRETheContext(hMachine, pane, hMenuPopupAll, x, y) != 0)
            return true;
    }
    return false;
}

void clear_machine_pane() {
    if (!platform::is_window(hMachineRe)) return;
    // The mask is zero while the text changes, so the pane's listener is not called for a change
    // made by the program. The previous mask is put back afterwards, since without it the word
    // lookup would stop receiving mouse events.
    const std::uint32_t mask = hMachineRe->set_event_mask(0);
    hMachineRe->set_text(u"");
    hMachineRe->set_event_mask(mask);
    SetFocusKIV(hMachineRe);
}

// Refresh: one check run of the text window's text pane, as its change would start.
void machine_refresh() {
    Window* button = machine_control(ID_MACHINE_REFRESH);
    // The button stays disabled while the text window handles the command, so a second press
    // cannot start another run inside the first.
    if (button != nullptr) button->set_enabled(false);
    if (platform::is_window(hBig)) hBig->command(ID_TEXT_PANE);
    // Tested anew with is_window instead of against null, so a button destroyed during the command
    // is not touched.
    if (platform::is_window(button)) {
        button->set_enabled(true);
        platform::set_focus(button);
    }
}

// The menu's mark is the state that gets flipped, and the flag stands in only when the item is not
// found. Both are then written, which keeps them equal. hMachine must exist; the calls come from
// the window's own command handler.
void flip_menu_flag(int id, std::int8_t& flag) {
    const platform::MenuItem* item = platform::find_menu_item(hMachine->menu(), id);
    const bool on = !(item != nullptr ? item->checked : flag != 0);
    flag = on ? 1 : 0;
    hMachine->set_menu_checked(id, on);
}

void machine_command(int id) {
    // The context menu's range is taken out first, so its commands do not reach the switch.
    if (id >= CONTEXT_MENU_FIRST && id <= CONTEXT_MENU_LAST) {
        ContextMenu(id);
        return;
    }
    switch (id) {
        case ID_MACHINE_CLEAR:
            clear_machine_pane();
            break;
        case ID_MACHINE_MIXED:
            // The flag is copied from the box, not flipped, so the box must already show its new
            // state when its command arrives. The menu items differ: their marks are changed by
            // flip_menu_flag.
            gl_SHOW_PARALLEL_TRANSLATION = machine_box_checked(ID_MACHINE_MIXED) ? 1 : 0;
            break;
        case ID_MACHINE_REFRESH:
            machine_refresh();
            break;
        case ID_MACHINE_ON:
            gl_MACHINE_ON = machine_box_checked(ID_MACHINE_ON) ? 1 : 0;
            break;
        case ID_MACHINE_FAST:
            flip_menu_flag(id, gl_MACH_FAST);
            break;
        case ID_MACHINE_STRIP_TIMECODE:
            flip_menu_flag(id, gl_STRIP_TIMECODE);
            break;
        case ID_MACHINE_NOTHING:
        default:
            break;
    }
}

// The marks are set from the flags at creation; later changes go through flip_menu_flag.
platform::Menu machine_menu() {
    platform::MenuItem fast = platform::menu_command(ID_MACHINE_FAST, u"Бърз превод");
    fast.checked = gl_MACH_FAST != 0;
    platform::MenuItem strip =
        platform::menu_command(ID_MACHINE_STRIP_TIMECODE, u"Генерирай .srt файл без тайминга");
    strip.checked = gl_STRIP_TIMECODE != 0;
    return {platform::menu_submenu(u"Опции", {fast, platform::menu_separator(), strip})};
}

void forget_machine_handles() {
    hMachine = nullptr;
    hMachineRe = hMachineReFilter = nullptr;
}

}  // namespace

// On a 1920 by 1080 desktop at the origin, a 400 by 300 window goes to x = 1520 and y = 1080 - 40
// - 300 = 740. The size is kept.
platform::Rect machine_window_place(const platform::Rect& desktop, const platform::Rect& window) {
    return {desktop.right() - window.width, desktop.bottom() - MACHINE_BOTTOM_GAP - window.height,
            window.width, window.height};
}

bool create_machine_window(bool show) {
    // An existing window is left as it is: its caption is not chosen again and show is ignored.
    if (platform::is_window(hMachine)) return true;
    machine_dialog = create_dialog(TEMPLATE_MACHINE);
    Window* w = machine_dialog.get();
    hMachine = w;
    const bool machine_title =
        option_value(OPT_CORPUS_TRANSLATION) == 0 && gl_MACHINE_TRANSLATION != 0;
    w->set_caption(machine_title ? u"Машинен превод" : u"Контекст");
    // The cast gives null when the control is missing or is not a pane, which is why each pane is
    // tested before its setup.
    hMachineRe = dynamic_cast<platform::Pane*>(w->child(ID_MACHINE_PANE));
    hMachineReFilter = dynamic_cast<platform::Pane*>(w->child(ID_MACHINE_FILTER));
    if (hMachineRe != nullptr) {
        hMachineRe->set_background(bkgcolor1);
        hMachineRe->set_wrap(true);
        hMachineRe->set_event_mask(platform::EVENT_MOUSE);
        hMachineRe->set_listener(machine_pane_event);
        hMachineRe->set_font(hFont);
    }
    if (hMachineReFilter != nullptr) hMachineReFilter->set_font(hFont);
    if (Window* c = w->child(ID_MACHINE_MIXED)) c->set_checked(gl_SHOW_PARALLEL_TRANSLATION != 0);
    if (Window* c = w->child(ID_MACHINE_ON)) c->set_checked(gl_MACHINE_ON != 0);
    w->set_menu(machine_menu());
    w->set_command_handler(machine_command);
    w->set_context_menu_handler(machine_context_menu);
    // The handler keeps a plain pointer to the window it is stored in, so it must not be copied to
    // anything that outlives that window.
    w->set_resize_handler([w] { size_machine(w); });
    w->set_geometry(machine_window_place(platform::desktop_area(), w->geometry()));
    // Lays the controls out before the window is shown, whether or not placing it ran the resize
    // handler.
    size_machine(w);
    if (show) w->set_visible(true);
    return true;
}

void destroy_machine_window() {
    if (!platform::is_window(hMachine)) return;
    // The parentage can be tested only while the window and hMachine are still there, so this
    // comes before the handles are forgotten.
    if (platform::is_child_of(hReFocus, hMachine)) hReFocus = nullptr;
    forget_machine_handles();
    // The window may be the one whose close box runs this: it goes once its handler is done.
    std::unique_ptr<Window> closing = std::move(machine_dialog);
    // The handles and machine_dialog are already null at this point, so code run by the
    // destruction does not find a half-destroyed window through them.
    closing.reset();
}

void size_machine(platform::Window* window) {
    if (!platform::is_window(window)) return;
    Window* clear = window->child(ID_MACHINE_CLEAR);
    Window* filter = window->child(ID_MACHINE_FILTER);
    Window* label = window->child(ID_MACHINE_LABEL);
    Window* pane = window->child(ID_MACHINE_PANE);
    // The four places depend on each other, so nothing moves unless all the controls exist.
    if (clear == nullptr || filter == nullptr || label == nullptr || pane == nullptr) return;
    const platform::Rect client = window->client_rect();
    const int filter_bottom = filter->geometry().bottom();
    platform::Rect c = clear->geometry();
    c.y = filter_bottom + 2;
    clear->set_geometry(c);
    const int x = c.right() + 2;
    platform::Rect l = label->geometry();
    l.x = x;
    l.y = client.height - l.height - 2;
    label->set_geometry(l);
    // The 6 is three gaps of 2 pixels: under the filter, above the label and below it. With a
    // client height of 300, a filter bottom of 30 and a label height of 20, the pane runs from 32
    // for 244 pixels to 276, and the label starts at 278.
    pane->set_geometry({x, filter_bottom + 2, client.right() - x - 2,
                        client.height - l.height - filter_bottom - 6});
}

// Unlike destroy_machine_window, this leaves hReFocus alone, and it may be called when no window
// exists.
void reset_machine_window() {
    forget_machine_handles();
    machine_dialog.reset();
}
