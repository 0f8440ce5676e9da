// SPDX-License-Identifier: GPL-2.0-or-later
// engine/full_check.h: the phases of a full check that this engine provides, put into
// gl_full_check_phases.
#pragma once
#include "engine/translate_text.h"

// The word-list phase: the closing statistics, the English list, the separator list, the
// unknown-word list, the words outside Windows-1251, the suggestions from the text, the output
// files and the missing-stress lists, in that order.
void phase_E(const engine_run& run);

// The punctuation, grammar and style phase (engine/punctuation/phase_f.cpp, which builds on the
// report writers of this folder): with punctuation checking on, stress mode off and no stressed
// text asked for, its categories in their fixed order.
void phase_F(const engine_run& run);

// The end phase (engine/end/): a subtitle file's spoken text and files, the colouring of the
// checked text in its pane, then end_of_check.
void phase_G(const engine_run& run);

// The closing steps of a full check: both panes show their selections again; the report's caret
// goes to the top (gl_PRINT_ALL_LATIN) or to gl_report_anchor, when the word lists set one, and
// shows; a dropped or pasted text gets the caret at its start; "Done! (<seconds> s)" since
// gl_start_time_us goes into clock_buffer128 and, for a run of two tokens or more, on the status
// line the run was given; the run's outcome says when a dropped file was checked.
void end_of_check(const engine_run& run);

// The last exit's lookup of a single English word or known phrase (engine/end/word_lookup.cpp):
// run.text made a key ("_" for the blanks of a phrase, cut before a transcription bracket); its
// status lines in the run's hyphenation pane; its neighbourhood in the first non-empty dictionary
// table shown in run.out with the word coloured and an exact hit logged (write_search_log); its
// definitions in the information window's panes or the main window's saved pane (none for a run
// from the lookup box's copy); its pronunciation; and the balloon on the tray
// icon (gl_TRANSLATE_IN_TRAY_BALLOON). Ends without touching run.out when no table or no
// neighbourhood is available, and without any lookup for a key of LOOKUP_TEXT_CUT bytes or more,
// a text that begins with a transcription bracket, or (unless fg_from_add) a caret after it. A key
// that no entry begins as (chunk_found_nothing) leaves run.out as the check wrote it.
void english_lookup(const engine_run& run);

// Start-up: the per-token checks, phase D, the word-list phase, the punctuation phase, the end
// phase and the lookup into gl_full_check_phases.
void install_full_check();
