// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/phase_f.h: the punctuation, grammar and style phase of a full check, which
// appends its categories after the word lists in a fixed order, and the report's scroll to its
// anchor at the end of the phase.
#pragma once
#include <cstdint>

#include "engine/translate_text.h"

// Where the report ended when the phase began (the phase's title goes there once the report is
// closed); -1 when the phase did not run.
extern std::int32_t gl_punctuation_report_start;

// Runs when punctuation checking is on, stress mode off and no stressed text was asked for.
void phase_F(const engine_run& run);
