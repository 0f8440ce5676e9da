// SPDX-License-Identifier: GPL-2.0-or-later
// engine/punctuation/phase_f.h: what the punctuation, grammar and style phase of a full check
// leaves for later (the phase itself, phase_F, is declared with the other phases in
// engine/full_check.h).
#pragma once
#include <cstdint>

// Where the phase's findings begin in the report: where it ended when the phase began, and from
// the findings' opening empty line on, where that line ends. The title "ПУНКТУАЦИОННИ И ДРУГИ
// ГРЕШКИ:" goes there when the phase wrote anything after it. -1 when the phase did not run.
extern std::int32_t gl_punctuation_report_start;
