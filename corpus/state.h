// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/state.h: the reset of the corpus folder's globals.
#pragma once

// For tests: every global of the corpus folder returns to its start value.
void reset_corpus_state();
