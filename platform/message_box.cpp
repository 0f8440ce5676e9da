// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/message_box.h"

#include <algorithm>
#include <array>
#include <vector>

namespace platform {

// Picks the ordered button list for a message-box style; the default button and the membership
// test both read from it.
std::span<const int> style_buttons(std::uint32_t style) {
    static const std::array<std::vector<int>, 6> sets = {{
        {IDOK},
        {IDOK, IDCANCEL},
        {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO},
        {IDRETRY, IDCANCEL},
    }};
    const std::uint32_t set = style & MB_BUTTONS;
    // The mask leaves 0 to 15 but only 0 to 5 have a row: 0x24 gives row 4, 0x7 falls back to row
    // 0.
    return sets[set < sets.size() ? set : 0];
}

int default_button(std::uint32_t style) { return style_buttons(style).front(); }

bool style_has_button(std::uint32_t style, int button) {
    const std::span<const int> set = style_buttons(style);
    return std::find(set.begin(), set.end(), button) != set.end();
}

}  // namespace platform
