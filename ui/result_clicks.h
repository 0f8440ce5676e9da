// SPDX-License-Identifier: GPL-2.0-or-later
// ui/result_clicks.h: the text window's three panes as they tell it of the user's acts: the
// pane clicked last, files dropped on a pane, the word lookup of a selection, and the click on
// a line of the check report in the result pane. A report line reads key " -> " alternatives,
// the alternatives separated by " | "; a click on the key selects its next occurrence in the
// text pane, a click on an alternative replaces the selected occurrence (or adopts a stressed
// form), and a finished line turns grey and is logged.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/lookup_key.h"
#include "foundation/panes/text_search.h"
#include "platform/pane.h"

// The parts of a clicked report line, as offsets into the line: the key from key_start to
// key_end, the alternative starting at alt_start (-1 when the click was not on one), and
// whether the click was on the line's running number.
struct report_line_parts {
    int key_start = 0;
    int key_end = 0;
    int alt_start = -1;
    bool number_click = false;
};

// Splits a report line (Windows-1251) for a click at `offset`.
report_line_parts parse_report_line(std::string_view line, int offset);

// Where the clicked alternative that starts at alt_start ends: at the first " |", " (", CR or
// the line's end.
int alternative_end(std::string_view line, int alt_start);

// The search flags for a key (FIND_DOWN, FIND_WHOLE_WORD, FIND_MATCH_CASE of
// foundation/panes/text_search.h).
int search_flags(std::string_view key, bool fragment);

// The keys of punctuation findings, searched as they stand.
bool is_punctuation_key(std::string_view key);

// The click handler: the result pane's selection changed after a press in it.
void result_pane_clicked();

// What each of the three panes tells the text window.
void text_window_pane_event(platform::Pane& pane, platform::PaneEvent event);

// The mouse on a pane of another window whose selection looks its word up: a press records the
// selection (gl_onbuttondown_min, gl_onbuttondown_max) and shows it; at the release a selection
// that changed looks its word up with the caller code, and the pane becomes hReFocus.
void lookup_pane_event(platform::Pane& pane, platform::PaneEvent event, int caller);

// The windows the word lookup reads and writes, and the panes the entry displays echo into, from
// the windows that are open.
lookup_windows open_lookup_windows();
entry_echoes open_entry_echoes();
// Which of the lookup's panes `pane` is.
LookupSource lookup_source_of(const platform::Pane* pane);
// The word lookup of the selection that just changed in `source`; `tag` names the caller and is
// not used.
void GetCleanToken(platform::Pane* source, int tag);

// ---- hooks: parts of the program still to come ----

struct click_hooks {
    // The word lookup of a pane's selection (caller code 7): nothing while there is no lookup.
    void (*GetCleanToken)(platform::Pane* pane, int caller);
    // The concordance of a key in the machine-translation window: nothing while it is not there.
    void (*print_context)(std::u16string_view key, platform::Pane* source, int flags,
                          bool fragment);
    // The aligner's part of the Bulgarian translation at the caret: nothing while not there.
    void (*find_bg_part)();
    // Loads a dropped file into a pane: false (refused, nothing loaded) while opening files is
    // not available.
    bool (*dropped_file)(platform::Pane* pane, std::u16string_view path);
};
click_hooks click_standins();

// ---- state (defined in ui/state.cpp) ----

extern click_hooks click_hook;
