// SPDX-License-Identifier: GPL-2.0-or-later
// speech/state.cpp: the speech output's globals, each defined with its start value, and their
// reset.
#include "speech/state.h"

#include "foundation/base/state.h"
#include "speech/audio.h"
#include "speech/clips.h"
#include "speech/pieces.h"
#include "speech/pronounce.h"
#include "speech/read_aloud.h"
#include "speech/phrase_export.h"
#include "speech/phrase_scripts.h"
#include "speech/wav.h"

// -- audio: no archive open, set 8 not in memory --
std::array<FilePtr, gl_audio_fl_ct> gl_audio_fl;
std::string gl_BIG8;
// -- end audio --
// -- wav --
std::vector<unsigned char> gl_trim_buffer;
// -- wav end --
// -- pieces: no WAV open, an empty work buffer --
std::string gl_buffer8;
FilePtr gl_fl_audio8;
std::int64_t gl_len_audio8 = 0;
std::vector<std::string> gl_read_chain;
std::vector<std::string> gl_read_chain_logged;
// -- pieces end --
// -- pronounce: no request under way --
std::vector<std::filesystem::path> gl_audio_playlist;
FilePtr gl_fl_audio_bulk_eng;
std::filesystem::path gl_audio_script;
FilePtr gl_fl_audio_date;
FilePtr gl_fl_audio_bulk;
// -- pronounce end --
// -- read_aloud: no cancel asked --
std::int8_t gl_cancel_audio = 0;
// -- read_aloud end --
// -- phrase_export: no export yet, the default tools and folders --
std::string gl_dir_tts;
std::string gl_phrase_render_folder = "render";
std::string gl_phrase_delivery_root;
std::string gl_phrase_chunk_copy_folder;
std::string gl_phrase_settings_folder;
phrase_script_settings gl_phrase_scripts;
// -- phrase_export end --

void reset_speech_state() {
    // -- audio --
    restart(gl_audio_fl, gl_BIG8);
    // -- end audio --
    // -- wav --
    restart(gl_trim_buffer);
    // -- wav end --
    // -- pieces --
    restart(gl_buffer8, gl_fl_audio8, gl_len_audio8, gl_read_chain, gl_read_chain_logged);
    // -- pieces end --
    // -- pronounce --
    restart(gl_audio_playlist, gl_fl_audio_bulk_eng, gl_audio_script, gl_fl_audio_date,
            gl_fl_audio_bulk);
    // -- pronounce end --
    // -- read_aloud --
    restart(gl_cancel_audio);
    // -- read_aloud end --
    // -- phrase_export --
    gl_dir_tts.clear();
    gl_phrase_render_folder = "render";
    gl_phrase_delivery_root.clear();
    gl_phrase_chunk_copy_folder.clear();
    gl_phrase_settings_folder.clear();
    gl_phrase_scripts = phrase_script_settings{};
    // -- phrase_export end --
}
