// SPDX-License-Identifier: GPL-2.0-or-later
// ui/find_replace.h: the find-and-replace window: its searches and replacements over the target
// pane, the word number of a match, its place on the desktop and its openers.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "ui/window_handles.h"
#include "platform/pane.h"
#include "platform/window.h"

inline constexpr int TEMPLATE_FIND_REPLACE = 120;
inline constexpr int ID_FIND_REPLACE = 1241;  // the text window's "Find+replace"
inline constexpr int ID_REPL_FIND_NEXT = 1235;
inline constexpr int ID_REPL_REPLACE = 1236;
inline constexpr int ID_REPL_REPLACE_ALL = 1240;
inline constexpr int ID_REPL_CANCEL = 1234;
// A selection of this many characters is put into the find box by the openers.
inline constexpr int REPL_SELECTION_MIN = 2;
inline constexpr int REPL_SELECTION_MAX = 127;

// The word number of a match starting at `start` in the text window's right-pane tokens: the
// token that starts there, else the one before the first token past it, the token count when
// every token starts before it; 0 when the text window is not open or holds no tokens.
int repl_word_number(std::int32_t start);
// The word number of a caret: the last token starting at or before it, -1 before the first
// token, 0 without a text window or tokens; nothing when the token array was never made.
std::optional<int> caret_word_number(std::int32_t caret);

// The window's top-left corner on the desktop for its size: right of the visible window it serves
// (the text window or the vocabulary test window) when it fits there, else 50 pixels from the
// desktop's right edge; a third down the desktop, or above or below the info window (whichever side
// has more room) when that is open and not at the desktop's top.
struct ReplPlace {
    int x = 0;
    int y = 0;
    bool operator==(const ReplPlace&) const = default;
};
ReplPlace find_dialog_place(const platform::Rect& desktop, int width, int height,
                            const platform::Rect* text_window, const platform::Rect* info_window);

// The pane searched: the viewer's pane of a window the translation viewer opened, else the text
// window's right pane, in maintainer mode hReFocus.
platform::Pane* repl_target();

// The buttons. Find Next selects the next match from gl_repl_start and shows its position and
// word number in the label, or "not found"; Replace replaces a selection equal to the find text
// (one undo step) and finds the next; Replace all replaces every match and reports the count,
// asking downwards from the middle of the text whether to go on from the start.
void repl_find_next();
void repl_replace();
void repl_replace_all();

// Opens the window with this title when it is not open, placed for the window it serves (beside
// it while that is visible), and returns it. One exists at a time.
platform::Window* open_find_dialog(std::u16string_view title, const platform::Window* beside);
// Closes it: hRepl and a hReFocus inside it are cleared.
void close_find_dialog();
// The text window's "Find+replace": opens and places the window, shows the caret's word number,
// puts a selection of 2 to 127 characters into the find box and focuses it.
void find_replace_button();
// The vocabulary test window's "Find+replace", and the edit menu's find in a pane outside the text
// and test windows (maintainer mode): the window titled "Търсене", placed beside the test window
// while that is visible, with a selection of 2 to 127 characters of hReFocus in its find box,
// which gets the focus.
void find_dialog_from_menu();

// The find window's share of the word lookup: the key of a selection the user made in the text
// window's right pane goes into the find box, its notifications off, while "Copy" is checked.
void repl_copy_lookup_key(const platform::Pane* source, std::u16string_view key);
// The word lookup as far as it is built: a selection of 1 to 255 characters in a pane, line
// breaks at its end cut and blanks collapsed, while the text window's "On" is ticked; its key
// reaches the find window.
void lookup_for_find_window(platform::Pane* source, int caller);
// The translation viewer's "Find+replace": the window titled "Търсене" when it is not open, 50
// pixels from the desktop's right edge a third of the way down, not topmost, searching `pane`
// (so does a window the viewer opened before); its label shows where the next search starts;
// the focus goes to the find box.
void find_dialog_from_viewer(platform::Pane* pane);

// ---- state ----

// hRepl, hReplReFind and hReplCopy are declared in foundation/base/window_handles.h.
extern platform::Pane* hReplReRepl;
extern platform::Window *hReplWhole, *hReplCase, *hReplUp, *hReplLab;
// Where the next search starts, and whether the last search found a match (a flag of its own:
// a match at position 0 is a match).
extern std::int32_t gl_repl_start;
extern bool gl_repl_found;
extern std::int32_t gl_replall_ct;
// The translation viewer's pane a window the viewer opened searches; nullptr for another.
extern platform::Pane* gl_repl_viewer_pane;
// Closes the window and returns every global above to its start value.
void reset_find_replace();
