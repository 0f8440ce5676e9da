// SPDX-License-Identifier: GPL-2.0-or-later
// The speak command of the text window over the in-memory platform, on a data folder whose sets 0
// and 1 hold "window": the clips written, the script started, the button and label set.
#include "ui/speech_commands.h"

#include <filesystem>

#include "foundation/text/char_tables.h"
#include "platform/memory_backend.h"
#include "tests/speech/pronounce_fixture.h"
#include "tests/ui/text_window_fixture.h"
#include "ui/context_menus.h"
#include "ui/dictionary_window.h"
#include "ui/menus.h"
#include "ui/check_path.h"
#include "ui/window_handles.h"
#include "foundation/base/run_state.h"
#include "foundation/store/word_store.h"

namespace {

namespace fs = std::filesystem;

// Installs two audio sets that both know "window" but hold different clip bytes, so a test can
// tell from a written file which set it came from. The lists are members and so last as long as
// the test.
class SpeakCommand : public test::TextWindowTest {
protected:
    // The audio sets are installed before the window opens, and the first test then finds the
    // speak button visible. Making the text window active sends results to its own button and
    // label; the main window's test activates the other one instead.
    void SetUp() override {
        TextWindowTest::SetUp();
        init_ascii_LETTERS_arrays(charset_settings{});
        test::install_audio_set(data_.path(), 0, {{"window", "clip0"}}, set0_);
        test::install_audio_set(data_.path(), 1, {{"window", "clip1"}}, set1_);
        open_text_window_with_menus();
        hBig->activated(true);
        gl_say_word = 1;
        dir_PlayerExeA = "/usr/bin/ffplay";
    }
    // Puts a word in the right pane and selects all of it without the pane reporting a change: the
    // event mask is zero meanwhile and the old one is put back afterwards. The target pane is set
    // by hand, as the speak command takes its word from there.
    void select(std::u16string_view word) {
        const std::uint32_t mask = hBigReRight->set_event_mask(0);
        hBigReRight->set_text(word);
        hBigReRight->set_selection(0, static_cast<std::int32_t>(word.size()));
        hBigReRight->set_event_mask(mask);
        hReFocus = hBigReRight;
    }
    platform::Window* button() const { return hBig->child(ID_TEXT_AUDIO_BUTTON); }
    // The folder appears only once something is spoken or read, so its absence shows that nothing
    // was written.
    fs::path output() const { return data_.path() / "audio_opus"; }

