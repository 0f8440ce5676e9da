// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/word/hooks.h"

#include "morphology/stress_standin.h"
#include "stress/word/inflected_stress.h"

// Points the morphology's stress hook at the word-stress routine; a repeated call stores the same
// routine again.
void install_word_stress_hooks() { gl_stressed_form_source = get_stress_from_lemma_type_and_suff; }
