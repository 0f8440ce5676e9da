// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/state.cpp: the corpus folder's globals, each with its start value, and their reset.
#include "corpus/state.h"

#include "corpus/aligner.h"

aligner_marks aligner_saved_marks;
std::string clock_save;

void reset_corpus_state() {
    aligner_saved_marks = {};
    clock_save.clear();
}