    test::TestList set0_, set1_;
};

// Every set that has the word adds a clip in its own numbered folder and a line in ___date.txt, so
// two sets give two files and two lines. Both are played by one shell script, hence a single
// process.
TEST_F(SpeakCommand, TheTextWindowSpeaksTheSelectedWordAndTurnsItsButtonGreen) {
    ASSERT_NE(button(), nullptr);
    EXPECT_TRUE(button()->visible()) << "an English set is loaded";
    select(u"window");
    hBig->command(ID_CM_AUDIO);
    EXPECT_EQ(test::read_file(output() / "0" / "window.opus"), "clip0");
    EXPECT_EQ(test::read_file(output() / "1" / "window.opus"), "clip1");
    EXPECT_EQ(test::read_file(output() / "___date.txt"), "window\r\nwindow\r\n");
    ASSERT_EQ(test::mem().processes().size(), 1u);
    EXPECT_EQ(test::mem().processes()[0].program, u"/bin/sh");
    EXPECT_EQ(fs::path(test::mem().processes()[0].arguments.at(0)).filename(), "__bulk_window.sh");
    EXPECT_EQ(button()->background(), AUDIO_BUTTON_GREEN);
    EXPECT_EQ(hBigLabelUp->caption(), u"window");
    EXPECT_EQ(gl_from_audio_button, 0);

    // An unknown word turns the button red and leaves everything else alone: still one process and
    // the same two lines as before.
    select(u"qzxw");
    button()->click();
    EXPECT_EQ(test::mem().processes().size(), 1u);
    EXPECT_EQ(button()->background(), AUDIO_BUTTON_RED);
    EXPECT_EQ(test::read_file(output() / "___date.txt"), "window\r\nwindow\r\n");
}

// The result goes to the window that is active: here the main window's button and label change.
TEST_F(SpeakCommand, FromTheActiveMainWindowItsOwnButtonAndLabelShowTheResult) {
    hMain->activated(true);
    // Same muting as in select(), which cannot be used here because it writes to the text window's
    // pane.
    const std::uint32_t mask = hAddReShort->set_event_mask(0);
    hAddReShort->set_text(u"window");
    hAddReShort->set_selection(0, 6);
    hAddReShort->set_event_mask(mask);
    hReFocus = hAddReShort;
    hMain->command(ID_AUDIO_BUTTON);
    EXPECT_EQ(hMain->child(ID_AUDIO_BUTTON)->background(), AUDIO_BUTTON_GREEN);
    EXPECT_EQ(hAddLabel->caption(), u"window");
    EXPECT_EQ(button()->background(), -1) << "the text window's button stays as it was";
}

TEST_F(SpeakCommand, TheMenuItemIsLabelled) {
    // Without this flag a menu that lacks the item would pass, as the loop would then check
    // nothing.
    bool found = false;
    for (const platform::MenuItem& item : build_context_menu(current_menu_context()))
        if (item.id == ID_CM_AUDIO) {
            EXPECT_EQ(item.label, u"Изговори");
            found = true;
        }
    EXPECT_TRUE(found);
}

// -- read aloud --

int g_engine_runs = 0;
// Takes the place of the checking engine: it counts its calls in g_engine_runs and returns an
// empty outcome, so a test can see whether a pane change led to a check without running a real
// one.
check_outcome counting_reading_engine(platform::Pane*, platform::Pane*, platform::Window*,
                                      std::string&, std::int8_t, std::u16string*, std::string*,
                                      std::int8_t, std::string_view, const check_windows&) {
    ++g_engine_runs;
    return {};
}

// A Cyrillic word takes another path than an English one: it is read into one wav named after the
// word and handed straight to the player from dir_PlayerExeA, with the file as last argument and
// no shell script. The button still goes red, because its colour tells whether a recorded clip was
// found.
TEST_F(SpeakCommand, ACyrillicWordSelectedIsReadIntoItsOwnWavAndPlayed) {
    select(u"вода");
    hBig->command(ID_CM_AUDIO);
    const fs::path wav = output() / "вода.wav";
    EXPECT_TRUE(fs::exists(wav));
    ASSERT_EQ(test::mem().processes().size(), 1u);
    EXPECT_EQ(test::mem().processes()[0].program, u"/usr/bin/ffplay");
    EXPECT_EQ(test::mem().processes()[0].arguments.back(), wav.u16string());
    EXPECT_EQ(button()->background(), AUDIO_BUTTON_RED) << "set 8 lacks the word";
    EXPECT_EQ(fg_audio_running, 0);
}

// While fg_audio_running is set, all three ways to start speech do nothing, and a change in the
// pane is remembered instead of checked. check_pane_change_after_reading keeps that pending change
// while the reading lasts, runs the engine once when it is over, and then forgets it.
TEST_F(SpeakCommand, WhileAReadingRunsNothingElseStartsAndAPaneChangeWaitsForItsEnd) {
    check_engine = counting_reading_engine;
    // The counter is a global, so it keeps its value from an earlier run unless cleared.
    g_engine_runs = 0;
    select(u"вода");
    fg_audio_running = 1;
    hBig->command(ID_CM_AUDIO);
    hBig->command(ID_READ_ALOUD_BUTTON);
    say_word_shown("window");
    EXPECT_TRUE(test::mem().processes().empty());
    EXPECT_FALSE(fs::exists(output()));
    // Set directly and not through select(), so the event mask is on and the pane reports the
    // change.
    hBigReRight->set_text(u"мама има вода");
    EXPECT_EQ(g_engine_runs, 0) << "the change waits";
    check_pane_change_after_reading();
    EXPECT_EQ(g_engine_runs, 0) << "still reading";
    fg_audio_running = 0;
    check_pane_change_after_reading();
    EXPECT_EQ(g_engine_runs, 1) << "checked once the reading is over";
    check_pane_change_after_reading();
    EXPECT_EQ(g_engine_runs, 1) << "and only once";
    // The block works the other way round too: a running check keeps the read-aloud button from
    // starting anything.
    gl_translate_text_running = 1;
    hBig->command(ID_READ_ALOUD_BUTTON);
    gl_translate_text_running = 0;
    EXPECT_EQ(g_engine_runs, 1) << "no reading during a check";
    EXPECT_FALSE(fs::exists(output()));
}

class ReadAloudButton : public test::TextWindowTest {
protected:
    // One pair of pieces in the list is enough for the button to show; it is installed before the
    // window is opened.
    void SetUp() override {
        TextWindowTest::SetUp();
        pieces_.add("a", "b");
        pieces_.install(descriptor(LIST_B_ENGLISH_AO82));
        open_text_window_with_menus();
    }
    test::TestList pieces_;
};

TEST_F(ReadAloudButton, ShowsWithTheBulgarianVoicesPieceLists) {
    EXPECT_TRUE(hBig->child(ID_READ_ALOUD_BUTTON)->visible());
}
// -- read aloud end --

}  // namespace
