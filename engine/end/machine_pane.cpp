// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/end/machine_pane.h"

#include "engine/finding_colour.h"
#include "engine/report.h"
#include "foundation/base/messages.h"

// Appends text to the machine-translation pane and colours ranges of it. The length is read before
// the write, so the returned value is the position of the text's first character, and callers add
// offsets to it to form the ranges they give to machine_colour.
std::int32_t machine_write(machine_run& m, std::string_view text, std::string_view end_mark) {
    const std::int32_t start = m.pane->length();
    std::string all(text);
    all.append(end_mark);
    KivShowMessage(m.pane, all, m.line_ends);
    return start;
}

void machine_colour(machine_run& m, std::int32_t start, std::int32_t end, std::uint32_t colour,
                    bool bold) {
    // An empty or reversed range is ignored, so callers need not test for one.
    if (end <= start) return;
    colour_report_range(m.pane, start, end, colour, bold ? Effect::bold : Effect::plain);
    colour_report_range(m.pane, end, end, COLOUR_BLACK, Effect::plain);
}
