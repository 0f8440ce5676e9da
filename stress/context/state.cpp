// SPDX-License-Identifier: GPL-2.0-or-later
// The globals of the context-stress layer, each defined here with its start value, and their reset.
#include "stress/context/state.h"

#include "stress/context/conc_review.h"
#include "stress/context/phrase_stress.h"
#include "stress/word/stress_guesser.h"

// -- conc_review: no review file open --
FilePtr gl_fl_new_conc;
FilePtr gl_fl_new_conc_CHANGE;
FilePtr gl_fl_new_conc5;
FilePtr gl_fl_new_conc5_CHANGE;

// -- phrase stress: the real per-word fallbacks --
phrase_word_writer gl_word_fallbacks = word_fallbacks;

void reset_stress_context_state() {
    gl_word_fallbacks = word_fallbacks;
    gl_fl_new_conc.reset();
    gl_fl_new_conc_CHANGE.reset();
    gl_fl_new_conc5.reset();
    gl_fl_new_conc5_CHANGE.reset();
    reset_session_stress_guesser();
}
