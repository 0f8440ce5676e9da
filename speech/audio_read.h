// SPDX-License-Identifier: GPL-2.0-or-later
// speech/audio_read.h: the read-aloud of the text window: a word into its own WAV, or the text
// pane's selection or whole text stressed, cleaned of its e-book markup and read token by token
// into WAV chunks in the output folder, ending with the box that offers to play the first WAV.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/check_windows.h"
#include "engine/translate_text.h"
#include "platform/pane.h"
#include "platform/window.h"
#include "speech/pronounce.h"

// The engine entry a reading stresses and tokenises with (translate_text, or a test's).
using read_aloud_engine = decltype(&translate_text);

// The text window as a reading sees it.
struct read_aloud_windows {
    platform::Pane* right = nullptr;    // the text pane that is read
    platform::Pane* left = nullptr;     // the report pane the engine's runs are given
    platform::Pane* bottom = nullptr;   // the census line (maintainer mode)
    platform::Window* label = nullptr;  // the status line
    bool active = true;                 // the check box "Active"; unchecked encodes every chunk
    check_windows around;               // the windows around the engine's runs
    read_aloud_engine engine = translate_text;
};

// The engine's tags of the stress passes and of the tokenising runs of a reading.
inline constexpr std::string_view READ_PASS1_TAG = "debug_stress21";
inline constexpr std::string_view READ_PASS2_TAG = "debug_stress22";
inline constexpr std::string_view READ_PASS3_TAG = "fg_sen2";
inline constexpr std::string_view READ_CLEANED_TAG = "debug_sfb";
// The text outputs of a whole text's reading, by the dropped-output naming ("txt").
inline constexpr std::u16string_view STRESS_PASS1_FILE = u"_УДАРЕНИЯ1";
inline constexpr std::u16string_view STRESS_PASS2_FILE = u"_УДАРЕНИЯ2";
inline constexpr std::u16string_view CLEANED_TEXT_FILE = u"_БЕЗ_SFB";

// A reading: nothing while one runs (fg_audio_running). Otherwise fg_audio_running and
// gl_from_audio_button_read are 1 until it returns, gl_audio_index 1; with "Active" unchecked the
// box "Active checkbox unchecked, opus files will be generated (plus wav)." and every finished
// chunk is encoded at once. The output folder "audio_opus" of the data folder is made and current
// while it runs; the current folder is the same afterwards.
//
// A text without a blank is one word: "<word>.wav" (made safe) in the output folder, read with
// read_8, played; the button is green when b_english_ao82 holds the word, else red.
//
// Otherwise (no text, or one with a blank, which is not used) the text pane is read: its
// selection, as the records of the right-pane token array it touches, when it has one and the
// array is not empty; else its whole text: the text the text window itself stressed (CRC-32 equal
// to gl_fg_stress_crc) as it is, any other through up to two stress passes of the engine (a pass
// that changes nothing ends them; the changed texts go to STRESS_PASS1_FILE and STRESS_PASS2_FILE),
// then without its e-book markup (remove_sfb_tags, remove_sfb_img_suX with the notes when
// gl_SHOW_ONCE, which is then cleared) written to CLEANED_TEXT_FILE and tokenised into the array,
// read up to its colophon (reading_end). The pane keeps its text, selection and scroll position,
// and its events are off while the engine runs. The records are read by read_records; the box of
// offer_to_play ends the reading unless the user declined the slow way. The button is unchanged.
AudioButton audio_read(std::optional<std::string_view> text, const read_aloud_windows& windows);

// The audio command of some windows in one configuration: does nothing.
void audio_direct();
