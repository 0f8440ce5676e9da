// SPDX-License-Identifier: GPL-2.0-or-later
#include "dictionary/display.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/panes/display_map.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"

#include <algorithm>

std::u16string shown_textW(std::u16string_view text) {
    std::u16string shown(text);
    ReplaceAChars(shown);
    return platform::to_pane_line_ends(shown);
}

std::u16string shown_text(std::string_view cp1251) { return shown_textW(cp1251_to_utf16(cp1251)); }

std::int32_t add_text(display_block& block, std::string_view cp1251) {
    const auto start = static_cast<std::int32_t>(block.text.size());
    block.text += shown_text(cp1251);
    return start;
}

std::int32_t add_coloured(display_block& block, std::string_view cp1251, std::uint32_t colour,
                          bool bold) {
    const std::int32_t start = add_text(block, cp1251);
    block.ranges.push_back({start, static_cast<std::int32_t>(block.text.size()), colour, bold});
    return start;
}

void colour_range(platform::Pane* pane, std::int32_t start, std::int32_t end, std::uint32_t colour,
                  bool bold) {
    if (!platform::is_window(pane) || end <= start) return;
    ColorRangeOn(pane, start, end, COLOUR_AND_BOLD, colour, bold ? EFFECT_BOLD : 0);
}

std::int32_t append_block(platform::Pane* pane, const display_block& block) {
    if (!platform::is_window(pane)) return -1;
    const std::int32_t start = SelectReEnd(pane).end;
    KivShowMessageW(pane, block.text, 0);
    for (const display_range& r : block.ranges)
        colour_range(pane, start + r.start, start + r.end, r.colour, r.bold);
    SelectReEnd(pane);
    return start;
}

void append_cut(std::string& collector, std::string_view text, std::size_t size) {
    const std::size_t room = size - 1 - std::min(collector.size(), size - 1);
    collector.append(text.substr(0, room));
}
