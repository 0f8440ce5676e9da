// SPDX-License-Identifier: GPL-2.0-or-later
// engine/state.h: the globals of the check engine that outlive a run, and their reset.
#pragma once
#include <array>
#include <cstdint>
#include <ctime>
#include <string>

#include "engine/tokeniser.h"
#include "foundation/base/file_handles.h"
#include "foundation/text/tokens.h"

// For tests: every global of the engine and of the folders below it returns to the value it has
// before start-up.
void reset_engine_state();

// ---- state (defined in engine/state.cpp) ----

// Start times the caller takes before a run: processor seconds and clock() ticks.
extern double gl_start_time_text;
extern std::clock_t gl_start_time_text3;
// The tokens pass 1 of a full check has scanned, and the count it expected.
extern std::uint64_t token_no;
extern std::uint64_t token_estimate;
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
// Stress mode, right pane: the token stands in direct speech, within quotation marks.
extern std::int8_t in_direct_speech;
extern std::int8_t in_quotation_marks;
// The spell-checker logs of a run ("cyr_all.txt", ...), none when they are not kept.
inline constexpr std::size_t CYR_LOG_COUNT = 6;
extern std::array<FilePtr, CYR_LOG_COUNT> cyr_logs;
