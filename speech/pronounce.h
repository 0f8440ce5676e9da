// SPDX-License-Identifier: GPL-2.0-or-later
// speech/pronounce.h: a selected word or short phrase pronounced from the recorded clips: the
// English sets in their order, the number set, the Bulgarian set, each optionally followed by
// the translation, written into the output folder "audio_opus", played by one start of the
// outside player and recorded in "___date.txt", "___bulk.txt" and the request's script.
//
// A request returns what the windows show of it (the audio button's colour, the label texts);
// the windows apply it. Words are Windows-1251.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/base/file_handles.h"
#include "platform/pane.h"

// A selection is spoken when it holds 1 to this many characters.
inline constexpr std::size_t SPEAK_SELECTION_MAX = 127;
// A Latin text of more words than this is not spoken.
inline constexpr int SPEAK_WORDS_MAX = 99;
// A missing word is logged only up to this length, and its line is cut to it.
inline constexpr std::size_t MISSING_LINE_MAX = 191;
// The request's files in the output folder.
inline constexpr std::string_view AUDIO_DATE_FILE = "___date.txt";
inline constexpr std::string_view AUDIO_BULK_FILE = "___bulk.txt";
// The silence clip a long word gets after it, in the folder of set 0, and its copy.
inline constexpr std::string_view SILENCE_CLIP = "_silence.ogg";
inline constexpr std::string_view SILENCE_COPY = "_empty.ogg";

// The colour the request leaves the audio button in.
enum class AudioButton { unchanged, green, red };

// What the windows show after a request.
struct speech_display {
    AudioButton button = AudioButton::unchanged;
    // The word or key last pronounced or missed: the main window's bottom label when the main
    // window is active, else the text window's upper label.
    std::optional<std::string> word_label;
    // The English translation of a Bulgarian word: the text window's status line.
    std::optional<std::string> status_label;
    // A selection with a Cyrillic letter, which the read-aloud reads (audio_read).
    std::optional<std::string> read_aloud;
};

// Which pane a selection is read from: the text window's report pane asks first.
enum class SpeakSource { text_window_left, other };

// Whether a word can be pronounced: the index list of set 0, 1, 2 or 8 has entries.
bool word_audio_loaded();

// The speak command and talking mode (GetCleanTokenAudio): nothing while gl_say_word is off or
// neither talking mode nor the speak command (gl_from_audio_button) asks. From the text window's
// left pane it asks "Ще чете левия панел (Cancel за десния). Искате ли да продължите?": No ends,
// Cancel reads `right` instead. An empty selection from the speak command shows "Първо изберете
// дума, като я кликнете два пъти, после натиснете бутона."; one of 1 to SPEAK_SELECTION_MAX
// characters, its line ends made blanks, goes to say_word_outer unless it holds a Cyrillic letter:
// then it is given back as read_aloud; a longer one is ignored. gl_from_audio_button is off
// afterwards.
speech_display speak_selection(platform::Pane* pane, SpeakSource source, platform::Pane* right);

// The request (say_word_outer): the text cleaned (end line breaks, blanks collapsed, one quote
// mark at each end dropped, tabs made blanks, ’ made '), a Latin text's blanks made "_" (more than
// SPEAK_WORDS_MAX words: nothing). In the output folder "___date.txt" is appended to and
// "___bulk.txt" written anew; then a Bulgarian word is pronounced from set 8 (and its English
// translation after it with gl_AUDIO_BG_TO_EN), a digit key from set 3, any other text from the
// English sets 0, 4, 5, 2, 1 (1 and 2 when set 0 lacks it) into the script "__bulk_<word>.sh",
// then its Bulgarian translation. The clips are played by one start of the player (the script
// for a request with one), and the button is green when any set pronounced the word (unchanged
// while a read-aloud job runs). The current folder is the same afterwards.
speech_display say_word_outer(std::string_view text);

// One word from index list `list` (79 to 87), found as it is or through its variant (the clip of
// the found entry is written under the composed name). 0: nothing done (switched off, skipped, no
// index list, an entry without value, the clip not written); 1: pronounced, or only logged; 2:
// missing from the set (for sets 4 to 6 logged as "_ <name>" with an empty marker file). A word
// pronounced only for a lookup (no talking mode, no speak command) is found but not written.
// `shown`, when given, gets the label and the red button of a missing word.
int say_word(std::string_view word, int list, int play, speech_display* shown = nullptr);

// The concat line of the word's clip in the list's set, "file './<set>/<clip file>'\r\n" with
// every ' written '\'', appended to "___bulk.txt" when it is open.
void print_to_gl_fl_audio_bulk(std::string_view word, int list);

// A placeholder clip for a word the set lacks, in the set's folder below the current folder:
// "<word>.opus" holding the raw samples of piece_key from set 8 (empty when set 8 lacks it) and
// the empty marker "__ <word>.opus_(missing_audio)". 0, or -1 for a broken index value ("Broken
// File").
int print_fake_audio(std::string_view word, std::string_view piece_key, int set);

// ---- state (defined in speech/state.cpp) ----

// The request's log "___date.txt" and concat list "___bulk.txt" while a request runs.
extern FilePtr gl_fl_audio_date;
extern FilePtr gl_fl_audio_bulk;
