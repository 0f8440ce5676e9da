// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/info_window.h"

namespace {
constexpr double INFO_SHARE_WITHOUT_TEXT_WINDOW = 0.62;
constexpr double INFO_TOP = 0.08;
constexpr double INFO_BOTTOM = 1 - 0.07;
constexpr int INFO_WIDE_DESKTOP = 1536;
constexpr int INFO_EXTRA_WIDTH = 8;
}  // namespace

platform::Rect info_window_place(int desktop_width, int desktop_height,
                                 std::optional<int> text_window_width) {
    const double w = desktop_width;
    const double h = desktop_height;
    const double r = text_window_width ? *text_window_width / w : INFO_SHARE_WITHOUT_TEXT_WINDOW;
    const int m = desktop_width >= INFO_WIDE_DESKTOP ? 0 : INFO_EXTRA_WIDTH;
    return {static_cast<int>(r * w - 8), static_cast<int>(INFO_TOP * h),
            static_cast<int>((1 - r) * w + m - 2), static_cast<int>((INFO_BOTTOM - INFO_TOP) * h)};
}
