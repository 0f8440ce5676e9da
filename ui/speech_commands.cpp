// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/speech_commands.h"

#include "foundation/base/encoding.h"
#include "foundation/base/program_windows.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "platform/message_box.h"
#include "speech/audio_read.h"
#include "ui/check_path.h"
#include "ui/dictionary_window.h"
#include "ui/menus.h"
#include "ui/window_handles.h"
#include "ui/window_state.h"

// Passes requests for speech to the audio code and shows the outcome on the button and labels of
// the window in use. AudioFromMenuOrButton calls through this replaceable pointer, by default
// speak_pane, which may go on to read_aloud_text. Each path ends in apply_speech_display, and a
// nonzero fg_audio_running turns new requests away.
void (*GetCleanTokenAudio)(platform::Pane* pane) = speak_pane;

namespace {

// Mode 0 alone is not enough: without a live main window, the button and label are looked up in
// the text window.
bool main_window_active() { return platform::is_window(hMain) && gl_SPELLING_MODE == 0; }

platform::Window* audio_button() {
    if (main_window_active()) return hMain->child(ID_AUDIO_BUTTON);
    if (platform::is_window(hBig)) return hBig->child(ID_TEXT_AUDIO_BUTTON);
    return nullptr;
}

platform::Window* word_label() {
    if (main_window_active()) return hAddLabel;
    return platform::is_window(hBig) ? hBigLabelUp : nullptr;
}

}  // namespace

// Each part is optional, and an absent one leaves its control as it was. The label texts arrive in
// Windows-1251 and are converted here. The status label exists for the text window only.
void apply_speech_display(const speech_display& shown) {
    if (shown.button != AudioButton::unchanged) {
        if (platform::Window* button = audio_button(); platform::is_window(button))
            button->set_background(shown.button == AudioButton::green ? AUDIO_BUTTON_GREEN
                                                                      : AUDIO_BUTTON_RED);
    }
    if (shown.word_label) {
        if (platform::Window* label = word_label(); platform::is_window(label))
            label->set_caption(cp1251_to_utf16(*shown.word_label));
    }
    if (shown.status_label && platform::is_window(hBig) && platform::is_window(hBigLabel))
        hBigLabel->set_caption(cp1251_to_utf16(*shown.status_label));
}

void speak_pane(platform::Pane* pane) {
    if (fg_audio_running != 0) return;
    // Only the live left pane of the text window counts as text_window_left; any other pane is
    // passed as other.
    const SpeakSource source = platform::is_window(hBigReLeft) && pane == hBigReLeft
                                   ? SpeakSource::text_window_left
                                   : SpeakSource::other;
    const speech_display shown = speak_selection(pane, source, hBigReRight);
    // The display is updated before the reading starts, since read_aloud_text sets the button
    // again from its own result.
    apply_speech_display(shown);
    if (shown.read_aloud) read_aloud_text(*shown.read_aloud);
}

void say_word_shown(std::string_view word) {
    if (fg_audio_running != 0) return;
    apply_speech_display(say_word_outer(word));
}

void read_aloud_text(std::optional<std::string_view> text) {
    // A check under way (its message pump delivers the click) has the token array the reading
    // walks: the reading waits for the user's next request.
    if (fg_audio_running != 0 || gl_translate_text_running != 0 || !platform::is_window(hBig))
        return;
    SetFocusKIV(hReFocus);
    read_aloud_windows w;
    w.right = hBigReRight;
    w.left = hBigReLeft;
    w.bottom = hBigReBot;
    w.label = hBigLabel;
    const platform::Window* active = hBig->child(ID_ACTIVE);
    // Without that control the reading counts as active; otherwise its tick decides.
    w.active = active == nullptr || active->checked();
    w.around = windows_around_check(hBigReRight, hBigReLeft);
    w.engine = check_engine;
    // Only the button is set, so applying this leaves both labels alone.
    speech_display shown;
    shown.button = audio_read(text, w);
    apply_speech_display(shown);
    // The window is tested again after the reading, and the menu tick is then matched to
    // gl_SHOW_ONCE as it now stands.
    if (platform::is_window(hBig)) hBig->set_menu_checked(ID_SHOW_ONCE, gl_SHOW_ONCE != 0);
    check_pane_change_after_reading();
}

void AudioFromMenuOrButton() {
    if (!platform::is_window(hReFocus)) {
        if (maintainer_mode())
            platform::message_box(nullptr, u"NULL hReFocus - wrong!", u"Oops!", platform::MB_OK);
        return;
    }
    SetFocusKIV(hReFocus);
    // Set before the call, so the flag is in place for whatever GetCleanTokenAudio runs.
    gl_from_audio_button = 1;
    // A focused window that is not a pane gets the focus and the flag, but nothing is spoken.
    if (auto* pane = dynamic_cast<platform::Pane*>(hReFocus)) GetCleanTokenAudio(pane);
}

void reset_speech_commands() { GetCleanTokenAudio = speak_pane; }
