// SPDX-License-Identifier: GPL-2.0-or-later
// tests/support/text_window_panes.h: the text window's panes and labels as memory panes, for the
// tests and benchmarks of what a selection in it looks up.
#pragma once
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "platform/memory_pane.h"

namespace test {

struct text_window_panes {
    platform::Window big;
    platform::MemoryPane right{&big, 1171};
    platform::MemoryPane left{&big, 1170};
    platform::MemoryPane bottom{&big, 1173};
    platform::Window status{&big, 1179, platform::Kind::label};
    platform::Window lab2{&big, 1276, platform::Kind::label};

    // Makes them the text window's handles, with its "On" box ticked and PRINT_DOWN on.
    void install() {
        hBig = &big;
        hBigReRight = &right;
        hBigReLeft = &left;
        hBigReBot = &bottom;
        hBigLabel = &status;
        hBigLabelUp = &lab2;
        gl_BIG_ACTIVE = 1;
        gl_PRINT_DOWN = 1;
    }
};

}  // namespace test
