// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/hooks.h: what the corpus gives the full check in place of its stand-ins.
#pragma once

// Puts the membership queries and the translation summaries of the corpus sets into check_hook
// (engine/check_hooks.h): is_in_c_set, is_in_c_set_no_rare, is_in_hard, is_in_hard3,
// concatenate_c_words, concatenate_c_words_vert and the collocation colourers
// color_consecutive_words and color_consecutive_words_stress. Start-up calls it once the store is
// loaded.
void install_corpus_hooks();
