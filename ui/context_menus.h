// SPDX-License-Identifier: GPL-2.0-or-later
// ui/context_menus.h: the right-click menus of the panes: the edit menu and the general menu,
// built once at start-up from the menu tree of the resources; the hit tests that decide which
// pane or control a right click is on; and the menu's commands, which act on the pane in
// hReFocus: the clipboard, web searches of the selection, the three saves of its text and the
// insertion of special characters.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/pane.h"
#include "platform/window.h"

class CommandRouter;

// The commands of the menus. Every window that shows them passes the ids CONTEXT_MENU_FIRST to
// CONTEXT_MENU_LAST of its menu commands to ContextMenu.
inline constexpr int ID_CM_CUT = 8084;
inline constexpr int ID_CM_COPY = 8085;
inline constexpr int ID_CM_COPY_TRANSLATE = 8086;
inline constexpr int ID_CM_COPY_AND_ADD = 8087;
inline constexpr int ID_CM_SEARCH = 8088;
inline constexpr int ID_CM_TRANSLATE = 8089;
inline constexpr int ID_CM_SEARCH_BG = 8090;
inline constexpr int ID_CM_ENCYCLOPEDIA = 8091;
inline constexpr int ID_CM_WIKI_DICTIONARY = 8092;
inline constexpr int ID_CM_IMAGES = 8093;
inline constexpr int ID_CM_PASTE = 8094;
inline constexpr int ID_CM_CLEAR_PASTE = 8095;
inline constexpr int ID_CM_CLEAR = 8096;
inline constexpr int ID_CM_RED = 8097;
inline constexpr int ID_CM_FIND = 8098;
inline constexpr int ID_CM_SELECT_ALL = 8099;
inline constexpr int ID_CM_SAVE_RTF = 8100;
inline constexpr int ID_CM_SAVE_UTF8 = 8101;
inline constexpr int ID_CM_SAVE_ANSI = 8102;
inline constexpr int ID_CM_UNDO = 8103;
inline constexpr int ID_CM_REDO = 8104;
inline constexpr int ID_CM_FIRST_CHARACTER = 8105;
inline constexpr int ID_CM_AUDIO = 8200;
inline constexpr int ID_CM_SHOW_BIG = 8250;

// The main window's keys: Ctrl+F and Ctrl+R reach the menu's find, Ctrl+S the text window's
// "Запиши".
inline constexpr int ID_FIND_KEY = 40054;
inline constexpr int ID_REPLACE_KEY = 40058;
inline constexpr int ID_SAVE_KEY = 40059;

// The web search of the menu reads at most this many units of the clipboard.
inline constexpr std::size_t CLIPBOARD_SEARCH_MAX = 1023;

// The colour "Color Red" gives the selection (0x00BBGGRR).
inline constexpr std::uint32_t CONTEXT_RED = 0x0000FF;

// ---- the menus ----

// Builds hMenuPopupEdit and hMenuPopupAll (the maintainer's four items first in maintainer mode)
// and the two shared character sub-menus, for the edition, the mode and the audio lists loaded.
// The start-up step of the right-click menus.
void build_context_menus();

// The character a character item (8105 to 8138) inserts: the first of its label; 0 for any
// other id.
char16_t context_menu_character(int id);

// ---- the hit tests; x and y are a point of the screen ----

// Whether the point lies in the control's client area (its right and bottom edges outside).
bool point_in_client(const platform::Window* control, int x, int y);
// A point in the pane's client area (its visibility not tested) shows the menu there and makes
// the pane hReFocus: 1; else 0 and nothing changes.
int IsThisRETheContext(platform::Window* owner, platform::Window* pane, platform::Menu& menu, int x,
                       int y);
// A visible control that holds the point becomes hReFocus, the previous one hReFocusPrev: 1;
// else 0.
int IsThisRETheContextNoMenu(platform::Window* owner, platform::Window* control, int x, int y);
// The same test, with no change of state.
int IsThisRETheContextNoMenu2(platform::Window* owner, platform::Window* control, int x, int y);
// Shows the menu at the point with Undo greyed unless the pane can undo; the owner gets the
// command chosen.
void CreatePopupMenuRE(platform::Window* owner, platform::Window* pane, platform::Menu& menu, int x,
                       int y);

// ---- the commands ----

// Runs the command (8084 to 8138) on hReFocus; another id, or no hReFocus, does nothing.
void ContextMenu(int id);
// Every command of the menus in the router, each through ContextMenu.
void add_context_menu_commands(CommandRouter& router);

// ---- hooks: windows still to come ----

struct context_menu_hooks {
    // The find and replace window opened with no owner ("Find and Replace" of a pane outside
    // the text window, in maintainer mode): nothing while there is none.
    void (*vocabulary_find)();
};
context_menu_hooks context_menu_standins();

// ---- state (defined in ui/state.cpp) ----

extern platform::Menu hMenuPopupEdit, hMenuPopupAll;
extern platform::Menu hMenuPopupSpecialChars, hMenuPopupRussianChars;
extern context_menu_hooks context_menu_hook;
