// SPDX-License-Identifier: GPL-2.0-or-later
// ui/window_state.h: what the windows share with the handlers of their commands: the command
// routers and ids, the hooks of windows still to come, and the window globals with their reset.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "platform/backend.h"
#include "platform/pane.h"
#include "platform/window.h"

// ---- commands ----

// One window's commands: each id with its handler. A command without a handler is not handled,
// and the controls and menu entries that would send it are greyed.
class CommandRouter {
public:
    void add(int id, std::function<void()> handler) { handlers_[id] = std::move(handler); }
    bool has(int id) const { return handlers_.contains(id); }
    // Runs the handler; false when the id has none.
    bool dispatch(int id) const;
    void clear() { handlers_.clear(); }

private:
    std::map<int, std::function<void()>> handlers_;
};

// The routers of the text window and of the main window. Later handlers register here.
CommandRouter& text_window_commands();
CommandRouter& main_window_commands();

// Sets the window's caption; nothing for a window that does not exist.
void set_caption(platform::Window* w, std::u16string_view text);
// Attaches a tooltip to a control of a dialog: 1, or 0 for a missing id, dialog, control or text.
int CreateToolTipW(int control_id, platform::Window* dialog, std::u16string_view text);
int CreateToolTip(int control_id, platform::Window* dialog, std::string_view text);

// Command ids the windows here handle.
// The main window's first phonetic button, visible exactly in Dictionary Edit Mode; while it
// shows, the check lists no separators and skipped words.
inline constexpr int ID_PHONETIC_FIRST = 1064;
inline constexpr int ID_CLEAR = 1172;         // the text window's "clr"
inline constexpr int ID_INFO = 1272;          // the text window's info button
inline constexpr int ID_ENGLISH_TEST = 8202;  // the text window's vocabulary-test item
inline constexpr int ID_CANCEL = 40065;       // Esc
inline constexpr int ID_REFRESH_KEY = 40027;  // F5
inline constexpr int ID_ABOUT_KEY = 40052;    // Ctrl+Alt+Shift+F9
inline constexpr int ID_OPEN_KEY = 40062;     // Ctrl+O
inline constexpr int ID_OPEN_TEXT_WINDOW = 9782;
inline constexpr int ID_SHOW_MAIN_ITEM = 9771;
inline constexpr int ID_SHOW_LIVE_ITEM = 9772;
inline constexpr int ID_SHOW_LIVE_BUTTON = 1077;
inline constexpr int ID_SHOW_MAIN_BUTTON = 1078;
inline constexpr int ID_LIVE_SHOW_MAIN = 1114;
inline constexpr int ID_LIVE_EXIT = 1115;
inline constexpr int ID_ABOUT_OK = 1122;
inline constexpr int ID_TEXT_PANE = 1171;
inline constexpr int ID_ACTIVE = 1208;     // the text window's check box that turns checking on
inline constexpr int ID_REAL_TIME = 1246;  // the text window's "Реално време"
inline constexpr int ID_CLIPBOARD = 1247;  // the text window's "Клипборд"

// ---- hooks: windows and lookups of parts of the program still to come ----

// Looks a copied text up in the dictionary window: false while there is no lookup.
extern bool (*clipboard_lookup)(std::u16string_view text);
// Opens the Bulgarian-text window, the vocabulary test: false while they do not exist.
extern bool (*open_bgtext_window)(bool show);
extern bool (*open_english_test)();
// Closes the Bulgarian-text window, and the vocabulary test after saving its word range: nothing
// while they do not exist.
extern void (*close_bgtext_window)();
extern void (*close_english_test)();

// ---- state (defined in ui/window_state.cpp) ----

extern std::unique_ptr<platform::Window> big_window;   // owns hBig
extern std::unique_ptr<platform::Window> main_window;  // owns hMain
extern std::unique_ptr<platform::Window> live_window;  // owns hLive
extern platform::Window* hLive;
extern platform::Pane* hAddReShort2;  // the dictionary window's second lookup box
extern platform::Window *hBigRefresh, *hBigCln;
extern platform::Window* hReFocusPrev;
extern platform::Window* gl_hReFocus_lose;
extern int gl_bigtop, gl_big_splitter_width, gl_big_splitter_height;
// The translation viewer's bottom margin.
extern int gl_bigbottom;
extern double gl_big_left_ratio, gl_big_right_ratio;
extern std::int8_t gl_xSizing, gl_ySizing;
// The info window's row splitter: its thickness and the top pane's share of the height (0: the
// default).
extern int gl_info_splitter_height;
extern double gl_info_right_ratio;
extern int gl_xPos_old, gl_xPos_offset, gl_yPos_old, gl_yPos_offset;
// The per-text state a new text window starts from.
extern std::int32_t gl_search_start, gl_word_start;
extern std::string gl_log;
extern std::int32_t gl_log_ct, gl_log_ct2;
// The fonts of the text window, made at each creation.
extern platform::Font hFont8, hFontLeft, hFontRight, hFontBot;
// The fonts of the info window's panes, made at each creation of it.
extern platform::Font hFontInfoTop, hFontInfoBot;
// The window-wide font the Format menu's "Шрифт" starts from and sets: the right pane's font until
// the user chooses another.
extern platform::Font hFont;
// The title of the text window's own edition label and of the text window.
extern std::u16string KIVtitleS_window;
// Background colours.
inline constexpr std::uint32_t bkgcolor1 = 0xF0F0F0;
inline constexpr std::uint32_t bkgcolor2 = 0xC8D0D4;
inline constexpr std::uint32_t bkgcolor3 = 0xE4E4E4;
inline constexpr std::uint32_t TEXT_PANE_DEFAULT_COLOUR = 0xDCDCDC;

// Forgets the text window's handles: hBig, its panes and its labels and buttons.
void forget_text_window_handles();
// Puts every window global of this file back to none, closes the windows and empties the text
// and main windows' routers; every hook answers again that its window does not exist.
void reset_window_state();
