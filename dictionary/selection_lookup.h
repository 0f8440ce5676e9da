// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/selection_lookup.h: the word lookup: a selection or a caret click in a pane of the
// text window (or of the info, machine-translation, vocabulary test and Bulgarian-text windows)
// is cleaned into a key that fills the output panes of the windows that are open; and the same
// lookup of a word into panes of its own, given back as display blocks.
#pragma once
#include <string_view>

#include "dictionary/display.h"
#include "dictionary/lookup_key.h"
#include "platform/pane.h"

// The lookup of the selection that just changed in `source`, the pane of `w` that `from` names.
// Runs to its end on the calling thread; a call that arrives while one runs (from a message pump
// inside a long search) only gives the focus back to its pane. The event masks of both output
// panes are restored and gl_GetCleanTokenRunning cleared on every way out.
void look_up_selection(platform::Pane* source, LookupSource from, const lookup_windows& w);

// The windows a lookup of a word alone prints into: the text window's panes, or the info
// window's beside them.
enum class LookupTarget { text_window, with_info_window };

// What a lookup of a word alone printed, pane by pane; empty blocks for a pane it left alone.
struct word_lookup {
    display_block text_bottom;
    display_block text_left;
    display_block info_top;
    display_block info_bottom;
};

// Looks up a word (Windows-1251) as if it were selected in the text window's text pane, into
// panes of its own that no window shows: the same blocks, in the same order and colours, as the
// panes of `target` would get. Every run of one colour and weight is a range of its block. A word
// that gives no key (too long, marks alone) or only a phrase's status line gives empty blocks.
word_lookup lookup(std::string_view word, LookupTarget target);

// Puts the stand-ins back into lookup_hook.
void reset_selection_lookup();
