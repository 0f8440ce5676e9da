// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/message_box.h"

#include <algorithm>
#include <array>
#include <vector>

namespace platform {

namespace {

const std::vector<int>& buttons_of(std::uint32_t style) {
    static const std::array<std::vector<int>, 6> sets = {{
        {IDOK},
        {IDOK, IDCANCEL},
        {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO},
        {IDRETRY, IDCANCEL},
    }};
    const std::uint32_t set = style & MB_BUTTONS;
    return sets[set < sets.size() ? set : 0];
}

}  // namespace

int default_button(std::uint32_t style) { return buttons_of(style).front(); }

bool style_has_button(std::uint32_t style, int button) {
    const auto& set = buttons_of(style);
    return std::find(set.begin(), set.end(), button) != set.end();
}

}  // namespace platform
