// SPDX-License-Identifier: GPL-2.0-or-later
// tests/tools/book_fixture.h: the character tables, collectors and text window a book run needs:
// the window, its upper label, its bottom pane and its right pane.
#pragma once
#include "ui/window_handles.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "platform/memory_pane.h"
#include "platform/window.h"
#include "tests/support/foundation_test.h"
#include "tests/support/options.h"
#include "tools/state.h"

namespace test {

class BookTest : public StateTest<reset_tools_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        set_gmake4_limits();
        set_option("MAX_WORDS_IN_FILE", 50'000);
        hBig = &big_;
        hBigLabelUp = &label_;
        hBigReBot = &bottom_;
        hBigReRight = &right_;
    }

    platform::Window big_;
    platform::Window label_{&big_, 1276};
    platform::MemoryPane bottom_{&big_, 1173};
    platform::MemoryPane right_{&big_, 1000};
};

}  // namespace test
