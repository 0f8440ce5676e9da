// SPDX-License-Identifier: GPL-2.0-or-later
// Stress mode with automatic stress on the start folder the build assembles: the text the stress
// passes write back into the text pane keeps every character of the typed text, however long its
// words and its runs of blanks, dashes and line ends, and one Undo gives the typed text back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "ui/window_handles.h"
#include "platform/memory_pane.h"
#include "session/startup.h"
#include "tests/support/foundation_test.h"
#include "tests/ui/real_start_fixture.h"
#include "tests/support/literals.h"
#include "ui/check_path.h"
#include "ui/state.h"
#include "ui/windows.h"

namespace {

namespace fs = std::filesystem;

// The real engine; its first stress pass also stresses the first "думата" it writes (the mark
// before the vowel, as the passes write it), so that the text in the pane changes.
check_outcome engine_that_stresses(platform::Pane* source, platform::Pane* report,
                                   platform::Window* label, std::string& text, std::int8_t given,
                                   std::u16string* textW, std::string* out, std::int8_t no_check,
                                   std::string_view tag, const check_windows& windows) {
    const check_outcome done =
        translate_text(source, report, label, text, given, textW, out, no_check, tag, windows);
    if (out == nullptr || tag != "debug_stress1") return done;
    const std::string word = test::cp("думата");
    if (const std::size_t at = out->find(word); at != std::string::npos)
        out->insert(at + test::cp("д").size(), "`");
    return done;
}

std::u16string without_stress_marks(std::u16string text) {
    std::erase(text, u'`');
    return text;
}

class RealStressWriteBack : public test::RealStartTest {
protected:
    void SetUp() override {
        RealStartTest::SetUp();
        create_main_window();
        create_text_window();
        gl_STRESS_MODE = 1;
        gl_AUTO_STRESS = 1;
        gl_cancel = 0;
        gl_REAL_TIME = 1;
    }
    platform::MemoryPane& right() { return *static_cast<platform::MemoryPane*>(hBigReRight); }
    // The user pastes the text into the empty pane, which starts the check.
    void paste(std::u16string_view text) {
        right().set_selection(-1, -1);
        right().user_types(text);
    }

    // A 1,000-byte word (500 letters in the pane's characters), 600 blanks, 700 dashes and 600
    // line ends among ordinary words.
    static std::u16string long_text() {
        std::u16string long_word;
        for (int i = 0; i < 1'000; ++i) long_word += i % 2 == 0 ? u'ж' : u'a';
        return u"Днес думата " + long_word + u" е дълга." + std::u16string(600, u' ') + u"После " +
               std::u16string(700, u'-') + u" тире." + std::u16string(600, u'\r') +
               u"Това е думата.";
    }

private:
};

TEST_F(RealStressWriteBack, TheTextComesBackWithEveryCharacter) {
    const std::u16string typed = long_text();
    ASSERT_GT(test::cp(test::u8(typed)).size(), 1'000u + 600u + 700u + 600u);
    paste(typed);
    EXPECT_EQ(hBigReRight->text(), typed)
        << "no word of this text waits for its context: the passes cut nothing";
}

TEST_F(RealStressWriteBack, AStressedTextIsOneStepThatUndoGivesBack) {
    check_engine = engine_that_stresses;
    const std::u16string typed = long_text();
    paste(typed);
    const std::u16string stressed = hBigReRight->text();
    EXPECT_NE(stressed.find(u"д`умата"), std::u16string::npos);
    EXPECT_EQ(without_stress_marks(stressed), typed);

    ASSERT_TRUE(right().can_undo()) << "the check did not take the replacement's undo away";
    hBigReRight->set_event_mask(0);  // the Undo button switches the notifications off
    ASSERT_TRUE(right().undo());
    EXPECT_EQ(hBigReRight->text(), typed) << "one Undo restores the typed text exactly";
}

}  // namespace
