// SPDX-License-Identifier: GPL-2.0-or-later
// speech/read_aloud.h: reading a text aloud from the recorded pieces: the walk over the pane's
// records with their pauses, the first WAV, its side files and the box at the end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/tokens.h"
#include "speech/token_walk.h"

namespace platform {
class Window;
class Pane;
}  // namespace platform
class wav_chunks;

// Dictionary mode: the pause between a Bulgarian and a Latin word, and back.
inline constexpr unsigned PAUSE_TO_LATIN = 26;
inline constexpr unsigned PAUSE_TO_BULGARIAN = 18;
// The first WAV's name: the words of this many first records, each cut to so many characters;
// a longer stem is cut to WAV_STEM_CUT.
inline constexpr std::size_t WAV_STEM_WORDS = 10;
inline constexpr std::size_t WAV_STEM_WORD_CUT = 24;
inline constexpr std::size_t WAV_STEM_MAX = 80;
inline constexpr std::size_t WAV_STEM_CUT = 78;
// With set 8 in memory the label shows the progress every this many records; from a file every
// 2 up to 99 records, 5 up to 1,999, 10 beyond.
inline constexpr std::ptrdiff_t PROGRESS_STEP_IN_MEMORY = 50;

// Reads the records into the WAV being written: before each word the pause its separator asks
// (unless the rule that read the record before appended it), then the word by the word rules
// (read_word_by_rules), which may read the records after it too: the walk goes on behind them.
// Records with an empty word are passed over. After each record's pause the pending events run
// (unfreeze2); when one set gl_cancel_audio, the label shows "AUDIO CANCELED!", the flag is cleared
// and the walk stops: true. A chunk that cannot be created stops it the same way, without the
// label. false when every record was read.
bool read_tokens(const token_walk& walk);

// The records [first, end) a reading of the pane walks.
struct record_range {
    std::ptrdiff_t first = 0;
    std::ptrdiff_t end = 0;
};

// The records of a selection [start, end) of the pane, by the offsets of the array's records: from
// the first record at or after start (or the record before it, when that one reaches past start;
// the last record when none is at or after start) up to the first record from there at or after
// end (or the end of the array).
record_range selection_records(const sen_array& array, std::int32_t start, std::int32_t end);

// The end of a whole text's reading: with more than 10 records, scanning back from the third
// record before the end to the third of the array, the first colophon found ends it: before the
// words "Информация за текста" (case ignored), or two records after a word "id" whose separator
// ends with "$". The end of the array otherwise.
std::ptrdiff_t reading_end(const sen_array& array);

// The words of the records as they are to be read, changed in the array: a lone byte 127 (a
// character outside the code page) is read "й"; a key of b_audio_replace_old_forms by its value
// (without one, the box "Missing comment in audio_replace_old_forms!" and the word stays).
void modernise_words(sen_array& array, record_range range);

// Dates: a word of at most three digits with a value from 1 to 31 before a month name (case
// ignored) is read as the day's ordinal, the entry of dates31 ("12 март" is "дванайсети март").
// The last record of the array is never a day.
void replace_dates(sen_array& array, record_range range);

// How many words of a reading are in each script, by their first byte, with the first words of
// no script as samples.
inline constexpr std::size_t CENSUS_SAMPLES = 5;
struct token_census {
    int bulgarian = 0;  // a Bulgarian letter, or a stress mark and one
    int latin = 0;
    int digits = 0;
    int other = 0;
    std::vector<std::string> samples;  // the first CENSUS_SAMPLES other words
};
token_census count_scripts(const sen_array& array, record_range range);
// Whether a reading of these counts is in dictionary mode (maintainer mode only): both scripts
// present and neither more than about nine times the other.
bool mixed_scripts(const token_census& census);
// The census line for the bottom pane: "bg: %d, lat: %d, digit: %d, other: %d |%s| ... \r\n".
std::string census_line(const token_census& census);

