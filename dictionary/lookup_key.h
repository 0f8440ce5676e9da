// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/lookup_key.h: what the word lookup makes of a selection before anything is printed:
// the size limit, the cleaned key, its words and the road it takes; and the two output panes a
// selection in a given pane prints into.
#pragma once
#include <string>
#include <string_view>

#include "corpus/citations.h"
#include "dictionary/entry_writers.h"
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

// Where the selection of a lookup was made: the panes whose selections choose their own outputs,
// the rest of the info and vocabulary test windows, or anywhere else.
enum class LookupSource {
    text_right,
    text_left,
    text_bottom,
    info_top,
    info_bottom,
    info_other,
    machine,
    test_left,
    test_top,
    test_word,
    test_other,
    bulgarian_text,
    other,
};
bool in_test_window(LookupSource from);
bool in_info_window(LookupSource from);

// The windows a lookup reads and writes, each null when it is not open; the windows fill it from
// their own.
struct lookup_windows {
    // the text window: its panes and its two status labels
    platform::Window* text = nullptr;
    platform::Pane* text_right = nullptr;
    platform::Pane* text_left = nullptr;
    platform::Pane* text_bottom = nullptr;
    platform::Window* text_label = nullptr;
    platform::Window* text_label_up = nullptr;
    // the info window
    platform::Window* info = nullptr;
    platform::Pane* info_top = nullptr;
    platform::Pane* info_bottom = nullptr;
    // the machine-translation window
    platform::Window* machine = nullptr;
    platform::Pane* machine_pane = nullptr;
    platform::Pane* machine_filter = nullptr;
    // the vocabulary test window, its left and bottom panes and its bottom status label
    platform::Window* test = nullptr;
    platform::Pane* test_left = nullptr;
    platform::Pane* test_bottom = nullptr;
    platform::Window* test_label = nullptr;
    // the Bulgarian-text window; whether its token array exists and is empty
    platform::Window* bulgarian_text = nullptr;
    platform::Pane* bulgarian_text_pane = nullptr;
    platform::Window* bulgarian_text_label = nullptr;
    bool bulgarian_tokens_empty = false;
    // the find-and-replace window, its "copy the looked-up word" box and its find box
    platform::Window* replace = nullptr;
    platform::Window* replace_copy = nullptr;
    platform::Pane* replace_find = nullptr;
    // the main window's short pane, which the maintainer's lookups refill, and its long and
    // hyphen panes, which echo the second and third inflection tables of a form
    platform::Pane* main_short = nullptr;
    platform::Pane* main_long = nullptr;
    platform::Pane* main_hyphen = nullptr;
    // the maintainer's Input dialog: its two panes and its type box
    platform::Window* input = nullptr;
    platform::Pane* input_first = nullptr;
    platform::Pane* input_second = nullptr;
    platform::Window* input_type = nullptr;
    // where the entry displays are echoed
    entry_echoes echoes;
};

// The text window's panes and labels alone, every other window closed.
lookup_windows text_window_lookup(platform::Window* window, platform::Pane* right,
                                  platform::Pane* left, platform::Pane* bottom,
                                  platform::Window* label, platform::Window* label_up);

// The panes a lookup prints into, by name.
enum class LookupPane { text_bottom, text_left, info_top, info_bottom, test_left, test_bottom };
platform::Pane* pane_of(const lookup_windows& w, LookupPane pane);

// What a citation walk is for: the interactive search, or an entry of the corpus dictionary.
enum class CitationUse { search, dictionary_entry };

// Where the citations of a word written into `output` go besides: in the vocabulary test window
// the statistics go to its left pane and the progress to its bottom label, elsewhere the
// statistics stay in the output pane and the progress goes to the text window's label (for a
// dictionary entry written into the text window, its left pane takes the statistics). The grey
// citations of a search are copied to the Bulgarian-text window while its token array is empty,
// else to the machine-translation window while it is open; a dictionary entry copies them nowhere.
citation_panes citation_panes_of(platform::Pane* output, const lookup_windows& w,
                                 CitationUse use = CitationUse::search);

// The output panes of a selection: the primary pane the blocks print into and the citation pane of
// the citations and articles, by name and as the windows' panes (null when not open); stop when
// the selection is only spoken (the text window's bottom pane with PRINT_DOWN on and no info
// window).
struct lookup_panes {
    LookupPane primary_is = LookupPane::text_bottom;
    LookupPane citation_is = LookupPane::text_bottom;
    platform::Pane* primary = nullptr;
    platform::Pane* citation = nullptr;
    bool stop = false;
};
lookup_panes choose_lookup_panes(LookupSource from, bool print_down, const lookup_windows& w);
