// SPDX-License-Identifier: GPL-2.0-or-later
// ui/windows.h: the windows of the program: the text window (its creation, panes, controls,
// menu bar, activation and close), the main window's duties (accelerators, cancel, clipboard
// watcher, tray icon, close and end), the splash, live-clipboard and About windows, the shared
// control groups and tooltips, and the start-up steps that make them. Everything here acts
// through the platform layer, so that the in-memory half can test it.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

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

// Command ids the windows here handle.
inline constexpr int ID_CLEAR = 1172;         // the text window's "clr"
inline constexpr int ID_INFO = 1272;          // the text window's info button
inline constexpr int ID_ENGLISH_TEST = 8202;  // the text window's vocabulary-test item
inline constexpr int ID_CANCEL = 40065;       // Esc
inline constexpr int ID_REFRESH_KEY = 40027;  // F5
inline constexpr int ID_ABOUT_KEY = 40052;    // Ctrl+Alt+Shift+F9
inline constexpr int ID_OPEN_TEXT_WINDOW = 9782;
inline constexpr int ID_SHOW_MAIN_ITEM = 9771;
inline constexpr int ID_SHOW_LIVE_ITEM = 9772;
inline constexpr int ID_SHOW_LIVE_BUTTON = 1077;
inline constexpr int ID_SHOW_MAIN_BUTTON = 1078;
inline constexpr int ID_LIVE_SHOW_MAIN = 1114;
inline constexpr int ID_LIVE_EXIT = 1115;
inline constexpr int ID_ABOUT_OK = 1122;
inline constexpr int ID_TEXT_PANE = 1171;

// The accelerator tables: 121 in normal runs, 113 in maintainer mode.
std::span<const platform::Accelerator> accelerator_table(bool maintainer);

// ---- the text window ----

// The text window's size on a desktop of this width and height (start-up step 36). The sizes
// were chosen for a dialog font six pixels wide; with a wider font the controls along the top
// reach further right, so the window is made at least controls_width wide (the template's width
// in pixels), as far as the desktop allows, and no control falls outside it.
platform::Rect text_window_size(int desktop_width, int desktop_height, int controls_width = 0);

// Makes the text window (hBig) from its template, hidden, and runs its creation; its commands go
// to its router, its close box to text_window_close, its activation to text_window_activate.
platform::Window* create_text_window();
void text_window_activate(bool active);
// Closes the text window (and the machine-translation window); ends the program through the
// main window when that is hidden.
void text_window_close();
// Lays the text window out on its client area.
void size_big(platform::Window* window);
// "clr": empties the three panes, the status line and label 1276; the title goes back to
// KIVtitleCurrentBig; the focus to the text pane.
void clear_text_window();
// The cancel toggle of Esc; `main` adds the corpus word search's own flag.
void cancel_toggle(bool main);

// Shows or hides the machine group of the text window.
void ShowHideMachineControls(bool show);
// Shows or hides the dictionary window's editing group of that dialog (each control fetched by
// its id and name) and its second lookup box; the dictionary window calls it once it exists.
void ShowHideDicEditControls(platform::Window* dialog, bool show);
std::span<const int> dictionary_edit_group_ids();
// Attaches a tooltip to a control of a dialog: 1, or 0 for a missing id, dialog, control or text.
int CreateToolTipW(int control_id, platform::Window* dialog, std::u16string_view text);
int CreateToolTip(int control_id, platform::Window* dialog, std::string_view text);
// Shows a window restored and brings it to the front.
void PopupMain(platform::Window* window);
// The text of a work list after its first line: `position` is just after the first token of
// `text`; the rest starts after the next line feed, or is empty.
std::u16string RemoveTokenFromTheList(std::u16string_view text, std::size_t position);
// The same applied to the pane, whose text is taken with CR LF line ends: emptied, then given
// the rest when some is left.
void RemoveTokenFromTheList(std::size_t position, platform::Pane* pane);

// ---- the small windows ----

// The splash's label text by edition.
std::u16string splash_text();
void create_splash();
// The live-clipboard window's place on the desktop for its width: 20 pixels from the right edge,
// 30 from the top.
platform::Rect live_window_place(const platform::Rect& desktop, const platform::Rect& window);
platform::Window* create_live_window();
void live_window_close();
// The About box, modal; returns when it is closed.
void show_about();

// ---- the main window ----

// The main window: a hidden owner of the program's duties here. Its dictionary content is not
// built.
platform::Window* create_main_window();
void main_window_close();
// The clipboard watcher: one clipboard change.
void clipboard_changed();
void tray_event(platform::TrayEvent event);

// ---- start-up ----

// The whole start-up: start_without_windows with the splash shown while the data load, then the
// main window, the text window, the live-clipboard window, the tray icon, the clipboard watcher,
// the accelerators and the first-run welcome box. The message loop is the caller's.
void start_with_windows();

// ---- hooks: windows and lookups of parts of the program still to come ----

// Looks a copied text up in the dictionary window: false while there is no lookup.
extern bool (*clipboard_lookup)(std::u16string_view text);
// Opens the info window, the machine-translation window, the Bulgarian-text window, the
// vocabulary test: false while they do not exist.
extern bool (*open_info_window)();
extern bool (*open_machine_window)(bool show);
extern bool (*open_bgtext_window)(bool show);
extern bool (*open_english_test)();

// ---- state (defined in ui/windows.cpp) ----

extern std::unique_ptr<platform::Window> big_window;   // owns hBig
extern std::unique_ptr<platform::Window> main_window;  // owns hMain
extern std::unique_ptr<platform::Window> live_window;  // owns hLive
extern platform::Window* hLive;
extern platform::Pane* hLiveRe;
extern platform::Pane* hAddReShort2;  // the dictionary window's second lookup box
extern platform::Window *hBigRefresh, *hBigCln;
extern platform::Window* hReFocusPrev;
extern platform::Window* gl_hReFocus_lose;
extern std::int8_t gl_cancel_audio;
extern std::int8_t gl_BIG_ACTIVE;
extern int gl_bigtop, gl_big_splitter_width, gl_big_splitter_height;
extern double gl_big_left_ratio, gl_big_right_ratio;
extern std::int8_t gl_xSizing, gl_ySizing;
extern int gl_xPos_old, gl_xPos_offset, gl_yPos_old, gl_yPos_offset;
// The per-text state a new text window starts from.
extern std::int32_t gl_search_start, gl_word_start;
extern std::string gl_log;
extern std::int32_t gl_log_ct, gl_log_ct2;
extern std::int8_t gl_0A, gl_0D, gl_0D0A;
// The form of the current file's text: a UTF-8 byte-order mark, plain ANSI.
extern std::int8_t gl_fg_utf8header, gl_fg_ansi;
// The fonts of the text window, made at each creation.
extern platform::Font hFont8, hFontLeft, hFontRight, hFontBot;
// The title of the text window's own edition label and of the text window.
extern std::u16string KIVtitleS_window;
// Background colours.
inline constexpr std::uint32_t bkgcolor1 = 0xF0F0F0;
inline constexpr std::uint32_t bkgcolor2 = 0xC8D0D4;
inline constexpr std::uint32_t bkgcolor3 = 0xE4E4E4;
inline constexpr std::uint32_t TEXT_PANE_DEFAULT_COLOUR = 0xDCDCDC;

// Puts every window global of this file back to none and closes the windows.
void reset_window_state();
