// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/speech_commands.h"

#include "foundation/base/encoding.h"
#include "foundation/base/program_windows.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "platform/message_box.h"
#include "ui/dictionary_window.h"
#include "ui/window_handles.h"

void (*GetCleanTokenAudio)(platform::Pane* pane) = speak_pane;

namespace {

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
    const SpeakSource source = platform::is_window(hBigReLeft) && pane == hBigReLeft
                                   ? SpeakSource::text_window_left
                                   : SpeakSource::other;
    apply_speech_display(speak_selection(pane, source, hBigReRight));
}

void say_word_shown(std::string_view word) { apply_speech_display(say_word_outer(word)); }

void AudioFromMenuOrButton() {
    if (!platform::is_window(hReFocus)) {
        if (maintainer_mode())
            platform::message_box(nullptr, u"NULL hReFocus - wrong!", u"Oops!", platform::MB_OK);
        return;
    }
    SetFocusKIV(hReFocus);
    gl_from_audio_button = 1;
    if (auto* pane = dynamic_cast<platform::Pane*>(hReFocus)) GetCleanTokenAudio(pane);
}

void reset_speech_commands() { GetCleanTokenAudio = speak_pane; }
