// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/state.h: the reset of the context-stress layer's globals.
#pragma once

// Closes the review files of the context-stress lookup, puts the phrase stress's own per-word
// fallbacks back and forgets the guesser learnt for the words the morphology does not know.
void reset_stress_context_state();
