// SPDX-License-Identifier: GPL-2.0-or-later
// corpus/hooks.h: what the corpus editors and the aligner take from parts of the program still to
// come.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pane.h"

// The aligner's use of the translation-candidate sets of the Bulgarian-text window's part:
// make_G4_X fills a collector slot with the Bulgarian candidates of one English word (the slot
// made or emptied first unless keep; broad also takes the articles and "of" and the sets of the
// family 62; with_negated searches the sets of the family 60); check_in_G4_X says whether a
// Bulgarian word matches the slot, by common prefix too when prefix is set. The stand-ins only
// empty the slot and match nothing; start-up puts in the builders of corpus/candidates.h
// (install_candidate_hooks).
struct aligner_hooks {
    void (*make_G4_X)(std::string_view word, int slot, bool keep, bool broad, bool with_negated);
    bool (*check_in_G4_X)(std::string_view word, bool prefix, int slot);
};
aligner_hooks aligner_standins();

// ---- state (defined in corpus/state.cpp) ----

extern aligner_hooks aligner_hook;
