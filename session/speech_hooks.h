// SPDX-License-Identifier: GPL-2.0-or-later
// session/speech_hooks.h: the speech output put where the batch tools and start-up call it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {
class Window;
}

// Fills the hooks of the tools with the speech output's routines.
void install_speech_hooks();
// Fills start-up's open_audio_files and fill_gl_BIG8. The windows' start calls it before
// start-up, so a start without windows keeps the stand-ins a test put there.
void install_speech_start_hooks();

// The speech routines in the forms of the hooks they fill. The hooks bear the routines' own
// names, so the two never meet in one unit: these are defined in session/speech_forms.cpp.
void trim_recording(std::string_view file, std::string_view destination, std::FILE* list);
std::string alias9_text(std::int32_t number);
// The set-8 archive read into memory, telling the user on the label (defined in
// session/speech_hooks.cpp, beside no hook of that name).
int load_set8_archive(platform::Window* label);
