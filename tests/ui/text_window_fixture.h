// SPDX-License-Identifier: GPL-2.0-or-later
// A text window of the Bulgarian edition over the in-memory platform layer, with the option
// copies and interface texts as start-up leaves them, in a data folder of the test's own.
#pragma once
#include <gtest/gtest.h>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/files/run_counter.h"
#include "session/messages.h"
#include "session/option_copies.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/temp_folder.h"
#include "platform/backend.h"
#include "ui/context_menus.h"
#include "ui/state.h"
#include "ui/windows.h"

namespace test {

class TextWindowTest : public StateTest<reset_ui_state> {
protected:
    static constexpr std::int32_t MAINTAINER_CODE_OF_TESTS = 4711;

    void SetUp() override {
        StateTest::SetUp();
        dir_alt = u16(data_.path().string());
    }
    // Settles the copies for the mode and creates the window.
    void open_text_window(bool maintainer) {
        OPCOMMON[OPTC_MAINTAINER_CODE].value = maintainer ? MAINTAINER_CODE_OF_TESTS : 0;
        OP[OPT_REGKEY].value = maintainer ? MAINTAINER_CODE_OF_TESTS : 0;
        copy_option_globals();
        gl_lang.fill(gl_LH);
        init_messages();
        create_text_window();
    }
    // The right-click menus and the main window as start-up makes them, then the window of a
    // normal run, its text pane the target.
    void open_text_window_with_menus() {
        build_context_menus();
        create_main_window();
        open_text_window(false);
        hReFocus = hBigReRight;
    }
    // The user's right click in the middle of the control, and the command then chosen from the
    // menu it shows.
    static void right_click(platform::Window* w) {
        ASSERT_NE(w, nullptr);
        const platform::Rect r = w->screen_rect();
        w->context_menu(r.x + r.width / 2, r.y + r.height / 2);
        platform::pump_events(-1);
    }

    TempFolder data_{"text_window"};
};

}  // namespace test
