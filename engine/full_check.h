// SPDX-License-Identifier: GPL-2.0-or-later
// engine/full_check.h: the phases of a full check that this engine provides, put into
// gl_full_check_phases.
#pragma once
#include "engine/translate_text.h"

// The word-list phase: the closing statistics, the English list, the separator list, the
// unknown-word list, the words outside Windows-1251, the suggestions from the text and the output
// files, in that order; then the reporters of glued dashes and small sentence starts (punctuation
// checking on, not stress mode, two tokens or more), and the report scrolled to its anchor.
void phase_E(const engine_run& run);

// Start-up: the per-token checks, phase D and the word-list phase into gl_full_check_phases.
void install_full_check();
