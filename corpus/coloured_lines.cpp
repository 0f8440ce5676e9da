// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/coloured_lines.h"

#include "foundation/base/messages.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "platform/window.h"

#include <algorithm>

namespace {

// Plain and bold share the full mask, so a plain range also switches off bold that was already
// there. The two "only" cases leave one attribute out of the mask, and the value passed for it
// then has no effect.
std::uint32_t mask_of(Paint paint) {
    switch (paint) {
        case Paint::bold_only:
            return platform::FORMAT_BOLD;
        case Paint::colour_only:
            return platform::FORMAT_COLOUR;
        case Paint::plain:
        case Paint::bold:
            break;
    }
    return COLOUR_AND_BOLD;
}

}  // namespace

// The early return also protects the subtraction below, which is unsigned and would wrap for a
// line already past the limit. A line of 1,020 bytes takes 3 more.
void append_cut(std::string& line, std::string_view text) {
    if (line.size() >= COLOURED_LINE_MAX) return;
    line.append(text.substr(0, COLOURED_LINE_MAX - line.size()));
}

void blanks_for_underscores(std::string& text) { std::ranges::replace(text, '_', ' '); }

std::int32_t append_coloured_line(platform::Pane* pane, const ColouredLine& line) {
    if (!platform::is_window(pane)) return 0;
    // The end has to be read before the text goes in, because the ranges count from the line's
    // first byte.
    const std::int32_t p = SelectReEnd(pane).end;
    KivShowMessage(pane, line.text, line.line_ends);
    const auto length = static_cast<std::int32_t>(line.text.size());
    for (const PaintRange& r : line.ranges) {
        // On a 12-byte text a range 5 to 40 colours 5 to 12, while 20 to 40 shrinks to 12 to 12
        // and is skipped. The length leaves out the line ends, so they are not coloured.
        const std::int32_t from = std::clamp(r.from, 0, length);
        const std::int32_t to = std::clamp(r.to, 0, length);
        if (from >= to) continue;
        const bool bold = r.paint == Paint::bold || r.paint == Paint::bold_only;
        ColorRangeOn(pane, p + from, p + to, mask_of(r.paint), r.colour, bold ? EFFECT_BOLD : 0);
    }
    return p;
}

std::int32_t append_line_in(platform::Pane* pane, std::string_view text, std::uint32_t colour,
                            int line_ends) {
    ColouredLine line{std::string(text), line_ends, {}};
    line.ranges.push_back({0, static_cast<std::int32_t>(text.size()), colour});
    return append_coloured_line(pane, line);
}

void append_empty_line(platform::Pane* pane) {
    if (platform::is_window(pane)) KivShowMessage(pane, "", 1);
}
