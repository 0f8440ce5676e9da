// SPDX-License-Identifier: GPL-2.0-or-later
// ui/speech_commands.h: the windows' ways into word pronunciation: the speak command (8200 and
// the "?" buttons), talking mode's lookups, the check's and the vocabulary test's English words;
// and what a request shows, applied to the windows' audio buttons and labels.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/pane.h"
#include "speech/pronounce.h"

// The text window's audio button "?" (the main window's is ID_AUDIO_BUTTON).
inline constexpr int ID_TEXT_AUDIO_BUTTON = 1271;
// The text window's read-aloud button "R", shown while set 8 has its piece lists.
inline constexpr int ID_READ_ALOUD_BUTTON = 1320;
// The colours the audio button takes after a request (0x00BBGGRR).
inline constexpr std::int64_t AUDIO_BUTTON_GREEN = 0x00C000;
inline constexpr std::int64_t AUDIO_BUTTON_RED = 0x0000FF;

// The speak command: gl_from_audio_button set, the focus given back to hReFocus, whose selection
// is spoken (a box in maintainer mode when there is none).
void AudioFromMenuOrButton();

// Speaks the pane's selection (the text window's left pane asks first) and shows the result; a
// selection with a Cyrillic letter is read aloud (read_aloud_text). Nothing while a reading runs.
void speak_pane(platform::Pane* pane);
// The request for a word the check or the vocabulary test shows, with its result shown. Nothing
// while a reading runs: the reading's WAV and concatenation list are open.
void say_word_shown(std::string_view word);

// The read-aloud of the text window ("R", and a Cyrillic selection spoken): the focus back to
// hReFocus, audio_read over the text window's panes, the label, the "Active" box and the check
// engine; its button colour shown, the show-once menu item following gl_SHOW_ONCE. A change of
// the text pane that came while the reading ran is checked once afterwards. Nothing while a
// reading or a check runs, or without the text window.
void read_aloud_text(std::optional<std::string_view> text);

// Applies a request's result: the audio button of the main window when it is the active one (the
// dictionary window was activated last), else of the text window, green or red; the word label
// (the main window's bottom label or the text window's upper label, chosen the same way) and the
// text window's status line.
void apply_speech_display(const speech_display& shown);

// Puts the pane speaker back into GetCleanTokenAudio.
void reset_speech_commands();

// ---- hooks ----

// Speaks the selection of the pane: speak_pane, or what a test puts there.
extern void (*GetCleanTokenAudio)(platform::Pane* pane);
