// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/hooks.h: what the corpus gives the full check in place of its stand-ins, and what the
// corpus editors take from parts of the program still to come.
#pragma once
#include <string>

// Puts the membership queries and the translation summaries of the corpus sets into check_hook
// (engine/check_hooks.h): is_in_c_set, is_in_c_set_no_rare, is_in_hard, is_in_hard3,
// concatenate_c_words, concatenate_c_words_vert and the collocation colourers
// color_consecutive_words and color_consecutive_words_stress. Start-up calls it once the store is
// loaded.
void install_corpus_hooks();

// Removes the subtitle time-code lines of a text in place, so that a sentence selected across
// subtitle blocks is filed as one line; the text only gets shorter. The sentence editor calls it.
// Start-up puts the subtitle tools' routine here; until then it removes nothing.
using time_code_remover = void (*)(std::string& text);
void remove_time_code_standin(std::string& text);

// ---- state (defined in corpus/state.cpp) ----

extern time_code_remover remove_time_code_hook;
