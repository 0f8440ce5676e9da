// SPDX-License-Identifier: GPL-2.0-or-later
// The globals of the check engine, each defined with its start value, and their reset.
#include "engine/state.h"

#include "engine/check_hooks.h"
#include "engine/finding_colour.h"
#include "engine/phase_d.h"
#include "engine/stress/stress_pass.h"
#include "engine/word_lists.h"
#include "engine/translate_text.h"
#include "foundation/base/state.h"
#include "foundation/state.h"
#include "morphology/state.h"
#include "speller/state.h"
#include "stress/context/state.h"

// Defines the check engine's globals with their start values and puts them back on request.
// reset_engine_state hands most of them to restart, assigns the rest by hand and then calls the
// resets of the stress context, speller, morphology and foundation state. A global added here
// needs a place in that function too, or its value carries over from one test to the next.
double gl_start_time_text = 0;
std::clock_t gl_start_time_text3 = 0;
std::int64_t gl_start_time_us = 0;
std::uint64_t token_no = 0;
std::uint64_t token_estimate = 0;
std::int32_t pane_length = 0;
std::int8_t known_phrase = 0;
std::int8_t short_array_run = 0;
std::uint32_t gl_token_line_colour = COLOUR_TOKEN_LINE_START;
std::string balloon;
std::string corpusaccrue;
std::string harddelaccrue;
// Both null means no tokens: write_separator_list compares the two before it reads tok_end[-1], so
// they must be reset together.
sen_rec* tok_floor = nullptr;
sen_rec* tok_end = nullptr;
std::int8_t in_direct_speech = 0;
std::int8_t in_quotation_marks = 0;
std::array<FilePtr, CYR_LOG_COUNT> cyr_logs;
full_check_phases gl_full_check_phases;
check_hooks check_hook = check_hook_standins();
std::int32_t gl_the_ct = 0;
std::int32_t gl_a_ct = 0;
std::int32_t gl_an_ct = 0;
std::int32_t gl_of_ct = 0;
std::int32_t gl_report_anchor = -1;
std::int64_t gl_cover_spans_looked_up = 0;
std::int8_t gl_dir_to_list_bulk_LEFT = 0;
std::int8_t gl_dir_to_list_bulk_STRESS_CONTEXT = 0;
std::int8_t gl_STRESS_CONTEXT_ONE = 0;

void reset_engine_state() {
    restart(gl_start_time_text, gl_start_time_text3, gl_start_time_us, clock_buffer128, token_no,
            token_estimate, pane_length, known_phrase, short_array_run, balloon, corpusaccrue,
            harddelaccrue, tok_floor, tok_end, in_direct_speech, in_quotation_marks, cyr_logs,
            gl_full_check_phases, gl_the_ct, gl_a_ct, gl_an_ct, gl_of_ct, gl_cover_spans_looked_up,
            gl_dir_to_list_bulk_LEFT, gl_dir_to_list_bulk_STRESS_CONTEXT, gl_STRESS_CONTEXT_ONE);
    // These start from something other than zero or empty, so they are assigned here; the values
    // must stay equal to those in the definitions above.
    gl_report_anchor = -1;
    gl_token_line_colour = COLOUR_TOKEN_LINE_START;
    check_hook = check_hook_standins();
    gl_default_stress_services = default_stress_standards();
    reset_stress_context_state();
    reset_speller_state();
    reset_morphology_state();
    reset_foundation_state();
}
