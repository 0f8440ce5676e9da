// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/message_boxes.h: checking a box the program showed.
#pragma once
#include "platform/memory_backend.h"
#include "platform/message_box.h"
#include "tests/support/literals.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace test {

// Checks that the recorded box is the program's error box: caption "Oops!", the OK button and the
// error icon, this text and this owner (nullptr: no owner).
inline void expect_error_box(const platform::MessageBoxRecord& box, std::u16string_view text,
                             const platform::Window* owner) {
    EXPECT_EQ(box.text, std::u16string(text)) << u8(box.text);
    EXPECT_EQ(box.caption, u"Oops!");
    EXPECT_EQ(box.owner, owner);
    EXPECT_EQ(box.style, platform::MB_OK | platform::MB_ICONERROR);
}

}  // namespace test
