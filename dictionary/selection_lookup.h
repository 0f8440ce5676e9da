// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/selection_lookup.h: the word lookup of a selection: a selection or a caret click in a
// pane of the text window (or of the info, machine-translation, vocabulary test and Bulgarian-text
// windows) reads the selection, cleans it into a key and fills the output panes of the windows
// that are open.
#pragma once
#include <string_view>

#include "platform/pane.h"

// The lookup of the selection that just changed in `source`; `tag` names the caller and is not
// used. Runs to its end on the calling thread; a call that arrives while one runs (from a message
// pump inside a long search) only gives the focus back to its pane. The event masks of both output
// panes are restored and gl_GetCleanTokenRunning cleared on every way out.
void GetCleanToken(platform::Pane* source, int tag);

// The concordance of a key from the text window (always into hMachineRe): the context lines of
// `key` in `source`, with the boundary test when `boundary` is set.
void print_context_of_text_window(std::u16string_view key, platform::Pane* source, int flags,
                                  bool boundary);

// Puts the English lookup block, the info window's English entry, the English definition, the
// dictionary articles, the Bulgarian road, the frequency note of a Bulgarian word and the
// maintainer's transfers into lookup_hook; start-up calls it with the windows.
void install_lookup_blocks();

// Puts the stand-ins back into lookup_hook.
void reset_selection_lookup();
