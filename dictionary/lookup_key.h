// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/lookup_key.h: what the word lookup makes of a selection before anything is printed:
// the size limit, the cleaned key, its words and the road it takes; and the two output panes a
// selection in a given pane prints into.
#pragma once
#include <string>
#include <string_view>

#include "platform/pane.h"

// A selection of this many characters or more is not looked up.
inline constexpr int LOOKUP_SELECTION_LIMIT = 256;
// A Latin-script key of more words than this gets only its status line.
inline constexpr int LOOKUP_MAX_WORDS = 30;

enum class LookupOutcome {
    too_big,      // only the size message
    empty,        // nothing left to look up
    status_only,  // a long phrase: only its status line
    english,      // the English road
    bulgarian,    // the Bulgarian road
};

struct lookup_key {
    LookupOutcome outcome = LookupOutcome::empty;
    std::string key;         // Windows-1251, cleaned; a Latin-script key has "_" for its blanks
    int words = 1;           // blanks turned into "_" plus one
    int line_ends = 0;       // line breaks cut from the end of the selection
    bool stressed = false;   // the selection held a stress mark
    bool latin_key = false;  // the first or second character is a Latin letter
};

// The selection (Windows-1251, as the pane gives it) and its length in the pane: refused at
// LOOKUP_SELECTION_LIMIT or more; trailing CR and LF cut (counted in line_ends), blanks collapsed;
// closing and opening quotes, stress marks, everything from "^", tabs and typographic apostrophes
// dealt with; a key with a Latin letter first or second gets "_" for its blanks and its words
// counted; more than LOOKUP_MAX_WORDS words is status_only; else the first character decides the
// road: a Bulgarian letter or one of the Russian-only letters is Bulgarian, everything else
// (Latin, digits, punctuation) English.
lookup_key make_lookup_key(std::string_view selection, int selection_length);

// The message a refused selection writes into the text window's status line.
std::u16string selection_size_message(int selection_length);

// Whether a Windows-1251 character starts the Bulgarian road.
bool starts_bulgarian_road(char c);

// A key with "_" for its blanks and its number of words; keys without a Latin letter first or
// second stay as they are with one word.
int latin_phrase_key(std::string& key);

// The dictionary window's lookup box answers only texts of the English road; a text that begins
// with a Bulgarian letter gets this line in the dictionary pane instead of nothing, the text cut
// to its first line and to LOOKUP_BOX_QUOTED characters. Empty for any other text (leading blanks
// skipped).
inline constexpr std::size_t LOOKUP_BOX_QUOTED = 64;
std::u16string lookup_box_nothing_found(std::u16string_view box_text);

// The output panes of a selection in `source`: the primary pane the blocks print into and the
// citation pane of the citations and articles; stop when the selection is only spoken (the text
// window's bottom pane with PRINT_DOWN on and no info window).
struct lookup_panes {
    platform::Pane* primary = nullptr;
    platform::Pane* citation = nullptr;
    bool stop = false;
};
lookup_panes choose_lookup_panes(const platform::Pane* source, bool print_down);

// Whether the pane lies in the vocabulary test window, in the info window.
bool in_test_window(const platform::Window* pane);
bool in_info_window(const platform::Window* pane);
