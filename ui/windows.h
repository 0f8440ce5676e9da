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
#include "ui/splitters.h"
#include "ui/window_state.h"

// The accelerator tables: 121 in normal runs, 113 in maintainer mode.
std::span<const platform::Accelerator> accelerator_table(bool maintainer);

// ---- the text window ----

// The text window's size on a desktop of this width and height. The sizes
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
// "clr": empties the three panes, the status line and label 1276; the title goes back to
// KIVtitleCurrentBig; the focus to the text pane.
void clear_text_window();
// The cancel toggle of Esc; `main` adds the corpus word search's own flag.
void cancel_toggle(bool main);

// Shows or hides the machine group of the text window.
void ShowHideMachineControls(bool show);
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

// "Правописен коректор" asks before a lookup box larger than this in RTF ...
inline constexpr std::uint32_t HANDOVER_WARNING_SIZE = 2'097'152;
// ... and scrolls the text window's left pane this many lines past the counted words.
inline constexpr int HANDOVER_SCROLL_EXTRA = 37;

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
