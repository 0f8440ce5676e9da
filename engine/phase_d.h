// SPDX-License-Identifier: GPL-2.0-or-later
// engine/phase_d.h: what a full check does once pass 1 is over and before its word lists: stress
// colouring from the context tables, the article counts and separator statistics of the text
// window, the recognition of subtitle and e-book texts, and the entry of a single Cyrillic word.
#pragma once
#include <cstdint>

#include "engine/translate_text.h"

// The separators of a checked text, counted in this slot of G4.
inline constexpr int G4_SEPARATORS = 3;

void phase_D(const engine_run& run);

// Whether the records (first to end) are a subtitle file, an e-book markup file; both false with
// fewer than four records.
bool is_subtitle_text(const sen_rec* first, const sen_rec* end);
bool is_sfb_text(const sen_rec* first, const sen_rec* end);

// ---- state (defined in engine/state.cpp) ----

// The English words "the", "a", "an" and "of" in the text of the last check of the text window.
extern std::int32_t gl_the_ct;
extern std::int32_t gl_a_ct;
extern std::int32_t gl_an_ct;
extern std::int32_t gl_of_ct;
