// SPDX-License-Identifier: GPL-2.0-or-later
// session/startup.h: the start-up sequence up to the windows: settings, option copies, shared
// tables, every word list and the full-form table, the run count.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "foundation/files/editions.h"

namespace platform {
class Window;
}

// A window title holds at most this many characters; kiv_versionS at most KIV_VERSION_S_MAX.
inline constexpr std::size_t TITLE_MAX = 255;
inline constexpr std::size_t KIV_VERSION_S_MAX = 63;
// Normal runs: the size notice comes when MAX_TOKENS_IN_ALL_DICTIONARIES leaves more than this
// many records unused; maintainer runs: more than SIZE_SLACK_MAINTAINER, or MAX_WORDS_IN_FILE
// above WORDS_IN_FILE_NOTICE.
inline constexpr std::uint32_t SIZE_SLACK = 20'000;
inline constexpr std::uint32_t SIZE_SLACK_MAINTAINER = 2'000'000;
inline constexpr std::int32_t WORDS_IN_FILE_NOTICE = 850'000;
// The numbered collectors start-up makes: one of the 20-slot family, one of the 100-slot family.
inline constexpr int STARTUP_G3 = 1;
inline constexpr int STARTUP_G4 = 25;
// The data folder below the start folder, and the recording folders below the data folder.
inline constexpr std::string_view DATA_FOLDER = "alt";
inline constexpr std::string_view WAV77_FOLDER = "wav77";
inline constexpr std::string_view WAV78_FOLDER = "wav78";
// Deleted at every maintainer start when audio index lists are loaded.
inline constexpr std::u16string_view AUDIO_OPUS_FOLDER = u"audio_opus";

// The start-up of WinMain up to the windows, in its fixed order, with the working folder as start
// folder: the C library's bound for blocks with pages of their own, fixed; start times; settings;
// option copies; character and word-class tables; the user-interface texts; built-in tables;
// run-state values; window titles; the single-instance lock; built-in lists; the lowest priority;
// folders (the data folder "alt" is current afterwards, or the start folder when there is none);
// every word list, the paradigm table, the type-name index and the full-form table; size notices;
// the scanned dictionaries, English types, audio archives, the run count, the dictionary articles;
// collectors and token arrays; the CRC table. The window steps (splash, fonts, menus, icons,
// bitmaps) are the windows' own and are not run here. A held lock ends the program (exit code 1)
// after the box "It's already running!"; failed allocations end it through mallocexit; notices let
// it go on.
void start_without_windows();

// The batch input file the INPUT_FILE setting names: a relative path lies in the data folder.
std::u16string input_file_path();

// ---- hooks: routines of parts of the program still to come; each default answers as its part
// does with nothing loaded ----

using startup_routine = void (*)();
using folder_routine = void (*)(std::u16string_view folder);

// Lists the scanned dictionaries' page images: no page list.
extern startup_routine load_rechnik_BAN_to_arrays;
// Empties the RTF copy folder; opens the English and the Bulgarian article files (the dictionary's
// routines; each does nothing while its article index list is not loaded).
extern startup_routine empty_rtf_folder;
extern startup_routine open_rtf;
extern startup_routine open_bg_rtf;
// Deletes a folder of the data folder, with all it holds, when audio index lists are loaded.
extern folder_routine delete_folder;
// Opens the audio archives: nothing is opened.
extern startup_routine open_audio_files;
// Reads the raw-speech archive into memory, telling the user on the label given (the text
// window's, or none): 1 loaded, 0 not loaded and the speech goes on from the file, -1 not loaded
// and the user chose to stop. Nothing is loaded (0).
using archive_routine = int (*)(platform::Window* label);
extern archive_routine fill_gl_BIG8;
// The popup menus of the corpus filing, the rich-edit panes and the inflection types.
extern startup_routine c_files_menus;
extern startup_routine context_menus;
extern startup_routine bgtypes_popup_menus;
// The splash window, shown while the data load: none without windows.
extern startup_routine show_splash;
// The maintainer's start-up data checks.
extern startup_routine maintainer_data_checks;

// ---- state (defined in session/state.cpp) ----

// Taken first of all: the processor seconds of the process and clock() then.
extern long double gl_start_time_prog;
extern std::clock_t gl_start_time_prog3;
// The window titles of the editions (KIVtitleAl the English-language one) and the title the text
// window carries.
extern std::u16string KIVtitle, KIVtitleAl, KIVtitleS, KIVtitleM, KIVtitleM2, KIVtitleCorpus,
    KIVtitleT, KIVtitleCurrentBig;
// 1 on the first run of the program (run_counter 1).
extern std::int8_t fg_run_first;
