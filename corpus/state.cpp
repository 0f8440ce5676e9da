// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/state.cpp: the corpus folder's globals, each with its start value, and their reset.
#include "corpus/state.h"

#include "corpus/hooks.h"

void remove_time_code_standin(std::string&) {}

// -- hooks: nothing removed until the subtitle tools are there --
time_code_remover remove_time_code_hook = remove_time_code_standin;

void reset_corpus_state() { remove_time_code_hook = remove_time_code_standin; }
