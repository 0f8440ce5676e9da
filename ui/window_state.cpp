// SPDX-License-Identifier: GPL-2.0-or-later
// ui/window_state.cpp: the window globals, each defined with its start value, the command routers
// and the reset of the windows.
#include "ui/window_state.h"

#include "foundation/base/encoding.h"
#include "foundation/base/run_state.h"
#include "ui/phrase_export_command.h"
#include "ui/window_handles.h"

namespace {
// Holds the state the windows share: the owning pointers of the text, main and live windows, the
// layout, font and log globals, the two command routers and the hooks to other windows. Handlers
// are registered in a router under a command id, and dispatch looks the id up and runs what it
// finds. Hooks start at functions that do nothing or answer false, so callers can call them
// without a null test. reset_window_state returns all this to its start values, after which
// routers and hooks must be filled again.
CommandRouter big_router;
// The translation viewer's panes end this far above its bottom.
constexpr int BIGBOTTOM = 24;
CommandRouter main_router;
}  // namespace

// Clears pointers only; big_window still owns the window. Callers run this before destroying it,
// so code that runs meanwhile finds no handle to a dying pane. hBig and hBigLabel are references
// to the platform's own variables, which are therefore cleared too.
void forget_text_window_handles() {
    hBig = nullptr;
    hBigReRight = hBigReLeft = hBigReBot = nullptr;
    hBigLabel = hBigLabelUp = hBigRefresh = hBigCln = hBigColoring = nullptr;
}

void set_caption(platform::Window* w, std::u16string_view text) {
    if (platform::is_window(w)) w->set_caption(text);
}

int CreateToolTipW(int control_id, platform::Window* dialog, std::u16string_view text) {
    if (control_id == 0 || !platform::is_window(dialog) || text.empty()) return 0;
    platform::Window* c = dialog->child(control_id);
    if (c == nullptr) return 0;
    c->set_tooltip(text);
    return 1;
}

// For texts kept in Windows-1251. The conversion comes first, and the wide version then makes the
// checks, so the result is the same 1 or 0.
int CreateToolTip(int control_id, platform::Window* dialog, std::string_view text) {
    return CreateToolTipW(control_id, dialog, cp1251_to_utf16(text));
}

// ---- state ----

std::unique_ptr<platform::Window> big_window;
std::unique_ptr<platform::Window> main_window;
std::unique_ptr<platform::Window> live_window;
platform::Window* hLive = nullptr;
platform::Pane* hAddReShort2 = nullptr;
platform::Window *hBigRefresh = nullptr, *hBigCln = nullptr;
platform::Window* hReFocusPrev = nullptr;
platform::Window* gl_hReFocus_lose = nullptr;
int gl_bigtop = 0, gl_big_splitter_width = 0, gl_big_splitter_height = 0;
int gl_bigbottom = BIGBOTTOM;
double gl_big_left_ratio = 0, gl_big_right_ratio = 0;
std::int8_t gl_xSizing = 0, gl_ySizing = 0;
int gl_info_splitter_height = 0;
double gl_info_right_ratio = 0;
int gl_xPos_old = 0, gl_xPos_offset = 0, gl_yPos_old = 0, gl_yPos_offset = 0;
std::int32_t gl_search_start = 0, gl_word_start = 0;
std::string gl_log;
std::int32_t gl_log_ct = 0, gl_log_ct2 = 0;
platform::Font hFont8, hFontLeft, hFontRight, hFontBot;
platform::Font hFontInfoTop, hFontInfoBot;
platform::Font hFont;
std::u16string KIVtitleS_window;

namespace {
// The hooks' defaults, one for each signature. Answering false tells the caller that nothing was
// looked up or opened.
bool not_available_lookup(std::u16string_view) { return false; }
bool not_available() { return false; }
bool not_available_shown(bool) { return false; }
void nothing_to_close() {}
}  // namespace

bool (*clipboard_lookup)(std::u16string_view text) = not_available_lookup;
bool (*open_bgtext_window)(bool show) = not_available_shown;
bool (*open_english_test)() = not_available;
void (*close_bgtext_window)() = nothing_to_close;
void (*close_english_test)() = nothing_to_close;

// -- phrase export: the bottom field's rate at its default --
int gl_bottom_limit2 = 6;
// -- phrase export end --

void reset_window_state() {
    gl_bottom_limit2 = 6;
    // Handles are cleared before the owner destroys the window, here and for the live and main
    // windows below, so that no global points into a window while it is being taken down.
    forget_text_window_handles();
    big_window.reset();
    hLive = nullptr;
    hLiveRe = nullptr;
    live_window.reset();
    hBgText = hTest = nullptr;
    hAddReShort = nullptr;
    hAddReShort2 = nullptr;
    hMain = nullptr;
    main_window.reset();
    hReFocus = nullptr;
    hReFocusPrev = nullptr;
    gl_hReFocus_lose = nullptr;
    gl_cancel = gl_BIG_ACTIVE = 0;
    gl_bigtop = gl_big_splitter_width = gl_big_splitter_height = 0;
    // The one layout value whose start is not zero: it goes back to the 24 it is defined with.
    gl_bigbottom = BIGBOTTOM;
    gl_big_left_ratio = gl_big_right_ratio = 0;
    gl_xSizing = gl_ySizing = 0;
    gl_info_splitter_height = 0;
    gl_info_right_ratio = 0;
    gl_xPos_old = gl_xPos_offset = gl_yPos_old = gl_yPos_offset = 0;
    gl_search_start = gl_word_start = 0;
    gl_log.clear();
    gl_log_ct = gl_log_ct2 = 0;
    hFont8 = hFontLeft = hFontRight = hFontBot = hFont = {};
    hFontInfoTop = hFontInfoBot = {};
    KIVtitleS_window.clear();
    big_router.clear();
    main_router.clear();
    // After this the hooks no longer reach real windows. start_with_windows has to run again to
    // connect them, and create_main_window for clipboard_lookup.
    clipboard_lookup = not_available_lookup;
    open_bgtext_window = not_available_shown;
    open_english_test = not_available;
    close_bgtext_window = nothing_to_close;
    close_english_test = nothing_to_close;
}

bool CommandRouter::dispatch(int id) const {
    // An id without a handler is a normal case, reported as false. find is used because operator[]
    // would insert an empty handler, and has() would then claim that the id is handled.
    const auto it = handlers_.find(id);
    if (it == handlers_.end()) return false;
    const std::function<void()> handler = it->second;  // the handler may change the router
    handler();
    return true;
}

CommandRouter& text_window_commands() { return big_router; }
CommandRouter& main_window_commands() { return main_router; }
