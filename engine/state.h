// SPDX-License-Identifier: GPL-2.0-or-later
// engine/state.h: the reset of the check engine's globals. Each global is declared by the module
// that owns it; the run's own (translate_text.h, tokeniser.h) come with this header.
#pragma once
#include "engine/translate_text.h"

// For tests: every global of the engine and of the folders below it returns to the value it has
// before start-up.
void reset_engine_state();
