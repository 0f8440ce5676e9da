// SPDX-License-Identifier: GPL-2.0-or-later
// engine/check_windows.h: where a checked text comes from, and the panes around the check that
// the caller hands it besides its source and report panes.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pane.h"
#include "platform/window.h"

struct punctuation_category;
struct output_file;

// The pane a text is checked from, for the few choices of a run that depend on it.
enum class check_source : std::uint8_t {
    other,        // any other pane, or none: the small token array
    text_pane,    // the text window's text pane: its own token array, separator statistics, file
                  // kind, the characters outside the code page, the stress collocations
    lookup_box,   // the main window's lookup box: without its sentence box ticked the text goes
                  // only to the word lookup; no paragraph checks
    lookup_copy,  // the copy of the lookup box the word lookup checks: the text is never coloured
};

// The surroundings of one run. The switches are read by the caller before the run; a pane or
// window that is not given (nullptr) is passed over.
struct check_windows {
    check_source source = check_source::other;
    bool report_to_dictionary = false;  // the report pane is the main window's dictionary pane:
                                        // no separator list
    bool sentences = false;             // the lookup box's sentence box is ticked
    bool word_input_open = false;       // the word-input dialog is open: its own per-word check,
                                        // no suggestions from the text
    bool listing = false;               // the main window is shown: its saved pane lists tokens
    bool translation_shown = false;     // and its translation control is shown
    platform::Window* owner = nullptr;  // the owner of the box that says the token array is full
    // The text window's status line, upper label (characters outside the code page, in short),
    // bottom pane (the same in full) and the check box that colours the text.
    platform::Window* status = nullptr;
    platform::Window* unicode_label = nullptr;
    platform::Pane* bottom = nullptr;
    platform::Window* colouring_box = nullptr;
    // The main window's saved pane (the token listing and "DONE!"), third short pane, paradigm,
    // long-text and hyphenation panes.
    platform::Pane* saved = nullptr;
    platform::Pane* short3 = nullptr;
    platform::Pane* paradigms = nullptr;
    platform::Pane* long_text = nullptr;
    platform::Pane* hyphenation = nullptr;
    // The check box of the main window that empties its saved pane before the definitions of a
    // word looked up from there.
    platform::Window* update_after_add = nullptr;
    // The information window's top and bottom panes, given while that window is open.
    platform::Pane* information = nullptr;
    platform::Pane* information_bottom = nullptr;
    // The machine-translation window's pane and filter pane, given while that window is open.
    platform::Pane* machine = nullptr;
    platform::Pane* machine_filter = nullptr;
    // When given, the punctuation phase also keeps here every category it writes, and the
    // output files what they hold.
    std::vector<punctuation_category>* findings = nullptr;
    std::vector<output_file>* files = nullptr;
};

// Whether the run may colour the text it checks.
inline bool colours_source(check_source source) { return source != check_source::lookup_copy; }
