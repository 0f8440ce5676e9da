// SPDX-License-Identifier: GPL-2.0-or-later
// The globals of the context-stress layer, each defined here with its start value, and their reset.
#include "stress/context/state.h"

#include "stress/context/conc_lookup.h"

// -- conc_lookup: no review file open --
FilePtr gl_fl_new_conc;
FilePtr gl_fl_new_conc_CHANGE;
FilePtr gl_fl_new_conc5;
FilePtr gl_fl_new_conc5_CHANGE;

void reset_stress_context_state() {
    gl_fl_new_conc.reset();
    gl_fl_new_conc_CHANGE.reset();
    gl_fl_new_conc5.reset();
    gl_fl_new_conc5_CHANGE.reset();
}
