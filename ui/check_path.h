// SPDX-License-Identifier: GPL-2.0-or-later
// ui/check_path.h: how the text window checks its text pane. Every change of the pane (typing,
// a paste, a drop, a clipboard text, Refresh or F5) becomes one run: the pane's text is read,
// the run is chosen from the window's flags (tokenise only, the ORIGINAL file, the stress
// passes, the stress-mode check, the normal check) and handed to the check engine, and the
// pane's redraw, caret, scroll position and notifications come back afterwards.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/check_windows.h"
#include "engine/translate_text.h"
#include "platform/pane.h"
#include "platform/window.h"

// The engine entry as the check path calls it (translate_text's signature); tests put a
// recording engine here.
using check_engine_call = check_outcome (*)(platform::Pane* source, platform::Pane* report,
                                            platform::Window* label, std::string& text,
                                            std::int8_t text_given, std::u16string* textW,
                                            std::string* out, std::int8_t no_check,
                                            std::string_view tag, const check_windows& windows);

// The windows around a check of the source pane into the report pane as they stand now: which
// pane the source is (the text pane, the lookup box or its copy), whether the report is the
// dictionary pane, the switches the windows set and the panes the check writes besides its report.
check_windows windows_around_check(const platform::Pane* source, const platform::Pane* report);

// What the text window does once a check is over: for a subtitle text its left pane takes half
// its width; after the check of a text loaded from a file it goes to its bookmark and records
// the file as the recent one. Nothing while the text window is not there.
void after_check(const check_outcome& done);

// The work size of a text of `length` characters: 1.3 times the length and 32,768, truncated.
std::size_t work_size(std::size_t length);

// The capacities one run gives its buffers: the text buffer, the second stress buffer (0 when
// the run has no stress passes) and the UTF-16 buffer in bytes (0 when there is none).
struct check_buffers {
    std::size_t text = 0;
    std::size_t second = 0;
    std::size_t utf16_bytes = 0;
};
check_buffers buffer_sizes(std::size_t length);

// Whether this run makes the stress passes: stress mode with AUTO_STRESS, and neither the
// ORIGINAL run nor the tokenise-only run chosen.
bool run_has_stress_passes();

// The change notification of the text pane (its EN_CHANGE), whoever sends it. A notification
// that arrives while a run is in progress (through the message pump) is ignored.
void text_pane_changed();

// Whether a run of the text pane is in progress.
bool check_run_in_progress();

// A change of the text pane while a reading aloud runs is kept waiting (the reading walks the
// pane's token array); once the reading is over this checks the pane once if one came.
void check_pane_change_after_reading();

// Puts the passes' stressed text back into `original` (the pane's UTF-16 text): every 0x7F of
// `stressed` takes the next character of the original that the run read as 0x7F (one that
// Windows-1251 lacks, or a 0x7F typed as such), as long as both hold the same number of them;
// otherwise the 0x7F stay as they are.
std::u16string stressed_back_to_pane(std::string_view stressed, std::u16string_view original);

// ---- hooks: parts of the program still to come, and the ORIGINAL writer ----

struct check_path_hooks {
    // Strip the e-book markup in place: true when the text changed (speech/sfb_markup.h,
    // speech/markup_cleaner.h).
    bool (*remove_sfb_tags)(std::string& text);
    bool (*remove_sfb_img_suX)(std::string& text, int footnotes);
    // Writes the speech-ready NEW file of the pane's tokens (mode 2: numbers and abbreviations
    // spelled out): false while not available, and no NEW file is loaded.
    bool (*new_text)(int mode);
    // Writes the ORIGINAL file from the pane's tokens (restore_text; tests record the call).
    void (*restore_text)();
};
check_path_hooks check_path_standins();

// ---- state (defined in ui/state.cpp) ----

extern check_engine_call check_engine;
extern check_path_hooks check_path_hook;
