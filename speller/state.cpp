// SPDX-License-Identifier: GPL-2.0-or-later
// speller/state.cpp: the globals of the spell checker, each defined with its start value, and their
// reset.
#include "speller/state.h"

// ---- globals (each module's section, in the order of its header) ----

// -- suggestion buffers and candidate table --
std::string spelling_sh;
std::string spelling_long;
std::int32_t gl_suggest_ct = 0;
std::uint8_t false_positive = 0;
std::array<lar_rec, LAR_MAX> lar_ar{};
std::size_t lar_ct = 0;
std::array<char, LAR_TEXT_SIZE> lar_text{};
std::size_t lar_text_nd = 0;

void reset_speller_state() {
    // -- suggestion buffers and candidate table --
    spelling_sh.clear();
    spelling_long.clear();
    gl_suggest_ct = 0;
    false_positive = 0;
    lar_ar.fill(lar_rec{nullptr, 0});
    lar_ct = 0;
    lar_text.fill(0);
    lar_text_nd = 0;
}
