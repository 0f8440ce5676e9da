// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/info_window.h"

#include <memory>
#include <string>

#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/ui_texts.h"
#include "ui/window_handles.h"
#include "foundation/text/collectors.h"
#include "platform/backend.h"
#include "platform/pane.h"
#include "ui/context_menus.h"
#include "ui/result_clicks.h"
#include "ui/splitters.h"
#include "ui/templates.h"
#include "ui/window_state.h"

namespace {
constexpr double INFO_SHARE_WITHOUT_TEXT_WINDOW = 0.62;
constexpr double INFO_TOP = 0.08;
constexpr double INFO_BOTTOM = 1 - 0.07;
constexpr int INFO_WIDE_DESKTOP = 1536;
constexpr int INFO_EXTRA_WIDTH = 8;
constexpr int INFO_SPLITTER = 3;
constexpr int INFO_TITLE_SLOT = 90;
constexpr int INFO_DEFAULT_POINTS = 10;
constexpr int INFO_FONT_WEIGHT = 500;
constexpr std::u16string_view INFO_DEFAULT_FACE = u"Microsoft Sans Serif";
constexpr std::int32_t INFO_TEXT_LIMIT = 8388607;

std::unique_ptr<platform::Window> info_window;

// A size of zero or less means the option is not set and gives 10 points; an empty face name gives
// the default face.
platform::Font info_font(std::int8_t size) {
    std::u16string face = cp1251_to_utf16(OP[OPT_FONT_NAME_INFO].str);
    if (face.empty()) face = INFO_DEFAULT_FACE;
    return {face, size > 0 ? size : INFO_DEFAULT_POINTS, INFO_FONT_WEIGHT};
}

void info_pane_event(platform::Pane& pane, platform::PaneEvent event) {
    lookup_pane_event(pane, event, INFO_LOOKUP_CALLER);
}

bool info_context_menu(int x, int y) {
    // The first pane that takes the point ends the search; false tells the caller that neither
    // pane did.
    for (platform::Pane* pane : {hInfoReTop, hInfoReBot}) {
        if (platform::is_window(pane) && IsThisRETheContext(hInfo, pane, hMenuPopupAll, x, y) != 0)
            return true;
    }
    return false;
}

void info_mouse(const platform::MouseEvent& e) {
    using A = platform::MouseEvent::Action;
    if (!platform::is_window(hInfo) || !platform::is_window(hInfoReTop)) return;
    switch (e.action) {
        case A::left_down:
            splitter_down_vert(hInfoReTop, gl_info_splitter_height, e.x, e.y);
            break;
        case A::move:
            splitter_move_vert(hInfoReTop, My_GetRect(hInfo, hInfoReTop), gl_info_splitter_height,
                               e.keys, e.x, e.y);
            break;
        case A::left_up:
            // A button released while gl_ySizing is 0 ends no drag and is ignored.
            if (gl_ySizing != 0) splitter_up_vert(hInfoReTop, gl_info_splitter_height);
            break;
        default:
            break;
    }
}

}  // namespace

// With a text window 1,200 wide on a 1,920 desktop, r is 0.625: x is 1200 - 8 = 1192 and the width
// 720 - 2 = 718. On a 1,280 desktop with one 800 wide, r is the same, x is 792 and the width 480 +
// 8 - 2 = 486.
platform::Rect info_window_place(int desktop_width, int desktop_height,
                                 std::optional<int> text_window_width) {
    const double w = desktop_width;
    const double h = desktop_height;
    const double r = text_window_width ? *text_window_width / w : INFO_SHARE_WITHOUT_TEXT_WINDOW;
    const int m = desktop_width >= INFO_WIDE_DESKTOP ? 0 : INFO_EXTRA_WIDTH;
    return {static_cast<int>(r * w - 8), static_cast<int>(INFO_TOP * h),
            static_cast<int>((1 - r) * w + m - 2), static_cast<int>((INFO_BOTTOM - INFO_TOP) * h)};
}

