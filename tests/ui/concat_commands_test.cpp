// SPDX-License-Identifier: GPL-2.0-or-later
// The text window's commands that record a context stress entry reach the recording with their
// modes; the recording itself is tested with the context-stress layer.
#include <gtest/gtest.h>

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "foundation/files/run_counter.h"
#include "platform/memory_backend.h"
#include "tests/support/foundation_test.h"
#include "tests/support/literals.h"
#include "tests/support/message_boxes.h"
#include "tests/support/options.h"
#include "tests/support/temp_folder.h"
#include "session/messages.h"
#include "session/option_copies.h"
#include "ui/state.h"
#include "ui/windows.h"

namespace {

using test::mem;

// Opens the real text window with stress mode already on, on the memory backend and a temporary
// program folder.
class ConcatCommands : public test::StateTest<reset_ui_state> {
protected:
    void SetUp() override {
        StateTest::SetUp();
        dir_alt = test::u16(data_.path().string());
        copy_option_globals();
        gl_lang.fill(gl_LH);
        init_messages();
        gl_STRESS_MODE = 1;
        create_text_window();
        // Drops the boxes and other records of the start-up, so that a test counts just what its
        // own commands cause.
        mem().reset();
    }
    test::TempFolder data_{"concat_commands"};
};

// With nothing selected the recording stops at its first test and shows one error box. That box is
// the proof that the button is wired to it, and no entry has to be written.
TEST_F(ConcatCommands, TheButtonsReachTheRecording) {
    for (int id : {1324, 1325, 1326}) {
        SCOPED_TRACE(id);
        platform::Window* button = hBig->child(id);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->enabled());
        // Emptied for each button, or the second one would find two boxes.
        mem().reset();
        button->click();
        ASSERT_EQ(mem().boxes().size(), 1u);
        test::expect_error_box(mem().boxes()[0], u"Нищо не е избрано! Опитайте отново!", nullptr);
    }
}

// The copy has two parts, the key with its words joined by "_" and the phrase itself, and the
// double space shrinks to one in both. The same command with the cancel toggle on goes to the
// recording instead and uses the toggle up.
TEST_F(ConcatCommands, CopyAndAddCopiesTheKeyFormOrRecordsWithTheCancelToggle) {
    hBigReRight->set_text(test::u16("много  пари"));
    hBigReRight->set_selection(0, -1);
    // The command works on the pane noted here as the last one in focus, so it is set by hand.
    hReFocus = hBigReRight;
    hBig->command(8087);
    EXPECT_EQ(mem().clipboard_text(), test::u16("много_пари много пари"));

    gl_cancel = 1;
    hBigLabelUp->set_caption(u"(cancel)");
    hBig->command(8087);
    EXPECT_EQ(gl_cancel, 0);
    EXPECT_EQ(hBigLabelUp->caption(), u"");
}

}  // namespace
