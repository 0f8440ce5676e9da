// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/full_check.h"

#include "engine/missing_stress.h"
#include "engine/output_files.h"
#include "engine/phase_d.h"
#include "engine/separator_list.h"
#include "engine/state.h"
#include "engine/token_checks.h"
#include "engine/word_lists.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"

// Writes the closing word lists of a check and fills gl_full_check_phases, the table of functions
// through which a check runs its phases. The report anchor is reset before the list writers run,
// since they may set it for end_of_check.
void phase_E(const engine_run& run) {
    gl_report_anchor = -1;
    write_statistics(run);
    write_latin_without_stress(run);
    write_english_list(run);
    write_separator_list(run);
    // A text of a single token gets no list of unknown words.
    if (token_no >= 2) write_unknown_list(run);
    write_non_ansi_list(run);
    write_text_suggestions(run);
    write_output_files(run);
    write_missing_stress_lists(run);
}

void install_full_check() {
    gl_full_check_phases.per_token = check_token;
    gl_full_check_phases.phase_D = phase_D;
    gl_full_check_phases.phase_E = phase_E;
    gl_full_check_phases.phase_F = phase_F;
    gl_full_check_phases.phase_G = phase_G;
    gl_full_check_phases.lookup = english_lookup;
}
