// SPDX-License-Identifier: GPL-2.0-or-later
// engine/live_stress.h: in stress mode, the colouring that shows while the text window's pane is
// read how each Bulgarian word will be stressed: a lookup of the two- and three-word stress table
// for the word and the two before it, and the colours of the stress lists for the word itself.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/report.h"
#include "foundation/text/tokens.h"

// A range of the source pane coloured, by its pane position.
struct pane_paint {
    std::int32_t start;
    std::int32_t length;
    std::uint32_t colour;
    Effect effect;
};

// The words the colouring sees: W0 (the word just read) and up to four before it, nullptr where
// the text has none.
struct live_stress_window {
    std::array<const sen_rec*, 5> w{};  // w[0] is W0, w[k] is W-k
    std::string_view next_word;
    bool quoted = false;  // in direct speech or quotation marks
};

// Whether the word goes through the per-word check in stress mode: a word with a stress mark or
// an ambiguous ending, or one of b_S3_bulk or b_S3_manual, unless b_S3_skip holds it.
bool live_stress_checked(std::string_view word);

// The paints of the context lookup and, for a checked word whose stress it did not decide, of the
// stress lists; nothing with colouring off.
std::vector<pane_paint> live_stress_paints(const live_stress_window& window, bool checked);
