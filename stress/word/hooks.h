// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/hooks.h: the word-stress routine handed to the morphology, which reaches it only
// through its hook.
#pragma once

// Puts get_stress_from_lemma_type_and_suff into gl_stressed_form_source of the morphology.
// Start-up calls it once the word lists are loaded; a reset of the morphology's state puts its
// stand-in back.
void install_word_stress_hooks();
