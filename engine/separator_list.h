// SPDX-License-Identifier: GPL-2.0-or-later
// engine/separator_list.h: the list of every distinct separator of a checked text with its count
// and its verdict: good, risky, wrong or unknown, often with the correction to use.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/translate_text.h"

// The verdict classes of a separator.
enum separator_class : int {
    sep_unknown = 0,
    sep_good = 1,
    sep_good_marker = 11,
    sep_risk = 2,
    sep_risk_named = 21,
    sep_error_corrected = 3,
    sep_error = 31,
};

struct separator_verdict {
    std::string text;  // " -> ..." (Windows-1251)
    int klass = sep_unknown;
};

// The display form: at most 127 bytes of the separator, every CR, LF and form feed as "·" (0xB7)
// and every tab as "›" (0x9B).
std::string separator_display(std::string_view sep);

// The verdict on a display form, by the rules of ordinary text or of novel and e-book text;
// `count` is the separator's count in the text.
separator_verdict judge_separator(std::string_view display, bool novel, std::uint32_t count);

// Writes the list from G4 slot 3 into the report pane (MEZHDUDUMIE_LIST on, not stress mode, a
// report pane other than the dictionary pane).
void write_separator_list(const engine_run& run);
