// SPDX-License-Identifier: GPL-2.0-or-later
// The info window beside the text window.
#include <gtest/gtest.h>

#include <optional>

#include "ui/info_window.h"

namespace {

TEST(InfoWindowPlace, RightOfTheTextWindowsWidthAndNarrowerOnAWideDesktop) {
    struct Case {
        const char* name;
        int width;
        int height;
        std::optional<int> text_window;
        platform::Rect expected;
    };
    const Case cases[] = {
        {"no text window", 1280, 1024, std::nullopt, {785, 81, 492, 870}},
        {"a text window 1,000 wide", 1280, 1024, 1000, {992, 81, 286, 870}},
        {"a wide desktop: no extra pixels", 1536, 1024, 768, {760, 81, 766, 870}},
        {"a narrower desktop: 8 extra pixels", 1520, 1024, 760, {752, 81, 766, 870}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(info_window_place(c.width, c.height, c.text_window), c.expected);
    }
}

}  // namespace
