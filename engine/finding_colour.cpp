// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/finding_colour.h"

#include <algorithm>
#include <array>

namespace {

constexpr ClickClass C = ClickClass::clickable;
constexpr ClickClass I = ClickClass::inert;
constexpr ClickClass A = ClickClass::adopt;

// Each value once; a test checks it.
constexpr std::array table = {
    // the report pane's colours
    finding_colour{0x000000, I},  // black, put before an append that must not inherit a colour
    finding_colour{0xFF00FF, I},  // heading of a list or a finding category
    finding_colour{0xFE0000, I},  // number of findings after a category name
    finding_colour{0x2A00FF, C},  // found text
    finding_colour{0x7F7FFF, C},  // the character at fault
    finding_colour{0x5C5C5C, C},  // the character at fault in a weaker found text
    finding_colour{0x807F7F, C},
    finding_colour{0x7F7F7F, C},  // less certain findings
    finding_colour{0x007F00, C},  // suggestion part
    finding_colour{0x080808, C},  // gl_col_nosug: running number, line without a correction
    finding_colour{0x090909, I},  // explanatory text
    finding_colour{0xFF0000, C},  // count column
    finding_colour{0x008100, A},  // stressed form offered for adoption
    finding_colour{0x868686, A},  // stressed form from a stress log or from hyphen parts
    finding_colour{0x888888, C},
    finding_colour{0x878787, I},
    finding_colour{0xCDCDCD, I},
    finding_colour{0xFF55FF, C},
    finding_colour{0x271FCA, C},
    finding_colour{0xFA2A55, C},  // the per-word checker's risky colour, only compared
    finding_colour{0xFF552A, C},
    // English ranks and corpus counts
    finding_colour{0x005000, C},
    finding_colour{0x00E800, C},
    finding_colour{0x319F71, C},
    finding_colour{0xB24517, C},
    finding_colour{0xB34517, I},
    finding_colour{0xFF9800, C},
    finding_colour{0xFFE600, C},
    finding_colour{0xFF0099, C},
    finding_colour{0x6699CC, C},
    finding_colour{0x0055FF, C},
    // stress and letters
    finding_colour{0x2AAAFF, C},
    finding_colour{0x020202, C},
    finding_colour{0x00FF00, C},
    finding_colour{0xFF2AAA, C},
    finding_colour{0x007EFF, C},
    finding_colour{0x323232, C},
    finding_colour{0xFF94FF, C},
    finding_colour{0x414141, C},
    finding_colour{0x648C0F, C},
    // separator verdicts
    finding_colour{0x008000, I},
    finding_colour{0xFF3800, I},
    finding_colour{0x6665FF, C},
    finding_colour{0x6565FF, I},
    finding_colour{0x2900FF, I},
    finding_colour{0x006F00, I},
    finding_colour{0x0000FF, I},
    finding_colour{0xCC6600, C},
    // inert colours other windows write into the same panes
    finding_colour{0xFE5500, I},
    finding_colour{0x007FFF, I},
    finding_colour{0x00AAFF, I},
    finding_colour{0x2A55FF, I},
    finding_colour{0x007CB0, I},
    finding_colour{0x008CC0, I},
    finding_colour{0x00BCFF, I},
    finding_colour{0x9F9FF4, I},
    finding_colour{0x7D7DD4, I},
    finding_colour{0x787878, I},
    finding_colour{0xB4B4B4, I},
    finding_colour{0x010101, I},
    finding_colour{0x00A800, I},
    finding_colour{0x00E000, I},
    finding_colour{0x557FFF, I},
    finding_colour{0xFF00AB, I},
    finding_colour{0x277ABD, I},
    finding_colour{0xFFAA00, I},
    finding_colour{0x00C000, I},
    finding_colour{0x006800, I},
    finding_colour{0xFF2A7F, I},
    finding_colour{0xFF2AD4, I},
    // an adopted alternative
    finding_colour{0xC1C1C1, A},
};

}  // namespace

std::span<const finding_colour> finding_colours() { return table; }

ClickClass click_class(std::uint32_t colour) {
    const auto it = std::ranges::find(table, colour, &finding_colour::colour);
    return it == table.end() ? ClickClass::clickable : it->click;
}
