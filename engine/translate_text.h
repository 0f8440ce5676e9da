// SPDX-License-Identifier: GPL-2.0-or-later
// engine/translate_text.h: the one routine through which every window submits a text to the
// check engine.
#pragma once
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "engine/check_windows.h"
#include "engine/tokeniser.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/run_state.h"
#include "platform/pane.h"
#include "platform/window.h"

// A text that is not one of these, read from the right pane, asks whether to load it without a
// check when its first SLOW_TEXT_PROBE bytes lack a comma or a full stop.
inline constexpr std::size_t SLOW_TEXT_PROBE = 3'000;
// Above this many expected tokens, colouring the text pane is offered to be switched off.
inline constexpr std::uint64_t COLOURING_QUESTION_ABOVE = 1'000'000;
// A text of this many tokens is looked up as a whole phrase, its first KNOWN_PHRASE_CUT bytes.
inline constexpr std::uint64_t KNOWN_PHRASE_MIN = 2;
inline constexpr std::uint64_t KNOWN_PHRASE_MAX = 8;
inline constexpr std::size_t KNOWN_PHRASE_CUT = 1'023;
// A stressed text is first given this much room: 1.3 times the text, and this reserve.
inline constexpr std::size_t OUT_BUF_RESERVE = 32'768;

// What a run leaves the windows to do once it is over.
struct check_outcome {
    bool subtitle_text = false;  // a full check found a subtitle text: the text window lays its
                                 // panes out for one
    bool loaded_file = false;    // a full check of a text loaded from a file ended: the text window
                                 // goes to its bookmark and records the file as the recent one
};

// One run as the phases after pass 1 see it.
struct engine_run {
    platform::Pane* src;
    platform::Pane* out;
    platform::Window* label;
    std::string& text;
    std::string* out_buf;
    RunMode mode;
    std::int32_t lead_blanks;
    sen_array* array;  // the token array pass 1 fills
    const check_windows& windows;
    check_outcome* outcome = nullptr;  // what the phases leave for the windows, when asked
};

using engine_phase = void (*)(const engine_run& run);

// The phases of a full check after pass 1, in the order they run, and the per-token checks of
// pass 1. A phase that is not there is passed over.
struct full_check_phases {
    token_check per_token = nullptr;
    engine_phase phase_D = nullptr;  // stress colouring, separator statistics, subtitles
    engine_phase phase_E = nullptr;  // word lists, reports and output files
    engine_phase phase_F = nullptr;  // punctuation, grammar and style
    engine_phase phase_G = nullptr;  // subtitles, colouring, translation memory, statistics
    engine_phase lookup = nullptr;   // the English word or phrase lookup of the last exit
};

// Submits the text of hSrc. With text_given 0 the pane's text is read into `text`, every
// character outside Windows-1251 as 0x7F; with 1 `text` already holds it (a selection, or a
// previous pass's output). textW, when given, receives the pane's UTF-16 text for the report of
// characters outside the code page. Modes: no_check 1 only tokenises; an out_buf makes the
// stressed-text pass, which writes the stressed text into it (grown as it needs); otherwise the
// full check reports into hOut and shows progress on hLabel. `windows` says where the text comes
// from and gives the panes around the check. The run tokenises into the small token array, or
// into the text pane's array when the source is the text pane (unless a stressed-text text
// begins with "оук "). A call while a run is under way returns at once and touches nothing;
// every other way out clears gl_translate_text_running and undoes the run's changes to
// ascii_valid. debug_tag names the caller of a stressed-text pass. Returns what the windows are
// left to do.
check_outcome translate_text(platform::Pane* hSrc, platform::Pane* hOut, platform::Window* hLabel,
                             std::string& text, std::int8_t text_given, std::u16string* textW,
                             std::string* out_buf, std::int8_t no_check, std::string_view debug_tag,
                             const check_windows& windows = {});

// ---- state (defined in engine/state.cpp) ----

// The maintainer's switches of the phrase study (PUNC_phrase_from_a, tools/) at the end of
// pass 1 of a full check; nothing in the program sets them. _LEFT: the plain study of the words
// of list "a", then the check goes on. _STRESS_CONTEXT: the study, in one-word mode when
// gl_STRESS_CONTEXT_ONE is set, ends the run (no phases after pass 1).
extern std::int8_t gl_dir_to_list_bulk_LEFT;
extern std::int8_t gl_dir_to_list_bulk_STRESS_CONTEXT;
extern std::int8_t gl_STRESS_CONTEXT_ONE;

extern full_check_phases gl_full_check_phases;
// Start times the caller takes before a run: processor seconds and clock() ticks.
extern double gl_start_time_text;
extern std::clock_t gl_start_time_text3;
// The start of the run on the monotonic clock (platform::monotonic_us), for its elapsed time.
extern std::int64_t gl_start_time_us;
// The source pane's text length at the start of the run.
extern std::int32_t pane_length;
// The whole text is a phrase of two to eight words of the English lists.
extern std::int8_t known_phrase;
// The run uses the small token array although its source is the right pane.
extern std::int8_t short_array_run;
// The colour of the per-token line of a full check.
extern std::uint32_t gl_token_line_colour;
// The tray balloon's text, and the corpus and deleted-entry collectors' texts of a run.
extern std::string balloon;
extern std::string corpusaccrue;
extern std::string harddelaccrue;
// The token array every phase after pass 1 walks: the floor and end of the array pass 1 filled.
extern sen_rec* tok_floor;
extern sen_rec* tok_end;
// The spans the phrase cover of the translation memory looked up in its tables during the run.
extern std::int64_t gl_cover_spans_looked_up;
// The spell-checker logs of a run ("cyr_all.txt", ...), none when they are not kept.
inline constexpr std::size_t CYR_LOG_COUNT = 6;
extern std::array<FilePtr, CYR_LOG_COUNT> cyr_logs;