// One reading of the pane's records into the output folder.
struct reading_request {
    std::filesystem::path output_folder;  // "audio_opus" of the data folder
    bool whole_text = true;               // false for a selection, which is never cut
    bool direct = false;                  // encode every finished chunk at once
    platform::Window* label = nullptr;
    platform::Pane* bottom = nullptr;  // the census line of a long reading (maintainer mode)
};
struct reading_result {
    bool canceled = false;
    bool declined = false;         // the user declined the slow way: nothing was read
    bool dictionary_mode = false;  // the reading was in dictionary mode
    std::filesystem::path folder;  // where the first WAV is
    std::string first_wav;         // its file name (UTF-8); empty when none was written
};

// The side files of a long reading, by the dropped-output naming with the extension "txt".
inline constexpr std::string_view PHRASES_FILE = "_concatenations";
inline constexpr std::string_view MISSING_FILE = "_missing";
inline constexpr std::string_view PREPOSITIONS_FILE = "_vs";        // slot 97, maintainer mode
inline constexpr std::string_view PREPOSITION_PAIRS_FILE = "_vs2";  // slot 96, maintainer mode
// The slot-98 pass at the end of a long reading shows its progress every this many clips, and
// handles a pending event (and a cancel) every CLIP_PASS_EVENTS.
inline constexpr std::size_t CLIP_PASS_PROGRESS = 50;
inline constexpr std::size_t CLIP_PASS_EVENTS = 100;

// Reads the records. The first WAV, while b_english_ao82 has entries: for the whole text of a
// dropped file "0001_<its name>.wav" beside it, else first_wav_stem in the output folder.
// "___bulk.txt" in the output folder anew, DIGITS_ONLY_TOKENS 1 while it runs. A long reading
// (more than LONG_READING_RECORDS records) empties collector slots 96 to 98, writes the side files
// (PHRASES_FILE, MISSING_FILE, in maintainer mode the two preposition files), loads set 8 into
// memory when its archive is open (ending at once when the user declines the slow way), in
// maintainer mode writes the census line to the bottom pane and turns dictionary mode on for
// mixed scripts (the box "Dictionary Mode (mixed Bg & Latin)"), and gets the chunks and the
// encoder scripts ("_08.sh", "_16.sh", "_48.sh" in the output folder, or by the dropped-output
// naming beside a dropped file). Then the words are modernised, the dates read as days and every
// record read (read_tokens). Every file is closed at the end, also after a cancel; a long reading
// that was not canceled then makes the clips slot 98 asked for (read_aloud_clips).
reading_result read_records(sen_array& array, record_range range, const reading_request& request);

// The clips of sets 3, 6 and 7 a reading recorded in slot 98 ("<key>__<set>"), in the set's
// folder of the output folder: the set's own clip when its index list holds the key, else a
// placeholder voiced with "чук". The label shows "Generating audio: %d / %d"; Esc stops the pass
// as it stops a reading: true.
bool read_aloud_clips(const std::filesystem::path& output_folder, platform::Window* label);

// The box that ends a reading of the pane: "Готово! Генерираният файл е:", the first WAV's path
// and "Искате ли да го чуете?" (no caption, Yes and No). On Yes, unless gl_AUDIO_GER is on, the
// player (dir_PlayerExeA) starts with the words of PLAYER_OPTIONS and the WAV's path. No box when
// no WAV was written (set 8 not loaded).
void offer_to_play(const reading_result& result);

// The stem of the first WAV's name: the words of the first WAV_STEM_WORDS records of [first, end),
// each cut to WAV_STEM_WORD_CUT characters, joined by "_", cut to WAV_STEM_CUT when longer than
// WAV_STEM_MAX, made safe by fix_file_name.
std::string first_wav_stem(sen_pos first, sen_pos end);

// ---- state (defined in speech/state.cpp) ----

// Set by Esc while a reading runs; the token loop reads and clears it.
extern std::int8_t gl_cancel_audio;
