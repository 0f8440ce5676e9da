// SPDX-License-Identifier: GPL-2.0-or-later
// ui/custom_words.h: the user's custom word list b_bulgarian_custom from the windows: adding the
// word selected in a pane, listing the words, and emptying the list after a numbered backup of
// its file.
#pragma once
#include <cstdint>

class CommandRouter;
namespace platform {
class Window;
}

// The text window's buttons of the list: "добави", "виж" ("show") and "трий" ("empty").
inline constexpr int ID_ADD_CUSTOM_WORD = 1248;
inline constexpr int ID_SHOW_CUSTOM_WORDS = 1249;
inline constexpr int ID_ERASE_CUSTOM_WORDS = 1250;

// A selection of this many characters at the most can be added.
inline constexpr std::int32_t CUSTOM_WORD_MAX_CHARS = 127;

// Adds the selection of the pane hReFocus to the list as one word: its line breaks become blanks
// (one after a hyphen is dropped, joining the word), so do other control characters, and the
// blanks at either end go. Refused with a box captioned "Oops!", the list unchanged: a selection
// of fewer than 2 or more than CUSTOM_WORD_MAX_CHARS characters, or one that leaves no word
// (gl_lang slots 32 and 37, no owner); a word with a blank inside (slot 38, no owner); a word
// already in the list, without regard to case (slot 33), or in the main word list (slot 36;
// wl_english and wl_english2 in the English edition); a full list (list_has_room). Outside the
// English edition a word with any byte that is not a Bulgarian letter asks first ("Warning!",
// Yes/No). The word goes into the list at its place and the list's file "b_bulgarian_custom.txt"
// is written anew (write_user_list, whole or not at all); then the box "Done!" (slot 34). A file
// that cannot be written shows its box and takes the word back out of the list. The boxes after
// the length and blank checks are owned by owner.
void add_custom_word(platform::Window* owner);

// Empties the list: its file is copied whole to the first free "b_bulgarian_custom_NNNNNN.txt" of
// the data folder, then emptied (whole or not at all), and only then is the list emptied in memory;
// the box "Done!" names the backup (slot 35). An empty or missing file shows slot 31 ("Oops!") and
// empties the list; a file that cannot be opened shows "Cannot empty ..."; a backup or an emptying
// that fails shows its box ("Cannot open ...", "Cannot save ...") and leaves the list and its file
// as they were (a backup made stays). Boxes owned by owner; the current folder is kept.
void erase_custom_word(platform::Window* owner);
// Asks with slot 39 (Yes/No, no owner, empty caption) and empties the list on Yes, its boxes
// owned by owner; the keyboard focus then goes back to hReFocus.
void ask_and_erase_custom_words(platform::Window* owner);

// The three buttons: 1248 adds with the text window as owner; 1249 lists the words in the result
// pane, one a line (an empty list: slot 30 in an error box with an empty caption); 1250 asks with
// slot 39 (Yes/No, no owner, empty caption) and empties on Yes. Each gives the keyboard focus back
// to hReFocus, except 1249 on an empty list.
void add_custom_word_commands(CommandRouter& router);
