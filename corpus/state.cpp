// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/state.cpp: the corpus folder's globals, each with its start value, and their reset.
#include "corpus/state.h"

#include "corpus/aligner.h"
#include "corpus/hooks.h"
#include "foundation/text/collectors.h"

aligner_hooks aligner_standins() {
    aligner_hooks h{};
    h.make_G4_X = [](std::string_view, int slot, bool keep, bool, bool) {
        if (!keep) gmake4(slot);
    };
    h.check_in_G4_X = [](std::string_view, bool, int) { return false; };
    return h;
}

aligner_hooks aligner_hook = aligner_standins();
aligner_marks aligner_saved_marks;
std::string clock_save;

void reset_corpus_state() {
    aligner_hook = aligner_standins();
    aligner_saved_marks = {};
    clock_save.clear();
}
