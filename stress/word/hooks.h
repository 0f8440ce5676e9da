// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/hooks.h: the word-stress routines handed to the layers below, which reach them only
// through their hooks.
#pragma once

// Puts this layer's routines into the hooks of the layers below: gl_stressed_form_source of the
// morphology gets get_stress_from_lemma_type_and_suff, the speller's stress_layer gets reduction,
// stress_plus_setname, print_stress_setname, get_stress_from_nonlemma, the stress-mark counters
// and setters, hyphenated_parts_with_stress and guess_stress_from_suggestion. Start-up calls it
// once the word lists are loaded; a reset of the morphology's state puts its stand-in back.
void install_word_stress_hooks();