bool open_info_window_now() {
    if (platform::is_window(hInfo)) return true;
    // Taken before the dialog exists, because opening it can move the focus.
    platform::Window* had_focus = platform::focused_window();
    info_window = create_dialog(TEMPLATE_INFO);
    // info_window owns the window; hInfo and the pane globals only point into it and must be
    // cleared when it goes.
    hInfo = info_window.get();
    hInfo->set_caption(gl_lang[INFO_TITLE_SLOT]);
    hInfoReTop = dynamic_cast<platform::Pane*>(hInfo->child(1279));
    hInfoReBot = dynamic_cast<platform::Pane*>(hInfo->child(1280));
    g4_merge_report_pane = hInfoReBot;
    // Both fonts are built anew from the options at each opening, so a font picked for these panes
    // with choose_pane_font lasts until the window is opened again.
    hFontInfoTop = info_font(gl_FONT_SIZE_INFO_TOP);
    hFontInfoBot = info_font(gl_FONT_SIZE_INFO_BOT);
    const platform::Font* fonts[] = {&hFontInfoTop, &hFontInfoBot};
    const std::uint32_t backgrounds[] = {bkgcolor1, bkgcolor3};
    platform::Pane* panes[] = {hInfoReTop, hInfoReBot};
    // The three arrays run in step: index 0 is the top pane, index 1 the bottom one.
    for (int i = 0; i < 2; ++i) {
        platform::Pane* pane = panes[i];
        if (pane == nullptr) continue;
        pane->set_background(backgrounds[i]);
        // Mouse events alone are asked for, so text written into the panes does not start a lookup
        // through info_pane_event.
        pane->set_event_mask(platform::EVENT_MOUSE);
        pane->set_listener(info_pane_event);
        pane->set_font(*fonts[i]);
    }
    if (hInfoReBot != nullptr) hInfoReBot->set_wrap(true);
    const platform::Rect desktop = platform::desktop_area();
    // Stays empty without a text window, and info_window_place then uses its fixed share of 0.62.
    std::optional<int> big_width;
    if (platform::is_window(hBig)) big_width = hBig->geometry().width;
    hInfo->set_geometry(info_window_place(desktop.right(), desktop.bottom(), big_width));
    hInfo->set_style(platform::STYLE_TOPMOST);
    hInfo->set_command_handler([](int id) { ContextMenu(id); });
    hInfo->set_close_handler(info_window_close);
    hInfo->set_context_menu_handler(info_context_menu);
    hInfo->set_mouse_handler(info_mouse);
    hInfo->set_resize_handler([] { size_info(hInfo); });
    // The splitter values of an earlier window are dropped here, so each opening starts with the
    // same ones.
    gl_info_splitter_height = INFO_SPLITTER;
    gl_info_right_ratio = 0;
    size_info(hInfo);
    hInfo->set_visible(true);
    // The window may have gone in the meantime, so it is checked again before it gets the focus
    // back.
    if (had_focus != nullptr && platform::is_window(had_focus)) {
        platform::set_focus(hInfoReTop);
        SetFocusKIV(had_focus);
    }
    return true;
}

void info_window_close() {
    if (!platform::is_window(hInfo)) return;
    // Must come before the window is destroyed, while the focused pane can still be asked for its
    // parent; otherwise hReFocus would point to a pane that is gone.
    if (hReFocus != nullptr && platform::is_window(hReFocus) && hReFocus->parent() == hInfo)
        hReFocus = nullptr;
    // The globals are cleared before the destruction, so code that runs during it finds the window
    // closed.
    hInfoReTop = hInfoReBot = nullptr;
    g4_merge_report_pane = nullptr;
    hInfo = nullptr;
    // The window may be the one whose close box runs this: it goes once its handler is done.
    std::unique_ptr<platform::Window> closing = std::move(info_window);
    closing.reset();
    // A text window that is open but hidden would have nothing left on screen to close it by; a
    // visible one stays.
    if (!platform::is_window(hMachineRe) && platform::is_window(hBig) && !hBig->visible())
        hBig->request_close();
}

// Unlike info_window_close it leaves hReFocus alone and never asks the text window to close.
void reset_info_window() {
    hInfo = nullptr;
    hInfoReTop = hInfoReBot = nullptr;
    g4_merge_report_pane = nullptr;
    info_window.reset();
}
