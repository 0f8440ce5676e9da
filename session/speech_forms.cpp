// SPDX-License-Identifier: GPL-2.0-or-later
// Compiled on its own: the speech routines here and the hooks they fill share their names.
#include "session/speech_hooks.h"

#include "session/startup.h"
#include "speech/audio.h"
#include "speech/piece_list.h"
#include "speech/wav.h"

void trim_recording(std::string_view file, std::string_view destination, std::FILE* list) {
    audio_trim_zeros(file, destination, list);
}

std::string alias9_text(std::int32_t number) {
    char code[ALIAS_ROOM];
    const int digits = make_alias9(static_cast<std::uint32_t>(number), code);
    return {code, static_cast<std::size_t>(digits)};
}

void install_speech_start_hooks() {
    open_audio_files = open_audio_files_now;
    fill_gl_BIG8 = load_set8_archive;
}
