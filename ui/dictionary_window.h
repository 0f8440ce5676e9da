// SPDX-License-Identifier: GPL-2.0-or-later
// ui/dictionary_window.h: the dictionary window, the program's main window: its creation from
// its template with its ten panes, status label and buttons, its layout on every size change,
// the live lookup of its two lookup boxes, the notifications and right click of its panes, the
// search log it shows at start and completes at close, the editing group of Dictionary Edit
// Mode, the big view of a pane, and the cancel and speak buttons.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/pane.h"
#include "platform/window.h"

inline constexpr int TEMPLATE_DICTIONARY = 106;

// The panes.
inline constexpr int ID_LOOKUP_BOX = 1047;
inline constexpr int ID_LOOKUP_COPY = 1079;
inline constexpr int ID_DICTIONARY_PANE = 1061;
inline constexpr int ID_OUTPUT_PANE = 1048;
inline constexpr int ID_SAVED_PANE = 1043;
inline constexpr int ID_NOTES_PANE = 1095;
inline constexpr int ID_LONG_PANE = 1050;
inline constexpr int ID_BG_PANE = 1111;
inline constexpr int ID_INPUT_LIST = 1051;
inline constexpr int ID_INPUT_FILE = 1109;
// The other controls named here.
inline constexpr int ID_STATUS_LABEL = 1148;
inline constexpr int ID_BROWSE_INPUT_FILE = 1110;
inline constexpr int ID_BIG_TRANS = 1178;
inline constexpr int ID_GLOBAL_CANCEL = 1184;
inline constexpr int ID_AUDIO_BUTTON = 1297;
inline constexpr int ID_MULTISEARCH = 1099;
inline constexpr int ID_MULTISEARCH_TOKEN = 1101;
inline constexpr int ID_EXPORT = 1046;
inline constexpr int ID_SENTENCE = 1171;
inline constexpr int ID_INSERT_M = 1120;
inline constexpr int ID_SECOND_PAGES = 1082;
inline constexpr int ID_FIX = 1154;
// The context menu's "Show Big".
inline constexpr int ID_SHOW_BIG = 8250;

// The first box copies a non-Latin text of at most this many bytes into the second.
inline constexpr std::size_t LOOKUP_COPY_MAX_BYTES = 1'023;
inline constexpr std::size_t LOOKUP_COPY_MAX_UNITS = 1'024;
// "Show Big" asks before a pane larger than this in RTF.
inline constexpr std::uint32_t SHOW_BIG_WARNING_SIZE = 2'097'152;
// Outside maintainer mode pane 1043 moves this many pixels up (and grows as much), and pane 1095
// starts this many pixels right of button 1110.
inline constexpr int SAVED_PANE_RAISE = 13;
inline constexpr int NOTES_PANE_GAP = 2;
// The layout: the left panes' share of the width, pane 1043's share of the height under its
// top, the dictionary pane's and the label's distances from the client's bottom.
inline constexpr double ADD_LEFT_SHARE = 0.65;
inline constexpr double ADD_SAVED_SHARE = 0.67;
inline constexpr int ADD_DICTIONARY_BOTTOM = 45;
inline constexpr int ADD_LABEL_BOTTOM = 42;
// The room the creation leaves for a menu bar under pane 1111, as the desktop's menu height.
inline constexpr int ADD_MENU_ROOM = 20;

// Makes the dictionary window (hMain, hAdd) from its template, hidden, with every creation step:
// title, check boxes from the settings, handles, backgrounds, fonts, event masks, the input file
// box, the maintainer's input list, the search log in the dictionary pane, tooltips, the editing
// group hidden unless Dictionary Edit Mode starts, the statistics on the status label, the
// normal face's wider notes pane and higher word-file pane, the place at the desktop's top-left
// corner and the focus in the lookup box. The menu bar is the caller's, and so are the commands.
platform::Window* create_dictionary_window(platform::Menu menu_bar);

// Lays the window out for its size (see the constants above).
void size_add(platform::Window* window);

// The text of the status label at start: the dictionary's entries and their kinds, and the
// records used in the shared word-list pool.
std::u16string dictionary_statistics();

// Whether a lookup text counts as Latin: its first character (after blanks and tabs) is a Latin
// letter, or a Latin letter follows a blank, a double quote, a left double quotation mark, a
// tab or a line end.
bool counts_as_latin(std::string_view text);
// The live lookup of a change of box 1047 or 1079 (`source`): the engine writes its answer into
// the dictionary pane and the status label; the box keeps its selection and scroll position.
void live_lookup(platform::Pane& source);
// The notifications of the window's panes.
void dictionary_pane_event(platform::Pane& pane, platform::PaneEvent event);
// The right click at a point of the screen: true when consumed.
bool dictionary_right_click(int x, int y);
void dictionary_window_activate(bool active);
// A copied text becomes the lookup box's whole text, which starts a live lookup; false while the
// window does not exist.
bool lookup_box_from_clipboard(std::u16string_view text);

// Shows the pane's content large in the translation viewer under the caption: " Translation"
// for 1178 (the word-file pane), " Big" for 8250 (hReFocus). A pane larger than
// SHOW_BIG_WARNING_SIZE in RTF asks first.
void show_big(platform::Window* source, std::u16string_view caption);
// "Cancel": sets the global cancel flag.
void global_cancel();
// "Hide main" (1078, item 9771): the window hidden, the live window's button reading "Show
// Main", the text window's item 9823 unchecked.
void hide_main_window();
// The window restored and brought to the front; 1078 and the live window's 1114 read "Hide
// Main".
void show_main_window();

// The lookup box's text; empty when the window has none.
std::u16string lookup_box_text();
// Replaces the box's whole text as one undoable change, keeping its selection and first visible
// line.
void replace_box_text(platform::Pane& box, std::u16string_view text);
// "search_log.txt" closed and opened again for appending and reading (made when missing), shown
// whole in the dictionary pane and scrolled to its end; logging stays off when it was off. A log
// that cannot be opened switches logging off and shows nothing.
void show_search_log();
// The last exact search (more than 2 characters) appended to the search log and flushed; the
// log closed. Nothing while logging is off.
void close_search_log();

// Shows or hides the dictionary window's editing group of that dialog (each control fetched by
// its id and name) and its input-list pane.
void ShowHideDicEditControls(platform::Window* dialog, bool show);
std::span<const int> dictionary_edit_group_ids();

// ---- state ----

extern platform::Window* hAddLabel;
extern platform::Pane* hAddReInputFile;
extern platform::Window* hAddBigTrans;
// The face of the accented-vowel buttons.
extern platform::Font hFontGrave;
// Forgets the window's handles (the window itself is the caller's) and the search log.
void reset_dictionary_window();
