// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/phase_f.h: what the punctuation, grammar and style phase of a full check
// leaves for later (the phase itself, phase_F, is declared with the other phases in
// engine/full_check.h).
#pragma once
#include <cstdint>

// Where the report ended when the phase began (the phase's title goes there once the report is
// closed); -1 when the phase did not run.
extern std::int32_t gl_punctuation_report_start;
